// The scriptable path and layout, reached through the module's class objects
// as COM reaches them (no registration; activation by ProgID is in
// registration_test.cpp): IDispatch calls by name as a script makes them,
// errors carried by IErrorInfo, foreign path objects refused, saved pictures
// read back, and no GDI object left behind by drawing and saving.
#include "server_module.h"
#include "support/gdi_slots.h"
#include "support/image_reader.h"
#include "support/window_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
// ERROR_INVALID_DATA is 13, so this is 0x8007000D. It differs from E_INVALIDARG (0x80070057),
// which lets the tests tell malformed path data from an argument of the wrong kind or range.
constexpr HRESULT SyntaxError = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
// The hex literal is too large for a signed 32-bit long, so the cast turns it into the negative
// value that FAILED recognises. The tests expect it where the object is in the wrong state for the
// call: LineTo before any MoveTo, or a question about a point on an empty path.
constexpr HRESULT IllegalMethodCall = static_cast<HRESULT>(0x8000000EL);

// A VARIANT argument that frees what it holds.
struct Arg {
    VARIANT v;
    // The other constructors run this one first, so VariantCopy, which clears its target, and the
    // destructor meet a valid VARIANT. None of the constructors is explicit, which is what lets a
    // test write an argument list as {L"Hello", 10.0, 5}.
    Arg() { VariantInit(&v); }
    Arg(double d) : Arg() { V_VT(&v) = VT_R8, V_R8(&v) = d; }
    Arg(int n) : Arg() { V_VT(&v) = VT_I4, V_I4(&v) = n; }
    // SysAllocString copies the text, so the Arg doesn't depend on the caller's string and its
    // VariantClear frees only its own copy.
    Arg(const wchar_t* s) : Arg() { V_VT(&v) = VT_BSTR, V_BSTR(&v) = SysAllocString(s); }
    // VariantClear releases the interface, so the Arg takes a reference of its own here. d must
    // not be null, because AddRef is called on it.
    Arg(IDispatch* d) : Arg() { V_VT(&v) = VT_DISPATCH, V_DISPATCH(&v) = d, d->AddRef(); }
    // A braced argument list is copied into the vector, so copies do happen. VariantCopy
    // duplicates a BSTR and adds a reference to an interface; a plain copy of the bits would make
    // two destructors free the same thing.
    Arg(const Arg& other) : Arg() { VariantCopy(&v, const_cast<VARIANT*>(&other.v)); }
    ~Arg() { VariantClear(&v); }
};

// What a script's call answered: the result, and the exception it raised.
struct Answer {
    HRESULT hr = E_FAIL;
    Arg value;
    // scode and description are filled only when hr is DISP_E_EXCEPTION. After any other outcome
    // they stay S_OK and empty, so a test that expects a refusal code fails if the call succeeded.
    HRESULT scode = S_OK;
    std::wstring description;
    // Whatever numeric type the member answered with is converted to a double, so callers needn't
    // care whether it was a LONG or a double. If the conversion fails the answer is NAN, which
    // equals nothing and fails EXPECT_EQ and EXPECT_NEAR alike. An empty result converts to 0, not
    // NAN.
    double Number() const
    {
        // The conversion goes into a separate VARIANT, so the answer itself is unchanged. A VT_R8
        // owns no memory, so d needs no VariantClear.
        VARIANT d;
        VariantInit(&d);
        return SUCCEEDED(VariantChangeType(&d, const_cast<VARIANT*>(&value.v), 0, VT_R8)) ? V_R8(&d) : NAN;
    }
    // VT_BOOL as answered, or 1 (no boolean) for anything else.
    VARIANT_BOOL Bool() const { return V_VT(&value.v) == VT_BOOL ? V_BOOL(&value.v) : VARIANT_BOOL(1); }
};

// Calls a member by name with its arguments in written order, as a script
// does (a property put passes its value as the named DISPID_PROPERTYPUT).
Answer Call(IDispatch* object, const wchar_t* name, WORD flags, std::vector<Arg> args = {})
{
    Answer answer;
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    // The name is looked up first, as late binding requires. An unknown name ends the call here
    // with the lookup's own HRESULT and an empty value, without reaching Invoke.
    answer.hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(answer.hr))
        return answer;
    // IDispatch takes its arguments last first: HitTest(x, y) travels as {y, x}. The VARIANTs are
    // copied bit by bit and still belong to args, which outlives the Invoke below, so they must
    // not be cleared here.
    std::vector<VARIANT> reversed;
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        reversed.push_back(it->v);
    // For a property put the new value has to be marked as a named argument with this DISPID; the
    // count of named arguments is then 1 and otherwise 0. DISPPARAMS takes a pointer, hence the
    // local variable.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr,
                         static_cast<UINT>(reversed.size()), flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
    EXCEPINFO exception = {};
    UINT argError = 0;
    // Invoke writes its result straight into the answer's VARIANT, which is empty at this point.
    // From then on Arg's destructor frees a returned string or releases a returned object.
    answer.hr =
        object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &answer.value.v, &exception, &argError);
    // Only DISP_E_EXCEPTION says that EXCEPINFO was filled. The description is copied into a
    // std::wstring here because its BSTR is freed a few lines below.
    if (answer.hr == DISP_E_EXCEPTION) {
        answer.scode = exception.scode;
        answer.description = exception.bstrDescription ? exception.bstrDescription : L"";
    }
    // The caller of Invoke owns these three strings. SysFreeString accepts null, and exception was
    // zeroed beforehand, so the same lines serve a call that raised nothing.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return answer;
}

// Both flags are sent together, as script engines do for an expression such as x =
// obj.TextStart(1), where the syntax can't tell a property with arguments from a method. The
// object then picks whichever kind the member is.
Answer Get(IDispatch* object, const wchar_t* name, std::vector<Arg> args = {})
{
    return Call(object, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, std::move(args));
}

// The flag must be exactly DISPATCH_PROPERTYPUT, since Call compares for equality when it decides
// whether to name the value argument.
Answer Put(IDispatch* object, const wchar_t* name, Arg value)
{
    return Call(object, name, DISPATCH_PROPERTYPUT, {value});
}

// The description of this thread's error information, taken.
std::wstring TakeErrorDescription()
{
    // GetErrorInfo hands over the thread's error object and clears it, so a second call for the
    // same failure finds nothing. Take the description once, right after the failing vtable call.
    // Calls through Invoke bring theirs in EXCEPINFO instead.
    IErrorInfo* info = nullptr;
    // With no error object set GetErrorInfo returns S_FALSE, which SUCCEEDED would let through;
    // hence the comparison with S_OK. The placeholder text makes a lost description visible in the
    // test's message.
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return L"<no error information>";
    BSTR text = nullptr;
    info->GetDescription(&text);
    info->Release();
    return Take(text);
}

// Fixture that makes objects through the module's class factories and checks after each test that
// none is left. Objects held in a test's local Refs are released when the body ends, before
// TearDown asks the module whether it could be unloaded. Keep a Ref out of the fixture's own
// members, or it would still be alive at that check.
class Scriptable : public ::testing::Test {
protected:
    template <class I>
    Ref<I> Create(REFCLSID clsid, REFIID iid)
    {
        Ref<IClassFactory> factory;
        EXPECT_EQ(module_.GetClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(factory.out())), S_OK);
        Ref<I> object;
        if (factory) {
            EXPECT_EQ(factory->CreateInstance(nullptr, iid, reinterpret_cast<void**>(object.out())), S_OK);
        }
        return object;
    }
    Ref<IRunewayPath> NewPath() { return Create<IRunewayPath>(CLSID_RunewayPath, IID_IRunewayPath); }
    Ref<IRunewayLayout> NewLayout() { return Create<IRunewayLayout>(CLSID_RunewayLayout, IID_IRunewayLayout); }

    // A path from SVG path data.
    Ref<IRunewayPath> PathOf(const wchar_t* data)
    {
        // SetSvg replaces the whole content of a new, empty path. If the data is refused the test
        // is marked as failed with the parser's description, and the path is still returned.
        auto path = NewPath();
        BSTR text = SysAllocString(data);
        EXPECT_EQ(path->SetSvg(text), S_OK) << TakeErrorDescription().c_str();
        SysFreeString(text);
        return path;
    }

    // "text" in Liberation Sans (as "Arial") 24 points along path.
    Ref<IRunewayLayout> LaidOut(IRunewayPath* path, const wchar_t* text)
    {
        auto layout = NewLayout();
        BSTR bstr = SysAllocString(text);
        // LayText takes the path as an IDispatch, because a script can hand it any object, so the
        // typed pointer has to be queried first. The point size is set before LayText, the call
        // that builds the clusters.
        auto dispatch = As<IDispatch>(path, IID_IDispatch);
        EXPECT_EQ(layout->put_PointSize(24.0), S_OK);
        EXPECT_EQ(layout->LayText(bstr, dispatch.get()), S_OK) << TakeErrorDescription().c_str();
        SysFreeString(bstr);
        return layout;
    }

    // CanUnloadNow answers S_OK only when no object or server lock is outstanding. A reference
    // leaked by a test body or by the server itself shows up here as a failure of that very test.
    void TearDown() override { EXPECT_EQ(module_.CanUnloadNow(), S_OK) << "every object released"; }

    // Members are destroyed in reverse order of declaration: the module goes first and the
    // apartment last. Swapping the two would take the apartment away while the module is still
    // there.
    Apartment apartment_;
    ServerModule module_;
};

} // namespace

