// Parks the pointer once the display is up (run by the test fixture): exit
// code 0 when GetCursorPos confirms it, 1 when it does not.
#include "support/screen.h"

#include <cstdio>

int main()
{
    if (ParkPointer())
        return 0;
    POINT now = {};
    GetCursorPos(&now);
    std::printf("pointer not parked: it is at (%ld, %ld)\n", now.x, now.y);
    return 1;
}
