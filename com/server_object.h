// The object created for CLSID_RunewayServer: a dispatch part (its identity,
// IRunewayServer/IDispatch) and a text-object part over a bare engine of
// its own, under one reference count.
//
// Interface table, in lookup order: IUnknown the object; IRunewayServer and
// IDispatch the dispatch part; ITextByTrace the trace part, counted on the
// object; ITextByLine, ITextByCircle, ITextByCurve and IRW_Defaults a new
// independent object copied from the trace part; anything else none.
//
// Aggregation: created under an outer object, every part passes
// QueryInterface, AddRef and Release to the outer one, which holds the
// object through a separate inner IUnknown that does not delegate.
//
// Apartment model as registered; the count is interlocked all the same, as
// every object of the module's is.
#pragma once

#include "com/text_objects.h"

#include "rwlib100_com.h"

#include "com/com_object.h"
#include "com/module.h"

class CRunewayServer {
public:
    // A new object queried for riid (for an aggregated one, riid must be
    // IUnknown and the answer is the inner IUnknown). A failed query destroys
    // the object and is answered.
    static HRESULT Create(IUnknown* outer, REFIID riid, void** ppv) noexcept;

    // Lets the cached type description go; for the end of the module.
    static void ReleaseTypeInfo() noexcept;

    CRunewayServer(const CRunewayServer&) = delete;
    CRunewayServer& operator=(const CRunewayServer&) = delete;

private:
    explicit CRunewayServer(IUnknown* outer);
    ~CRunewayServer() = default;

    HRESULT InnerQueryInterface(REFIID riid, void** ppv);
    ULONG InnerAddRef();
    ULONG InnerRelease();

    // The non-delegating IUnknown: the object's own count and table.
    class Inner final : public IUnknown {
    public:
        explicit Inner(CRunewayServer& owner) : owner_(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;

    private:
        CRunewayServer& owner_;
    };

    // IDispatch served from the registered type description of IRunewayServer.
    class Dispatch final : public IRunewayServer {
    public:
        explicit Dispatch(CRunewayServer& owner) : owner_(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
        HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
        HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                                DISPID* ids) override;
        HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                         VARIANT* result, EXCEPINFO* exception, UINT* argError) override;

    private:
        CRunewayServer& owner_;
    };

    // The text object inside the server: every ITextByTrace member of its
    // own, the IUnknown of the whole object.
    class Trace final : public iiTextByTrace {
    public:
        explicit Trace(CRunewayServer& owner) : owner_(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;

    private:
        CRunewayServer& owner_;
    };

    RwModule::LockHolder moduleLock_;
    Inner inner_;
    Dispatch dispatch_;
    Trace trace_;
    IUnknown* const controlling_; // the outer object, or inner_
    RwCom::RefCount refs_{0};
};
