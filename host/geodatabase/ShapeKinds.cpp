#include "host/geodatabase/ShapeKinds.h"

#include <set>

#include <ogrsf_frmts.h>

#include "host/geodatabase/GdalSession.h"
#include "host/geodatabase/ShapeConversion.h"
#include "host/geometry/GeometryEnums.h"

namespace hostgeodatabase {

namespace {

const wchar_t* KindName(LONG shapeType) {
  switch (shapeType) {
    case vexoGeometryPoint: return L"points";
    case vexoGeometryMultipoint: return L"multipoints";
    case vexoGeometryPolyline: return L"lines";
    case vexoGeometryPolygon: return L"areas";
    default: return L"other geometries";
  }
}

// The OGR geometry names of a kind, as a where clause of GDAL's attribute filter takes them; "" for none.
const wchar_t* OgrGeometryNames(LONG shapeType) {
  switch (shapeType) {
    case vexoGeometryPoint: return L"'POINT','MULTIPOINT'";
    case vexoGeometryMultipoint: return L"'MULTIPOINT'";
    case vexoGeometryPolyline: return L"'LINESTRING','MULTILINESTRING'";
    case vexoGeometryPolygon: return L"'POLYGON','MULTIPOLYGON'";
    default: return L"";
  }
}

}  // namespace

bool IsGenericDriverType(int driverType) {
  const OGRwkbGeometryType flat = wkbFlatten(static_cast<OGRwkbGeometryType>(driverType));
  return flat == wkbUnknown || flat == wkbGeometryCollection;
}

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
  std::set<LONG> kinds;
  bool hasZ = false;
  layer->ResetReading();
  while (OGRFeature* feature = layer->GetNextFeature()) {
    if (const OGRGeometry* geometry = feature->GetGeometryRef(); geometry && !geometry->IsEmpty()) {
      kinds.insert(HostShapeType(geometry->getGeometryType()));
      hasZ = hasZ || geometry->Is3D();
    }
    OGRFeature::DestroyFeature(feature);
  }
  layer->ResetReading();
  layer->SetIgnoredFields(nullptr);
  if (kinds.count(vexoGeometryPoint) && kinds.count(vexoGeometryMultipoint)) kinds.erase(vexoGeometryPoint);
  if (kinds.size() == 1 && *kinds.begin() != vexoGeometryNull) {
    result.driverType = DriverTypeFor(*kinds.begin(), hasZ);
    return result;
  }
  if (kinds.empty()) {
    result.problem = L"its geometry column names no kind of shape and it holds no shapes to take one from";
    return result;
  }
  result.problem = L"its geometry column names no kind of shape and it holds shapes of several kinds (";
  bool first = true;
  for (LONG kind : kinds) {
    result.problem += (first ? L"" : L", ") + std::wstring(KindName(kind));
    first = false;
  }
  result.problem += L"): save each kind as a class of its own";
  if (const LONG kind = *kinds.begin(); *OgrGeometryNames(kind))
    result.problem += std::wstring(L" (ogr2ogr -where \"OGR_GEOMETRY IN (") + OgrGeometryNames(kind) +
                      L")\" copies the " + KindName(kind) + L" alone)";
  return result;
}

}  // namespace hostgeodatabase
