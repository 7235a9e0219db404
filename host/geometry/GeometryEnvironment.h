// GeometryEnvironment: creates empty geometry by kind.
#pragma once

#include "host/geometry/HostGeometry.h"
#include "host/geometry/RegistryIds.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

// Stateless COM object: it has no fields, so one creation call cannot influence the next.
// Declaring IGeometryFactory to ISupportErrorInfo tells callers that its failures can carry error
// text, which the method sets for an unsupported kind.
class GeometryEnvironment : public CComObjectRootEx<CComSingleThreadModel>,
                            public CComCoClass<GeometryEnvironment, &CLSID_GeometryEnvironment>,
                            public IGeometryFactory,
                            public ISupportErrorInfoImpl<&IID_IGeometryFactory> {
 public:
  // This id must also have an entry in the resource table of HostGeometryModule.cpp, which pairs
  // it with the registry script.
  DECLARE_REGISTRY_RESOURCEID(kRegistryGeometryEnvironment)
  BEGIN_COM_MAP(GeometryEnvironment)
    COM_INTERFACE_ENTRY(IGeometryFactory)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(CreateEmptyGeometryByType)(vexoGeometryType type, IGeometry** geometry) override;
};

}  // namespace hostgeom
