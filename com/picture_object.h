// RunewayPicture (RW_Server.RunewayPicture): a picture for scripts, which
// have no device context. A 32-bit DIB section of Width by Height pixels on a
// memory DC of its own (the screen's resolution, as layouts are made for),
// painted in BackColor; layouts and paths are drawn on it, each in its own
// colour, and SaveImage writes it through the platform's imaging component.
// The bitmap is made on the first use after a change of size, so setting
// Width then Height makes one picture. Not aggregatable.
#pragma once

// Before the generated header, which skips the enumerations the engine declares.
#include "engine/enums.h"

#include "rwlib100_com.h"

#include "com/dual_object.h"
#include "gdi/plain_owners.h"

#include <memory>

class CRunewayPicture : public RwCom::DualObject<CRunewayPicture, IRunewayPicture, IID_IRunewayPicture> {
public:
    static constexpr const wchar_t* ProgId = L"RW_Server.RunewayPicture";

    static HRESULT Create(IUnknown* outer, REFIID riid, void** ppv) noexcept;
    // Released, not deleted: the last Release deletes.
    ~CRunewayPicture() override = default;

    HRESULT STDMETHODCALLTYPE get_Width(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_Width(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Height(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_Height(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_BackColor(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_BackColor(LONG value) override;
    HRESULT STDMETHODCALLTYPE Clear() override;
    HRESULT STDMETHODCALLTYPE DrawLayout(IDispatch* Layout, double DX, double DY, LONG Color) override;
    HRESULT STDMETHODCALLTYPE StrokePath(VARIANT Path, double PenWidth, LONG Color) override;
    HRESULT STDMETHODCALLTYPE FillPath(VARIANT Path, LONG Color, LONG FillRule) override;
    HRESULT STDMETHODCALLTYPE SaveImage(BSTR FileName) override;
    HRESULT STDMETHODCALLTYPE get_HaloWidth(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_HaloWidth(double value) override;
    HRESULT STDMETHODCALLTYPE get_HaloColor(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_HaloColor(LONG value) override;
    HRESULT STDMETHODCALLTYPE DrawHalo(IDispatch* Layout, double DX, double DY) override;

private:
    CRunewayPicture() = default;

    // The bitmap selected into the DC, made and painted in BackColor when
    // there is none yet; a failure described for the caller otherwise.
    HRESULT Canvas(HDC* dc);
    HRESULT Resize(LONG width, LONG height);
    // The path of a script's argument painted with a pen or a brush.
    HRESULT PaintPath(const VARIANT& path, const wchar_t* who, HPEN pen, HBRUSH brush, int fillMode);
    // A layout of a script's argument drawn on the canvas: its halo when
    // HaloWidth is above 0, then (with text) its glyphs in color.
    HRESULT PaintLayout(IDispatch* layout, const wchar_t* who, double dx, double dy, bool text, COLORREF color);

    LONG width_ = 640;
    LONG height_ = 480;
    COLORREF back_ = RGB(255, 255, 255);
    double haloWidth_ = 0.0;
    LONG haloColor_ = -1; // -1: BackColor
    // The picture, once made: the bitmap stays selected into the DC until
    // both go (the selection ends first).
    gdi::TMemoryDC dc_;
    gdi::TBitmapOwner bitmap_;
    std::unique_ptr<gdi::TSelection> selection_;
    void* bits_ = nullptr;
};
