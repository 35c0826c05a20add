// The plumbing every COM object of the module shares: a reference count that
// several threads may change at once, the one shape of QueryInterface, and
// the checked write of a property getter.
#pragma once

#include "com/module.h"

#include <windows.h>
#include <unknwn.h>

#include <initializer_list>

namespace RwCom {

// A property getter's answer: E_POINTER for a null out pointer; otherwise
// the value, converted to the out type, and S_OK.
template <class T, class V>
HRESULT GetValue(T* out, const V& value) noexcept
{
    if (!out)
        return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
}

// A reference count changed atomically: objects of an apartment-model class
// are still reached from other threads by clients that break the rules, and a
// lost step either frees an object under its holders or leaks it.
class RefCount {
public:
    explicit RefCount(LONG initial) noexcept : count_(initial) {}
    RefCount(const RefCount&) = delete;
    RefCount& operator=(const RefCount&) = delete;

    ULONG Increment() noexcept { return static_cast<ULONG>(InterlockedIncrement(&count_)); }
    ULONG Decrement() noexcept { return static_cast<ULONG>(InterlockedDecrement(&count_)); }

private:
    volatile LONG count_;
};

// One row of an interface table: an IID and the interface that answers it.
struct InterfaceEntry {
    const IID& iid;
    IUnknown* answer;
};

// Every QueryInterface of the module: a null ppv is E_POINTER; *ppv is
// cleared before anything else, so every refusal leaves it null; an IID of
// the table is answered by its interface, counted through that interface (a
// part of an aggregated object counts on the outer one); any other IID goes
// to `otherwise`, which answers E_NOINTERFACE unless it knows better.
template <class Otherwise>
HRESULT QueryTable(std::initializer_list<InterfaceEntry> table, REFIID riid, void** ppv, Otherwise&& otherwise)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    for (const InterfaceEntry& entry : table) {
        if (riid == entry.iid) {
            entry.answer->AddRef();
            *ppv = entry.answer;
            return S_OK;
        }
    }
    return otherwise();
}

inline HRESULT QueryTable(std::initializer_list<InterfaceEntry> table, REFIID riid, void** ppv)
{
    return QueryTable(table, riid, ppv, [] { return E_NOINTERFACE; });
}

// The base of the module's objects that implement one interface: made with
// one reference (the creator's), deleted as Derived when the count reaches
// 0, holding a module lock for as long as they live. QueryInterface answers
// the IIDs listed in Answered with the object itself; any other IID goes to
// Derived::QueryOther (E_NOINTERFACE unless Derived declares its own).
template <class Derived, class Interface, const IID&... Answered>
class Object : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override { return QueryOwn(riid, ppv); }
    ULONG STDMETHODCALLTYPE AddRef() override { return refs_.Increment(); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG count = refs_.Decrement();
        if (count == 0)
            delete static_cast<Derived*>(this);
        return count;
    }

    // This object's own answer, whatever a class derived from Derived makes
    // of QueryInterface.
    HRESULT QueryOwn(REFIID riid, void** ppv)
    {
        IUnknown* self = static_cast<Interface*>(this);
        return QueryTable({InterfaceEntry{Answered, self}...}, riid, ppv,
                          [&] { return static_cast<Derived*>(this)->QueryOther(riid, ppv); });
    }

    // The answer for an IID outside the table; ppv is valid and already null.
    HRESULT QueryOther(REFIID, void**) { return E_NOINTERFACE; }

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

protected:
    Object() = default;
    virtual ~Object() = default;

private:
    RefCount refs_{1};
    RwModule::LockHolder moduleLock_;
};

} // namespace RwCom
