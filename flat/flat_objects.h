// What the opaque handles of the flat API hold: a path with its measure, and
// a layout. Only the flat exports see inside them.
#pragma once

#include "layout/layout.h"
#include "layout/measured_path.h"

#include <memory>

struct RW_PATH {
    sMeasuredPath measured;
};

struct RW_LAYOUT {
    std::unique_ptr<sLayout> layout;
};
