// The text objects: each wraps one engine and turns every interface member
// into a read or write of an engine setting or a call of an engine operation.
//
// Moving between interfaces copies: QueryInterface for ITextByLine,
// ITextByCircle or ITextByCurve never finds a part of the same object but
// creates a new, independent object whose engine copies the asking object's
// settings (ShiftBP and CurDist included). IUnknown and ITextByTrace answer
// the object itself.
#pragma once

#include "curve/text_by_curve.h"
#include "engine/text_by_circle.h"
#include "engine/text_by_line.h"

#include "rwlib100_com.h"

#include "com/com_object.h"

#include <optional>

// ITextByTrace over an engine: its own (a bare one from the current
// defaults, when constructed without one) or a borrowed one.
class iiTextByTrace : public RwCom::Object<iiTextByTrace, ITextByTrace, IID_IUnknown, IID_ITextByTrace> {
public:
    explicit iiTextByTrace(clsTextByTrace* engine = nullptr);
    ~iiTextByTrace() override;

    // ITextByLine, ITextByCircle and ITextByCurve: a new object over a copy
    // of this engine; IRW_Defaults: a new defaults object.
    HRESULT QueryOther(REFIID riid, void** ppv);

    HRESULT STDMETHODCALLTYPE GetPoints(LONG qntPoints, LONG* xValues, LONG* yValues, double distStep) override;
    HRESULT STDMETHODCALLTYPE DrawString(tHDC dc, tString str, LONG len, VARIANT_BOOL resultNeed,
                                         IRegion** Value) override;
    HRESULT STDMETHODCALLTYPE DrawChar(tHDC dc, char c, VARIANT_BOOL resultNeed, IRegion** Value) override;
    HRESULT STDMETHODCALLTYPE SetBasePoint(LONG X, LONG Y, VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE get_BasePointX(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_BasePointY(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_ShiftBP(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_ShiftBP(double value) override;
    HRESULT STDMETHODCALLTYPE get_Orientation(eCharOrientation* Value) override;
    HRESULT STDMETHODCALLTYPE put_Orientation(eCharOrientation value) override;
    HRESULT STDMETHODCALLTYPE get_TextAlign(eTxtAligment* Value) override;
    HRESULT STDMETHODCALLTYPE put_TextAlign(eTxtAligment value) override;
    HRESULT STDMETHODCALLTYPE get_TextColor(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_TextColor(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_CharAlign(eCharAligment* Value) override;
    HRESULT STDMETHODCALLTYPE put_CharAlign(eCharAligment value) override;
    HRESULT STDMETHODCALLTYPE get_Interspace(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_Interspace(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Direct(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_Direct(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_CurDist(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_CurDist(double value) override;
    HRESULT STDMETHODCALLTYPE get_AngleShift(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_AngleShift(double value) override;
    HRESULT STDMETHODCALLTYPE get_LogFont(ILogFont** Value) override;

    bool OwnsEngine;
    clsTextByTrace* Engine;
    // The object whose count keeps this one alive when it is a part of
    // another (a drawing object's trace); null when its own count does.
    IUnknown* Lifetime = nullptr;

private:
    // The bare engine made when none was given (engines are destroyed
    // through their exact class, so it is held by value).
    std::optional<clsTextByTrace> ownEngine_;
};

// Answers riid as the text object `trace` answers it (without going through
// an override of its QueryInterface); with no trace, as a new text object
// built from the current defaults would.
HRESULT QueryViaTrace(iiTextByTrace* trace, REFIID riid, void** ppv);

// Every ITextByTrace member of a drawing object, passed on to its Trace.
template <class Derived, class Base>
class TraceMembers : public Base {
    iiTextByTrace& T() { return static_cast<Derived*>(this)->Trace; }

public:
    HRESULT STDMETHODCALLTYPE GetPoints(LONG n, LONG* x, LONG* y, double step) override
    {
        return T().GetPoints(n, x, y, step);
    }
    HRESULT STDMETHODCALLTYPE DrawString(tHDC dc, tString str, LONG len, VARIANT_BOOL need, IRegion** v) override
    {
        return T().DrawString(dc, str, len, need, v);
    }
    HRESULT STDMETHODCALLTYPE DrawChar(tHDC dc, char c, VARIANT_BOOL need, IRegion** v) override
    {
        return T().DrawChar(dc, c, need, v);
    }
    HRESULT STDMETHODCALLTYPE SetBasePoint(LONG X, LONG Y, VARIANT_BOOL* v) override
    {
        return T().SetBasePoint(X, Y, v);
    }
    HRESULT STDMETHODCALLTYPE get_BasePointX(LONG* v) override { return T().get_BasePointX(v); }
    HRESULT STDMETHODCALLTYPE get_BasePointY(LONG* v) override { return T().get_BasePointY(v); }
    HRESULT STDMETHODCALLTYPE get_ShiftBP(double* v) override { return T().get_ShiftBP(v); }
    HRESULT STDMETHODCALLTYPE put_ShiftBP(double v) override { return T().put_ShiftBP(v); }
    HRESULT STDMETHODCALLTYPE get_Orientation(eCharOrientation* v) override { return T().get_Orientation(v); }
    HRESULT STDMETHODCALLTYPE put_Orientation(eCharOrientation v) override { return T().put_Orientation(v); }
    HRESULT STDMETHODCALLTYPE get_TextAlign(eTxtAligment* v) override { return T().get_TextAlign(v); }
    HRESULT STDMETHODCALLTYPE put_TextAlign(eTxtAligment v) override { return T().put_TextAlign(v); }
    HRESULT STDMETHODCALLTYPE get_TextColor(LONG* v) override { return T().get_TextColor(v); }
    HRESULT STDMETHODCALLTYPE put_TextColor(LONG v) override { return T().put_TextColor(v); }
    HRESULT STDMETHODCALLTYPE get_CharAlign(eCharAligment* v) override { return T().get_CharAlign(v); }
    HRESULT STDMETHODCALLTYPE put_CharAlign(eCharAligment v) override { return T().put_CharAlign(v); }
    HRESULT STDMETHODCALLTYPE get_Interspace(LONG* v) override { return T().get_Interspace(v); }
    HRESULT STDMETHODCALLTYPE put_Interspace(LONG v) override { return T().put_Interspace(v); }
    HRESULT STDMETHODCALLTYPE get_Direct(VARIANT_BOOL* v) override { return T().get_Direct(v); }
    HRESULT STDMETHODCALLTYPE put_Direct(VARIANT_BOOL v) override { return T().put_Direct(v); }
    HRESULT STDMETHODCALLTYPE get_CurDist(double* v) override { return T().get_CurDist(v); }
    HRESULT STDMETHODCALLTYPE put_CurDist(double v) override { return T().put_CurDist(v); }
    HRESULT STDMETHODCALLTYPE get_AngleShift(double* v) override { return T().get_AngleShift(v); }
    HRESULT STDMETHODCALLTYPE put_AngleShift(double v) override { return T().put_AngleShift(v); }
    HRESULT STDMETHODCALLTYPE get_LogFont(ILogFont** v) override { return T().get_LogFont(v); }
};

// The shared shape of the line, circle and curve objects: an engine of their
// own, copied from the asking object's engine, and a Trace over it. IUnknown
// and ITextByTrace answer the object itself; every other IID, its own
// included, is answered as its Trace answers it: a new copy.
template <class Derived, class Interface, class EngineClass>
class iiDrawingObject
    : public TraceMembers<Derived, RwCom::Object<Derived, Interface, IID_IUnknown, IID_ITextByTrace>> {
public:
    explicit iiDrawingObject(const clsTextByTrace& source) : Engine(source), Trace(&Engine)
    {
        Trace.Lifetime = static_cast<Interface*>(this);
    }

    HRESULT QueryOther(REFIID riid, void** ppv) { return QueryViaTrace(&Trace, riid, ppv); }

    EngineClass Engine;
    iiTextByTrace Trace;
};

class iiTextByLine : public iiDrawingObject<iiTextByLine, ITextByLine, clsTextByLine> {
public:
    using iiDrawingObject::iiDrawingObject;
    HRESULT STDMETHODCALLTYPE get_DirAngle(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_DirAngle(double value) override;
};

class iiTextByCircle : public iiDrawingObject<iiTextByCircle, ITextByCircle, clsTextByCircle> {
public:
    using iiDrawingObject::iiDrawingObject;
    HRESULT STDMETHODCALLTYPE get_Radius(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_Radius(double value) override;
    HRESULT STDMETHODCALLTYPE get_StartAngle(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_StartAngle(double value) override;
    HRESULT STDMETHODCALLTYPE get_CenterX(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_CenterX(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_CenterY(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_CenterY(LONG value) override;
};

class iiTextByCurve : public iiDrawingObject<iiTextByCurve, ITextByCurve, clsTextByCurve> {
public:
    using iiDrawingObject::iiDrawingObject;
    // Reads Count once, then X(i) and Y(i) for each knot; keeps no reference.
    HRESULT STDMETHODCALLTYPE SetKnots(LONG polyOrder, IKnots* knots, LONG indexBP, VARIANT_BOOL* Value) override;

    // More knots than any curve could take are refused without reading them.
    static constexpr LONG MaxKnots = 1 << 24;
};
