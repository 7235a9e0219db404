/*
 * Builds small sample geometries around a location, sized as shares of a reference envelope:
 * polylines from fixed vertex tables, a rectangular area, a matching length in metres and a copy
 * of the point. The polyline methods differ only in their table; one builder scales and offsets
 * the vertices, adds Z when asked and hands over the envelope's spatial reference. Nothing is kept
 * between calls, and the envelope and location are only read.
 */
#include "tacticalrenderers/shapes/SampleTemplates.h"

#include <cmath>
#include <span>
#include <utility>

#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"

namespace {

// A vertex as factors of the envelope's width; byHeight scales the vertical factor by its height instead.
struct TemplateVertex {
  // Both factors normally multiply the width, so a template keeps its proportions however tall or
  // flat the envelope is; byHeight gives that up for one vertex.
  double a;
  double b;
  bool byHeight = false;
};

IPolylinePtr BuildSampleTemplate(IEnvelope* bounds, IPoint* location, VARIANT_BOOL hasZ,
                                 std::span<const TemplateVertex> vertices) {
  double width = 0, height = 0;
  Required(bounds)->get_Width(&width);
  bounds->get_Height(&height);
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  ISpatialReferencePtr reference;
  bounds->get_SpatialReference(&reference);
  // The polyline takes over the envelope's reference, so the location's coordinates have to be in
  // that system already: they are used as they come and nothing is projected.
  IGeometryPtr(polyline.p)->putref_SpatialReference(reference);
  // VARIANT_TRUE is -1, so a caller passing a plain 1 gets a template without Z.
  const bool withZ = hasZ == VARIANT_TRUE;
  if (withZ) IZAwarePtr(polyline.p)->put_ZAware(VARIANT_TRUE);
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Path);
  double x = 0, y = 0;
  Required(location)->QueryCoords(&x, &y);
  for (const TemplateVertex& vertex : vertices) {
    CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
    // With the location at (500, 300) and an envelope 1000 wide and 400 high, the vertex {-0.1,
    // 0.1} lands at (400, 400); with byHeight it would land at (400, 340).
    point->PutCoords(x + vertex.a * width, y + vertex.b * (vertex.byHeight ? height : width));
    // Z-awareness is set on each vertex as well as on the polyline, and the height is given
    // explicitly as 0 so that no vertex is left without one.
    if (withZ) {
      IZAwarePtr(point.p)->put_ZAware(VARIANT_TRUE);
      point->put_Z(0);
    }
    path->AddPoint(point);
  }
  polyline->AddGeometry(IGeometryPtr(path.p));
  return IPolylinePtr(polyline.p);
}

constexpr TemplateVertex kTwoPoint[] = {{-0.1, -0.1}, {0.1, 0.1}};
// The third vertex steps back from the second along the same height, which leaves a short flat
// tail at the upper end.
constexpr TemplateVertex kThreePoint[] = {{-0.1, -0.1}, {0.1, 0.1}, {0.065, 0.1}};
constexpr TemplateVertex kThreePointAngle[] = {{-0.1, -0.1}, {0, 0.1}, {0.1, -0.1}};
constexpr TemplateVertex kLShape[] = {{-0.2, 0.1}, {-0.2, -0.1}, {0.2, -0.1}};
// The first two vertices are the ends of the upright at 0.2, and the third lies opposite its
// middle, since (0.1 + -0.1) / 2 is 0. The drawn line thus joins the three points in order and is
// not itself a T.
constexpr TemplateVertex kTShape[] = {{0.2, 0.1}, {0.2, -0.1}, {-0.2, 0}};
// The inner vertices scale vertically with the height. The outer ones need no flag because their
// factor is 0 either way.
constexpr TemplateVertex kFourPoint[] = {{-0.2, 0}, {-0.1, 0.1, true}, {0.1, -0.1, true}, {0.2, 0}};
// This template starts at the location itself and runs to the right, while the others have
// vertices on both sides of it.
constexpr TemplateVertex kShortLong[] = {{0, 0}, {0.025, 0}, {0.15, -0.05}, {0.2, -0.1}};
constexpr TemplateVertex kScreen[] = {{-0.2, -0.05}, {-0.05, 0}, {0.05, 0}, {0.2, -0.05}};
constexpr TemplateVertex kLShaped[] = {{0.1, 0.05}, {0.125, 0}, {0.1, -0.05}, {-0.1, -0.05}};
constexpr TemplateVertex kFivePoint[] = {{-0.1, -0.05}, {0.1, -0.05}, {0.125, 0}, {0.1, 0.05}, {-0.1, 0.05}};

}  // namespace

IPolylinePtr SampleTemplates::Construct2PointPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation,
                                                      VARIANT_BOOL HasZ) {
  return BuildSampleTemplate(pReferenceBounds, pLocation, HasZ, kTwoPoint);
}

IPolylinePtr SampleTemplates::Construct3PointPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation,
                                                      VARIANT_BOOL HasZ) {
  return BuildSampleTemplate(pReferenceBounds, pLocation, HasZ, kThreePoint);
}

