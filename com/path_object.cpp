/*
 * Implements the path object that scripts build segment by segment or from SVG path data, then
 * query by distance along it. Edits go to path_ and their results through Added, which turns a
 * refusal into a COM error with a text. Readings go through Measured, which gets the measure from
 * path_, and SampleAt. Each object is listed in a process-wide set from constructor to destructor,
 * so that PathOf can recognise this module's own objects before it casts a pointer. FromVariant
 * builds on PathOf and SetSvg to accept either an object or a string.
 */
#include "com/path_object.h"

#include "com/boundary.h"

#include "geometry/svg_path.h"

#include <cmath>
#include <mutex>
#include <set>
#include <string>

namespace {

// The path objects alive in the process: what PathOf accepts.
std::mutex livePathsMutex;
// Holds the address of each object's IRunewayPath part, the same pointer QueryOther hands out.
// With multiple bases another cast could give a different address and the lookup would miss.
// Guarded by livePathsMutex.
std::set<const void*> livePaths;

constexpr double DegreesPerRadian = 57.295779513082320876798;

const wchar_t* SvgErrorText(eSvgPathError error)
{
    switch (error) {
    case eSvgPathError::ExpectedCommand: return L"a command letter (M L H V C S Q T A Z) expected";
    case eSvgPathError::ExpectedNumber: return L"a number expected";
    case eSvgPathError::ExpectedFlag: return L"an arc flag (0 or 1) expected";
    case eSvgPathError::MissingMoveTo: return L"path data must begin with M or m";
    case eSvgPathError::OutOfRange: return L"a number beyond 1e100 in magnitude";
    case eSvgPathError::Ok: break;
    }
    return L"unreadable";
}

} // namespace

CRunewayPath::CRunewayPath()
{
    std::lock_guard<std::mutex> lock(livePathsMutex);
    livePaths.insert(static_cast<IRunewayPath*>(this));
}

CRunewayPath::~CRunewayPath()
{
    std::lock_guard<std::mutex> lock(livePathsMutex);
    livePaths.erase(static_cast<IRunewayPath*>(this));
}

HRESULT CRunewayPath::Create(IUnknown* outer, REFIID riid, void** ppv) noexcept
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return ComBoundary([&] {
        CRunewayPath* object = new CRunewayPath;
        const HRESULT hr = object->QueryInterface(riid, ppv);
        // Gives up the reference from creation: after a successful QueryInterface the caller holds
        // the only one, and after a failed one this destroys the object.
        object->Release();
        return hr;
    });
}

// Answered with the object's own IRunewayPath; PathOf then checks that what
// it got is one of ours.
static const IID IID_RunewayPathObject = {0xcbe153ef, 0xd151, 0x4f5a, {0xa2, 0xeb, 0x98, 0x02, 0x90, 0x3a, 0xe4, 0xbe}};

HRESULT CRunewayPath::QueryOther(REFIID riid, void** ppv)
{
    if (riid == IID_RunewayPathObject) {
        *ppv = static_cast<IRunewayPath*>(this);
        // PathOf passes this reference on to its own caller.
        AddRef();
        return S_OK;
    }
    return DualObject::QueryOther(riid, ppv);
}

// Returns the object with a reference the caller releases, or null. A foreign object may answer
// any IID with any pointer, so the answer is cast to CRunewayPath only once its address is found
// in livePaths.
CRunewayPath* CRunewayPath::PathOf(IUnknown* object) noexcept
{
    if (!object)
        return nullptr;
    void* answer = nullptr;
    if (FAILED(object->QueryInterface(IID_RunewayPathObject, &answer)) || !answer)
        return nullptr;
    bool ours = false;
    {
        // The reference just obtained keeps one of our objects alive after the lock is dropped.
        // The lock must end before the Release below: a foreign object that goes away could
        // release a path, whose destructor takes this same non-recursive mutex.
        std::lock_guard<std::mutex> lock(livePathsMutex);
        ours = livePaths.count(answer) != 0;
    }
    if (!ours) {
        // Whatever a foreign object answered, its reference goes back to it.
        static_cast<IUnknown*>(answer)->Release();
        return nullptr;
    }
    return static_cast<CRunewayPath*>(static_cast<IRunewayPath*>(answer));
}

