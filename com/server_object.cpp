/*
 * Creates the server object and answers COM calls on its parts. Create queries a new object
 * through its inner side; the dispatch and trace parts send their IUnknown calls to controlling_,
 * which is inner_ unless an outer object was given, and inner_ does the real counting and lookup.
 * Automation calls run on one type description shared through cachedTypeInfo until ReleaseTypeInfo
 * gives it up.
 */
#include "com/server_object.h"

#include "com/boundary.h"

#include <oleauto.h>

namespace {

// One type description for every server object of the module: loaded from
// the registered library on first use, kept until the module ends.
ITypeInfo* volatile cachedTypeInfo = nullptr;

// Answers a borrowed pointer: the reference belongs to the cache, so a caller that hands it on
// must add its own. lcid counts only for the load that fills the cache; later calls get that
// description whatever they ask for. A failed load caches nothing, so the next call tries again.
HRESULT ServerTypeInfo(LCID lcid, ITypeInfo** info)
{
    *info = cachedTypeInfo;
    if (*info)
        return S_OK;
    ITypeLib* library = nullptr;
    HRESULT hr = LoadRegTypeLib(LIBID_RW_ServerLib, 1, 0, lcid, &library);
    if (FAILED(hr))
        return hr;
    ITypeInfo* loaded = nullptr;
    hr = library->GetTypeInfoOfGuid(IID_IRunewayServer, &loaded);
    library->Release();
    if (FAILED(hr))
        return hr;
    // Objects in other apartments may get here at the same time: the first one keeps its copy.
    void* previous =
        InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&cachedTypeInfo), loaded, nullptr);
    // Another thread filled the cache after the read above: the copy loaded here is dropped and
    // theirs is used.
    if (previous) {
        loaded->Release();
        loaded = static_cast<ITypeInfo*>(previous);
    }
    *info = loaded;
    return S_OK;
}

} // namespace

HRESULT CRunewayServer::Create(IUnknown* outer, REFIID riid, void** ppv) noexcept
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // The other interfaces delegate to the outer object, so with one of them it could not hold
    // this object.
    if (outer && riid != IID_IUnknown)
        return CLASS_E_NOAGGREGATION;
    return ComBoundary([&] {
        // The count starts at 0. For IUnknown it goes to 1 here, 2 with the query and back to 1,
        // the caller's; after a failed query, or one for ITextByLine, which answers a separate
        // copy, it falls from 1 to 0.
        CRunewayServer* object = new CRunewayServer(outer);
        // Held across the query, so a failed one destroys the object.
        object->InnerAddRef();
        const HRESULT hr = object->InnerQueryInterface(riid, ppv);
        object->InnerRelease();
        return hr;
    });
}

void CRunewayServer::ReleaseTypeInfo() noexcept
{
    // Dispatch calls use the description without a reference of their own, so none may still be
    // running here.
    void* info = InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&cachedTypeInfo), nullptr);
    if (info)
        static_cast<ITypeInfo*>(info)->Release();
}

// No reference is taken on the outer object: it holds this one, and the two would keep each other
// alive.
CRunewayServer::CRunewayServer(IUnknown* outer)
    : inner_(*this), dispatch_(*this), trace_(*this), controlling_(outer ? outer : &inner_)
{
}

HRESULT CRunewayServer::InnerQueryInterface(REFIID riid, void** ppv)
{
    // Aggregated, the outer object is the identity and holds us by the inner IUnknown.
    IUnknown* const identity = controlling_ == &inner_ ? static_cast<IUnknown*>(&dispatch_) : &inner_;
    IUnknown* const trace = static_cast<ITextByTrace*>(&trace_);
    return RwCom::QueryTable(
        {
            {IID_IUnknown, identity},
            {IID_IRunewayServer, &dispatch_},
            {IID_IDispatch, &dispatch_},
            {IID_ITextByTrace, trace},
        },
        riid, ppv, [&]() -> HRESULT {
            // Going through trace_.QueryInterface instead would delegate to controlling_ and,
            // unaggregated, come back here without end.
            if (riid == IID_ITextByLine || riid == IID_ITextByCircle || riid == IID_ITextByCurve ||
                riid == IID_IRW_Defaults)
                return QueryViaTrace(&trace_, riid, ppv);
            return E_NOINTERFACE;
        });
}

ULONG CRunewayServer::InnerAddRef()
{
    return refs_.Increment();
}

ULONG CRunewayServer::InnerRelease()
{
    // Kept in a local because refs_ is gone once the object is deleted.
    const ULONG count = refs_.Decrement();
    if (count == 0)
        delete this;
    return count;
}

// ---------------------------------------------------------------- inner IUnknown

HRESULT STDMETHODCALLTYPE CRunewayServer::Inner::QueryInterface(REFIID riid, void** ppv)
{
    return owner_.InnerQueryInterface(riid, ppv);
}

ULONG STDMETHODCALLTYPE CRunewayServer::Inner::AddRef()
{
    return owner_.InnerAddRef();
}

ULONG STDMETHODCALLTYPE CRunewayServer::Inner::Release()
{
    return owner_.InnerRelease();
}

// ---------------------------------------------------------------- dispatch part

HRESULT STDMETHODCALLTYPE CRunewayServer::Dispatch::QueryInterface(REFIID riid, void** ppv)
{
    return owner_.controlling_->QueryInterface(riid, ppv);
}

ULONG STDMETHODCALLTYPE CRunewayServer::Dispatch::AddRef()
{
    return owner_.controlling_->AddRef();
}

ULONG STDMETHODCALLTYPE CRunewayServer::Dispatch::Release()
{
    return owner_.controlling_->Release();
}

HRESULT STDMETHODCALLTYPE CRunewayServer::Dispatch::GetTypeInfoCount(UINT* count)
{
    return RwCom::GetValue(count, 1u);
}

HRESULT STDMETHODCALLTYPE CRunewayServer::Dispatch::GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    const HRESULT hr = ServerTypeInfo(lcid, info);
    // The cache keeps its reference; this one is the caller's to release.
    if (SUCCEEDED(hr))
        (*info)->AddRef();
    return hr;
}

HRESULT STDMETHODCALLTYPE CRunewayServer::Dispatch::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                                                  DISPID* ids)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (count != 0 && (!names || !ids))
        return E_POINTER;
    ITypeInfo* info = nullptr;
    const HRESULT hr = ServerTypeInfo(lcid, &info);
    if (FAILED(hr))
        return hr;
    return DispGetIDsOfNames(info, names, count, ids);
}

HRESULT STDMETHODCALLTYPE CRunewayServer::Dispatch::Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags,
                                                           DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                                           UINT* argError)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    ITypeInfo* info = nullptr;
    const HRESULT hr = ServerTypeInfo(lcid, &info);
    if (FAILED(hr))
        return hr;
    // DispInvoke calls through the vtable that the type description describes, so it needs the
    // IRunewayServer pointer.
    return DispInvoke(static_cast<IRunewayServer*>(this), info, id, flags, params, result, exception, argError);
}

// ---------------------------------------------------------------- trace part

HRESULT STDMETHODCALLTYPE CRunewayServer::Trace::QueryInterface(REFIID riid, void** ppv)
{
    return owner_.controlling_->QueryInterface(riid, ppv);
}

ULONG STDMETHODCALLTYPE CRunewayServer::Trace::AddRef()
{
    return owner_.controlling_->AddRef();
}

ULONG STDMETHODCALLTYPE CRunewayServer::Trace::Release()
{
    return owner_.controlling_->Release();
}
