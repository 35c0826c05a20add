// Draws the README's gallery with the real library: each picture is written
// as a BMP into the folder given on the command line (scripts/gallery.sh
// turns them into the PNG files beside this source).
#include <rwlib100_com.h>
#include <rwlib100.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The flat calls take angles in radians: Pi / 5 is 36 degrees, and Pi / 2 is the top of a circle.
constexpr double Pi = 3.14159265358979323846;

// A white 24-bit bitmap with a memory DC and a default font selected into it. Drawing goes through
// dc(), and Save reads the same pixels directly from bits_. It owns raw GDI handles that its
// destructor deletes, so it is passed by reference.
class Picture {
public:
    Picture(int width, int height, int fontHeight = 18) : width_(width), height_(height)
    {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A positive height makes the rows run bottom-up, the order a BMP file uses, so Save can
        // write the memory unchanged.
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        // The DC's first bitmap is kept so that it can be put back: a bitmap cannot be deleted
        // properly while it is selected.
        oldBitmap_ = SelectObject(dc_, bitmap_);
        PatBlt(dc_, 0, 0, width, height, WHITENESS);
        // A negative height asks for the character height, without the internal leading that a
        // cell height would include.
        font_ =
            CreateFontA(-fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, "Arial");
        oldFont_ = SelectObject(dc_, font_);
        // Without this, text would paint a background box over the guide lines under it.
        SetBkMode(dc_, TRANSPARENT);
    }
    ~Picture()
    {
        // The original objects go back first, which frees ours for deletion; the DC goes last.
        SelectObject(dc_, oldFont_);
        DeleteObject(font_);
        SelectObject(dc_, oldBitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }

    // Writes a small grey note in a font of its own. The DC's font and character extra are put
    // back afterwards but the text colour is not, so the drawing functions set their colour after
    // a caption.
    void Caption(int x, int y, const char* text, COLORREF color = RGB(90, 90, 90))
    {
        HFONT small = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        HGDIOBJ old = SelectObject(dc_, small);
        // The library leaves the DC's inter-character extra at its Interspace.
        const int extra = SetTextCharacterExtra(dc_, 0);
        SetTextColor(dc_, color);
        TextOutA(dc_, x, y, text, lstrlenA(text));
        SetTextCharacterExtra(dc_, extra);
        SelectObject(dc_, old);
        DeleteObject(small);
    }
    // Marks a point with an 11-pixel cross. LineTo leaves out its end point, so running from x - 5
    // to x + 6 paints x - 5 to x + 5, centred on x.
    void Cross(int x, int y, COLORREF color = RGB(220, 0, 0))
    {
        HPEN pen = CreatePen(PS_SOLID, 1, color);
        HGDIOBJ old = SelectObject(dc_, pen);
        MoveToEx(dc_, x - 5, y, nullptr);
        LineTo(dc_, x + 6, y);
        MoveToEx(dc_, x, y - 5, nullptr);
        LineTo(dc_, x, y + 6);
        SelectObject(dc_, old);
        DeleteObject(pen);
    }
    void Circle(int cx, int cy, int r, COLORREF color = RGB(200, 200, 200))
    {
        HPEN pen = CreatePen(PS_SOLID, 1, color);
        HGDIOBJ oldPen = SelectObject(dc_, pen);
        // The hollow brush keeps Ellipse from filling the inside, so whatever is already drawn
        // there stays visible.
        HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        // The right and bottom edges are exclusive, hence the + 1: centre 90 and radius 60 give 30
        // to 151, and the last column painted is 150.
        Ellipse(dc_, cx - r, cy - r, cx + r + 1, cy + r + 1);
        SelectObject(dc_, oldBrush);
        SelectObject(dc_, oldPen);
        DeleteObject(pen);
    }

    bool Save(const std::string& path) const
    {
        // GDI may still hold drawing calls in a batch; they must reach the bitmap before its
        // memory is read directly.
        GdiFlush();
        // BMP rows are padded to a multiple of 4 bytes: a width of 530 needs 1590 bytes and takes
        // 1592, while 560 needs exactly 1680.
        const int stride = (width_ * 3 + 3) & ~3;
        BITMAPFILEHEADER file = {};
        BITMAPINFOHEADER info = {};
        info.biSize = sizeof info;
        info.biWidth = width_;
        info.biHeight = height_;
        info.biPlanes = 1;
        info.biBitCount = 24;
        // The bytes "BM" as a little-endian word.
        file.bfType = 0x4D42;
        // 14 + 40 = 54 bytes of headers; the pixels follow directly because a 24-bit bitmap needs
        // no colour table.
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = file.bfOffBits + stride * height_;
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return false;
        std::fwrite(&file, sizeof file, 1, f);
        std::fwrite(&info, sizeof info, 1, f);
        std::fwrite(bits_, static_cast<size_t>(stride) * height_, 1, f);
        // Closing writes out what is still buffered, so an error here also counts as a failed
        // save.
        return std::fclose(f) == 0;
    }

private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ oldBitmap_;
    HFONT font_;
    HGDIOBJ oldFont_;
    // The pixel memory belongs to the DIB section and goes when bitmap_ is deleted; it is not
    // freed on its own.
    void* bits_ = nullptr;
};

// Three rows, at y = 45, 95 and 145, show one text against the same x. The loop index is also the
// textAlign argument, so the names must stay in the order of the constants' values.
void Alignments(Picture& p)
{
    const char* names[] = {"TXT_AL_LEFT", "TXT_AL_CENTER", "TXT_AL_RIGHT"};
    for (int a = 0; a < 3; ++a) {
        const int y = 45 + a * 50;
        p.Cross(330, y);
        p.Caption(8, y - 12, names[a]);
        SetTextColor(p.dc(), RGB(0, 60, 160));
        RunewayByLine(p.dc(), 330, y, 0.0, 2, a, CH_AL_BOTTOM, CO_DIR_ORT, nullptr, "aligned on the cross", -1);
    }
}

// Draws the same slanted line of text twice, with only the orientation changed. The cross sits on
// the start point given to the library, so the two results can be compared from it.
void Orientations(Picture& p)
{
    const struct {
        int orientation;
        const char* name;
        int x;
    } kinds[] = {{CO_DIR_ORT, "CO_DIR_ORT: turned with the line", 20}, {CO_DIR_VERT, "CO_DIR_VERT: upright", 270}};
    for (const auto& k : kinds) {
        p.Caption(k.x, 8, k.name);
        SetTextColor(p.dc(), RGB(0, 120, 60));
        RunewayByLine(p.dc(), k.x + 10, 170, Pi / 5, 3, TXT_AL_LEFT, CH_AL_BOTTOM, k.orientation, nullptr,
                      "up the slope", -1);
        p.Cross(k.x + 10, 170);
    }
}

// Puts text on three circles centred at x = 90, 265 and 440. The grey circle has the same radius,
// 60, as the text's path, so the letters' place against it shows what charAlign does. The index is
// passed as that argument, which ties the names to the constants' order.
void CharAlignments(Picture& p)
{
    const char* names[] = {"CH_AL_TOP: inside", "CH_AL_CENTER: on", "CH_AL_BOTTOM: outside"};
    for (int a = 0; a < 3; ++a) {
        const int cx = 90 + a * 175;
        p.Circle(cx, 110, 60);
        p.Caption(cx - 60, 8, names[a]);
        SetTextColor(p.dc(), RGB(170, 30, 30));
        RunewayByCircle(p.dc(), cx, 110, 60.0, Pi / 2, 1, 1, TXT_AL_CENTER, a, CO_DIR_ORT, nullptr, "round we go", -1);
    }
}

void Curves(Picture& p)
{
    const RW_KNOT knots[5] = {{20, 150}, {130, 50}, {250, 140}, {370, 40}, {500, 130}};
    // Small red circles mark the knots of the spline only; the polyline's knots are left unmarked.
    for (const RW_KNOT& k : knots)
        p.Circle(k.x, k.y, 3, RGB(220, 0, 0));
    p.Caption(8, 8, "polyOrder 3: a natural cubic spline through the knots; polyOrder 1: the polyline");
    SetTextColor(p.dc(), RGB(80, 0, 140));
    RunewayByCurve(p.dc(), 5, knots, 0, 3, 1, TXT_AL_LEFT, CH_AL_BOTTOM, CO_DIR_ORT, nullptr,
                   "a spline through five knots, from the first knot on", -1);
    const RW_KNOT low[5] = {{20, 200}, {130, 150}, {250, 200}, {370, 150}, {500, 200}};
    SetTextColor(p.dc(), RGB(0, 110, 110));
    // Apart from knots and text, this call differs from the one above only in the order, 1 instead
    // of 3.
    RunewayByCurve(p.dc(), 5, low, 0, 1, 1, TXT_AL_LEFT, CH_AL_BOTTOM, CO_DIR_ORT, nullptr,
                   "and the polyline through five more knots", -1);
}

// Shows the library's debugging marks. They are switched on through the defaults object, yet they
// change a flat call that is never given that object, so the setting reaches beyond this function.
// If the object cannot be had, the function returns early and the picture stays blank, though main
// still saves it.
void DebugMarks(Picture& p)
{
    ITextByTrace* server = nullptr;
    IRW_Defaults* defaults = nullptr;
    if (FAILED(GetServer(&server)))
        return;
    const HRESULT hr = server->QueryInterface(IID_IRW_Defaults, reinterpret_cast<void**>(&defaults));
    server->Release(); // the defaults object lives on its own
    if (FAILED(hr))
        return;
    p.Caption(8, 8, "ShowTrace: the black path between anchors; ShowOrigin: red anchors; ShowCharPlace: blue frames");
    const RW_KNOT knots[4] = {{20, 190}, {170, 60}, {330, 170}, {510, 60}};
    HDC scratch = p.dc();
    // The marks must be on before the text is drawn, because the call below draws them along with
    // it.
    defaults->put_ShowTrace(VARIANT_TRUE);
    defaults->put_ShowOrigin(VARIANT_TRUE);
    defaults->put_ShowCharPlace(VARIANT_TRUE);
    SetTextColor(scratch, RGB(0, 0, 0));
    RunewayByCurve(scratch, 4, knots, 0, 3, 4, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr, "Debug marks on", -1);
    // Switched off again before the object is released; left on, the marks would appear in the
    // pictures drawn after this one.
    defaults->put_ShowTrace(VARIANT_FALSE);
    defaults->put_ShowOrigin(VARIANT_FALSE);
    defaults->put_ShowCharPlace(VARIANT_FALSE);
    defaults->Release();
}

// Unicode text: ligatures and kerning, joined Arabic right to left, Hebrew,
// Devanagari (its syllables in the fallback face), a combining accent that
// turns with its letter.
void Scripts(Picture& p)
{
    HDC dc = p.dc();
    HFONT font =
        CreateFontW(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"DejaVu Sans");
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 0, 140));
    RunewayByLineW(dc, 20, 40, 0.0, 0, TXT_AL_LEFT, CH_AL_BOTTOM, CO_DIR_ORT, nullptr, L"office fjord AVA", -1);
    SetTextColor(dc, RGB(0, 110, 0));
    // This circle and the one of radius 45 further down share the centre (420, 185), so the Arabic
    // runs around the accented text.
    RunewayByCircleW(dc, 420, 185, 90.0, Pi / 2, 1, 0, TXT_AL_CENTER, CH_AL_BOTTOM, CO_DIR_ORT, nullptr,
                     L"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645", -1);
    SetTextColor(dc, RGB(140, 0, 0));
    // 0.12 radians is a slope of just under 7 degrees.
    RunewayByLineW(dc, 20, 110, 0.12, 2, TXT_AL_LEFT, CH_AL_BOTTOM, CO_DIR_ORT, nullptr,
                   L"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD 2026", -1);
    const RW_KNOT knots[4] = {{20, 220}, {110, 160}, {200, 240}, {300, 180}};
    SetTextColor(dc, RGB(120, 0, 120));
    RunewayByCurveW(dc, 4, knots, 0, 3, 0, TXT_AL_LEFT, CH_AL_BOTTOM, CO_DIR_ORT, nullptr,
                    L"\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E", -1);
    SetTextColor(dc, RGB(0, 0, 0));
    RunewayByCircleW(dc, 420, 185, 45.0, Pi / 2, 1, 1, TXT_AL_CENTER, CH_AL_BOTTOM, CO_DIR_ORT, nullptr,
                     L"e\u0301te\u0301 cafe\u0301", -1);
    // The font must be out of the DC before it is deleted. Caption needs none of this, as it
    // selects its own.
    SelectObject(dc, old);
    DeleteObject(font);
    p.Caption(20, 48, "Latin: ligatures and kerning");
    p.Caption(20, 118, "Hebrew and numbers");
    p.Caption(20, 250, "Devanagari on a spline");
    p.Caption(345, 250, "Arabic, and accents, on circles");
}

