// The ICurve queries that every curve answers alike, over a CurveRef.
#pragma once

#include "host/geometry/com/CurveRef.h"

namespace hostgeom {

class CurveServices {
 public:
  static HRESULT Length(const CurveRef& c, double* length);
  static HRESULT GetEnd(const CurveRef& c, bool to, ISpatialReference* reference, IPoint** point);
  static HRESULT QueryEnd(const CurveRef& c, bool to, IPoint* point);
  static HRESULT QueryPointAlong(const CurveRef& c, vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio,
                                 IPoint* out);
  static HRESULT QueryPointAndDistance(const CurveRef& c, vexoSegmentExtension extension, IPoint* point,
                                       VARIANT_BOOL asRatio, IPoint* out, double* along, double* from,
                                       VARIANT_BOOL* rightSide);
  // Tangent (normal false) or normal line at the distance.
  static HRESULT QueryLine(const CurveRef& c, bool normal, vexoSegmentExtension extension, double distance,
                           VARIANT_BOOL asRatio, double length, ILine* line);
  static HRESULT IsClosed(const CurveRef& c, VARIANT_BOOL* closed);
};

}  // namespace hostgeom
