// IRW_Defaults over the process-wide default settings. No state of its own:
// every defaults object shows the same values. Changes of the eight Def
// settings reach engines constructed afterwards; the Show switches reach the
// very next character drawn anywhere in the process.
#pragma once

#include "engine/defaults.h"

#include "rwlib100_com.h"

#include "com/com_object.h"

// The settings stay as they are when the object goes.
class iiRW_Defaults : public RwCom::Object<iiRW_Defaults, IRW_Defaults, IID_IUnknown> {
public:
    // IUnknown answers itself; everything else (IRW_Defaults included) as a
    // new text object of the current defaults would answer it.
    HRESULT QueryOther(REFIID riid, void** ppv);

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
};