// A path from SVG path data, stroked thinly in grey so that the text's place
// on it shows, and a layout of text along it.
void LayOnSvg(HDC dc, const wchar_t* data, const wchar_t* text, const RW_LAYOUT_OPTIONS& options, COLORREF color,
              bool stroke = true)
{
    RW_PATH* path = nullptr;
    // Path data that does not parse draws nothing at all, neither stroke nor text.
    if (RunewayPathFromSvg(data, -1, &path, nullptr) != RW_RESULT_OK)
        return;
    if (stroke) {
        // The path itself, sampled every two units.
        double length = 0.0;
        RunewayPathLength(path, &length);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(190, 190, 190));
        HGDIOBJ old = SelectObject(dc, pen);
        // The samples fall at 0, 2, 4 and so on, so the stroke can end just short of the path's
        // end: for a length of 235 the last point is at 234.
        for (double d = 0.0; d <= length; d += 2.0) {
            RW_PATH_SAMPLE s;
            RunewayPathSampleAt(path, d, &s);
            // GDI takes whole coordinates, so each sample is rounded to the nearest pixel.
            const int x = static_cast<int>(std::lround(s.x)), y = static_cast<int>(std::lround(s.y));
            // An exact comparison works here, since d starts as 0.0 and only grows. The first
            // sample places the pen, and the later ones draw.
            if (d == 0.0)
                MoveToEx(dc, x, y, nullptr);
            else
                LineTo(dc, x, y);
        }
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    RW_LAYOUT* layout = nullptr;
    // The layout is made with the font selected in dc at this moment, so callers select theirs
    // before calling.
    if (RunewayLayoutCreate(dc, path, text, -1, &options, &layout) == RW_RESULT_OK) {
        RunewayLayoutDraw(layout, dc, 0, 0, color);
        RunewayLayoutFree(layout);
    }
    // Reached whether or not the layout was made, so the path is released either way.
    RunewayPathFree(path);
}

