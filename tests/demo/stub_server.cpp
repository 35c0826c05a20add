// A stand-in library for the demo's library binding: its GetServer hands out
// an object that answers IUnknown only (the entry's name is chosen by the
// build: the plain name, the decorated stdcall name, or another name).
#include <windows.h>
#include <unknwn.h>

namespace {

class BareObject final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown))
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG count = InterlockedDecrement(&refs_);
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

private:
    LONG refs_ = 1;
};

} // namespace

extern "C" HRESULT __stdcall StubGetServer(IUnknown** server) __asm__(STUB_EXPORT_NAME);

extern "C" __declspec(dllexport) HRESULT __stdcall StubGetServer(IUnknown** server)
{
    if (!server)
        return E_POINTER;
    *server = new BareObject;
    return S_OK;
}
