// The class object and the server object through the module's entry points,
// without registration: which classes the module serves, CreateInstance's
// answers, the server object's interface table and identity, aggregation,
// and the module lock count that DllCanUnloadNow reports.
#include "server_module.h"

#include <gtest/gtest.h>

namespace {

// {0A0B0C0D-...}: a class this module does not serve.
const CLSID kOtherClass = {0x0a0b0c0d, 0x1111, 0x2222, {0x33, 0x33, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44}};

// A recognisable non-null value loaded into out parameters before a call, so that a null
// afterwards proves the callee wrote it. The cast through UINT_PTR brings the constant to pointer
// width before it becomes a pointer.
IUnknown* const kGarbage = reinterpret_cast<IUnknown*>(static_cast<UINT_PTR>(0xBAD0BAD0));

// COM requires a query for IUnknown to give the same pointer whichever interface of an object is
// asked, so two results can be compared to tell whether two interfaces belong to one object. The
// reference is given back before returning: the result is for comparison only and leaves the
// object's count as it was.
IUnknown* Identity(IUnknown* object)
{
    IUnknown* identity = nullptr;
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    if (identity)
        identity->Release();
    return identity;
}

class ServerTest : public ::testing::Test {
protected:
    // Declared before module_, so COM is initialised before the module loads and uninitialised
    // after it is freed. A test's local references end before either member, while the module's
    // code is still loaded.
    Apartment apartment_;
    ServerModule module_;
};

} // namespace

// ---------------------------------------------------------------- class object

