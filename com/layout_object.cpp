/*
 * Implements the scriptable layout object: settings are collected in fields, LayText turns them
 * with a string and a path into an sLayout, and the queries and drawing calls read that result.
 * Setters touch only the settings, so a change shows after the next successful LayText; the halo
 * settings are the exception and act on the next drawing. Until a first success the result
 * properties answer neutral values and drawing puts down no text. Scripts come in through Invoke,
 * which turns a path given as a plain value into a path object before LayText sees it.
 */
#include "com/layout_object.h"

#include "com/boundary.h"
#include "com/image_file.h"
#include "com/path_object.h"

#include "gdi/plain_owners.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <set>
#include <string>

namespace {

// 180 divided by pi, for get_ClusterAngle.
constexpr double DegreesPerRadian = 57.295779513082320876798;
// Beyond this a glyph's cell exceeds what the engine draws (2^14 device units).
constexpr double MaxPointSize = 1000.0;
// A saved picture stays below 256 MiB of pixels.
constexpr LONG MaxImageSide = 16384;
// 2^26 pixels of four bytes make 2^28 bytes. A picture of 16384 by 4096 just fits, while one with
// both sides at MaxImageSide would hold 2^28 pixels and is refused.
constexpr long long MaxImagePixels = 1LL << 26;

using RwCom::GetValue;

// COM's true is -1, not 1, so a C++ bool must not be converted by a plain cast.
VARIANT_BOOL AsVariantBool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

// A memory DC compatible with the screen, with the layout's font selected
// for as long as it lives.
class FontDC {
public:
    // Members are built in the order of their declaration, so the DC and the font exist before the
    // selection that joins them; reordering the fields would break this and the teardown.
    explicit FontDC(const LOGFONTW& font)
        : dc_(CreateCompatibleDC(nullptr)), font_(CreateFontIndirectW(&font)), selection_(dc_.get(), font_.get())
    {
    }
    // One null answer stands for either failure, so a caller needs a single check.
    HDC get() const { return font_ && dc_ ? dc_.get() : nullptr; }

private:
    gdi::TMemoryDC dc_;
    gdi::TFontOwner font_;
    gdi::TSelection selection_; // ends first: the font leaves the DC before it goes
};

// The layout objects alive in the process: what LayoutOf accepts.
std::mutex liveLayoutsMutex;
// Holds addresses as IRunewayLayout pointers, the same base that QueryOther hands out. With
// several bases the address of another one could differ, and the lookup would miss a live object.
std::set<const void*> liveLayouts;

// Answered with the object's own IRunewayLayout; LayoutOf then checks that
// what it got is one of ours.
const IID IID_RunewayLayoutObject = {0x5a3c07d2, 0x8e41, 0x4b6f, {0x9d, 0x13, 0x62, 0xa8, 0x0c, 0x5e, 0xf1, 0x47}};

// Has to equal LayText's dispatch id in the type library, because Invoke compares the incoming id
// with it.
constexpr DISPID DispIdLayText = 20;

} // namespace

// Enters the object before anyone else can hold a pointer to it; the destructor takes the entry
// out, so a reused address is not mistaken for a layout.
CRunewayLayout::CRunewayLayout()
{
    std::lock_guard<std::mutex> lock(liveLayoutsMutex);
    liveLayouts.insert(static_cast<IRunewayLayout*>(this));
}

CRunewayLayout::~CRunewayLayout()
{
    std::lock_guard<std::mutex> lock(liveLayoutsMutex);
    liveLayouts.erase(static_cast<IRunewayLayout*>(this));
}

// Answers the private IID with a counted reference, as QueryInterface requires, and leaves other
// interfaces to the base class.
HRESULT CRunewayLayout::QueryOther(REFIID riid, void** ppv)
{
    if (riid == IID_RunewayLayoutObject) {
        *ppv = static_cast<IRunewayLayout*>(this);
        AddRef();
        return S_OK;
    }
    return DualObject::QueryOther(riid, ppv);
}

