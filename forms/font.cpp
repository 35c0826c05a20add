/*
 * Keeps a font description and builds the GDI font from it lazily. The setters return early on an
 * equal value, so setting the same thing again neither notifies nor costs a new font. Other
 * changes go through Changed, after which the next Handle call builds afresh; colour is no part of
 * a LOGFONT, so it only notifies.
 */
#include "forms/font.h"

#include "forms/utf8.h"

namespace forms {

namespace {

int ScreenPixelsPerInch()
{
    const gdi::TWindowDC screen(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    // The fallback keeps the divisor in Size from being zero.
    return dpi > 0 ? dpi : 96;
}

} // namespace

// The classic dialog face at 8 points: what a new form shows until told otherwise.
TFont::TFont() : name_("MS Sans Serif"), height_(-MulDiv(8, ScreenPixelsPerInch(), 72)) {}

void TFont::Assign(const TFont& source)
{
    if (&source == this)
        return;
    // Colour has its own notification, so one Assign can call OnChange twice: for the colour, then
    // for the rest.
    SetColor(source.color_);
    if (name_ == source.name_ && height_ == source.height_ && style_ == source.style_ && charset_ == source.charset_ &&
        pitch_ == source.pitch_)
        return;
    name_ = source.name_;
    height_ = source.height_;
    style_ = source.style_;
    charset_ = source.charset_;
    pitch_ = source.pitch_;
    Changed();
}

void TFont::SetName(const std::string& name)
{
    if (name == name_)
        return;
    name_ = name;
    Changed();
}

void TFont::SetHeight(int height)
{
    if (height == height_)
        return;
    height_ = height;
    Changed();
}

void TFont::SetSize(int points)
{
    // At 96 pixels per inch 8 points give -11 (10.67 rounded), and Size turns -11 back into 8
    // (8.25 rounded).
    SetHeight(-MulDiv(points, ScreenPixelsPerInch(), 72));
}

int TFont::Size() const
{
    return -MulDiv(height_, 72, ScreenPixelsPerInch());
}

void TFont::SetPitch(TFontPitch pitch)
{
    if (pitch == pitch_)
        return;
    pitch_ = pitch;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::SetCharset(BYTE charset)
{
    if (charset == charset_)
        return;
    charset_ = charset;
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    if (OnChange)
        OnChange();
}

HFONT TFont::Handle()
{
    if (!handle_) {
        LOGFONTW font = {};
        font.lfHeight = height_;
        font.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
        font.lfItalic = (style_ & fsItalic) ? TRUE : FALSE;
        font.lfUnderline = (style_ & fsUnderline) ? TRUE : FALSE;
        font.lfStrikeOut = (style_ & fsStrikeOut) ? TRUE : FALSE;
        font.lfCharSet = charset_;
        font.lfOutPrecision = OUT_DEFAULT_PRECIS;
        font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        font.lfQuality = DEFAULT_QUALITY;
        font.lfPitchAndFamily = pitch_ == TFontPitch::fpVariable ? VARIABLE_PITCH
                                : pitch_ == TFontPitch::fpFixed  ? FIXED_PITCH
                                                                 : DEFAULT_PITCH;
        // Copies at most LF_FACESIZE - 1 characters and a null, so a longer face name is cut.
        lstrcpynW(font.lfFaceName, Widen(name_).c_str(), LF_FACESIZE);
        handle_.reset(CreateFontIndirectW(&font));
    }
    return handle_.get();
}

void TFont::Changed()
{
    // GDI should not be asked to delete a font that is still selected into a DC, hence notify
    // first, reset second.
    if (OnChange)
        OnChange();
    handle_.reset();
}

} // namespace forms
