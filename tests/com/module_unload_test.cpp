// The module unloaded keeps nothing: drawing Unicode text fills its
// process-wide stores (fonts prepared for shaping hold GDI fonts), and
// unloading the module lets them go, load after load.
#include "server_module.h"
#include "support/gdi_slots.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ByLineW = INT32(__stdcall*)(HDC, INT32, INT32, double, INT32, INT32, INT32, INT32, HRGN*, const WCHAR*, INT32);

#ifdef _WIN64
const char* const kByLineW = "RunewayByLineW";
#else
const char* const kByLineW = "_RunewayByLineW@48";
#endif

// Loads the module, draws a line of text at sizes first..first+7 (each a font
// prepared anew) on a memory DC, and unloads it.
void DrawWithModuleLoaded(int first)
{
    ServerModule module;
    ASSERT_NE(module.handle(), nullptr);
    const auto draw = reinterpret_cast<ByLineW>(reinterpret_cast<void*>(GetProcAddress(module.handle(), kByLineW)));
    ASSERT_NE(draw, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 60);
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    const std::wstring text = L"Unload \u00E9t\u00E9 \u043C\u0438\u0440";
    for (int size = first; size < first + 8; ++size) {
        HFONT font = CreateFontW(-size, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
        HGDIOBJ previousFont = SelectObject(dc, font);
        HRGN region = nullptr;
        EXPECT_EQ(0, draw(dc, 5, 40, 0.1, 0, 0, 0, 1, &region, text.c_str(), static_cast<INT32>(text.size())));
        DeleteObject(region);
        SelectObject(dc, previousFont);
        DeleteObject(font);
    }
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace

TEST(ModuleUnload, LeavesNoGdiObjectOfItsStoresBehind)
{
    DrawWithModuleLoaded(10); // whatever the system makes once
    const size_t before = FreeGdiSlots();
    DrawWithModuleLoaded(20);
    DrawWithModuleLoaded(30);
    EXPECT_EQ(before, FreeGdiSlots());
}
