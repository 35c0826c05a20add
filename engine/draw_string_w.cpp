// Unicode strings along the trace: shaped into clusters, aligned on CurDist,
// each cluster placed by the trace point of its centre and turned there as
// one piece. On a straight trace every cluster shares one angle, and runs of
// one font go out in one call.
#include "engine/debug_marks.h"
#include "engine/defaults.h"
#include "gdi/device_range.h"
#include "engine/text_by_trace.h"
#include "gdi/stock.h"
#include "geometry/round.h"
#include "layout/turned_font.h"
#include "shaping/shaped_text.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <memory>
#include <vector>

using namespace From_OWL;

namespace {

// Where one cluster goes.
struct sPlacement {
    bool placed = false;
    int x = 0, y = 0; // the first glyph's output origin (top left of the cell)
    int tenths = 0;   // escapement of the turned font
    sPointF start;    // trace point where the cluster begins, for the trace mark
};

// The glyphs of clusters [first, last] in one call from the first one's
// origin: the shaper's advances and offsets inside a cluster, and between
// clusters the cluster's advance and the spacing after it, all in the turned
// frame (ETO_PDY deltas turn with the font; a positive dy is up).
bool Emit(HDC dc, const sShapedText& shaped, const std::vector<int>& gaps, const sPlacement& at, int first, int last)
{
    std::vector<WORD> glyphs;
    std::vector<INT> deltas;
    for (int k = first; k <= last; ++k) {
        const sShapedCluster& c = shaped.Clusters[static_cast<std::size_t>(k)];
        int pen = 0; // pen position inside the cluster
        for (int32_t g = c.GlyphStart; g < c.GlyphEnd; ++g) {
            glyphs.push_back(shaped.Glyphs[static_cast<std::size_t>(g)]);
            const GOFFSET here = shaped.Offsets[static_cast<std::size_t>(g)];
            int advance = shaped.Advances[static_cast<std::size_t>(g)];
            GOFFSET next = {0, 0};
            if (g + 1 < c.GlyphEnd) {
                next = shaped.Offsets[static_cast<std::size_t>(g + 1)];
            } else if (k < last) {
                // To the next cluster's first glyph: what is left of this
                // cluster's advance, then the spacing.
                const sShapedCluster& n = shaped.Clusters[static_cast<std::size_t>(k + 1)];
                next = shaped.Offsets[static_cast<std::size_t>(n.GlyphStart)];
                advance = c.Advance - pen + gaps[static_cast<std::size_t>(k)];
            }
            pen += shaped.Advances[static_cast<std::size_t>(g)];
            deltas.push_back(advance + next.du - here.du);
            deltas.push_back(next.dv - here.dv);
        }
    }
    if (glyphs.empty())
        return true;
    return ExtTextOutW(dc, at.x, at.y, ETO_GLYPH_INDEX | ETO_PDY, nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()),
                       static_cast<UINT>(glyphs.size()), deltas.data()) != 0;
}

} // namespace

LOGFONTW clsTextByTrace::WideFont(HDC hdc) const
{
    LOGFONTW wide = {};
    if (LogFont.lfFaceName[0] == '\0') {
        if (GetObjectW(GetCurrentObject(hdc, OBJ_FONT), sizeof wide, &wide) == sizeof wide)
            return wide;
    }
    std::memcpy(&wide, &LogFont, offsetof(LOGFONTA, lfFaceName));
    MultiByteToWideChar(CP_ACP, 0, LogFont.lfFaceName, -1, wide.lfFaceName, LF_FACESIZE);
    wide.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return wide;
}

