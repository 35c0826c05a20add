/*
 * Select copies the wanted LOGFONTW, sets both of its angles and swaps the font made from it into
 * the DC. fonts_ refers to the caller's list, which must outlive the object.
 */
#include "layout/turned_font.h"

#include <cstddef>

TurnedFont::TurnedFont(HDC dc, const std::vector<LOGFONTW>& fonts)
    : dc_(dc), fonts_(fonts), original_(GetCurrentObject(dc, OBJ_FONT))
{
}

TurnedFont::~TurnedFont()
{
    SelectObject(dc_, original_);
    if (current_)
        DeleteObject(current_);
}

bool TurnedFont::Select(int font, int tenths)
{
    if (current_ && font == font_ && tenths == tenths_)
        return true;
    LOGFONTW lf = fonts_[static_cast<std::size_t>(font)];
    lf.lfEscapement = lf.lfOrientation = tenths;
    HFONT made = CreateFontIndirectW(&lf);
    if (!made)
        return false;
    // Selecting the new font first takes the old one out of the DC, so that it can be deleted.
    SelectObject(dc_, made);
    if (current_)
        DeleteObject(current_);
    current_ = made;
    font_ = font;
    tenths_ = tenths;
    return true;
}
