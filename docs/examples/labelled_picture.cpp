// Paths and layouts from C++ (include/rwlib100.hpp): a picture of a hill with
// its name laid along the slope, asked which letter lies under a point, and
// checked for ink. Built without exceptions and run by the tests (tests/cpp).
#include <rwlib100.hpp>

#include <cstdio>

namespace {

constexpr int Width = 400, Height = 240;
constexpr COLORREF Paper = RGB(255, 255, 255), Hill = RGB(120, 170, 110), Ink = RGB(20, 40, 140);

// Pixels of exactly `color` in a top-down 32-bpp DIB: inside the box, and outside it.
void CountPixels(const DWORD* bits, COLORREF color, const RECT& box, int* inside, int* outside)
{
    const DWORD wanted = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    *inside = *outside = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if ((bits[y * Width + x] & 0xFFFFFF) == wanted)
                ++*(x >= box.left && x < box.right && y >= box.top && y < box.bottom ? inside : outside);
        }
    }
}

int Draw(HDC dc, const DWORD* bits)
{
    // The hill's outline, drawn by GDI, and the same outline as a path.
    const wchar_t* outline = L"M 20 220 C 100 40, 300 40, 380 220";
    rw::Result<rw::Path> path = rw::Path::fromSvg(outline);
    if (!path) {
        std::printf("path refused: %s\n", path.status().message());
        return 1;
    }
    rw::Result<double> length = path->length();

    // The name rides 6 units above the slope, centred on its top.
    rw::Result<rw::Layout> label = rw::Layout::create(dc, *path, L"Windy Hill",
                                                      rw::LayoutOptions()
                                                          .startOffset(length.valueOr(0) / 2)
                                                          .textAlign(TXT_AL_CENTER)
                                                          .charAlign(CH_AL_BASELINE)
                                                          .orientation(CO_DIR_ORT)
                                                          .offset(6)
                                                          .letterSpacing(1));
    if (!label) {
        std::printf("layout refused: %s\n", label.status().message());
        return 1;
    }

    rw::Result<std::vector<RW_CLUSTER>> clusters = label->clusters();
    if (!clusters)
        return 1;
    for (const RW_CLUSTER& c : *clusters)
        std::printf("cluster %d: text %d+%d at (%.1f, %.1f), %.1f degrees\n", int(&c - clusters->data()),
                    int(c.textStart), int(c.textLength), c.origin.x, c.origin.y, c.angle);

    // The hill first, then the label over it.
    PatBlt(dc, 0, 0, Width, Height, WHITENESS);
    HBRUSH hill = CreateSolidBrush(Hill);
    HGDIOBJ oldBrush = SelectObject(dc, hill);
    BeginPath(dc);
    POINT knots[] = {{20, 220}, {100, 40}, {300, 40}, {380, 220}};
    MoveToEx(dc, knots[0].x, knots[0].y, nullptr);
    PolyBezierTo(dc, knots + 1, 3);
    CloseFigure(dc);
    EndPath(dc);
    FillPath(dc);
    SelectObject(dc, oldBrush);
    DeleteObject(hill);
    rw::Status drawn = label->draw(dc, 0, 0, Ink);
    GdiFlush();

    // The centre of the "H"'s cell is where the hit-test finds it.
    const RW_CLUSTER& h = (*clusters)[6];
    double x = (h.cell[0].x + h.cell[2].x) / 2, y = (h.cell[0].y + h.cell[2].y) / 2;
    rw::Result<INT32> hit = label->hitTest(x, y);
    std::printf("under (%.1f, %.1f): cluster %d\n", x, y, int(hit.valueOr(-2)));

    // Ink: the label's colour, all of it inside the box of the region the
    // layout covers (the region owner deletes it).
    rw::Result<rw::Region> covered = label->region(dc);
    RECT box{};
    if (covered)
        GetRgnBox(covered->get(), &box);
    int inside = 0, outside = 0;
    CountPixels(bits, Ink, box, &inside, &outside);
    std::printf("drawn: %s, ink %d pixels inside the region box (%ld, %ld)-(%ld, %ld), %d outside\n", drawn.message(),
                inside, box.left, box.top, box.right, box.bottom, outside);
    return drawn && hit.valueOr(-1) == 6 && inside > 200 && outside == 0 ? 0 : 1;
}

} // namespace

int main()
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Width;
    info.bmiHeader.biHeight = -Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontW(-26, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    HGDIOBJ oldFont = SelectObject(dc, font);

    int result = Draw(dc, static_cast<const DWORD*>(bits));

    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    std::printf(result == 0 ? "labelled picture: ok\n" : "labelled picture: FAILED\n");
    return result;
}
