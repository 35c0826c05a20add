// The starting object without any registration: a text object over a bare
// engine with the current defaults. The caller owns the one reference.
#include "com/boundary.h"
#include "com/text_objects.h"

extern "C" HRESULT __stdcall GetServer(ITextByTrace** server)
{
    if (!server)
        return E_POINTER;
    *server = nullptr;
    return ComBoundary([&] {
        *server = new iiTextByTrace;
        return S_OK;
    });
}
