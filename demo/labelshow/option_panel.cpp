// The panel's choices: see option_panel.h.
#include "option_panel.h"

namespace labelshow {

const std::vector<OptionControl>& OptionControls()
{
    static const std::vector<OptionControl> controls = {
        {IdAlignment,
         L"Alignment",
         {{L"Start", TXT_AL_LEFT}, {L"Centre", TXT_AL_CENTER}, {L"End", TXT_AL_RIGHT}},
         [](RW_LAYOUT_OPTIONS& o, double v) { o.textAlign = static_cast<INT32>(v); }},
        {IdLine,
         L"Line on the path",
         {{L"Baseline", CH_AL_BASELINE}, {L"Top", CH_AL_TOP}, {L"Centre", CH_AL_CENTER}, {L"Bottom", CH_AL_BOTTOM}},
         [](RW_LAYOUT_OPTIONS& o, double v) { o.charAlign = static_cast<INT32>(v); }},
        {IdOrientation,
         L"Orientation",
         {{L"Turned with the path", CO_DIR_ORT}, {L"Upright", CO_DIR_VERT}},
         [](RW_LAYOUT_OPTIONS& o, double v) { o.orientation = static_cast<INT32>(v); }},
        {IdLetterSpacing,
         L"Letter spacing",
         {{L"0", 0}, {L"2", 2}, {L"4", 4}, {L"8", 8}},
         [](RW_LAYOUT_OPTIONS& o, double v) { o.letterSpacing = v; }},
        {IdDirection,
         L"Direction",
         {{L"Automatic", RW_DIR_AUTO}, {L"Left to right", RW_DIR_LTR}, {L"Right to left", RW_DIR_RTL}},
         [](RW_LAYOUT_OPTIONS& o, double v) { o.direction = static_cast<INT32>(v); }},
        {IdKeepUpright,
         L"Keep upright",
         {{L"Never flip", RW_UPRIGHT_NEVER}, {L"Read upright", RW_UPRIGHT_KEEP}},
         [](RW_LAYOUT_OPTIONS& o, double v) { o.keepUpright = static_cast<INT32>(v); }},
        // One row for both: a side means nothing without an offset. The value
        // is the offset, negative on the right of the direction of travel.
        {IdOffsetSide,
         L"Offset and side",
         {{L"On the path", 0},
          {L"8 to the left", 8},
          {L"16 to the left", 16},
          {L"8 to the right", -8},
          {L"16 to the right", -16}},
         [](RW_LAYOUT_OPTIONS& o, double v) {
             o.offset = v < 0 ? -v : v;
             o.side = v < 0 ? RW_SIDE_RIGHT : RW_SIDE_LEFT;
         }},
        {IdOverflow,
         L"Overflow",
         {{L"Not placed", RW_OVERFLOW_NONE},
          {L"Extend", RW_OVERFLOW_EXTEND},
          {L"Drop", RW_OVERFLOW_DROP},
          {L"Refuse", RW_OVERFLOW_REFUSE}},
         [](RW_LAYOUT_OPTIONS& o, double v) { o.overflow = static_cast<INT32>(v); }},
        // Each label to its own path's length.
        {IdFit,
         L"Fit",
         {{L"None", RW_FIT_NONE},
          {L"Spacing", RW_FIT_SPACING},
          {L"Spacing and glyphs", RW_FIT_SPACING_GLYPHS},
          {L"Shrink", RW_FIT_SHRINK}},
         [](RW_LAYOUT_OPTIONS& o, double v) { o.fit = static_cast<INT32>(v); }},
        // The scene lets a label move anywhere along its path to keep within the limit; at 8 degrees
        // two labels of the first scene move and two find no place.
        {IdBendLimit,
         L"Bend limit",
         {{L"None", 0}, {L"10\u00B0", 10}, {L"8\u00B0", 8}},
         [](RW_LAYOUT_OPTIONS& o, double v) { o.bendLimit = v; }},
    };
    return controls;
}

} // namespace labelshow