IPolylinePtr SampleTemplates::Construct3PointAnglePolyline(IEnvelope* pReferenceBounds, IPoint* pLocation,
                                                           VARIANT_BOOL HasZ) {
  return BuildSampleTemplate(pReferenceBounds, pLocation, HasZ, kThreePointAngle);
}

IPolylinePtr SampleTemplates::ConstructL(IEnvelope* pReferenceBounds, IPoint* pLocation, VARIANT_BOOL HasZ) {
  return BuildSampleTemplate(pReferenceBounds, pLocation, HasZ, kLShape);
}

IPolylinePtr SampleTemplates::ConstructT(IEnvelope* pReferenceBounds, IPoint* pLocation, VARIANT_BOOL HasZ) {
  return BuildSampleTemplate(pReferenceBounds, pLocation, HasZ, kTShape);
}

IPolylinePtr SampleTemplates::Construct4PointPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation,
                                                      VARIANT_BOOL HasZ) {
  return BuildSampleTemplate(pReferenceBounds, pLocation, HasZ, kFourPoint);
}

IPolylinePtr SampleTemplates::Construct4PointShortLongPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation,
                                                               VARIANT_BOOL HasZ) {
  return BuildSampleTemplate(pReferenceBounds, pLocation, HasZ, kShortLong);
}

IPolylinePtr SampleTemplates::Construct4PointScreenPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation,
                                                            VARIANT_BOOL HasZ) {
  return BuildSampleTemplate(pReferenceBounds, pLocation, HasZ, kScreen);
}

IPolylinePtr SampleTemplates::Construct4PointLShapedPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation,
                                                             VARIANT_BOOL HasZ) {
  return BuildSampleTemplate(pReferenceBounds, pLocation, HasZ, kLShaped);
}

IPolylinePtr SampleTemplates::Construct5PointPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation,
                                                      VARIANT_BOOL HasZ) {
  return BuildSampleTemplate(pReferenceBounds, pLocation, HasZ, kFivePoint);
}

// dShare is a half-extent: 0.1 of an envelope 1000 by 400 gives a rectangle of 200 by 80 centred
// on the location. Here the vertical side follows the height, so the area has the envelope's
// proportions.
IPolygonPtr SampleTemplates::ConstructSampleArea(IEnvelope* pReferenceBounds, IPoint* pLocation, double dShare) {
  double width = 0, height = 0, x = 0, y = 0;
  Required(pReferenceBounds)->get_Width(&width);
  pReferenceBounds->get_Height(&height);
  Required(pLocation)->QueryCoords(&x, &y);
  const double dx = dShare * width, dy = dShare * height;
  CComPtr<IPointCollection> ring = NewObject<IPointCollection>(CLSID_Ring);
  // The corners run clockwise from the upper left, the direction of an outer ring, and the first
  // is repeated as the fifth to close it.
  for (auto [px, py] : {std::pair{x - dx, y + dy}, {x + dx, y + dy}, {x + dx, y - dy}, {x - dx, y - dy}, {x - dx, y + dy}}) {
    CComPtr<IPoint> corner = NewObject<IPoint>(CLSID_Point);
    corner->PutCoords(px, py);
    ring->AddPoint(corner);
  }
  CComPtr<IGeometryCollection> polygon = NewObject<IGeometryCollection>(CLSID_Polygon);
  platform::ThrowIfFailed(polygon->AddGeometry(IGeometryPtr(ring.p)));
  return IPolygonPtr(polygon.p);
}

// Finds how many map units a metre takes at the location by converting a probe of 1000 metres,
// then divides the share of the width by that. If the probe measures 0.01 units, a metre is
// 0.00001, and 0.1 of a width of 2 gives 20000 metres.
double SampleTemplates::SampleMetres(IEnvelope* pReferenceBounds, IPoint* pLocation, double dShare) {
  constexpr double kProbe = 1000;  // metres
  double width = 0;
  Required(pReferenceBounds)->get_Width(&width);
  ISpatialReferencePtr reference;
  pReferenceBounds->get_SpatialReference(&reference);
  // A fresh display transformation is made just for the conversion, and the envelope's spatial
  // reference is the one setting it receives.
  CComPtr<IDisplayTransformation> map = NewObject<IDisplayTransformation>(CLSID_DisplayTransformation);
  map->putref_SpatialReference(reference);
  const double perMetre = RendererHelper::ConvertMetersToMapDistance(kProbe, Required(pLocation), map) / kProbe;
  const double metres = dShare * width / perMetre;
  // The division above may already have produced an infinity or NaN when the probe came back as 0;
  // the test discards that and returns the share in map units instead.
  return perMetre > 0 && std::isfinite(metres) ? metres : dShare * width;
}

// Cloning gives the caller a point of its own, so moving the sample leaves the location unchanged.
IGeometryPtr SampleTemplates::CopyOfPoint(IPoint* pLocation) {
  IClonePtr source(Required(pLocation));
  IClonePtr copy;
  Required(source)->Clone(&copy);
  IPointPtr point(copy);
  return IGeometryPtr(Required(point));
}
