// Module entry: no per-thread work; on unload the brush cache lets its brushes go.
#include "com/module.h"
#include "gdi/brush_cache.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        RwModule::SetInstance(instance);
        DisableThreadLibraryCalls(instance);
        break;
    case DLL_PROCESS_DETACH:
        // At process exit (reserved != null) GDI goes away with the process.
        if (!reserved)
            From_OWL::BrushCache::Clear();
        break;
    }
    return TRUE;
}
