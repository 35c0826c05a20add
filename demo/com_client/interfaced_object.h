// The base of objects that implement a COM interface I for others to call:
// IUnknown with a reference count that starts at 0, so that the first
// holder's AddRef makes it 1, and the object deletes itself when the last
// Release brings it back to 0. QueryInterface answers IUnknown and I.
#pragma once

#include <unknwn.h>

namespace com_client {

template <class I>
class TInterfacedObject : public I {
public:
    TInterfacedObject() = default;
    virtual ~TInterfacedObject() = default;
    TInterfacedObject(const TInterfacedObject&) = delete;
    TInterfacedObject& operator=(const TInterfacedObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, __uuidof(I)))
            return E_NOINTERFACE;
        *object = static_cast<I*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refCount_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG count = --refCount_;
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

    LONG RefCount() const { return refCount_; }

private:
    LONG refCount_ = 0;
};

} // namespace com_client
