// Device-context wrapper. It never deletes, releases or ends its DC: the DC
// belongs to whoever created it. It remembers the pen, brush and font that it
// first displaced and puts them back on Restore*/RestoreObjects/destruction,
// so nothing it selected stays selected in the caller's DC.
#pragma once

#include "gdi/gdi_objects.h"

namespace From_OWL {

class TDC : public TGdiBase {
public:
    HGDIOBJ savedBrush = nullptr;
    HGDIOBJ savedPen = nullptr;
    HGDIOBJ savedFont = nullptr;

    TDC() = default;
    explicit TDC(HDC dc) : TGdiBase(dc, 0) {}

    // The virtual operations, in slot order.
    virtual ~TDC();
    virtual int SaveDC();
    virtual bool RestoreDC(int savedIndex);
    virtual int GetDeviceCaps(int index);
    virtual bool ResetDC(const DEVMODEA* devMode);
    virtual void SelectFont(const TGdiFont& font);
    virtual void RestoreFont();
    virtual void SelectStockObject(int index);
    virtual COLORREF SetBkColor(TGdiColor color);
    virtual COLORREF SetTextColor(TGdiColor color);
    virtual int SetMapMode(int mode);
    virtual bool SetViewportOrg(POINT point, POINT* oldPoint);
    virtual bool OffsetViewportOrg(POINT delta, POINT* oldPoint);
    virtual bool SetViewportExt(SIZE size, SIZE* oldSize);
    virtual bool ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom, SIZE* oldSize);
    virtual bool SetWindowExt(SIZE size, SIZE* oldSize);
    virtual bool ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom, SIZE* oldSize);
    // A negative length means the text runs to its terminating zero.
    virtual bool PutText(int x, int y, const char* text, int length);
    virtual bool PutTextEx(int x, int y, unsigned short options, const RECT* rect, const char* text, int length,
                           const int* spacing);
    virtual bool PutTabbedText(POINT point, const char* text, int length, int tabCount, const int* tabPositions,
                               int tabOrigin, SIZE* size);
    virtual int DrawText(const char* text, int length, RECT* rect, unsigned short format);
    virtual bool GrayString(HBRUSH brush, GRAYSTRINGPROC outputFunction, LPARAM data, int length, const RECT* rect);
    virtual HDC AttributeDC();

    HDC Handle() const { return static_cast<HDC>(handle); }

    void SelectPen(const TGdiPen& pen);
    void SelectBrush(const TGdiBrush& brush);
    void RestorePen();
    void RestoreBrush();
    void RestoreObjects();
    HGDIOBJ GetCurrentObject(UINT type);
    int SetBkMode(int mode);
    UINT SetTextAlign(UINT flags);
    int SetTextCharacterExtra(int extra);

private:
    void Select(HGDIOBJ object, HGDIOBJ& saved);
    void Restore(HGDIOBJ& saved);
};

} // namespace From_OWL
