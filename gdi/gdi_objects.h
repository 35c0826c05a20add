// Owners of GDI pens, brushes and fonts.
//
// Pens, brushes and fonts are reference-counted in one process-wide handle
// table: a counted object stays alive while its owning wrapper lives or while
// it is selected into a wrapped DC, whichever ends last. Stock objects and
// handles adopted without ownership never enter the table and are never deleted.
#pragma once

#include "gdi/gdi_color.h"

#include <windows.h>

#include <cstdint>

namespace From_OWL {

class TDC;

class TGdiBase {
public:
    HGDIOBJ handle = nullptr;
    bool ownsHandle = true;

    TGdiBase() = default;
    // Owned only when autoDelete is exactly 1.
    TGdiBase(HGDIOBJ h, int autoDelete) : handle(h), ownsHandle(autoDelete == 1) {}

    TGdiBase(const TGdiBase&) = delete;
    TGdiBase& operator=(const TGdiBase&) = delete;

    // Reports "TGdiBase::CheckValid (resId %d) failed" when handle is null.
    void CheckValid(int resId);
};

enum eGdiKind : uint8_t { GDI_KIND_PEN = 1, GDI_KIND_BRUSH = 2, GDI_KIND_FONT = 3 };

class TGdiObject : public TGdiBase {
public:
    using TGdiBase::TGdiBase;
    ~TGdiObject();

    // The process-wide table. A null or unknown handle is ignored by all three.
    // RefAdd may throw std::bad_alloc for a new handle; then nothing is registered.
    static void RefAdd(HGDIOBJ h, eGdiKind kind);
    static void RefInc(HGDIOBJ h);
    // At count 0 the object is deleted and its entry removed (also when the
    // deletion fails, which is reported). A release path cannot be abandoned:
    // the report is made, and an abandonment raised by the handler is dropped.
    static void RefDec(HGDIOBJ h);

    // Observation for tests and diagnostics.
    static uint32_t RefCount(HGDIOBJ h); // 0 when the handle has no entry
    static size_t TableSize();           // number of entries
    static bool TableExists();           // the table is freed when it empties

protected:
    // Registers this wrapper's own new handle; when the table cannot take it,
    // the handle is deleted and set to null before the exception passes on.
    void RegisterOwned(eGdiKind kind);
};

class TGdiPen : public TGdiObject {
public:
    // Width 1, solid, exactly Black or White: the stock pen, unowned.
    TGdiPen(TGdiColor color, int width = 1, int style = PS_SOLID);
    TGdiPen(HPEN h, int autoDelete);
    HPEN Handle() const { return static_cast<HPEN>(handle); }
};

class TGdiBrush : public TGdiObject {
public:
    // A solid brush shared through the brush cache, which holds its reference.
    explicit TGdiBrush(TGdiColor color);
    HBRUSH Handle() const { return static_cast<HBRUSH>(handle); }
};

class TGdiFont : public TGdiObject {
public:
    // Escapement and orientation both become the angle (radians) in tenths
    // of a degree, counter-clockwise; every other field is used unchanged.
    TGdiFont(const LOGFONTA& logFont, double angle);
    HFONT Handle() const { return static_cast<HFONT>(handle); }

    // Both select the font into dc for the call and put the DC's font back.
    TEXTMETRICA GetTextMetrics(TDC& dc);
    SIZE GetTextExtent(TDC& dc, const char* text, int length);

    static int AngleToTenths(double angle);
};

} // namespace From_OWL
