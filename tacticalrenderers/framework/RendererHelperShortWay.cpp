// Lines and areas in longitudes and latitudes taken the short way round: on a display without a reference, and
// when a renderer judges whether it draws them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "typelib/LongitudeStep.h"

namespace {

// The longitudes of a line's or area's points in longitudes and latitudes, each carried the short way round
// from the one before (`taken`) beside those given; false for any other shape or a longitude not finite.
bool ShortWayLongitudes(IGeometry* shape, std::vector<double>* given, std::vector<double>* taken) {
  if (!shape) return false;
  ISpatialReferencePtr own;
  shape->get_SpatialReference(&own);
  vexoGeometryType type = vexoGeometryNull;
  shape->get_GeometryType(&type);
  IPointCollectionPtr points(shape);
  if (!IGeographicCoordinateSystemPtr(own) || !points || (type != vexoGeometryPolyline && type != vexoGeometryPolygon))
    return false;
  LONG count = 0;
  points->get_PointCount(&count);
  if (count <= 0) return false;
  IPointPtr vertex(NewObject<IPoint>(CLSID_Point).p);
  given->assign(static_cast<size_t>(count), 0);
  taken->assign(given->size(), 0);
  for (LONG i = 0; i < count; ++i) {
    platform::ThrowIfFailed(points->QueryPoint(i, vertex));
    double y = 0;
    vertex->QueryCoords(&(*given)[i], &y);
    (*taken)[i] = i == 0 ? (*given)[i] : (*taken)[i - 1] + ShortLongitudeStep((*given)[i] - (*given)[i - 1]);
  }
  return std::all_of(taken->begin(), taken->end(), [](double x) { return std::isfinite(x); });
}

// Moves the points of `shape` to the longitudes `taken` shifted by `shift` where they differ from `given`.
void PutLongitudes(IGeometry* shape, const std::vector<double>& given, const std::vector<double>& taken, double shift) {
  IPointCollectionPtr points(shape);
  IPointPtr vertex(NewObject<IPoint>(CLSID_Point).p);
  for (size_t i = 0; i < given.size(); ++i) {
    const double x = taken[i] + shift;
    if (x == given[i]) continue;
    const LONG index = static_cast<LONG>(i);
    platform::ThrowIfFailed(points->QueryPoint(index, vertex));
    vertex->put_X(x);
    platform::ThrowIfFailed(points->UpdatePoint(index, vertex));
  }
}

}  // namespace

void RendererHelper::TakeTheShortWay(IGeometry* shape, IDisplayTransformation* pDT) {
  ISpatialReferencePtr mapReference;
  Required(pDT)->get_SpatialReference(&mapReference);
  std::vector<double> given, taken;
  if (mapReference || !ShortWayLongitudes(shape, &given, &taken)) return;
  double shift = 0;
  IEnvelopePtr visible;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (SUCCEEDED(pDT->get_VisibleBounds(&visible)) && visible && SUCCEEDED(visible->get_IsEmpty(&empty)) &&
      empty == VARIANT_FALSE && SUCCEEDED(visible->QueryCoords(&xMin, &yMin, &xMax, &yMax))) {
    const auto [low, high] = std::minmax_element(taken.begin(), taken.end());
    shift = TurnsToward((*low + *high) / 2, (xMin + xMax) / 2);
  }
  PutLongitudes(shape, given, taken, shift);
}

IGeometryPtr RendererHelper::ShortWayCopy(IGeometry* shape) {
  // No step between vertices within half a turn of each other is longer than half a turn.
  IEnvelopePtr box;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  if (shape && SUCCEEDED(shape->get_Envelope(&box)) && box && SUCCEEDED(box->QueryCoords(&xMin, &yMin, &xMax, &yMax)) &&
      xMax - xMin <= 180)
    return IGeometryPtr(shape);
  std::vector<double> given, taken;
  if (!ShortWayLongitudes(shape, &given, &taken) || given == taken) return IGeometryPtr(shape);
  IClonePtr copy;
  platform::ThrowIfFailed(IClonePtr(shape)->Clone(&copy));
  IGeometryPtr carried(Required(copy));
  PutLongitudes(carried, given, taken, 0);
  return carried;
}
