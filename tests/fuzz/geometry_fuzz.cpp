// libFuzzer target for the geometry: arbitrary knot sets (finite, extreme and
// non-finite coordinates), orders, base indices and distances go through
// sSpline, sFuncXY, the circle and the line, and RoundToInt. Built with
// AddressSanitizer and UndefinedBehaviorSanitizer, so any out-of-bounds
// access, overflowing conversion or other undefined behaviour stops the run.
#include "geometry/func_xy.h"
#include "geometry/circle.h"
#include "base/error_report.h"
#include "geometry/round.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <class T>
    T Take()
    {
        T v{};
        const size_t n = size_ - pos_ < sizeof v ? size_ - pos_ : sizeof v;
        std::memcpy(&v, data_ + pos_, n);
        pos_ += n;
        return v;
    }
    bool Empty() const { return pos_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Reports are answered, as a host's handler that lets the call go on.
void RW_CDECL QuietHandler(const char*, ...) {}

// A float from the input: mostly screen-sized coordinates (so that most runs
// walk short curves quickly), sometimes large ones or raw bits (NaN,
// infinities, huge and tiny values).
float Coordinate(Input& in)
{
    const uint8_t kind = in.Take<uint8_t>();
    if (kind < 240)
        return static_cast<float>(in.Take<int8_t>() * 4);
    if (kind < 248)
        return static_cast<float>(in.Take<int16_t>());
    if (kind < 251)
        return static_cast<float>(in.Take<int32_t>());
    return in.Take<float>();
}

void Use(const sPointF& p)
{
    volatile float sink = p.x + p.y;
    (void)sink;
    (void)RoundToInt(p.x);
    (void)RoundToInt(p.y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ErrorHandler = QuietHandler;
    Input in(data, size);

    const int order = in.Take<uint8_t>() % 5;
    const int count = in.Take<uint8_t>() % 24;
    std::vector<sPointF> knots;
    for (int i = 0; i < count; ++i)
        knots.push_back(sPointF{Coordinate(in), Coordinate(in)});

    sFuncXY curve;
    const bool built = curve.SetKnots(count, knots.empty() ? nullptr : knots.data(), order);
    if (built != (curve.PolyOrder() != 0))
        __builtin_trap(); // a refused curve must leave none behind

    sSpline spline;
    std::vector<double> t(static_cast<size_t>(count)), y(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        t[i] = knots[i].x;
        y[i] = knots[i].y;
    }
    if (spline.Fit(count, t.data(), y.data()) == 0 && count > 1)
        for (int i = 0; i + 1 < count; ++i)
            (void)(spline.Value(0.5, i) + spline.Slope(0.5, i));

    sCircle circle{sPointF{Coordinate(in), Coordinate(in)}, in.Take<double>()};
    sLine line;
    line.SetLine(circle.Center, in.Take<double>());
    const sPointF start = circle.PointAtAngle(in.Take<double>());
    (void)circle.IsOnCircle(start);

    while (!in.Empty()) {
        const double d = in.Take<double>();
        if (curve.PolyOrder() != 0) {
            const sPointF p = curve.DistPoint(d);
            Use(p);
            // Finite knots and a finite distance never give NaN (a huge
            // distance may give infinities of opposite signs, whose sum is NaN).
            if (std::isfinite(d) && (std::isnan(p.x) || std::isnan(p.y))) {
                bool finiteKnots = true;
                for (const sPointF& k : knots)
                    finiteKnots = finiteKnots && std::isfinite(k.x) && std::isfinite(k.y);
                if (finiteKnots)
                    __builtin_trap();
            }
        }
        Use(circle.ArcPoint(start, d));
        Use(line.PointAt(line.Anchor, d));
        (void)RoundToInt(d);
    }
    return 0;
}
