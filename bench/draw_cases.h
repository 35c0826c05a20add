// The drawing cases of the benchmark and the four ways each is drawn: the
// library's flat call, the floor (only the GDI calls the library must make,
// at positions and angles computed beforehand), the loop a user would write
// without the library, and the library's COM objects.
//
// Free of the engine's and the type library's headers: each drawing way lives
// in its own file with the headers it needs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Same layout as the flat API's knot (x then y, 32 bits each).
struct BenchKnot {
    INT32 x;
    INT32 y;
};

enum class TraceKind { Line, Circle, Curve };

struct DrawCase {
    std::string name;
    TraceKind kind = TraceKind::Line;
    // Line: base point and direction.
    int x = 0, y = 0;
    double dirAngle = 0.0;
    // Circle: centre, radius, start angle, direction.
    int cx = 0, cy = 0;
    double radius = 0.0, startAngle = 0.0;
    bool direct = true;
    // Curve: knots, base knot and order.
    std::vector<BenchKnot> knots;
    int indexBP = 0;
    int polyOrder = 3;
    // The tail every call takes.
    int interspace = 2;
    int textAlign = 0;
    int charAlign = 1;
    int orientation = 0;
    bool wantRegion = false;
};

// One character as the library places it.
struct CharPlace {
    char c;
    int x, y;    // output origin
    int tenths;  // escapement and orientation of the drawing font
    SIZE cell;   // the character's extent with the upright font
    int advance; // width plus the inter-character extra
};

struct StringPlan {
    std::vector<CharPlace> chars;
    std::string text;
    int interspace = 0;
    double chordHalf = 0.0; // 1.5 average character widths
    bool ok = false;
};

// The flat call of the case. The result region, when the case wants one, is
// handed back in *region (the caller deletes it).
int FlatDraw(HDC dc, const DrawCase& c, const std::string& text, HRGN* region);

// Positions and angles of every character, computed with the engine's own
// trace, angle and alignment code and measured on dc (outside any timing).
StringPlan PlanString(HDC dc, const DrawCase& c, const std::string& text);

// Exactly the GDI calls a flat call makes for the plan, in its order, and
// nothing else. `outline`: take each character's outline path and unite it
// into the result region. Answers the result region (the caller deletes it).
HRGN FloorDraw(HDC dc, const StringPlan& plan, bool outline);

// What a user would write without the library: per character one font with
// its escapement, select, TextOutA, deselect, delete. No region.
void NaiveDraw(HDC dc, const StringPlan& plan);

// The same drawing through the COM objects: GetServer once, then for each
// drawing a conversion to the case's interface, its settings and DrawString,
// as a COM client does it.
class ComDrawer {
public:
    explicit ComDrawer(const std::string& text);
    ~ComDrawer();
    ComDrawer(const ComDrawer&) = delete;
    ComDrawer& operator=(const ComDrawer&) = delete;

    bool Ok() const { return server_ != nullptr && text_ != nullptr; }
    // With the case's region wanted, *regionCopy (when not null) receives a
    // copy of the region the object returned; the caller deletes it.
    bool Draw(HDC dc, const DrawCase& c, HRGN* regionCopy = nullptr);

private:
    struct ITextByTrace* server_ = nullptr;
    wchar_t* text_ = nullptr; // a BSTR
};
