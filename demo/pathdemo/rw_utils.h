// RW_utils: how pathdemo reaches rwlib100, only ever through its component
// interfaces. The server object comes from a library file's GetServer export
// (no registration needed) or from the registered class RunewayServer.
//
// The library, once loaded, stays loaded (whatever name a later call gives)
// until FreeServerLibrary, which runs at program end.
#pragma once

#include "rwlib100_com.h"

#include "forms/font.h"
#include "demo/com_client/interface_ptr.h"
#include "demo/com_client/interfaced_object.h"

#include <string>
#include <vector>

namespace RW_utils {

using IUnknownPtr = com_client::TInterfacePtr<IUnknown>;
using ITextByTracePtr = com_client::TInterfacePtr<ITextByTrace>;

// An empty name creates the registered class (raising the system's error
// when it cannot); any other name loads that library and calls its
// GetServer ("GetServer", else "_GetServer@4"). Nothing comes back when the
// library or both exports are missing or GetServer fails.
void GetServerObject(const std::string& libraryName, IUnknownPtr& server);

// "OCX" in any letter case, or an empty name, selects the registered class;
// the object is handed out as ITextByTrace (EIntfCastError when it is not
// one); nothing when no object came.
void GetTextServer(const std::string& libraryName, ITextByTracePtr& textServer);

void FreeServerLibrary();

// The library loaded by GetServerObject, or null.
HMODULE ServerLibrary();

// Copies the font into the library's LOGFONT object, one checked property at
// a time (a failure raises com_client::EOleSysError and skips the rest); nothing
// when logFont is null.
void AssignLogFont(ILogFont* logFont, const forms::TFont& font);

// Creates an instance of the registered class RunewayServer.
struct CoRunewayServer {
    static com_client::TInterfacePtr<IRunewayServer> Create();
};

// Knots for ITextByCurve::SetKnots, held by the caller until handed over.
// The reference count starts at 0: the first holder's AddRef owns it.
class TKnotsI : public com_client::TInterfacedObject<IKnots> {
public:
    // Both lists get `count` zero entries.
    explicit TKnotsI(int count = 0);

    void Add(LONG x, LONG y);

    HRESULT STDMETHODCALLTYPE get_Count(LONG* value) override;
    // E_UNEXPECTED (and no value) outside 0..Count-1.
    HRESULT STDMETHODCALLTYPE get_X(LONG i, LONG* value) override;
    HRESULT STDMETHODCALLTYPE get_Y(LONG i, LONG* value) override;

private:
    std::vector<LONG> x_;
    std::vector<LONG> y_;
};

} // namespace RW_utils
