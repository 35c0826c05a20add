/*
 * Defines the process-wide settings and a function that resets them; the starting values are
 * written out twice, in the initialisers and in ResetDefaults, so a new default must go into both
 * or a reset no longer matches the state at load.
 */
#include "engine/defaults.h"

#include "base/version.h"

LOGFONTA DefLogFont = {};
int32_t DefInterspace = 3;
bool DefDirection = true;
int32_t DefCharAligment = CH_AL_CENTER;
int32_t DefTextAligment = TXT_AL_LEFT;
int32_t DefTextColor = -1;
double DefAngleShift = 0.0;
int32_t DefOrientation = CO_DIR_VERT;

bool ShowTrace = false;
bool ShowOrigin = false;
bool ShowCharPlace = false;

const char LibraryVersion[] = RW_API_VERSION;

void ResetDefaults()
{
    DefLogFont = LOGFONTA{};
    DefInterspace = 3;
    DefDirection = true;
    DefCharAligment = CH_AL_CENTER;
    DefTextAligment = TXT_AL_LEFT;
    DefTextColor = -1;
    DefAngleShift = 0.0;
    DefOrientation = CO_DIR_VERT;
    ShowTrace = ShowOrigin = ShowCharPlace = false;
}
