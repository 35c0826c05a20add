// The process-wide default settings. The eight Def settings seed every new
// engine when it is constructed; the three Show switches are read while each
// character is drawn. Plain variables without a lock: a change from one thread
// while another constructs or draws is seen or not, with no other effect.
#pragma once

#include "engine/enums.h"

#include <windows.h>

#include <cstdint>

extern LOGFONTA DefLogFont; // all zero: adopt the DC's font at the first drawing
extern int32_t DefInterspace;
extern bool DefDirection;
extern int32_t DefCharAligment;
extern int32_t DefTextAligment;
extern int32_t DefTextColor; // -1: leave the DC's text colour
extern double DefAngleShift;
extern int32_t DefOrientation;

extern bool ShowTrace;
extern bool ShowOrigin;
extern bool ShowCharPlace;

extern const char LibraryVersion[];

// Puts every setting back to its value at load (for tests).
void ResetDefaults();
