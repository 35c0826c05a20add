// Paths and layouts under Wine: redrawing a laid-out text against the flat
// calls drawing the same text, the first draw, making a layout, and a
// layout's memory per cluster.
#pragma once

void RunLayoutBench(int reps, double batchSeconds);
