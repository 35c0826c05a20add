/*
 * Hands out the module's class objects: Get picks one of four static factories by CLSID and
 * queries it, and CreateInstance passes its arguments on to the creator that factory was built
 * with. The factories count no references of their own; AddRef and LockServer(TRUE) take a module
 * lock, and Release and LockServer(FALSE) give one back, so the calls must balance.
 */
#include "com/class_factory.h"

#include "com/com_object.h"
#include "com/layout_object.h"
#include "com/module.h"
#include "com/path_object.h"
#include "com/picture_object.h"
#include "com/server_object.h"

#include <type_traits>

static_assert(std::is_trivially_destructible_v<RwClassFactory>, "the class object needs no destruction at unload");

namespace {

RwClassFactory serverFactory(&CRunewayServer::Create);
RwClassFactory pathFactory(&CRunewayPath::Create);
RwClassFactory layoutFactory(&CRunewayLayout::Create);
RwClassFactory pictureFactory(&CRunewayPicture::Create);

} // namespace

HRESULT RwClassFactory::Get(REFCLSID clsid, REFIID riid, void** ppv) noexcept
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (clsid == CLSID_RunewayServer)
        return serverFactory.QueryInterface(riid, ppv);
    if (clsid == CLSID_RunewayPath)
        return pathFactory.QueryInterface(riid, ppv);
    if (clsid == CLSID_RunewayLayout)
        return layoutFactory.QueryInterface(riid, ppv);
    if (clsid == CLSID_RunewayPicture)
        return pictureFactory.QueryInterface(riid, ppv);
    // *ppv was cleared above, so an unknown class leaves the caller a null pointer.
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RwClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    // QueryTable calls AddRef on the answer, so each successful query also takes a module lock
    // that the caller's Release gives back.
    IUnknown* self = static_cast<IClassFactory*>(this);
    return RwCom::QueryTable({{IID_IUnknown, self}, {IID_IClassFactory, self}}, riid, ppv);
}

// The counts answered are nominal, as they are for any static class object:
// never 0, since the object is never destroyed.
ULONG STDMETHODCALLTYPE RwClassFactory::AddRef()
{
    RwModule::Lock();
    return 2;
}

ULONG STDMETHODCALLTYPE RwClassFactory::Release()
{
    RwModule::Unlock();
    return 1;
}

HRESULT STDMETHODCALLTYPE RwClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    return create_(outer, riid, ppv);
}

HRESULT STDMETHODCALLTYPE RwClassFactory::LockServer(BOOL lock)
{
    if (lock)
        RwModule::Lock();
    else
        RwModule::Unlock();
    return S_OK;
}
