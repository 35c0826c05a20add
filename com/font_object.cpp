/*
 * Gives COM callers property access to a LOGFONTA that lives elsewhere. The getters and setters
 * work straight on that structure through Font, with no copy and no commit step, so a written
 * value is there at once for whoever else reads the structure. The flags and the face name need a
 * conversion on the way; the other fields pass through unchanged.
 */
#include "com/boundary.h"
#include "com/bstr_text.h"
#include "com/font_region_objects.h"

#include <cstring>

// Font must point to a live LOGFONTA: the accessors dereference it without a check. A null owner
// is allowed and means that the caller vouches for the structure's lifetime.
iiLogFont::iiLogFont(LOGFONTA* font, IUnknown* owner) : Font(font), owner_(owner)
{
    if (owner_)
        owner_->AddRef();
}

iiLogFont::~iiLogFont()
{
    if (owner_)
        owner_->Release();
}

namespace {

using RwCom::GetValue;

// The font flags pass the LOGFONT byte through: VARIANT_TRUE (-1) stores 255.
HRESULT GetFlag(VARIANT_BOOL* out, BYTE field)
{
    return GetValue(out, static_cast<VARIANT_BOOL>(static_cast<unsigned short>(field)));
}

BYTE LowByte(VARIANT_BOOL v)
{
    // Keeps the low eight bits: VARIANT_TRUE is 0xFFFF and becomes 255, 1 stays 1, 0 stays 0.
    return static_cast<BYTE>(static_cast<unsigned short>(v) & 0xFF);
}

} // namespace

// One line a property: the accessors read as a table.
// clang-format off
HRESULT STDMETHODCALLTYPE iiLogFont::get_Height(LONG* v) { return GetValue(v, Font->lfHeight); }
HRESULT STDMETHODCALLTYPE iiLogFont::put_Height(LONG v) { Font->lfHeight = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiLogFont::get_Width(LONG* v) { return GetValue(v, Font->lfWidth); }
HRESULT STDMETHODCALLTYPE iiLogFont::put_Width(LONG v) { Font->lfWidth = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiLogFont::get_Weight(LONG* v) { return GetValue(v, Font->lfWeight); }
HRESULT STDMETHODCALLTYPE iiLogFont::put_Weight(LONG v) { Font->lfWeight = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiLogFont::get_Italic(VARIANT_BOOL* v) { return GetFlag(v, Font->lfItalic); }
HRESULT STDMETHODCALLTYPE iiLogFont::put_Italic(VARIANT_BOOL v) { Font->lfItalic = LowByte(v); return S_OK; }
HRESULT STDMETHODCALLTYPE iiLogFont::get_Underline(VARIANT_BOOL* v) { return GetFlag(v, Font->lfUnderline); }
HRESULT STDMETHODCALLTYPE iiLogFont::put_Underline(VARIANT_BOOL v) { Font->lfUnderline = LowByte(v); return S_OK; }
HRESULT STDMETHODCALLTYPE iiLogFont::get_StrikeOut(VARIANT_BOOL* v) { return GetFlag(v, Font->lfStrikeOut); }
HRESULT STDMETHODCALLTYPE iiLogFont::put_StrikeOut(VARIANT_BOOL v) { Font->lfStrikeOut = LowByte(v); return S_OK; }
HRESULT STDMETHODCALLTYPE iiLogFont::get_CharSet(unsigned char* v) { return GetValue(v, Font->lfCharSet); }
HRESULT STDMETHODCALLTYPE iiLogFont::put_CharSet(unsigned char v) { Font->lfCharSet = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiLogFont::get_OutPrecision(unsigned char* v) { return GetValue(v, Font->lfOutPrecision); }
HRESULT STDMETHODCALLTYPE iiLogFont::put_OutPrecision(unsigned char v) { Font->lfOutPrecision = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiLogFont::get_ClipPrecision(unsigned char* v) { return GetValue(v, Font->lfClipPrecision); }
HRESULT STDMETHODCALLTYPE iiLogFont::put_ClipPrecision(unsigned char v) { Font->lfClipPrecision = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiLogFont::get_Quality(unsigned char* v) { return GetValue(v, Font->lfQuality); }
HRESULT STDMETHODCALLTYPE iiLogFont::put_Quality(unsigned char v) { Font->lfQuality = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiLogFont::get_PitchAndFamily(unsigned char* v) { return GetValue(v, Font->lfPitchAndFamily); }
HRESULT STDMETHODCALLTYPE iiLogFont::put_PitchAndFamily(unsigned char v) { Font->lfPitchAndFamily = v; return S_OK; }
// clang-format on

HRESULT STDMETHODCALLTYPE iiLogFont::get_FaceName(tString* Value)
{
    if (!Value)
        return E_POINTER;
    *Value = nullptr;
    // The length is capped at the array's 32 bytes, so a name that fills it without a terminator
    // is still read within bounds.
    return ComBoundary([&] {
        *Value = AnsiToBstr(Font->lfFaceName, strnlen(Font->lfFaceName, LF_FACESIZE));
        return S_OK;
    });
}

// The first 31 characters, zero-padded; the 32nd stays as it was, so a name
// cut at 31 characters stays terminated.
HRESULT STDMETHODCALLTYPE iiLogFont::put_FaceName(tString value)
{
    return ComBoundary([&] {
        // Converted before the font is touched, so a conversion that throws leaves the old name
        // whole.
        const std::string name = BstrToAnsi(value);
        // A name of 40 bytes gives n = 31, one of 5 gives n = 5 with bytes 5 to 30 left zero by
        // the memset.
        const size_t n = name.size() < LF_FACESIZE - 1 ? name.size() : LF_FACESIZE - 1;
        std::memset(Font->lfFaceName, 0, LF_FACESIZE - 1);
        std::memcpy(Font->lfFaceName, name.data(), n);
        return S_OK;
    });
}
