#include "gdi/gdi_objects.h"

#include "base/error_report.h"
#include "gdi/brush_cache.h"
#include "gdi/dc.h"
#include "geometry/round.h"

#include <cstring>

namespace From_OWL {

void TGdiBase::CheckValid(int resId)
{
    if (!handle)
        ErrorHandler(ErrorFormat::CheckValidFailed, resId);
}

TGdiObject::~TGdiObject()
{
    if (ownsHandle)
        RefDec(handle);
}

TGdiPen::TGdiPen(TGdiColor color, int width, int style)
{
    if (width == 1 && style == PS_SOLID && (color.value == TGdiColor::Black || color.value == TGdiColor::White)) {
        handle = GetStockObject(color.value == TGdiColor::Black ? BLACK_PEN : WHITE_PEN);
        ownsHandle = false;
        return;
    }
    handle = CreatePen(style, width, color.Resolve());
    CheckValid(0);
    RegisterOwned(GDI_KIND_PEN);
}

TGdiPen::TGdiPen(HPEN h, int autoDelete) : TGdiObject(h, autoDelete)
{
    if (ownsHandle)
        RegisterOwned(GDI_KIND_PEN);
}

TGdiBrush::TGdiBrush(TGdiColor color)
{
    ownsHandle = false;
    const COLORREF rgb = color.Resolve();
    handle = BrushCache::Lookup(rgb);
    if (handle)
        return;
    handle = CreateSolidBrush(rgb);
    CheckValid(0);
    BrushCache::Insert(static_cast<HBRUSH>(handle), rgb);
}

int TGdiFont::AngleToTenths(double angle)
{
    return RoundToInt(angle * 180 * 0.3183098861837907 * 10);
}

TGdiFont::TGdiFont(const LOGFONTA& logFont, double angle)
{
    LOGFONTA lf = logFont;
    lf.lfEscapement = lf.lfOrientation = AngleToTenths(angle);
    handle = CreateFontIndirectA(&lf);
    CheckValid(0);
    RegisterOwned(GDI_KIND_FONT);
}

namespace {

// Selects font into dc for the life of the object and then puts back the
// font it displaced. Uncounted: the caller's wrapper keeps the font alive
// throughout, and the displaced font never leaves the caller's hands.
class BriefSelection {
public:
    BriefSelection(HDC dc, HGDIOBJ font) : dc_(dc), prior_(SelectObject(dc, font)) {}
    ~BriefSelection()
    {
        // A metafile DC answers 1: it records the selection and has no
        // current object to put back.
        if (reinterpret_cast<UINT_PTR>(prior_) > 1)
            SelectObject(dc_, prior_);
    }
    BriefSelection(const BriefSelection&) = delete;
    BriefSelection& operator=(const BriefSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ prior_;
};

} // namespace

TEXTMETRICA TGdiFont::GetTextMetrics(TDC& dc)
{
    TEXTMETRICA tm;
    std::memset(&tm, 0, sizeof tm);
    BriefSelection selected(dc.AttributeDC(), handle);
    ::GetTextMetricsA(dc.AttributeDC(), &tm);
    return tm;
}

SIZE TGdiFont::GetTextExtent(TDC& dc, const char* text, int length)
{
    SIZE size = {0, 0};
    if (length < 0)
        length = static_cast<int>(std::strlen(text));
    BriefSelection selected(dc.AttributeDC(), handle);
    ::GetTextExtentPoint32A(dc.AttributeDC(), text, length, &size);
    return size;
}

} // namespace From_OWL
