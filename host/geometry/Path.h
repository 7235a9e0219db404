// Path: one connected chain of segments, the part of a polyline. A path handed out by a polyline shares the
// polyline's part.
#pragma once

#include "host/geometry/RegistryIds.h"
#include "host/geometry/com/GeometryFaces.h"
#include "host/geometry/com/PartsFaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

class Path : public CComObjectRootEx<CComSingleThreadModel>,
             public CComCoClass<Path, &CLSID_Path>,
             public PartsCurveImpl<Path, IPath>,
             public PointCollectionImpl<Path>,
             public SegmentCollectionImpl<Path>,
             public GeometryFaces<Path>,
             public ISupportErrorInfoImpl<&IID_IPath, &IID_IPointCollection, &IID_ISegmentCollection> {
 public:
  DECLARE_REGISTRY_RESOURCEID(kRegistryPath)
  BEGIN_COM_MAP(Path)
    COM_INTERFACE_ENTRY(IPath)
    COM_INTERFACE_ENTRY2(ICurve, IPath)
    COM_INTERFACE_ENTRY2(IGeometry, IPath)
    COM_INTERFACE_ENTRY(IPointCollection)
    COM_INTERFACE_ENTRY(ISegmentCollection)
    GEOMETRY_FACES_ENTRIES()
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static constexpr const wchar_t* kXmlTypeName = L"Path";

  PartsModel& Content() { return m_model; }

 private:
  PartsModel m_model{PartsModel::Kind::Path};
};

}  // namespace hostgeom
