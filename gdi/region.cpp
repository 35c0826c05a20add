/*
 * Creates, copies, unites and deletes regions; the destructor leaves alone a handle that is null,
 * unowned or released.
 */
#include "gdi/region.h"

#include "base/error_report.h"

namespace From_OWL {

TRegion::TRegion()
{
    handle = CreateRectRgn(0, 0, 0, 0);
    CheckValid(0);
}

TRegion::TRegion(const TRegion& source) : TRegion()
{
    // CombineRgn needs an existing destination region, which the delegated constructor has made.
    if (handle)
        CombineRgn(Handle(), source.Handle(), nullptr, RGN_COPY);
}

TRegion::TRegion(HRGN h, int autoDelete) : TGdiBase(h, autoDelete) {}

TRegion::~TRegion()
{
    if (!ownsHandle || !handle || DeleteObject(handle))
        return;
    try {
        ErrorHandler(ErrorFormat::RegionDeleteFailed, static_cast<unsigned>(reinterpret_cast<UINT_PTR>(handle)));
    } catch (...) {
    }
}

TRegion& TRegion::Union(const TRegion& other)
{
    return Union(other.Handle());
}

TRegion& TRegion::Union(HRGN other)
{
    // The destination may also be a source, so the union is made in place.
    CombineRgn(Handle(), Handle(), other, RGN_OR);
    return *this;
}

HRGN TRegion::Release()
{
    ownsHandle = false;
    return Handle();
}

} // namespace From_OWL
