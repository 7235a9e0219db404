#include "host/geodatabase/ShapeConversion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <ogr_geometry.h>
#include <ogr_spatialref.h>

#include "host/geometry/DigitisedOrder.h"
#include "host/geometry/HostGeometry.h"
#include "host/geometry/GeometryVertices.h"
#include "host/geometry/VertexCollector.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

namespace hostgeodatabase {

namespace {

const CLSID& ClassOfShapeType(LONG shapeType) {
  switch (shapeType) {
    case vexoGeometryPoint: return CLSID_Point;
    case vexoGeometryMultipoint: return CLSID_Multipoint;
    case vexoGeometryPolyline: return CLSID_Polyline;
    default: return CLSID_Polygon;
  }
}

// The Z of a vertex that has none.
constexpr double kShapeNoZ = std::numeric_limits<double>::quiet_NaN();

// The parts of a driver geometry as vertex runs, in the driver's order, and the rings to turn round.
struct Parts {
  std::vector<LONG> counts;
  std::vector<VertexZ> points;
  std::vector<LONG> turned;

  void AddCurve(const OGRSimpleCurve& curve) {
    int n = curve.getNumPoints();
    if (n == 0) return;
    bool is3D = curve.Is3D();
    const size_t needed = points.size() + static_cast<size_t>(n);
    if (needed > points.capacity()) points.reserve(std::max(needed, 2 * points.capacity()));
    for (int i = 0; i < n; ++i)
      points.push_back(VertexZ{curve.getX(i), curve.getY(i), is3D ? curve.getZ(i) : kShapeNoZ});
    counts.push_back(n);
  }
  // Exterior rings run clockwise and holes counter-clockwise, whatever order the driver stored them in: a ring
  // stored the other way round is turned round once the shape holds it (and remembers its digitised order);
  // a ring without area keeps its order.
  void AddRing(const OGRLinearRing& ring, bool exterior) {
    const double twiceArea = TwiceSignedArea(ring);
    const size_t before = counts.size();
    AddCurve(ring);
    if (counts.size() > before && (exterior ? twiceArea > 0 : twiceArea < 0))
      turned.push_back(static_cast<LONG>(before));
  }
  // Counter-clockwise positive, relative to the first vertex to keep the digits of large coordinates.
  static double TwiceSignedArea(const OGRSimpleCurve& ring) {
    const int n = ring.getNumPoints();
    if (n < 3) return 0;
    const double x0 = ring.getX(0), y0 = ring.getY(0);
    double sum = 0;
    for (int i = 1; i + 1 < n; ++i)
      sum += (ring.getX(i) - x0) * (ring.getY(i + 1) - y0) - (ring.getX(i + 1) - x0) * (ring.getY(i) - y0);
    return std::isfinite(sum) ? sum : 0;
  }
  void AddPoint(const OGRPoint& point) {
    if (point.IsEmpty()) return;
    points.push_back(VertexZ{point.getX(), point.getY(), point.Is3D() ? point.getZ() : kShapeNoZ});
    counts.push_back(1);
  }
  void Add(const OGRGeometry& geometry) {
    switch (wkbFlatten(geometry.getGeometryType())) {
      case wkbPoint: AddPoint(*geometry.toPoint()); break;
      case wkbLineString: AddCurve(*geometry.toLineString()); break;
      case wkbLinearRing: AddCurve(*geometry.toLinearRing()); break;
      case wkbPolygon: {
        const OGRPolygon& polygon = *geometry.toPolygon();
        bool exterior = true;
        for (const OGRLinearRing* ring : polygon) {
          AddRing(*ring, exterior);
          exterior = false;
        }
        break;
      }
      case wkbMultiPoint:
      case wkbMultiLineString:
      case wkbMultiPolygon:
      case wkbGeometryCollection:
        for (const OGRGeometry* member : *geometry.toGeometryCollection()) Add(*member);
        break;
      default: break;
    }
  }
};

// A multipoint takes each point as one part of one vertex.
void Flatten(Parts* parts, LONG shapeType) {
  if (shapeType != vexoGeometryMultipoint) return;
  parts->counts.assign(parts->points.size(), 1);
}

}  // namespace

void OgrGeometryDeleter::operator()(OGRGeometry* geometry) const { OGRGeometryFactory::destroyGeometry(geometry); }

LONG HostShapeType(int driverType) {
  switch (wkbFlatten(static_cast<OGRwkbGeometryType>(driverType))) {
    case wkbPoint: return vexoGeometryPoint;
    case wkbMultiPoint: return vexoGeometryMultipoint;
    case wkbLineString:
    case wkbMultiLineString:
    case wkbCircularString:
    case wkbCompoundCurve:
    case wkbMultiCurve: return vexoGeometryPolyline;
    case wkbPolygon:
    case wkbMultiPolygon:
    case wkbCurvePolygon:
    case wkbMultiSurface: return vexoGeometryPolygon;
    default: return vexoGeometryNull;
  }
}

bool DriverTypeHasZ(int driverType) { return OGR_GT_HasZ(static_cast<OGRwkbGeometryType>(driverType)) != 0; }

int DriverTypeFor(LONG shapeType, bool hasZ) {
  OGRwkbGeometryType type = shapeType == vexoGeometryPoint        ? wkbPoint
                            : shapeType == vexoGeometryMultipoint ? wkbMultiPoint
                            : shapeType == vexoGeometryPolyline   ? wkbMultiLineString
                                                                  : wkbMultiPolygon;
  return hasZ ? OGR_GT_SetZ(type) : type;
}

HRESULT EmptyHostShape(LONG shapeType, bool hasZ, ISpatialReference* reference, IGeometry** shape) {
  CComPtr<IGeometry> created;
  HRESULT hr = platform::CreateAndRun(ClassOfShapeType(shapeType), IID_IGeometry, reinterpret_cast<void**>(&created));
  if (FAILED(hr)) return hr;
  if (CComQIPtr<IZAware> aware = created.p) aware->put_ZAware(hasZ ? VARIANT_TRUE : VARIANT_FALSE);
  if (reference) created->putref_SpatialReference(reference);
  *shape = created.Detach();
  return S_OK;
}

HRESULT ToHostShape(const OGRGeometry* geometry, LONG shapeType, bool hasZ, ISpatialReference* reference, IGeometry** shape) {
  CComPtr<IGeometry> created;
  HRESULT hr = EmptyHostShape(shapeType, hasZ, nullptr, &created);
  if (FAILED(hr)) return hr;
  if (geometry && !geometry->IsEmpty()) {
    Parts parts;
    if (geometry->hasCurveGeometry()) {
      OgrGeometryPtr linear(geometry->getLinearGeometry());
      if (linear) parts.Add(*linear);
    } else {
      parts.Add(*geometry);
    }
    Flatten(&parts, shapeType);
    if (!parts.counts.empty()) {
      CComQIPtr<IGeometryVertices> vertices(created);
      if (!vertices) return E_NOINTERFACE;
      hr = vertices->SetVertices(static_cast<LONG>(parts.counts.size()), parts.counts.data(), parts.points.data());
      if (FAILED(hr)) return hr;
      // Rings turn round only as the rings of an area; a line made of them keeps the order stored.
      if (CComQIPtr<IDigitisedOrder> order = created.p) {
        for (LONG ring : parts.turned) {
          hr = order->TurnRound(ring);
          if (FAILED(hr)) return hr;
        }
        hr = order->MarkOriented();
        if (FAILED(hr)) return hr;
      }
    }
  }
  if (reference) created->putref_SpatialReference(reference);
  *shape = created.Detach();
  return S_OK;
}

HRESULT ToDriverShape(IGeometry* shape, int driverType, OgrGeometryPtr* geometry) {
  geometry->reset();
  if (!shape) return S_OK;
  VARIANT_BOOL empty = VARIANT_FALSE;
  shape->get_IsEmpty(&empty);
  if (empty) return S_OK;
  vexoGeometryType kind = vexoGeometryNull;
  shape->get_GeometryType(&kind);
  LONG wanted = HostShapeType(driverType);
  LONG given = kind == vexoGeometryEnvelope || kind == vexoGeometryRing ? vexoGeometryPolygon
               : kind == vexoGeometryPath || kind == vexoGeometryLine   ? vexoGeometryPolyline
                                                                        : kind;
  if (given != wanted && !(wanted == vexoGeometryMultipoint && given == vexoGeometryPoint)) return E_INVALIDARG;
  CComQIPtr<IGeometryVertices> vertices(shape);
  if (!vertices) return E_INVALIDARG;
  VertexCollector collected;
  HRESULT hr = vertices->QueryVertices(0, &collected);
  if (FAILED(hr)) return hr;

  OGRwkbGeometryType type = static_cast<OGRwkbGeometryType>(driverType);
  bool hasZ = OGR_GT_HasZ(type) != 0;
  // A ring the host turned round is written in the order it was digitised: vertex 0, then the others reversed.
  auto fill = [&](OGRSimpleCurve* curve, LONG part) {
    const LONG start = collected.partStarts[part], end = collected.partStarts[part + 1];
    const bool turned = (collected.partFlags[size_t(part)] & vexoVertexPartTurned) != 0 && end - start > 2;
    for (LONG k = start; k < end; ++k) {
      const LONG i = turned && k > start && k + 1 < end ? start + end - 1 - k : k;
      const VertexZ& v = collected.points[size_t(i)];
      if (hasZ) curve->addPoint(v.x, v.y, std::isnan(v.z) ? 0.0 : v.z);
      else curve->addPoint(v.x, v.y);
    }
  };
  auto point = [&](const VertexZ& v) {
    return hasZ ? new OGRPoint(v.x, v.y, std::isnan(v.z) ? 0.0 : v.z) : new OGRPoint(v.x, v.y);
  };

  OGRwkbGeometryType flat = wkbFlatten(type);
  std::unique_ptr<OGRGeometryCollection> multi;
  if (flat == wkbMultiPoint) multi = std::make_unique<OGRMultiPoint>();
  else if (flat == wkbMultiLineString) multi = std::make_unique<OGRMultiLineString>();
  else if (flat == wkbMultiPolygon) multi = std::make_unique<OGRMultiPolygon>();

  if (wanted == vexoGeometryPoint || wanted == vexoGeometryMultipoint) {
    if (collected.points.empty()) return S_OK;
    if (!multi) {
      geometry->reset(point(collected.points.front()));
      return S_OK;
    }
    for (const VertexZ& v : collected.points) multi->addGeometryDirectly(point(v));
  } else if (wanted == vexoGeometryPolyline) {
    for (LONG part = 0; part < collected.PartCount(); ++part) {
      auto line = std::make_unique<OGRLineString>();
      fill(line.get(), part);
      if (multi) multi->addGeometryDirectly(line.release());
      else if (!*geometry) geometry->reset(line.release());
    }
  } else {
    // Each exterior ring begins a polygon that takes the holes following it.
    std::unique_ptr<OGRPolygon> polygon;
    auto finish = [&] {
      if (!polygon) return;
      if (multi) multi->addGeometryDirectly(polygon.release());
      else if (!*geometry) geometry->reset(polygon.release());
      polygon.reset();
    };
    for (LONG part = 0; part < collected.PartCount(); ++part) {
      if ((collected.partFlags[size_t(part)] & vexoVertexPartInterior) == 0) finish();
      if (!polygon) polygon = std::make_unique<OGRPolygon>();
      auto ring = std::make_unique<OGRLinearRing>();
      fill(ring.get(), part);
      polygon->addRingDirectly(ring.release());
    }
    finish();
  }
  if (multi) geometry->reset(multi.release());
  if (*geometry && hasZ) (*geometry)->set3D(TRUE);
  return S_OK;
}

HRESULT ToDriverShapeOfItsKind(IGeometry* shape, OgrGeometryPtr* geometry) {
  geometry->reset();
  if (!shape) return S_OK;
  vexoGeometryType kind = vexoGeometryNull;
  shape->get_GeometryType(&kind);
  LONG shapeType = kind == vexoGeometryEnvelope || kind == vexoGeometryRing ? vexoGeometryPolygon
                   : kind == vexoGeometryPath || kind == vexoGeometryLine   ? vexoGeometryPolyline
                                                                            : kind;
  if (HostShapeType(DriverTypeFor(shapeType, false)) != shapeType) return E_INVALIDARG;
  return ToDriverShape(shape, DriverTypeFor(shapeType, false), geometry);
}

HRESULT ToHostReference(const OGRSpatialReference* reference, ISpatialReference** host) {
  *host = nullptr;
  if (!reference) return S_OK;
  CComPtr<ISpatialReferenceFactory> factory;
  HRESULT hr = platform::CreateAndRun(CLSID_SpatialReferenceEnvironment, IID_ISpatialReferenceFactory,
                                      reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  const char* authority = reference->GetAuthorityName(nullptr);
  const char* code = reference->GetAuthorityCode(nullptr);
  std::string definition;
  if (authority && code && EQUAL(authority, "EPSG")) {
    definition = std::string("EPSG:") + code;
  } else {
    char* wkt = nullptr;
    const char* options[] = {"FORMAT=WKT2_2019", nullptr};
    if (reference->exportToWkt(&wkt, options) != OGRERR_NONE) {
      CPLFree(wkt);
      return E_FAIL;
    }
    definition = wkt;
    CPLFree(wkt);
  }
  return factory->CreateFromDefinition(CComBSTR(platform::WidenUtf8(definition).c_str()), host);
}

HRESULT ToDriverReference(ISpatialReference* host, std::unique_ptr<OGRSpatialReference>* reference) {
  reference->reset();
  if (!host) return S_OK;
  auto created = std::make_unique<OGRSpatialReference>();
  created->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  LONG code = 0;
  host->get_FactoryCode(&code);
  OGRErr error = OGRERR_FAILURE;
  if (code > 0) error = created->importFromEPSG(code);
  if (error != OGRERR_NONE) {
    CComQIPtr<ISpatialReferenceInfo> info(host);
    CComBSTR wkt;
    if (!info || FAILED(info->get_Definition(&wkt))) return E_INVALIDARG;
    error = created->importFromWkt(platform::NarrowUtf8(wkt.m_str ? wkt.m_str : L"").c_str());
  }
  if (error != OGRERR_NONE) return E_INVALIDARG;
  *reference = std::move(created);
  return S_OK;
}

}  // namespace hostgeodatabase