// Builds options from the values that vary most between the pictures. The rest start at zero, and
// callers set further fields, such as offset or fit, on the returned copy. startOffset is a
// distance along the path, not a fraction of it.
RW_LAYOUT_OPTIONS Options(double startOffset, INT32 textAlign, INT32 charAlign, double spacing = 0.0)
{
    RW_LAYOUT_OPTIONS o = {};
    o.size = sizeof o;
    o.startOffset = startOffset;
    o.textAlign = textAlign;
    o.charAlign = charAlign;
    o.orientation = CO_DIR_ORT;
    o.letterSpacing = spacing;
    return o;
}

// Text on cubic and quadratic Bezier curves: a wave, an arch, and a smooth
// S of two cubics.
void BezierPaths(Picture& p)
{
    HDC dc = p.dc();
    HFONT font =
        CreateFontW(-22, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"DejaVu Sans");
    HGDIOBJ old = SelectObject(dc, font);
    LayOnSvg(dc, L"M 20 90 C 110 10, 190 170, 280 90 S 450 10, 520 90",
             L"Text along a cubic B\u00E9zier wave, measured once", Options(0, TXT_AL_LEFT, CH_AL_BASELINE),
             RGB(0, 0, 140));
    // Centred 120 units along the arch. The curve is longer than its 240-unit chord, so this lies
    // a little before the middle.
    LayOnSvg(dc, L"M 40 260 Q 160 120 280 260", L"Gr\u00FC\u00DFe, \u043C\u0438\u0440",
             Options(120, TXT_AL_CENTER, CH_AL_BASELINE), RGB(0, 110, 0));
    // Lower-case commands count from the current point: from (310, 250) the first curve ends at
    // (470, 250) and the smooth one at (530, 230).
    LayOnSvg(dc, L"M 310 250 c 40 -60 120 -60 160 0 s 60 40 60 -20", L"\u0633\u0644\u0627\u0645 \u2022 smooth S",
             Options(0, TXT_AL_LEFT, CH_AL_BOTTOM, 1.0), RGB(140, 0, 0));
    SelectObject(dc, old);
    DeleteObject(font);
    p.Caption(20, 130, "C and S: cubic curves");
    p.Caption(60, 280, "Q: a quadratic arch");
    p.Caption(330, 280, "relative c and s");
}

