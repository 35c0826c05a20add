// The panel's choices: each combo box of labelshow and what its items set in
// the layout options.
#pragma once

#include "control_ids.h"

#include <rwlib100.h>

#include <vector>

namespace labelshow {

struct OptionChoice {
    const wchar_t* text;
    double value;
};

struct OptionControl {
    ControlId id;
    const wchar_t* caption;
    std::vector<OptionChoice> choices;
    // Puts the chosen item's value into the options.
    void (*apply)(RW_LAYOUT_OPTIONS& options, double value);
};

// Alignment, line, orientation, letter spacing, direction, keep upright,
// offset and side, overflow, fit and bend limit;
// the first item of each is the default of RW_LAYOUT_OPTIONS.
const std::vector<OptionControl>& OptionControls();

} // namespace labelshow
