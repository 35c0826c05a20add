// RunewayLayout (RW_Server.RunewayLayout): a text laid along a RunewayPath,
// for scripts. Scripts have no device context: the font is set by
// properties (face, size in points, bold, italic) and read on a memory DC of
// the object's own, compatible with the screen, which goes before LayText
// returns. The options are properties too; LayText shapes and lays the
// text with the settings of that moment, and the layout stays as made until
// the next successful LayText (a failed one leaves it as it was). Before any,
// the layout is empty: no clusters, nothing drawn. Not aggregatable.
#pragma once

#include "layout/layout.h"

// Before the generated header, which skips the enumerations the engine declares.
#include "engine/enums.h"

#include "rwlib100_com.h"

#include "com/dual_object.h"

#include <memory>
#include <string>

class CRunewayLayout : public RwCom::DualObject<CRunewayLayout, IRunewayLayout, IID_IRunewayLayout> {
public:
    static constexpr const wchar_t* ProgId = L"RW_Server.RunewayLayout";

    static HRESULT Create(IUnknown* outer, REFIID riid, void** ppv) noexcept;
    // Released, not deleted: the last Release deletes.
    ~CRunewayLayout() override;

    // The layout object behind object, with a reference the caller releases;
    // null when object is null or no layout object of this module.
    static CRunewayLayout* LayoutOf(IUnknown* object) noexcept;
    // The layout last laid; null before the first successful LayText.
    const sLayout* Laid() const noexcept { return layout_.get(); }

    HRESULT QueryOther(REFIID riid, void** ppv);
    // IDispatch, taking a string of SVG path data where LayText takes a path.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argError) override;

    HRESULT STDMETHODCALLTYPE get_FaceName(BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE put_FaceName(BSTR value) override;
    HRESULT STDMETHODCALLTYPE get_PointSize(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_PointSize(double value) override;
    HRESULT STDMETHODCALLTYPE get_Bold(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_Bold(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_Italic(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_Italic(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_StartOffset(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_StartOffset(double value) override;
    HRESULT STDMETHODCALLTYPE get_TextAlign(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_TextAlign(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_CharAlign(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_CharAlign(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Orientation(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_Orientation(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Rotation(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_Rotation(double value) override;
    HRESULT STDMETHODCALLTYPE get_LetterSpacing(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_LetterSpacing(double value) override;
    HRESULT STDMETHODCALLTYPE get_Direction(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_Direction(LONG value) override;

    HRESULT STDMETHODCALLTYPE LayText(BSTR str, IDispatch* Path) override;
    HRESULT STDMETHODCALLTYPE get_ClusterCount(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_TextStart(LONG i, LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_TextLength(LONG i, LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_ClusterX(LONG i, double* Value) override;
    HRESULT STDMETHODCALLTYPE get_ClusterY(LONG i, double* Value) override;
    HRESULT STDMETHODCALLTYPE get_ClusterAngle(LONG i, double* Value) override;
    HRESULT STDMETHODCALLTYPE get_Advance(LONG i, double* Value) override;
    HRESULT STDMETHODCALLTYPE get_Distance(LONG i, double* Value) override;
    HRESULT STDMETHODCALLTYPE get_Placed(LONG i, VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE HitTest(double X, double Y, LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_Width(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_BoundsLeft(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_BoundsTop(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_BoundsRight(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_BoundsBottom(double* Value) override;
    HRESULT STDMETHODCALLTYPE DrawToWindow(LONG Window, double DX, double DY, LONG Color) override;
    HRESULT STDMETHODCALLTYPE SaveImage(BSTR FileName, LONG ImageWidth, LONG ImageHeight) override;
    HRESULT STDMETHODCALLTYPE get_KeepUpright(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_KeepUpright(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_PreviouslyFlipped(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_PreviouslyFlipped(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_Flipped(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE get_PlacedCount(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_Offset(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_Offset(double value) override;
    HRESULT STDMETHODCALLTYPE get_Side(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_Side(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Overflow(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_Overflow(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Overflowed(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_Fit(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_Fit(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_FitLength(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_FitLength(double value) override;
    HRESULT STDMETHODCALLTYPE get_GlyphScale(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_FitSpacing(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_BendLimit(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_BendLimit(double value) override;
    HRESULT STDMETHODCALLTYPE get_RangeStart(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_RangeStart(double value) override;
    HRESULT STDMETHODCALLTYPE get_RangeEnd(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_RangeEnd(double value) override;
    HRESULT STDMETHODCALLTYPE get_Anchor(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_LargestBend(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_OverflowFlags(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_OverflowFlags(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_StartUnit(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_StartUnit(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_StartSubpath(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_StartSubpath(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_CurveLength(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_RefusedWidth(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_RefusedCurveLength(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_CellX(LONG i, LONG Corner, double* Value) override;
    HRESULT STDMETHODCALLTYPE get_CellY(LONG i, LONG Corner, double* Value) override;
    HRESULT STDMETHODCALLTYPE get_CenterX(LONG i, double* Value) override;
    HRESULT STDMETHODCALLTYPE get_CenterY(LONG i, double* Value) override;
    HRESULT STDMETHODCALLTYPE get_FontHeight(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_FontAscent(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_UsedFaceName(BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE get_HaloWidth(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_HaloWidth(double value) override;
    HRESULT STDMETHODCALLTYPE get_HaloColor(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_HaloColor(LONG value) override;

private:
    CRunewayLayout();

    // The cluster i, or a failure naming the valid range.
    HRESULT ClusterAt(LONG i, const sLayoutCluster** cluster);
    template <class T, class Read>
    HRESULT GetOfCluster(LONG i, T* out, Read read);
    HRESULT GetBound(double* out, double sPathBounds::*side);
    // A corner (0 to 3) of cluster i's cell, or a failure naming the range.
    HRESULT GetCorner(LONG i, LONG corner, double* out, double sPathPoint::*axis);
    HRESULT GetCentre(LONG i, double* out, double sPathPoint::*axis);
    // Sets *field to a finite value (within the coordinate limit when
    // distance, as the flat call takes it), or fails with message: a
    // literal, so that refusing allocates nothing that could throw.
    static HRESULT PutFinite(double value, bool distance, const wchar_t* message, double* field);
    // Sets *field to the choice value (0 to last), or fails with message.
    template <class E>
    static HRESULT PutChoice(LONG value, E last, const wchar_t* message, E* field)
    {
        if (value < 0 || value > static_cast<LONG>(last))
            return Fail(E_INVALIDARG, message);
        *field = static_cast<E>(value);
        return S_OK;
    }
    // A failure of the layout's own for the caller's IErrorInfo.
    HRESULT LayoutFailed(eLayoutResult result, const wchar_t* doing);
    // The layout on dc in color, over its halo when HaloWidth is above 0
    // (in HaloColor, or else in fallback).
    HRESULT DrawWithHalo(HDC dc, double dx, double dy, COLORREF color, COLORREF fallback, const wchar_t* doing);

    std::wstring faceName_ = L"Arial";
    double pointSize_ = 12.0;
    bool bold_ = false;
    bool italic_ = false;
    sLayoutOptions options_;
    std::unique_ptr<sLayout> layout_;
    sOverflowReport refused_;   // of the last LayText refused for overflow, zero otherwise
    std::wstring usedFaceName_; // what the platform made of faceName_ at the last LayText
    double haloWidth_ = 0.0;
    LONG haloColor_ = -1; // -1: the DC's background colour
};
