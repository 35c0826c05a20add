/*
 * PaintContent makes the font, selects it and sets the colour before it calls the three helpers,
 * which pass on only the DC and so depend on that state. The text's length is counted once and
 * shared by them. The curve's knots follow from the seed alone, so equal seeds give equal curves.
 */
#include "paint_content.h"

#include "random_knots.h"

#include <rwlib100.h>

namespace hellopath {

namespace {

constexpr COLORREF TextColor = RGB(255, 0, 0);

// Heavy italic in the system's default sans-serif face and size.
HFONT CreateGreetingFont()
{
    return CreateFontA(0, 0, 0, 0, 800, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, FF_SWISS, nullptr);
}

void DrawAlongLine(HDC dc, const char* text, INT32 length)
{
    // 45.0 is taken as radians, as it stands.
    RunewayByLine(dc, 300, 250, 45.0, 1, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr, text, length);
}

void DrawAroundCircle(HDC dc, const char* text, INT32 length)
{
    // 3.1415 as it stands, a little short of pi.
    RunewayByCircle(dc, 200, 100, 100.0, 3.1415, 1, 10, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr, text, length);
}

void DrawAlongRandomCurve(HDC dc, const char* text, INT32 length, std::uint32_t seed)
{
    // A generator of its own for each call: no state carries over from one painting to the next.
    CrtRandom random(seed);
    const auto knots = RandomKnots(random);
    // The three passes share one set of knots and differ only in baseKnot, which runs from 0 to 2.
    for (INT32 baseKnot = 0; baseKnot < 3; ++baseKnot)
        RunewayByCurve(dc, KnotCount, knots.data(), baseKnot, 3, 5, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr,
                       text, length);
}

} // namespace

void PaintContent(HDC dc, const char* greeting, std::uint32_t seed)
{
    HFONT font = CreateGreetingFont();
    HGDIOBJ previousFont = SelectObject(dc, font);
    SetTextColor(dc, TextColor);

    const INT32 length = lstrlenA(greeting);
    DrawAlongLine(dc, greeting, length);
    DrawAroundCircle(dc, greeting, length);
    DrawAlongRandomCurve(dc, greeting, length, seed);

    // The font must leave the DC before it is deleted, and the caller gets its own font back.
    SelectObject(dc, previousFont);
    DeleteObject(font);
}

} // namespace hellopath
