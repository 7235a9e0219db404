// Polygon: rings, classified as exterior rings and holes by nesting (not by orientation), filled by the
// even-odd rule. Rings, paths and segments added to it are copied.
#pragma once

#include "host/geometry/DigitisedOrder.h"
#include "host/geometry/RegistryIds.h"
#include "host/geometry/com/GeometryFaces.h"
#include "host/geometry/com/PartsFaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

// COM object around a list of parts. The shared curve, point, segment, part and area behaviour
// comes from the base templates, and this class adds ring nesting and the digitised order. The
// reference count is not interlocked, so an object must stay in one apartment.
class Polygon : public CComObjectRootEx<CComSingleThreadModel>,
                public CComCoClass<Polygon, &CLSID_Polygon>,
                public PartsCurveImpl<Polygon, IPolygon4>,
                public PointCollectionImpl<Polygon>,
                public SegmentCollectionImpl<Polygon>,
                public PartCollectionImpl<Polygon>,
                public AreaImpl<Polygon>,
                public GeometryFaces<Polygon>,
                public IDigitisedOrder,
                public ISupportErrorInfoImpl<&IID_IPolygon, &IID_IGeometryCollection, &IID_IPointCollection,
                                             &IID_ISegmentCollection> {
 public:
  // IPolygon, IPolycurve, ICurve and IGeometry are all reached through the IPolygon4 branch. The
  // collections, IArea and IDigitisedOrder are separate bases with direct entries.
  DECLARE_REGISTRY_RESOURCEID(kRegistryPolygon)
  BEGIN_COM_MAP(Polygon)
    COM_INTERFACE_ENTRY(IPolygon4)
    COM_INTERFACE_ENTRY2(IPolygon, IPolygon4)
    COM_INTERFACE_ENTRY2(IPolycurve, IPolygon4)
    COM_INTERFACE_ENTRY2(ICurve, IPolygon4)
    COM_INTERFACE_ENTRY2(IGeometry, IPolygon4)
    COM_INTERFACE_ENTRY(IGeometryCollection)
    COM_INTERFACE_ENTRY(IPointCollection)
    COM_INTERFACE_ENTRY(ISegmentCollection)
    COM_INTERFACE_ENTRY(IArea)
    COM_INTERFACE_ENTRY(IDigitisedOrder)
    GEOMETRY_FACES_ENTRIES()
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static constexpr const wchar_t* kXmlTypeName = L"Polygon";

  // Returns a reference, so edits through it change this polygon and show in the next nesting
  // result.
  PartsModel& Content() { return m_model; }

  // The count and the exterior bag follow the same even-depth rule and must be changed together,
  // or they will disagree.
  STDMETHOD(get_ExteriorRingCount)(LONG* count) override;
  STDMETHOD(Close)() override;
  STDMETHOD(get_ExteriorRingBag)(IGeometryBag** rings) override;
  // The ring must match an exterior ring of this polygon, by identity or by vertices; a hole or a
  // foreign ring gives E_INVALIDARG. A ring without holes gives an empty bag.
  STDMETHOD(get_InteriorRingBag)(IRing* exteriorRing, IGeometryBag** rings) override;

  // These four methods work on flags and order held by the parts. The index is that of the part,
  // and one outside the list gives E_INVALIDARG.
  STDMETHOD(get_TurnedRound)(LONG index, VARIANT_BOOL* turned) override;
  STDMETHOD(TurnRound)(LONG index) override;
  STDMETHOD(get_Oriented)(LONG index, VARIANT_BOOL* oriented) override;
  STDMETHOD(MarkOriented)() override;

 private:
  // Nesting of the non-empty rings: for each ring index its depth and its parent (-1 for none).
  void Nesting(std::vector<size_t>& rings, std::vector<int>& depth, std::vector<int>& parent) const;
  // Takes part indexes, not positions in the nesting lists, so callers translate through rings
  // first. Each ring gets the polygon's spatial reference.
  HRESULT RingBag(const std::vector<size_t>& rings, IGeometryBag** bag) const;
  PartsModel m_model{PartsModel::Kind::Polygon};
};

}  // namespace hostgeom
