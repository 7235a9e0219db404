// Envelope: an axis-parallel rectangle with a Z range, empty until built. Its area measures are the
// rectangle's; rotating it gives the envelope of the rotated rectangle.
#pragma once

#include "host/geometry/RegistryIds.h"
#include "host/geometry/com/GeometryFaces.h"
#include "host/geometry/com/GeometryImpl.h"
#include "host/geometry/model/EnvelopeModel.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

// Keeps its bounds in an EnvelopeModel and shows them to COM callers one bound at a time, as four
// coordinates, or as corner points. It joins those properties with the IArea measures, the shared
// geometry behaviour that comes in through GeometryImpl and GeometryFaces, and the COM map that
// decides what QueryInterface can reach. The private helpers work on one bound, one corner or one
// foreign envelope at a time, and Content() opens the model itself to other C++ code.
class Envelope : public CComObjectRootEx<CComSingleThreadModel>,
                 public CComCoClass<Envelope, &CLSID_Envelope>,
                 public GeometryImpl<Envelope, IEnvelope>,
                 public IArea,
                 public GeometryFaces<Envelope>,
                 public ISupportErrorInfoImpl<&IID_IEnvelope> {
 public:
  DECLARE_REGISTRY_RESOURCEID(kRegistryEnvelope)
  BEGIN_COM_MAP(Envelope)
    COM_INTERFACE_ENTRY(IEnvelope)
    COM_INTERFACE_ENTRY2(IGeometry, IEnvelope)
    COM_INTERFACE_ENTRY(IArea)
    GEOMETRY_FACES_ENTRIES()
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static constexpr const wchar_t* kXmlTypeName = L"Envelope";

  // Gives out the live model, not a copy, so a change made through it bypasses the property
  // setters. The reference must not outlive this object.
  EnvelopeModel& Content() { return m_model; }

  STDMETHOD(get_XMin)(double* value) override;
  STDMETHOD(put_XMin)(double value) override;
  STDMETHOD(get_YMin)(double* value) override;
  STDMETHOD(put_YMin)(double value) override;
  STDMETHOD(get_XMax)(double* value) override;
  STDMETHOD(put_XMax)(double value) override;
  STDMETHOD(get_YMax)(double* value) override;
  STDMETHOD(put_YMax)(double value) override;
  STDMETHOD(get_ZMin)(double* value) override;
  STDMETHOD(put_ZMin)(double value) override;
  STDMETHOD(get_ZMax)(double* value) override;
  STDMETHOD(put_ZMax)(double value) override;
  STDMETHOD(get_Width)(double* value) override;
  STDMETHOD(put_Width)(double value) override;
  STDMETHOD(get_Height)(double* value) override;
  STDMETHOD(put_Height)(double value) override;
  // Both calls take the minimum corner first, then the maximum. Z is not among the arguments, so
  // copying a whole box also needs ZMin and ZMax, as GeometryBag::QueryEnvelope does.
  STDMETHOD(QueryCoords)(double* xMin, double* yMin, double* xMax, double* yMax) override;
  STDMETHOD(PutCoords)(double xMin, double yMin, double xMax, double yMax) override;
  STDMETHOD(get_LowerLeft)(IPoint** corner) override;
  STDMETHOD(put_LowerLeft)(IPoint* corner) override;
  STDMETHOD(get_UpperLeft)(IPoint** corner) override;
  STDMETHOD(put_UpperLeft)(IPoint* corner) override;
  STDMETHOD(get_UpperRight)(IPoint** corner) override;
  STDMETHOD(put_UpperRight)(IPoint* corner) override;
  STDMETHOD(get_LowerRight)(IPoint** corner) override;
  STDMETHOD(put_LowerRight)(IPoint* corner) override;
  STDMETHOD(CenterAt)(IPoint* center) override;
  STDMETHOD(Union)(IEnvelope* other) override;
  STDMETHOD(Intersect)(IEnvelope* other) override;
  STDMETHOD(Expand)(double dx, double dy, VARIANT_BOOL asRatio) override;
  STDMETHOD(UnionPoint)(IPoint* point) override;
  STDMETHOD(ContainsPoint)(IPoint* point, VARIANT_BOOL* contains) override;

  STDMETHOD(get_Area)(double* area) override;
  STDMETHOD(get_Centroid)(IPoint** centroid) override;
  STDMETHOD(QueryCentroid)(IPoint* centroid) override;
  STDMETHOD(get_LabelPoint)(IPoint** labelPoint) override;
  STDMETHOD(QueryLabelPoint)(IPoint* labelPoint) override;

 private:
  // The bounds as set one at a time: an envelope becomes non-empty once all four are numbers.
  HRESULT GetBound(double Box::*field, double* value) const;
  // Names the bound by number where GetBound takes a Box member, so callers and this method must
  // agree on the numbering.
  HRESULT SetBound(int index, double value);
  // The two flags pick the corner: false, true is the upper left and true, false the lower right.
  HRESULT Corner(bool right, bool top, IPoint** corner) const;
  HRESULT SetCorner(bool right, bool top, IPoint* corner);
  bool ReadBox(IEnvelope* other, Box& box) const;
  Vertex Center() const;

  EnvelopeModel m_model;
};

}  // namespace hostgeom
