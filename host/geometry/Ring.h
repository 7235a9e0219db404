// Ring: a chain of segments that bounds an area, the part of a polygon. A ring handed out by a polygon shares
// the polygon's part. A ring never closed keeps its vertices; its area measures treat it as closed.
#pragma once

#include "host/geometry/RegistryIds.h"
#include "host/geometry/com/GeometryFaces.h"
#include "host/geometry/com/PartsFaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

class Ring : public CComObjectRootEx<CComSingleThreadModel>,
             public CComCoClass<Ring, &CLSID_Ring>,
             public PartsCurveImpl<Ring, IRing>,
             public PointCollectionImpl<Ring>,
             public SegmentCollectionImpl<Ring>,
             public AreaImpl<Ring>,
             public GeometryFaces<Ring>,
             public ISupportErrorInfoImpl<&IID_IRing, &IID_IPointCollection, &IID_ISegmentCollection> {
 public:
  DECLARE_REGISTRY_RESOURCEID(kRegistryRing)
  BEGIN_COM_MAP(Ring)
    COM_INTERFACE_ENTRY(IRing)
    COM_INTERFACE_ENTRY2(ICurve, IRing)
    COM_INTERFACE_ENTRY2(IGeometry, IRing)
    COM_INTERFACE_ENTRY(IPointCollection)
    COM_INTERFACE_ENTRY(ISegmentCollection)
    COM_INTERFACE_ENTRY(IArea)
    GEOMETRY_FACES_ENTRIES()
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static constexpr const wchar_t* kXmlTypeName = L"Ring";

  PartsModel& Content() { return m_model; }

  STDMETHOD(Close)() override;
  STDMETHOD(get_IsExterior)(VARIANT_BOOL* isExterior) override;

 private:
  PartsModel m_model{PartsModel::Kind::Ring};
};

}  // namespace hostgeom
