// Owner of a GDI region. Not reference-counted: an owning wrapper deletes its
// region when destroyed; Release() hands the raw handle to a new owner.
#pragma once

#include "gdi/gdi_objects.h"

namespace From_OWL {

class TRegion : public TGdiBase {
public:
    TRegion();                       // new empty region, owned
    TRegion(const TRegion& source);  // new region holding a copy of source, owned
    TRegion(HRGN h, int autoDelete); // adopts; owned only when autoDelete is 1
    TRegion& operator=(const TRegion&) = delete;
    // A deletion failure is reported; an abandonment raised by the handler is
    // dropped, since a destructor cannot abandon anything.
    ~TRegion();

    HRGN Handle() const { return static_cast<HRGN>(handle); }
    TRegion& Union(const TRegion& other);
    TRegion& Union(HRGN other);
    // Gives the handle away: this wrapper no longer deletes it.
    HRGN Release();
};

} // namespace From_OWL
