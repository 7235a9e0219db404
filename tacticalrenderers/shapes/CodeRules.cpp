/*
 * Looks up rules by function code in tables that are scanned from the front, so the order of a
 * table matters when groups overlap. One lookup judges a shape's vertex count, the other picks the
 * function that builds a sample. The rectangle sample stands apart and uses no table.
 */
#include "tacticalrenderers/shapes/CodeRules.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "typelib/GraphicInterfaces.h"

namespace shapes {

bool FitsVertexRules(std::span<const VertexRule> rules, std::string_view code, IGeometry* shape,
                     quolRendererStatusEnum* status) {
  LONG count = 0;
  // A null shape, or one that is no point collection, leaves the count at 0 and is then judged
  // like an empty shape.
  if (IPointCollectionPtr points{shape}) points->get_PointCount(&count);
  for (const VertexRule& rule : rules) {
    if (!InCodeGroup(rule.codes, code)) continue;
    // A rule of 3 and 0 accepts three or more vertices, a rule of 2 and 2 exactly two. The first
    // matching rule is final: a later rule for the same code is not tried after a refusal.
    if (count >= rule.minimum && (rule.maximum == 0 || count <= rule.maximum)) return true;
    *status = rule.status;
    return false;
  }
  return true;
}

CComPtr<IGeometry> SampleByRules(std::span<const SampleRule> rules, IGraphicDef* definition,
                                 IEnvelope* referenceBounds, IPoint* location, SampleTemplate otherwise) {
  CComBSTR code;
  Required(definition)->get_FunctionCode(&code);
  // The view borrows the buffer of code, which therefore has to stay alive and unchanged through
  // the loop.
  const std::wstring_view wanted(code.m_str ? code.m_str : L"", code.Length());
  SampleTemplate make = otherwise;
  for (const SampleRule& rule : rules) {
    bool found = false;
    // Steps by whole codes, so "ABCDEFGHIJKL" holds "ABCDEF" and "GHIJKL" but not "DEFGHI". A
    // plain substring search would match across the joints. A wanted code that is not six
    // characters long matches nothing and gets the fallback template.
    for (size_t at = 0; at + 6 <= rule.codes.size() && !found; at += 6) found = rule.codes.substr(at, 6) == wanted;
    if (found) {
      make = rule.make;
      break;
    }
  }
  return AsGeometry(make(Required(referenceBounds), Required(location), VARIANT_FALSE));
}

CComPtr<IGeometry> SampleRectangle(IEnvelope* referenceBounds, IPoint* location) {
  constexpr double kReach = 0.2;
  double width = 0, height = 0;
  Required(referenceBounds)->get_Width(&width);
  referenceBounds->get_Height(&height);
  const XY at = CoordsOf(Required(location));
  // The reach applies to either side, so bounds of 100 by 50 give a rectangle of 40 by 20.
  const double dx = kReach * width, dy = kReach * height;
  CComPtr<IGeometryCollection> polygon = NewObject<IGeometryCollection>(CLSID_Polygon);
  AddRingOf(polygon, {NewPoint(at.x - dx, at.y + dy), NewPoint(at.x + dx, at.y + dy), NewPoint(at.x + dx, at.y - dy),
                      NewPoint(at.x - dx, at.y - dy), NewPoint(at.x - dx, at.y + dy)});
  return AsGeometry(polygon);
}

}  // namespace shapes
