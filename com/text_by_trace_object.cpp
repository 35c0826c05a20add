/*
 * Implements the ITextByTrace members over an engine that is the object's own or lent by a drawing
 * object, in which case a put changes the lender's settings. Property accessors touch engine
 * fields directly, while drawing and the making of buffers or objects run inside ComBoundary.
 * QueryOther answers the other text interfaces with new objects copied from the engine, and
 * QueryViaTrace lets objects that contain a trace share those answers.
 */
#include "com/text_objects.h"

#include "com/boundary.h"
#include "com/bstr_text.h"
#include "com/defaults_object.h"
#include "com/font_region_objects.h"
#include "geometry/round.h"

#include <memory>
#include <vector>

using From_OWL::TRegion;
using RwCom::GetValue;

namespace {

HDC ToHdc(tHDC dc)
{
    // A handle travels as a 32-bit value; on 64-bit Windows it is sign-extended.
    return reinterpret_cast<HDC>(static_cast<LONG_PTR>(dc));
}

// A new object of the given kind over a copy of source, handed out as riid.
template <class Object>
HRESULT MakeObject(const clsTextByTrace& source, void** ppv)
{
    *ppv = static_cast<ITextByTrace*>(new Object(source));
    // A new object starts with one reference, which becomes the caller's. The ITextByTrace pointer
    // stored can serve as riid because the requested interfaces derive from ITextByTrace and share
    // its address.
    return S_OK;
}

} // namespace

// A borrowed engine must outlive this object; iiDrawingObject sees to that by declaring Engine
// before Trace. With none given, Engine points into ownEngine_, so the other members need not tell
// the two cases apart.
iiTextByTrace::iiTextByTrace(clsTextByTrace* engine) : OwnsEngine(engine == nullptr), Engine(engine)
{
    if (OwnsEngine)
        Engine = &ownEngine_.emplace();
}

iiTextByTrace::~iiTextByTrace() = default;

// ppv must be checked by the caller, and an unknown riid leaves *ppv untouched.
HRESULT iiTextByTrace::QueryOther(REFIID riid, void** ppv)
{
    return ComBoundary([&]() -> HRESULT {
        if (riid == IID_ITextByLine)
            return MakeObject<iiTextByLine>(*Engine, ppv);
        if (riid == IID_ITextByCircle)
            return MakeObject<iiTextByCircle>(*Engine, ppv);
        if (riid == IID_ITextByCurve)
            return MakeObject<iiTextByCurve>(*Engine, ppv);
        if (riid == IID_IRW_Defaults) {
            *ppv = static_cast<IRW_Defaults*>(new iiRW_Defaults);
            return S_OK;
        }
        return E_NOINTERFACE;
    });
}

HRESULT QueryViaTrace(iiTextByTrace* trace, REFIID riid, void** ppv)
{
    // QueryOwn goes round an overriding QueryInterface such as the server trace's, which would
    // delegate to the whole object and return here.
    if (trace)
        return trace->QueryOwn(riid, ppv);
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    return ComBoundary([&] {
        // A text object of the current defaults, just for this answer; what
        // it hands out keeps no link to it (or is it, held by the caller).
        iiTextByTrace* temporary = new iiTextByTrace;
        // Asked for ITextByTrace, the temporary goes from 1 reference to 2 and back to 1, now the
        // caller's. Asked for ITextByLine, or refused, it falls to 0 and is destroyed; the copy
        // lives on.
        const HRESULT hr = temporary->QueryInterface(riid, ppv);
        temporary->Release();
        return hr;
    });
}

HRESULT STDMETHODCALLTYPE iiTextByTrace::GetPoints(LONG qntPoints, LONG* xValues, LONG* yValues, double distStep)
{
    // Also keeps a negative count from becoming a huge size in the cast to size_t below.
    if (qntPoints <= 0)
        return S_OK;
    if (!xValues || !yValues)
        return E_POINTER;
    return ComBoundary([&] {
        std::vector<POINT> points(static_cast<size_t>(qntPoints));
        // The arrays are input as well as output: a point the engine leaves alone comes back as it
        // was.
        for (LONG i = 0; i < qntPoints; ++i)
            points[i] = POINT{xValues[i], yValues[i]};
        Engine->GetPoints(qntPoints, points.data(), distStep);
        for (LONG i = 0; i < qntPoints; ++i) {
            xValues[i] = points[i].x;
            yValues[i] = points[i].y;
        }
        return S_OK;
    });
}

