// DirectionFigure: the figure of a direction of movement as a map draws it, in the symbol's sizes: a staff
// straight down from where it starts (none for 0), from the staff's foot an arrow the way the direction runs,
// and from the arrow's tip two barbs turned back by kBarbRadians to either side. The map and the 3D bridges
// draw it alike.
#pragma once

struct DirectionFigure {
  static constexpr double kBarbRadians = 0.5235987755982984;  // 30 degrees
  // An event's figure starts this many text sizes below its place when the event has a location text.
  static constexpr double kEventDropBelowLocation = 1.5;

  // A force element's, by its coding scheme and battle dimension: a ground unit, equipment or installation
  // (a warfighting or intelligence symbol of dimension G or F) or an operation other than war stands on a staff
  // 1.5 sizes long (0.75 when leadered) with an arrow 0.75 sizes long; any other (air, space, sea, subsurface)
  // has no staff and an arrow 1.25 sizes long; the barbs a quarter size. A null string matches nothing.
  static DirectionFigure OfUnit(const wchar_t* codingScheme, const wchar_t* dimension, bool leadered);
  // A nuclear detonation's or a biological or chemical release event's: a staff and an arrow 1.5 sizes long
  // each, the barbs half a size.
  static DirectionFigure OfEvent();

  double staff = 0;
  double arrow = 0;
  double barb = 0;
};
