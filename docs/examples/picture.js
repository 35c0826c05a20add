// A small map drawn by a script (run with "cscript //nologo picture.js
// [map.png]" after "regsvr32 rwlib100.dll"): town streets, a river stroked
// with a wide pen, a lake filled, a ring road, a lane and a ridge, and labels
// along them in their own colours, each over a halo of the background colour
// so that it reads over the lines beneath; saved as one picture. Colours are
// 0x00BBGGRR.
//
// The script host reads .js files in the ANSI code page, so every character
// beyond ASCII is written as a \u escape; the objects take UTF-16 strings.
var file = WScript.Arguments.length > 0 ? WScript.Arguments(0) : "map.png";

var map = new ActiveXObject("RW_Server.RunewayPicture");
map.Width = 720;
map.Height = 420;
map.BackColor = 0xDCEFE8; // pale green

// Fields, and a town's grid of streets: the busy background labels cross.
map.FillPath("M 0 300 L 260 250 L 330 420 L 0 420 Z", 0xC4E4CC);
map.FillPath("M 560 260 L 720 230 L 720 420 L 600 420 Z", 0xC4E4CC);
for (var x = 50; x <= 300; x += 25)
    map.StrokePath("M " + x + " 60 L " + (x - 20) + " 250", 2, 0xC8C8C8);
for (var y = 70; y <= 240; y += 22)
    map.StrokePath("M 30 " + y + " L 320 " + (y - 12), 2, 0xC8C8C8);

// A lake from SVG path data, given straight to the picture.
map.FillPath("M 620 35 A 90 55 0 1 1 619.9 35 Z", 0xE8C890);

var river = new ActiveXObject("RW_Server.RunewayPath");
river.SetSvg("M 0 340 C 200 250, 360 390, 560 120");
map.StrokePath(river, 12, 0xE0A060);

// A ring road round the town, from its lowest point.
var ring = new ActiveXObject("RW_Server.RunewayPath");
ring.SetSvg("M 175 225 A 115 72 0 1 1 175.1 225 Z");
map.StrokePath(ring, 7, 0x3080F0);

// A lane too short for its name, and a ridge drawn from east to west.
var lane = new ActiveXObject("RW_Server.RunewayPath");
lane.SetSvg("M 350 318 L 462 300");
map.StrokePath(lane, 9, 0xA0A0A0);
map.StrokePath(lane, 6, 0xFFFFFF);
var ridge = new ActiveXObject("RW_Server.RunewayPath");
ridge.SetSvg("M 710 395 C 650 335, 560 405, 430 360");
map.StrokePath(ridge, 3, 0x4070A0);

var labels = [];
function Label(text, path, size, color) {
    var l = new ActiveXObject("RW_Server.RunewayLayout");
    l.FaceName = "DejaVu Sans";
    l.PointSize = size;
    l.TextAlign = 1;      // centred on StartOffset
    l.StartUnit = 2;      // StartOffset is a fraction of the path's length
    l.StartOffset = 0.5;
    l.CharAlign = 3;      // the baseline on the path
    l.KeepUpright = 1;    // read from the other end rather than upside down
    labels.push({layout: l, text: text, path: path, color: color});
    return l;
}

var label = Label("Grand River", river, 14, 0x804010);
label.Offset = 10;        // above the water: left of the river's travel

var road = Label("\u041A\u043E\u043B\u044C\u0446\u0435\u0432\u0430\u044F \u0434\u043E\u0440\u043E\u0433\u0430", ring, 11, 0x202020);
road.CharAlign = 1;       // centred on the road

// Dropped at a word, with an ellipsis, rather than half a glyph past the end.
var street = Label("Chemin de la Grande Carri\u00E8re", lane, 9, 0x404040);
street.TextAlign = 0;
street.StartOffset = 0;
street.Offset = 6;        // beside the lane, above it as it reads
street.Side = 2;
street.Overflow = 2;      // drop
street.OverflowFlags = 7; // whole cells on the lane (1), cut at words (2), an ellipsis (4)

// Arabic reads right to left; kept upright on a ridge drawn east to west,
// and above it as it reads (Side 2), whichever way the line was drawn.
var crest = Label("\u0633\u0644\u0633\u0644\u0629 \u0627\u0644\u062C\u0628\u0627\u0644", ridge, 12, 0x204080);
crest.Offset = 5;
crest.Side = 2;

for (var i = 0; i < labels.length; ++i)
    labels[i].layout.LayText(labels[i].text, labels[i].path);

// Every halo first, then every text: no label's halo covers another's
// letters. HaloColor -1 (the default) is the BackColor.
map.HaloWidth = 3;
for (var i = 0; i < labels.length; ++i)
    map.DrawHalo(labels[i].layout, 0, 0);
map.HaloWidth = 0;
for (var i = 0; i < labels.length; ++i)
    map.DrawLayout(labels[i].layout, 0, 0, labels[i].color);

map.SaveImage(file);
WScript.Echo("saved " + file + " (" + map.Width + " x " + map.Height + "): " + label.PlacedCount + " and " +
             road.PlacedCount + " clusters placed; the lane keeps " + street.PlacedCount + ", the ridge " +
             crest.PlacedCount + (crest.Flipped ? ", kept upright" : ""));

// Failures carry their code and a description.
try {
    map.StrokePath("M 10 10 L 20", 2, 0);
} catch (e) {
    WScript.Echo("refused: " + e.description);
}
