// labelshow's window class, title and control identifiers: the program's and
// its tests' common names for them.
#pragma once

namespace labelshow {

const char* const WindowClass = "LabelshowWindow";
const char* const WindowTitle = "Labels along paths";

// The area the labels are painted in, at the client area's top left.
const int CanvasWidth = 780;
const int CanvasHeight = 560;

enum ControlId {
    IdAlignment = 101,
    IdLine,
    IdOrientation,
    IdLetterSpacing,
    IdDirection,
    IdReverse,
    IdStatus,
    IdKeepUpright,
    IdOffsetSide,
    IdOverflow,
    IdFit,
    IdBendLimit,
};

} // namespace labelshow
