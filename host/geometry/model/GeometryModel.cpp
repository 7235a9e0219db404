#include "host/geometry/model/GeometryModel.h"

namespace hostgeom {

double GeometryModel::ResolveTolerance(double tolerance) const {
  if (tolerance > 0 && std::isfinite(tolerance)) return tolerance;
  double size = Extent().Size();
  return size > 0 ? size / 1000 : 1e-9;
}

}  // namespace hostgeom
