// A stand-in rwlib100.dll that exports only the version and the line call,
// for testing what a program that binds the library by name does when an
// export is missing.
#define RWAPI
#include "include/rwlib100.h"

extern "C" const char* __stdcall RunewayAPIVersion(void)
{
    return "partial";
}

extern "C" INT32 __stdcall RunewayByLine(HDC, INT32, INT32, double, INT32, INT32, INT32, INT32, HRGN*, const char*,
                                         INT32)
{
    return RW_RESULT_NOT_DRAWN;
}