// On success *path carries a reference the caller releases, whether the object was passed in or
// made here from a string. On failure it stays null.
HRESULT CRunewayPath::FromVariant(const VARIANT& value, const wchar_t* who, CRunewayPath** path) noexcept
{
    *path = nullptr;
    const VARIANT* v = &value;
    // Script variables passed by reference can arrive as a VARIANT pointing to another VARIANT. A
    // null reference ends the loop and falls to the default case, so it is refused like any other
    // wrong type.
    while (V_VT(v) == (VT_VARIANT | VT_BYREF) && V_VARIANTREF(v))
        v = V_VARIANTREF(v);
    switch (V_VT(v)) {
    case VT_DISPATCH:
    // Reading a VT_DISPATCH value as IUnknown is sound because IDispatch derives from it and both
    // share the union's storage.
    case VT_UNKNOWN: *path = PathOf(V_UNKNOWN(v)); break;
    case VT_DISPATCH | VT_BYREF:
    case VT_UNKNOWN | VT_BYREF: *path = V_UNKNOWNREF(v) ? PathOf(*V_UNKNOWNREF(v)) : nullptr; break;
    case VT_BSTR:
    case VT_BSTR | VT_BYREF: {
        // A null BSTR is COM's empty string, and SetSvg reads it as length 0.
        const BSTR data = V_VT(v) == VT_BSTR ? V_BSTR(v) : (V_BSTRREF(v) ? *V_BSTRREF(v) : nullptr);
        CRunewayPath* made = nullptr;
        HRESULT hr = Create(nullptr, IID_IRunewayPath, reinterpret_cast<void**>(&made));
        if (SUCCEEDED(hr))
            hr = made->SetSvg(data);
        // Create may have succeeded and SetSvg failed, so the half-made object is released here.
        // The caller gets SetSvg's own error, which names the offset, instead of the general
        // message below.
        if (FAILED(hr)) {
            if (made)
                made->Release();
            return hr;
        }
        *path = made;
        return S_OK;
    }
    default: break;
    }
    if (*path)
        return S_OK;
    return ComBoundary([&] {
        return Fail(E_INVALIDARG,
                    std::wstring(who) + L" takes a RW_Server.RunewayPath object of this library or SVG path data");
    });
}

// Reports the reason through why instead of raising the error itself, so a caller can treat one
// failure as an ordinary value: get_Length and get_IsClosed do so for an empty path. Callers
// preset why, since a failure coming from ComBoundary itself would leave it unset. The measure
// stays with path_ and is not the caller's to free.
HRESULT CRunewayPath::Measured(const sPathMeasure** measure, const wchar_t** why) const noexcept
{
    return ComBoundary([&] {
        *measure = nullptr;
        eMeasureResult result = eMeasureResult::Ok;
        *measure = path_.Measured(&result);
        switch (result) {
        case eMeasureResult::Ok: *why = L""; return S_OK;
        case eMeasureResult::Empty:
            *why = L"the path is empty: begin it with MoveTo or SetSvg";
            return RwCom::ResultIllegalMethodCall;
        case eMeasureResult::TooLong:
            *why = L"the path is too long to measure at this tolerance (over 4,194,304 pieces)";
            return RwCom::ResultBounds;
        case eMeasureResult::NoMemory: *why = L"out of memory while measuring the path"; return E_OUTOFMEMORY;
        }
        *why = L"the path could not be measured";
        // Reached only for a result the switch does not list.
        return E_FAIL;
    });
}

HRESULT CRunewayPath::Added(ePathResult result)
{
    switch (result) {
    case ePathResult::Ok: return S_OK;
    case ePathResult::NotFinite: return Fail(E_INVALIDARG, L"a coordinate, radius or angle is not a finite number");
    case ePathResult::OutOfRange: return Fail(E_INVALIDARG, L"a coordinate or radius is beyond 1e100 in magnitude");
    case ePathResult::NoCurrentPoint:
        return Fail(RwCom::ResultIllegalMethodCall, L"a segment or Close before the first MoveTo");
    }
    return Fail(E_FAIL, L"the segment was refused");
}

HRESULT STDMETHODCALLTYPE CRunewayPath::MoveTo(double X, double Y)
{
    return ComBoundary([&] { return Added(path_.Edit().MoveTo(X, Y)); });
}

HRESULT STDMETHODCALLTYPE CRunewayPath::LineTo(double X, double Y)
{
    return ComBoundary([&] { return Added(path_.Edit().LineTo(X, Y)); });
}

HRESULT STDMETHODCALLTYPE CRunewayPath::QuadTo(double X1, double Y1, double X, double Y)
{
    return ComBoundary([&] { return Added(path_.Edit().QuadTo(X1, Y1, X, Y)); });
}

HRESULT STDMETHODCALLTYPE CRunewayPath::CubicTo(double X1, double Y1, double X2, double Y2, double X, double Y)
{
    return ComBoundary([&] { return Added(path_.Edit().CubicTo(X1, Y1, X2, Y2, X, Y)); });
}

HRESULT STDMETHODCALLTYPE CRunewayPath::ArcTo(double RX, double RY, double Rotation, VARIANT_BOOL LargeArc,
                                              VARIANT_BOOL Sweep, double X, double Y)
{
    // VARIANT_TRUE is -1, so the flags are compared with 0: a caller passing 1 also means true.
    return ComBoundary([&] { return Added(path_.Edit().ArcTo(RX, RY, Rotation, LargeArc != 0, Sweep != 0, X, Y)); });
}

HRESULT STDMETHODCALLTYPE CRunewayPath::Close()
{
    return ComBoundary([&] { return Added(path_.Edit().Close()); });
}