// Text on elliptical arcs: around a closed circle across its start, on a
// tilted half ellipse, and upright letters on an arc.
void ArcPaths(Picture& p)
{
    HDC dc = p.dc();
    HFONT font =
        CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"DejaVu Sans");
    HGDIOBJ old = SelectObject(dc, font);
    // A circle of radius 90 around (120, 130), starting at its right-hand point. It takes two half
    // arcs, because an SVG arc whose two ends coincide draws nothing.
    LayOnSvg(dc, L"M 210 130 A 90 90 0 1 1 30 130 A 90 90 0 1 1 210 130 Z",
             L"round and round a closed circle \u2022 round and round ", Options(40, TXT_AL_LEFT, CH_AL_TOP),
             RGB(0, 0, 140));
    // The ends are about 275 apart, more than the 260 of the long axis. SVG scales the radii up in
    // that case until the ellipse just reaches both ends, which leaves exactly half of it.
    LayOnSvg(dc, L"M 260 170 A 130 60 -20 0 1 520 80", L"a half ellipse, turned by \u221220\u00B0",
             Options(0, TXT_AL_LEFT, CH_AL_BASELINE), RGB(0, 110, 0));
    RW_LAYOUT_OPTIONS upright = Options(0, TXT_AL_LEFT, CH_AL_CENTER, 4.0);
    upright.orientation = CO_DIR_VERT;
    // The arc ends 220 to the right, twice its x radius of 110, so it is half an ellipse. Sweep 0
    // takes it through the bottom, down to y = 250.
    LayOnSvg(dc, L"M 290 200 a 110 50 0 0 0 220 0", L"upright letters", upright, RGB(140, 0, 0));
    SelectObject(dc, old);
    DeleteObject(font);
    p.Caption(70, 250, "A ... Z: a closed circle");
    p.Caption(330, 150, "A with its x axis turned");
    p.Caption(345, 285, "CO_DIR_VERT on an arc");
}

// The options of a layout, each in a picture of its own.

