/*
 * Forwards drawing, state and mapping calls to a borrowed DC while keeping reference counts on the
 * pens, brushes and fonts selected into it. Selections pass through Select, which fills one saved
 * slot per kind, and Restore empties that slot again. Settings that affect measuring go to the
 * attribute DC as well as the output DC; in this class both are the same handle. The DC must
 * outlive the wrapper, because destruction still selects objects into it.
 */
#include "gdi/dc.h"

#include <cstring>

namespace From_OWL {

namespace {
int TextLength(const char* text, int length)
{
    return length < 0 ? static_cast<int>(std::strlen(text)) : length;
}
} // namespace

// The virtual RestoreFont reached from here is this class's own version, since any derived part is
// already destroyed.
TDC::~TDC()
{
    RestoreObjects();
}

int TDC::SaveDC()
{
    return ::SaveDC(Handle());
}

// A negative index counts back from the latest save, -1 being the most recent.
bool TDC::RestoreDC(int savedIndex)
{
    return ::RestoreDC(Handle(), savedIndex) != 0;
}

int TDC::GetDeviceCaps(int index)
{
    return ::GetDeviceCaps(AttributeDC(), index);
}

bool TDC::ResetDC(const DEVMODEA* devMode)
{
    return ::ResetDCA(Handle(), devMode) != nullptr;
}

// Select protocol: the DC's first displaced object is remembered uncounted;
// later displaced objects were ours and lose the reference they took then.
void TDC::Select(HGDIOBJ object, HGDIOBJ& saved)
{
    // A null answer means the selection failed, so no count or slot changes.
    HGDIOBJ prior = ::SelectObject(Handle(), object);
    if (!prior)
        return;
    // Counted before the prior object is released: selecting the same pen twice gives +1 then -1,
    // and its count cannot touch zero in between.
    TGdiObject::RefInc(object);
    if (prior == reinterpret_cast<HGDIOBJ>(1))
        return;
    // With stock pen S in the DC, selecting A saves S and counts A; selecting B then counts B and
    // releases A, and S stays saved for Restore.
    if (!saved)
        saved = prior;
    else
        TGdiObject::RefDec(prior);
}

void TDC::Restore(HGDIOBJ& saved)
{
    if (!saved)
        return;
    // Putting the original back yields the last object selected here, whose reference is dropped;
    // the original was never counted and so is not released.
    TGdiObject::RefDec(::SelectObject(Handle(), saved));
    // An empty slot makes a second Restore do nothing and lets the next Select remember the
    // original anew.
    saved = nullptr;
}

void TDC::SelectFont(const TGdiFont& font)
{
    Select(font.handle, savedFont);
}

void TDC::RestoreFont()
{
    Restore(savedFont);
}

void TDC::SelectPen(const TGdiPen& pen)
{
    Select(pen.handle, savedPen);
}

void TDC::SelectBrush(const TGdiBrush& brush)
{
    Select(brush.handle, savedBrush);
}

void TDC::RestorePen()
{
    Restore(savedPen);
}

void TDC::RestoreBrush()
{
    Restore(savedBrush);
}

void TDC::RestoreObjects()
{
    // A default-constructed wrapper has no DC to restore.
    if (!handle)
        return;
    RestorePen();
    RestoreBrush();
    RestoreFont();
}

void TDC::SelectStockObject(int index)
{
    HGDIOBJ prior = ::SelectObject(Handle(), ::GetStockObject(index));
    if (reinterpret_cast<UINT_PTR>(prior) > 1)
        TGdiObject::RefDec(prior);
}

HGDIOBJ TDC::GetCurrentObject(UINT type)
{
    return ::GetCurrentObject(Handle(), type);
}

// "Dual" setters: made on the output DC and on the attribute DC when they
// differ; the attribute DC's answer is returned.
COLORREF TDC::SetBkColor(TGdiColor color)
{
    // Resolved once, so that both DCs get the same value.
    const COLORREF rgb = color.Resolve();
    if (Handle() != AttributeDC())
        ::SetBkColor(Handle(), rgb);
    return ::SetBkColor(AttributeDC(), rgb);
}

COLORREF TDC::SetTextColor(TGdiColor color)
{
    const COLORREF rgb = color.Resolve();
    if (Handle() != AttributeDC())
        ::SetTextColor(Handle(), rgb);
    return ::SetTextColor(AttributeDC(), rgb);
}

int TDC::SetMapMode(int mode)
{
    if (Handle() != AttributeDC())
        ::SetMapMode(Handle(), mode);
    return ::SetMapMode(AttributeDC(), mode);
}

bool TDC::SetViewportOrg(POINT point, POINT* oldPoint)
{
    if (Handle() != AttributeDC())
        ::SetViewportOrgEx(Handle(), point.x, point.y, nullptr);
    // The old origin comes from the attribute DC; the output DC's own is not reported.
    return ::SetViewportOrgEx(AttributeDC(), point.x, point.y, oldPoint) != 0;
}

bool TDC::OffsetViewportOrg(POINT delta, POINT* oldPoint)
{
    // The comparison matters for relative changes: on a single DC, an offset of 10 made twice
    // would move the origin by 20.
    if (Handle() != AttributeDC())
        ::OffsetViewportOrgEx(Handle(), delta.x, delta.y, nullptr);
    return ::OffsetViewportOrgEx(AttributeDC(), delta.x, delta.y, oldPoint) != 0;
}

// Extents count only under MM_ISOTROPIC and MM_ANISOTROPIC, so the map mode has to be set first.
bool TDC::SetViewportExt(SIZE size, SIZE* oldSize)
{
    if (Handle() != AttributeDC())
        ::SetViewportExtEx(Handle(), size.cx, size.cy, nullptr);
    return ::SetViewportExtEx(AttributeDC(), size.cx, size.cy, oldSize) != 0;
}

bool TDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom, SIZE* oldSize)
{
    // Scaling is relative too: halving one DC twice would leave a quarter of its extent.
    if (Handle() != AttributeDC())
        ::ScaleViewportExtEx(Handle(), xNum, xDenom, yNum, yDenom, nullptr);
    return ::ScaleViewportExtEx(AttributeDC(), xNum, xDenom, yNum, yDenom, oldSize) != 0;
}

