// A font description (face, height, style, character set, colour) and the GDI
// font made from it. The HFONT is created when first asked for and belongs to
// the TFont. Every change is told to OnChange first, so that a canvas can take
// the font out of its device context; a change of the description then drops
// the handle.
#pragma once

#include "forms/color.h"
#include "gdi/plain_owners.h"

#include <windows.h>

#include <functional>
#include <string>

namespace forms {

using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;
constexpr TFontStyles fsStrikeOut = 8;

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

class TFont {
public:
    TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    // Copies the description; the handle is made anew when next asked for.
    void Assign(const TFont& source);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);

    // Character height in pixels: negative for the em height, as in LOGFONT.
    int Height() const { return height_; }
    void SetHeight(int height);

    // The size in points at the screen's vertical resolution, from and to the height.
    int Size() const;
    void SetSize(int points);

    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);

    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);

    BYTE Charset() const { return charset_; }
    void SetCharset(BYTE charset);

    // The text colour a canvas sets with this font; the handle stays.
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    HFONT Handle();

    // Called on every change, before the handle is dropped.
    std::function<void()> OnChange;

private:
    void Changed();

    std::string name_;
    int height_;
    TFontStyles style_ = 0;
    BYTE charset_ = DEFAULT_CHARSET;
    TFontPitch pitch_ = TFontPitch::fpDefault;
    TColor color_ = clWindowText;
    gdi::TFontOwner handle_;
};

} // namespace forms