// Finds the C++ object behind a COM pointer, or null if it is not a layout of this module. A
// non-null answer carries the reference taken by QueryInterface, which the caller must release.
CRunewayLayout* CRunewayLayout::LayoutOf(IUnknown* object) noexcept
{
    if (!object)
        return nullptr;
    void* answer = nullptr;
    if (FAILED(object->QueryInterface(IID_RunewayLayoutObject, &answer)) || !answer)
        return nullptr;
    bool ours = false;
    {
        // The reference from QueryInterface keeps a layout alive during the check, so its entry
        // cannot vanish between the lookup and the cast. The lock covers the lookup alone and is
        // gone before Release, whose destructor may need the same mutex.
        std::lock_guard<std::mutex> lock(liveLayoutsMutex);
        ours = liveLayouts.count(answer) != 0;
    }
    if (!ours) {
        // A foreign object may answer the IID too. Every COM interface starts with IUnknown's
        // methods, so its reference can be given back without knowing more about it.
        static_cast<IUnknown*>(answer)->Release();
        return nullptr;
    }
    // Goes back through the interface type that was turned into void*; a direct cast to the class
    // would skip the base-class offset.
    return static_cast<CRunewayLayout*>(static_cast<IRunewayLayout*>(answer));
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                                 VARIANT* result, EXCEPINFO* exception, UINT* argError)
{
    // Arguments come last first: rgvarg[0] is the path. Anything but an
    // object there (SVG path data, or a value to refuse with a description)
    // is decided here, before the type library would refuse it bare.
    const VARTYPE pathType = params && params->rgvarg && params->cArgs == 2 && params->cNamedArgs == 0
                                 ? static_cast<VARTYPE>(V_VT(&params->rgvarg[0]) & ~VT_BYREF)
                                 : static_cast<VARTYPE>(VT_DISPATCH);
    // With a wrong number of arguments or with named ones, pathType was set to VT_DISPATCH, so
    // such calls take the normal route and get its errors. A by-reference object counts as an
    // object as well, since VT_BYREF was masked off.
    if (id != DispIdLayText || pathType == VT_DISPATCH || pathType == VT_UNKNOWN)
        return DualObject::Invoke(id, riid, lcid, flags, params, result, exception, argError);
    CRunewayPath* path = nullptr;
    const HRESULT made = CRunewayPath::FromVariant(params->rgvarg[0], L"LayText", &path);
    // The member has not run yet, so the failure is turned into an exception here for the script
    // to catch.
    if (FAILED(made))
        return RwCom::ToException(made, exception);
    // The replacement array keeps the caller's order, path in slot 0 and text in slot 1, so an
    // index reported through argError still fits the caller's own arguments.
    VARIANT args[2] = {};
    args[1] = params->rgvarg[1]; // borrowed, not copied: nothing here frees it
    V_VT(&args[0]) = VT_DISPATCH;
    V_DISPATCH(&args[0]) = static_cast<IRunewayPath*>(path);
    DISPPARAMS withPath = {args, nullptr, 2, 0};
    const HRESULT hr = DualObject::Invoke(id, riid, lcid, flags, &withPath, result, exception, argError);
    // Gives back the reference that FromVariant handed over. The VARIANT in args took none of its
    // own and is therefore not cleared.
    path->Release();
    return hr;
}

HRESULT CRunewayLayout::Create(IUnknown* outer, REFIID riid, void** ppv) noexcept
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return ComBoundary([&] {
        CRunewayLayout* object = new CRunewayLayout;
        // The new object starts with one reference and QueryInterface adds the caller's. The
        // Release then leaves the caller as sole owner or, if riid was refused, destroys the
        // object.
        const HRESULT hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    });
}