TEST_F(Scriptable, PathAnswersScriptsByName)
{
    auto path = NewPath();
    auto dispatch = As<IDispatch>(path.get(), IID_IDispatch);
    ASSERT_EQ(Call(dispatch.get(), L"SetSvg", DISPATCH_METHOD, {L"M0 0 H100 V100"}).hr, S_OK);
    // 100 to the right and 100 down: 200.
    EXPECT_DOUBLE_EQ(Get(dispatch.get(), L"Length").Number(), 200.0);
    EXPECT_EQ(Get(dispatch.get(), L"IsClosed").Bool(), VARIANT_FALSE);
    struct Case {
        double distance, x, y, angle; // angle counter-clockwise on the screen
    };
    // Distance 150 is 50 down the second leg, at (100, 50). The angle there is -90 because y grows
    // downwards while angles count counter-clockwise. Distances off the path are held to its ends:
    // -5 answers as 0 does, and 500 as 200, the end at (100, 100).
    for (const Case& c : {Case{50, 50, 0, 0}, Case{150, 100, 50, -90}, Case{-5, 0, 0, 0}, Case{500, 100, 100, -90}}) {
        EXPECT_NEAR(Get(dispatch.get(), L"XAt", {c.distance}).Number(), c.x, 1e-9) << c.distance;
        EXPECT_NEAR(Get(dispatch.get(), L"YAt", {c.distance}).Number(), c.y, 1e-9) << c.distance;
        EXPECT_NEAR(Get(dispatch.get(), L"AngleAt", {c.distance}).Number(), c.angle, 1e-9) << c.distance;
    }

    // A circle of radius 50 by two arcs, closed: its length within 1e-4 of 100 pi.
    ASSERT_EQ(Call(dispatch.get(), L"SetSvg", DISPATCH_METHOD, {L"M0 50 A50 50 0 1 1 100 50 A50 50 0 1 1 0 50Z"}).hr,
              S_OK);
    // Half circles of radius 50 add up to a circumference of about 314.16, so the relative
    // tolerance of 1e-4 allows an error of about 0.031.
    EXPECT_NEAR(Get(dispatch.get(), L"Length").Number(), 100 * Pi, 100 * Pi * 1e-4);
    EXPECT_EQ(Get(dispatch.get(), L"IsClosed").Bool(), VARIANT_TRUE);
    // A lone move draws nothing: closed, as the flat call answers.
    ASSERT_EQ(Call(dispatch.get(), L"SetSvg", DISPATCH_METHOD, {L"M0 0 L100 0 L100 100 Z M500 500"}).hr, S_OK);
    EXPECT_EQ(Get(dispatch.get(), L"IsClosed").Bool(), VARIANT_TRUE);
    EXPECT_EQ(Put(dispatch.get(), L"Tolerance", {0.5}).hr, S_OK);
    EXPECT_DOUBLE_EQ(Get(dispatch.get(), L"Tolerance").Number(), 0.5);
}

TEST_F(Scriptable, PathSegmentsByCalls)
{
    // Here the path is built through the vtable, one segment per call. Each segment starts where
    // the one before ended, so the order of the calls fixes the length worked out below.
    auto path = NewPath();
    EXPECT_EQ(path->MoveTo(0, 0), S_OK);
    // From (0, 0) to (30, 40) is a 3-4-5 triangle: length 50.
    EXPECT_EQ(path->LineTo(30, 40), S_OK);
    EXPECT_EQ(path->QuadTo(30, 40, 60, 80), S_OK); // a straight quadratic: 50 more
    // All three points equal the current point (60, 80), so this cubic has no extent. It must be
    // accepted and add 0 to the length.
    EXPECT_EQ(path->CubicTo(60, 80, 60, 80, 60, 80), S_OK);
    // From (60, 80) to (80, 80) the chord is 20, exactly twice the radius, so the arc is a half
    // circle whatever the large-arc flag says: 10 pi, about 31.42.
    EXPECT_EQ(path->ArcTo(10, 10, 0, VARIANT_FALSE, VARIANT_TRUE, 80, 80), S_OK); // a half circle of radius 10
    EXPECT_EQ(path->Close(), S_OK);
    double length = 0;
    ASSERT_EQ(path->get_Length(&length), S_OK);
    // Close adds the straight line from (80, 80) back to (0, 0), about 113.14. Together: 50 + 50 +
    // 0 + 31.42 + 113.14, about 244.55.
    EXPECT_NEAR(length, 100 + 10 * Pi + std::hypot(80.0, 80.0), 1e-3);
    VARIANT_BOOL closed = VARIANT_FALSE;
    EXPECT_EQ(path->get_IsClosed(&closed), S_OK);
    EXPECT_EQ(closed, VARIANT_TRUE);
    EXPECT_EQ(path->Clear(), S_OK);
    // An empty path still has a length, so this succeeds. Asking an empty path for a point is an
    // error, as PathErrorsExplainThemselves checks.
    EXPECT_EQ(path->get_Length(&length), S_OK);
    EXPECT_EQ(length, 0.0) << "an empty path is 0 long";
}

// Each refusal: its HRESULT, and a description in IErrorInfo saying why,
// through the vtable and through a script's exception alike.
TEST_F(Scriptable, PathErrorsExplainThemselves)
{
    // The path starts out 100 long. Each refused SetSvg below must leave that length, which shows
    // that bad data neither clears the path nor leaves the segments parsed before the error.
    auto path = PathOf(L"M0 0 L100 0");
    auto support = As<ISupportErrorInfo>(path.get(), IID_ISupportErrorInfo);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IRunewayPath), S_OK);

    struct SvgCase {
        const wchar_t* data;
        const wchar_t* message;
    };
    // Offsets count characters from 0. "M 10 10 L 20" has 12 characters, so the missing y is
    // reported at 12, the end of the text. In the arc case the 2 at offset 14 stands where a flag
    // must be 0 or 1.
    const SvgCase svg[] = {
        {L"M 10 10 L 20", L"offset 12: a number expected"},
        {L"L 10 10", L"offset 0: path data must begin with M or m"},
        {L"M 0 0 A 1 1 0 2 0 5 5", L"offset 14: an arc flag"},
        {L"M 0 0 L 5 \u00e9", L"offset 10: a number expected"},
        {L"M 0 0 X 5", L"offset 6: a command letter"},
    };
    for (const SvgCase& c : svg) {
        BSTR data = SysAllocString(c.data);
        EXPECT_EQ(path->SetSvg(data), SyntaxError);
        SysFreeString(data);
        // The error object belongs to the thread and a later call may replace it, so the
        // description is taken before get_Length runs.
        const std::wstring description = TakeErrorDescription();
        EXPECT_NE(description.find(c.message), std::wstring::npos) << description.c_str();
        double length = 0;
        path->get_Length(&length);
        EXPECT_DOUBLE_EQ(length, 100.0) << "nothing half-built";
    }

    auto empty = NewPath();
    double value = 0;
    // A line needs a current point, which only a path with a MoveTo has. The argument is fine and
    // the state is not, hence IllegalMethodCall rather than E_INVALIDARG.
    EXPECT_EQ(empty->LineTo(1, 1), IllegalMethodCall);
    EXPECT_NE(TakeErrorDescription().find(L"MoveTo"), std::wstring::npos);
    EXPECT_EQ(empty->get_XAt(0, &value), IllegalMethodCall);
    EXPECT_NE(TakeErrorDescription().find(L"empty"), std::wstring::npos);
    EXPECT_EQ(path->LineTo(NAN, 0), E_INVALIDARG);
    EXPECT_NE(TakeErrorDescription().find(L"finite"), std::wstring::npos);
    // 1e101 is finite but beyond the limit of 1e100, so it must be refused with a different
    // message from the one NAN gets.
    EXPECT_EQ(path->LineTo(1e101, 0), E_INVALIDARG);
    EXPECT_NE(TakeErrorDescription().find(L"1e100"), std::wstring::npos);
    EXPECT_EQ(path->put_Tolerance(0.0), E_INVALIDARG);
    EXPECT_NE(TakeErrorDescription().find(L"Tolerance"), std::wstring::npos);
    EXPECT_EQ(path->get_Length(nullptr), E_POINTER);

    auto dispatch = As<IDispatch>(path.get(), IID_IDispatch);
    // The same kind of syntax error seen from a script: Invoke itself answers DISP_E_EXCEPTION and
    // the real code moves into scode. "M 1 1 L" has 7 characters, so the number is expected at
    // offset 7.
    const Answer answer = Call(dispatch.get(), L"SetSvg", DISPATCH_METHOD, {L"M 1 1 L"});
    EXPECT_EQ(answer.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(answer.scode, SyntaxError);
    EXPECT_NE(answer.description.find(L"offset 7"), std::wstring::npos) << answer.description.c_str();
}

