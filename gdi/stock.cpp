/*
 * Wraps the black stock pen once, on first call, for all callers.
 */
#include "gdi/stock.h"

namespace From_OWL {

const TGdiPen& StockBlackPen()
{
    static const TGdiPen pen(static_cast<HPEN>(GetStockObject(BLACK_PEN)), 0);
    return pen;
}

} // namespace From_OWL
