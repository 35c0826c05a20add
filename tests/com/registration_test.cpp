// Registration for real, in this Wine prefix's HKEY_CLASSES_ROOT: by the
// system's regsvr32 and by calling the entry points; COM activation by ProgID
// afterwards, aggregation through CoCreateInstance, the type description
// served by IDispatch, and what unregistration leaves behind.
//
// Every test registers and unregisters the one class, so they hold the
// "registry" resource lock and leave the class unregistered.
#include "registry_probe.h"
#include "server_module.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::wstring kClassKey = L"CLSID\\{8A9CF386-B198-4635-B4F0-FE11049BC984}";
// Registering the type library creates this key. The tests look at its 1.0 subkey, the version
// that LoadRegTypeLib is asked for below.
const std::wstring kTypeLibKey = L"TypeLib\\{C2455621-AA4C-47BE-9C3D-810EA7A7A00A}";
const wchar_t* const kProgId = L"RW_Server.RunewayServer";
const wchar_t* const kVersionedProgId = L"RW_Server.RunewayServer.1";

// Gives the path in the form that registration stores, so it can be compared with registry text as
// well as passed to regsvr32.
std::wstring FullModulePath()
{
    const std::string given = RW_MODULE_PATH;
    // Widens one char at a time, which is right only for an ASCII path.
    const std::wstring wide(given.begin(), given.end());
    wchar_t full[MAX_PATH * 2] = {};
    // Makes the path absolute and turns forward slashes into backslashes; without this the
    // comparisons with InprocServer32 would fail on spelling alone.
    GetFullPathNameW(wide.c_str(), MAX_PATH * 2, full, nullptr);
    return full;
}

// Runs the system's regsvr32 silently on the module; its exit code, or -1.
int Regsvr32(const std::wstring& switches)
{
    // The quotes keep a module path with spaces together as one argument.
    const ChildProcess regsvr32(L"C:\\windows\\system32\\regsvr32.exe " + switches + L" \"" + FullModulePath() + L"\"");
    // Starts at -1 so that a process which never started cannot be mistaken for exit code 0, which
    // means success. The wait is limited to 60000 ms, one minute.
    DWORD code = static_cast<DWORD>(-1);
    if (regsvr32.Started())
        regsvr32.WaitForExit(60000, code);
    return static_cast<int>(code);
}

std::wstring TypeInfoName(ITypeInfo* info)
{
    // MEMBERID_NIL asks for the name of the type itself rather than of a member. The returned BSTR
    // belongs to the caller and is handed on to Take.
    BSTR name = nullptr;
    EXPECT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr), S_OK);
    return Take(name);
}

// What the server's IDispatch answers once the type library is registered.
void ExpectDispatchServedFromTypeLibrary(IDispatch* dispatch)
{
    UINT count = 0;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    // IDispatch allows only 0 or 1 here; 1 says that type information is available, at index 0.
    EXPECT_EQ(count, 1u);
    Ref<ITypeInfo> info;
    ASSERT_EQ(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.out()), S_OK);
    EXPECT_EQ(TypeInfoName(info.get()), L"IRunewayServer");

    // GetIDsOfNames takes non-const strings, so the name sits in a writable array rather than
    // being a literal.
    wchar_t name[] = L"DrawString";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME)
        << "IRunewayServer declares no members";
    // An empty argument list. The interface has no members, so the call must fail on the id 1
    // itself and not on its arguments.
    DISPPARAMS none = {};
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(dispatch->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, &result, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

// Checks the registry first and then what COM makes of it. The caller needs COM initialised on
// this thread, otherwise CoCreateInstance would fail with a different code than the one expected.
void ExpectRemoved()
{
    // The shared parent key must outlive the class, because other classes are registered beneath
    // it.
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, L"CLSID"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kProgId));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kVersionedProgId));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kTypeLibKey + L"\\1.0"));
    IUnknown* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_RunewayServer, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    CLSID clsid = {};
    EXPECT_EQ(CLSIDFromProgID(kProgId, &clsid), CO_E_CLASSSTRING);
}

} // namespace

