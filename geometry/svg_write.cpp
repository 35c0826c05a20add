/*
 * Turns a path's segments into text in their stored order: ToSvgPathData picks the letter and
 * numbers for each segment, WriteArc converts an arc's stored form, and SvgWriter appends both to
 * one shared string.
 */
#include "geometry/svg_write.h"
#include "geometry/path_cubics.h"
#include "geometry/pi.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

namespace {

class SvgWriter {
public:
    explicit SvgWriter(std::string& out) : out_(out) {}

    void Command(char letter, std::initializer_list<double> numbers)
    {
        // Empty output means this is the first command, which gets no leading space.
        if (!out_.empty())
            out_ += ' ';
        out_ += letter;
        bool first = true;
        for (double v : numbers) {
            if (!first)
                out_ += ' ';
            first = false;
            Number(v);
        }
    }

private:
    void Number(double v)
    {
        if (v == 0.0)
            v = 0.0; // no "-0"
        // The shortest form of a double takes at most 24 characters, so 32 suffice; to_chars
        // writes no terminating zero, hence the append by range.
        char text[32];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
        out_.append(text, ec == std::errc() ? end : text);
    }

    std::string& out_;
};

void WriteArc(SvgWriter& svg, const sPathSegment& s, double sweep, const sPathPoint& to)
{
    // SVG takes degrees while phi is in radians: Pi / 2 becomes 90.
    const double rotation = s.phi * 180.0 / Pi;
    svg.Command('A', {s.rx, s.ry, rotation, std::fabs(sweep) > Pi ? 1.0 : 0.0, sweep > 0.0 ? 1.0 : 0.0, to.x, to.y});
}

} // namespace

std::string ToSvgPathData(const sPath& path)
{
    std::string out;
    SvgWriter svg(out);
    for (const sPathSegment& s : path.Segments()) {
        switch (s.kind) {
        case ePathSegKind::Move: svg.Command('M', {s.to.x, s.to.y}); break;
        case ePathSegKind::Line: svg.Command('L', {s.to.x, s.to.y}); break;
        case ePathSegKind::Quad: svg.Command('Q', {s.c1.x, s.c1.y, s.to.x, s.to.y}); break;
        case ePathSegKind::Cubic: svg.Command('C', {s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.to.x, s.to.y}); break;
        case ePathSegKind::Close: svg.Command('Z', {}); break;
        case ePathSegKind::Arc:
            if (std::fabs(s.sweep) > Pi) {
                // A sweep of 1.5 Pi becomes two of 0.75 Pi, each with large-arc flag 0. A full
                // turn needs the split, as SVG omits an arc whose end points coincide.
                WriteArc(svg, s, s.sweep / 2.0, ArcPointAt(s, s.theta + s.sweep / 2.0));
                WriteArc(svg, s, s.sweep / 2.0, s.to);
            } else {
                WriteArc(svg, s, s.sweep, s.to);
            }
            break;
        }
    }
    return out;
}
