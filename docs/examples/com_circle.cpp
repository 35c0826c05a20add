// The COM objects from C++, without registration: a starting object from
// GetServer, converted into a circle object that draws.
// Built and run by the tests (tests/docs).
#include <rwlib100_com.h>
#include <rwlib100.h>

#include <cstdio>

int main()
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 300, 300);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontA(-18, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Times New Roman");
    HGDIOBJ oldFont = SelectObject(dc, font);

    ITextByTrace* server = nullptr;
    ITextByCircle* circle = nullptr;
    IRegion* region = nullptr;
    HRESULT hr = GetServer(&server);
    if (SUCCEEDED(hr))
        hr = server->QueryInterface(IID_ITextByCircle, reinterpret_cast<void**>(&circle)); // a new object
    if (SUCCEEDED(hr)) {
        circle->put_Radius(100);
        circle->put_CenterX(150);
        circle->put_CenterY(150);
        circle->put_StartAngle(3.14159265 / 2); // the top of the circle
        circle->put_Orientation(CO_DIR_ORT);
        circle->put_CharAlign(CH_AL_BOTTOM); // outside the circle
        circle->put_TextAlign(TXT_AL_CENTER);
        BSTR text = SysAllocString(L"Around the circle");
        hr = circle->DrawString(static_cast<tHDC>(reinterpret_cast<LONG_PTR>(dc)), text, -1, VARIANT_TRUE, &region);
        SysFreeString(text);
    }
    LONG handle = 0;
    if (region)
        region->get_Handle(&handle); // owned by the region object
    RECT box = {};
    GetRgnBox(reinterpret_cast<HRGN>(static_cast<LONG_PTR>(handle)), &box);
    std::printf("DrawString: 0x%08lx, region box (%ld, %ld)-(%ld, %ld)\n", static_cast<unsigned long>(hr), box.left,
                box.top, box.right, box.bottom);

    if (region)
        region->Release();
    if (circle)
        circle->Release();
    if (server)
        server->Release();
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return hr == S_OK && box.right > box.left ? 0 : 1;
}
