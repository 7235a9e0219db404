/*
 * Walks a shape's coordinates and raises E_INVALIDARG through RefuseGraphic at the first vertex
 * found not finite. Points and envelopes are read directly, other shapes through their point
 * collection, and polycurves also have the lengths of their steps summed. Nothing is returned:
 * coming back means that no refusal was due, which includes a shape that is null, empty or cannot
 * be read.
 */
#include "tacticalrenderers/framework/FiniteShape.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "host/geometry/CurveInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/GraphicRefusal.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "typelib/ElementInterfaces.h"

namespace {

std::wstring Number(double value) {
  wchar_t text[32];
  // Ten significant digits keep 1234567.891 whole, and an infinite value prints as text; either
  // fits well within the 32 characters.
  std::swprintf(text, 32, L"%.10g", value);
  return text;
}

[[noreturn]] void Refuse(bool projected, LONG index, LONG count, double x, double y) {
  // The index counts from 0 and the message from 1: index 0 of 5 reads "vertex 1 of 5".
  const std::wstring where = L"vertex " + std::to_wstring(index + 1) + L" of " + std::to_wstring(count);
  const std::wstring at = L"(" + Number(x) + L", " + Number(y) + L")";
  const std::wstring why = projected
                               ? L"A vertex has no place in the map's coordinate system: " + where + L" comes out as " +
                                     at + L"."
                               : L"A vertex is not a finite number: " + where + L" is " + at + L".";
  RefuseGraphic(E_INVALIDARG, why);
}

[[noreturn]] void RefuseUnmeasurable(LONG index, LONG count, double x0, double y0, double x1, double y1) {
  const std::wstring why = L"The shape is too large to measure: its length passes the largest number at vertex " +
                           std::to_wstring(index + 1) + L" of " + std::to_wstring(count) + L", from (" + Number(x0) +
                           L", " + Number(y0) + L") to (" + Number(x1) + L", " + Number(y1) + L").";
  RefuseGraphic(E_INVALIDARG, why);
}

bool Finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

void FiniteShape::Require(IGeometry* shape, bool projected) {
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (!shape || FAILED(shape->get_IsEmpty(&empty)) || empty == VARIANT_TRUE) return;
  double x = 0, y = 0;
  if (IPointPtr point{shape}) {
    if (SUCCEEDED(point->QueryCoords(&x, &y)) && !Finite(x, y)) Refuse(projected, 0, 1, x, y);
    return;
  }
  if (IEnvelopePtr envelope{shape}) {
    double x1 = 0, y1 = 0;
    if (SUCCEEDED(envelope->QueryCoords(&x, &y, &x1, &y1))) {
      // The two corners are reported as vertices 1 and 2 of 2.
      if (!Finite(x, y)) Refuse(projected, 0, 2, x, y);
      if (!Finite(x1, y1)) Refuse(projected, 1, 2, x1, y1);
    }
    return;
  }
  IPointCollectionPtr vertices(shape);
  if (!vertices) return;
  LONG count = 0;
  vertices->get_PointCount(&count);
  CComPtr<IPoint> vertex = NewObject<IPoint>(CLSID_Point);
  // The lengths of the steps from vertex to vertex add up to more than the line's length, and stay finite
  // wherever lengths and extents along the shape can be measured.
  const bool measured = IPolycurvePtr(shape) != nullptr;
  double length = 0, lastX = 0, lastY = 0;
  for (LONG i = 0; i < count; ++i) {
    // A vertex that cannot be read is skipped and leaves lastX and lastY as they were.
    if (FAILED(vertices->QueryPoint(i, vertex)) || FAILED(vertex->QueryCoords(&x, &y))) continue;
    if (!Finite(x, y)) Refuse(projected, i, count, x, y);
    // Finite vertices can still overflow here: from x = -1e308 to x = 1e308 the step is 2e308,
    // past the largest double (about 1.8e308), so the sum turns infinite and the next line
    // refuses.
    if (measured && i > 0) length += std::hypot(x - lastX, y - lastY);
    if (!std::isfinite(length)) RefuseUnmeasurable(i, count, lastX, lastY, x, y);
    lastX = x, lastY = y;
  }
}

void FiniteShape::RequireOfSource(IUnknown* source) {
  IGeometryPtr shape;
  // A source offering both interfaces is read as a feature; one with neither leaves the shape
  // null, which Require lets pass.
  if (IFeaturePtr feature{source}) feature->get_Shape(&shape);
  else if (ITacticalElementPtr element{source}) element->get_Shape(&shape);
  Require(shape, false);
}
