// Polyline: paths in order, with the offset construction. Paths, lines and segments added to it are copied.
#pragma once

#include "host/geometry/RegistryIds.h"
#include "host/geometry/com/GeometryFaces.h"
#include "host/geometry/com/PartsFaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

// Combines the curve, point, segment, part and offset interfaces in one COM object with a single
// PartsModel as its content. The code in ComSupport.cpp that creates polylines fills that model
// through Content(), sharing the parts it is given, whereas a polyline created by class identifier
// starts with the model's initial state. IPolycurve, ICurve and IGeometry are answered through
// IPolyline, so they lead to the same curve implementation.
class Polyline : public CComObjectRootEx<CComSingleThreadModel>,
                 public CComCoClass<Polyline, &CLSID_Polyline>,
                 public PartsCurveImpl<Polyline, IPolyline>,
                 public PointCollectionImpl<Polyline>,
                 public SegmentCollectionImpl<Polyline>,
                 public PartCollectionImpl<Polyline>,
                 public IConstructCurve,
                 public GeometryFaces<Polyline>,
                 public ISupportErrorInfoImpl<&IID_IPolyline, &IID_IGeometryCollection, &IID_IPointCollection,
                                              &IID_ISegmentCollection, &IID_IConstructCurve> {
 public:
  DECLARE_REGISTRY_RESOURCEID(kRegistryPolyline)
  BEGIN_COM_MAP(Polyline)
    COM_INTERFACE_ENTRY(IPolyline)
    COM_INTERFACE_ENTRY2(IPolycurve, IPolyline)
    COM_INTERFACE_ENTRY2(ICurve, IPolyline)
    COM_INTERFACE_ENTRY2(IGeometry, IPolyline)
    COM_INTERFACE_ENTRY(IGeometryCollection)
    COM_INTERFACE_ENTRY(IPointCollection)
    COM_INTERFACE_ENTRY(ISegmentCollection)
    COM_INTERFACE_ENTRY(IConstructCurve)
    GEOMETRY_FACES_ENTRIES()
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static constexpr const wchar_t* kXmlTypeName = L"Polyline";

  // Returns a reference, not a copy: whatever a caller assigns to it changes this object at once.
  PartsModel& Content() { return m_model; }

  STDMETHOD(ConstructOffset)(IPolycurve* source, double distance, VARIANT* offsetKind, VARIANT* bevelRatio) override;

 private:
  // The kind has to agree with the class, because NewGeometry chooses the class to create from a
  // model's kind.
  PartsModel m_model{PartsModel::Kind::Polyline};
};

}  // namespace hostgeom
