// Module entry: no per-thread work; at the module's end the cached type
// descriptions, the brush cache and the drawing's process-wide stores
// (fonts prepared for shaping, shaped texts, glyph outlines, clusters'
// coverage) let go (the class object is static).
#include "com/module.h"
#include "com/module_type_library.h"
#include "com/server_object.h"
#include "gdi/brush_cache.h"
#include "layout/cluster_ink.h"
#include "layout/glyph_outline.h"
#include "shaping/shaped_text.h"
#include "shaping/shaping_font.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        RwModule::SetInstance(instance);
        DisableThreadLibraryCalls(instance);
        break;
    case DLL_PROCESS_DETACH:
        // At process exit (reserved != null) GDI and OLE go away with the
        // process; other threads may have died holding their locks.
        if (!reserved) {
            CRunewayServer::ReleaseTypeInfo();
            RwCom::ReleaseModuleTypeLibrary();
            From_OWL::BrushCache::Clear();
            ForgetClusterInks();
            ForgetGlyphOutlines();
            ForgetShapedTexts();
            ForgetShapingFonts();
        }
        break;
    }
    return TRUE;
}
