// The members the line, circle and curve objects add to ITextByTrace.
#include "com/boundary.h"
#include "com/text_objects.h"
#include "geometry/round.h"

#include <vector>

HRESULT STDMETHODCALLTYPE iiTextByLine::get_DirAngle(double* Value)
{
    return RwCom::GetValue(Value, Engine.DirAngle);
}

HRESULT STDMETHODCALLTYPE iiTextByLine::put_DirAngle(double value)
{
    Engine.SetDirAngle(value); // the direction is set through the current base point
    return S_OK;
}

// Each put moves the base point to the circle's point at StartAngle, when the
// circle accepts it; whether it did is not passed on.
HRESULT STDMETHODCALLTYPE iiTextByCircle::get_Radius(double* Value)
{
    return RwCom::GetValue(Value, Engine.Circle.Radius);
}

HRESULT STDMETHODCALLTYPE iiTextByCircle::put_Radius(double value)
{
    Engine.SetRadius(value);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE iiTextByCircle::get_StartAngle(double* Value)
{
    return RwCom::GetValue(Value, Engine.StartAngle);
}

HRESULT STDMETHODCALLTYPE iiTextByCircle::put_StartAngle(double value)
{
    Engine.SetStartAngle(value);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE iiTextByCircle::get_CenterX(LONG* Value)
{
    return RwCom::GetValue(Value, RoundToInt(Engine.Circle.Center.x));
}

HRESULT STDMETHODCALLTYPE iiTextByCircle::put_CenterX(LONG value)
{
    Engine.SetCenter(sPointF{static_cast<float>(value), Engine.Circle.Center.y});
    return S_OK;
}

HRESULT STDMETHODCALLTYPE iiTextByCircle::get_CenterY(LONG* Value)
{
    return RwCom::GetValue(Value, RoundToInt(Engine.Circle.Center.y));
}

HRESULT STDMETHODCALLTYPE iiTextByCircle::put_CenterY(LONG value)
{
    Engine.SetCenter(sPointF{Engine.Circle.Center.x, static_cast<float>(value)});
    return S_OK;
}

// A failing Count answers Value 0; a failing X or Y answers S_FALSE with
// nothing changed. Only S_OK counts as success.
HRESULT STDMETHODCALLTYPE iiTextByCurve::SetKnots(LONG polyOrder, IKnots* knots, LONG indexBP, VARIANT_BOOL* Value)
{
    if (!knots || !Value)
        return E_POINTER;
    return ComBoundary([&]() -> HRESULT {
        LONG count = 0;
        if (knots->get_Count(&count) != S_OK || count > MaxKnots) {
            *Value = 0;
            return S_OK;
        }
        std::vector<sPointF> points(count > 0 ? static_cast<size_t>(count) : 0);
        for (LONG i = 0; i < count; ++i) {
            LONG x = 0;
            LONG y = 0;
            if (knots->get_X(i, &x) != S_OK || knots->get_Y(i, &y) != S_OK)
                return S_FALSE;
            points[i] = sPointF{static_cast<float>(x), static_cast<float>(y)};
        }
        *Value = Engine.SetKnots(count, points.data(), polyOrder, indexBP) ? 1 : 0;
        return S_OK;
    });
}
