// Lengths on the ground as distances on the map.
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "tacticalrenderers/framework/GraphicRefusal.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"

namespace {

// Metres a degree of longitude spans on the equator.
constexpr double kMetresPerDegree = 111132.875;
constexpr double kHalfTurnDegrees = 180;

CComPtr<IPoint> MapPointOf(double longitude, double latitude, ISpatialReference* wgs84, ISpatialReference* map) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  point->PutCoords(longitude, latitude);
  point->putref_SpatialReference(wgs84);
  point->Project(map);
  return point;
}

// Raises E_INVALIDARG carrying the reason as its error information.
[[noreturn]] void Refuse(const wchar_t* why) { RefuseGraphic(E_INVALIDARG, why); }

}  // namespace

// The span is measured between the point and the point that span further east on its parallel, both in the
// map's reference: on geographic and cylindrical maps that is the span on the equator, and on other
// projections (UTM) it is the length the map gives the span where the graphic stands.
double RendererHelper::ConvertMetersToMapDistance(double Meters, IPoint* pPoint, IDisplayTransformation* pDT) {
  if (!std::isfinite(Meters)) Refuse(L"A length on the ground must be a finite number of metres.");
  IClonePtr original(Required(pPoint));
  IClonePtr copy;
  Required(original)->Clone(&copy);
  IPointPtr point(Required(copy));
  Required(point);
  Required(pDT);
  CComPtr<ISpatialReference> wgs84 = WGS84();
  point->Project(wgs84);
  double longitude = 0, latitude = 0;
  point->QueryCoords(&longitude, &latitude);
  const double degrees = Meters / (std::cos(2 * latitude * kPi / 360) * kMetresPerDegree);
  // Farther than half round the parallel, the span comes back towards the point.
  if (!(std::abs(degrees) <= kHalfTurnDegrees))
    Refuse(L"The length reaches more than half way round the earth at this latitude.");
  ISpatialReferencePtr mapReference;
  pDT->get_SpatialReference(&mapReference);
  double fromX = 0, fromY = 0, toX = 0, toY = 0;
  MapPointOf(longitude, latitude, wgs84, mapReference)->QueryCoords(&fromX, &fromY);
  MapPointOf(longitude + degrees, latitude, wgs84, mapReference)->QueryCoords(&toX, &toY);
  const double distance = std::copysign(std::hypot(toX - fromX, toY - fromY), degrees);
  if (!std::isfinite(distance)) Refuse(L"The length has no distance on the map at this latitude.");
  return distance;
}

double RendererHelper::NorthSouthShare(IPoint* pPoint, IDisplayTransformation* pDT) {
  Required(pPoint);
  ISpatialReferencePtr mapReference;
  Required(pDT)->get_SpatialReference(&mapReference);
  if (mapReference) return 1;
  double longitude = 0, latitude = 0;
  pPoint->QueryCoords(&longitude, &latitude);
  if (!(std::abs(latitude) < 90)) return 1;
  return std::cos(2 * latitude * kPi / 360);
}

CComPtr<ISpatialReference> RendererHelper::ReferenceToDrawIn(IGeometry* shape, IDisplayTransformation* pDT) {
  ISpatialReferencePtr mapReference, own;
  Required(pDT)->get_SpatialReference(&mapReference);
  if (mapReference) return CComPtr<ISpatialReference>(mapReference.GetInterfacePtr());
  Required(shape)->get_SpatialReference(&own);
  return IProjectedCoordinateSystemPtr(own) ? WGS84() : nullptr;
}
