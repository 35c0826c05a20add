// Timing and memory of the curve geometry alone (no GDI).
#pragma once

// Prints the tables; each figure is the median of `reps` repetitions.
void RunGeometryBench(int reps);
