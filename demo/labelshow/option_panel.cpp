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
