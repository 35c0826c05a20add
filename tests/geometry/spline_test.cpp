/*
 * Checks sSpline against an independently computed natural spline and against fixed status codes.
 * The reference solves for second derivatives at the points and evaluates at an absolute
 * parameter, while sSpline is evaluated at an offset from the start of a span. Agreement of value
 * and slope across the spans therefore checks both the coefficients and that convention. Fit has
 * to return 0 before the coefficients are read, so the numeric tests assert it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "geometry/spline.h"

namespace {

// Reference natural spline, built the textbook way from the second
// derivatives M_i: the full (dense) system with rows M_0 = 0, M_n = 0 and
//   h_(i-1) M_(i-1) + 2 (h_(i-1) + h_i) M_i + h_i M_(i+1)
//     = 6 ((y_(i+1) - y_i) / h_i - (y_i - y_(i-1)) / h_(i-1)),
// solved by Gaussian elimination with partial pivoting.
class ReferenceSpline {
public:
    // Keeps references: the arrays must outlive the reference.
    ReferenceSpline(const std::vector<double>& t, const std::vector<double>& y) : t_(t), y_(y)
    {
        // Must come first: with empty arrays m - 1 would wrap around and the writes to A would be
        // out of bounds.
        if (t_.size() < 2 || y_.size() != t_.size())
            throw std::invalid_argument("reference spline needs matching arrays of 2 or more points");
        const std::size_t m = t_.size();
        // Column m holds the right-hand side, so row operations carry it along; the end rows keep
        // their 0 there.
        std::vector<std::vector<double>> A(m, std::vector<double>(m + 1, 0.0));
        A[0][0] = 1.0;
        A[m - 1][m - 1] = 1.0;
        // With two points this loop does not run, both second derivatives stay 0 and the spline is
        // a straight line.
        for (std::size_t i = 1; i + 1 < m; ++i) {
            const double hl = t_[i] - t_[i - 1];
            const double hr = t_[i + 1] - t_[i];
            A[i][i - 1] = hl;
            A[i][i] = 2.0 * (hl + hr);
            A[i][i + 1] = hr;
            // For the points 0, 10, 0 at 0, 1, 2 this row reads 4 M_1 = 6 (-10 - 10), so M_1 =
            // -30.
            A[i][m] = 6.0 * ((y_[i + 1] - y_[i]) / hr - (y_[i] - y_[i - 1]) / hl);
        }
        // Clears each column above the pivot as well as below it, which leaves a diagonal matrix
        // and needs no back substitution.
        for (std::size_t col = 0; col < m; ++col) {
            std::size_t pivot = col;
            // Searches from the diagonal down, since the rows above already hold the pivots of
            // earlier columns.
            for (std::size_t r = col + 1; r < m; ++r) {
                if (std::fabs(A[r][col]) > std::fabs(A[pivot][col]))
                    pivot = r;
            }
            std::swap(A[col], A[pivot]);
            for (std::size_t r = 0; r < m; ++r) {
                if (r == col)
                    continue;
                // Taken before the inner loop, which overwrites A[r][col]. That loop can start at
                // col because the pivot row is already zero to the left of it.
                const double f = A[r][col] / A[col][col];
                for (std::size_t k = col; k <= m; ++k)
                    A[r][k] -= f * A[col][k];
            }
        }
        M_.resize(m);
        for (std::size_t i = 0; i < m; ++i)
            M_[i] = A[i][m] / A[i][i];
    }

    // Value and derivative at the absolute parameter t on span i.
    double Value(double t, std::size_t i) const
    {
        const double h = t_[i + 1] - t_[i];
        const double l = t_[i + 1] - t;
        const double r = t - t_[i];
        // At the span's start r = 0 and l = h, so the M_i terms cancel and y_i remains. With 0,
        // 10, 0 at 0, 1, 2, t = 0.5 on span 0 gives -0.625 + 7.5 = 6.875.
        return M_[i] * l * l * l / (6 * h) + M_[i + 1] * r * r * r / (6 * h) + (y_[i] / h - M_[i] * h / 6) * l +
               (y_[i + 1] / h - M_[i + 1] * h / 6) * r;
    }
    double Slope(double t, std::size_t i) const
    {
        const double h = t_[i + 1] - t_[i];
        const double l = t_[i + 1] - t;
        const double r = t - t_[i];
        // The terms in l change sign because l shrinks as t grows.
        return -M_[i] * l * l / (2 * h) + M_[i + 1] * r * r / (2 * h) - (y_[i] / h - M_[i] * h / 6) +
               (y_[i + 1] / h - M_[i + 1] * h / 6);
    }

private:
    const std::vector<double>& t_;
    const std::vector<double>& y_;
    std::vector<double> M_;
};

struct FitCase {
    const char* name;
    std::vector<double> t;
    int expected;
};

// Code 2 stands for equal neighbours, 3 for a decrease and 4 for fewer than two points. In {2, 1,
// 1} the steps are -1 and then 0, and the later one decides: 2.
TEST(SplineFit, StatusCodes)
{
    const FitCase cases[] = {
        {"neighbours equal", {0, 1, 1}, 2},
        {"parameter decreases", {0, 2, 1}, 3},
        {"one point", {0}, 4},
        {"no point", {}, 4},
        {"tiny negative step: the second check wins", {0, 1, 0.9999995}, 3},
        {"decrease then equal: the last span wins", {2, 1, 1}, 2},
        {"steps just above the threshold", {0, 0.0000011, 0.0000022}, 0},
        {"increasing", {0, 1, 2}, 0},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> y(c.t.size(), 1.0);
        sSpline s;
        EXPECT_EQ(c.expected, s.Fit(static_cast<int>(c.t.size()), c.t.data(), y.data()));
    }
}

struct AccuracyCase {
    const char* name;
    std::vector<double> t, y;
};

// Tolerance: 1e-9 relative to the data's magnitude; both sides are exact
// solutions of the same system, so only rounding separates them.
TEST(SplineFit, MatchesDenseNaturalSplineReference)
{
    const AccuracyCase cases[] = {
        {"knot index, as the curve uses it", {0, 1, 2, 3, 4}, {0, 3, -1, 4, 2}},
        {"uneven negative start", {-3, -1, 0.5, 4, 4.25, 7}, {2, -5, 0, 10, 9.5, -3}},
        {"three points", {0, 1, 2}, {0, 10, 0}},
        {"two points: a straight line", {1, 3}, {4, 8}},
        {"large coordinates", {0, 1, 2, 3}, {1e6, -2e6, 3e6, 5e5}},
    };
    for (const AccuracyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int m = static_cast<int>(c.t.size());
        sSpline s;
        ASSERT_EQ(0, s.Fit(m, c.t.data(), c.y.data()));
        ASSERT_EQ(c.t.size(), s.a.size());
        EXPECT_EQ(c.t[0], s.t0);

        double scale = 1.0;
        for (double v : c.y)
            scale = std::max(scale, std::fabs(v));
        // The scale is at least 1, so small data keeps a tolerance of 1e-9; the case reaching 3e6
        // allows 3e-3.
        const double tol = 1e-9 * scale;

        const ReferenceSpline ref(c.t, c.y);
        for (int i = 0; i + 1 < m; ++i) {
            const double h = c.t[i + 1] - c.t[i];
            EXPECT_DOUBLE_EQ(h, s.h[i]);
            // Compared exactly: at offset 0 no rounding is tolerated.
            EXPECT_EQ(c.y[i], s.Value(0.0, i)) << "span " << i << " must start on its point";
            // The fraction 1.0 evaluates span i at its far end, so a span that misses the next
            // point is caught.
            for (double frac : {0.0, 0.25, 0.5, 0.9, 1.0}) {
                const double u = frac * h;
                EXPECT_NEAR(ref.Value(c.t[i] + u, i), s.Value(u, i), tol) << "span " << i << " u " << u;
                EXPECT_NEAR(ref.Slope(c.t[i] + u, i), s.Slope(u, i), tol) << "span " << i << " u " << u;
            }
        }
        // The closing entry holds only the last value.
        EXPECT_EQ(c.y[m - 1], s.a[m - 1]);
        EXPECT_EQ(0.0, s.b[m - 1]);
        EXPECT_EQ(0.0, s.c[m - 1]);
        EXPECT_EQ(0.0, s.d[m - 1]);
        EXPECT_EQ(0.0, s.h[m - 1]);
    }
}

// Fits six points and then three, so entries left over from the longer fit would show in the
// sizes.
TEST(SplineFit, RefitReplacesAndClearEmpties)
{
    const double t6[] = {0, 1, 2, 3, 4, 5}, y6[] = {1, 2, 3, 4, 5, 6};
    const double t3[] = {0, 1, 2}, y3[] = {0, 10, 0};
    sSpline s;
    ASSERT_EQ(0, s.Fit(6, t6, y6));
    ASSERT_EQ(0, s.Fit(3, t3, y3));
    for (const std::vector<double>* v : {&s.a, &s.b, &s.c, &s.d, &s.h})
        EXPECT_EQ(3u, v->size());
    // Offset 1 on span 0 is its end, the middle point with value 10.
    EXPECT_NEAR(10.0, s.Value(1.0, 0), 1e-12);

    s.Clear();
    for (const std::vector<double>* v : {&s.a, &s.b, &s.c, &s.d, &s.h})
        EXPECT_TRUE(v->empty());
}

} // namespace