TEST_F(Scriptable, LayoutAnswersScriptsByName)
{
    auto path = PathOf(L"M 20 100 L 480 100");
    auto pathDispatch = As<IDispatch>(path.get(), IID_IDispatch);
    auto layout = As<IDispatch>(NewLayout().get(), IID_IDispatch);
    ASSERT_EQ(Put(layout.get(), L"FaceName", {L"Arial"}).hr, S_OK);
    ASSERT_EQ(Put(layout.get(), L"PointSize", {24.0}).hr, S_OK);
    ASSERT_EQ(Put(layout.get(), L"StartOffset", {10.0}).hr, S_OK);
    ASSERT_EQ(Call(layout.get(), L"LayText", DISPATCH_METHOD, {L"Hello", pathDispatch.get()}).hr, S_OK);
    ASSERT_EQ(Get(layout.get(), L"ClusterCount").Number(), 5);

    // The path begins at x = 20 and the start offset is 10, so the first cluster must begin at x =
    // 30. Each pass then takes the end of one cluster as the expected start of the next.
    double previousEnd = 30.0, advances = 0.0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Get(layout.get(), L"TextStart", {i}).Number(), i);
        EXPECT_EQ(Get(layout.get(), L"TextLength", {i}).Number(), 1);
        EXPECT_NE(Get(layout.get(), L"Placed", {i}).Bool(), VARIANT_FALSE);
        const double x = Get(layout.get(), L"ClusterX", {i}).Number();
        const double advance = Get(layout.get(), L"Advance", {i}).Number();
        EXPECT_NEAR(x, previousEnd, 1e-6) << "clusters follow each other on the line";
        EXPECT_NEAR(Get(layout.get(), L"ClusterY", {i}).Number(), 100.0, 1e-6) << "the baseline lies on the path";
        EXPECT_NEAR(Get(layout.get(), L"ClusterAngle", {i}).Number(), 0.0, 1e-9);
        // Distance runs along the path to the middle of the cluster, whereas ClusterX is the
        // screen position of its start. Taking off the path's own start at x = 20 gives, for the
        // first cluster, 10 plus half its advance.
        EXPECT_NEAR(Get(layout.get(), L"Distance", {i}).Number(), x - 20 + advance / 2, 1e-6);
        // Half-way along its advance, a little above the baseline: inside its cell.
        EXPECT_EQ(Call(layout.get(), L"HitTest", DISPATCH_METHOD, {x + advance / 2, 95.0}).Number(), i);
        previousEnd = x + advance;
        advances += advance;
    }
    EXPECT_NEAR(Get(layout.get(), L"Width").Number(), advances, 1e-6);
    EXPECT_EQ(Call(layout.get(), L"HitTest", DISPATCH_METHOD, {250.0, 100.0}).Number(), -1) << "past the text";
    EXPECT_EQ(Call(layout.get(), L"HitTest", DISPATCH_METHOD, {40.0, 160.0}).Number(), -1) << "below it";
    EXPECT_LT(Get(layout.get(), L"BoundsTop").Number(), 100.0);
    EXPECT_NEAR(Get(layout.get(), L"BoundsLeft").Number(), 30.0, 1e-6);
    EXPECT_NEAR(Get(layout.get(), L"BoundsRight").Number(), previousEnd, 1e-6);

    // With five clusters, index 5 is the first invalid one. The message names the valid range, so
    // it has to be built from the actual count.
    const Answer outside = Get(layout.get(), L"ClusterX", {5});
    EXPECT_EQ(outside.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(outside.scode, E_INVALIDARG);
    EXPECT_NE(outside.description.find(L"outside 0..4"), std::wstring::npos) << outside.description.c_str();

    // Fitted to a length by spacing and glyphs: what fit did, by name.
    EXPECT_EQ(Get(layout.get(), L"GlyphScale").Number(), 1.0);
    // The fit settings take effect with the next LayText, so the text has to be laid again before
    // Width and GlyphScale are read.
    ASSERT_EQ(Put(layout.get(), L"Fit", {2}).hr, S_OK);
    ASSERT_EQ(Put(layout.get(), L"FitLength", {300.0}).hr, S_OK);
    ASSERT_EQ(Call(layout.get(), L"LayText", DISPATCH_METHOD, {L"Hello", pathDispatch.get()}).hr, S_OK);
    EXPECT_EQ(Get(layout.get(), L"Fit").Number(), 2);
    EXPECT_EQ(Get(layout.get(), L"FitLength").Number(), 300.0);
    EXPECT_NEAR(Get(layout.get(), L"Width").Number(), 300.0, 0.5);
    // Five 24-point letters are far shorter than 300: the glyphs at most
    // double, the rest between the clusters.
    EXPECT_EQ(Get(layout.get(), L"GlyphScale").Number(), 2.0);
    // Five clusters have four gaps. If the plain advances came to 55, say, the doubled glyphs
    // would take 110 and each gap would get (300 - 110) / 4 = 47.5.
    EXPECT_NEAR(Get(layout.get(), L"FitSpacing").Number(), (300.0 - 2.0 * advances) / 4, 1e-6);
}

