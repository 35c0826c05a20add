// Paths and layouts under Wine: redrawing a laid-out text against the flat
// calls drawing the same text, the first draw, making a layout, and a
// layout's memory per cluster.
#pragma once

void RunLayoutBench(int reps, double batchSeconds);
// A "W" 4000 px high drawn once from outlines and once through GDI (also the
// end of RunLayoutBench): on its own for runs where the rest is too slow
// (the 32-bit program under emulation).
void RunBigGlyphBench();
