// What quolmap reads of a feature to tell what became of it: its object id, its symbol identifier as text,
// whether it has a shape, and what in its shape no graphic can be drawn from.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryVertices.h"
#include "platform/WinTypes.h"
#include "platform/atl/ComPtr.h"

struct IFeature;
struct IGeometry;

namespace quolmap {

LONG ObjectIdOf(IFeature* feature);
// The text of the field at `index`; "" for no field (-1), a null or empty value, or a value of another kind.
std::wstring TextOf(IFeature* feature, LONG index);
// Whether the feature has a shape that is not empty.
bool HasShape(IFeature* feature);
// Whether the feature's shape is a multipoint.
bool HasMultipoint(IFeature* feature);
// What in the shape leaves nothing to draw: "no shape", "a vertex is not a finite number", "a line of one
// point", "a line of no length", "an area of no extent" (every ring a point or points in a row, within a
// billionth of its length across); "" for a shape with none of these.
std::string ShapeProblem(IGeometry* shape);
std::string ShapeProblem(IFeature* feature);
// The extent of the vertices in x and y; false when one is not a finite number.
bool FiniteExtent(const std::vector<VertexZ>& points, double* width, double* height);
// Whether the shape is an area that may be one of no extent carried into another coordinate system, where its
// points in a row bend apart: its rings all lie within a tenth of their length across of a straight line.
bool MayBeAnAreaOfNoExtent(IGeometry* shape);
// What of the feature's shape and of its place (`place`, PlaceProblem's or EarthProblem's) leaves nothing to
// draw, told in this order: what ShapeProblem tells but an area of no extent, its place, an area of no extent
// (a thin area reaching where nothing has a place is told as having none); "" for none.
std::string ShapeOrPlaceProblem(IFeature* feature, const std::string& place);

// Reads the text of one field, by name, from features that may come with different field sets.
class FieldTextReader {
 public:
  explicit FieldTextReader(std::wstring field) : m_field(std::move(field)) {}
  std::wstring Read(IFeature* feature);

 private:
  std::wstring m_field;
  CComPtr<IFields> m_fields;  // the fields the index was found in
  LONG m_index = -1;
};

// "object id 7", with a value "object id 7 (\"value\": detail)", with a detail alone "object id 7 (detail)".
std::string FeatureExample(LONG oid, const std::wstring* value, const std::string& detail);

}  // namespace quolmap
