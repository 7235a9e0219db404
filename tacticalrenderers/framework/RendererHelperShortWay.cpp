// Lines and areas in longitudes and latitudes taken the short way round on a display without a reference.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "typelib/LongitudeStep.h"

void RendererHelper::TakeTheShortWay(IGeometry* shape, IDisplayTransformation* pDT) {
  ISpatialReferencePtr mapReference, own;
  Required(pDT)->get_SpatialReference(&mapReference);
  if (mapReference || !shape) return;
  shape->get_SpatialReference(&own);
  vexoGeometryType type = vexoGeometryNull;
  shape->get_GeometryType(&type);
  IPointCollectionPtr points(shape);
  if (!IGeographicCoordinateSystemPtr(own) || !points || (type != vexoGeometryPolyline && type != vexoGeometryPolygon))
    return;
  LONG count = 0;
  points->get_PointCount(&count);
  if (count <= 0) return;
  IPointPtr vertex(NewObject<IPoint>(CLSID_Point).p);
  std::vector<double> given(static_cast<size_t>(count)), taken(given.size());
  for (LONG i = 0; i < count; ++i) {
    platform::ThrowIfFailed(points->QueryPoint(i, vertex));
    double y = 0;
    vertex->QueryCoords(&given[i], &y);
    taken[i] = i == 0 ? given[i] : taken[i - 1] + ShortLongitudeStep(given[i] - given[i - 1]);
  }
  if (!std::all_of(taken.begin(), taken.end(), [](double x) { return std::isfinite(x); })) return;
  double shift = 0;
  IEnvelopePtr visible;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (SUCCEEDED(pDT->get_VisibleBounds(&visible)) && visible && SUCCEEDED(visible->get_IsEmpty(&empty)) &&
      empty == VARIANT_FALSE && SUCCEEDED(visible->QueryCoords(&xMin, &yMin, &xMax, &yMax))) {
    const auto [low, high] = std::minmax_element(taken.begin(), taken.end());
    shift = TurnsToward((*low + *high) / 2, (xMin + xMax) / 2);
  }
  for (LONG i = 0; i < count; ++i) {
    const double x = taken[i] + shift;
    if (x == given[i]) continue;
    platform::ThrowIfFailed(points->QueryPoint(i, vertex));
    vertex->put_X(x);
    platform::ThrowIfFailed(points->UpdatePoint(i, vertex));
  }
}
