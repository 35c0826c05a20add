// Stock objects the library draws with. They are borrowed: never counted,
// never deleted.
#pragma once

#include "gdi/gdi_objects.h"

namespace From_OWL {
const TGdiPen& StockBlackPen();
}
