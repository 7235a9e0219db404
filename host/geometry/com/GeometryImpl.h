// IGeometry for a class whose main interface `Base` derives from it; the content comes from
// Derived::Content().
#pragma once

#include "host/geometry/com/GeometryServices.h"

namespace hostgeom {

// Implements the IGeometry part of a class on top of its main interface, forwarding to
// GeometryServices with the model from Derived::Content(). Base is a parameter so that these
// methods override the IGeometry slots inherited through that interface, without a second
// IGeometry base. A class that also uses GeometryFaces shares one model between both templates.
template <class Derived, class Base>
class GeometryImpl : public Base {
 public:
  STDMETHOD(get_GeometryType)(vexoGeometryType* type) override { return GeometryServices::GetType(M(), type); }
  STDMETHOD(get_Dimension)(vexoGeometryDimension* dimension) override {
    return GeometryServices::GetDimension(M(), dimension);
  }
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override {
    return GeometryServices::GetSpatialReference(M(), reference);
  }
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override {
    return GeometryServices::PutSpatialReference(M(), reference);
  }
  STDMETHOD(get_IsEmpty)(VARIANT_BOOL* isEmpty) override { return GeometryServices::GetIsEmpty(M(), isEmpty); }
  STDMETHOD(SetEmpty)() override {
    M().SetEmpty();
    return S_OK;
  }
  STDMETHOD(QueryEnvelope)(IEnvelope* envelope) override { return GeometryServices::QueryEnvelope(M(), envelope); }
  STDMETHOD(get_Envelope)(IEnvelope** envelope) override { return GeometryServices::GetEnvelope(M(), envelope); }
  STDMETHOD(Project)(ISpatialReference* target) override { return GeometryServices::Project(M(), target); }
  STDMETHOD(SnapToSpatialReference)() override { return S_OK; }
  STDMETHOD(GeoNormalize)() override { return S_OK; }
  STDMETHOD(GeoNormalizeFromLongitude)(double) override { return S_OK; }

 private:
  // Derived must inherit from this very instantiation for the cast to hold. The reference is not
  // const because the setters and Project change the model in place.
  GeometryModel& M() { return static_cast<Derived*>(this)->Content(); }
};

}  // namespace hostgeom
