// Helpers for tests that use the library's objects as a COM client would:
// through the interfaces of the generated header, starting from GetServer.
#pragma once

#include "rwlib100_com.h"

#include "include/rwlib100.h"
#include "support/bstr.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

// An owning interface pointer: Release on destruction.
template <class I>
class Ref {
public:
    Ref() = default;
    explicit Ref(I* p) : p_(p) {}
    ~Ref() { reset(); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& other) noexcept : p_(other.detach()) {}
    I* operator->() const { return p_; }
    I* get() const { return p_; }
    I** out()
    {
        reset();
        return &p_;
    }
    void reset()
    {
        if (p_)
            p_->Release();
        p_ = nullptr;
    }
    I* detach()
    {
        I* p = p_;
        p_ = nullptr;
        return p;
    }
    explicit operator bool() const { return p_ != nullptr; }

private:
    I* p_ = nullptr;
};

inline Ref<ITextByTrace> Server()
{
    Ref<ITextByTrace> server;
    EXPECT_EQ(GetServer(server.out()), S_OK);
    return server;
}

template <class I>
Ref<I> As(IUnknown* from, REFIID iid)
{
    Ref<I> to;
    EXPECT_EQ(from->QueryInterface(iid, reinterpret_cast<void**>(to.out())), S_OK);
    return to;
}

// A new line object converted from `from`, its base point set to (x, y).
inline Ref<ITextByLine> LineAt(IUnknown* from, LONG x, LONG y)
{
    auto line = As<ITextByLine>(from, IID_ITextByLine);
    VARIANT_BOOL accepted = 0;
    line->SetBasePoint(x, y, &accepted);
    return line;
}

// DllCanUnloadNow of the rwlib100.dll this process has loaded: S_OK once
// every object and lock is gone; E_NOTIMPL when no such library is loaded.
inline HRESULT CanUnloadNow()
{
    using Fn = HRESULT(__stdcall*)();
    static const Fn fn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("rwlib100.dll"), "DllCanUnloadNow")));
    return fn ? fn() : E_NOTIMPL;
}

// Puts the process-wide defaults back as the library loads them.
inline void RestoreDefaults()
{
    auto d = As<IRW_Defaults>(Server().get(), IID_IRW_Defaults);
    d->put_DefInterspace(3);
    d->put_DefDirection(1);
    d->put_DefCharAligment(CH_AL_CENTER);
    d->put_DefTextAligment(TXT_AL_LEFT);
    d->put_DefTextColor(-1);
    d->put_DefAngleShift(0.0);
    d->put_DefOrientation(CO_DIR_VERT);
    d->put_ShowTrace(0);
    d->put_ShowOrigin(0);
    d->put_ShowCharPlace(0);
    Ref<ILogFont> font;
    d->get_DefLogFont(font.out());
    font->put_Height(0);
    font->put_Weight(0);
    font->put_FaceName(nullptr);
}

// Whatever a test changed, the next one starts from the loaded defaults.
class DefaultsRestorer {
public:
    ~DefaultsRestorer() { RestoreDefaults(); }
};

inline tHDC AsHdc(HDC dc)
{
    return static_cast<tHDC>(reinterpret_cast<LONG_PTR>(dc));
}

// A caller's IKnots: the knots it holds, and optionally a member that fails.
class TestKnots : public IKnots {
public:
    std::vector<POINT> knots;
    HRESULT countResult = S_OK;
    LONG failAt = -1;                  // X(failAt) fails
    std::optional<LONG> countOverride; // unset: Count answers the real number
    LONG refs = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IKnots) {
            *ppv = static_cast<IKnots*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE get_Count(LONG* v) override
    {
        *v = countOverride ? *countOverride : static_cast<LONG>(knots.size());
        return countResult;
    }
    HRESULT STDMETHODCALLTYPE get_X(LONG i, LONG* v) override
    {
        if (i == failAt || i < 0 || i >= static_cast<LONG>(knots.size()))
            return E_UNEXPECTED;
        *v = knots[i].x;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Y(LONG i, LONG* v) override
    {
        if (i < 0 || i >= static_cast<LONG>(knots.size()))
            return E_UNEXPECTED;
        *v = knots[i].y;
        return S_OK;
    }
};
