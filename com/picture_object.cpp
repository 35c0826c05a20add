/*
 * Gives scripts a 32-bit pixel picture to draw layouts and paths on and to save as an image file.
 * Settings are plain members; the GDI bitmap behind them is made by Canvas when something is first
 * cleared, drawn or saved, and Resize throws it away. Drawing calls check their arguments, then go
 * through PaintLayout or PaintPath, which hold a counted layout or path object, draw on the shared
 * memory DC and release the object again. SaveImage reads the same pixels directly through bits_,
 * whose being non-null is the sign that a canvas exists.
 */
#include "com/picture_object.h"

#include "com/boundary.h"
#include "com/image_file.h"
#include "com/layout_object.h"
#include "com/path_object.h"

#include "gdi/path_paint.h"

#include <cmath>
#include <string>

namespace {

using RwCom::GetValue;

// As SaveImage of the layout: below 256 MiB of pixels.
constexpr LONG MaxSide = 16384;
// 2^26 pixels of 4 bytes are 256 MiB. The side limit alone would let 16384 by 16384 through, which
// is 2^28 pixels; 16384 by 4096 is exactly the limit and passes.
constexpr long long MaxPixels = 1LL << 26;
constexpr double MaxPenWidth = 1000.0;

// The top byte must be zero, so negative values are refused as well. That keeps -1 free to mean
// BackColor in HaloColor.
bool IsColor(LONG value)
{
    return value >= 0 && value <= 0xFFFFFF;
}

} // namespace

HRESULT CRunewayPicture::Create(IUnknown* outer, REFIID riid, void** ppv) noexcept
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return ComBoundary([&] {
        CRunewayPicture* object = new CRunewayPicture;
        const HRESULT hr = object->QueryInterface(riid, ppv);
        // Gives up the reference the object was created with. If QueryInterface succeeded, the
        // caller's reference keeps the object alive; if not, this Release is the last and deletes
        // it.
        object->Release();
        return hr;
    });
}

// ---------------------------------------------------------------- settings

