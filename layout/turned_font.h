// The turned font of the clusters being drawn: one at a time, made when the
// font or the angle changes; the DC's own font is put back at the end.
#pragma once

#include <windows.h>

#include <vector>

class TurnedFont {
public:
    TurnedFont(HDC dc, const std::vector<LOGFONTW>& fonts);
    ~TurnedFont();
    TurnedFont(const TurnedFont&) = delete;
    TurnedFont& operator=(const TurnedFont&) = delete;

    // fonts[font] turned by tenths of a degree, counter-clockwise.
    bool Select(int font, int tenths);

private:
    HDC dc_;
    const std::vector<LOGFONTW>& fonts_;
    HGDIOBJ original_;
    HFONT current_ = nullptr;
    int font_ = -1;
    int tenths_ = 0;
};
