// ISegment (and, through CurveImpl, ICurve) for the segment classes; Base is their own segment interface and
// the content is Derived::Content(), a SegmentModel.
#pragma once

#include "host/geometry/com/CurveImpl.h"
#include "host/geometry/com/SegmentServices.h"

namespace hostgeom {

template <class Derived, class Base>
class SegmentCurveImpl : public CurveImpl<Derived, Base> {
 public:
  STDMETHOD(SplitAtDistance)(double distance, VARIANT_BOOL asRatio, ISegment** fromSegment,
                             ISegment** toSegment) override {
    return SegmentServices::SplitAtDistance(S(), distance, asRatio, fromSegment, toSegment);
  }
  STDMETHOD(SplitDivideLength)(double offset, double length, VARIANT_BOOL asRatio, LONG capacity, LONG* count,
                               ISegment** segments) override {
    return SegmentServices::SplitDivideLength(S(), offset, length, asRatio, capacity, count, segments);
  }
  STDMETHOD(get_IsDegenerate)(VARIANT_BOOL* isDegenerate) override {
    if (!isDegenerate) return E_POINTER;
    *isDegenerate = S().segment.degenerate ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }

  // The members CurveImpl asks for.
  CurveRef CurveView() { return S().IsEmpty() ? CurveRef::Of(PartSpan()) : CurveRef::Of(S().segment); }
  HRESULT PutCurveEnd(bool to, IPoint* point) { return SegmentServices::PutEnd(S(), to, point); }
  HRESULT CurveSubcurve(double from, double to, VARIANT_BOOL asRatio, ICurve** subcurve) {
    return SegmentServices::GetSubcurve(S(), from, to, asRatio, subcurve);
  }
  HRESULT CurveReverse() {
    S().segment.Reverse();
    return S_OK;
  }

 private:
  SegmentModel& S() { return static_cast<Derived*>(this)->Content(); }
};

}  // namespace hostgeom