HRESULT STDMETHODCALLTYPE CRunewayPicture::get_Width(LONG* Value)
{
    return GetValue(Value, width_);
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::put_Width(LONG value)
{
    // The new width is checked against the present height, so the order of the two settings can
    // matter: from 16384 by 4096 to 4096 by 16384 the width has to shrink first, since 16384 by
    // 16384 is refused on the way.
    return Resize(value, height_);
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::get_Height(LONG* Value)
{
    return GetValue(Value, height_);
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::put_Height(LONG value)
{
    return Resize(width_, value);
}

// A refused size changes nothing, since the check comes before the first assignment. An accepted
// one drops the bitmap and all drawing on it, even when the size is the same as before.
HRESULT CRunewayPicture::Resize(LONG width, LONG height)
{
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide ||
        static_cast<long long>(width) * height > MaxPixels)
        return Fail(E_INVALIDARG, L"Width and Height must be 1 to 16384 pixels, at most 2^26 pixels in all");
    width_ = width;
    height_ = height;
    // A new bitmap on the next use, painted in BackColor.
    selection_.reset();
    bitmap_.reset();
    dc_.reset();
    // The pixel memory belonged to the bitmap just deleted; null makes Canvas build a new one.
    bits_ = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::get_BackColor(LONG* Value)
{
    return GetValue(Value, static_cast<LONG>(back_));
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::put_BackColor(LONG value)
{
    if (!IsColor(value))
        return Fail(E_INVALIDARG, L"BackColor must be a colour 0x00BBGGRR");
    // Only stored: pixels already painted keep their colour until Clear or a new bitmap, but a
    // halo with HaloColor -1 takes the new colour at once.
    back_ = static_cast<COLORREF>(value);
    return S_OK;
}

// ---------------------------------------------------------------- drawing

HRESULT CRunewayPicture::Canvas(HDC* dc)
{
    if (!bits_) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_; // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        // Held in locals until everything exists, so a failure here leaves the members empty and
        // the next call can try again.
        gdi::TBitmapOwner bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        gdi::TMemoryDC memory(CreateCompatibleDC(nullptr));
        if (!bitmap || !bits || !memory)
            return Fail(E_OUTOFMEMORY, L"no picture of that size could be made");
        auto selection = std::make_unique<gdi::TSelection>(memory.get(), bitmap.get());
        dc_ = std::move(memory);
        bitmap_ = std::move(bitmap);
        selection_ = std::move(selection);
        bits_ = bits;
        // bits_ is already set, so Clear fills the bitmap instead of calling back into Canvas;
        // were it set later, the two would call each other without end.
        const HRESULT cleared = Clear();
        if (FAILED(cleared))
            return cleared;
    }
    *dc = dc_.get();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::Clear()
{
    return ComBoundary([&] {
        HDC dc = nullptr;
        if (!bits_)
            return Canvas(&dc); // a new picture is painted in BackColor
        const gdi::TBrushOwner brush(CreateSolidBrush(back_));
        const RECT all = {0, 0, width_, height_};
        if (!brush || !FillRect(dc_.get(), &all, brush.get()))
            return Fail(E_FAIL, L"Clear: the picture could not be painted");
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::DrawLayout(IDispatch* Layout, double DX, double DY, LONG Color)
{
    if (!IsColor(Color))
        return Fail(E_INVALIDARG, L"DrawLayout: Color must be a colour 0x00BBGGRR");
    return PaintLayout(Layout, L"DrawLayout", DX, DY, true, static_cast<COLORREF>(Color));
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::DrawHalo(IDispatch* Layout, double DX, double DY)
{
    return PaintLayout(Layout, L"DrawHalo", DX, DY, false, CLR_INVALID);
}

HRESULT CRunewayPicture::PaintLayout(IDispatch* Layout, const wchar_t* who, double dx, double dy, bool text,
                                     COLORREF color)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return Fail(E_INVALIDARG, std::wstring(who) + L" needs finite offsets DX and DY");
    CRunewayLayout* layout = CRunewayLayout::LayoutOf(Layout);
    if (!layout)
        return Fail(E_INVALIDARG, std::wstring(who) + L" takes a RW_Server.RunewayLayout object of this library");
    // Failures return from the lambda, not from the method, so that the Release below still runs
    // after them.
    const HRESULT hr = ComBoundary([&] {
        HDC dc = nullptr;
        const HRESULT made = Canvas(&dc);
        // A layout object with nothing laid out draws nothing and still reports success, with the
        // canvas made.
        if (FAILED(made) || !layout->Laid())
            return made;
        // The halo under the text, from the same glyph outlines.
        const COLORREF halo = haloColor_ == -1 ? back_ : static_cast<COLORREF>(haloColor_);
        if (haloWidth_ > 0.0 && layout->Laid()->DrawHalo(dc, dx, dy, haloWidth_, halo) != eLayoutResult::Ok)
            return Fail(E_FAIL, std::wstring(who) + L": the halo could not be drawn on the picture");
        if (text && layout->Laid()->Draw(dc, dx, dy, color) != eLayoutResult::Ok)
            return Fail(E_FAIL, std::wstring(who) + L": the layout could not be drawn on the picture");
        // GDI may batch drawing calls; the flush completes them before the pixels are read through
        // bits_.
        GdiFlush();
        return S_OK;
    });
    layout->Release();
    return hr;
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::get_HaloWidth(double* Value)
{
    return GetValue(Value, haloWidth_);
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::put_HaloWidth(double value)
{
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(value >= 0.0 && value <= sLayout::MaxHaloWidth))
        return Fail(E_INVALIDARG, L"HaloWidth must be 0 (no halo) to 16384 pixels");
    haloWidth_ = value;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::get_HaloColor(LONG* Value)
{
    return GetValue(Value, haloColor_);
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::put_HaloColor(LONG value)
{
    if (value != -1 && !IsColor(value))
        return Fail(E_INVALIDARG, L"HaloColor must be a colour 0x00BBGGRR, or -1 for BackColor");
    haloColor_ = value;
    return S_OK;
}

HRESULT CRunewayPicture::PaintPath(const VARIANT& pathArg, const wchar_t* who, HPEN pen, HBRUSH brush, int fillMode)
{
    CRunewayPath* path = nullptr;
    const HRESULT found = CRunewayPath::FromVariant(pathArg, who, &path);
    if (FAILED(found))
        return found;
    const HRESULT hr = ComBoundary([&] {
        HDC dc = nullptr;
        const HRESULT made = Canvas(&dc);
        if (FAILED(made) || path->Path().Empty())
            return made;
        // The stock null object stands in for the tool not given, so a fill gets no outline. Both
        // selections end with the lambda, before the caller deletes its pen or brush, which GDI
        // refuses while the object is selected.
        const gdi::TSelection penSelection(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
        const gdi::TSelection brushSelection(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
        const ePathPaint paint = brush ? ePathPaint::Fill : ePathPaint::Stroke;
        switch (::PaintPath(dc, path->Path(), 0.0, 0.0, paint, fillMode)) {
        case ePathPaintResult::Ok: GdiFlush(); return S_OK;
        case ePathPaintResult::OutOfRange:
            return Fail(E_INVALIDARG, std::wstring(who) + L": the path reaches beyond 2^23 pixels");
        case ePathPaintResult::NotADc:
        case ePathPaintResult::PlatformFailed: break;
        }
        return Fail(E_FAIL, std::wstring(who) + L": the platform refused to draw the path");
    });
    path->Release();
    return hr;
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::StrokePath(VARIANT Path, double PenWidth, LONG Color)
{
    if (!(PenWidth >= 0.0 && PenWidth <= MaxPenWidth))
        return Fail(E_INVALIDARG, L"StrokePath: PenWidth must be 0 (one pixel) to 1000");
    if (!IsColor(Color))
        return Fail(E_INVALIDARG, L"StrokePath: Color must be a colour 0x00BBGGRR");
    return ComBoundary([&] {
        const LOGBRUSH solid = {BS_SOLID, static_cast<COLORREF>(Color), 0};
        // Rounded to whole pixels, halves upward: 0.4 becomes 0 and takes the one-pixel pen, while
        // 0.5 becomes 1 and 2.5 becomes 3, both geometric with round caps and joins.
        const DWORD width = static_cast<DWORD>(std::lround(PenWidth));
        const gdi::TPenOwner pen(width == 0 ? CreatePen(PS_SOLID, 0, static_cast<COLORREF>(Color))
                                            : ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                                           width, &solid, 0, nullptr));
        if (!pen)
            return Fail(E_FAIL, L"StrokePath: no pen could be made");
        return PaintPath(Path, L"StrokePath", pen.get(), nullptr, 0);
    });
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::FillPath(VARIANT Path, LONG Color, LONG FillRule)
{
    if (!IsColor(Color))
        return Fail(E_INVALIDARG, L"FillPath: Color must be a colour 0x00BBGGRR");
    if (FillRule != 0 && FillRule != 1)
        return Fail(E_INVALIDARG, L"FillPath: FillRule must be 0 (non-zero) or 1 (even-odd)");
    return ComBoundary([&] {
        const gdi::TBrushOwner brush(CreateSolidBrush(static_cast<COLORREF>(Color)));
        if (!brush)
            return Fail(E_FAIL, L"FillPath: no brush could be made");
        return PaintPath(Path, L"FillPath", nullptr, brush.get(), FillRule == 1 ? ALTERNATE : WINDING);
    });
}

HRESULT STDMETHODCALLTYPE CRunewayPicture::SaveImage(BSTR FileName)
{
    return ComBoundary([&] {
        const std::wstring fileName(FileName ? FileName : L"", SysStringLen(FileName));
        eImageFormat format = eImageFormat::Png;
        // Settled before Canvas is called, so a refused file name makes no bitmap.
        if (!ImageFormatOf(fileName, &format))
            return Fail(E_INVALIDARG, L"SaveImage writes .png or .bmp files");
        HDC dc = nullptr;
        const HRESULT made = Canvas(&dc);
        if (FAILED(made))
            return made;
        GdiFlush();
        const wchar_t* why = L"";
        // Rows of 32-bit pixels need no padding, so the stride is width times 4, or 2560 bytes at
        // 640 pixels.
        const HRESULT saved =
            SaveImageFile(fileName, format, static_cast<const BYTE*>(bits_), static_cast<UINT>(width_),
                          static_cast<UINT>(height_), static_cast<UINT>(width_) * 4, &why);
        return FAILED(saved) ? Fail(saved, std::wstring(L"SaveImage: ") + why) : S_OK;
    });
}
