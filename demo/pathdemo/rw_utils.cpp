/*
 * Obtains a server object in one of two ways, by COM creation or by loading a library and calling
 * its exported entry point, and hands it on as the interface the caller wants. The module handle
 * and the entry pointer are shared at file scope: the first successful load sets them together,
 * later requests reuse them, and freeing the library clears both. Objects that came from the
 * library must be released before it is freed, since their code goes with it. A separate helper
 * copies a form-layer font into the library's font object, and a small knot list implements IKnots
 * over two parallel vectors.
 */
#include "rw_utils.h"

#include "demo/com_client/ole_error.h"
#include "forms/utf8.h"

#include <oleauto.h>

namespace RW_utils {

namespace {

using TGetServer = HRESULT(__stdcall*)(IUnknown** server);

// Between calls both are set or both are null, because a library with neither export is unloaded
// at once.
HMODULE LibraryModule = nullptr;
TGetServer GetServerEntry = nullptr;

// The form layer's face for a font named "Default".
const char* const DefaultFontName = "MS Sans Serif";

bool SameTextIgnoringCase(const std::string& a, const char* b)
{
    return lstrcmpiA(a.c_str(), b) == 0;
}

// Writes one property; a failure raises the system's error for its code.
template <class TSetter, class TValue>
void Put(ILogFont* font, TSetter setter, TValue value)
{
    com_client::OleCheck((font->*setter)(value));
}

} // namespace

HMODULE ServerLibrary()
{
    return LibraryModule;
}

com_client::TInterfacePtr<IRunewayServer> CoRunewayServer::Create()
{
    com_client::TInterfacePtr<IRunewayServer> server;
    // COM must already be initialised on the calling thread. An in-process or a local server will
    // do.
    com_client::OleCheck(CoCreateInstance(CLSID_RunewayServer, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                          IID_IRunewayServer, reinterpret_cast<void**>(server.Out())));
    return server;
}

void GetServerObject(const std::string& libraryName, IUnknownPtr& server)
{
    // Cleared first, so that a path which gets no object leaves null instead of the caller's
    // earlier object.
    server.Clear();
    if (libraryName.empty()) {
        auto created = CoRunewayServer::Create();
        if (created)
            server = created.As<IUnknown>();
        return;
    }
    // A failed load leaves the handle null, so the next call tries again.
    if (!LibraryModule) {
        // A missing file is the caller's to report, not the system's box.
        const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        LibraryModule = LoadLibraryW(forms::Widen(libraryName).c_str());
        // The error mode belongs to the whole process, so it is put back straight after the load.
        SetErrorMode(previousMode);
        if (LibraryModule) {
            FARPROC entry = GetProcAddress(LibraryModule, "GetServer");
            // The second name is the 32-bit stdcall decoration: 4 bytes of arguments, the one
            // pointer.
            if (!entry)
                entry = GetProcAddress(LibraryModule, "_GetServer@4");
            if (entry)
                GetServerEntry = reinterpret_cast<TGetServer>(reinterpret_cast<void (*)()>(entry));
            else
                FreeServerLibrary();
        }
    }
    // Only 0 (S_OK) counts; after any other answer, positive success codes included, the object is
    // dropped.
    if (GetServerEntry && GetServerEntry(server.Out()) != 0)
        server.Clear();
}

void GetTextServer(const std::string& libraryName, ITextByTracePtr& textServer)
{
    IUnknownPtr server;
    if (libraryName.empty() || SameTextIgnoringCase(libraryName, "OCX"))
        GetServerObject("", server);
    else
        GetServerObject(libraryName, server);
    if (server)
        textServer = server.As<ITextByTrace>();
    else
        textServer.Clear();
}

void FreeServerLibrary()
{
    // The handle is nulled below, so a second call does nothing.
    if (LibraryModule)
        FreeLibrary(LibraryModule);
    LibraryModule = nullptr;
    GetServerEntry = nullptr;
}

void AssignLogFont(ILogFont* logFont, const forms::TFont& font)
{
    if (!logFont)
        return;
    const forms::TFontStyles style = font.Style();
    Put(logFont, &ILogFont::put_Weight, static_cast<LONG>((style & forms::fsBold) ? 700 : 400));

    const std::string name = SameTextIgnoringCase(font.Name(), "Default") ? DefaultFontName : font.Name();
    // The length -1 counts the terminator too: "Arial" needs 6. When the conversion fails, the
    // buffer is a single null and the face name is empty.
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, name.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(wideLength > 0 ? wideLength : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name.c_str(), -1, &wide[0], wideLength);
    BSTR faceName = SysAllocString(wide.c_str());
    const HRESULT faceResult = logFont->put_FaceName(faceName);
    SysFreeString(faceName);
    // Checked only after the BSTR is freed, because OleCheck can raise.
    com_client::OleCheck(faceResult);

    // VARIANT_TRUE is -1, not 1, so a C++ bool is not passed on as it is.
    const auto flag = [](bool set) { return static_cast<VARIANT_BOOL>(set ? VARIANT_TRUE : VARIANT_FALSE); };
    Put(logFont, &ILogFont::put_Italic, flag(style & forms::fsItalic));
    Put(logFont, &ILogFont::put_Underline, flag(style & forms::fsUnderline));
    Put(logFont, &ILogFont::put_StrikeOut, flag(style & forms::fsStrikeOut));
    Put(logFont, &ILogFont::put_Width, static_cast<LONG>(0));
    // The sign is dropped: sizes 12 and -12 both give height 12.
    Put(logFont, &ILogFont::put_Height, static_cast<LONG>(font.Size() < 0 ? -font.Size() : font.Size()));
    Put(logFont, &ILogFont::put_CharSet, static_cast<unsigned char>(font.Charset()));
    Put(logFont, &ILogFont::put_Quality, static_cast<unsigned char>(0));
    Put(logFont, &ILogFont::put_OutPrecision, static_cast<unsigned char>(0));
    Put(logFont, &ILogFont::put_ClipPrecision, static_cast<unsigned char>(0));
    // 2 is VARIABLE_PITCH, 1 FIXED_PITCH and 0 DEFAULT_PITCH; the family bits stay zero.
    const unsigned char pitch = font.Pitch() == forms::TFontPitch::fpVariable ? 2
                                : font.Pitch() == forms::TFontPitch::fpFixed  ? 1
                                                                              : 0;
    Put(logFont, &ILogFont::put_PitchAndFamily, pitch);
}

// y_ takes its size from x_, so x_ must stay declared first. Add appends after the zeros: with a
// count of 3, the first added knot has index 3.
TKnotsI::TKnotsI(int count) : x_(static_cast<size_t>(count > 0 ? count : 0)), y_(x_.size()) {}

void TKnotsI::Add(LONG x, LONG y)
{
    x_.push_back(x);
    y_.push_back(y);
}

HRESULT STDMETHODCALLTYPE TKnotsI::get_Count(LONG* value)
{
    *value = static_cast<LONG>(x_.size());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TKnotsI::get_X(LONG i, LONG* value)
{
    if (i < 0 || static_cast<size_t>(i) >= x_.size())
        return E_UNEXPECTED;
    *value = x_[static_cast<size_t>(i)];
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TKnotsI::get_Y(LONG i, LONG* value)
{
    if (i < 0 || static_cast<size_t>(i) >= y_.size())
        return E_UNEXPECTED;
    *value = y_[static_cast<size_t>(i)];
    return S_OK;
}

namespace {

// The unit's finalisation: the library goes at program end.
struct sFinalization {
    ~sFinalization() { FreeServerLibrary(); }
} Finalization;

} // namespace

} // namespace RW_utils