TEST_F(ServerTest, ModuleServesOnlyItsOwnClass)
{
    IUnknown* out = kGarbage;
    EXPECT_EQ(module_.GetClassObject(kOtherClass, IID_IClassFactory, reinterpret_cast<void**>(&out)),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(module_.GetClassObject(CLSID_RunewayServer, IID_IClassFactory, nullptr), E_POINTER);

    // Loaded again because the first refusal has already set it to null.
    out = kGarbage;
    // Here the class is served and only the interface is wrong, so the answer differs from the one
    // for an unknown class.
    EXPECT_EQ(module_.GetClassObject(CLSID_RunewayServer, IID_ITextByTrace, reinterpret_cast<void**>(&out)),
              E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // None of the refused requests may leave a lock behind.
    EXPECT_EQ(module_.CanUnloadNow(), S_OK);
}

TEST_F(ServerTest, ClassObjectIsOneAndLocksTheModuleWhileHeld)
{
    EXPECT_EQ(module_.CanUnloadNow(), S_OK);
    {
        auto first = module_.Factory();
        Ref<IUnknown> second;
        ASSERT_EQ(module_.GetClassObject(CLSID_RunewayServer, IID_IUnknown, reinterpret_cast<void**>(second.out())),
                  S_OK);
        // The two were obtained as different interfaces, so they are compared by identity and not
        // by raw pointer.
        EXPECT_EQ(Identity(first.get()), Identity(second.get()));
        EXPECT_EQ(module_.CanUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(module_.CanUnloadNow(), S_OK) << "the module's own reference holds no lock";
}

TEST_F(ServerTest, LockServerMovesCanUnloadNow)
{
    // Each Factory() here is a temporary released at the end of its statement, so the S_FALSE that
    // follows comes from LockServer and not from a held class object. The lock count goes 1, 2, 1,
    // 0, and only the last step lets the module unload.
    ASSERT_EQ(module_.Factory()->LockServer(TRUE), S_OK);
    EXPECT_EQ(module_.CanUnloadNow(), S_FALSE);
    ASSERT_EQ(module_.Factory()->LockServer(TRUE), S_OK);
    ASSERT_EQ(module_.Factory()->LockServer(FALSE), S_OK);
    EXPECT_EQ(module_.CanUnloadNow(), S_FALSE);
    ASSERT_EQ(module_.Factory()->LockServer(FALSE), S_OK);
    EXPECT_EQ(module_.CanUnloadNow(), S_OK);
}

TEST_F(ServerTest, CreateInstanceAnswers)
{
    CountingOuter outer;
    struct Case {
        const char* what;
        IUnknown* outer;
        const IID* iid;
        HRESULT expected;
    };
    // An outer object may be combined only with a request for IUnknown, because the outer needs
    // the inner object's own IUnknown to control its lifetime. The first two rows break that rule;
    // the last two pass no outer and fail on the interface alone.
    const Case cases[] = {
        {"aggregated, asked for ITextByTrace", &outer, &IID_ITextByTrace, CLASS_E_NOAGGREGATION},
        {"aggregated, asked for IDispatch", &outer, &IID_IDispatch, CLASS_E_NOAGGREGATION},
        {"an interface the object lacks", nullptr, &IID_IKnots, E_NOINTERFACE},
        {"the class object's interface", nullptr, &IID_IClassFactory, E_NOINTERFACE},
    };
    auto factory = module_.Factory();
    for (const Case& c : cases) {
        IUnknown* out = kGarbage;
        EXPECT_EQ(factory->CreateInstance(c.outer, *c.iid, reinterpret_cast<void**>(&out)), c.expected) << c.what;
        EXPECT_EQ(out, nullptr) << c.what;
    }
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(outer.refs, 1) << "a refused aggregation never touches the outer object";
    // A held class object locks the module too, so it has to go before the check can speak for the
    // server objects.
    factory.reset();
    EXPECT_EQ(module_.CanUnloadNow(), S_OK) << "objects whose query failed are destroyed";
}

// ---------------------------------------------------------------- server object

TEST_F(ServerTest, InterfaceTable)
{
    // These three references are held for the whole test: their pointers are the expected values
    // below, and they keep the object alive while it is queried.
    auto server = module_.Create<IUnknown>(IID_IUnknown);
    ASSERT_TRUE(server);
    Ref<IDispatch> dispatch;
    ASSERT_EQ(server->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.out())), S_OK);
    Ref<ITextByTrace> trace;
    ASSERT_EQ(server->QueryInterface(IID_ITextByTrace, reinterpret_cast<void**>(trace.out())), S_OK);

    enum class Answer { Identity, DispatchPart, TracePart, NewObject, None };
    struct Case {
        const char* name;
        const IID* iid;
        Answer answer;
    };
    const Case cases[] = {
        {"IUnknown", &IID_IUnknown, Answer::Identity},
        {"IRunewayServer", &IID_IRunewayServer, Answer::DispatchPart},
        {"IDispatch", &IID_IDispatch, Answer::DispatchPart},
        {"ITextByTrace", &IID_ITextByTrace, Answer::TracePart},
        {"ITextByLine", &IID_ITextByLine, Answer::NewObject},
        {"ITextByCircle", &IID_ITextByCircle, Answer::NewObject},
        {"ITextByCurve", &IID_ITextByCurve, Answer::NewObject},
        {"IRW_Defaults", &IID_IRW_Defaults, Answer::NewObject},
        {"IKnots", &IID_IKnots, Answer::None},
        {"IRegion", &IID_IRegion, Answer::None},
        {"ILogFont", &IID_ILogFont, Answer::None},
        {"IClassFactory", &IID_IClassFactory, Answer::None},
    };
    // Asked through each of the object's interfaces, the answer is the same.
    IUnknown* const askers[] = {server.get(), dispatch.get(), trace.get()};
    for (IUnknown* asker : askers) {
        for (const Case& c : cases) {
            IUnknown* out = kGarbage;
            const HRESULT hr = asker->QueryInterface(*c.iid, reinterpret_cast<void**>(&out));
            // Where a refusal is expected there is no reference to hold, so the holder starts
            // empty whatever out contains.
            Ref<IUnknown> answer(c.answer == Answer::None ? nullptr : out);
            switch (c.answer) {
            case Answer::Identity:
                EXPECT_EQ(hr, S_OK) << c.name;
                EXPECT_EQ(out, server.get()) << c.name;
                break;
            case Answer::DispatchPart:
                EXPECT_EQ(hr, S_OK) << c.name;
                // out holds an IUnknown pointer, so the expected interface is converted to the
                // same type before comparing. IRunewayServer and IDispatch must both give this one
                // pointer.
                EXPECT_EQ(out, static_cast<IUnknown*>(dispatch.get())) << c.name;
                break;
            case Answer::TracePart:
                EXPECT_EQ(hr, S_OK) << c.name;
                EXPECT_EQ(out, static_cast<IUnknown*>(trace.get())) << c.name;
                break;
            case Answer::NewObject:
                EXPECT_EQ(hr, S_OK) << c.name;
                // Stops the test here, since Identity would call through the null pointer.
                ASSERT_NE(out, nullptr) << c.name;
                // Another interface pointer would differ even on the same object; only a different
                // identity shows that the query made a new one.
                EXPECT_NE(Identity(out), server.get()) << c.name << ": a separate object";
                break;
            case Answer::None:
                EXPECT_EQ(hr, E_NOINTERFACE) << c.name;
                EXPECT_EQ(out, nullptr) << c.name;
                break;
            }
        }
        EXPECT_EQ(asker->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    }
}

TEST_F(ServerTest, OneCountForTheWholeObject)
{
    auto server = module_.Create<IUnknown>(IID_IUnknown);
    ASSERT_TRUE(server);
    auto trace = As<ITextByTrace>(server.get(), IID_ITextByTrace);
    auto dispatch = As<IDispatch>(server.get(), IID_IDispatch);
    // Create and the two As calls hold one reference each, making 3, so this AddRef gives 4. The
    // calls below go through different interfaces yet continue one sequence, 5, 4, 3, which leaves
    // just the three held references.
    EXPECT_EQ(server->AddRef(), 4u);
    EXPECT_EQ(trace->AddRef(), 5u);
    EXPECT_EQ(dispatch->Release(), 4u);
    EXPECT_EQ(trace->Release(), 3u);

    // Whichever part lets go last ends the object.
    server.reset();
    trace.reset();
    // dispatch is now the only reference, and it alone must keep the object alive.
    EXPECT_EQ(module_.CanUnloadNow(), S_FALSE);
    dispatch.reset();
    EXPECT_EQ(module_.CanUnloadNow(), S_OK);
}

TEST_F(ServerTest, FontObjectHoldsTheWholeObject)
{
    auto server = module_.Create<IUnknown>(IID_IUnknown);
    ASSERT_TRUE(server);
    Ref<ILogFont> font;
    {
        auto trace = As<ITextByTrace>(server.get(), IID_ITextByTrace);
        ASSERT_EQ(trace->get_LogFont(font.out()), S_OK);
    }
    // trace is gone with its scope, leaving server and the font object: 2, and this AddRef makes
    // 3. The next line takes it back.
    EXPECT_EQ(server->AddRef(), 3u) << "the caller's and the font object's references";
    server->Release();
    server.reset();
    // The caller has no reference to the server left, so the font object must still work by
    // itself.
    EXPECT_EQ(font->put_Height(27), S_OK);
    LONG height = 0;
    EXPECT_EQ(font->get_Height(&height), S_OK);
    EXPECT_EQ(height, 27);
    font.reset();
    EXPECT_EQ(module_.CanUnloadNow(), S_OK);
}

TEST_F(ServerTest, ConversionsCopyTheServerAndOutliveIt)
{
    auto server = module_.Create<ITextByTrace>(IID_ITextByTrace);
    ASSERT_TRUE(server);
    // Set before the conversions, so both line objects should carry these values. 12.5 is exact in
    // binary, which lets the test compare it with plain equality.
    ASSERT_EQ(server->put_Interspace(7), S_OK);
    ASSERT_EQ(server->put_ShiftBP(12.5), S_OK);
    auto first = As<ITextByLine>(server.get(), IID_ITextByLine);
    auto second = As<ITextByLine>(server.get(), IID_ITextByLine);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // Released before anything is read, so the values below can't come from a living server.
    server.reset();

    EXPECT_EQ(first->put_DirAngle(1.0), S_OK);
    double angle = 0;
    EXPECT_EQ(second->get_DirAngle(&angle), S_OK);
    EXPECT_EQ(angle, 0.0) << "the two conversions are independent";
    LONG interspace = 0;
    double shift = 0;
    EXPECT_EQ(second->get_Interspace(&interspace), S_OK);
    EXPECT_EQ(second->get_ShiftBP(&shift), S_OK);
    EXPECT_EQ(interspace, 7);
    EXPECT_EQ(shift, 12.5);

    first.reset();
    EXPECT_EQ(module_.CanUnloadNow(), S_FALSE) << "a line object from a released server still lives";
    second.reset();
    EXPECT_EQ(module_.CanUnloadNow(), S_OK);
}

TEST_F(ServerTest, AggregatedObjectDelegatesToItsOuter)
{
    CountingOuter outer;
    {
        // The factory is released at the end of this scope, so the later S_FALSE comes from the
        // aggregated object alone.
        auto factory = module_.Factory();
        ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)), S_OK);
    }
    ASSERT_NE(outer.inner, nullptr);
    // The inner object must not keep a reference on its outer, or the two would hold each other
    // alive.
    EXPECT_EQ(outer.refs, 1);

    IUnknown* innerAgain = nullptr;
    ASSERT_EQ(outer.inner->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&innerAgain)), S_OK);
    EXPECT_EQ(innerAgain, outer.inner) << "the inner IUnknown answers itself";
    EXPECT_EQ(outer.refs, 1) << "and counts on the inner object";
    innerAgain->Release();

    ITextByTrace* trace = nullptr;
    ASSERT_EQ(outer.inner->QueryInterface(IID_ITextByTrace, reinterpret_cast<void**>(&trace)), S_OK);
    EXPECT_EQ(outer.refs, 2) << "the reference handed out is the outer object's";
    trace->AddRef();
    EXPECT_EQ(outer.refs, 3);
    // Identity adds and releases one reference on the outer object, so its count is still 3
    // afterwards.
    EXPECT_EQ(Identity(trace), static_cast<IUnknown*>(&outer));
    IDispatch* dispatch = nullptr;
    // trace passes the query to the outer object, which doesn't know IDispatch and asks inner; the
    // reference that comes back is counted on the outer, making 4.
    ASSERT_EQ(trace->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK)
        << "reached through the outer object, which hands it to the inner one";
    EXPECT_EQ(outer.refs, 4);
    EXPECT_EQ(Identity(dispatch), static_cast<IUnknown*>(&outer));
    dispatch->Release();
    // Released twice, once for the query and once for the explicit AddRef. With dispatch gone
    // first the count runs 3, 2, 1.
    trace->Release();
    trace->Release();
    EXPECT_EQ(outer.refs, 1);

    EXPECT_EQ(module_.CanUnloadNow(), S_FALSE);
    // The inner object's own count, separate from outer.refs, reaches zero here and destroys it.
    // Interface pointers such as trace must be released before this, as they don't keep it alive.
    EXPECT_EQ(outer.inner->Release(), 0u);
    // From here the outer answers E_NOINTERFACE instead of calling into the destroyed object.
    outer.inner = nullptr;
    EXPECT_EQ(module_.CanUnloadNow(), S_OK);
}

TEST_F(ServerTest, DispatchArgumentsCheckedBeforeTheTypeLibrary)
{
    auto dispatch = module_.Create<IDispatch>(IID_IDispatch);
    ASSERT_TRUE(dispatch);
    UINT count = 0;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(dispatch->GetTypeInfoCount(nullptr), E_POINTER);
    EXPECT_EQ(dispatch->GetTypeInfo(0, 0, nullptr), E_POINTER);
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(kGarbage);
    // With a count of 1, index 0 is the only valid one.
    EXPECT_EQ(dispatch->GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
    EXPECT_EQ(info, nullptr);
    wchar_t name[] = L"Anything";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    // The interface argument of GetIDsOfNames and Invoke is reserved and must be IID_NULL, so any
    // other is refused whatever the name or member id.
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_ITextByTrace, names, 1, 0, &id), DISP_E_UNKNOWNINTERFACE);
    DISPPARAMS none = {};
    EXPECT_EQ(dispatch->Invoke(1, IID_ITextByTrace, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
}
