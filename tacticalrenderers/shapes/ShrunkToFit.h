// A size made smaller in steps until what it sizes fits its room (a label along its line, a gap in it).
#pragma once

namespace shapes {

// The size times `shrink` (below 1) as often as it takes for `perSize` times it to fit in `room`: the size
// itself when it fits. A size too large for any number of steps to be counted (not finite) is the largest that
// fits; a room that is no positive number keeps the size (nothing would fit). Done in a bounded number of steps
// whatever the numbers.
double ShrunkToFit(double size, double perSize, double room, double shrink);

}  // namespace shapes
