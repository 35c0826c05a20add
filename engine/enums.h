// Shared enumerations, all 32-bit. (The Aligment spelling is part of the interface.)
#pragma once

#include <cstdint>

// The public C header declares the same enumerators for hosts; this guard keeps one definition.
#define RW_ENUMS_DEFINED

enum eCharOrientation : int32_t { CO_DIR_VERT = 0, CO_DIR_ORT = 1 };
enum eTxtAligment : int32_t { TXT_AL_LEFT = 0, TXT_AL_CENTER = 1, TXT_AL_RIGHT = 2 };
enum eCharAligment : int32_t { CH_AL_TOP = 0, CH_AL_CENTER = 1, CH_AL_BOTTOM = 2 };