bool clsTextByTrace::DrawStringW(HDC hdc, const wchar_t* text, int32_t len, TRegion* result, sDrawCount* count)
{
    if (!text || GetObjectType(hdc) == 0)
        return false;
    // Read before AttachDC adopts the DC's font under its ANSI name.
    LOGFONTW font = WideFont(hdc);
    font.lfEscapement = font.lfOrientation = 0;
    if (!AttachDC(hdc))
        return false;
    if (len == -1)
        len = static_cast<int32_t>(std::wcslen(text));
    if (len < 0)
        len = 0;
    // Glyph positions come with their deltas: no character extra, and the
    // caller's put back on every way out.
    const int previousExtra = SetTextCharacterExtra(hdc, 0);
    if (previousExtra == static_cast<int>(0x80000000))
        return false;
    struct RestoreExtra {
        HDC dc;
        int extra;
        ~RestoreExtra() { SetTextCharacterExtra(dc, extra); }
    } restoreExtra{hdc, previousExtra};
    RestoreObjectsOnExit restore(sDC);

    sShapedText shaped;
    if (!ShapeText(hdc, font, text, len, &shaped))
        return false;
    const int n = static_cast<int>(shaped.Clusters.size());

    if (n == 0)
        return true; // nothing to lay; CurDist stays
    // The first font's cell sets the line every cluster sits on; a fallback
    // font's baseline is moved onto the first font's.
    const TEXTMETRICW& metrics = shaped.Metrics[0];
    const double cellHeight = metrics.tmHeight;
    const double chordHalf = 1.5 * metrics.tmAveCharWidth;

    // Spacing after each cluster: none after the last, none inside a joined run.
    std::vector<int> gaps(static_cast<std::size_t>(n), 0);
    double width = 0.0;
    for (int k = 0; k < n; ++k) {
        const sShapedCluster& c = shaped.Clusters[static_cast<std::size_t>(k)];
        if (k + 1 < n && !(c.Joining && shaped.Clusters[static_cast<std::size_t>(k + 1)].Joining))
            gaps[static_cast<std::size_t>(k)] = Interspace;
        width += static_cast<double>(c.Advance) + gaps[static_cast<std::size_t>(k)];
    }

    StartString(width);

    const DeviceRange range(hdc);
    std::vector<sPlacement> placements(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const sShapedCluster& c = shaped.Clusters[static_cast<std::size_t>(k)];
        sPlacement& at = placements[static_cast<std::size_t>(k)];
        at.start = vDistPoint(TracePosition());
        const double advance = c.Advance;
        const double centre = CurDist + advance * 0.5;
        const double s = (Direct ? centre : -centre) + ShiftBP;
        const sPointF p = vDistPoint(s);
        const double theta = CharAngle(s, chordHalf);
        const sPointF off = CharAlignOffset(theta, SIZE{c.Advance, metrics.tmHeight}, CharAlign);
        // Along the turned baseline, and down across it.
        const double ax = std::cos(theta), ay = -std::sin(theta);
        const double dx = std::sin(theta), dy = std::cos(theta);
        const GOFFSET first = shaped.Offsets[static_cast<std::size_t>(c.GlyphStart)];
        const double along = -advance * 0.5 + first.du;
        const double down =
            static_cast<double>(metrics.tmAscent - shaped.Metrics[static_cast<std::size_t>(c.Font)].tmAscent) -
            first.dv;
        const double qx = p.x + off.x + along * ax + down * dx;
        const double qy = p.y + off.y + along * ay + down * dy;
        at.placed = std::isfinite(s) && std::isfinite(theta) && std::isfinite(qx) && std::isfinite(qy) &&
                    range.HoldsCell(advance, cellHeight) &&
                    range.Holds(qx, qy, std::fabs(advance) + std::fabs(cellHeight));
        if (at.placed) {
            at.x = RoundToInt(qx);
            at.y = RoundToInt(qy);
            at.tenths = TGdiFont::AngleToTenths(theta);
        }
        CurDist += advance + gaps[static_cast<std::size_t>(k)];
        if (count)
            ++(at.placed ? count->Drawn : count->Skipped);
    }

    if (sDC.SetTextAlign(0) == GDI_ERROR || sDC.SetBkMode(TRANSPARENT) == 0 ||
        (TextColor != -1 && sDC.SetTextColor(static_cast<uint32_t>(TextColor)) == CLR_INVALID))
        return false;

    // Groups of clusters that go out in one call: on a straight trace each
    // run of placed clusters of one font; elsewhere (and for the per-cluster
    // frames of the character-place mark) each cluster alone.
    const bool oneCallRuns = vIsStraight() && !ShowCharPlace;
    TurnedFont turned(hdc, shaped.Fonts);
    // The outline only when someone asks for it, each group's right after its
    // pixels while its turned font is still realized (drawing all first and
    // outlining after would make the platform realize every turned font
    // twice). A group's path is filled by the winding rule, so that
    // overlapping glyphs leave no holes; the groups' regions are united.
    const bool outline = result || ShowCharPlace;
    const int fillMode = outline ? GetPolyFillMode(hdc) : 0;
    if (outline)
        SetPolyFillMode(hdc, WINDING);
    auto drawGroup = [&](int first, int last) {
        const sPlacement& at = placements[static_cast<std::size_t>(first)];
        if (!turned.Select(shaped.Clusters[static_cast<std::size_t>(first)].Font, at.tenths) ||
            !Emit(hdc, shaped, gaps, at, first, last))
            return false;
        if (!outline)
            return true;
        if (!BeginPath(hdc))
            return false;
        if (!Emit(hdc, shaped, gaps, at, first, last) || !EndPath(hdc)) {
            AbortPath(hdc); // leave no open path bracket in the caller's DC
            return false;
        }
        HRGN r = PathToRegion(hdc);
        if (!r)
            return true; // nothing to outline (spaces)
        TRegion part(r, 1);
        if (result)
            result->Union(part);
        if (ShowCharPlace)
            FrameDeviceBox(hdc, r);
        return true;
    };
    bool drawn = true;
    for (int k = 0; k < n && drawn;) {
        int last = k;
        if (oneCallRuns) {
            while (last + 1 < n && placements[static_cast<std::size_t>(last + 1)].placed &&
                   shaped.Clusters[static_cast<std::size_t>(last + 1)].Font ==
                       shaped.Clusters[static_cast<std::size_t>(k)].Font)
                ++last;
        }
        if (placements[static_cast<std::size_t>(k)].placed)
            drawn = drawGroup(k, last);
        k = last + 1;
    }
    if (outline && fillMode != 0)
        SetPolyFillMode(hdc, fillMode);
    if (!drawn)
        return false;

    for (int k = 0; k < n; ++k) {
        const sPlacement& at = placements[static_cast<std::size_t>(k)];
        if (!at.placed)
            continue;
        if (ShowOrigin)
            DrawOriginMark(sDC, at.x, at.y, 2, TGdiPen(TGdiColor::Red, 1, PS_SOLID));
        if (ShowTrace) {
            const sPointF next =
                k + 1 < n ? placements[static_cast<std::size_t>(k + 1)].start : vDistPoint(TracePosition());
            if (range.Holds(next.x, next.y, 0.0))
                DrawTraceLine(sDC, at.start, next, StockBlackPen());
        }
    }
    return true;
}