TEST_F(Scriptable, LayoutSettingsRefuseValuesOutOfRange)
{
    auto layout = NewLayout();
    BSTR longName = SysAllocString(L"A face name of more than thirty-one characters");
    // The setters run here, in written order, while the array is initialised; the loop further
    // down only compares the stored results. The second member is the property's name, printed
    // when a value was accepted. A face name has to fit LOGFONT's 32 characters including the
    // terminating zero, so 31 is the longest.
    const std::pair<HRESULT, const wchar_t*> refusals[] = {
        {layout->put_PointSize(0.0), L"PointSize"},
        {layout->put_PointSize(NAN), L"PointSize"},
        {layout->put_TextAlign(3), L"TextAlign"},
        {layout->put_CharAlign(4), L"CharAlign"},
        {layout->put_Orientation(2), L"Orientation"},
        {layout->put_Direction(-1), L"Direction"},
        {layout->put_StartOffset(INFINITY), L"StartOffset"},
        {layout->put_Rotation(NAN), L"Rotation"},
        {layout->put_LetterSpacing(NAN), L"LetterSpacing"},
        {layout->put_KeepUpright(2), L"KeepUpright"},
        {layout->put_KeepUpright(-1), L"KeepUpright"},
        {layout->put_Offset(-1), L"Offset"},
        {layout->put_Offset(NAN), L"Offset"},
        {layout->put_Side(4), L"Side"},
        {layout->put_Overflow(4), L"Overflow"},
        {layout->put_Fit(4), L"Fit"},
        {layout->put_Fit(-1), L"Fit"},
        {layout->put_FitLength(-1), L"FitLength"},
        {layout->put_FitLength(NAN), L"FitLength"},
        {layout->put_BendLimit(-1), L"BendLimit"},
        {layout->put_BendLimit(180.5), L"BendLimit"},
        {layout->put_BendLimit(NAN), L"BendLimit"},
        {layout->put_RangeStart(INFINITY), L"RangeStart"},
        {layout->put_RangeEnd(NAN), L"RangeEnd"},
        {layout->put_FaceName(longName), L"FaceName"},
        // Distances within the limit the flat call keeps to.
        {layout->put_StartOffset(1.0001e100), L"StartOffset"},
        {layout->put_StartOffset(-1e308), L"StartOffset"},
        {layout->put_LetterSpacing(1e308), L"LetterSpacing"},
        {layout->put_LetterSpacing(-1.0001e100), L"LetterSpacing"},
    };
    // longName can be freed only now, because put_FaceName uses it while the array above is being
    // built.
    SysFreeString(longName);
    for (const auto& refusal : refusals)
        EXPECT_EQ(refusal.first, E_INVALIDARG) << refusal.second;
    // The limit itself is allowed: exactly 1e100 in either direction passes, while 1.0001e100 was
    // refused above. Both distances then go back to 0.
    EXPECT_EQ(layout->put_StartOffset(-1e100), S_OK);
    EXPECT_EQ(layout->put_LetterSpacing(1e100), S_OK);
    EXPECT_EQ(layout->put_StartOffset(0), S_OK);
    EXPECT_EQ(layout->put_LetterSpacing(0), S_OK);

    // The values stay the defaults.
    double size = 0;
    // The starting values differ from the defaults expected below, so a getter that succeeds
    // without writing anything can't pass.
    LONG align = -1, line = -1, orientation = -1;
    BSTR face = nullptr;
    layout->get_PointSize(&size);
    layout->get_TextAlign(&align);
    layout->get_CharAlign(&line);
    layout->get_Orientation(&orientation);
    layout->get_FaceName(&face);
    EXPECT_EQ(size, 12.0);
    EXPECT_EQ(align, TXT_AL_LEFT);
    EXPECT_EQ(line, 3) << "the baseline";
    EXPECT_EQ(orientation, CO_DIR_ORT);
    EXPECT_EQ(Take(face), L"Arial");
    LONG keepUpright = -1;
    VARIANT_BOOL previouslyFlipped = VARIANT_TRUE;
    layout->get_KeepUpright(&keepUpright);
    layout->get_PreviouslyFlipped(&previouslyFlipped);
    EXPECT_EQ(keepUpright, 0) << "never flip";
    EXPECT_EQ(previouslyFlipped, VARIANT_FALSE);
    LONG fit = -1;
    double fitLength = -1;
    layout->get_Fit(&fit);
    layout->get_FitLength(&fitLength);
    EXPECT_EQ(fit, 0) << "no fit";
    EXPECT_EQ(fitLength, 0.0);

    // Before any LayText the layout is empty.
    LONG count = -1, hit = 0;
    EXPECT_EQ(layout->get_ClusterCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(layout->HitTest(0, 0, &hit), S_OK);
    EXPECT_EQ(hit, -1);
}

// Each setting reaches the layout as the type library describes it: measured
// on a line going down the screen (angle -90), 200 long.
TEST_F(Scriptable, LayoutSettingsReachTheLayout)
{
    auto path = PathOf(L"M 100 50 V 250");
    auto pathDispatch = As<IDispatch>(path.get(), IID_IDispatch);
    // A copy of what one layout answered. The vectors run in parallel, one entry per cluster in
    // the layout's order, so index i means the same cluster in each of them.
    struct Laid {
        std::vector<LONG> starts;
        std::vector<double> x, angle, advance, distance;
        double width = 0;
    };
    // Builds a new layout for each call and applies set to its defaults before LayText. No setting
    // carries over from one check to the next, so a difference from plain comes from the settings
    // made in that lambda.
    auto lay = [&](const std::function<void(IRunewayLayout*)>& set, const wchar_t* text = L"abc") {
        auto layout = NewLayout();
        set(layout.get());
        BSTR bstr = SysAllocString(text);
        EXPECT_EQ(layout->LayText(bstr, pathDispatch.get()), S_OK) << TakeErrorDescription().c_str();
        SysFreeString(bstr);
        Laid laid;
        LONG count = 0;
        layout->get_ClusterCount(&count);
        for (LONG i = 0; i < count; ++i) {
            LONG start = 0;
            double x = 0, angle = 0, advance = 0, distance = 0;
            layout->get_TextStart(i, &start);
            layout->get_ClusterX(i, &x);
            layout->get_ClusterAngle(i, &angle);
            layout->get_Advance(i, &advance);
            layout->get_Distance(i, &distance);
            laid.starts.push_back(start);
            laid.x.push_back(x);
            laid.angle.push_back(angle);
            laid.advance.push_back(advance);
            laid.distance.push_back(distance);
        }
        layout->get_Width(&laid.width);
        return laid;
    };
    // Where the text begins and ends along the path.
    auto begin = [](const Laid& l) { return l.distance.front() - l.advance.front() / 2; };
    // Distance points to a cluster's middle, so half its advance leads to its edge. Both lambdas
    // need at least one cluster, and clusters whose distance grows with their index; a flipped
    // text runs the other way and is measured differently below.
    auto end = [](const Laid& l) { return l.distance.back() + l.advance.back() / 2; };

    // Default settings throughout; the later checks compare against this result.
    const Laid plain = lay([](IRunewayLayout*) {});
    ASSERT_EQ(plain.starts, (std::vector<LONG>{0, 1, 2}));
    EXPECT_NEAR(plain.angle[0], -90.0, 1e-9) << "turned with the path";
    EXPECT_NEAR(plain.x[0], 100.0, 1e-9) << "the baseline on the path";
    EXPECT_NEAR(begin(plain), 0.0, 1e-9);

    // With CO_DIR_VERT the glyphs stand upright although the path runs down, so the angle is 0
    // instead of -90.
    EXPECT_NEAR(lay([](IRunewayLayout* l) { l->put_Orientation(CO_DIR_VERT); }).angle[0], 0.0, 1e-9);
    // The rotation is added to the path's angle, counter-clockwise: -90 + 30 = -60.
    EXPECT_NEAR(lay([](IRunewayLayout* l) { l->put_Rotation(30); }).angle[0], -60.0, 1e-9);
    EXPECT_GT(std::fabs(lay([](IRunewayLayout* l) { l->put_CharAlign(CH_AL_TOP); }).x[0] - 100.0), 1.0)
        << "the top of the cell on the path moves the baseline off it";

    // StartOffset places the anchor and TextAlign says which part of the text sits on it. Here the
    // middle of the text falls at 100, and in the next case its right end does.
    const Laid centred = lay([](IRunewayLayout* l) {
        l->put_StartOffset(100);
        l->put_TextAlign(TXT_AL_CENTER);
    });
    EXPECT_NEAR((begin(centred) + end(centred)) / 2, 100.0, 1e-6);
    const Laid right = lay([](IRunewayLayout* l) {
        l->put_StartOffset(100);
        l->put_TextAlign(TXT_AL_RIGHT);
    });
    EXPECT_NEAR(end(right), 100.0, 1e-6);

    const Laid spaced = lay([](IRunewayLayout* l) { l->put_LetterSpacing(5); });
    // Spacing goes between clusters, so the distance from one middle to the next grows by exactly
    // the 5 asked for.
    EXPECT_NEAR(spaced.distance[1] - spaced.distance[0], plain.distance[1] - plain.distance[0] + 5, 1e-6);
    EXPECT_GT(spaced.width, plain.width);

    // "ab" and a Hebrew letter: left to right, in their order; right to
    // left, the letter first and "ab" kept as a left-to-right run.
    EXPECT_EQ(lay([](IRunewayLayout* l) { l->put_Direction(1); }, L"ab \u05d0").starts,
              (std::vector<LONG>{0, 1, 2, 3}));
    // The entries are positions in the text, listed in the order the clusters are laid: the Hebrew
    // letter (3), the space (2), then "a" (0) and "b" (1).
    EXPECT_EQ(lay([](IRunewayLayout* l) { l->put_Direction(2); }, L"ab \u05d0").starts,
              (std::vector<LONG>{3, 2, 0, 1}));

    // The path runs down the screen, straight through the vertical: keep
    // upright flips it only when it was flipped before, and says so.
    for (const VARIANT_BOOL before : {VARIANT_FALSE, VARIANT_TRUE}) {
        VARIANT_BOOL flipped = VARIANT_FALSE;
        LONG placed = -1;
        // Laid doesn't record the flip or the number of clusters placed, so kept serves for the
        // positions and a second layout with the same upright settings is asked for those two
        // answers.
        const Laid kept = lay([&](IRunewayLayout* l) {
            l->put_KeepUpright(1);
            l->put_PreviouslyFlipped(before);
            l->put_StartOffset(100);
            l->put_TextAlign(TXT_AL_CENTER);
        });
        auto layout = NewLayout();
        layout->put_KeepUpright(1);
        layout->put_PreviouslyFlipped(before);
        BSTR bstr = SysAllocString(L"abc");
        ASSERT_EQ(layout->LayText(bstr, pathDispatch.get()), S_OK);
        SysFreeString(bstr);
        EXPECT_EQ(layout->get_Flipped(&flipped), S_OK);
        EXPECT_EQ(flipped, before);
        EXPECT_EQ(layout->get_PlacedCount(&placed), S_OK);
        EXPECT_EQ(placed, 3);
        // A flipped text is read from the other end of the path, so its glyphs turn by 180
        // degrees: -90 becomes 90.
        EXPECT_NEAR(kept.angle[0], before ? 90.0 : -90.0, 1e-9);
        // When the text is flipped, the distances fall as the index rises, so the first and last
        // cluster can't simply be taken as begin and end. The smallest and largest edge give the
        // span either way; the starting values lie far outside a path 200 long.
        double from = 1e9, to = -1e9;
        for (std::size_t i = 0; i < kept.distance.size(); ++i) {
            from = std::min(from, kept.distance[i] - kept.advance[i] / 2);
            to = std::max(to, kept.distance[i] + kept.advance[i] / 2);
        }
        EXPECT_NEAR((from + to) / 2, 100.0, 1e-6) << "still centred: the span read from its far end";
    }

    // Offset from the line going down: its left is screen right.
    EXPECT_NEAR(lay([](IRunewayLayout* l) { l->put_Offset(12); }).x[0], 112.0, 1e-9);
    // Side 1 puts the offset on the other side of the path: 100 - 12 = 88, against 100 + 12 = 112
    // with the default side.
    EXPECT_NEAR(lay([](IRunewayLayout* l) {
                    l->put_Offset(12);
                    l->put_Side(1);
                }).x[0],
                88.0, 1e-9);

    // Text longer than the path: dropped from its end, or refused with a description.
    const std::wstring tooLong(60, L'm');
    // Sixty letters "m" at the default 12 points don't fit into 200. Mode 2 drops clusters from
    // the end and succeeds; mode 3 makes LayText fail.
    for (const LONG overflow : {2L, 3L}) {
        auto layout = NewLayout();
        layout->put_Overflow(overflow);
        BSTR bstr = SysAllocString(tooLong.c_str());
        const HRESULT hr = layout->LayText(bstr, pathDispatch.get());
        SysFreeString(bstr);
        LONG count = -1, done = -1, placed = -1;
        layout->get_ClusterCount(&count);
        layout->get_Overflowed(&done);
        layout->get_PlacedCount(&placed);
        // The layout is new, so staying as it was means no clusters at all.
        if (overflow == 3) {
            EXPECT_EQ(hr, E_FAIL);
            EXPECT_NE(TakeErrorDescription().find(L"Overflow"), std::wstring::npos);
            EXPECT_EQ(count, 0) << "the layout stays as it was";
            continue;
        }
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(done, 2);
        EXPECT_GT(count, 0);
        EXPECT_LT(count, 60);
        // Dropped clusters are gone from the layout and not merely marked as unplaced, so both
        // counts agree.
        EXPECT_EQ(placed, count);
    }

    // Fitted to the path's 200 by spacing (the advances stay), or to a given
    // length by the glyphs too.
    const Laid fitted = lay([](IRunewayLayout* l) { l->put_Fit(1); });
    EXPECT_NEAR(fitted.width, 200.0, 0.5);
    // The comparison is exact on purpose: fitting by spacing may move the clusters but must not
    // touch a single advance.
    EXPECT_EQ(fitted.advance, plain.advance);
    const Laid scaled = lay([](IRunewayLayout* l) {
        l->put_Fit(2);
        // 15 is less than "abc" takes at 12 points, so this time the glyphs have to shrink.
        l->put_FitLength(15);
    });
    EXPECT_NEAR(scaled.width, 15.0, 0.5);
    EXPECT_LT(scaled.advance[0], plain.advance[0]);

    const Laid large = lay([](IRunewayLayout* l) { l->put_PointSize(24); });
    // 24 points against the default 12 gives about twice the width. The margin of 0.2 allows for
    // advances that don't scale exactly with the size.
    EXPECT_NEAR(large.width / plain.width, 2.0, 0.2);
    const Laid bold = lay([](IRunewayLayout* l) { l->put_Bold(VARIANT_TRUE); }, L"mmmm");
    const Laid regular = lay([](IRunewayLayout*) {}, L"mmmm");
    EXPECT_GT(bold.width, regular.width);
}

// A label centred on a right-angled corner, by name as a script sets it:
// refused beyond the bend limit with a description, moved along its range to
// keep within it; the layout says where it went and how much it bends.
TEST_F(Scriptable, BendLimitRefusesOrMovesALabelFromScripts)
{
    // The path goes 280 to the right and then 280 up: 560 long, with the corner at distance 280. A
    // label centred at 290 therefore lies across the corner and bends by the full 90 degrees.
    auto path = PathOf(L"M 20 300 H 300 V 20");
    auto pathDispatch = As<IDispatch>(path.get(), IID_IDispatch);
    auto layout = As<IDispatch>(NewLayout().get(), IID_IDispatch);
    ASSERT_EQ(Put(layout.get(), L"PointSize", {18.0}).hr, S_OK);
    ASSERT_EQ(Put(layout.get(), L"TextAlign", {1}).hr, S_OK);
    ASSERT_EQ(Put(layout.get(), L"StartOffset", {290.0}).hr, S_OK);
    ASSERT_EQ(Call(layout.get(), L"LayText", DISPATCH_METHOD, {L"Corner", pathDispatch.get()}).hr, S_OK);
    EXPECT_NEAR(Get(layout.get(), L"LargestBend").Number(), 90.0, 1e-9);
    EXPECT_EQ(Get(layout.get(), L"Anchor").Number(), 290.0);

    // Changing the limit leaves the present layout alone; it is applied by the next LayText. No
    // range has been given yet, so the label can't be moved and 90 degrees against a limit of 45
    // is refused.
    ASSERT_EQ(Put(layout.get(), L"BendLimit", {45.0}).hr, S_OK);
    EXPECT_EQ(Get(layout.get(), L"BendLimit").Number(), 45.0);
    const Answer refused = Call(layout.get(), L"LayText", DISPATCH_METHOD, {L"Bent", pathDispatch.get()});
    EXPECT_EQ(refused.hr, DISP_E_EXCEPTION);
    EXPECT_NE(refused.description.find(L"BendLimit"), std::wstring::npos) << refused.description.c_str();
    // "Bent" would give 4 clusters. The 6 are those of "Corner", so the refused call replaced
    // nothing.
    EXPECT_EQ(Get(layout.get(), L"ClusterCount").Number(), 6) << "the layout stays as it was";

    // The range covers the whole path, from 0 to 560, and gives LayText room to move the label
    // away from the corner.
    ASSERT_EQ(Put(layout.get(), L"RangeStart", {0.0}).hr, S_OK);
    ASSERT_EQ(Put(layout.get(), L"RangeEnd", {560.0}).hr, S_OK);
    EXPECT_EQ(Get(layout.get(), L"RangeEnd").Number(), 560.0);
    ASSERT_EQ(Call(layout.get(), L"LayText", DISPATCH_METHOD, {L"Moved", pathDispatch.get()}).hr, S_OK);
    EXPECT_EQ(Get(layout.get(), L"LargestBend").Number(), 0.0) << "wholly on one side of the corner";
    // Which side of the corner is chosen is left open: the anchor must only have moved and still
    // lie within the range.
    const double anchor = Get(layout.get(), L"Anchor").Number();
    EXPECT_NE(anchor, 290.0);
    EXPECT_GE(anchor, 0.0);
    EXPECT_LE(anchor, 560.0);
    const Answer bad = Put(layout.get(), L"BendLimit", {-5.0});
    EXPECT_EQ(bad.scode, E_INVALIDARG);
    EXPECT_NE(bad.description.find(L"BendLimit"), std::wstring::npos) << bad.description.c_str();
}

// A path object of another kind, or a foreign object answering every
// interface with itself, is refused and gets its references back.
TEST_F(Scriptable, ForeignPathObjectsAreRefused)
{
    // It claims to be any interface it is asked for, so a successful QueryInterface proves nothing
    // about what lies behind the pointer. LayText has to recognise its own path objects some other
    // way, without calling members that this class doesn't have.
    class AnswersEverything : public IDispatch {
    public:
        LONG refs = 1;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
        {
            *ppv = this;
            // QueryInterface must return a counted reference. The count lets the test see whether
            // LayText gives back each one it obtained.
            AddRef();
            return S_OK;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
        // The object lives on the stack, so reaching zero must not delete it.
        ULONG STDMETHODCALLTYPE Release() override { return --refs; }
        HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
        {
            return E_NOTIMPL;
        }
    } foreign;

    auto layout = NewLayout();
    BSTR text = SysAllocString(L"abc");
    EXPECT_EQ(layout->LayText(text, &foreign), E_INVALIDARG);
    EXPECT_NE(TakeErrorDescription().find(L"RunewayPath"), std::wstring::npos);
    // The count is back to the initial 1: whatever LayText acquired while examining the object was
    // released on the refusal path too.
    EXPECT_EQ(foreign.refs, 1);
    // A layout made by the same module is a real object of the server but still not a path, so
    // coming from this module isn't enough.
    auto other = As<IDispatch>(NewLayout().get(), IID_IDispatch);
    EXPECT_EQ(layout->LayText(text, other.get()), E_INVALIDARG);
    EXPECT_EQ(layout->LayText(text, nullptr), E_INVALIDARG);
    auto empty = NewPath();
    // An empty path is the right kind of object in the wrong state, hence IllegalMethodCall
    // instead of the E_INVALIDARG above.
    EXPECT_EQ(layout->LayText(text, As<IDispatch>(empty.get(), IID_IDispatch).get()), IllegalMethodCall);
    EXPECT_NE(TakeErrorDescription().find(L"empty"), std::wstring::npos);
    SysFreeString(text);
    LONG count = -1;
    layout->get_ClusterCount(&count);
    EXPECT_EQ(count, 0) << "nothing laid";
}

// The saved picture has the size asked for, and its ink lies within the
// layout's bounds (grown by a pixel for anti-aliasing).
TEST_F(Scriptable, SaveImageWritesPngAndBmp)
{
    auto path = PathOf(L"M 20 150 Q 200 0 380 150");
    // Latin, Cyrillic and right-to-left Arabic in one text, on a curve, so the bounds are tested
    // with mixed scripts and turned glyphs.
    auto layout = LaidOut(path.get(), L"Gr\u00fc\u00dfe, \u043c\u0438\u0440, \u0633\u0644\u0627\u0645");
    double left = 0, top = 0, right = 0, bottom = 0;
    layout->get_BoundsLeft(&left);
    layout->get_BoundsTop(&top);
    layout->get_BoundsRight(&right);
    layout->get_BoundsBottom(&bottom);

    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    // The extension chooses the format, and the upper-case .BMP checks that its case doesn't
    // matter.
    for (const wchar_t* name : {L"rw-scriptable.png", L"rw-scriptable.BMP"}) {
        SCOPED_TRACE(testing::Message() << name);
        const std::wstring file = std::wstring(folder) + name;
        // A file left over from an earlier run must not be taken for the picture saved now.
        DeleteFileW(file.c_str());
        BSTR bstr = SysAllocString(file.c_str());
        ASSERT_EQ(layout->SaveImage(bstr, 400, 180), S_OK) << TakeErrorDescription().c_str();
        SysFreeString(bstr);
        DecodedImage image;
        ASSERT_EQ(ReadImage(file, &image), S_OK);
        EXPECT_EQ(image.width, 400u);
        EXPECT_EQ(image.height, 180u);
        EXPECT_GT(image.InkCount(), 200u);
        size_t outside = 0;
        for (UINT y = 0; y < image.height; ++y) {
            for (UINT x = 0; x < image.width; ++x) {
                // The mask drops the top byte and keeps the colour, so any pixel that isn't pure
                // white counts as ink, even the faintest edge.
                const bool ink = (image.pixels[y * image.width + x] & 0xFFFFFF) != 0xFFFFFF;
                // Pixel x covers x to x + 1, so on the left and top its far edge is compared. With
                // left = 30, pixel 27 is outside (28 < 29) and pixel 28 is still within the
                // one-pixel margin.
                outside += ink && (x + 1 < left - 1 || x > right + 1 || y + 1 < top - 1 || y > bottom + 1);
            }
        }
        EXPECT_EQ(outside, 0u);
        DeleteFileW(file.c_str());
    }

    const std::wstring missingFolder = std::wstring(folder) + L"rw-no-such-folder\\picture.png";
    struct Refusal {
        std::wstring file;
        LONG width, height;
        const wchar_t* message;
    };
    // The sizes 0 and 16385 lie just beyond either end of the allowed range. The last case has a
    // valid name and size and fails only when the file is to be created.
    const Refusal refusals[] = {
        {std::wstring(folder) + L"picture.gif", 10, 10, L".png or .bmp"},
        {std::wstring(folder) + L"picture.png", 0, 10, L"1 to 16384"},
        {std::wstring(folder) + L"picture.png", 10, 16385, L"1 to 16384"},
        {missingFolder, 10, 10, L"cannot be created"},
    };
    for (const Refusal& r : refusals) {
        BSTR bstr = SysAllocString(r.file.c_str());
        // The cases may fail with different codes, so only the failure itself and the description
        // are checked.
        EXPECT_TRUE(FAILED(layout->SaveImage(bstr, r.width, r.height))) << r.message;
        SysFreeString(bstr);
        EXPECT_NE(TakeErrorDescription().find(r.message), std::wstring::npos) << r.message;
    }
}

TEST_F(Scriptable, DrawToWindowDrawsOnTheWindow)
{
    auto path = PathOf(L"M 10 60 L 390 60");
    auto layout = LaidOut(path.get(), L"Window text");
    // STATIC is a system window class, so nothing has to be registered. The window is topmost and
    // visible because its content is captured before and after the drawing.
    const HWND window = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr,
                                        nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    UpdateWindow(window);
    const std::unique_ptr<DibCanvas> before = CaptureSteadyClient(window);
    // The method takes the window as a LONG. Window handles have only 32 significant bits, even in
    // a 64-bit process, so the narrowing cast loses nothing.
    EXPECT_EQ(layout->DrawToWindow(static_cast<LONG>(reinterpret_cast<LONG_PTR>(window)), 0, 0, RGB(0, 0, 255)), S_OK)
        << TakeErrorDescription().c_str();
    const std::unique_ptr<DibCanvas> after = CaptureClient(window);
    ASSERT_TRUE(before && after);
    EXPECT_FALSE(after->SameAs(*before)) << "the text reached the window";

    EXPECT_EQ(layout->DrawToWindow(0, 0, 0, 0), E_INVALIDARG) << "no window";
    // Colours are 0x00BBGGRR. 0x1000000 sets a bit in the top byte, the smallest value beyond that
    // range.
    EXPECT_EQ(layout->DrawToWindow(static_cast<LONG>(reinterpret_cast<LONG_PTR>(window)), 0, 0, 0x1000000),
              E_INVALIDARG);
    EXPECT_NE(TakeErrorDescription().find(L"Color"), std::wstring::npos);
    DestroyWindow(window);
}

// Many drawings and saves leave the process's GDI objects as they were.
TEST_F(Scriptable, DrawingAndSavingLeaveNoGdiObjects)
{
    auto path = PathOf(L"M 20 120 C 100 0, 300 0, 380 120");
    auto layout = LaidOut(path.get(), L"Gr\u00fc\u00dfe, \u043c\u0438\u0440, \u0633\u0644\u0627\u0645");
    const HWND window =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 150, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    const LONG handle = static_cast<LONG>(reinterpret_cast<LONG_PTR>(window));
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"rw-scriptable-leak.png";
    BSTR bstr = SysAllocString(file.c_str());
    BSTR text = SysAllocString(L"Gr\u00fc\u00dfe");
    auto pathDispatch = As<IDispatch>(path.get(), IID_IDispatch);
    // One round does everything that uses GDI on a layout: laying text, saving a picture and
    // drawing to a window.
    auto round = [&] {
        EXPECT_EQ(layout->LayText(text, pathDispatch.get()), S_OK);
        EXPECT_EQ(layout->SaveImage(bstr, 400, 150), S_OK);
        EXPECT_EQ(layout->DrawToWindow(handle, 0, 0, 0), S_OK);
    };
    round(); // the process-wide font cache fills once
    // The baseline is taken after the first round, so that objects cached for the life of the
    // process don't count as leaks.
    const size_t freeBefore = FreeGdiSlots();
    for (int i = 0; i < 40; ++i)
        round();
    // Exact equality is wanted. A single object lost per round would already make a difference of
    // 40.
    EXPECT_EQ(FreeGdiSlots(), freeBefore) << "GDI objects were left behind";
    SysFreeString(bstr);
    SysFreeString(text);
    DeleteFileW(file.c_str());
    DestroyWindow(window);
}

// ---------------------------------------------------------------- pictures

namespace {

// Pictures are used through IDispatch alone, so the tests below reach their members by name with
// Call, Get and Put. As in the fixture's Create, a failure is recorded and an empty Ref returned.
Ref<IDispatch> NewPicture(ServerModule& module)
{
    Ref<IClassFactory> factory;
    EXPECT_EQ(module.GetClassObject(CLSID_RunewayPicture, IID_IClassFactory, reinterpret_cast<void**>(factory.out())),
              S_OK);
    Ref<IDispatch> picture;
    if (factory) {
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(picture.out())), S_OK);
    }
    return picture;
}

// Pixels read back as 0xRRGGBB, while the members take colours as 0x00BBGGRR. Red and blue
// therefore change places: 0x0000FF passed in is read as 0xFF0000, and green looks the same both
// ways. x and y must lie inside the image.
uint32_t Rgb(const DecodedImage& image, UINT x, UINT y)
{
    return image.pixels[y * image.width + x] & 0xFFFFFF; // 0xRRGGBB
}

} // namespace

