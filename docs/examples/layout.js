// A multilingual text laid along a curve from a script (run with
// "cscript //nologo layout.js [picture.png]" after "regsvr32 rwlib100.dll"):
// the path comes from SVG path data, the layout is saved as a picture, and
// the script asks which character lies under a point.
//
// The script host reads .js files in the ANSI code page, so every character
// beyond ASCII is written as a \u escape; the objects take UTF-16 strings.
var picture = WScript.Arguments.length > 0 ? WScript.Arguments(0) : "layout.png";

function code(text) {
    var hex = text.charCodeAt(0).toString(16).toUpperCase();
    while (hex.length < 4)
        hex = "0" + hex;
    return "U+" + hex;
}

var path = new ActiveXObject("RW_Server.RunewayPath");
path.SetSvg("M 30 170 C 110 40, 250 40, 330 130 S 440 200, 470 90");
WScript.Echo("path: length " + path.Length.toFixed(1) + ", closed " + path.IsClosed);

var text = "Gr\u00FC\u00DFe, \u043C\u0438\u0440, \u0633\u0644\u0627\u0645";
var layout = new ActiveXObject("RW_Server.RunewayLayout");
layout.FaceName = "Arial";
layout.PointSize = 20;
layout.LetterSpacing = 2;
layout.TextAlign = 1; // centred on StartOffset, the middle of the path
layout.StartOffset = path.Length / 2;
layout.LayText(text, path);
WScript.Echo("laid " + layout.ClusterCount + " clusters, " + layout.Width.toFixed(1) + " long");

layout.SaveImage(picture, 500, 220);
WScript.Echo("saved " + picture + " (500 x 220)");

// A point inside the cell of the cluster that holds the Cyrillic "\u043C":
// half its advance along its baseline, then a little up towards its top.
var wanted = text.indexOf("\u043C");
for (var i = 0; i < layout.ClusterCount; i++) {
    if (layout.TextStart(i) != wanted)
        continue;
    var a = layout.ClusterAngle(i) * Math.PI / 180;
    var half = layout.Advance(i) / 2, up = 6;
    var x = layout.ClusterX(i) + half * Math.cos(a) - up * Math.sin(a);
    var y = layout.ClusterY(i) - half * Math.sin(a) - up * Math.cos(a);
    var hit = layout.HitTest(x, y);
    WScript.Echo("under (" + x.toFixed(1) + ", " + y.toFixed(1) + "): cluster " + hit + ", text " +
                 code(text.substr(layout.TextStart(hit), layout.TextLength(hit))));
}
WScript.Echo("under (0, 0): cluster " + layout.HitTest(0, 0));

// Errors come with a description that says what went wrong.
try {
    path.SetSvg("M 10 10 L 20");
} catch (e) {
    WScript.Echo("refused: " + e.description);
}
