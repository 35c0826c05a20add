// RunewayPath (RW_Server.RunewayPath): a measured path for scripts, built by
// segment calls or SVG path data and read by distance. Not aggregatable.
//
// A layout object finds the path behind a script's object with PathOf: it
// asks for a private interface and accepts the answer only when it is a live
// path object of this module, so a foreign object is refused whatever it
// answers.
#pragma once

#include "layout/measured_path.h"

// Before the generated header, which skips the enumerations the engine declares.
#include "engine/enums.h"

#include "rwlib100_com.h"

#include "com/dual_object.h"

class CRunewayPath : public RwCom::DualObject<CRunewayPath, IRunewayPath, IID_IRunewayPath> {
public:
    static constexpr const wchar_t* ProgId = L"RW_Server.RunewayPath";

    static HRESULT Create(IUnknown* outer, REFIID riid, void** ppv) noexcept;
    // Released, not deleted: the last Release deletes.
    ~CRunewayPath() override;

    // The path object behind object, with a reference the caller releases;
    // null when object is null or no path object of this module.
    static CRunewayPath* PathOf(IUnknown* object) noexcept;

    // The path behind a script's argument, with a reference the caller
    // releases: a path object of this module, or a string of SVG path data
    // made into a new path. Otherwise (or for data that does not parse) a
    // failure described for the caller's IErrorInfo; `who` names the member
    // that asked, for the description.
    static HRESULT FromVariant(const VARIANT& value, const wchar_t* who, CRunewayPath** path) noexcept;

    // The path as built; valid while the object lives and is not changed.
    const sPath& Path() const noexcept { return path_.Path(); }

    // The path's measure, made now when the path changed; on failure the
    // HRESULT and its description (an empty path:
    // RwCom::ResultIllegalMethodCall).
    HRESULT Measured(const sPathMeasure** measure, const wchar_t** why) const noexcept;

    HRESULT QueryOther(REFIID riid, void** ppv);

    HRESULT STDMETHODCALLTYPE MoveTo(double X, double Y) override;
    HRESULT STDMETHODCALLTYPE LineTo(double X, double Y) override;
    HRESULT STDMETHODCALLTYPE QuadTo(double X1, double Y1, double X, double Y) override;
    HRESULT STDMETHODCALLTYPE CubicTo(double X1, double Y1, double X2, double Y2, double X, double Y) override;
    HRESULT STDMETHODCALLTYPE ArcTo(double RX, double RY, double Rotation, VARIANT_BOOL LargeArc, VARIANT_BOOL Sweep,
                                    double X, double Y) override;
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE SetSvg(BSTR Data) override;
    HRESULT STDMETHODCALLTYPE Clear() override;
    HRESULT STDMETHODCALLTYPE get_Tolerance(double* Value) override;
    HRESULT STDMETHODCALLTYPE put_Tolerance(double value) override;
    HRESULT STDMETHODCALLTYPE get_Length(double* Value) override;
    HRESULT STDMETHODCALLTYPE get_IsClosed(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE get_XAt(double Dist, double* Value) override;
    HRESULT STDMETHODCALLTYPE get_YAt(double Dist, double* Value) override;
    HRESULT STDMETHODCALLTYPE get_AngleAt(double Dist, double* Value) override;

private:
    CRunewayPath();

    // The result of a segment call, with its description on failure.
    HRESULT Added(ePathResult result);
    // The path at distance d, or a failure with its description.
    HRESULT SampleAt(double d, sPathSample* sample);
    // *Value = read(the sample at d), or the failure of SampleAt.
    template <class Read>
    HRESULT GetOfSample(double d, double* Value, Read read);

    sMeasuredPath path_;
};