// A font for the options' pictures, selected while it lives.
class OptionsFont {
public:
    // Selects the new font and remembers the one it displaces. The DC is borrowed, so it must
    // outlive this object.
    OptionsFont(HDC dc, int height) : dc_(dc)
    {
        font_ = CreateFontW(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0,
                            L"DejaVu Sans");
        old_ = SelectObject(dc, font_);
    }
    ~OptionsFont()
    {
        // Deselected first, then deleted. The pictures close the object's block before they add
        // crosses and captions.
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    // A copy would delete the same font a second time.
    OptionsFont(const OptionsFont&) = delete;
    OptionsFont& operator=(const OptionsFont&) = delete;

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

// Two closed circles starting at their top (the cross), running clockwise:
// text centred on the start, and text starting before it.
void ClosedPaths(Picture& p)
{
    {
        OptionsFont font(p.dc(), 20);
        // The circle runs from its top (130, 50) to its bottom (130, 220) and back: radius 85,
        // about 534 units around.
        LayOnSvg(p.dc(), L"M 130 50 A 85 85 0 1 1 130 220 A 85 85 0 1 1 130 50 Z",
                 L"round the circle and across its start", Options(0, TXT_AL_CENTER, CH_AL_BASELINE), RGB(0, 0, 140));
        // On the closed path, 150 before the start is the same place as about 384 units along it.
        LayOnSvg(p.dc(), L"M 400 50 A 85 85 0 1 1 400 220 A 85 85 0 1 1 400 50 Z", L"from before the start",
                 Options(-150, TXT_AL_LEFT, CH_AL_BASELINE), RGB(140, 0, 0));
    }
    p.Cross(130, 50);
    p.Cross(400, 50);
    p.Caption(20, 240, "TXT_AL_CENTER at startOffset 0 (the cross)");
    p.Caption(300, 240, "TXT_AL_LEFT at startOffset -150");
}

// One path drawn right to left (from the cross), the same label on it twice.
void KeepUpright(Picture& p)
{
    {
        OptionsFont font(p.dc(), 20);
        RW_LAYOUT_OPTIONS never = Options(0, TXT_AL_CENTER, CH_AL_BASELINE);
        never.startOffset = 120;
        // Copied after startOffset is set, so the two sets of options differ in keepUpright alone.
        RW_LAYOUT_OPTIONS keep = never;
        keep.keepUpright = RW_UPRIGHT_KEEP;
        LayOnSvg(p.dc(), L"M 250 90 C 180 10, 90 170, 20 90", L"Main Street", never, RGB(140, 0, 0));
        // The same curve as above moved 270 to the right, so any difference in the label comes
        // from the option.
        LayOnSvg(p.dc(), L"M 520 90 C 450 10, 360 170, 290 90", L"Main Street", keep, RGB(0, 0, 140));
    }
    p.Cross(250, 90);
    p.Cross(520, 90);
    p.Caption(20, 160, "RW_UPRIGHT_NEVER: upside down");
    p.Caption(290, 160, "RW_UPRIGHT_KEEP: laid from the other end");
    p.Caption(20, 180, "Both paths are drawn right to left, from the cross.");
}

// An arch drawn left to right: the same text 10 units outside it (left of
// travel) and 10 inside (right), with the same spacing along both.
void OffsetAndSide(Picture& p)
{
    {
        OptionsFont font(p.dc(), 18);
        RW_LAYOUT_OPTIONS outside = Options(0, TXT_AL_CENTER, CH_AL_BOTTOM);
        outside.offset = 10;
        outside.side = RW_SIDE_LEFT;
        RW_LAYOUT_OPTIONS inside = Options(0, TXT_AL_CENTER, CH_AL_TOP);
        inside.offset = 10;
        inside.side = RW_SIDE_RIGHT;
        const wchar_t* arch = L"M 40 230 C 120 10, 420 10, 500 230";
        RW_PATH* path = nullptr;
        double length = 0;
        // The path is parsed here only to learn its length; LayOnSvg parses the data again for
        // itself. If parsing fails, the length stays 0.
        if (RunewayPathFromSvg(arch, -1, &path, nullptr) == RW_RESULT_OK) {
            RunewayPathLength(path, &length);
            RunewayPathFree(path);
        }
        outside.startOffset = inside.startOffset = length / 2;
        // Left and right are taken in the direction of travel. This arch runs left to right, so
        // left is above it, on the outside.
        LayOnSvg(p.dc(), arch, L"outside the bend, 10 to the left", outside, RGB(0, 0, 140));
        // The last argument turns the stroke off, because the call before has already drawn the
        // grey path.
        LayOnSvg(p.dc(), arch, L"inside the bend, 10 to the right", inside, RGB(140, 0, 0), false);
    }
    p.Cross(40, 230);
    p.Caption(20, 245, "offset 10 left and right of the grey path (drawn from the cross): the same spacing");
}

// The same texts, too long for the same open paths (their ends marked), three
// ways. Right to left, the end of the text lies at the path's start: dropping
// keeps the beginning and shapes its last word again, in its final form.
void Overflow(Picture& p)
{
    const struct {
        INT32 overflow;
        const char* caption;
    } rows[] = {
        {RW_OVERFLOW_NONE, "RW_OVERFLOW_NONE: clusters past the end are not placed"},
        {RW_OVERFLOW_EXTEND, "RW_OVERFLOW_EXTEND: on along the end tangent"},
        {RW_OVERFLOW_DROP, "RW_OVERFLOW_DROP: clusters dropped from the end of the text, the rest shaped again"}};
    const struct {
        int left;
        int width;
        const wchar_t* text;
    } columns[] = {
        {20, 210, L"a label longer than its street"},
        {330, 150, L"\u0627\u0633\u0645 \u0623\u0637\u0648\u0644 \u0645\u0646 \u0634\u0627\u0631\u0639\u0647"}};
    for (int row = 0; row < 3; ++row) {
        const int y = 50 + row * 75;
        for (const auto& column : columns) {
            const int x = column.left, w = column.width;
            wchar_t data[128];
            // The first row and column give "M 20 50 C 90 20, 160 75, 230 40". The path ends at (x
            // + w, y - 10), and the cross below uses the same expression, so the two must change
            // together.
            std::swprintf(data, 128, L"M %d %d C %d %d, %d %d, %d %d", x, y, x + w / 3, y - 30, x + 2 * w / 3, y + 25,
                          x + w, y - 10);
            RW_LAYOUT_OPTIONS options = Options(0, TXT_AL_LEFT, CH_AL_BASELINE);
            options.overflow = rows[row].overflow;
            {
                // Made anew for each cell, so that the font is out of the DC again before the
                // cross and the caption are drawn.
                OptionsFont font(p.dc(), 18);
                LayOnSvg(p.dc(), data, column.text, options, RGB(0, 0, 140));
            }
            p.Cross(x + w, y - 10);
        }
        p.Caption(20, y + 20, rows[row].caption);
    }
}

// Labels as maps want them: a street name too long for its lane, dropped at
// any cluster (half a letter past the end) and at words with an ellipsis,
// no cell past the end; and a label above a line drawn right to left, kept
// upright, on the side of the travel and above as it reads.
void Labels(Picture& p)
{
    const wchar_t* street = L"Chemin de la Grande Carri\u00E8re";
    const struct {
        INT32 flags;
        const char* caption;
    } drops[] = {
        {0, "RW_OVERFLOW_DROP: the longest prefix whose centres lie on the lane"},
        {RW_OVERFLOW_FLAGS_LABEL, "with RW_OVERFLOW_FLAGS_LABEL: whole words, an ellipsis, no cell past the end"},
    };
    for (int row = 0; row < 2; ++row) {
        const int y = 40 + row * 60;
        wchar_t data[64];
        // The lane starts at x = 20 and runs 235 to the right, so it ends at 255, where the cross
        // goes.
        std::swprintf(data, 64, L"M 20 %d h 235", y);
        RW_LAYOUT_OPTIONS options = RW_LAYOUT_OPTIONS_INIT;
        options.overflow = RW_OVERFLOW_DROP;
        // The flags are the only difference between the two lanes.
        options.overflowFlags = drops[row].flags;
        {
            OptionsFont font(p.dc(), 20);
            LayOnSvg(p.dc(), data, street, options, RGB(0, 0, 140));
        }
        p.Cross(255, y);
        p.Caption(20, y + 12, drops[row].caption);
    }
    const struct {
        int left;
        INT32 side;
        const char* caption;
    } sides[] = {
        {20, RW_SIDE_LEFT, "RW_SIDE_LEFT of the travel: below"},
        {290, RW_SIDE_ABOVE, "RW_SIDE_ABOVE as it reads"},
    };
    for (const auto& column : sides) {
        wchar_t data[96];
        // Runs from right to left: for left = 20 the data is "M 250 200 C 170 170, 100 230, 20
        // 190".
        std::swprintf(data, 96, L"M %d 200 C %d 170, %d 230, %d 190", column.left + 230, column.left + 150,
                      column.left + 80, column.left);
        RW_LAYOUT_OPTIONS options = RW_LAYOUT_OPTIONS_INIT;
        options.textAlign = TXT_AL_CENTER;
        // With a fraction as the unit, 0.5 means half the length, so the path need not be measured
        // first.
        options.startUnit = RW_START_PATH_FRACTION;
        options.startOffset = 0.5;
        options.keepUpright = RW_UPRIGHT_KEEP;
        options.offset = 6;
        // Travel is leftward here, so its left side lies below the line. The two rivers differ
        // only in this field and their position.
        options.side = column.side;
        {
            OptionsFont font(p.dc(), 20);
            LayOnSvg(p.dc(), data, L"River Oust", options, RGB(0, 90, 160));
        }
        p.Cross(column.left + 230, 200);
        p.Caption(column.left, 225, column.caption);
    }
    p.Caption(20, 245, "Both rivers are drawn right to left, from the cross, and centred at 0.5 of their length.");
}

// Halos: one label over a busy background, without a halo and with two
// widths, each halo drawn before its text.
void Halos(Picture& p)
{
    HDC dc = p.dc();
    HPEN hatch = CreatePen(PS_SOLID, 2, RGB(140, 160, 200));
    HPEN road = CreatePen(PS_SOLID, 7, RGB(240, 150, 60));
    HGDIOBJ oldPen = SelectObject(dc, hatch);
    // Saves the DC before clipping, so that RestoreDC can lift the clip. The background then stays
    // within 370 by 200, and the captions at x = 385 fall on white.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, 0, 0, 370, 200);
    // Each line moves 200 to the right as it rises 200, so the lines must start well left of the
    // picture to cover its top left corner too.
    for (int x = -220; x < 370; x += 11) {
        MoveToEx(dc, x, 200, nullptr);
        LineTo(dc, x + 200, 0);
    }
    SelectObject(dc, road);
    MoveToEx(dc, 0, 195, nullptr);
    LineTo(dc, 370, 15);
    // Also brings back the pen selected at the time of saving, the hatch pen. The next line
    // replaces that one, and only then can both pens be deleted.
    RestoreDC(dc, saved);
    SelectObject(dc, oldPen);
    DeleteObject(hatch);
    DeleteObject(road);
    HFONT font =
        CreateFontW(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"DejaVu Sans");
    HGDIOBJ oldFont = SelectObject(dc, font);
    const struct {
        double width;
        const char* caption;
    } rows[] = {
        {0.0, "no halo"},
        {1.5, "a halo 1.5 wide"},
        {3.0, "3 wide: the counters stay open"},
    };
    for (int i = 0; i < 3; ++i) {
        const int y = 50 + 60 * i;
        wchar_t data[64];
        std::swprintf(data, 64, L"M 15 %d C 120 %d, 240 %d, 360 %d", y, y - 25, y + 25, y - 10);
        RW_PATH* path = nullptr;
        RW_LAYOUT* layout = nullptr;
        RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
        o.textAlign = TXT_AL_CENTER;
        o.startUnit = RW_START_PATH_FRACTION;
        o.startOffset = 0.5;
        // The layout is attempted only when the path was made; if either step fails, this row
        // keeps its caption but has no label.
        if (RunewayPathFromSvg(data, -1, &path, nullptr) == RW_RESULT_OK &&
            RunewayLayoutCreate(dc, path, L"Boulevard Огонь", -1, &o, &layout) == RW_RESULT_OK) {
            // The first row has width 0 and skips the halo, which makes it the plain text to
            // compare with.
            if (rows[i].width > 0.0)
                RunewayLayoutDrawHalo(layout, dc, 0, 0, rows[i].width, RGB(255, 255, 255));
            RunewayLayoutDraw(layout, dc, 0, 0, RGB(20, 30, 90));
        }
        RunewayLayoutFree(layout);
        RunewayPathFree(path);
        p.Caption(385, y - 8, rows[i].caption);
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

// Fit: one text on one arch with each mode, and a longer one that only
// shrink tightens to the arch.
void FitModes(Picture& p)
{
    HDC dc = p.dc();
    HFONT font =
        CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"DejaVu Sans");
    HGDIOBJ old = SelectObject(dc, font);
    const struct {
        INT32 fit;
        const wchar_t* text;
        const char* caption;
    } rows[] = {
        {RW_FIT_NONE, L"Fit to the arch", "RW_FIT_NONE"},
        {RW_FIT_SPACING, L"Fit to the arch", "RW_FIT_SPACING"},
        {RW_FIT_SPACING_GLYPHS, L"Fit to the arch", "RW_FIT_SPACING_GLYPHS"},
        {RW_FIT_SHRINK, L"Fit to the arch", "RW_FIT_SHRINK: a short text stays"},
        {RW_FIT_SHRINK, L"A longer label, tightened by its glyphs to fit the arch",
         "RW_FIT_SHRINK: a long one tightens"},
    };
    int y = 50;
    for (const auto& row : rows) {
        wchar_t data[96];
        // A curve with one control point rises half as far as that point: 36 above the ends gives
        // an arch 18 high over a span of 320.
        std::swprintf(data, 96, L"M 20 %d Q 180 %d 340 %d", y, y - 36, y);
        RW_LAYOUT_OPTIONS o = Options(0, TXT_AL_LEFT, CH_AL_BASELINE);
        o.fit = row.fit;
        LayOnSvg(dc, data, row.text, o, RGB(0, 0, 140));
        p.Caption(355, y - 22, row.caption);
        // The five rows fall at y = 50, 108, 166, 224 and 282, inside the picture's height of 300.
        y += 58;
    }
    SelectObject(dc, old);
    DeleteObject(font);
}

// A label centred on a hairpin: laid across it without a limit, and moved
// along its path by a 15 degree bend limit to the nearest stretch that keeps
// within it. Red: where the label was anchored; blue: where it went.
void BendLimit(Picture& p)
{
    HDC dc = p.dc();
    HFONT font =
        CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"DejaVu Sans");
    HGDIOBJ old = SelectObject(dc, font);
    // 160 units of straight, then half of the bend: the half circle of radius 35 is about 110
    // long, so the middle lies at about 215.
    const double wanted = 160 + 35 * Pi / 2; // the hairpin's middle
    // The left edge also selects the case: 20 is drawn without a limit, 290 with one.
    for (const int left : {20, 290}) {
        wchar_t data[96];
        // The two straights are 70 apart, twice the radius of 35, so the arc joining them is
        // exactly a half circle.
        std::swprintf(data, 96, L"M %d 45 H %d A 35 35 0 0 1 %d 115 H %d", left, left + 160, left + 160, left);
        RW_LAYOUT_OPTIONS o = Options(wanted, TXT_AL_CENTER, CH_AL_BASELINE);
        RW_PATH* path = nullptr;
        if (RunewayPathFromSvg(data, -1, &path, nullptr) != RW_RESULT_OK)
            continue;
        // Stays at the wanted place unless the layout below reports another, so the comparison
        // further down can be exact.
        double anchor = wanted;
        if (left > 20) {
            o.bendLimit = 15;
            o.rangeStart = 0;
            // Writes the path's length straight into the options, which makes the range cover the
            // whole path.
            RunewayPathLength(path, &o.rangeEnd);
            RW_LAYOUT* layout = nullptr;
            // This layout is made only to ask where the label went and is never drawn. LayOnSvg
            // lays the same text with the same options again, so the blue cross matches what is
            // seen.
            if (RunewayLayoutCreate(dc, path, L"hairpin label", -1, &o, &layout) == RW_RESULT_OK) {
                RW_LAYOUT_INFO info = {};
                info.size = sizeof info;
                if (RunewayLayoutInfo(layout, &info) == RW_RESULT_OK)
                    anchor = info.anchor;
                RunewayLayoutFree(layout);
            }
        }
        LayOnSvg(dc, data, L"hairpin label", o, RGB(0, 0, 140));
        RW_PATH_SAMPLE at;
        if (RunewayPathSampleAt(path, wanted, &at) == RW_RESULT_OK)
            p.Cross(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
        // The second cross is drawn only when the label moved.
        if (anchor != wanted && RunewayPathSampleAt(path, anchor, &at) == RW_RESULT_OK)
            p.Cross(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), RGB(0, 90, 220));
        // Kept until here because both crosses are sampled from it.
        RunewayPathFree(path);
    }
    SelectObject(dc, old);
    DeleteObject(font);
    p.Caption(20, 140, "no bend limit: across the hairpin");
    p.Caption(290, 140, "bendLimit 15, range: the whole path");
}

// The same label, magnified eight times (nearest neighbour): on the left as a
// metafile or printer gets it (GDI's glyphs from a font turned to each
// cluster's angle, at whole device units, hinted), on the right as a raster
// DC gets it (each glyph's outline filled at its exact place and angle).
void Magnified(Picture& p)
{
    constexpr int Zoom = 8, CropX = 14, CropY = 10, CropW = 62, CropH = 30;
    // Two small canvases of equal size receive the same layout at the same place, so one crop
    // rectangle fits both.
    Picture outlines(160, 64), gdi(160, 64);
    HFONT font =
        CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"DejaVu Sans");
    HGDIOBJ old = SelectObject(outlines.dc(), font);
    RW_PATH* path = nullptr;
    RW_LAYOUT* layout = nullptr;
    const RW_LAYOUT_OPTIONS o = Options(0, TXT_AL_LEFT, CH_AL_BASELINE);
    if (RunewayPathFromSvg(L"M12 40 Q80 2 150 46", -1, &path, nullptr) == RW_RESULT_OK &&
        RunewayLayoutCreate(outlines.dc(), path, L"Wave office", -1, &o, &layout) == RW_RESULT_OK) {
        RunewayLayoutDraw(layout, outlines.dc(), 0, 0, RGB(0, 0, 0));
        // Recorded in a metafile and played back one to one.
        HDC meta = CreateEnhMetaFileW(gdi.dc(), nullptr, nullptr, nullptr);
        // The layout was made on the other canvas's DC; it carries what it needs, and no font is
        // selected into the metafile.
        RunewayLayoutDraw(layout, meta, 0, 0, RGB(0, 0, 0));
        HENHMETAFILE played = CloseEnhMetaFile(meta);
        ENHMETAHEADER header;
        GetEnhMetaFileHeader(played, sizeof header, &header);
        // PlayEnhMetaFile stretches the recording to the rectangle it is given. The recording's
        // own bounds in device units are used, since another size would rescale the glyphs.
        const RECT frame = {header.rclBounds.left, header.rclBounds.top, header.rclBounds.right,
                            header.rclBounds.bottom};
        PlayEnhMetaFile(gdi.dc(), played, &frame);
        DeleteEnhMetaFile(played);
        RunewayLayoutFree(layout);
    }
    RunewayPathFree(path);
    SelectObject(outlines.dc(), old);
    DeleteObject(font);
    GdiFlush();
    // This mode does no blending when stretching, so each source pixel becomes a plain block of 8
    // by 8.
    SetStretchBltMode(p.dc(), COLORONCOLOR);
    // The crop of 62 by 30 pixels grows to 496 by 240, and the second one starts at x = 8 + 496 +
    // 24 = 528.
    const int top = 26, gap = 24, w = CropW * Zoom, h = CropH * Zoom;
    StretchBlt(p.dc(), 8, top, w, h, gdi.dc(), CropX, CropY, CropW, CropH, SRCCOPY);
    StretchBlt(p.dc(), 8 + w + gap, top, w, h, outlines.dc(), CropX, CropY, CropW, CropH, SRCCOPY);
    p.Caption(8, 6, "through GDI (metafiles, printers): turned fonts, whole pixels, hinted");
    p.Caption(8 + w + gap, 6, "from outlines (raster DCs): each glyph at its exact place and angle");
    // The crops at their own size.
    BitBlt(p.dc(), 8, top + h + 8, CropW, CropH, gdi.dc(), CropX, CropY, SRCCOPY);
    // The unscaled crops sit 8 pixels below their enlargements, each under its own.
    BitBlt(p.dc(), 8 + w + gap, top + h + 8, CropW, CropH, outlines.dc(), CropX, CropY, SRCCOPY);
    p.Caption(16 + CropW, top + h + 16, "1x");
    p.Caption(16 + CropW + w + gap, top + h + 16, "1x");
}

} // namespace

