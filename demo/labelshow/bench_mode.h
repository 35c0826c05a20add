// labelshow --bench: the time to lay out and draw one frame while a handle
// moves, printed on standard output.
#pragma once

namespace labelshow {

// Runs `frames` frames (at least 20) and prints the medians; the exit code.
int RunBench(int frames);

} // namespace labelshow
