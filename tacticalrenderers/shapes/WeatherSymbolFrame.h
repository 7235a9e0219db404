// The frame of the atmospheric weather symbols: every routine reads the point of its shape (a shape that is
// not a point appends nothing), appends its pieces (a geometry, then at the same index the symbol that draws
// it) in drawing order, sized in multiples of Size about the point, and ends with the name label: the name,
// left-justified at angle 0 and TextSize high, in the colour of the affiliation "U". Colours of the glyphs
// are fixed; only the label (and the few pieces drawn with affiliation symbols) follows the colour switches.
// Host failures raise ComError; pieces appended before one stay.
//
// The routines of this unit: the named circle, the text points and the two-point path. The helpers in
// namespace weather are the frame the other weather units share.
#pragma once

#include <initializer_list>

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

struct ISymbol;

class WeatherSymbolFrame {
 public:
  WeatherSymbolFrame() = delete;

  // A circle of radius 0.5 Size about the point with `ipSymbol` (null: black, width 2), label at (0.5, 0.4).
  static void ConstructNamedCirclePoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                        BSTR Name, double Size, double TextSize, ISymbol* ipSymbol);
  // `Text` as glyph polygons Size high, centred on the point (its origin 0.25 Size per character left and 0.5
  // Size below), all with one fill of the colour, whatever the style's fonts; label at (0.5, 0.25).
  static void ConstructColoredMETOCTextPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                             IArray* pSymbolSet, BSTR Text, LONG R, LONG G, LONG B, BSTR Name,
                                             double Size, double TextSize);
  // The same in black.
  static void ConstructMETOCTextPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                      BSTR Text, BSTR Name, double Size, double TextSize);
  // A new path from the coordinates `ipFrom` has now to those of `ipTo`.
  static CComPtr<IPath> MakeSimplePath(IPoint* ipFrom, IPoint* ipTo);
};

namespace weather {

struct Offset {
  double a = 0;
  double b = 0;
};

// The point of a weather symbol and its positions (a, b): (x + a Size, y + b Size).
class Anchor {
 public:
  Anchor(double x, double y, double size) : m_x(x), m_y(y), m_size(size) {}
  // The anchor of a point shape; false for a null shape or one that is not a point.
  static bool Of(IGeometry* shape, double size, Anchor* anchor);

  double X() const { return m_x; }
  double Y() const { return m_y; }
  double Size() const { return m_size; }
  CComPtr<IPoint> At(double a, double b) const;
  CComPtr<IPoint> At(Offset offset) const { return At(offset.a, offset.b); }
  // The same point with another size.
  Anchor Scaled(double size) const { return Anchor(m_x, m_y, size); }

 private:
  double m_x, m_y, m_size;
};

// A new polyline of one path through the positions.
CComPtr<IPolyline> PolylineThrough(const Anchor& anchor, std::initializer_list<Offset> vertices);
// A new path through the positions, added as a part of `polyline`.
void AddPathThrough(IGeometryCollection* polyline, const Anchor& anchor, std::initializer_list<Offset> vertices);
// A disc of radius `radius` Size about the position (a wedge from azimuth 0 to 360).
CComPtr<IPolygon> DiscAt(const Anchor& anchor, Offset centre, double radius);
// The piece: the geometry, then its symbol.
void AddPiece(IGeometryCollection* geometries, IArray* symbols, IUnknown* geometry, IUnknown* symbol);
// The name label at the position when the name is not empty.
void AddNameLabel(const Anchor& anchor, Offset at, IGeometryCollection* geometries, IArray* symbols, BSTR name,
                  double textSize);

}  // namespace weather
