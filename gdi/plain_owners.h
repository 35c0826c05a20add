// Plain owners of GDI handles and a scoped selection, for the form layer and
// the programs.
//
// An owner is the only owner of its handle: it deletes it once (DeleteObject,
// DeleteDC, or ReleaseDC for a window's DC) when it goes or is reset, and a
// move hands the handle on. No table, no error reports, no exceptions; the
// library's own counted wrappers (gdi/gdi_objects.h) are a different thing.
// Header-only, so that its users need not link the library's core.
//
// GDI does not delete an object that is selected into a DC, so declare the
// owner before the selection that uses it: the selection ends first.
#pragma once

#include <windows.h>

namespace gdi {

// A move-only owner of one handle; Free is what gives the handle back.
template <class Handle, void (*Free)(Handle)>
class TOwner {
public:
    TOwner() = default;
    explicit TOwner(Handle handle) noexcept : handle_(handle) {}
    ~TOwner() { reset(); }

    TOwner(TOwner&& other) noexcept : handle_(other.release()) {}
    TOwner& operator=(TOwner&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    TOwner(const TOwner&) = delete;
    TOwner& operator=(const TOwner&) = delete;

    Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr; }

    // Hands the handle to the caller, who must free it.
    Handle release() noexcept
    {
        const Handle handle = handle_;
        handle_ = nullptr;
        return handle;
    }

    // Frees the handle held (unless it is `handle` itself) and takes `handle`.
    void reset(Handle handle = nullptr) noexcept
    {
        const Handle old = handle_;
        handle_ = handle;
        if (old && old != handle)
            Free(old);
    }

private:
    Handle handle_ = nullptr;
};

namespace detail {
template <class Handle>
void FreeObject(Handle object)
{
    DeleteObject(object);
}
inline void FreeDC(HDC dc)
{
    DeleteDC(dc);
}
} // namespace detail

using TPenOwner = TOwner<HPEN, detail::FreeObject<HPEN>>;
using TBrushOwner = TOwner<HBRUSH, detail::FreeObject<HBRUSH>>;
using TFontOwner = TOwner<HFONT, detail::FreeObject<HFONT>>;
using TBitmapOwner = TOwner<HBITMAP, detail::FreeObject<HBITMAP>>;
using TRegionOwner = TOwner<HRGN, detail::FreeObject<HRGN>>;
// A DC of one's own (CreateCompatibleDC, CreateDC).
using TMemoryDC = TOwner<HDC, detail::FreeDC>;

// A window's DC from GetDC (the screen's for a null window), given back to
// the window with ReleaseDC.
class TWindowDC {
public:
    TWindowDC() = default;
    explicit TWindowDC(HWND window) noexcept : window_(window), dc_(GetDC(window)) {}
    ~TWindowDC() { reset(); }

    TWindowDC(TWindowDC&& other) noexcept : window_(other.window_), dc_(other.release()) {}
    TWindowDC& operator=(TWindowDC&& other) noexcept
    {
        if (this != &other) {
            reset();
            window_ = other.window_;
            dc_ = other.release();
        }
        return *this;
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;

    HDC get() const noexcept { return dc_; }
    HWND window() const noexcept { return window_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

    // Hands the DC to the caller, who must release it to window().
    HDC release() noexcept
    {
        const HDC dc = dc_;
        dc_ = nullptr;
        window_ = nullptr;
        return dc;
    }

    void reset() noexcept
    {
        if (dc_)
            ReleaseDC(window_, dc_);
        dc_ = nullptr;
        window_ = nullptr;
    }

private:
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
};

// Selects a pen, brush, font or bitmap into a DC for a scope and puts the
// object it displaced back when the scope ends, however it ends. Not for
// regions: SelectObject selects a copy of a region and answers no object.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~TSelection()
    {
        if (previous_)
            SelectObject(dc_, previous_);
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

} // namespace gdi
