// Patterned outlines: the crenellated line (a square wave of side TicScale standing on the line: fortified
// areas and lines) and the jagged line (triangular teeth: obstacle lines and belts, abatis, obstacle areas,
// encirclements). The input is read segment by segment, every ring or part in order (closing segments
// included) and yields one part; it is only read.
//
// Parameters shared by all eight:
//  - TicSide (+1 or -1): the side of the pattern relative to the direction of travel. +1 is the left, -1 the
//    right, except in ConstructJaggedPointSet2 and ConstructJaggedPolyline2 where +1 is the right.
//  - TicScale (map units): the size of one crenel or tooth.
//  - TicSpacing (renderers pass 2): the distance from one pattern's start to the next, as a multiple of
//    TicScale; the pattern width W is TicScale x TicSpacing.
//  - JustOne: only the first pattern, at the start, then the input's own vertices from the second on.
// A segment of length 0 carries no pattern and leaves the widths of later segments alone; a TicScale or
// TicSpacing that is not positive draws the input plain. A null input or one without segments raises
// E_POINTER.
#pragma once

#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/SmartPtr.h"

class JaggedAndCrenellatedLines {
 public:
  JaggedAndCrenellatedLines() = delete;

  // Appends the crenellated outline: per segment and chord length L, floor(L / W) crenels with bases from
  // k W to k W + TicScale, then the end point of the last segment. A segment shorter than W adds nothing.
  static void ConstructCrennelatedPointSet(IPolycurve* pPolycurve, LONG TicSide, double TicScale, double TicSpacing,
                                           bool JustOne, IPointCollection* pPoints);
  // Appends 60-degree teeth of side TicScale with bases from k W to k W + TicScale. A segment whose chord is
  // shorter than 2 W first reduces W and TicScale to L / 2 for it and every later segment.
  static void ConstructJaggedPointSet(IPolycurve* pPolycurve, LONG TicSide, double TicScale, double TicSpacing,
                                      bool JustOne, IPointCollection* pPoints);
  // Appends the first start point, then per segment teeth with bases from (k + 0.5) W to (k + 0.9) W and tips
  // 0.3 W off the line (+1 right), then the segment's end. W is reduced to L / 2 as above (TicScale is not).
  // `pPoints2` (may be null) receives the two base points of every tooth.
  static void ConstructJaggedPointSet2(IPolycurve* pPolycurve, LONG TicSide, double TicScale, double TicSpacing,
                                       IPointCollection* pPoints, IPointCollection* pPoints2);

  static IPolygonPtr ConstructCrennelatedPolygon(IPolygon* pPolygon, LONG TicSide, double TicScale,
                                                 double TicSpacing, bool JustOne);
  static IPolylinePtr ConstructCrennelatedPolyline(IPolyline* pPolyline, LONG TicSide, double TicScale,
                                                   double TicSpacing, bool JustOne);
  // With JustOne one 60-degree tooth at the start; otherwise the teeth of ConstructJaggedPointSet2 with
  // TicSide negated (so +1 is the left, as for the other wrappers).
  static IPolygonPtr ConstructJaggedPolygon(IPolygon* pPolygon, LONG TicSide, double TicScale, double TicSpacing,
                                            bool JustOne);
  static IPolylinePtr ConstructJaggedPolyline(IPolyline* pPolyline, LONG TicSide, double TicScale,
                                              double TicSpacing, bool JustOne);
  // The teeth of ConstructJaggedPointSet2 (+1 right) as the first part, then one two-point part over every
  // tooth's base.
  static IPolylinePtr ConstructJaggedPolyline2(IPolyline* pPolyline, LONG TicSide, double TicScale,
                                               double TicSpacing);
};
