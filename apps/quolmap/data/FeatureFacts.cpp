#include "apps/quolmap/data/FeatureFacts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryVertices.h"
#include "host/geometry/HostGeometry.h"
#include "host/geometry/VertexCollector.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"

namespace quolmap {
namespace featurefacts {

constexpr size_t kQuotedValue = 40;

constexpr char kNoExtent[] = "an area of no extent";

// A ring lying within this share of its length across of one straight line has no area to draw a graphic in
// (two points, points in a row, a sliver thinner than rounding).
constexpr double kLeastWidthShare = 1e-9;

// An area of no extent carried into another coordinate system bends apart by far less than this share of
// its length across (a line of 1,000 km in longitude and latitude by 2 % in UTM at 50 N).
constexpr double kBentRowShare = 0.1;

// Whether the vertices lie on one straight line within `share` of their length across: the line between the
// vertex farthest from the first and the one farthest from that.
bool InARow(const VertexZ* begin, const VertexZ* end, double share) {
  if (begin == end) return true;
  auto farthestFrom = [&](const VertexZ& from) {
    const VertexZ* farthest = begin;
    double most = -1;
    for (const VertexZ* v = begin; v != end; ++v)
      if (const double d = std::hypot(v->x - from.x, v->y - from.y); d > most) most = d, farthest = v;
    return *farthest;
  };
  const VertexZ a = farthestFrom(*begin), b = farthestFrom(a);
  const double across = std::hypot(b.x - a.x, b.y - a.y);
  if (!(across > 0)) return true;
  return std::all_of(begin, end, [&](const VertexZ& v) {
    return std::fabs((b.x - a.x) * (v.y - a.y) - (b.y - a.y) * (v.x - a.x)) / across <= share * across;
  });
}

// Whether every ring of the collected area lies in a row within `share`.
bool RingsInARow(const VertexCollector& collected, double share) {
  for (LONG part = 0; part < collected.PartCount(); ++part)
    if (!InARow(collected.points.data() + collected.partStarts[part],
                collected.points.data() + collected.partStarts[part + 1], share))
      return false;
  return true;
}

}  // namespace featurefacts

using namespace featurefacts;

bool FiniteExtent(const std::vector<VertexZ>& points, double* width, double* height) {
  double box[4] = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (const VertexZ& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    box[0] = std::fmin(box[0], p.x), box[1] = std::fmin(box[1], p.y);
    box[2] = std::fmax(box[2], p.x), box[3] = std::fmax(box[3], p.y);
  }
  *width = points.empty() ? 0 : box[2] - box[0];
  *height = points.empty() ? 0 : box[3] - box[1];
  return true;
}

LONG ObjectIdOf(IFeature* feature) {
  LONG oid = -1;
  if (feature) feature->get_OID(&oid);
  return oid;
}

std::wstring TextOf(IFeature* feature, LONG index) {
  CComVariant value;
  if (!feature || index < 0 || FAILED(feature->get_Value(index, &value)) || value.vt != VT_BSTR || !value.bstrVal)
    return std::wstring();
  return std::wstring(value.bstrVal, SysStringLen(value.bstrVal));
}

bool HasShape(IFeature* feature) {
  CComPtr<IGeometry> shape;
  if (!feature || FAILED(feature->get_Shape(&shape)) || !shape) return false;
  VARIANT_BOOL empty = VARIANT_TRUE;
  return SUCCEEDED(shape->get_IsEmpty(&empty)) && empty == VARIANT_FALSE;
}

bool HasMultipoint(IFeature* feature) {
  CComPtr<IGeometry> shape;
  vexoGeometryType type = vexoGeometryNull;
  return feature && SUCCEEDED(feature->get_Shape(&shape)) && shape && SUCCEEDED(shape->get_GeometryType(&type)) &&
         type == vexoGeometryMultipoint;
}

std::string ShapeProblem(IGeometry* shape) {
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (!shape || FAILED(shape->get_IsEmpty(&empty)) || empty != VARIANT_FALSE) return "no shape";
  CComQIPtr<IGeometryVertices> vertices(shape);
  VertexCollector collected;
  if (!vertices || FAILED(vertices->QueryVertices(0, &collected))) return std::string();
  double width = 0, height = 0;
  if (!FiniteExtent(collected.points, &width, &height)) return "a vertex is not a finite number";
  vexoGeometryType type = vexoGeometryNull;
  shape->get_GeometryType(&type);
  if (type == vexoGeometryPolyline) {
    if (collected.points.size() < 2) return "a line of one point";
    if (width == 0 && height == 0) return "a line of no length";
  }
  if (type == vexoGeometryPolygon && RingsInARow(collected, kLeastWidthShare)) return kNoExtent;
  return std::string();
}

std::string ShapeOrPlaceProblem(IFeature* feature, const std::string& place) {
  const std::string shape = ShapeProblem(feature);
  return !shape.empty() && (shape != kNoExtent || place.empty()) ? shape : place;
}

bool MayBeAnAreaOfNoExtent(IGeometry* shape) {
  vexoGeometryType type = vexoGeometryNull;
  CComQIPtr<IGeometryVertices> vertices(shape);
  VertexCollector collected;
  return shape && SUCCEEDED(shape->get_GeometryType(&type)) && type == vexoGeometryPolygon && vertices &&
         SUCCEEDED(vertices->QueryVertices(0, &collected)) && RingsInARow(collected, kBentRowShare);
}

std::string ShapeProblem(IFeature* feature) {
  CComPtr<IGeometry> shape;
  if (feature) feature->get_Shape(&shape);
  return ShapeProblem(shape);
}

std::wstring FieldTextReader::Read(IFeature* feature) {
  CComPtr<IFields> fields;
  if (feature) feature->get_Fields(&fields);
  if (fields.p != m_fields.p) {
    m_fields = fields;
    m_index = -1;
    if (fields) fields->FindField(CComBSTR(m_field.c_str()), &m_index);
  }
  return TextOf(feature, m_index);
}

std::string FeatureExample(LONG oid, const std::wstring* value, const std::string& detail) {
  std::string text = "object id " + std::to_string(oid);
  if (value) {
    std::string quoted = platform::NarrowUtf8(value->substr(0, kQuotedValue));
    if (value->size() > kQuotedValue) quoted += "...";
    text += " (\"" + quoted + "\"" + (detail.empty() ? "" : ": " + detail) + ")";
  } else if (!detail.empty()) {
    text += " (" + detail + ")";
  }
  return text;
}

}  // namespace quolmap
