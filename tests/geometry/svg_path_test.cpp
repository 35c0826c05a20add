#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "geometry/path.h"
#include "geometry/svg_path.h"

namespace {

// A path as text: one letter per segment (M L Q C A Z) with its end point, and
// the control points of the Beziers, so that a table can say what it expects.
std::string Describe(const sPath& p)
{
    std::ostringstream out;
    for (const sPathSegment& s : p.Segments()) {
        switch (s.kind) {
        case ePathSegKind::Move: out << "M"; break;
        case ePathSegKind::Line: out << "L"; break;
        case ePathSegKind::Quad: out << "Q" << s.c1.x << "," << s.c1.y << " "; break;
        case ePathSegKind::Cubic: out << "C" << s.c1.x << "," << s.c1.y << " " << s.c2.x << "," << s.c2.y << " "; break;
        case ePathSegKind::Arc: out << "A"; break;
        case ePathSegKind::Close: out << "Z"; break;
        }
        out << s.to.x << "," << s.to.y << ";";
    }
    return out.str();
}

TEST(SvgPath, TrickyDataParsesToTheExpectedSegments)
{
    const struct {
        const char* svg;
        const char* segments;
    } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"M1.5.5", "M1.5,0.5;"},
        {"M-1-2L.5-.5e1", "M-1,-2;L0.5,-5;"},
        {"M1e2,2E-1 l+1,-1e+1", "M100,0.2;L101,-9.8;"},
        {"M 10 , 20 , 30 40", "M10,20;L30,40;"}, // implicit lines after M
        {"m1 1 2 2 3 3", "M1,1;L3,3;L6,6;"},     // relative after m, from the last point
        {"M0 0H5V7h-1v-1", "M0,0;L5,0;L5,7;L4,7;L4,6;"},
        {"M0 0L1 1 2 0 3 1", "M0,0;L1,1;L2,0;L3,1;"},
        {"M0 0a1 1 0 00 1 1", "M0,0;A1,1;"}, // flags written together
        {"M0 0a1 1 0 0,1 1,1", "M0,0;A1,1;"},
        {"M0 0A5 5 0 1110 0", "M0,0;A10,0;"},
        {"M0 0A0 0 0 0 0 10 0", "M0,0;L10,0;"}, // zero radii: a line
        {"M0 0A5 5 0 0 0 0 0", "M0,0;"},        // end on the current point: nothing
        {"M10 10 l5 0 z l0 5", "M10,10;L15,10;Z10,10;M10,10;L10,15;"},
        {"M10 10 l5 0 z m1 1 l1 0", "M10,10;L15,10;Z10,10;M11,11;L12,11;"},
        {"M0 0 l5 0 zz", "M0,0;L5,0;Z0,0;Z0,0;"},
        {"M0 0 C1 2 3 4 5 6 S9 9 10 10", "M0,0;C1,2 3,4 5,6;C7,8 9,9 10,10;"},
        {"M0 0 L5 5 S9 9 10 10", "M0,0;L5,5;C5,5 9,9 10,10;"}, // S after a line: no reflection
        {"M0 0 Q1 1 2 0 T4 0 t2 0", "M0,0;Q1,1 2,0;Q3,-1 4,0;Q5,1 6,0;"},
        {"M0 0 T4 0", "M0,0;Q0,0 4,0;"},
        {"M0 0 c1 1 2 2 3 3 s1 1 2 2", "M0,0;C1,1 2,2 3,3;C4,4 4,4 5,5;"},
        {"M0 0 q1 1 2 0 Q4 4 5 5", "M0,0;Q1,1 2,0;Q4,4 5,5;"},
        {"  M0 0  ", "M0,0;"},
    };
    for (const auto& c : cases) {
        sPath p;
        const sSvgPathResult r = ParseSvgPath(c.svg, std::strlen(c.svg), p);
        EXPECT_EQ(r.error, eSvgPathError::Ok) << c.svg << " at " << r.offset;
        EXPECT_EQ(Describe(p), c.segments) << c.svg;
    }
}

TEST(SvgPath, ErrorsNameTheOffsetOfTheBadTokenAndLeaveNoPath)
{
    const struct {
        const char* svg;
        eSvgPathError error;
        std::size_t offset;
    } cases[] = {
        {"L1 1", eSvgPathError::MissingMoveTo, 0},
        {"  5 5", eSvgPathError::MissingMoveTo, 2},
        {"M1", eSvgPathError::ExpectedNumber, 2},
        {"M1 x", eSvgPathError::ExpectedNumber, 3},
        {"M1 2 L", eSvgPathError::ExpectedNumber, 6},
        {"M1 2 L3 4 X", eSvgPathError::ExpectedCommand, 10},
        {"M1 2 Z 3 4", eSvgPathError::ExpectedCommand, 7},
        {"M1 2,", eSvgPathError::ExpectedNumber, 5}, // a comma promises another set
        {"M1 2, L3 4", eSvgPathError::ExpectedNumber, 6},
        {"M1,,2", eSvgPathError::ExpectedNumber, 3},
        {"M1 2 L3 . 4", eSvgPathError::ExpectedNumber, 8},
        {"M1 2e 3", eSvgPathError::ExpectedCommand, 4}, // an exponent needs digits
        {"M1 2 A1 1 0 2 0 5 5", eSvgPathError::ExpectedFlag, 12},
        {"M1 2 a1 1 0 0", eSvgPathError::ExpectedFlag, 13},
        {"M1e999 0", eSvgPathError::OutOfRange, 1},
        {"M0 0 L1e101 0", eSvgPathError::OutOfRange, 6},
        {"M1e100 0 l1e100 0", eSvgPathError::OutOfRange, 10}, // the relative sum leaves the range
        {"M1 2 L3 4 M5 6 q1", eSvgPathError::ExpectedNumber, 17},
    };
    for (const auto& c : cases) {
        sPath p;
        p.MoveTo(7, 7); // an earlier path is replaced, even by nothing
        const sSvgPathResult r = ParseSvgPath(c.svg, std::strlen(c.svg), p);
        EXPECT_EQ(r.error, c.error) << c.svg;
        EXPECT_EQ(r.offset, c.offset) << c.svg;
        EXPECT_TRUE(p.Empty()) << c.svg;
    }
    sPath p;
    EXPECT_EQ(ParseSvgPath(nullptr, 0, p).error, eSvgPathError::Ok);
    EXPECT_EQ(ParseSvgPath(nullptr, 3, p).error, eSvgPathError::ExpectedCommand);
    // The length bounds the data: what follows it is never read.
    EXPECT_EQ(ParseSvgPath("M1 2 garbage", 4, p).error, eSvgPathError::Ok);
    EXPECT_EQ(Describe(p), "M1,2;");
}

} // namespace