TEST(Registration, Regsvr32RegistersTheClassForActivationByProgId)
{
    // Declared first so that it is destroyed last, after the COM references taken below.
    Apartment apartment;
    // Registration happens in another process, so this one sees the result only through the
    // registry.
    ASSERT_EQ(Regsvr32(L"/s"), 0);

    struct Row {
        std::wstring key;
        const wchar_t* value;
        std::wstring text;
    };
    const Row rows[] = {
        {kVersionedProgId, L"", L"RunewayServer Class"},
        {std::wstring(kVersionedProgId) + L"\\CLSID", L"", L"{8A9CF386-B198-4635-B4F0-FE11049BC984}"},
        {kProgId, L"", L"RunewayServer Class"},
        {std::wstring(kProgId) + L"\\CLSID", L"", L"{8A9CF386-B198-4635-B4F0-FE11049BC984}"},
        {std::wstring(kProgId) + L"\\CurVer", L"", kVersionedProgId},
        {kClassKey, L"", L"RunewayServer Class"},
        {kClassKey + L"\\ProgID", L"", kVersionedProgId},
        {kClassKey + L"\\VersionIndependentProgID", L"", kProgId},
        {kClassKey + L"\\InprocServer32", L"", FullModulePath()},
        {kClassKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {kClassKey + L"\\TypeLib", L"", L"{C2455621-AA4C-47BE-9C3D-810EA7A7A00A}"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ReadString(HKEY_CLASSES_ROOT, row.key, row.value), row.text) << "key " << row.key.c_str();
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, kClassKey + L"\\Programmable"));
#ifdef _WIN64
    // Type library paths are stored by version, locale and platform: 1.0, then 0 for neutral, then
    // a platform key that follows the bitness of the build.
    EXPECT_EQ(ReadString(HKEY_CLASSES_ROOT, kTypeLibKey + L"\\1.0\\0\\win64"), FullModulePath());
#else
    EXPECT_EQ(ReadString(HKEY_CLASSES_ROOT, kTypeLibKey + L"\\1.0\\0\\win32"), FullModulePath());
#endif

    for (const wchar_t* progId : {kProgId, kVersionedProgId}) {
        CLSID clsid = {};
        ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
        EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_RunewayServer));
    }
    {
        // The class id comes from the registry and not from the constant, so activation runs the
        // whole way from ProgID through class key to module path.
        CLSID clsid = {};
        ASSERT_EQ(CLSIDFromProgID(kProgId, &clsid), S_OK);
        // Scoped to this block, so the object is released before the class is unregistered.
        Ref<IDispatch> dispatch;
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                   reinterpret_cast<void**>(dispatch.out())),
                  S_OK);
        ExpectDispatchServedFromTypeLibrary(dispatch.get());
    }

    ASSERT_EQ(Regsvr32(L"/u /s"), 0);
    ExpectRemoved();
}

TEST(Registration, EntryPointsRegisterOverAStaleClassKeyAndServeAggregation)
{
    Apartment apartment;
    ServerModule module;
    // Leftovers of an older installation, planted before registering: the subkey must disappear
    // and the old module path must be replaced.
    CreateKey(HKEY_CLASSES_ROOT, kClassKey + L"\\Stale");
    WriteString(HKEY_CLASSES_ROOT, kClassKey + L"\\InprocServer32", L"", L"C:\\old\\rwlib100.dll");

    ASSERT_EQ(module.Register(), S_OK);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey + L"\\Stale"));
    EXPECT_EQ(ReadString(HKEY_CLASSES_ROOT, kClassKey + L"\\InprocServer32"), module.Path());

    CLSID clsid = {};
    ASSERT_EQ(CLSIDFromProgID(kProgId, &clsid), S_OK);
    {
        Ref<IUnknown> object;
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(object.out())),
                  S_OK);
        auto trace = As<ITextByTrace>(object.get(), IID_ITextByTrace);
        // COM identity: asking any interface of an object for IUnknown must give the same pointer,
        // here the one that CoCreateInstance returned.
        auto identity = As<IUnknown>(trace.get(), IID_IUnknown);
        EXPECT_EQ(identity.get(), object.get());
    }
    {
        CountingOuter outer;
        IUnknown* refused = nullptr;
        // An outer object may ask only for IUnknown at creation, since it needs the inner object's
        // own, non-delegating one. Any other interface must be refused, with the out pointer left
        // null.
        EXPECT_EQ(
            CoCreateInstance(clsid, &outer, CLSCTX_INPROC_SERVER, IID_ITextByTrace, reinterpret_cast<void**>(&refused)),
            CLASS_E_NOAGGREGATION);
        EXPECT_EQ(refused, nullptr);

        ASSERT_EQ(
            CoCreateInstance(clsid, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)),
            S_OK);
        // Taken after creation, so that only the effect of the QueryInterface below is measured.
        const LONG before = outer.refs;
        ITextByTrace* trace = nullptr;
        // Interfaces of an aggregated object pass AddRef and Release on to the outer one. The
        // outer count therefore goes up by one here and comes back on Release, although the call
        // was made on the inner object.
        ASSERT_EQ(outer.inner->QueryInterface(IID_ITextByTrace, reinterpret_cast<void**>(&trace)), S_OK);
        EXPECT_EQ(outer.refs, before + 1);
        trace->Release();
        EXPECT_EQ(outer.refs, before);
        // Gives up the reference received at creation, while the outer object is still alive.
        outer.inner->Release();
    }

    ASSERT_EQ(module.Unregister(), S_OK);
    ExpectRemoved();
}

