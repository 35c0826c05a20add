// libFuzzer target for the path: arbitrary bytes go through the SVG path data
// parser, and whatever parses is measured at a tolerance from the input and
// read at distances from the input, by random access and by the cursor.
// Finite input must never give a NaN or infinite point, and the two reads
// must agree. Then a row of clusters is laid along it, offset or not, from
// an anchor, alignment and direction the input picks: every cluster said to
// be placed must have a finite place. Built with AddressSanitizer and
// UndefinedBehaviorSanitizer.
#include "geometry/path.h"
#include "geometry/path_measure.h"
#include "geometry/place_on_path.h"
#include "geometry/svg_path.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Most inputs are mapped onto the characters of path data, so that the
// parser gets past its first token; the rest go in raw.
std::string PathText(const uint8_t* data, size_t size, bool raw)
{
    static const char alphabet[] = "MLHVCSQTAZmlhvcsqtaz0123456789012345678901234567890123456789.-+eE ,\t";
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!raw) {
        for (char& c : text)
            c = alphabet[static_cast<uint8_t>(c) % (sizeof alphabet - 1)];
    }
    return text;
}

void Check(const sPathSample& a, const sPathSample& b)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.angle) || !std::isfinite(a.nx))
        std::abort();
    if (a.x != b.x || a.y != b.y || a.angle != b.angle)
        std::abort();
}

// Clusters along the measure, offset by a fraction of its length or by an
// absolute amount, tiny to huge, to either side.
void Place(const sPathMeasure& m, uint8_t mode, uint8_t pick)
{
    static const double offsets[] = {0.0, 1e-9, 0.01, 0.1, 0.5, 3.0, 1e6, 1e300};
    const double len = m.Length();
    const double scale = (pick & 8) ? 1.0 : len;
    const double offset = ((pick & 16) ? -1.0 : 1.0) * offsets[pick % 8] * scale;
    if (!std::isfinite(offset))
        return;
    constexpr std::size_t n = 40;
    const double advance = len > 0.0 ? len / 30.0 : 1.0;
    std::vector<double> advances(n, advance), gaps(n, advance * ((mode & 32) ? -0.1 : 0.05));
    sPlaceOptions o;
    o.startOffset = len * static_cast<double>(static_cast<int>(pick >> 5) - 2) / 3.0;
    o.align = (mode >> 3) % 3;
    o.reverse = (mode & 64) != 0;
    o.extend = (mode & 128) != 0;
    o.offset = offset;
    std::vector<sPlacedCluster> out(n);
    const double mean = PlaceAlongPath(m, advances.data(), gaps.data(), n, o, out.data());
    if (std::isnan(mean))
        std::abort();
    for (const sPlacedCluster& c : out) {
        if (c.placed && !(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.angle)))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t mode = data[0];
    const std::string text = PathText(data + 1, size - 1, (mode & 1) != 0);
    sPath path;
    const sSvgPathResult r = ParseSvgPath(text.data(), text.size(), path);
    if (r.error != eSvgPathError::Ok) {
        if (!path.Empty() || r.offset > text.size())
            std::abort();
        return 0;
    }
    // Tolerances from fine to coarse; fine ones exercise the piece caps.
    static const double tolerances[] = {0.05, 1e-6, 0.5, 10.0};
    sPathMeasure m;
    if (!m.Measure(path, tolerances[(mode >> 1) % 4])) {
        // Only an empty path or an oversized table may be refused, and nothing stays measured.
        if (!m.Empty() || (!path.Empty() && path.Segments().size() < 60))
            std::abort();
        return 0;
    }
    if (!std::isfinite(m.Length()) || m.Length() < 0)
        std::abort();
    sPathCursor cursor(m);
    const double len = m.Length();
    for (int i = -2; i <= 40; ++i) {
        const double d = len * i / 37.0;
        Check(cursor.At(d), m.At(d));
    }
    Check(m.At(-HUGE_VAL), m.At(0));
    Check(m.At(HUGE_VAL), m.At(len));
    Place(m, mode, data[size - 1]);
    return 0;
}
