// After its rows, a quadrant grows into the parts of the surface that they missed, and gets a rim.

#pragma once

#include "gridunfold/growing_quadrant.h"

namespace flenvik::gridunfold {

/// Runs each of the four extension passes once. True when the quadrant gained a cell.
bool runExtensionCycle(GrowingQuadrant& quadrant);

/// Adds one cell beyond the end of every row, then one beyond the last row at every position, so
/// that the faces' edges lie well within the net.
void closeQuadrant(GrowingQuadrant& quadrant);

}  // namespace flenvik::gridunfold
