// Run by the system's script host while the server is registered: the
// layout's label options by name, as a script sets and reads them. Prints a
// line for each check that fails and, when none does, how many passed.
var checks = 0, failures = 0;
function check(ok, what) {
    checks++;
    if (!ok) {
        failures++;
        WScript.Echo("FAIL: " + what);
    }
}
function near(a, b, tolerance, what) {
    check(Math.abs(a - b) <= tolerance, what + ": " + a + " is not " + b);
}
// The call must fail with E_INVALIDARG and a description naming the member.
function refused(call, member) {
    try {
        call();
        check(false, member + " accepted a bad value");
    } catch (e) {
        check((e.number >>> 0) == 0x80070057 && e.description.indexOf(member) >= 0,
              member + " refused with " + (e.number >>> 0).toString(16) + " " + e.description);
    }
}

var path = new ActiveXObject("RW_Server.RunewayPath");
path.SetSvg("M 20 100 H 420");
var layout = new ActiveXObject("RW_Server.RunewayLayout");
layout.FaceName = "DejaVu Sans";
layout.PointSize = 14;

// Defaults, and values out of range refused by name.
check(layout.OverflowFlags == 0 && layout.StartUnit == 0 && layout.StartSubpath == 0, "the defaults");
refused(function () { layout.OverflowFlags = 8; }, "OverflowFlags");
refused(function () { layout.StartUnit = 3; }, "StartUnit");
refused(function () { layout.StartSubpath = -1; }, "StartSubpath");
refused(function () { layout.Side = 4; }, "Side");

// Centred on the path by a fraction of its length.
layout.TextAlign = 1;
layout.StartUnit = 2;
layout.StartOffset = 0.5;
layout.LayText("Middle", path);
near(layout.Anchor, 200, 1e-9, "Anchor of a label at half the path");
near(layout.CurveLength, 400, 1e-9, "CurveLength of an open line");
check(layout.FontHeight > 0 && layout.FontAscent > 0 && layout.FontAscent < layout.FontHeight, "the font's height");

// Each cluster's centre is the middle of its four corners, a font height apart top to bottom.
for (var i = 0; i < layout.ClusterCount; i++) {
    var x = 0, y = 0;
    for (var k = 0; k < 4; k++) {
        x += layout.CellX(i, k) / 4;
        y += layout.CellY(i, k) / 4;
    }
    near(layout.CenterX(i), x, 1e-9, "CenterX(" + i + ")");
    near(layout.CenterY(i), y, 1e-9, "CenterY(" + i + ")");
    near(layout.CellY(i, 3) - layout.CellY(i, 0), layout.FontHeight, 1e-9, "cell height of " + i);
    check(layout.HitTest(x, y) == i, "HitTest at the centre of " + i);
}
refused(function () { return layout.CellX(0, 4); }, "Corner");
refused(function () { return layout.CenterY(layout.ClusterCount); }, "cluster index");

// Above the line as the label reads, on a path drawn right to left and kept upright.
path.SetSvg("M 420 100 H 20");
layout.KeepUpright = 1;
layout.Offset = 20;
layout.CharAlign = 1;
layout.Side = 2;
layout.LayText("Above", path);
check(layout.Flipped, "flipped to read upright");
near(layout.CenterY(0), 80, 1e-6, "the label above the line");
layout.Side = 3;
layout.LayText("Below", path);
near(layout.CenterY(0), 120, 1e-6, "the label below the line");
layout.Side = 0;
layout.Offset = 0;
layout.KeepUpright = 0;

// Refused for overflow: the description and two properties give both lengths.
path.SetSvg("M 20 100 h 110");
layout.StartUnit = 0;
layout.StartOffset = 0;
layout.TextAlign = 0;
layout.Overflow = 3;
var text = "Chemin de la Grande Carri\u00E8re";
try {
    layout.LayText(text, path);
    check(false, "a text too long was laid");
} catch (e) {
    check(e.description.indexOf("does not fit") >= 0, "the refusal's description: " + e.description);
}
near(layout.RefusedCurveLength, 110, 1e-9, "RefusedCurveLength");
check(layout.RefusedWidth > 150, "RefusedWidth " + layout.RefusedWidth);

// Dropped at words with an ellipsis, every cell on the path.
layout.Overflow = 2;
layout.OverflowFlags = 7;
layout.LayText(text, path);
check(layout.RefusedWidth == 0, "RefusedWidth after a layout that was made");
var kept = 0, last = -1;
for (var j = 0; j < layout.ClusterCount; j++) {
    if (layout.TextStart(j) > kept) {
        kept = layout.TextStart(j);
        last = j;
    }
    check(layout.Distance(j) + layout.Advance(j) / 2 <= 110 + 1e-9, "cluster " + j + " on the path");
}
check(layout.Overflowed == 2 && kept == 6, "kept \"Chemin\" and the ellipsis: " + kept);

if (failures == 0)
    WScript.Echo("label options: all " + checks + " checks passed");
