/*
 * Parses SVG path data into an sPath. Run reads a command letter and picks its argument count,
 * then alternates Arguments, which reads one set of numbers and flags at pos_, with Apply, which
 * turns the set into a call on the path in absolute coordinates. The first failure is stored in
 * result_ by Fail and passed up as false, which ends the parse. ParseSvgPath has all this done on
 * a local path and hands it over only when no error was recorded.
 */
#include "geometry/svg_path.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Good for one parse: the position, the result and the memory of the last command are not reset by
// Run. The text is borrowed, so it must outlive the reader.
class SvgReader {
public:
    SvgReader(const char* text, std::size_t length) : text_(text), length_(length) {}

    sSvgPathResult Run(sPath& path);

private:
    bool AtEnd() const { return pos_ >= length_; }
    // The '\0' given at the end is no digit, sign, comma or command letter, so callers can compare
    // it without testing for the end first.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(text_[pos_]))
            ++pos_;
    }
    // White space with at most one comma inside it.
    void SkipCommaSpace()
    {
        SkipSpace();
        if (Peek() == ',') {
            ++pos_;
            SkipSpace();
        }
    }
    // Looks at one character only: a lone '-' passes here and then fails in Number.
    bool StartsNumber() const
    {
        const char c = Peek();
        return IsDigit(c) || c == '.' || c == '-' || c == '+';
    }
    bool Fail(eSvgPathError e, std::size_t at)
    {
        result_.error = e;
        result_.offset = at;
        return false;
    }
    bool Number(double& v);
    bool Flag(bool& v);
    // Reads the n arguments of one command (arc: flags at 3 and 4).
    bool Arguments(double* args, int n, bool arc);
    bool Apply(sPath& path, char cmd, double* a, std::size_t at);

    const char* text_;
    std::size_t length_;
    std::size_t pos_ = 0;
    sSvgPathResult result_;
    // For S and T: the last control point and the kind of the last command.
    sPathPoint lastControl_;
    char lastCmd_ = 0;
};

