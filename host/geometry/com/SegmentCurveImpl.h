// ICurve and ISegment for the segment classes (Base is their own segment interface); the content is
// Derived::Content(), a SegmentModel.
#pragma once

#include "host/geometry/com/CurveServices.h"
#include "host/geometry/com/GeometryImpl.h"
#include "host/geometry/com/SegmentServices.h"

namespace hostgeom {

template <class Derived, class Base>
class SegmentCurveImpl : public GeometryImpl<Derived, Base> {
 public:
  STDMETHOD(get_Length)(double* length) override { return CurveServices::Length(Ref(), length); }
  STDMETHOD(get_FromPoint)(IPoint** point) override {
    return CurveServices::GetEnd(Ref(), false, S().spatialReference, point);
  }
  STDMETHOD(put_FromPoint)(IPoint* point) override { return SegmentServices::PutEnd(S(), false, point); }
  STDMETHOD(QueryFromPoint)(IPoint* point) override { return CurveServices::QueryEnd(Ref(), false, point); }
  STDMETHOD(get_ToPoint)(IPoint** point) override { return CurveServices::GetEnd(Ref(), true, S().spatialReference, point); }
  STDMETHOD(put_ToPoint)(IPoint* point) override { return SegmentServices::PutEnd(S(), true, point); }
  STDMETHOD(QueryToPoint)(IPoint* point) override { return CurveServices::QueryEnd(Ref(), true, point); }
  STDMETHOD(QueryPointAlong)(vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio,
                             IPoint* outPoint) override {
    return CurveServices::QueryPointAlong(Ref(), extension, distance, asRatio, outPoint);
  }
  STDMETHOD(QueryPointAndDistance)(vexoSegmentExtension extension, IPoint* point, VARIANT_BOOL asRatio, IPoint* outPoint,
                                   double* distanceAlong, double* distanceFrom, VARIANT_BOOL* rightSide) override {
    return CurveServices::QueryPointAndDistance(Ref(), extension, point, asRatio, outPoint, distanceAlong, distanceFrom,
                                                rightSide);
  }
  STDMETHOD(GetSubcurve)(double fromDistance, double toDistance, VARIANT_BOOL asRatio, ICurve** subcurve) override {
    return SegmentServices::GetSubcurve(S(), fromDistance, toDistance, asRatio, subcurve);
  }
  STDMETHOD(ReverseOrientation)() override {
    S().segment.Reverse();
    return S_OK;
  }
  STDMETHOD(QueryTangent)(vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio, double length,
                          ILine* tangent) override {
    return CurveServices::QueryLine(Ref(), false, extension, distance, asRatio, length, tangent);
  }
  STDMETHOD(QueryNormal)(vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio, double length,
                         ILine* normal) override {
    return CurveServices::QueryLine(Ref(), true, extension, distance, asRatio, length, normal);
  }
  STDMETHOD(get_IsClosed)(VARIANT_BOOL* isClosed) override { return CurveServices::IsClosed(Ref(), isClosed); }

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

 private:
  SegmentModel& S() { return static_cast<Derived*>(this)->Content(); }
  CurveRef Ref() { return S().IsEmpty() ? CurveRef::Of(PartSpan()) : CurveRef::Of(S().segment); }
};

}  // namespace hostgeom
