// A variable holding a COM interface: it releases what it holds when it goes
// or is given something else. As<J>() asks the held object for another
// interface and raises EIntfCastError when the object refuses.
#pragma once

#include "forms/exception.h"

#include <unknwn.h>

namespace com_client {

// A cast of an interface to another that the object does not support.
class EIntfCastError : public forms::Exception {
public:
    EIntfCastError() : forms::Exception("Interface not supported") {}
};

template <class I>
class TInterfacePtr {
public:
    TInterfacePtr() = default;
    // Takes over a reference already counted for the caller.
    static TInterfacePtr Attach(I* p)
    {
        TInterfacePtr result;
        result.p_ = p;
        return result;
    }
    TInterfacePtr(const TInterfacePtr& other) : p_(other.p_)
    {
        if (p_)
            p_->AddRef();
    }
    TInterfacePtr(TInterfacePtr&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    TInterfacePtr& operator=(TInterfacePtr other) noexcept
    {
        I* old = p_;
        p_ = other.p_;
        other.p_ = old;
        return *this;
    }
    ~TInterfacePtr() { Clear(); }

    void Clear()
    {
        if (p_) {
            I* old = p_;
            p_ = nullptr;
            old->Release();
        }
    }

    I* Get() const { return p_; }
    I* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // For an out parameter: the held reference is released first.
    I** Out()
    {
        Clear();
        return &p_;
    }

    // The same object as J: an empty result for an empty variable, and
    // EIntfCastError when the object does not answer J.
    template <class J>
    TInterfacePtr<J> As() const
    {
        TInterfacePtr<J> result;
        if (!p_)
            return result;
        if (FAILED(p_->QueryInterface(__uuidof(J), reinterpret_cast<void**>(result.Out()))) || !result)
            throw EIntfCastError();
        return result;
    }

private:
    I* p_ = nullptr;
};

} // namespace com_client
