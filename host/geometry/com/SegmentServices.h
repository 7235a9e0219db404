// The segment members that differ from other curves: moving an end, sub-segments and splits.
#pragma once

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/model/SegmentModel.h"

namespace hostgeom {

class SegmentServices {
 public:
  static HRESULT PutEnd(SegmentModel& m, bool to, IPoint* point);
  static HRESULT GetSubcurve(const SegmentModel& m, double from, double to, VARIANT_BOOL asRatio, ICurve** subcurve);
  static HRESULT SplitAtDistance(const SegmentModel& m, double distance, VARIANT_BOOL asRatio, ISegment** fromSegment,
                                 ISegment** toSegment);
  static HRESULT SplitDivideLength(const SegmentModel& m, double offset, double length, VARIANT_BOOL asRatio,
                                   LONG capacity, LONG* count, ISegment** segments);
};

}  // namespace hostgeom
