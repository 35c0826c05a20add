#include "geometry/spline.h"

#include <cmath>
#include <cstddef>

namespace {

// Parameters closer than this are treated as one point.
constexpr double MinStep = 0.000001;

} // namespace

int sSpline::Fit(int m, const double* t, const double* y)
{
    // Built aside and swapped in, so a throwing allocation leaves *this alone.
    const std::size_t count = m > 0 ? static_cast<std::size_t>(m) : 0;
    std::vector<double> na(count, 0.0), nb(count, 0.0), nc(count, 0.0), nd(count, 0.0), nh(count, 0.0);
    auto commit = [&] {
        a.swap(na);
        b.swap(nb);
        c.swap(nc);
        d.swap(nd);
        h.swap(nh);
    };

    if (m < 2) {
        commit();
        return 4;
    }

    const double start = t[0];
    int status = 0;
    for (int i = 0; i + 1 < m; ++i) {
        nh[i] = t[i + 1] - t[i];
        // No early exit: a later failing span overrides an earlier one.
        if (std::fabs(nh[i]) < MinStep)
            status = 2;
        if (nh[i] < 0)
            status = 3;
    }
    if (status != 0) {
        t0 = start;
        commit();
        return status;
    }

    for (int i = 0; i < m; ++i)
        na[i] = y[i];
    const int n = m - 1;

    // Tridiagonal system for c (half the second derivative), c_0 = c_n = 0,
    // solved by forward elimination (mu, z) and back substitution.
    std::vector<double> mu(count, 0.0), z(count, 0.0);
    for (int i = 1; i <= n - 1; ++i) {
        const double alpha =
            3.0 * (nh[i - 1] * na[i + 1] - (t[i + 1] - t[i - 1]) * na[i] + nh[i] * na[i - 1]) / (nh[i - 1] * nh[i]);
        const double l = 2.0 * (t[i + 1] - t[i - 1]) - nh[i - 1] * mu[i - 1];
        mu[i] = nh[i] / l;
        z[i] = (alpha - nh[i - 1] * z[i - 1]) / l;
    }

    nc[n] = 0.0;
    for (int j = n - 1; j >= 0; --j)
        nc[j] = z[j] - mu[j] * nc[j + 1];

    nb[n] = 0.0;
    nd[n] = 0.0;
    for (int j = n - 1; j >= 0; --j) {
        nb[j] = (na[j + 1] - na[j]) / nh[j] - nh[j] * (2.0 * nc[j] + nc[j + 1]) * 0.3333333333333333;
        nd[j] = (nc[j + 1] - nc[j]) / (3.0 * nh[j]);
    }

    t0 = start;
    commit();
    return 0;
}

double sSpline::Value(double u, int i) const
{
    return ((d[i] * u + c[i]) * u + b[i]) * u + a[i];
}

double sSpline::Slope(double u, int i) const
{
    return u * (3.0 * d[i] * u + 2.0 * c[i]) + b[i];
}

void sSpline::Clear()
{
    // Swapping with empty vectors also gives the memory back.
    std::vector<double>().swap(a);
    std::vector<double>().swap(b);
    std::vector<double>().swap(c);
    std::vector<double>().swap(d);
    std::vector<double>().swap(h);
}