// ---------------------------------------------------------------- settings

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_FaceName(BSTR* Value)
{
    if (!Value)
        return E_POINTER;
    *Value = SysAllocStringLen(faceName_.data(), static_cast<UINT>(faceName_.size()));
    // An empty name is still an allocated BSTR of length 0, so null can only mean that memory ran
    // out.
    return *Value ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_FaceName(BSTR value)
{
    const UINT length = SysStringLen(value);
    // At most 31 characters leave room for the terminator in LOGFONTW's 32-element array, into
    // which LayText copies the name without checking again. A null BSTR has length 0 and clears
    // the name.
    if (length >= LF_FACESIZE)
        return Fail(E_INVALIDARG, L"FaceName holds at most 31 characters");
    return ComBoundary([&] {
        faceName_.assign(value ? value : L"", length);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_PointSize(double* Value)
{
    return GetValue(Value, pointSize_);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_PointSize(double value)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(value > 0.0 && value <= MaxPointSize))
        return Fail(E_INVALIDARG, L"PointSize must lie above 0 and at most 1000");
    pointSize_ = value;
    return S_OK;
}

// clang-format off
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Bold(VARIANT_BOOL* Value) { return GetValue(Value, AsVariantBool(bold_)); }
// Any non-zero value counts as true and is read back as VARIANT_TRUE: 1 goes in, -1 comes out. The
// other flag setters of this class do the same.
HRESULT STDMETHODCALLTYPE CRunewayLayout::put_Bold(VARIANT_BOOL value) { bold_ = value != 0; return S_OK; }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Italic(VARIANT_BOOL* Value) { return GetValue(Value, AsVariantBool(italic_)); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::put_Italic(VARIANT_BOOL value) { italic_ = value != 0; return S_OK; }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_StartOffset(double* Value) { return GetValue(Value, options_.startOffset); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_TextAlign(LONG* Value) { return GetValue(Value, static_cast<LONG>(options_.align)); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_CharAlign(LONG* Value) { return GetValue(Value, static_cast<LONG>(options_.line)); }
// Upright text is stored as a bool but spoken of as CO_DIR_VERT (0) and CO_DIR_ORT (1).
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Orientation(LONG* Value) { return GetValue(Value, options_.upright ? CO_DIR_VERT : CO_DIR_ORT); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Rotation(double* Value) { return GetValue(Value, options_.rotationDeg); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_LetterSpacing(double* Value) { return GetValue(Value, options_.letterSpacing); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Direction(LONG* Value) { return GetValue(Value, static_cast<LONG>(options_.direction)); }
// clang-format on

HRESULT CRunewayLayout::PutFinite(double value, bool distance, const wchar_t* message, double* field)
{
    // Distances are also held to PathCoordLimit, while angles and range ends need only be finite.
    // A refused value leaves the field as it was.
    if (!std::isfinite(value) || (distance && std::fabs(value) > PathCoordLimit))
        return Fail(E_INVALIDARG, message);
    *field = value;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_StartOffset(double value)
{
    return PutFinite(value, true, L"StartOffset must be a finite number from -1e100 to 1e100", &options_.startOffset);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_TextAlign(LONG value)
{
    // The cast below relies on eLayoutAlign using the same numbers as the TXT_AL constants.
    if (value < TXT_AL_LEFT || value > TXT_AL_RIGHT)
        return Fail(E_INVALIDARG, L"TextAlign must be 0 (left), 1 (centre) or 2 (right)");
    options_.align = static_cast<eLayoutAlign>(value);
    return S_OK;
}

// CH_AL_TOP, CH_AL_CENTER and CH_AL_BOTTOM have the numbers of the layout's
// lines; 3 is the baseline.
HRESULT STDMETHODCALLTYPE CRunewayLayout::put_CharAlign(LONG value)
{
    if (value < CH_AL_TOP || value > static_cast<LONG>(eLayoutLine::Baseline))
        return Fail(E_INVALIDARG, L"CharAlign must be 0 (top), 1 (centre), 2 (bottom) or 3 (baseline)");
    options_.line = static_cast<eLayoutLine>(value);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_Orientation(LONG value)
{
    if (value != CO_DIR_VERT && value != CO_DIR_ORT)
        return Fail(E_INVALIDARG, L"Orientation must be 0 (upright) or 1 (turned with the path)");
    options_.upright = value == CO_DIR_VERT;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_Rotation(double value)
{
    return PutFinite(value, false, L"Rotation must be a finite number", &options_.rotationDeg);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_LetterSpacing(double value)
{
    return PutFinite(value, true, L"LetterSpacing must be a finite number from -1e100 to 1e100",
                     &options_.letterSpacing);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_Direction(LONG value)
{
    // Rtl, the last choice, goes along as the limit, and the message lists the same values; a new
    // direction needs both changed. The other PutChoice calls follow this pattern.
    return PutChoice(value, eLayoutDirection::Rtl,
                     L"Direction must be 0 (automatic), 1 (left to right) or 2 (right to left)", &options_.direction);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_KeepUpright(LONG* Value)
{
    return GetValue(Value, static_cast<LONG>(options_.keepUpright));
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_KeepUpright(LONG value)
{
    return PutChoice(value, eKeepUpright::Upright, L"KeepUpright must be 0 (never flip) or 1 (keep upright)",
                     &options_.keepUpright);
}

// clang-format off
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_PreviouslyFlipped(VARIANT_BOOL* Value) { return GetValue(Value, AsVariantBool(options_.previouslyFlipped)); }
// An input for the next layout, not a result: LayText does not copy its outcome here. What the
// current layout did is read through Flipped.
HRESULT STDMETHODCALLTYPE CRunewayLayout::put_PreviouslyFlipped(VARIANT_BOOL value) { options_.previouslyFlipped = value != 0; return S_OK; }
// clang-format on

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Offset(double* Value)
{
    return GetValue(Value, options_.offset);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_Offset(double value)
{
    // Negative offsets are refused; the side of the path is chosen through Side instead.
    if (!(std::isfinite(value) && value >= 0.0 && value <= 1e100))
        return Fail(E_INVALIDARG, L"Offset must be a finite number from 0 to 1e100");
    options_.offset = value;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Side(LONG* Value)
{
    return GetValue(Value, static_cast<LONG>(options_.side));
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_Side(LONG value)
{
    return PutChoice(value, eLayoutSide::Below,
                     L"Side must be 0 (left of the path's travel), 1 (right), 2 (above the text as it reads) or 3 "
                     L"(below it)",
                     &options_.side);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Overflow(LONG* Value)
{
    return GetValue(Value, static_cast<LONG>(options_.overflow));
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_Overflow(LONG value)
{
    return PutChoice(value, eOverflow::Refuse, L"Overflow must be 0 (not placed), 1 (extend), 2 (drop) or 3 (refuse)",
                     &options_.overflow);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Overflowed(LONG* Value)
{
    // Like the other result properties, this describes the last layout that succeeded, even if a
    // later LayText failed.
    return GetValue(Value, layout_ ? static_cast<LONG>(layout_->Overflowed()) : 0);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Fit(LONG* Value)
{
    return GetValue(Value, static_cast<LONG>(options_.fit));
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_Fit(LONG value)
{
    return PutChoice(value, eFit::Shrink,
                     L"Fit must be 0 (none), 1 (spacing), 2 (spacing and glyphs) or 3 (shrink only)", &options_.fit);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_FitLength(double* Value)
{
    return GetValue(Value, options_.fitLength);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_FitLength(double value)
{
    // Zero is allowed and stands for the path's own length, so it cannot be used to ask for an
    // empty fit.
    if (!(std::isfinite(value) && value >= 0.0 && value <= 1e100))
        return Fail(E_INVALIDARG, L"FitLength must be a finite number from 0 (the path's length) to 1e100");
    options_.fitLength = value;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_GlyphScale(double* Value)
{
    // The neutral value of a factor is 1, where an added spacing such as FitSpacing has 0.
    return GetValue(Value, layout_ ? layout_->GlyphScale() : 1.0);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_FitSpacing(double* Value)
{
    return GetValue(Value, layout_ ? layout_->FitSpacing() : 0.0);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_BendLimit(double* Value)
{
    return GetValue(Value, options_.bendLimitDeg);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_BendLimit(double value)
{
    if (!(std::isfinite(value) && value >= 0.0 && value <= 180.0))
        return Fail(E_INVALIDARG, L"BendLimit must be 0 (no limit) or a number of degrees up to 180");
    options_.bendLimitDeg = value;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_RangeStart(double* Value)
{
    return GetValue(Value, options_.rangeStart);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_RangeStart(double value)
{
    // Not compared with RangeEnd here, so a caller may move both ends in any order, even if they
    // are crossed for a moment.
    return PutFinite(value, false, L"RangeStart must be a finite number", &options_.rangeStart);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_RangeEnd(double* Value)
{
    return GetValue(Value, options_.rangeEnd);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_RangeEnd(double value)
{
    return PutFinite(value, false, L"RangeEnd must be a finite number", &options_.rangeEnd);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Anchor(double* Value)
{
    return GetValue(Value, layout_ ? layout_->Anchor() : 0.0);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_LargestBend(double* Value)
{
    return GetValue(Value, layout_ ? layout_->LargestBend() : 0.0);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_OverflowFlags(LONG* Value)
{
    // Packs three independent switches into bits: whole cells together with the ellipsis read as 1
    // + 4 = 5. The setter takes the same sum apart.
    return GetValue(Value, static_cast<LONG>((options_.wholeCells ? 1 : 0) | (options_.dropAtWords ? 2 : 0) |
                                             (options_.dropEllipsis ? 4 : 0)));
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_OverflowFlags(LONG value)
{
    if (value < 0 || value > 7)
        return Fail(E_INVALIDARG, L"OverflowFlags must be a sum of 1 (whole cells on the path), 2 (cut at words) and "
                                  L"4 (append an ellipsis), from 0 to 7");
    options_.wholeCells = (value & 1) != 0;
    options_.dropAtWords = (value & 2) != 0;
    options_.dropEllipsis = (value & 4) != 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_StartUnit(LONG* Value)
{
    return GetValue(Value, static_cast<LONG>(options_.startUnit));
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_StartUnit(LONG value)
{
    return PutChoice(value, eStartUnit::PathFraction,
                     L"StartUnit must be 0 (logical units), 1 (a fraction of subpath StartSubpath) or 2 (a fraction "
                     L"of the path)",
                     &options_.startUnit);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_StartSubpath(LONG* Value)
{
    return GetValue(Value, static_cast<LONG>(options_.startSubpath));
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_StartSubpath(LONG value)
{
    // The path is not known yet, so only a negative index can be refused at this point.
    if (value < 0)
        return Fail(E_INVALIDARG, L"StartSubpath must be 0 or more");
    options_.startSubpath = value;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_CurveLength(double* Value)
{
    return GetValue(Value, layout_ ? layout_->CurveLength() : 0.0);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_RefusedWidth(double* Value)
{
    // Non-zero figures come from a LayText that ended in Overflow. A later attempt that gets as
    // far as sLayout::Create overwrites or clears them; one that fails earlier leaves them
    // standing.
    return GetValue(Value, refused_.width);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_RefusedCurveLength(double* Value)
{
    return GetValue(Value, refused_.curveLength);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_FontHeight(double* Value)
{
    // The sum of ascent and descent of the layout made last, not of the font settings as they are
    // now.
    return GetValue(Value, layout_ ? layout_->Ascent() + layout_->Descent() : 0.0);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_FontAscent(double* Value)
{
    return GetValue(Value, layout_ ? layout_->Ascent() : 0.0);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_UsedFaceName(BSTR* Value)
{
    // Tells which face the platform really selected, which can differ from FaceName when that font
    // is not installed. Empty until a LayText succeeds.
    if (!Value)
        return E_POINTER;
    *Value = SysAllocStringLen(usedFaceName_.data(), static_cast<UINT>(usedFaceName_.size()));
    return *Value ? S_OK : E_OUTOFMEMORY;
}

// ---------------------------------------------------------------- making

HRESULT CRunewayLayout::LayoutFailed(eLayoutResult result, const wchar_t* doing)
{
    // Turns a layout result into an HRESULT with a message that starts with the calling member's
    // name. Cases that set only the text keep E_FAIL. The string building may throw, so calls
    // belong inside a ComBoundary, as they are now.
    const wchar_t* why = L"the layout failed";
    HRESULT hr = E_FAIL;
    switch (result) {
    // Success passes straight through, so a drawing call can be wrapped without a test of its own.
    case eLayoutResult::Ok: return S_OK;
    case eLayoutResult::InvalidArg:
        why = L"an option is out of its range";
        hr = E_INVALIDARG;
        break;
    case eLayoutResult::EmptyPath:
        why = L"the path has no length to lay text on";
        hr = E_INVALIDARG;
        break;
    case eLayoutResult::NoMemory:
        why = L"out of memory";
        hr = E_OUTOFMEMORY;
        break;
    case eLayoutResult::PlatformFailed: why = L"the font could not be made or the platform refused"; break;
    case eLayoutResult::DcMismatch: why = L"the device context differs from the screen in resolution"; break;
    case eLayoutResult::Overflow: why = L"the text does not fit the path and Overflow is 3 (refuse)"; break;
    case eLayoutResult::BendLimit:
        why = L"a bend of the path under the text exceeds BendLimit, and no anchor between RangeStart and RangeEnd "
              L"keeps within it";
        break;
    }
    return Fail(hr, std::wstring(doing) + L": " + why);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::LayText(BSTR str, IDispatch* Path)
{
    if (!Path)
        return Fail(E_INVALIDARG, L"LayText needs a RW_Server.RunewayPath object");
    // PathOf answers with a reference that is released at the end. The work between runs inside a
    // lambda so that every early return, and an exception caught by ComBoundary, still reaches
    // that Release.
    CRunewayPath* path = CRunewayPath::PathOf(Path);
    if (!path)
        return Fail(E_INVALIDARG, L"LayText takes only a RW_Server.RunewayPath object of this library");
    const HRESULT hr = ComBoundary([&] {
        const sPathMeasure* measure = nullptr;
        const wchar_t* why = L"";
        // The measure is borrowed from the path and not freed here; the reference held on the path
        // keeps it available while the layout is made.
        HRESULT measured = path->Measured(&measure, &why);
        if (FAILED(measured))
            return Fail(measured, why);

        LOGFONTW font = {};
        // The structure was zeroed and the name has at most 31 characters, so the copy stays
        // terminated.
        std::memcpy(font.lfFaceName, faceName_.data(), faceName_.size() * sizeof(wchar_t));
        font.lfWeight = bold_ ? FW_BOLD : FW_NORMAL;
        font.lfItalic = italic_ ? TRUE : FALSE;
        font.lfCharSet = DEFAULT_CHARSET;
        // The height goes through the memory DC's resolution, which is the screen's.
        gdi::TMemoryDC probe(CreateCompatibleDC(nullptr));
        if (!probe)
            return Fail(E_FAIL, L"no memory device context for the font");
        // A point is 1/72 inch: 12 points at 96 pixels an inch give 12 * 96 / 72 = 16 pixels.
        const double pixels = pointSize_ * GetDeviceCaps(probe.get(), LOGPIXELSY) / 72.0;
        // A negative lfHeight asks for the character height without internal leading. The floor of
        // one pixel matters because 0 would mean the default size: half a point at 96 pixels an
        // inch is 0.67 and becomes 1.
        font.lfHeight = -static_cast<LONG>(std::lround(pixels < 1.0 ? 1.0 : pixels));
        probe.reset();

        const FontDC dc(font);
        if (!dc.get())
            return Fail(E_FAIL, L"the font could not be made");
        std::unique_ptr<sLayout> made;
        sOverflowReport refused;
        // The result goes into a local, so a failed attempt does not disturb the layout that
        // queries and drawing still use. A null string is laid as an empty one.
        const eLayoutResult result = sLayout::Create(
            dc.get(), *measure, str ? str : L"", static_cast<int32_t>(SysStringLen(str)), options_, &made, &refused);
        refused_ = result == eLayoutResult::Overflow ? refused : sOverflowReport();
        if (result == eLayoutResult::Overflow) {
            // Overflow gets its own message because the two lengths tell the caller how much is
            // missing.
            wchar_t figures[160];
            swprintf(figures, sizeof figures / sizeof *figures,
                     L"LayText: the text (%.1f long) does not fit the curve it would lie on (%.1f long) and Overflow "
                     L"is 3 (refuse)",
                     refused.width, refused.curveLength);
            return Fail(E_FAIL, figures);
        }
        if (result != eLayoutResult::Ok)
            return LayoutFailed(result, L"LayText");
        wchar_t used[LF_FACESIZE] = {};
        // Asked while the font is still selected in dc. The returned count serves only as a sign
        // of success; the name's length is taken from its terminator.
        const int usedLength = GetTextFaceW(dc.get(), LF_FACESIZE, used);
        usedFaceName_.assign(used, usedLength > 0 ? std::wcslen(used) : 0);
        // The old layout goes only now, after every step that can fail, so it is still there if
        // any of them did.
        layout_ = std::move(made);
        return S_OK;
    });
    path->Release();
    return hr;
}

// ---------------------------------------------------------------- queries

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_ClusterCount(LONG* Value)
{
    return GetValue(Value, layout_ ? static_cast<LONG>(layout_->ClusterCount()) : 0);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Flipped(VARIANT_BOOL* Value)
{
    return GetValue(Value, AsVariantBool(layout_ && layout_->Flipped()));
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_PlacedCount(LONG* Value)
{
    return GetValue(Value, layout_ ? static_cast<LONG>(layout_->PlacedCount()) : 0);
}

// Checks an index for the per-cluster queries. Without a layout the count is 0 and every index is
// refused, so after a success layout_ is known to be set. The pointer handed out belongs to the
// layout and dies when a LayText replaces it.
HRESULT CRunewayLayout::ClusterAt(LONG i, const sLayoutCluster** cluster)
{
    const LONG count = layout_ ? static_cast<LONG>(layout_->ClusterCount()) : 0;
    if (i < 0 || i >= count) {
        // Joining the message allocates memory and may throw, hence the boundary around the
        // failure path.
        return ComBoundary([&] {
            return Fail(E_INVALIDARG, L"cluster index " + std::to_wstring(i) + L" is outside 0.." +
                                          std::to_wstring(count - 1) + L" (ClusterCount " + std::to_wstring(count) +
                                          L")");
        });
    }
    *cluster = &layout_->Cluster(static_cast<std::size_t>(i));
    return S_OK;
}

// Shared body of the per-cluster properties: read picks one value out of the cluster and runs only
// once the index has passed. A null out is reported before a bad index.
template <class T, class Read>
HRESULT CRunewayLayout::GetOfCluster(LONG i, T* out, Read read)
{
    if (!out)
        return E_POINTER;
    const sLayoutCluster* cluster = nullptr;
    const HRESULT hr = ClusterAt(i, &cluster);
    return FAILED(hr) ? hr : GetValue(out, read(*cluster));
}

// clang-format off
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_TextStart(LONG i, LONG* Value) { return GetOfCluster(i, Value, [](const sLayoutCluster& c) { return c.textStart; }); }
// textEnd lies one past the last character: a cluster from 3 to 5 has length 2.
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_TextLength(LONG i, LONG* Value) { return GetOfCluster(i, Value, [](const sLayoutCluster& c) { return c.textEnd - c.textStart; }); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_ClusterX(LONG i, double* Value) { return GetOfCluster(i, Value, [](const sLayoutCluster& c) { return c.x; }); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_ClusterY(LONG i, double* Value) { return GetOfCluster(i, Value, [](const sLayoutCluster& c) { return c.y; }); }
// Stored in radians and answered in degrees. Adding 0.0 turns a negative zero into a plain 0, so a
// script does not print "-0".
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_ClusterAngle(LONG i, double* Value) { return GetOfCluster(i, Value, [](const sLayoutCluster& c) { return c.angle * DegreesPerRadian + 0.0; }); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Advance(LONG i, double* Value) { return GetOfCluster(i, Value, [](const sLayoutCluster& c) { return c.advance; }); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Distance(LONG i, double* Value) { return GetOfCluster(i, Value, [](const sLayoutCluster& c) { return c.distance; }); }
// Clusters that found no place on the path keep their index, so a caller going through 0 to
// ClusterCount - 1 checks this before using a position.
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Placed(LONG i, VARIANT_BOOL* Value) { return GetOfCluster(i, Value, [](const sLayoutCluster& c) { return AsVariantBool(c.placed); }); }
// clang-format on

HRESULT STDMETHODCALLTYPE CRunewayLayout::HitTest(double X, double Y, LONG* Value)
{
    if (!Value)
        return E_POINTER;
    if (!std::isfinite(X) || !std::isfinite(Y))
        return Fail(E_INVALIDARG, L"HitTest needs finite coordinates");
    // Without a layout there is nothing to hit and the answer is -1, since 0 is a valid cluster
    // index.
    return GetValue(Value, layout_ ? layout_->HitTest(X, Y) : -1);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_Width(double* Value)
{
    return GetValue(Value, layout_ ? layout_->Width() : 0.0);
}

// The member pointer chooses the side, so the four bounds share one rule for the time before a
// layout exists: 0.
HRESULT CRunewayLayout::GetBound(double* out, double sPathBounds::*side)
{
    return GetValue(out, layout_ ? layout_->Bounds().*side : 0.0);
}

// clang-format off
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_BoundsLeft(double* Value) { return GetBound(Value, &sPathBounds::left); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_BoundsTop(double* Value) { return GetBound(Value, &sPathBounds::top); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_BoundsRight(double* Value) { return GetBound(Value, &sPathBounds::right); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_BoundsBottom(double* Value) { return GetBound(Value, &sPathBounds::bottom); }
// clang-format on

HRESULT CRunewayLayout::GetCorner(LONG i, LONG corner, double* out, double sPathPoint::*axis)
{
    if (!out)
        return E_POINTER;
    // The corner indexes a fixed array below, so it is checked before use. The numbers run
    // clockwise from the top left.
    if (corner < 0 || corner > 3)
        return Fail(E_INVALIDARG, L"Corner must be 0 (top left), 1 (top right), 2 (bottom right) or 3 (bottom left)");
    const sLayoutCluster* cluster = nullptr;
    const HRESULT hr = ClusterAt(i, &cluster);
    // layout_ needs no test of its own: ClusterAt cannot succeed without one.
    return FAILED(hr) ? hr : GetValue(out, layout_->Cell(static_cast<std::size_t>(i)).corner[corner].*axis);
}

HRESULT CRunewayLayout::GetCentre(LONG i, double* out, double sPathPoint::*axis)
{
    if (!out)
        return E_POINTER;
    const sLayoutCluster* cluster = nullptr;
    const HRESULT hr = ClusterAt(i, &cluster);
    return FAILED(hr) ? hr : GetValue(out, layout_->Centre(static_cast<std::size_t>(i)).*axis);
}

// clang-format off
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_CellX(LONG i, LONG Corner, double* Value) { return GetCorner(i, Corner, Value, &sPathPoint::x); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_CellY(LONG i, LONG Corner, double* Value) { return GetCorner(i, Corner, Value, &sPathPoint::y); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_CenterX(LONG i, double* Value) { return GetCentre(i, Value, &sPathPoint::x); }
HRESULT STDMETHODCALLTYPE CRunewayLayout::get_CenterY(LONG i, double* Value) { return GetCentre(i, Value, &sPathPoint::y); }
// clang-format on

// ---------------------------------------------------------------- drawing

HRESULT STDMETHODCALLTYPE CRunewayLayout::DrawToWindow(LONG Window, double DX, double DY, LONG Color)
{
    // A window handle travels as a 32-bit value; its upper bits are a sign extension.
    const HWND window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(Window));
    // Zero is not a window either and is refused here, before a device context is asked for.
    if (!IsWindow(window))
        return Fail(E_INVALIDARG, L"DrawToWindow needs the handle of a window");
    if (!std::isfinite(DX) || !std::isfinite(DY))
        return Fail(E_INVALIDARG, L"DrawToWindow needs finite offsets");
    if (Color != -1 && (Color < 0 || Color > 0xFFFFFF))
        return Fail(E_INVALIDARG, L"Color must be 0x00BBGGRR or -1 (the window's text colour)");
    // Comes after the argument checks, so wrong arguments are reported even when there is nothing
    // to draw.
    if (!layout_)
        return S_OK;
    return ComBoundary([&] {
        const gdi::TWindowDC dc(window);
        if (!dc)
            return Fail(E_FAIL, L"the window gave no device context");
        // CLR_INVALID takes the place of a colour to ask for the window's own text colour; as the
        // halo's fallback below it asks for the background colour.
        const COLORREF color = Color == -1 ? CLR_INVALID : static_cast<COLORREF>(Color);
        return DrawWithHalo(dc.get(), DX, DY, color, CLR_INVALID, L"DrawToWindow");
    });
}

// Draws the halo first so that the text lies on top of it; if the halo fails, the text is not
// attempted. Both callers make sure that layout_ is set and call from inside a ComBoundary.
HRESULT CRunewayLayout::DrawWithHalo(HDC dc, double dx, double dy, COLORREF color, COLORREF fallback,
                                     const wchar_t* doing)
{
    if (haloWidth_ > 0.0) {
        const COLORREF halo = haloColor_ == -1 ? fallback : static_cast<COLORREF>(haloColor_);
        const HRESULT drawn = LayoutFailed(layout_->DrawHalo(dc, dx, dy, haloWidth_, halo), doing);
        if (FAILED(drawn))
            return drawn;
    }
    return LayoutFailed(layout_->Draw(dc, dx, dy, color), doing);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_HaloWidth(double* Value)
{
    return GetValue(Value, haloWidth_);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_HaloWidth(double value)
{
    // This form refuses NaN as well. The limit comes from sLayout, but the message spells out
    // 16384, so the two must change together.
    if (!(value >= 0.0 && value <= sLayout::MaxHaloWidth))
        return Fail(E_INVALIDARG, L"HaloWidth must be 0 (no halo) to 16384");
    haloWidth_ = value;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::get_HaloColor(LONG* Value)
{
    return GetValue(Value, haloColor_);
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::put_HaloColor(LONG value)
{
    // -1 is kept as it is and resolved at each drawing, because the background depends on the
    // target: white for SaveImage, the window's own for DrawToWindow.
    if (value != -1 && (value < 0 || value > 0xFFFFFF))
        return Fail(E_INVALIDARG, L"HaloColor must be a colour 0x00BBGGRR, or -1 for the background colour");
    haloColor_ = value;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRunewayLayout::SaveImage(BSTR FileName, LONG ImageWidth, LONG ImageHeight)
{
    // The sides and the area are limited separately: 16384 by 4096 passes, 16384 by 4097 has too
    // many pixels although each side is allowed.
    if (ImageWidth < 1 || ImageHeight < 1 || ImageWidth > MaxImageSide || ImageHeight > MaxImageSide ||
        static_cast<long long>(ImageWidth) * ImageHeight > MaxImagePixels)
        return Fail(E_INVALIDARG, L"the image must be 1 to 16384 pixels wide and high, at most 2^26 pixels");
    eImageFormat format = eImageFormat::Png;
    return ComBoundary([&] {
        const std::wstring fileName(FileName ? FileName : L"", SysStringLen(FileName));
        // Settled before any picture memory is taken, so a wrong extension costs nothing.
        if (!ImageFormatOf(fileName, &format))
            return Fail(E_INVALIDARG, L"SaveImage writes .png or .bmp files");

        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = ImageWidth;
        info.bmiHeader.biHeight = -ImageHeight; // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        // The pixel memory behind bits belongs to the bitmap and is valid only as long as it; both
        // last until the file has been written.
        const gdi::TBitmapOwner bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        const gdi::TMemoryDC dc(CreateCompatibleDC(nullptr));
        if (!bitmap || !bits || !dc)
            return Fail(E_OUTOFMEMORY, L"no picture of that size could be made");
        // Four bytes a pixel keep rows aligned without padding: 5 pixels make 20 bytes.
        const UINT stride = static_cast<UINT>(ImageWidth) * 4;
        // Makes every pixel white, the same colour that is passed below as the halo's fallback.
        // Without a layout, this blank picture is what gets saved.
        std::memset(bits, 0xFF, static_cast<size_t>(stride) * static_cast<size_t>(ImageHeight));
        {
            // The inner block ends the selection before the pixels are read, and also when drawing
            // fails and returns early.
            const gdi::TSelection selection(dc.get(), bitmap.get());
            if (layout_) {
                const HRESULT drawn = DrawWithHalo(dc.get(), 0.0, 0.0, RGB(0, 0, 0), RGB(255, 255, 255), L"SaveImage");
                if (FAILED(drawn))
                    return drawn;
            }
            // GDI may hold drawing calls back in a batch; they must have reached the bitmap before
            // its memory is read directly.
            GdiFlush();
        }
        const wchar_t* why = L"";
        const HRESULT saved =
            SaveImageFile(fileName, format, static_cast<const BYTE*>(bits), static_cast<UINT>(ImageWidth),
                          static_cast<UINT>(ImageHeight), stride, &why);
        // Adds the failing step, as SaveImageFile named it, to the message. On success why is
        // ignored, since it may still hold a text set in advance.
        return FAILED(saved) ? Fail(saved, std::wstring(L"SaveImage: ") + why) : S_OK;
    });
}