TEST(Registration, TypeDescriptionIsTheRegisteredOneAndStaysUntilTheModuleEnds)
{
    Apartment apartment;
    ServerModule module;
    module.Unregister(); // whatever an earlier run left; answers a failure when nothing was registered

    ITypeLib* library = nullptr;
    // Records the exact failure of the system call, because the server's IDispatch methods are
    // expected to return this same code.
    const HRESULT notRegistered = LoadRegTypeLib(LIBID_RW_ServerLib, 1, 0, LOCALE_USER_DEFAULT, &library);
    ASSERT_TRUE(FAILED(notRegistered));
    // Lives outside the block below, so it outlasts the dispatch object and later the module.
    Ref<ITypeInfo> kept;
    {
        auto dispatch = module.Create<IDispatch>(IID_IDispatch);
        ASSERT_TRUE(dispatch);
        ITypeInfo* info = nullptr;
        EXPECT_EQ(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info), notRegistered);
        EXPECT_EQ(info, nullptr);
        wchar_t name[] = L"Anything";
        LPOLESTR names[] = {name};
        DISPID id = 0;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), notRegistered);
        DISPPARAMS none = {};
        EXPECT_EQ(dispatch->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
                  notRegistered);
        // A missing type library may disable only the IDispatch methods that need it, not the
        // object as a whole.
        auto trace = As<ITextByTrace>(dispatch.get(), IID_ITextByTrace);
        EXPECT_EQ(trace->put_Interspace(3), S_OK) << "the other interfaces keep working";

        // The object was created before registration and is used again without being recreated, so
        // the earlier failure to load must not have been remembered.
        ASSERT_EQ(module.Register(), S_OK);
        ExpectDispatchServedFromTypeLibrary(dispatch.get());

        ASSERT_EQ(module.Unregister(), S_OK);
        // The registry entries are gone by now, so success means that the description loaded above
        // is being reused.
        EXPECT_EQ(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, kept.out()), S_OK) << "loaded once, kept";
    }

    // The module's own reference to the description goes when the module ends.
    ASSERT_TRUE(kept);
    // AddRef followed by Release leaves the count unchanged and returns it. The module's reference
    // is one of those counted: a reading of 2 here must become 1 after the unload.
    kept->AddRef();
    const ULONG heldWhileLoaded = kept->Release();
    // The type information in kept is still referenced, yet it must not count as a live object of
    // the module.
    ASSERT_EQ(module.CanUnloadNow(), S_OK);
    // Copied before unloading, since the path is needed afterwards to ask whether the module is
    // still in the process.
    const std::wstring path = module.Path();
    module.Unload();
    ASSERT_EQ(GetModuleHandleW(path.c_str()), nullptr) << "nothing keeps the module loaded";
    // Calling through kept works after the unload only because its code does not live in the
    // module.
    kept->AddRef();
    EXPECT_EQ(kept->Release(), heldWhileLoaded - 1);
}

