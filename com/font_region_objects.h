// Two small objects that carry settings and results: a live window onto a
// LOGFONT held elsewhere, and the owner of one drawing's region.
#pragma once

#include "gdi/region.h"

#include "rwlib100_com.h"

#include "com/com_object.h"

// Reads and writes a LOGFONT in place: an engine's font, whose text object
// (owner) it holds a reference on for its whole life so that the LOGFONT
// cannot be freed under it, or the process default font (no owner). Values
// are unchecked.
class iiLogFont : public RwCom::Object<iiLogFont, ILogFont, IID_IUnknown, IID_ILogFont> {
public:
    explicit iiLogFont(LOGFONTA* font, IUnknown* owner = nullptr);
    // The LOGFONT is not the object's; the owner's reference goes.
    ~iiLogFont() override;

    HRESULT STDMETHODCALLTYPE get_Height(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_Height(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Width(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_Width(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Weight(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_Weight(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Italic(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_Italic(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_Underline(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_Underline(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_StrikeOut(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_StrikeOut(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_CharSet(unsigned char* Value) override;
    HRESULT STDMETHODCALLTYPE put_CharSet(unsigned char value) override;
    HRESULT STDMETHODCALLTYPE get_OutPrecision(unsigned char* Value) override;
    HRESULT STDMETHODCALLTYPE put_OutPrecision(unsigned char value) override;
    HRESULT STDMETHODCALLTYPE get_ClipPrecision(unsigned char* Value) override;
    HRESULT STDMETHODCALLTYPE put_ClipPrecision(unsigned char value) override;
    HRESULT STDMETHODCALLTYPE get_Quality(unsigned char* Value) override;
    HRESULT STDMETHODCALLTYPE put_Quality(unsigned char value) override;
    HRESULT STDMETHODCALLTYPE get_PitchAndFamily(unsigned char* Value) override;
    HRESULT STDMETHODCALLTYPE put_PitchAndFamily(unsigned char value) override;
    HRESULT STDMETHODCALLTYPE get_FaceName(tString* Value) override;
    HRESULT STDMETHODCALLTYPE put_FaceName(tString value) override;

    LOGFONTA* Font;

private:
    IUnknown* owner_;
};

// Owns a copy of the region a drawing produced; independent of the text
// object and the DC, so it may outlive both. The region goes with the object
// (a failed deletion is reported).
class iiRegion : public RwCom::Object<iiRegion, IRegion, IID_IUnknown, IID_IRegion> {
public:
    explicit iiRegion(const From_OWL::TRegion& source) : Region(source) {}

    // The handle stays the object's: use it while holding the object, never delete it.
    HRESULT STDMETHODCALLTYPE get_Handle(LONG* Value) override;

    From_OWL::TRegion Region;
};