// A filled square, a stroked line and a layout, each in its colour on the
// background colour, saved and read back by the platform's imaging component.
TEST_F(Scriptable, PictureDrawsLayoutsAndPathsInTheirColours)
{
    auto picture = NewPicture(module_);
    ASSERT_TRUE(picture);
    EXPECT_EQ(Get(picture.get(), L"Width").Number(), 640.0);
    ASSERT_EQ(Put(picture.get(), L"Width", {300}).hr, S_OK);
    ASSERT_EQ(Put(picture.get(), L"Height", {200}).hr, S_OK);
    ASSERT_EQ(Put(picture.get(), L"BackColor", {0xC8FFFF}).hr, S_OK); // 0x00BBGGRR: pale yellow

    // The fill rule is left out here; it is an optional third argument.
    const Answer filled = Call(picture.get(), L"FillPath", DISPATCH_METHOD, {L"M10 10 H110 V110 H10 Z", 0x00FF00});
    ASSERT_EQ(filled.hr, S_OK) << filled.description.c_str();
    auto line = PathOf(L"M150 50 H290");
    auto lineDispatch = As<IDispatch>(line.get(), IID_IDispatch);
    // 0xFF0000 is blue in 0x00BBGGRR. A pen 10 wide on the line y = 50 covers 45 to 55, so the
    // rows 47 and 53 checked below are painted and 58 is not.
    ASSERT_EQ(Call(picture.get(), L"StrokePath", DISPATCH_METHOD, {lineDispatch.get(), 10.0, 0xFF0000}).hr, S_OK);
    auto baseline = PathOf(L"M20 170 H280");
    auto layout = LaidOut(baseline.get(), L"Label");
    auto layoutDispatch = As<IDispatch>(layout.get(), IID_IDispatch);
    ASSERT_EQ(Call(picture.get(), L"DrawLayout", DISPATCH_METHOD, {layoutDispatch.get(), 0.0, -5.0, 0x0000FF}).hr,
              S_OK);

    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"rw-picture.png";
    DeleteFileW(file.c_str());
    ASSERT_EQ(Call(picture.get(), L"SaveImage", DISPATCH_METHOD, {file.c_str()}).hr, S_OK);
    DecodedImage image;
    ASSERT_EQ(ReadImage(file, &image), S_OK);
    ASSERT_EQ(image.width, 300u);
    ASSERT_EQ(image.height, 200u);
    EXPECT_EQ(Rgb(image, 60, 60), 0x00FF00u) << "filled";
    EXPECT_EQ(Rgb(image, 5, 5), 0xFFFFC8u) << "background";
    EXPECT_EQ(Rgb(image, 200, 47), 0x0000FFu) << "stroked, 10 wide";
    EXPECT_EQ(Rgb(image, 200, 53), 0x0000FFu) << "stroked, 10 wide";
    EXPECT_EQ(Rgb(image, 200, 58), 0xFFFFC8u) << "beyond the pen";
    double top = 0, bottom = 0;
    layout->get_BoundsTop(&top);
    layout->get_BoundsBottom(&bottom);
    size_t red = 0, redOutside = 0;
    for (UINT y = 0; y < image.height; ++y)
        for (UINT x = 0; x < image.width; ++x) {
            const uint32_t p = Rgb(image, x, y);
            // Strong in red and weak in blue. The background has 0xC8 in blue and falls out, and
            // the green square and the blue line have no red at all, so only the text is left.
            const bool reddish = (p >> 16) > 0x80 && (p & 0xFF) < 0x80; // text and its blend with the background
            red += reddish;
            // The layout was drawn 5 higher than it was laid, so its bounds move by -5; the
            // further 1 on either side allows for anti-aliasing.
            redOutside += reddish && (y + 1 < top - 5 - 1 || y > bottom - 5 + 1);
        }
    EXPECT_GT(red, 100u) << "the layout in its colour";
    EXPECT_EQ(redOutside, 0u) << "moved by (0, -5), within its bounds";

    // A new size starts a new picture in the background colour.
    ASSERT_EQ(Put(picture.get(), L"Height", {100}).hr, S_OK);
    ASSERT_EQ(Call(picture.get(), L"SaveImage", DISPATCH_METHOD, {file.c_str()}).hr, S_OK);
    ASSERT_EQ(ReadImage(file, &image), S_OK);
    EXPECT_EQ(image.height, 100u);
    // This point was green before and still lies within the lower height of 100, so the background
    // colour here shows that the old drawing is gone.
    EXPECT_EQ(Rgb(image, 60, 60), 0xFFFFC8u);
    DeleteFileW(file.c_str());
}

