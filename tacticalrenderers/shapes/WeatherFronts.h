// The fifteen weather fronts drawn by function code: the front line decorated by the front tick chain (pattern
// spacing 3, ticks 0.75 dSize for cold and warm fronts, 0.5 dSize for occluded and stationary ones) in fixed
// colours: blue cold, red warm, purple occluded; a stationary front is two chains, blue triangles on the right
// and red half-discs on the left, with alternate pieces of the line in each colour. Upper-level fronts have
// hollow ticks. Lines are 1.5 wide. No text is drawn (sName and sDTG are accepted and not read).
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class WeatherFronts {
 public:
  WeatherFronts() = delete;

  // Appends (ticks, fill symbol) then (line, line symbol); a stationary front appends its two tick polygons
  // and then its blue and red lines. A code that matches none ("PFC---" compared exactly) appends one empty
  // blue line. A shape that is not a polyline raises E_POINTER before anything is appended.
  static void ConstructFront(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                             BSTR sName, BSTR sDTG, BSTR sCode, double dSize);
};
