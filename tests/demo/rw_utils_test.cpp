// pathdemo's library binding in this process: the knots it hands to the
// library, the font it copies into the library's LOGFONT object, and the
// three ways of obtaining a server (library file, decorated export, the
// registered class).
#include "rw_utils.h"

#include "demo/com_client/interface_ptr.h"
#include "demo/com_client/ole_error.h"
#include "support/child_process.h"
#include "support/system_text.h"

#include <gtest/gtest.h>

#include <oleauto.h>

#include <string>
#include <vector>

namespace {

// Wraps a raw object in an owning pointer. A new object starts with a count of 0 and Attach adds
// no reference of its own, so the AddRef here must come first: the count goes from 0 to 1, and
// clearing the pointer takes it back to 0 and destroys the object.
template <class I>
com_client::TInterfacePtr<I> Held(I* object)
{
    object->AddRef();
    return com_client::TInterfacePtr<I>::Attach(object);
}

// A knot object that counts its destruction.
class CountedKnots : public RW_utils::TKnotsI {
public:
    // The counter is held by reference and written in the destructor, so the caller's int must
    // outlive the object.
    explicit CountedKnots(int& destroyed) : destroyed_(destroyed) {}
    ~CountedKnots() override { ++destroyed_; }

private:
    int& destroyed_;
};

TEST(TKnotsI, AnswersItsKnotsAndUnexpectedOutsideThem)
{
    int destroyed = 0;
    // Kept as a raw pointer rather than through Held, because the test checks the count of 0
    // before any owner exists and the value returned by the last Release.
    auto* knots = new CountedKnots(destroyed);
    EXPECT_EQ(knots->RefCount(), 0) << "a new object belongs to nobody yet";
    EXPECT_EQ(knots->AddRef(), 1u);
    knots->Add(10, -20);
    knots->Add(30, 40);
    knots->Add(-50, 60);

    LONG count = -1;
    ASSERT_EQ(knots->get_Count(&count), S_OK);
    EXPECT_EQ(count, 3);
    const LONG xs[] = {10, 30, -50};
    const LONG ys[] = {-20, 40, 60};
    for (LONG i = 0; i < 3; ++i) {
        LONG x = 0, y = 0;
        EXPECT_EQ(knots->get_X(i, &x), S_OK);
        EXPECT_EQ(knots->get_Y(i, &y), S_OK);
        EXPECT_EQ(x, xs[i]);
        EXPECT_EQ(y, ys[i]);
    }
    // With three knots the valid indexes are 0 to 2, so -1 and 3 are the nearest misses on either
    // side.
    for (LONG outside : {-1L, 3L, 1000L}) {
        LONG value = 12345;
        EXPECT_EQ(knots->get_X(outside, &value), E_UNEXPECTED) << outside;
        EXPECT_EQ(knots->get_Y(outside, &value), E_UNEXPECTED) << outside;
        EXPECT_EQ(value, 12345) << "no value on failure";
    }

    IUnknown* unknown = nullptr;
    ASSERT_EQ(knots->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    IKnots* same = nullptr;
    ASSERT_EQ(knots->QueryInterface(IID_IKnots, reinterpret_cast<void**>(&same)), S_OK);
    EXPECT_EQ(same, static_cast<IKnots*>(knots));
    // Starts as a non-null address so that the null check below proves a refused QueryInterface
    // clears the output.
    void* other = &count;
    EXPECT_EQ(knots->QueryInterface(IID_ITextByTrace, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // The count is 3 here: the explicit AddRef plus one for each successful QueryInterface. These
    // two releases leave 1, so the object must still be alive until the Release after them returns
    // 0.
    unknown->Release();
    same->Release();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(knots->Release(), 0u);
    EXPECT_EQ(destroyed, 1) << "the last release frees it";
}

TEST(TKnotsI, CreateGivesZeroKnots)
{
    RW_utils::TKnotsI* knots = new RW_utils::TKnotsI(2);
    auto held = Held<IKnots>(knots);
    // x and y start at 1, so reading 0 shows that the getters wrote a value and did not just leave
    // the variables alone.
    LONG count = 0, x = 1, y = 1;
    EXPECT_EQ(held->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(held->get_X(1, &x), S_OK);
    EXPECT_EQ(held->get_Y(1, &y), S_OK);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(TKnotsI, TheLibraryReadsThemAndKeepsNoReference)
{
    RW_utils::ITextByTracePtr server;
    RW_utils::GetTextServer("rwlib100.dll", server);
    ASSERT_TRUE(server);
    // Asks the same server object for another of its interfaces; no second server is created.
    const auto curve = server.As<ITextByCurve>();
    int destroyed = 0;
    auto* knots = new CountedKnots(destroyed);
    auto held = Held<IKnots>(knots);
    knots->Add(10, 10);
    knots->Add(200, 40);
    knots->Add(300, 150);
    VARIANT_BOOL accepted = VARIANT_FALSE;
    ASSERT_EQ(curve->SetKnots(3, knots, 0, &accepted), S_OK);
    EXPECT_NE(accepted, VARIANT_FALSE);
    // The single reference is the one owned by held. A library that kept the knots would show 2
    // here, and the Clear below would then leave destroyed at 0.
    EXPECT_EQ(knots->RefCount(), 1) << "SetKnots takes and drops no reference";
    LONG x = 0;
    ASSERT_EQ(curve->get_BasePointX(&x), S_OK);
    // The third argument of SetKnots was 0, and the x values 10, 200 and 300 all differ, so 10 can
    // only have come from the first knot.
    EXPECT_EQ(x, 10) << "the base point is knot 0";
    held.Clear();
    EXPECT_EQ(destroyed, 1);
}

// A LOGFONT object that records the properties written, in order, and fails
// the write numbered `failAt` (1-based; 0: none).
class RecordingLogFont : public com_client::TInterfacedObject<ILogFont> {
public:
    std::vector<std::string> writes;
    int failAt = 0;
    HRESULT failure = E_OUTOFMEMORY;

// Generates one getter and setter pair per property. The setter ignores its value and records the
// property's name, turned into a string by the # operator; the getter reports E_NOTIMPL and leaves
// its output untouched.
#define RW_RECORD(Name, Type)                                                                                          \
    HRESULT STDMETHODCALLTYPE get_##Name(Type*) override                                                               \
    {                                                                                                                  \
        return E_NOTIMPL;                                                                                              \
    }                                                                                                                  \
    HRESULT STDMETHODCALLTYPE put_##Name(Type) override                                                                \
    {                                                                                                                  \
        return Record(#Name);                                                                                          \
    }
    // The types must match the ILogFont signatures or override fails to compile. The order of this
    // list has no effect on the test; the expected order of writes is in WriteOrder.
    RW_RECORD(Height, LONG)
    RW_RECORD(Width, LONG)
    RW_RECORD(Weight, LONG)
    RW_RECORD(Italic, VARIANT_BOOL)
    RW_RECORD(Underline, VARIANT_BOOL)
    RW_RECORD(StrikeOut, VARIANT_BOOL)
    RW_RECORD(CharSet, unsigned char)
    RW_RECORD(OutPrecision, unsigned char)
    RW_RECORD(ClipPrecision, unsigned char)
    RW_RECORD(Quality, unsigned char)
    RW_RECORD(PitchAndFamily, unsigned char)
    RW_RECORD(FaceName, tString)
#undef RW_RECORD

private:
    // The name is stored before the count is compared, so a failing write is recorded too. With
    // failAt 2 the first call sees size 1 and returns S_OK, the second sees size 2 and returns
    // failure. The size is at least 1 by then, so a failAt of 0 never matches.
    HRESULT Record(const char* name)
    {
        writes.push_back(name);
        return static_cast<int>(writes.size()) == failAt ? failure : S_OK;
    }
};

const std::vector<std::string> WriteOrder = {"Weight",    "FaceName",     "Italic",        "Underline",
                                             "StrikeOut", "Width",        "Height",        "CharSet",
                                             "Quality",   "OutPrecision", "ClipPrecision", "PitchAndFamily"};

TEST(AssignLogFont, WritesTwelvePropertiesInOrderAndStopsAtTheFirstFailure)
{
    forms::TFont font;
    font.SetName("Arial");
    font.SetSize(12);
    // No failure, then the first, second, a middle and the last write; 7 is Height in WriteOrder.
    const int failures[] = {0, 1, 2, 7, 12};
    for (int failAt : failures) {
        SCOPED_TRACE("failing write " + std::to_string(failAt));
        // Each pass needs its own recorder, since the failing position is counted from an empty
        // list.
        auto* recorder = new RecordingLogFont;
        auto held = Held<ILogFont>(recorder);
        recorder->failAt = failAt;
        if (failAt == 0) {
            RW_utils::AssignLogFont(recorder, font);
            EXPECT_EQ(recorder->writes, WriteOrder);
            continue;
        }
        try {
            RW_utils::AssignLogFont(recorder, font);
            ADD_FAILURE() << "not raised";
        } catch (const com_client::EOleSysError& error) {
            EXPECT_EQ(error.ErrorCode(), recorder->failure);
            EXPECT_EQ(error.Message(), SystemText(recorder->failure));
        }
        // The expected list is the prefix up to and including the failed write. For 7 it runs from
        // Weight to Height, so a CharSet entry would mean that writing went on after the error.
        EXPECT_EQ(recorder->writes, std::vector<std::string>(WriteOrder.begin(), WriteOrder.begin() + failAt));
    }
    // A null target is accepted without raising.
    EXPECT_NO_THROW(RW_utils::AssignLogFont(nullptr, font));
}

// One row of the table: name labels the trace, face to pitch are set on the form font, and
// faceName onwards is what the library's object must return. face and faceName differ where the
// form layer substitutes a face.
struct sFontCase {
    const char* name;
    const char* face;
    int size;
    forms::TFontStyles style;
    forms::TFontPitch pitch;
    const wchar_t* faceName;
    LONG weight;
    // Expected as 0 or 255, not VARIANT_TRUE: that is -1, or 0xFFFF, and its low byte is 0xFF.
    VARIANT_BOOL italic, underline, strikeOut;
    unsigned char pitchAndFamily;
};

TEST(AssignLogFont, CopiesTheFontIntoTheLibrarysLogFont)
{
    const sFontCase cases[] = {
        {"16-point bold Times New Roman", "Times New Roman", 16, forms::fsBold, forms::TFontPitch::fpDefault,
         L"Times New Roman", 700, 0, 0, 0, 0},
        {"italic, underlined, struck out, variable pitch", "Arial", 9,
         forms::fsItalic | forms::fsUnderline | forms::fsStrikeOut, forms::TFontPitch::fpVariable, L"Arial", 400, 255,
         255, 255, 2},
        {"\"Default\" in any case is the form layer's face, fixed pitch", "dEfAuLt", 10, 0, forms::TFontPitch::fpFixed,
         L"MS Sans Serif", 400, 0, 0, 0, 1},
    };
    RW_utils::ITextByTracePtr server;
    RW_utils::GetTextServer("rwlib100.dll", server);
    ASSERT_TRUE(server);
    for (const sFontCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = server.As<ITextByLine>();
        com_client::TInterfacePtr<ILogFont> logFont;
        ASSERT_EQ(line->get_LogFont(logFont.Out()), S_OK);
        // Non-zero values are planted in two properties that must end up as 0, so the later checks
        // prove that AssignLogFont overwrites them and does not rely on defaults.
        ASSERT_EQ(logFont->put_Width(33), S_OK);
        ASSERT_EQ(logFont->put_Quality(4), S_OK);
        forms::TFont font;
        font.SetName(c.face);
        font.SetSize(c.size);
        font.SetStyle(c.style);
        font.SetPitch(c.pitch);
        font.SetCharset(RUSSIAN_CHARSET);
        RW_utils::AssignLogFont(logFont.Get(), font);

        // Each starting value differs from what the table expects, so a getter that returned S_OK
        // without writing would be caught.
        LONG weight = 0, width = -1, height = 0;
        VARIANT_BOOL italic = -2, underline = -2, strikeOut = -2;
        unsigned char charSet = 0, quality = 9, out = 9, clip = 9, pitch = 9;
        BSTR face = nullptr;
        ASSERT_EQ(logFont->get_Weight(&weight), S_OK);
        ASSERT_EQ(logFont->get_Width(&width), S_OK);
        ASSERT_EQ(logFont->get_Height(&height), S_OK);
        ASSERT_EQ(logFont->get_Italic(&italic), S_OK);
        ASSERT_EQ(logFont->get_Underline(&underline), S_OK);
        ASSERT_EQ(logFont->get_StrikeOut(&strikeOut), S_OK);
        ASSERT_EQ(logFont->get_CharSet(&charSet), S_OK);
        ASSERT_EQ(logFont->get_Quality(&quality), S_OK);
        ASSERT_EQ(logFont->get_OutPrecision(&out), S_OK);
        ASSERT_EQ(logFont->get_ClipPrecision(&clip), S_OK);
        ASSERT_EQ(logFont->get_PitchAndFamily(&pitch), S_OK);
        ASSERT_EQ(logFont->get_FaceName(&face), S_OK);
        EXPECT_EQ(weight, c.weight);
        // The text is copied using the BSTR's own length before SysFreeString releases it; the
        // caller owns the string that get_FaceName returns.
        EXPECT_EQ(std::wstring(face, SysStringLen(face)), c.faceName);
        SysFreeString(face);
        EXPECT_EQ(height, c.size) << "the size in points, positive";
        EXPECT_EQ(width, 0);
        EXPECT_EQ(italic, c.italic) << "VARIANT_TRUE stored as its low byte";
        EXPECT_EQ(underline, c.underline);
        EXPECT_EQ(strikeOut, c.strikeOut);
        EXPECT_EQ(charSet, RUSSIAN_CHARSET);
        EXPECT_EQ(quality, 0);
        EXPECT_EQ(out, 0);
        EXPECT_EQ(clip, 0);
        EXPECT_EQ(pitch, c.pitchAndFamily);
    }
}

TEST(GetServerObject, AMissingLibraryGivesNothingAndTheFirstLoadedLibraryStays)
{
    RW_utils::IUnknownPtr server;
    RW_utils::GetServerObject("no-such-rwlib.dll", server);
    EXPECT_FALSE(server);
    // The loaded library is state shared by the whole process, and once loaded it answers for any
    // name. These first checks therefore need a process in which none is loaded yet.
    EXPECT_EQ(RW_utils::ServerLibrary(), nullptr);

    RW_utils::GetServerObject("rwlib100.dll", server);
    ASSERT_TRUE(server);
    const HMODULE loaded = RW_utils::ServerLibrary();
    EXPECT_EQ(loaded, GetModuleHandleA("rwlib100.dll"));

    // Another name now: the library already loaded answers.
    RW_utils::IUnknownPtr again;
    // The stub's object answers IUnknown only, so the cast to ITextByTrace below can succeed only
    // if rwlib100 supplied this object.
    RW_utils::GetServerObject((BinaryDir() + "\\stub_decorated\\stub_server.dll").c_str(), again);
    ASSERT_TRUE(again);
    EXPECT_NO_THROW(again.As<ITextByTrace>()) << "still rwlib100's object";
    EXPECT_EQ(RW_utils::ServerLibrary(), loaded);
    EXPECT_EQ(GetModuleHandleA("stub_server.dll"), nullptr) << "never loaded";

    // Both objects are released before the library is freed, because their Release code lives
    // inside it and could not run after unloading.
    server.Clear();
    again.Clear();
    RW_utils::FreeServerLibrary();
    EXPECT_EQ(RW_utils::ServerLibrary(), nullptr);
}

TEST(GetServerObject, TakesTheDecoratedNameAndRefusesALibraryWithNeither)
{
    RW_utils::IUnknownPtr server;
    // This build of the stub exports its entry under neither accepted name, so the file loads but
    // yields no server and must be unloaded again.
    RW_utils::GetServerObject(BinaryDir() + "\\stub_unnamed\\stub_server.dll", server);
    EXPECT_FALSE(server);
    EXPECT_EQ(RW_utils::ServerLibrary(), nullptr) << "freed again";
    EXPECT_EQ(GetModuleHandleA("stub_server.dll"), nullptr);

    RW_utils::GetServerObject(BinaryDir() + "\\stub_decorated\\stub_server.dll", server);
    ASSERT_TRUE(server) << "\"_GetServer@4\" is looked up after \"GetServer\"";
    EXPECT_NE(RW_utils::ServerLibrary(), nullptr);

    // Its object is no text object: the cast error reaches the caller.
    RW_utils::ITextByTracePtr textServer;
    try {
        // The file name is not used: the decorated stub is still loaded and answers. Its object
        // refuses every interface but IUnknown, which makes the conversion to a text server raise
        // and leaves textServer empty.
        RW_utils::GetTextServer("anything.dll", textServer);
        ADD_FAILURE() << "not raised";
    } catch (const com_client::EIntfCastError& error) {
        EXPECT_EQ(error.Message(), "Interface not supported");
    }
    EXPECT_FALSE(textServer);
}

TEST(GetTextServer, ALibraryNameGivesAServerAndAMissingOneNothing)
{
    RW_utils::ITextByTracePtr server;
    // A missing file is reported by an empty pointer, not by an exception, so callers have to test
    // the result.
    RW_utils::GetTextServer("no-such-rwlib.dll", server);
    EXPECT_FALSE(server);

    RW_utils::GetTextServer("rwlib100.dll", server);
    ASSERT_TRUE(server);
    // A starting object: it holds settings and converts into drawing objects.
    const auto circle = server.As<ITextByCircle>();
    EXPECT_TRUE(circle);
}

TEST(GetTextServer, OcxInAnyCaseAsksForTheRegisteredClassWhichIsNotThere)
{
    // COM must be initialised on this thread first, or creating the class would fail with a
    // different error than the one expected. The CoUninitialize at the end balances this call.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    for (const char* name : {"ocx", "OCX", "oCx", ""}) {
        SCOPED_TRACE(std::string("name \"") + name + "\"");
        // Declared inside the loop so that the pointer is gone before CoUninitialize runs.
        RW_utils::ITextByTracePtr server;
        try {
            RW_utils::GetTextServer(name, server);
            ADD_FAILURE() << "not raised";
        } catch (const com_client::EOleSysError& error) {
            // Holds only on a machine where the class is not registered.
            EXPECT_EQ(error.ErrorCode(), REGDB_E_CLASSNOTREG);
            // The system's words, or the code when it has none (Wine has none for it).
            const std::string words = SystemText(REGDB_E_CLASSNOTREG);
            EXPECT_EQ(error.Message(), words.empty() ? "OLE error 80040154" : words);
        }
        EXPECT_FALSE(server);
        EXPECT_EQ(RW_utils::ServerLibrary(), nullptr) << "no library file is loaded by name";
    }
    CoUninitialize();
}

} // namespace
