// The fire-support areas on polygons: the outline in the affiliation colour (a hollow fill, or, when the area
// is hostile, has an echelon marker or writes a target group's name into it, boundary pieces in the line
// symbol with "ENY", the marker and the name in the gaps between them; dashed for status "A"), the zone labels
// at and one size S above the label point, the name and the two date-time groups at size T, and the hatched
// fill of a no-fire area; and the irregular airspace coordination area: that outline with a left-justified
// column of texts ("ACA", name, altitudes, grids, effective time) about the label point.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class FireSupportAreas {
 public:
  FireSupportAreas() = delete;

  // Positions along the boundary are ratios of its length L: "ENY" ends at 0.25 and 0.75 in gaps of 2 S, the
  // echelon marker ends at 0.5 in a gap of min(characters, 4) S, a target group's name starts at 0 in a gap of
  // its characters times T. DrawDTGLeft puts the date-time groups under one another at the upper left corner
  // of the envelope, else on one line one T under the label point joined by " - ". A polygon of 2 points or
  // fewer, or of boundary length 0, draws nothing.
  static void ConstructFireSupportArea(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                       IArray* pSymbolSet, BSTR sText, BSTR sTopText, BSTR sName, BSTR sDTG,
                                       BSTR sDTG1, double Size, double TextSize, bool DrawDTGLeft, bool IsNFA,
                                       bool IsTargetGroup);
  // pArray: name, minimum and maximum altitude, grids, start and end of the effective time; the column is
  // written only with more than five strings, from 0.4 of the envelope's width left of the label point.
  static void ConstructAirspaceCoordinationArea(IGeometry* pShape, BSTR sSymbolID,
                                                IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                const BSTR* pArray, int StringCount, double Size, double TextSize);
};