// Path data is ASCII: any other character stands in as one no command or
// number begins with, so the parser stops at its offset.
HRESULT STDMETHODCALLTYPE CRunewayPath::SetSvg(BSTR Data)
{
    return ComBoundary([&] {
        const UINT length = SysStringLen(Data);
        std::string ascii(length, '\0');
        for (UINT i = 0; i < length; ++i)
            ascii[i] = Data[i] < 0x80 ? static_cast<char>(Data[i]) : '\x01';
        // Parsed into a separate path, so that refused data leaves the current one untouched. Good
        // data replaces the old segments and is not appended to them.
        sPath parsed;
        const sSvgPathResult result = ParseSvgPath(ascii.data(), ascii.size(), parsed);
        if (result.error != eSvgPathError::Ok) {
            return Fail(HRESULT_FROM_WIN32(ERROR_INVALID_DATA), L"SVG path data, offset " +
                                                                    std::to_wstring(result.offset) + L": " +
                                                                    SvgErrorText(result.error));
        }
        path_.Edit() = std::move(parsed);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CRunewayPath::Clear()
{
    return ComBoundary([&] {
        path_.Edit().Clear();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CRunewayPath::get_Tolerance(double* Value)
{
    return RwCom::GetValue(Value, path_.Tolerance());
}

HRESULT STDMETHODCALLTYPE CRunewayPath::put_Tolerance(double value)
{
    // The isfinite test is needed for NaN too, as NaN <= 0.0 is false and would pass the second
    // test.
    if (!std::isfinite(value) || value <= 0.0)
        return Fail(E_INVALIDARG, L"Tolerance must be a finite number above 0");
    return ComBoundary([&] {
        path_.SetTolerance(value);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CRunewayPath::get_Length(double* Value)
{
    if (!Value)
        return E_POINTER;
    const sPathMeasure* measure = nullptr;
    const wchar_t* why = L"";
    const HRESULT hr = Measured(&measure, &why);
    if (hr == RwCom::ResultIllegalMethodCall)
        return RwCom::GetValue(Value, 0.0); // an empty path is 0 long
    if (FAILED(hr))
        return Fail(hr, why);
    return RwCom::GetValue(Value, measure->Length());
}

HRESULT STDMETHODCALLTYPE CRunewayPath::get_IsClosed(VARIANT_BOOL* Value)
{
    if (!Value)
        return E_POINTER;
    const sPathMeasure* measure = nullptr;
    const wchar_t* why = L"";
    const HRESULT hr = Measured(&measure, &why);
    // An empty path answers False without an error, and EverySubpathClosed is not asked.
    if (hr == RwCom::ResultIllegalMethodCall)
        return RwCom::GetValue(Value, VARIANT_FALSE);
    if (FAILED(hr))
        return Fail(hr, why);
    // The measure serves only as a check that the path can be measured; the answer comes from the
    // path itself. A path too long to measure therefore fails here as well.
    return RwCom::GetValue(Value, EverySubpathClosed(path_.Path()) ? VARIANT_TRUE : VARIANT_FALSE);
}

// Unlike get_Length, this fails on an empty path, which has no point to report. Only NaN is
// refused here; negative, infinite or overlong distances go on to At.
HRESULT CRunewayPath::SampleAt(double d, sPathSample* sample)
{
    if (std::isnan(d))
        return Fail(E_INVALIDARG, L"the distance is not a number");
    const sPathMeasure* measure = nullptr;
    const wchar_t* why = L"";
    const HRESULT hr = Measured(&measure, &why);
    if (FAILED(hr))
        return Fail(hr, why);
    *sample = measure->At(d);
    return S_OK;
}

// Shared by the three getters below: read picks one number from the sample. On failure *Value is
// not written. Each call samples afresh, so an edit between reading X and Y gives values from two
// different paths.
template <class Read>
HRESULT CRunewayPath::GetOfSample(double d, double* Value, Read read)
{
    if (!Value)
        return E_POINTER;
    sPathSample sample;
    const HRESULT hr = SampleAt(d, &sample);
    return FAILED(hr) ? hr : RwCom::GetValue(Value, read(sample));
}

HRESULT STDMETHODCALLTYPE CRunewayPath::get_XAt(double Dist, double* Value)
{
    return GetOfSample(Dist, Value, [](const sPathSample& s) { return s.x; });
}

HRESULT STDMETHODCALLTYPE CRunewayPath::get_YAt(double Dist, double* Value)
{
    return GetOfSample(Dist, Value, [](const sPathSample& s) { return s.y; });
}

// The measure's angle turns clockwise on the screen (y down); scripts get it
// counter-clockwise, in degrees, with no negative zero.
HRESULT STDMETHODCALLTYPE CRunewayPath::get_AngleAt(double Dist, double* Value)
{
    // An angle of pi/2, pointing down the screen, gives -90. An angle of 0 negates to -0.0, and
    // adding 0.0 makes it plain 0.
    return GetOfSample(Dist, Value, [](const sPathSample& s) { return -s.angle * DegreesPerRadian + 0.0; });
}
