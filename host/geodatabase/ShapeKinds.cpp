/*
 * Settles what shape type a layer has when its column declares none, by grouping the features it
 * reads by kind. One pass over the layer collects identifiers, extent and Z for each kind, and the
 * rest of the scan's work is done from those groups. RowShapeType classifies a single geometry and
 * also supplies the list of rows that fit no kind. The scan uses the layer's own read position and
 * ignored-field list, so a caller cannot be partway through reading the same layer.
 */
#include "host/geodatabase/ShapeKinds.h"

#include <algorithm>
#include <map>

#include <ogrsf_frmts.h>

#include "host/geodatabase/GdalSession.h"
#include "host/geodatabase/ShapeConversion.h"
#include "host/geometry/GeometryEnums.h"
#include "platform/Kernel.h"

namespace hostgeodatabase {

// Flattening drops Z and M, so a generic type with Z is recognised too.
bool IsGenericDriverType(int driverType) {
  const OGRwkbGeometryType flat = wkbFlatten(static_cast<OGRwkbGeometryType>(driverType));
  return flat == wkbUnknown || flat == wkbGeometryCollection;
}

LONG RowShapeType(const OGRGeometry* geometry) {
  if (!geometry || geometry->IsEmpty()) return vexoGeometryNull;
  const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
  if (const LONG kind = KindOfShapeType(HostShapeType(type)); kind != vexoGeometryNull) return kind;
  // Multi-part types are also subclasses of a collection, so this test must follow the kind
  // lookup.
  return OGR_GT_IsSubClassOf(type, wkbGeometryCollection) ? vexoGeometryBag : vexoGeometryAny;
}

// One kind sets only driverType, no shapes only problem; otherwise driverType stays 0 and problem
// and kinds are filled. ofNoKind is filled in every case.
FeatureShapeKind ShapeKindOfFeatures(OGRLayer* layer) {
  FeatureShapeKind result;
  GdalErrorScope errors;
  // Only the shapes are read: every attribute is left out while the layer is scanned.
  OGRFeatureDefn* definition = layer->GetLayerDefn();
  char** ignored = nullptr;
  for (int i = 0; i < definition->GetFieldCount(); ++i)
    ignored = CSLAddString(ignored, definition->GetFieldDefn(i)->GetNameRef());
  layer->SetIgnoredFields(const_cast<const char**>(ignored));
  CSLDestroy(ignored);
  std::map<LONG, KindOfShapes> kinds;
  std::map<LONG, bool> hasZ;
  bool singlePoints = false;  // whether the kind of points holds points, not multipoints alone
  layer->ResetReading();
  while (OGRFeature* feature = layer->GetNextFeature()) {
    const OGRGeometry* geometry = feature->GetGeometryRef();
    if (const LONG row = RowShapeType(geometry); row == vexoGeometryNull || row == vexoGeometryBag || row == vexoGeometryAny)
      result.ofNoKind.emplace_back(static_cast<LONG>(feature->GetFID()), row);
    if (geometry && !geometry->IsEmpty()) {
      const LONG shape = HostShapeType(geometry->getGeometryType());
      const LONG type = KindOfShapeType(shape);
      singlePoints = singlePoints || shape == vexoGeometryPoint;
      // Collections land under vexoGeometryNull, so lines plus one collection make two entries and
      // no single type is given.
      KindOfShapes& kind = kinds[type];
      kind.shapeType = type;
      kind.oids.push_back(static_cast<LONG>(feature->GetFID()));
      OGREnvelope box;
      geometry->getEnvelope(&box);
      kind.extent.Merge(box);
      hasZ[type] = hasZ[type] || geometry->Is3D();
    }
    // The geometry belongs to the feature, so it is used only before this.
    OGRFeature::DestroyFeature(feature);
  }
  layer->ResetReading();
  layer->SetIgnoredFields(nullptr);
  std::sort(result.ofNoKind.begin(), result.ofNoKind.end());
  // The class of points reads its points as points and its multipoints as multipoints; one of multipoints
  // alone is a class of multipoints.
  auto driverTypeOf = [&](LONG type) {
    // Ten multipoints alone give a multipoint type; adding one point gives a point type.
    return DriverTypeFor(type == vexoGeometryPoint && !singlePoints ? vexoGeometryMultipoint : type, hasZ[type]);
  };
  // Rows without a shape don't count here: five lines and two empty rows are still one kind.
  if (kinds.size() == 1 && kinds.begin()->first != vexoGeometryNull) {
    result.driverType = driverTypeOf(kinds.begin()->first);
    return result;
  }
  if (kinds.empty()) {
    result.problem = L"its geometry column names no kind of shape and it holds no shapes to take one from";
    return result;
  }
  result.problem = L"its geometry column names no kind of shape and it holds shapes of several kinds (";
  bool first = true;
  for (LONG type : {vexoGeometryPoint, vexoGeometryPolyline, vexoGeometryPolygon, vexoGeometryNull}) {
    if (!kinds.count(type)) continue;
    result.problem += (first ? L"" : L", ") + std::wstring(KindName(type));
    first = false;
  }
  result.problem += L")";
  const std::wstring name = platform::WidenUtf8(layer->GetName() ? layer->GetName() : "");
  for (LONG type : kKindClassOrder) {
    auto found = kinds.find(type);
    if (found == kinds.end()) continue;
    KindOfShapes& kind = found->second;
    kind.driverType = driverTypeOf(type);
    // Drivers may give the rows in another order than their identifiers'.
    std::sort(kind.oids.begin(), kind.oids.end());
    // The empty list marks the first name, so the kind is added only after its text.
    result.problem += (result.kinds.empty() ? L": it is read as the feature classes \"" : L", \"") +
                      KindClassName(name, type) + L"\"";
    result.kinds.push_back(std::move(kind));
  }
  if (result.kinds.empty()) result.problem += L": a feature class holds points, lines or areas, not collections of shapes";
  return result;
}

}  // namespace hostgeodatabase
