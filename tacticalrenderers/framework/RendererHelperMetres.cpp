// Lengths on the ground as distances on the map.
#include <algorithm>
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
// The share of its radius a span of the parallel may take to run straight; a span at least this long (metres).
constexpr double kStraightShareOfParallel = 0.01;
constexpr double kShortestSpan = 1;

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

// On a display without a spatial reference (the globe's 3D pass, in longitudes and latitudes) the distance is the
// span of longitude on the point's parallel, the unit of GroundFrame. On a map in a reference it is the length
// times the map's scale east-west at the point: the map distance between the point and the point a span further
// east on its parallel, both in the map's reference, over the span, which is the length itself or, for a longer
// one, a hundredth of the parallel's radius, along which the parallel runs straight to a few millionths. On
// geographic and cylindrical maps that is the span on the equator, and on other projections (UTM) the length the
// map gives it where the graphic stands, near a pole too, where a longer span of the parallel bends round the
// pole and its chord is shorter (a 20 km radius at 89.9 N was drawn 12 % short). Within a few metres of a pole,
// where the parallel has no length to measure, the span runs along the meridian towards the equator.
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
  // Farther than half round the earth, the length comes back towards the point.
  if (!(std::abs(Meters) <= kHalfTurnDegrees * kMetresPerDegree))
    Refuse(L"The length reaches more than half way round the earth.");
  const double cosine = std::cos(2 * latitude * kPi / 360);
  ISpatialReferencePtr mapReference;
  pDT->get_SpatialReference(&mapReference);
  if (!mapReference) {
    const double degrees = Meters / (cosine * kMetresPerDegree);
    if (!std::isfinite(degrees)) Refuse(L"The length has no distance on the map at this latitude.");
    return degrees;
  }
  if (Meters == 0) return Meters;
  const double straight = cosine * kMetresPerDegree * kHalfTurnDegrees / kPi * kStraightShareOfParallel;
  const bool alongTheParallel = straight >= kShortestSpan;
  const double span = std::min(std::abs(Meters), alongTheParallel ? straight : kShortestSpan);
  const double toLongitude = alongTheParallel ? longitude + span / (cosine * kMetresPerDegree) : longitude;
  const double toLatitude = alongTheParallel ? latitude : latitude - std::copysign(span / kMetresPerDegree, latitude);
  double fromX = 0, fromY = 0, toX = 0, toY = 0;
  MapPointOf(longitude, latitude, wgs84, mapReference)->QueryCoords(&fromX, &fromY);
  MapPointOf(toLongitude, toLatitude, wgs84, mapReference)->QueryCoords(&toX, &toY);
  const double distance = std::copysign(std::hypot(toX - fromX, toY - fromY) / span * std::abs(Meters), Meters);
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
