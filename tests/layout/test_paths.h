// Paths the layout tests lay text on, measured.
#pragma once

#include "geometry/path.h"
#include "geometry/path_measure.h"
#include "geometry/svg_path.h"

#include <gtest/gtest.h>

#include <cstring>

inline sPathMeasure Measure(const sPath& path)
{
    sPathMeasure m;
    EXPECT_TRUE(m.Measure(path));
    return m;
}

inline sPathMeasure Line(double x0, double y0, double x1, double y1)
{
    sPath p;
    p.MoveTo(x0, y0);
    p.LineTo(x1, y1);
    return Measure(p);
}

// A full circle, clockwise on the screen, starting at its rightmost point.
inline sPathMeasure Circle(double cx, double cy, double r)
{
    sPath p;
    p.MoveTo(cx + r, cy);
    p.ArcTo(r, r, 0, false, true, cx - r, cy);
    p.ArcTo(r, r, 0, false, true, cx + r, cy);
    p.Close();
    return Measure(p);
}

inline sPathMeasure FromSvg(const char* svg)
{
    sPath path;
    EXPECT_EQ(ParseSvgPath(svg, std::strlen(svg), path).error, eSvgPathError::Ok) << svg;
    sPathMeasure m;
    EXPECT_TRUE(m.Measure(path)) << svg;
    return m;
}
