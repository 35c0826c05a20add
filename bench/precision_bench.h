// Where each cluster's ink lands against a drawing at 8x, and a label slid
// by fractions of a unit: figures for the drawing from outlines and for
// GDI's own glyph output.
#pragma once

void RunPrecisionBench();