// number ::= sign? (digits ('.' digits?)? | '.' digits) exponent?
bool SvgReader::Number(double& v)
{
    const std::size_t begin = pos_;
    std::size_t p = pos_;
    if (p < length_ && (text_[p] == '+' || text_[p] == '-'))
        ++p;
    std::size_t digits = 0;
    while (p < length_ && IsDigit(text_[p]))
        ++p, ++digits;
    // A second dot ends the token, so "1.5.5" is read as 1.5 and then .5.
    if (p < length_ && text_[p] == '.') {
        ++p;
        while (p < length_ && IsDigit(text_[p]))
            ++p, ++digits;
    }
    if (digits == 0)
        return Fail(eSvgPathError::ExpectedNumber, begin);
    // An 'e' counts as an exponent only when a digit follows, after a sign or not; otherwise p
    // stays in front of it and the letter is left for the next read.
    if (p < length_ && (text_[p] == 'e' || text_[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < length_ && (text_[q] == '+' || text_[q] == '-'))
            ++q;
        if (q < length_ && IsDigit(text_[q])) {
            while (q < length_ && IsDigit(text_[q]))
                ++q;
            p = q;
        }
    }
    // strtod alone would read "1.5.5" or hex forms differently: it sees only the token.
    const std::string token(text_ + begin, p - begin);
    v = std::strtod(token.c_str(), nullptr);
    // An overflow such as 1e999 comes back from strtod as infinity and is caught here too.
    if (!std::isfinite(v) || std::fabs(v) > PathCoordLimit)
        return Fail(eSvgPathError::OutOfRange, begin);
    pos_ = p;
    return true;
}

// Takes exactly one character, so flags need no separator: "0110" in an arc gives the flags 0 and
// 1 and then the number 10.
bool SvgReader::Flag(bool& v)
{
    const char c = Peek();
    if (c != '0' && c != '1')
        return Fail(eSvgPathError::ExpectedFlag, pos_);
    v = c == '1';
    ++pos_;
    return true;
}

bool SvgReader::Arguments(double* args, int n, bool arc)
{
    for (int i = 0; i < n; ++i) {
        // The separator may be missing altogether, as in "10-5", which gives 10 and -5.
        if (i > 0)
            SkipCommaSpace();
        if (arc && (i == 3 || i == 4)) {
            bool f = false;
            if (!Flag(f))
                return false;
            args[i] = f ? 1.0 : 0.0;
        } else if (!Number(args[i])) {
            return false;
        }
    }
    return true;
}

bool SvgReader::Apply(sPath& path, char cmd, double* a, std::size_t at)
{
    const bool rel = cmd >= 'a' && cmd <= 'z';
    const sPathPoint cur = path.CurrentPoint();
    const double ox = rel ? cur.x : 0.0, oy = rel ? cur.y : 0.0;
    const char up = static_cast<char>(rel ? cmd - 'a' + 'A' : cmd);
    ePathResult r = ePathResult::Ok;
    // For commands without a control point this value is stored but not used, because lastCmd_
    // then rules out a reflection.
    sPathPoint control = cur;
    const bool smoothCubic = lastCmd_ == 'C' || lastCmd_ == 'S';
    const bool smoothQuad = lastCmd_ == 'Q' || lastCmd_ == 'T';
    // The last control point mirrored through the current point: control (10, 0) and current point
    // (20, 10) give (30, 20).
    const sPathPoint reflected{2.0 * cur.x - lastControl_.x, 2.0 * cur.y - lastControl_.y};
    switch (up) {
    case 'M': r = path.MoveTo(ox + a[0], oy + a[1]); break;
    case 'L': r = path.LineTo(ox + a[0], oy + a[1]); break;
    case 'H': r = path.LineTo(ox + a[0], cur.y); break;
    case 'V': r = path.LineTo(cur.x, oy + a[0]); break;
    case 'C':
        control = {ox + a[2], oy + a[3]};
        r = path.CubicTo(ox + a[0], oy + a[1], control.x, control.y, ox + a[4], oy + a[5]);
        break;
    case 'S': {
        const sPathPoint c1 = smoothCubic ? reflected : cur;
        control = {ox + a[0], oy + a[1]};
        r = path.CubicTo(c1.x, c1.y, control.x, control.y, ox + a[2], oy + a[3]);
        break;
    }
    case 'Q':
        control = {ox + a[0], oy + a[1]};
        r = path.QuadTo(control.x, control.y, ox + a[2], oy + a[3]);
        break;
    case 'T':
        // The implied control point is stored like a written one, so in a run of T commands each
        // reflects the one before.
        control = smoothQuad ? reflected : cur;
        r = path.QuadTo(control.x, control.y, ox + a[0], oy + a[1]);
        break;
    // Only the end point is shifted for a relative arc; radii, rotation and flags are taken as
    // read.
    case 'A': r = path.ArcTo(a[0], a[1], a[2], a[3] != 0.0, a[4] != 0.0, ox + a[5], oy + a[6]); break;
    case 'Z': r = path.Close(); break;
    }
    if (r != ePathResult::Ok)
        return Fail(eSvgPathError::OutOfRange, at); // relative sums can leave the range
    lastCmd_ = up;
    lastControl_ = control;
    return true;
}

sSvgPathResult SvgReader::Run(sPath& path)
{
    SkipSpace();
    // Tested before the first command, so blank text is not reported as a missing move.
    if (AtEnd())
        return result_;
    const char first = Peek();
    if (first != 'M' && first != 'm') {
        Fail(eSvgPathError::MissingMoveTo, pos_);
        return result_;
    }
    while (!AtEnd()) {
        const std::size_t at = pos_;
        char cmd = Peek();
        int n = 0;
        switch (cmd) {
        case 'M':
        case 'm':
        case 'L':
        case 'l':
        case 'T':
        case 't': n = 2; break;
        case 'H':
        case 'h':
        case 'V':
        case 'v': n = 1; break;
        case 'C':
        case 'c': n = 6; break;
        case 'S':
        case 's':
        case 'Q':
        case 'q': n = 4; break;
        case 'A':
        case 'a': n = 7; break;
        case 'Z':
        case 'z': n = 0; break;
        // Stray text after an argument set ends up here, as does a number after Z, which takes
        // none.
        default: Fail(eSvgPathError::ExpectedCommand, at); return result_;
        }
        ++pos_;
        SkipSpace();
        if (n == 0) {
            double none[1] = {0.0};
            if (!Apply(path, cmd, none, at))
                return result_;
            continue;
        }
        // The first set is required; further sets repeat the command (after
        // M they are lines), and a comma after a set promises another.
        for (bool firstSet = true;; firstSet = false) {
            double args[7] = {};
            // Kept for each set, so that an error from Apply points at the failing set and not at
            // the command letter.
            const std::size_t setAt = pos_;
            if (!firstSet && !StartsNumber())
                break;
            if (!Arguments(args, n, cmd == 'A' || cmd == 'a'))
                return result_;
            if (!Apply(path, cmd, args, setAt))
                return result_;
            // Case is kept: from (0, 0), "m 1 1 2 2" moves to (1, 1) and draws a line to (3, 3).
            if (cmd == 'M')
                cmd = 'L';
            else if (cmd == 'm')
                cmd = 'l';
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                SkipSpace();
                if (!StartsNumber()) {
                    Fail(eSvgPathError::ExpectedNumber, pos_);
                    return result_;
                }
            }
        }
    }
    return result_;
}

} // namespace

// Clearing first means the caller's path is left empty by a failed parse, with neither its old
// content nor a partial result.
sSvgPathResult ParseSvgPath(const char* text, std::size_t length, sPath& path)
{
    path.Clear();
    // Null with length 0 goes on, since Run is then at the end at once and never reads the text.
    if (text == nullptr && length > 0)
        return sSvgPathResult{eSvgPathError::ExpectedCommand, 0};
    sPath built;
    SvgReader reader(text, length);
    const sSvgPathResult r = reader.Run(built);
    if (r.error == eSvgPathError::Ok)
        path = std::move(built);
    return r;
}