// The scriptable path and layout: registered beside the server by the same
// script, each under a version-dependent and an independent ProgID, created
// by ProgID and called through IDispatch, and gone after unregistration.
TEST(Registration, ScriptablePathAndLayoutByProgId)
{
    Apartment apartment;
    ServerModule module;
    // The versioned ProgID is not stored, since it is always progId with .1 appended.
    struct Class {
        const wchar_t* progId;
        const wchar_t* clsid;
        const wchar_t* name;
    };
    const Class classes[] = {
        {L"RW_Server.RunewayPath", L"{A47F98FB-0EAA-43A6-9BFA-AD378C43571E}", L"RunewayPath Class"},
        {L"RW_Server.RunewayLayout", L"{EB4C690B-162B-4A00-982A-D5F4C911D704}", L"RunewayLayout Class"},
        {L"RW_Server.RunewayPicture", L"{8C27419A-AF23-4CAD-955D-1F76D9427A0F}", L"RunewayPicture Class"},
    };
    ASSERT_EQ(module.Register(), S_OK);
    for (const Class& c : classes) {
        SCOPED_TRACE(testing::Message() << c.name);
        const std::wstring versioned = std::wstring(c.progId) + L".1";
        const std::wstring classKey = std::wstring(L"CLSID\\") + c.clsid;
        // Each row pairs a key with its default value. ThreadingModel is a named value and is
        // therefore checked separately below.
        const std::pair<std::wstring, std::wstring> rows[] = {
            {versioned, c.name},
            {versioned + L"\\CLSID", c.clsid},
            {c.progId, c.name},
            {std::wstring(c.progId) + L"\\CLSID", c.clsid},
            {std::wstring(c.progId) + L"\\CurVer", versioned},
            {classKey, c.name},
            {classKey + L"\\ProgID", versioned},
            {classKey + L"\\VersionIndependentProgID", c.progId},
            {classKey + L"\\InprocServer32", module.Path()},
            {classKey + L"\\TypeLib", L"{C2455621-AA4C-47BE-9C3D-810EA7A7A00A}"},
        };
        for (const auto& row : rows)
            EXPECT_EQ(ReadString(HKEY_CLASSES_ROOT, row.first), row.second) << "key " << row.first.c_str();
        EXPECT_EQ(ReadString(HKEY_CLASSES_ROOT, classKey + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    }

    // A path by ProgID, given SVG path data and asked its length by name.
    CLSID clsid = {};
    // Both ProgIDs must resolve. The second lookup overwrites clsid, and its result is the one
    // used to create the path.
    ASSERT_EQ(CLSIDFromProgID(L"RW_Server.RunewayPath.1", &clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_RunewayPath));
    ASSERT_EQ(CLSIDFromProgID(L"RW_Server.RunewayPath", &clsid), S_OK);
    Ref<IDispatch> path;
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(path.out())),
        S_OK);
    wchar_t setSvg[] = L"SetSvg", length[] = L"Length";
    LPOLESTR names[] = {setSvg, length};
    DISPID ids[2] = {};
    // One call per name: within a single call, GetIDsOfNames takes the first name as the member
    // and the others as that member's parameters, so Length would not be found as a property.
    ASSERT_EQ(path->GetIDsOfNames(IID_NULL, &names[0], 1, LOCALE_USER_DEFAULT, &ids[0]), S_OK);
    ASSERT_EQ(path->GetIDsOfNames(IID_NULL, &names[1], 1, LOCALE_USER_DEFAULT, &ids[1]), S_OK);
    VARIANT data;
    V_VT(&data) = VT_BSTR;
    V_BSTR(&data) = SysAllocString(L"M0 0 h30 v40");
    // One positional argument and no named ones.
    DISPPARAMS one = {&data, nullptr, 1, 0};
    EXPECT_EQ(path->Invoke(ids[0], IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr),
              S_OK);
    // Arguments stay with the caller, so the string allocated above is freed here.
    VariantClear(&data);
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS none = {};
    ASSERT_EQ(
        path->Invoke(ids[1], IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
        S_OK);
    EXPECT_EQ(V_VT(&result), VT_R8);
    // The path goes 30 units across and then 40 down, so its length is 30 + 40 = 70.
    EXPECT_DOUBLE_EQ(V_R8(&result), 70.0);

    // A layout by ProgID lays text along that path, and is asked by name.
    ASSERT_EQ(CLSIDFromProgID(L"RW_Server.RunewayLayout", &clsid), S_OK);
    Ref<IDispatch> layout;
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(layout.out())),
        S_OK);
    BSTR text = SysAllocString(L"ab");
    // The path object is passed as created through its ProgID, so the two classes must work
    // together across their public interfaces.
    EXPECT_EQ(As<IRunewayLayout>(layout.get(), IID_IRunewayLayout)->LayText(text, path.get()), S_OK);
    SysFreeString(text);
    wchar_t clusterCount[] = L"ClusterCount";
    LPOLESTR countName[] = {clusterCount};
    DISPID countId = 0;
    ASSERT_EQ(layout->GetIDsOfNames(IID_NULL, countName, 1, LOCALE_USER_DEFAULT, &countId), S_OK);
    // Emptied before reuse, because Invoke overwrites its result without clearing what was there.
    VariantClear(&result);
    ASSERT_EQ(
        layout->Invoke(countId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
        S_OK);
    EXPECT_EQ(V_VT(&result), VT_I4);
    // Two plain letters make two clusters, one for each.
    EXPECT_EQ(V_I4(&result), 2);
    // Both references are dropped here by hand, since they share the scope of the unregistration
    // that follows.
    layout.reset();
    path.reset();

    ASSERT_EQ(module.Unregister(), S_OK);
    for (const Class& c : classes) {
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + c.clsid)) << c.name;
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, c.progId)) << c.name;
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, std::wstring(c.progId) + L".1")) << c.name;
        // The lookup by ProgID must fail as well, with the code for a ProgID that is not
        // registered.
        EXPECT_EQ(CLSIDFromProgID(c.progId, &clsid), CO_E_CLASSSTRING) << c.name;
    }
}
