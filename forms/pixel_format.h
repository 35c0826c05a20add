// How a bitmap stores its pixels. pfDevice is the screen's own format; the
// others are device-independent with that many bits per pixel (pf15bit and
// pf16bit are 16-bit pixels of 5-5-5 and 5-6-5 bits). pfCustom names a
// format of no other kind: no bitmap can be set to it.
#pragma once

#include <array>

namespace forms {

enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

// The names, in the order of the enumeration.
constexpr std::array<const char*, 9> PixelFormatNames = {
    "pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit", "pf24bit", "pf32bit", "pfCustom",
};

} // namespace forms
