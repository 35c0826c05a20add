// The bend limit's search on a zigzag and the regions of large layouts:
// work bounded by the library, not by the caller.
#pragma once

void RunUnluckyBench();
