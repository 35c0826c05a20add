// The drawing cases through the COM objects, as a client of the type
// library's interfaces uses them: one starting object from GetServer, and
// for every drawing a new object of the trace's kind, set up and asked to draw.
#include "bench/draw_cases.h"

#include "rwlib100_com.h"

#include "include/rwlib100.h"

#include <oleauto.h>

#include <cwchar>

namespace {

// The caller's knot list, as ITextByCurve::SetKnots reads it.
class BenchKnots : public IKnots {
public:
    explicit BenchKnots(const std::vector<BenchKnot>& knots) : knots_(knots) {}
    virtual ~BenchKnots() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IKnots) {
            *ppv = static_cast<IKnots*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the client's stack for one drawing.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    // Never deletes. Both counts are constants, so a pointer kept past the block that declares the
    // object would dangle, whatever references were taken on it.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE get_Count(LONG* v) override
    {
        *v = static_cast<LONG>(knots_.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_X(LONG i, LONG* v) override
    {
        // Indexes start at zero: with 3 knots, 0 to 2 are answered, while -1 and 3 get
        // E_INVALIDARG and leave *v as it was.
        if (i < 0 || i >= static_cast<LONG>(knots_.size()))
            return E_INVALIDARG;
        *v = knots_[static_cast<size_t>(i)].x;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Y(LONG i, LONG* v) override
    {
        if (i < 0 || i >= static_cast<LONG>(knots_.size()))
            return E_INVALIDARG;
        *v = knots_[static_cast<size_t>(i)].y;
        return S_OK;
    }

private:
    // A reference, not a copy: the vector must outlive this object, as the case's own vector does
    // in ComDrawer::Draw.
    const std::vector<BenchKnot>& knots_;
};

// A result that is not null carries the reference QueryInterface took, and the caller must release
// it. The iid has to be that of I, because the cast hides a mismatch from the compiler.
template <class I>
I* Convert(ITextByTrace* from, REFIID iid)
{
    I* to = nullptr;
    return from->QueryInterface(iid, reinterpret_cast<void**>(&to)) == S_OK ? to : nullptr;
}

// Zeroing CurDist matches ApplyCaseTail, so the COM drawing and the directly built engine start
// from the same distance.
void SetTail(ITextByTrace* t, const DrawCase& c)
{
    t->put_Interspace(c.interspace);
    t->put_TextAlign(static_cast<eTxtAligment>(c.textAlign));
    t->put_CharAlign(static_cast<eCharAligment>(c.charAlign));
    t->put_Orientation(static_cast<eCharOrientation>(c.orientation));
    t->put_CurDist(0.0);
}

} // namespace

ComDrawer::ComDrawer(const std::string& text)
{
    // Widens each char on its own without a code page, which holds for ASCII text.
    std::wstring wide(text.begin(), text.end());
    // A BSTR stores its length, which Draw reads back with SysStringLen. A failed allocation
    // leaves null, and Ok() reports it.
    text_ = SysAllocStringLen(wide.c_str(), static_cast<UINT>(wide.size()));
    if (GetServer(&server_) != S_OK)
        server_ = nullptr;
}

ComDrawer::~ComDrawer()
{
    if (server_)
        server_->Release();
    SysFreeString(text_);
}

// Needs Ok() to be true first, since server_ is used unchecked. Each branch converts it to the
// case's interface and makes the settings special to that kind; the shared tail and the drawing
// then go through the base interface.
bool ComDrawer::Draw(HDC dc, const DrawCase& c, HRGN* regionCopy)
{
    ITextByTrace* object = nullptr;
    switch (c.kind) {
    case TraceKind::Line:
        if (ITextByLine* line = Convert<ITextByLine>(server_, IID_ITextByLine)) {
            VARIANT_BOOL accepted = 0;
            line->SetBasePoint(c.x, c.y, &accepted);
            line->put_DirAngle(c.dirAngle);
            // The reference from Convert passes to object here and is given back by the one
            // Release at the end.
            object = line;
        }
        break;
    case TraceKind::Circle:
        if (ITextByCircle* circle = Convert<ITextByCircle>(server_, IID_ITextByCircle)) {
            circle->put_Radius(c.radius);
            circle->put_CenterX(c.cx);
            circle->put_CenterY(c.cy);
            circle->put_StartAngle(c.startAngle);
            circle->put_Direct(c.direct ? VARIANT_TRUE : VARIANT_FALSE);
            object = circle;
        }
        break;
    case TraceKind::Curve:
        if (ITextByCurve* curve = Convert<ITextByCurve>(server_, IID_ITextByCurve)) {
            // Must stay alive until SetKnots returns, as only a pointer to it is passed.
            BenchKnots knots(c.knots);
            VARIANT_BOOL accepted = 0;
            curve->SetKnots(c.polyOrder, &knots, c.indexBP, &accepted);
            object = curve;
        }
        break;
    }
    if (!object)
        return false;
    SetTail(object, c);
    IRegion* region = nullptr;
    const HRESULT hr = object->DrawString(static_cast<tHDC>(reinterpret_cast<LONG_PTR>(dc)), text_,
                                          static_cast<LONG>(SysStringLen(text_)),
                                          c.wantRegion ? VARIANT_TRUE : VARIANT_FALSE, &region);
    if (region) {
        // The copy is made before region is released, because the handle belongs to that object.
        // CombineRgn needs an existing destination region, hence the empty one created first.
        if (regionCopy) {
            LONG handle = 0;
            region->get_Handle(&handle);
            *regionCopy = CreateRectRgn(0, 0, 0, 0);
            // The handle arrives as a 32-bit LONG; the step through LONG_PTR sign-extends it to
            // pointer width.
            CombineRgn(*regionCopy, reinterpret_cast<HRGN>(static_cast<LONG_PTR>(handle)), nullptr, RGN_COPY);
        }
        region->Release();
    }
    object->Release();
    // Only S_OK counts as drawn. A region copied above is still the caller's to delete when this
    // answers false.
    return hr == S_OK;
}