// A len beyond the converted text would read past it: it is clamped to the text.
HRESULT STDMETHODCALLTYPE iiTextByTrace::DrawString(tHDC dc, tString str, LONG len, VARIANT_BOOL resultNeed,
                                                    IRegion** Value)
{
    // Cleared first, so a failure or a call without resultNeed leaves null rather than a stale
    // pointer.
    if (Value)
        *Value = nullptr;
    return ComBoundary([&] {
        const std::string text = BstrToAnsi(str);
        // len is measured against the converted ANSI text, whose size can differ from the BSTR's
        // character count. With 5 bytes of text a len of 9 becomes 5; a negative len reaches the
        // engine as it is.
        const LONG available = static_cast<LONG>(text.size());
        if (len > available)
            len = available;
        if (!resultNeed) {
            Engine->DrawString(ToHdc(dc), text.c_str(), len, nullptr);
            return S_OK;
        }
        TRegion region;
        Engine->DrawString(ToHdc(dc), text.c_str(), len, &region);
        if (Value)
            *Value = new iiRegion(region);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE iiTextByTrace::DrawChar(tHDC dc, char c, VARIANT_BOOL resultNeed, IRegion** Value)
{
    if (Value)
        *Value = nullptr;
    return ComBoundary([&] {
        if (!resultNeed) {
            Engine->DrawChar(ToHdc(dc), c, nullptr);
            return S_OK;
        }
        TRegion region;
        // The engine is asked for the region even when Value is null; the result is then dropped.
        Engine->DrawChar(ToHdc(dc), c, &region);
        if (Value)
            *Value = new iiRegion(region);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE iiTextByTrace::SetBasePoint(LONG X, LONG Y, VARIANT_BOOL* Value)
{
    // Refused before the engine is touched, so the base point stays as it was.
    if (!Value)
        return E_POINTER;
    // A float holds every whole number only up to 16777216; 16777217 arrives as 16777216.
    return ComBoundary([&] {
        *Value = Engine->SetBasePoint(sPointF{static_cast<float>(X), static_cast<float>(Y)}) ? 1 : 0;
        return S_OK;
    });
}

// One line a property: the accessors read as a table.
// clang-format off
HRESULT STDMETHODCALLTYPE iiTextByTrace::get_BasePointX(LONG* v) { return GetValue(v, RoundToInt(Engine->BasePoint.x)); }
HRESULT STDMETHODCALLTYPE iiTextByTrace::get_BasePointY(LONG* v) { return GetValue(v, RoundToInt(Engine->BasePoint.y)); }
HRESULT STDMETHODCALLTYPE iiTextByTrace::get_ShiftBP(double* v) { return GetValue(v, Engine->ShiftBP); }
HRESULT STDMETHODCALLTYPE iiTextByTrace::put_ShiftBP(double v) { Engine->ShiftBP = v; return S_OK; }
// clang-format on

HRESULT STDMETHODCALLTYPE iiTextByTrace::get_Orientation(eCharOrientation* v)
{
    return GetValue(v, static_cast<eCharOrientation>(Engine->Orientation));
}
HRESULT STDMETHODCALLTYPE iiTextByTrace::put_Orientation(eCharOrientation v)
{
    Engine->Orientation = static_cast<eCharOrientation>(v);
    return S_OK;
}
HRESULT STDMETHODCALLTYPE iiTextByTrace::get_TextAlign(eTxtAligment* v)
{
    return GetValue(v, static_cast<eTxtAligment>(Engine->TextAlign));
}
HRESULT STDMETHODCALLTYPE iiTextByTrace::put_TextAlign(eTxtAligment v)
{
    Engine->TextAlign = static_cast<eTxtAligment>(v);
    return S_OK;
}
// One line a property: the accessors read as a table.
// clang-format off
HRESULT STDMETHODCALLTYPE iiTextByTrace::get_TextColor(LONG* v) { return GetValue(v, Engine->TextColor); }
HRESULT STDMETHODCALLTYPE iiTextByTrace::put_TextColor(LONG v) { Engine->TextColor = v; return S_OK; }
// clang-format on
HRESULT STDMETHODCALLTYPE iiTextByTrace::get_CharAlign(eCharAligment* v)
{
    return GetValue(v, static_cast<eCharAligment>(Engine->CharAlign));
}
HRESULT STDMETHODCALLTYPE iiTextByTrace::put_CharAlign(eCharAligment v)
{
    Engine->CharAlign = static_cast<eCharAligment>(v);
    return S_OK;
}
// One line a property: the accessors read as a table.
// clang-format off
HRESULT STDMETHODCALLTYPE iiTextByTrace::get_Interspace(LONG* v) { return GetValue(v, Engine->Interspace); }
HRESULT STDMETHODCALLTYPE iiTextByTrace::put_Interspace(LONG v) { Engine->Interspace = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiTextByTrace::get_Direct(VARIANT_BOOL* v) { return GetValue(v, Engine->Direct ? 1 : 0); }
// Any non-zero value counts as true, VARIANT_TRUE (-1) as well as 1.
HRESULT STDMETHODCALLTYPE iiTextByTrace::put_Direct(VARIANT_BOOL v) { Engine->Direct = v != 0; return S_OK; }
HRESULT STDMETHODCALLTYPE iiTextByTrace::get_CurDist(double* v) { return GetValue(v, Engine->CurDist); }
HRESULT STDMETHODCALLTYPE iiTextByTrace::put_CurDist(double v) { Engine->CurDist = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiTextByTrace::get_AngleShift(double* v) { return GetValue(v, Engine->AngleShift); }
HRESULT STDMETHODCALLTYPE iiTextByTrace::put_AngleShift(double v) { Engine->AngleShift = v; return S_OK; }
// clang-format on

HRESULT STDMETHODCALLTYPE iiTextByTrace::get_LogFont(ILogFont** Value)
{
    if (!Value)
        return E_POINTER;
    *Value = nullptr;
    return ComBoundary([&] {
        // The font object gets the address of the engine's own LogFont, so the engine has to stay
        // alive. A drawing object's trace is a mere member whose own count holds nothing, hence
        // Lifetime; otherwise this object's count serves, which for the server's trace is that of
        // the whole object.
        IUnknown* owner = Lifetime ? Lifetime : static_cast<ITextByTrace*>(this);
        *Value = new iiLogFont(&Engine->LogFont, owner);
        return S_OK;
    });
}