// A label across a wide line: with a halo the line is painted over in the
// halo's colour round the glyphs, never inside a counter wider than the halo,
// and the text stays in its own colour; DrawHalo paints the halo alone. The
// layout's own halo goes under SaveImage's text.
TEST_F(Scriptable, HalosGoUnderTheTextInPicturesAndSavedImages)
{
    auto baseline = PathOf(L"M20 100 H380");
    auto layout = LaidOut(baseline.get(), L"HOLD");
    auto layoutDispatch = As<IDispatch>(layout.get(), IID_IDispatch);
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"rw-picture-halo.bmp";
    struct Counts {
        // Only pixels of exactly one colour are counted. Blended edge pixels belong to none of the
        // three.
        size_t line = 0, halo = 0, text = 0;
    };
    // Paints the same scene on a new picture each time, so the counts differ only through the halo
    // and the member called. The halo must be set before the drawing call that uses it.
    auto draw = [&](double width, LONG haloColor, const wchar_t* member) {
        auto picture = NewPicture(module_);
        Put(picture.get(), L"Width", {400});
        Put(picture.get(), L"Height", {150});
        Put(picture.get(), L"BackColor", {0xE0E0E0});
        // The line is 16 wide round y = 90, so it covers 82 to 98, just above the baseline at 100,
        // and runs straight through the capitals.
        EXPECT_EQ(Call(picture.get(), L"StrokePath", DISPATCH_METHOD, {L"M0 90 H400", 16.0, 0xFF0000}).hr, S_OK);
        EXPECT_EQ(Put(picture.get(), L"HaloWidth", {width}).hr, S_OK);
        // Arg has constructors for int and double but none for long, so passing a LONG would be
        // ambiguous without the cast.
        EXPECT_EQ(Put(picture.get(), L"HaloColor", {static_cast<int>(haloColor)}).hr, S_OK);
        // DrawHalo has no colour argument, since it paints no text; DrawLayout takes the text's
        // colour as its fourth.
        const Answer drawn = std::wstring(member) == L"DrawHalo"
                                 ? Call(picture.get(), member, DISPATCH_METHOD, {layoutDispatch.get(), 0.0, 0.0})
                                 : Call(picture.get(), member, DISPATCH_METHOD, {layoutDispatch.get(), 0.0, 0.0, 0});
        EXPECT_EQ(drawn.hr, S_OK) << drawn.description.c_str();
        EXPECT_EQ(Call(picture.get(), L"SaveImage", DISPATCH_METHOD, {file.c_str()}).hr, S_OK);
        DecodedImage image;
        EXPECT_EQ(ReadImage(file, &image), S_OK);
        Counts n;
        for (UINT y = 0; y < image.height; ++y)
            for (UINT x = 0; x < image.width; ++x) {
                const uint32_t p = Rgb(image, x, y);
                n.line += p == 0x0000FFu;
                n.halo += p == 0x00FF00u;
                n.text += p == 0u;
            }
        return n;
    };
    const Counts plain = draw(0.0, -1, L"DrawLayout");
    // A HaloColor of -1 means BackColor. Such a halo isn't green and doesn't appear in the halo
    // count; it shows only in the line pixels it covers.
    const Counts backed = draw(3.0, -1, L"DrawLayout");
    const Counts green = draw(3.0, 0x00FF00, L"DrawLayout");
    const Counts alone = draw(3.0, 0x00FF00, L"DrawHalo");
    EXPECT_EQ(plain.halo, 0u);
    EXPECT_GT(plain.line - backed.line, 400u) << "the line painted over in BackColor round the glyphs";
    EXPECT_GT(green.halo, 400u);
    EXPECT_GT(green.text, 200u);
    EXPECT_NEAR(static_cast<double>(green.text), static_cast<double>(plain.text), plain.text * 0.02)
        << "the text over its halo in its own colour";
    EXPECT_EQ(alone.text, 0u) << "DrawHalo draws no text";
    // Without text on top, the pixels under the glyphs stay in the halo's colour and are counted
    // as well.
    EXPECT_GT(alone.halo, green.halo) << "and leaves the glyphs' place in the halo's colour";

    // The layout's own halo, under SaveImage's black text on white.
    ASSERT_EQ(layout->put_HaloWidth(2.0), S_OK);
    ASSERT_EQ(layout->put_HaloColor(0x00FF00), S_OK);
    BSTR name = SysAllocString(file.c_str());
    ASSERT_EQ(layout->SaveImage(name, 400, 150), S_OK);
    SysFreeString(name);
    DecodedImage image;
    ASSERT_EQ(ReadImage(file, &image), S_OK);
    size_t halo = 0, text = 0;
    for (UINT y = 0; y < image.height; ++y)
        for (UINT x = 0; x < image.width; ++x) {
            halo += Rgb(image, x, y) == 0x00FF00u;
            text += Rgb(image, x, y) == 0u;
        }
    EXPECT_GT(halo, 400u);
    EXPECT_GT(text, 200u);
    DeleteFileW(file.c_str());

    // Refusals, and a refused value changes nothing.
    auto picture = NewPicture(module_);
    auto pathDispatch = As<IDispatch>(baseline.get(), IID_IDispatch);
    struct Case {
        IDispatch* object;
        const wchar_t* member;
        WORD flags;
        std::vector<Arg> args;
        const wchar_t* says;
    };
    // The numbers lie just beyond what is allowed: 16385 above the largest width, and -2 below the
    // -1 that a picture accepts for BackColor. A path given to DrawHalo is a valid object of the
    // wrong kind.
    const Case cases[] = {
        {picture.get(), L"HaloWidth", DISPATCH_PROPERTYPUT, {-1.0}, L"0 (no halo) to 16384"},
        {picture.get(), L"HaloWidth", DISPATCH_PROPERTYPUT, {NAN}, L"0 (no halo) to 16384"},
        {picture.get(), L"HaloWidth", DISPATCH_PROPERTYPUT, {16385.0}, L"0 (no halo) to 16384"},
        {picture.get(), L"HaloColor", DISPATCH_PROPERTYPUT, {0x1000000}, L"-1 for BackColor"},
        {picture.get(), L"HaloColor", DISPATCH_PROPERTYPUT, {-2}, L"-1 for BackColor"},
        {picture.get(), L"DrawHalo", DISPATCH_METHOD, {pathDispatch.get(), 0.0, 0.0}, L"RunewayLayout"},
        {picture.get(), L"DrawHalo", DISPATCH_METHOD, {layoutDispatch.get(), INFINITY, 0.0}, L"finite"},
        {layoutDispatch.get(), L"HaloWidth", DISPATCH_PROPERTYPUT, {-0.5}, L"0 (no halo) to 16384"},
        {layoutDispatch.get(), L"HaloColor", DISPATCH_PROPERTYPUT, {0x1000000}, L"0x00BBGGRR"},
    };
    for (const Case& c : cases) {
        const Answer a = Call(c.object, c.member, c.flags, c.args);
        EXPECT_EQ(a.hr, DISP_E_EXCEPTION) << c.member << " " << c.says;
        EXPECT_EQ(a.scode, E_INVALIDARG) << c.member;
        EXPECT_NE(a.description.find(c.says), std::wstring::npos) << a.description.c_str();
    }
    EXPECT_EQ(Get(picture.get(), L"HaloWidth").Number(), 0.0) << "no halo by default";
    EXPECT_EQ(Get(picture.get(), L"HaloColor").Number(), -1.0) << "BackColor by default";
    // 2.0 was set on the layout further up, so the refused -0.5 didn't replace it.
    EXPECT_EQ(Get(layoutDispatch.get(), L"HaloWidth").Number(), 2.0);
}

