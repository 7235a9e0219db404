// The glyphs the weather symbols are assembled from, in multiples of Size about their point: asterisk stars
// of five and six arms, the two bases of the thunderstorm sign, the down-pointing dagger, the comma, the
// triangle, and the sinuous and flat wavy lines. Appenders add their pieces with the symbol (or colour) given
// and do nothing for a null point; makers return a new polyline and append nothing.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComPtr.h"

struct ISymbol;

class WeatherGlyphs {
 public:
  WeatherGlyphs() = delete;

  // Arms 0.5 Size long from the point, drawn once each (point, arm end, point, ...): five at 18, 90, 162, 234
  // and 306 degrees, or six from 0 degrees every 60.
  static void ConstructFiveStar(IPoint* ipOrigin, double Size, IGeometryCollection* ipGC, IArray* ipSymbols,
                                ISymbol* ipLine);
  static void ConstructHexStar(IPoint* ipOrigin, double Size, IGeometryCollection* ipGC, IArray* ipSymbols,
                               ISymbol* ipLine);
  // A stem at -0.3, a top bar from -0.4 to 0.3 and a stroke to an arrow tip: zig-zag to (0, -0.5) on the left
  // base, bent at the point to (0.3, -0.5) on the right one; barbs 0.1 Size beside 70 % of the last stroke.
  static void ConstructTStormbaseLeft(IPoint* ipCenter, double Size, IGeometryCollection* ipGC, IArray* ipSymbols,
                                      ISymbol* ipLine);
  static void ConstructTStormbaseRight(IPoint* ipCenter, double Size, IGeometryCollection* ipGC, IArray* ipSymbols,
                                       ISymbol* ipLine);
  // A triangle outline Size/1.5 wide at the point's height with its tip Size below; the crossbar joins the
  // points at 20 % down its sides.
  static void ConstructDownDagger(IPoint* ipOrigin, double Size, bool Crossbar, IGeometryCollection* ipGC,
                                  IArray* ipSymbols, ISymbol* ipLine);
  // A disc of radius 0.5 Size and a tail curling round its right to below its left, both with the fill.
  static void ConstructCommaPoint(IPoint* ipOrigin, double Size, IGeometryCollection* ipGC, IArray* ipSymbols,
                                  ISymbol* ipFill);
  // An upright triangle Size wide and high about the point, filled (outlined width 1) or open (width 2), with
  // a disc of radius Size/8 centred Size/8 below the point on request.
  static void ConstructTrianglePoint(IPoint* ipOrigin, double Size, bool Filled, bool CenterDot,
                                     IGeometryCollection* ipGC, IArray* ipSymbols, LONG R, LONG G, LONG B);
  // An S of two arcs of radius 0.5 Size centred 0.5 Size left and right of the point, through the point (null
  // for a null point).
  static CComPtr<IPolyline> ConstructSinuousLine(IPoint* ipCenter, double Size);
  // Crest, trough and crest of half ellipses 0.5 Size high from StartX to FinishX along Y (map coordinates).
  static CComPtr<IPolyline> ConstructFlatWavyLine(double StartX, double FinishX, double Y, double Size);
};
