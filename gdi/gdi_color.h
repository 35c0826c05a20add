// A 32-bit colour: high byte 0x80 names a system colour by the index in the
// low 16 bits; any other value is an RGB colour used unchanged.
#pragma once

#include <windows.h>

#include <cstdint>

namespace From_OWL {

struct TGdiColor {
    uint32_t value = 0;

    constexpr TGdiColor() = default;
    constexpr TGdiColor(uint32_t v) : value(v) {}

    constexpr bool IsSysColor() const { return (value & 0xFF000000u) == 0x80000000u; }
    COLORREF Resolve() const;

    static constexpr uint32_t Black = 0x00000000u;
    static constexpr uint32_t White = 0x00FFFFFFu;
    static constexpr uint32_t Red = 0x000000FFu;
    static constexpr uint32_t Blue = 0x00FF0000u;
};

} // namespace From_OWL