TEST_F(Scriptable, PictureFillsByTheRuleAsked)
{
    auto picture = NewPicture(module_);
    Put(picture.get(), L"Width", {100});
    Put(picture.get(), L"Height", {100});
    // Both squares run in the same direction. The ring between them is wound once and the middle
    // twice: even-odd leaves the middle open because 2 is even, and non-zero fills it.
    const wchar_t* squares = L"M10 10 H90 V90 H10 Z M30 30 H70 V70 H30 Z";
    ASSERT_EQ(Call(picture.get(), L"FillPath", DISPATCH_METHOD, {squares, 0, 1}).hr, S_OK); // even-odd
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"rw-picture-rule.bmp";
    ASSERT_EQ(Call(picture.get(), L"SaveImage", DISPATCH_METHOD, {file.c_str()}).hr, S_OK);
    DecodedImage image;
    ASSERT_EQ(ReadImage(file, &image), S_OK);
    EXPECT_EQ(Rgb(image, 20, 50), 0u);
    EXPECT_EQ(Rgb(image, 50, 50), 0xFFFFFFu) << "the hole of even-odd";
    // This is drawn over the first fill without clearing. The middle was still white then, so the
    // black found there afterwards comes from this call.
    ASSERT_EQ(Call(picture.get(), L"FillPath", DISPATCH_METHOD, {squares, 0}).hr, S_OK); // non-zero by default
    ASSERT_EQ(Call(picture.get(), L"SaveImage", DISPATCH_METHOD, {file.c_str()}).hr, S_OK);
    ASSERT_EQ(ReadImage(file, &image), S_OK);
    EXPECT_EQ(Rgb(image, 50, 50), 0u);
    DeleteFileW(file.c_str());
}

