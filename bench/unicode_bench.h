// The Unicode calls' figures: against the naive loop a user would write and
// against the ANSI calls, and the cost of shaping by script and length.
#pragma once

void RunUnicodeBench(int reps, double batchSeconds);
