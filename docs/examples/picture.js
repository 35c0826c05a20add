// A small map drawn by a script (run with "cscript //nologo picture.js
// [map.png]" after "regsvr32 rwlib100.dll"): a river stroked with a wide
// pen, a lake filled, a ring road, and labels along them in their own
// colours, saved as one picture. Colours are 0x00BBGGRR.
//
// The script host reads .js files in the ANSI code page, so every character
// beyond ASCII is written as a \u escape; the objects take UTF-16 strings.
var file = WScript.Arguments.length > 0 ? WScript.Arguments(0) : "map.png";

var map = new ActiveXObject("RW_Server.RunewayPicture");
map.Width = 600;
map.Height = 320;
map.BackColor = 0xDCEFE8; // pale green

// A lake from SVG path data, given straight to the picture.
map.FillPath("M 470 40 A 90 50 0 1 1 469.9 40 Z", 0xE8C890);

var river = new ActiveXObject("RW_Server.RunewayPath");
river.SetSvg("M 10 250 C 150 130, 300 320, 470 140");
map.StrokePath(river, 12, 0xE0A060);

var label = new ActiveXObject("RW_Server.RunewayLayout");
label.FaceName = "Arial";
label.PointSize = 15;
label.TextAlign = 1;      // centred on StartOffset
label.StartOffset = river.Length / 2;
label.CharAlign = 3;      // the baseline on the path
label.Offset = 10;        // above the water: left of the river's travel
label.LayText("Grand River", river);
map.DrawLayout(label, 0, 0, 0x804010);

// A ring road from its lowest point, clockwise on the screen, and a Cyrillic
// label across its top; a path can also be given as SVG path data.
var ring = new ActiveXObject("RW_Server.RunewayPath");
ring.SetSvg("M 120 170 A 70 45 0 1 1 120.1 170 Z");
map.StrokePath(ring, 6, 0x3080F0);
var road = new ActiveXObject("RW_Server.RunewayLayout");
road.FaceName = "Arial";
road.PointSize = 12;
road.CharAlign = 1;       // centred on the road
road.TextAlign = 1;
road.StartOffset = ring.Length / 2;
road.KeepUpright = 1;
road.LayText("\u041A\u043E\u043B\u044C\u0446\u0435\u0432\u0430\u044F", ring);
map.DrawLayout(road, 0, 0, 0x202020);

map.SaveImage(file);
WScript.Echo("saved " + file + " (" + map.Width + " x " + map.Height + "): " + label.PlacedCount + " and " +
             road.PlacedCount + " clusters placed");

// Failures carry their code and a description.
try {
    map.StrokePath("M 10 10 L 20", 2, 0);
} catch (e) {
    WScript.Echo("refused: " + e.description);
}