// Runs a table of pictures, each row giving the file name, the size, the drawing function and the
// default font's height. A new picture needs only its function and a row here. Without an argument
// the files go to the current folder.
int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : ".";
    const struct {
        const char* name;
        int width;
        int height;
        void (*draw)(Picture&);
        // Matters to functions that keep Picture's own font, such as DebugMarks with 34; those
        // that select a font of their own are not affected.
        int fontHeight;
    } pictures[] = {
        {"line-alignments", 560, 170, Alignments, 18},
        {"line-orientations", 520, 200, Orientations, 18},
        {"circle-char-align", 530, 190, CharAlignments, 18},
        {"curves", 530, 230, Curves, 18},
        {"debug-marks", 530, 230, DebugMarks, 34},
        {"unicode-scripts", 540, 275, Scripts, 18},
        {"paths-bezier", 540, 300, BezierPaths, 18},
        {"paths-arcs", 540, 300, ArcPaths, 18},
        {"options-closed", 540, 260, ClosedPaths, 18},
        {"options-upright", 540, 200, KeepUpright, 18},
        {"options-offset", 540, 265, OffsetAndSide, 18},
        {"options-overflow", 540, 240, Overflow, 18},
        {"options-labels", 540, 265, Labels, 18},
        {"options-fit", 600, 300, FitModes, 16},
        {"options-halo", 560, 200, Halos, 18},
        {"options-bend", 540, 165, BendLimit, 18},
        {"outlines-magnified", 1016, 310, Magnified, 18},
    };
    int failures = 0;
    for (const auto& pic : pictures) {
        // A new canvas for each picture, so colours, fonts and character extra do not carry over
        // from one to the next. Settings held by the library itself would.
        Picture p(pic.width, pic.height, pic.fontHeight);
        pic.draw(p);
        const std::string path = folder + "\\" + pic.name + ".bmp";
        // A failed file is reported and counted, and the loop goes on; the exit code is 1 if at
        // least one could not be written.
        if (!p.Save(path)) {
            std::printf("cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
