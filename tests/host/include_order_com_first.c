/* The generated COM header first, then the flat header (see include_order.c). */
#include "rwlib100_com.h"

#include <rwlib100.h>

eCharAligment ComFirstAlignment(ITextByTrace* trace)
{
    eCharAligment align = CH_AL_TOP;
    if (trace)
        trace->lpVtbl->get_CharAlign(trace, &align);
    return align;
}
