#include "com/font_region_objects.h"

HRESULT STDMETHODCALLTYPE iiRegion::get_Handle(LONG* Value)
{
    // GDI handles fit in 32 bits on 64-bit Windows too (sign-extended).
    return RwCom::GetValue(Value, static_cast<LONG>(reinterpret_cast<LONG_PTR>(Region.handle)));
}
