// Colours of the form layer: an RGB value (0x00BBGGRR), or a system colour
// named by its COLOR_ index with the high byte 0x80, so that a form follows
// the desktop's scheme instead of a value fixed when it was designed.
#pragma once

#include <windows.h>

#include <cstdint>

namespace forms {

using TColor = std::uint32_t;

constexpr TColor SystemColorFlag = 0x80000000u;

constexpr TColor SystemColor(int index)
{
    return SystemColorFlag | static_cast<TColor>(index);
}

constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clSilver = 0xC0C0C0;

// The RGB value GDI takes; system colours are looked up now.
COLORREF ColorToRGB(TColor color);

} // namespace forms
