// Natural cubic spline of one coordinate over a strictly increasing parameter.
// Free of Windows headers: builds natively as well as with mingw.
#pragma once

#include <vector>

struct sSpline {
    // Span i is S_i(u) = a[i] + b[i] u + c[i] u^2 + d[i] u^3 for u = t - t_i in
    // [0, h[i]]. The last entry holds the last value with b, c, d and h all 0.
    double t0 = 0.0;
    std::vector<double> a, b, c, d, h;

    // Fits the natural spline (second derivative 0 at both ends) through the m
    // points (t[i], y[i]). Answers 0 when fitted, 4 for fewer than 2 points,
    // 2 for neighbouring parameters closer than 0.000001, 3 for a parameter
    // below its predecessor; when both occur the last failing span decides.
    // On a failure the arrays hold m zeros (h the parameter steps).
    // Non-finite input is not checked and gives non-finite coefficients.
    // If allocation throws, the spline keeps its earlier content.
    int Fit(int m, const double* t, const double* y);

    // Value and derivative of span i at u; 0 <= i < a.size() is the caller's duty.
    double Value(double u, int i) const;
    double Slope(double u, int i) const;

    void Clear();
};