// Each refusal: the exception a script catches, with its code and a
// description that says what was wrong.
TEST_F(Scriptable, PictureRefusalsExplainThemselves)
{
    auto picture = NewPicture(module_);
    auto path = PathOf(L"M0 0 L10 10");
    auto pathDispatch = As<IDispatch>(path.get(), IID_IDispatch);
    struct Case {
        const wchar_t* member;
        WORD flags;
        std::vector<Arg> args;
        HRESULT scode;
        const wchar_t* says;
    };
    // StrokePath and FillPath take either a path object or SVG text, so the number 5 is refused as
    // neither. DrawLayout gets a path in both of its cases, and the one with NAN must complain
    // about the number, which fixes the order of the checks: offsets first, then the kind of
    // object. BackColor refuses the -1 that HaloColor accepts.
    const Case cases[] = {
        {L"Width", DISPATCH_PROPERTYPUT, {0}, E_INVALIDARG, L"1 to 16384"},
        {L"Height", DISPATCH_PROPERTYPUT, {16385}, E_INVALIDARG, L"1 to 16384"},
        {L"BackColor", DISPATCH_PROPERTYPUT, {-1}, E_INVALIDARG, L"0x00BBGGRR"},
        {L"StrokePath", DISPATCH_METHOD, {5, 1.0, 0}, E_INVALIDARG, L"SVG path data"},
        {L"StrokePath", DISPATCH_METHOD, {L"M 10 10 L 20", 1.0, 0}, SyntaxError, L"offset 12: a number expected"},
        {L"StrokePath", DISPATCH_METHOD, {pathDispatch.get(), NAN, 0}, E_INVALIDARG, L"PenWidth"},
        {L"StrokePath", DISPATCH_METHOD, {pathDispatch.get(), 1.0, 0x1000000}, E_INVALIDARG, L"Color"},
        {L"FillPath", DISPATCH_METHOD, {pathDispatch.get(), 0, 2}, E_INVALIDARG, L"FillRule"},
        {L"FillPath", DISPATCH_METHOD, {L"L 1 1", 0}, SyntaxError, L"must begin with M"},
        {L"DrawLayout", DISPATCH_METHOD, {pathDispatch.get(), 0.0, 0.0, 0}, E_INVALIDARG, L"RunewayLayout"},
        {L"DrawLayout", DISPATCH_METHOD, {pathDispatch.get(), NAN, 0.0, 0}, E_INVALIDARG, L"finite"},
        {L"SaveImage", DISPATCH_METHOD, {L"picture.gif"}, E_INVALIDARG, L".png or .bmp"},
    };
    for (const Case& c : cases) {
        const Answer a = Call(picture.get(), c.member, c.flags, c.args);
        EXPECT_EQ(a.hr, DISP_E_EXCEPTION) << c.member << " " << c.says;
        EXPECT_EQ(a.scode, c.scode) << c.member << " " << c.says;
        EXPECT_NE(a.description.find(c.says), std::wstring::npos) << a.description.c_str();
    }
    EXPECT_EQ(Get(picture.get(), L"Width").Number(), 640.0) << "a refused size changes nothing";
}

// Scripts call a property with arguments as a statement, and pass SVG path
// data where a layout takes a path.
TEST_F(Scriptable, ScriptsCallGettersAsStatementsAndPassSvgForAPath)
{
    auto layout = NewLayout();
    auto dispatch = As<IDispatch>(layout.get(), IID_IDispatch);
    const Answer laid = Call(dispatch.get(), L"LayText", DISPATCH_METHOD, {L"ab", L"M0 50 L300 50"});
    ASSERT_EQ(laid.hr, S_OK) << laid.description.c_str();
    EXPECT_EQ(Get(dispatch.get(), L"ClusterCount").Number(), 2.0);
    // TextStart is a property, but here it is called with DISPATCH_METHOD alone, as a script does
    // when it ignores the result. It must work and still return its value.
    const Answer start = Call(dispatch.get(), L"TextStart", DISPATCH_METHOD, {1});
    EXPECT_EQ(start.hr, S_OK);
    EXPECT_EQ(start.Number(), 1.0);
    const Answer outside = Call(dispatch.get(), L"TextStart", DISPATCH_METHOD, {99});
    EXPECT_EQ(outside.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(outside.scode, E_INVALIDARG);
    EXPECT_NE(outside.description.find(L"cluster index 99"), std::wstring::npos) << outside.description.c_str();

    // "M0 50 L300" has 10 characters, so the missing y is reported at offset 10, the end of the
    // text.
    const Answer bad = Call(dispatch.get(), L"LayText", DISPATCH_METHOD, {L"ab", L"M0 50 L300"});
    EXPECT_EQ(bad.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(bad.scode, SyntaxError);
    EXPECT_NE(bad.description.find(L"offset 10"), std::wstring::npos) << bad.description.c_str();
    EXPECT_EQ(Get(dispatch.get(), L"ClusterCount").Number(), 2.0) << "a refused LayText keeps the layout";
    // A number is neither a path object nor path data. The message names the ProgID, so a script's
    // author learns what to create.
    const Answer number = Call(dispatch.get(), L"LayText", DISPATCH_METHOD, {L"ab", 5});
    EXPECT_EQ(number.hr, DISP_E_EXCEPTION);
    EXPECT_NE(number.description.find(L"RW_Server.RunewayPath"), std::wstring::npos) << number.description.c_str();

    // What the type library refuses before any member runs comes with its
    // code and a description too.
    struct Refused {
        const wchar_t* member;
        std::vector<Arg> args;
        HRESULT scode;
        const wchar_t* says;
    };
    // Text that is no number can't become a coordinate, and ClusterX needs an index. Both must
    // arrive as DISP_E_EXCEPTION with the dispatch error in scode, so a script gets a description
    // here too, and the whole text is compared, not just a part.
    const Refused refusals[] = {
        {L"HitTest", {L"abc", 1.0}, DISP_E_TYPEMISMATCH, L"HitTest: an argument has a type it cannot take"},
        {L"ClusterX", {}, DISP_E_BADPARAMCOUNT, L"ClusterX takes another number of arguments"},
    };
    for (const Refused& r : refusals) {
        const Answer a = Call(dispatch.get(), r.member, DISPATCH_METHOD, r.args);
        EXPECT_EQ(a.hr, DISP_E_EXCEPTION) << r.member;
        EXPECT_EQ(a.scode, r.scode) << r.member;
        EXPECT_EQ(a.description, r.says);
    }
}

// A face that is not installed becomes another font; the layout says which.
TEST_F(Scriptable, UsedFaceNameSaysWhichFontWasUsed)
{
    auto path = PathOf(L"M0 50 L300 50");
    auto layout = NewLayout();
    auto dispatch = As<IDispatch>(layout.get(), IID_IDispatch);
    auto pathDispatch = As<IDispatch>(path.get(), IID_IDispatch);
    const Answer before = Get(dispatch.get(), L"UsedFaceName");
    ASSERT_EQ(V_VT(&before.value.v), VT_BSTR);
    // A null BSTR stands for an empty string, and SysStringLen answers 0 for it, so either form
    // passes.
    EXPECT_EQ(SysStringLen(V_BSTR(&before.value.v)), 0u) << "nothing laid yet";
    struct Case {
        const wchar_t* face;
        bool same;
    } cases[] = {{L"Liberation Serif", true}, {L"No Such Face 7", false}};
    for (const Case& c : cases) {
        ASSERT_EQ(Put(dispatch.get(), L"FaceName", {c.face}).hr, S_OK);
        ASSERT_EQ(Call(dispatch.get(), L"LayText", DISPATCH_METHOD, {L"ab", pathDispatch.get()}).hr, S_OK);
        const Answer used = Get(dispatch.get(), L"UsedFaceName");
        ASSERT_EQ(V_VT(&used.value.v), VT_BSTR);
        // The BSTR may be null, and a std::wstring can't be built from a null pointer.
        const std::wstring name = V_BSTR(&used.value.v) ? V_BSTR(&used.value.v) : L"";
        EXPECT_FALSE(name.empty()) << c.face;
        EXPECT_EQ(c.same, name == c.face) << "used " << std::string(name.begin(), name.end());
    }
}

// Pictures made, drawn on, resized and saved leave the process's GDI objects
// as they were once released.
TEST_F(Scriptable, PicturesLeaveNoGdiObjects)
{
    auto path = PathOf(L"M 20 120 C 100 0, 300 0, 380 120");
    auto layout = LaidOut(path.get(), L"Gr\u00fc\u00dfe");
    auto layoutDispatch = As<IDispatch>(layout.get(), IID_IDispatch);
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"rw-picture-leak.png";
    // The picture is local to the lambda, so it is released at the end of each round together with
    // what it holds. The height changes with i, from 100 to 129, so bitmaps of different sizes are
    // made.
    auto round = [&](int i) {
        auto picture = NewPicture(module_);
        EXPECT_EQ(Put(picture.get(), L"Height", {100 + i}).hr, S_OK);
        EXPECT_EQ(Call(picture.get(), L"FillPath", DISPATCH_METHOD, {L"M0 0 H50 V50 Z", 0x00FF00}).hr, S_OK);
        EXPECT_EQ(Call(picture.get(), L"StrokePath", DISPATCH_METHOD, {L"M0 0 L300 90", 3.0, 0xFF}).hr, S_OK);
        // A pen width of 0 is accepted, unlike NAN, so this stroke tests another pen besides the
        // one 3 wide.
        EXPECT_EQ(Call(picture.get(), L"StrokePath", DISPATCH_METHOD, {L"M0 90 L300 0", 0.0, 0xFF}).hr, S_OK);
        EXPECT_EQ(Call(picture.get(), L"DrawLayout", DISPATCH_METHOD, {layoutDispatch.get(), 0.0, 0.0, 0}).hr, S_OK);
        EXPECT_EQ(Put(picture.get(), L"Width", {200}).hr, S_OK); // a new bitmap
        EXPECT_EQ(Call(picture.get(), L"Clear", DISPATCH_METHOD).hr, S_OK);
        EXPECT_EQ(Call(picture.get(), L"SaveImage", DISPATCH_METHOD, {file.c_str()}).hr, S_OK);
    };
    round(0); // the process-wide font cache fills once
    // As in the test for layouts, the baseline is taken after a first round, and after 30 more the
    // number of free slots must be exactly the same.
    const size_t freeBefore = FreeGdiSlots();
    for (int i = 0; i < 30; ++i)
        round(i);
    EXPECT_EQ(FreeGdiSlots(), freeBefore) << "GDI objects were left behind";
    DeleteFileW(file.c_str());
}
