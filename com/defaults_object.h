// IRW_Defaults over the process-wide default settings. No state of its own:
// every defaults object shows the same values. Changes of the eight Def
// settings reach engines constructed afterwards; the Show switches reach the
// very next character drawn anywhere in the process.
#pragma once

#include "engine/defaults.h"

#include "rwlib100_com.h"

#include "com/module.h"

class iiRW_Defaults : public IRW_Defaults {
public:
    iiRW_Defaults() = default;
    virtual ~iiRW_Defaults() = default;

    // IUnknown answers itself; everything else as a new text object of the
    // current defaults would answer it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE get_DefLogFont(ILogFont** Value) override;
    HRESULT STDMETHODCALLTYPE get_DefInterspace(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_DefInterspace(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_DefDirection(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_DefDirection(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_DefCharAligment(eCharAligment* Value) override;
    HRESULT STDMETHODCALLTYPE put_DefCharAligment(eCharAligment value) override;
    HRESULT STDMETHODCALLTYPE get_DefTextAligment(eTxtAligment* Value) override;
    HRESULT STDMETHODCALLTYPE put_DefTextAligment(eTxtAligment value) override;
    HRESULT STDMETHODCALLTYPE get_DefTextColor(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_DefTextColor(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_DefAngleShift(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_DefAngleShift(double value) override;
    HRESULT STDMETHODCALLTYPE get_DefOrientation(eCharOrientation* Value) override;
    HRESULT STDMETHODCALLTYPE put_DefOrientation(eCharOrientation value) override;
    HRESULT STDMETHODCALLTYPE get_ShowTrace(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_ShowTrace(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_ShowOrigin(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_ShowOrigin(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_ShowCharPlace(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_ShowCharPlace(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_LibraryVersion(tString* Value) override;

    LONG RefCount = 1;

private:
    RwModule::LockHolder moduleLock_;
};