// Under MM_ISOTROPIC the window extent must be set before the viewport extent, which GDI then
// adjusts to keep the units square.
bool TDC::SetWindowExt(SIZE size, SIZE* oldSize)
{
    if (Handle() != AttributeDC())
        ::SetWindowExtEx(Handle(), size.cx, size.cy, nullptr);
    return ::SetWindowExtEx(AttributeDC(), size.cx, size.cy, oldSize) != 0;
}

bool TDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom, SIZE* oldSize)
{
    if (Handle() != AttributeDC())
        ::ScaleWindowExtEx(Handle(), xNum, xDenom, yNum, yDenom, nullptr);
    return ::ScaleWindowExtEx(AttributeDC(), xNum, xDenom, yNum, yDenom, oldSize) != 0;
}

int TDC::SetBkMode(int mode)
{
    if (Handle() != AttributeDC())
        ::SetBkMode(Handle(), mode);
    return ::SetBkMode(AttributeDC(), mode);
}

UINT TDC::SetTextAlign(UINT flags)
{
    if (Handle() != AttributeDC())
        ::SetTextAlign(Handle(), flags);
    return ::SetTextAlign(AttributeDC(), flags);
}

int TDC::SetTextCharacterExtra(int extra)
{
    if (Handle() != AttributeDC())
        ::SetTextCharacterExtra(Handle(), extra);
    return ::SetTextCharacterExtra(AttributeDC(), extra);
}

bool TDC::PutText(int x, int y, const char* text, int length)
{
    return ::TextOutA(Handle(), x, y, text, TextLength(text, length)) != 0;
}

bool TDC::PutTextEx(int x, int y, unsigned short options, const RECT* rect, const char* text, int length,
                    const int* spacing)
{
    return ::ExtTextOutA(Handle(), x, y, options, rect, text, static_cast<UINT>(TextLength(text, length)), spacing) !=
           0;
}

bool TDC::PutTabbedText(POINT point, const char* text, int length, int tabCount, const int* tabPositions, int tabOrigin,
                        SIZE* size)
{
    const LONG extent =
        ::TabbedTextOutA(Handle(), point.x, point.y, text, TextLength(text, length), tabCount, tabPositions, tabOrigin);
    if (size) {
        // The width is in the low word and the height in the high word: 0x00100064 gives cx 100
        // and cy 16.
        size->cx = static_cast<LONG>(static_cast<unsigned>(extent) & 0xFFFFu);
        size->cy = static_cast<LONG>((static_cast<unsigned>(extent) >> 16) & 0xFFFFu);
    }
    return true;
}

int TDC::DrawText(const char* text, int length, RECT* rect, unsigned short format)
{
    // The length goes through unchanged because DrawText itself takes -1 for terminated text. With
    // DT_CALCRECT it alters rect and draws nothing.
    return ::DrawTextA(Handle(), text, length, rect, format);
}

bool TDC::GrayString(HBRUSH brush, GRAYSTRINGPROC outputFunction, LPARAM data, int length, const RECT* rect)
{
    // GrayString measures the text itself when given 0, taking data as a string pointer, so a
    // negative length becomes 0. The rectangle is required.
    return ::GrayStringA(Handle(), brush, outputFunction, data, length < 0 ? 0 : length, rect->left, rect->top,
                         rect->right - rect->left, rect->bottom - rect->top) != 0;
}

// An override that returns another DC makes the dual setters act on both and GetDeviceCaps ask
// that one.
HDC TDC::AttributeDC()
{
    return Handle();
}

} // namespace From_OWL
