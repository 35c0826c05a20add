/* Both headers in either order in one program: the flat header first here,
 * the generated COM header first in include_order_com_first.c. Built, not run:
 * the build fails if either order does not compile. */
#include <rwlib100.h>

#include "rwlib100_com.h"

eCharAligment FlatFirstAlignment(ITextByTrace* trace)
{
    eCharAligment align = CH_AL_BOTTOM;
    if (trace)
        trace->lpVtbl->get_CharAlign(trace, &align);
    return align;
}
