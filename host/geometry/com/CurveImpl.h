// ICurve for every curve class (Base is its own curve interface). Derived supplies CurveView() (a CurveRef
// of its content) and the members that differ between segments and part-based curves: PutCurveEnd,
// CurveSubcurve and CurveReverse.
#pragma once

#include "host/geometry/com/ComSupport.h"
#include "host/geometry/com/CurveServices.h"
#include "host/geometry/com/GeometryImpl.h"

namespace hostgeom {

// Answers the ICurve queries by taking a CurveRef of the current content and passing it to
// CurveServices, so segments and part-based curves share one implementation. Calls that change the
// curve or cut a piece from it go to Derived instead, because they depend on how the content is
// stored. Where the caller supplies the output object, the result passes through Stamped, which
// gives it the curve's spatial reference; where a new end point is created, the reference is
// handed to the service.
template <class Derived, class Base>
class CurveImpl : public GeometryImpl<Derived, Base> {
 public:
  STDMETHOD(get_Length)(double* length) override { return CurveServices::Length(View(), length); }
  // The flag selects the end: false is the start of the curve, true its end. The same convention
  // holds for QueryEnd and PutCurveEnd.
  STDMETHOD(get_FromPoint)(IPoint** point) override { return CurveServices::GetEnd(View(), false, Reference(), point); }
  STDMETHOD(put_FromPoint)(IPoint* point) override { return D().PutCurveEnd(false, point); }
  // The query is an argument of Stamped, so it has finished filling the point before the reference
  // is set.
  STDMETHOD(QueryFromPoint)(IPoint* point) override { return Stamped(CurveServices::QueryEnd(View(), false, point), point); }
  STDMETHOD(get_ToPoint)(IPoint** point) override { return CurveServices::GetEnd(View(), true, Reference(), point); }
  STDMETHOD(put_ToPoint)(IPoint* point) override { return D().PutCurveEnd(true, point); }
  STDMETHOD(QueryToPoint)(IPoint* point) override { return Stamped(CurveServices::QueryEnd(View(), true, point), point); }
  STDMETHOD(QueryPointAlong)(vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio,
                             IPoint* outPoint) override {
    return Stamped(CurveServices::QueryPointAlong(View(), extension, distance, asRatio, outPoint), outPoint);
  }
  STDMETHOD(QueryPointAndDistance)(vexoSegmentExtension extension, IPoint* point, VARIANT_BOOL asRatio, IPoint* outPoint,
                                   double* distanceAlong, double* distanceFrom, VARIANT_BOOL* rightSide) override {
    // Only outPoint is stamped; the input point keeps its own spatial reference.
    return Stamped(CurveServices::QueryPointAndDistance(View(), extension, point, asRatio, outPoint, distanceAlong,
                                                        distanceFrom, rightSide),
                   outPoint);
  }
  STDMETHOD(GetSubcurve)(double fromDistance, double toDistance, VARIANT_BOOL asRatio, ICurve** subcurve) override {
    // Nothing is stamped here, so giving the new curve a spatial reference is left to
    // CurveSubcurve.
    return D().CurveSubcurve(fromDistance, toDistance, asRatio, subcurve);
  }
  STDMETHOD(ReverseOrientation)() override { return D().CurveReverse(); }
  STDMETHOD(QueryTangent)(vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio, double length,
                          ILine* tangent) override {
    // Tangent and normal share QueryLine; its second argument is false for the tangent and true
    // for the normal.
    return Stamped(CurveServices::QueryLine(View(), false, extension, distance, asRatio, length, tangent), tangent);
  }
  STDMETHOD(QueryNormal)(vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio, double length,
                         ILine* normal) override {
    return Stamped(CurveServices::QueryLine(View(), true, extension, distance, asRatio, length, normal), normal);
  }
  STDMETHOD(get_IsClosed)(VARIANT_BOOL* isClosed) override { return CurveServices::IsClosed(View(), isClosed); }

 private:
  // The cast is valid only if a class passes itself as Derived, as in CurveImpl<X, ...> being a
  // base of X.
  Derived& D() { return *static_cast<Derived*>(this); }
  // Built anew for each call, because the view can point into the content; a view kept across an
  // edit could refer to a segment or parts that have since been replaced.
  CurveRef View() { return D().CurveView(); }
  ISpatialReference* Reference() { return D().Content().spatialReference; }
  // A query's output takes the curve's spatial reference.
  HRESULT Stamped(HRESULT hr, IGeometry* out) {
    // Runs whatever `hr` is and passes `hr` on unchanged; TakeReference ignores a null output and
    // a null reference.
    TakeReference(out, Reference());
    return hr;
  }
};

}  // namespace hostgeom
