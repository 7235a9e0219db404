// SpatialReferenceEnvironment: coordinate systems by factory code or definition text.
#pragma once

#include "host/geometry/HostGeometry.h"
#include "host/geometry/RegistryIds.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

// Declares the creatable COM object that serves as the entry point for spatial references. It has
// no fields of its own: the cache of systems by code belongs to the implementation file, so all
// instances share it.
class SpatialReferenceEnvironment : public CComObjectRootEx<CComSingleThreadModel>,
                                    public CComCoClass<SpatialReferenceEnvironment, &CLSID_SpatialReferenceEnvironment>,
                                    public ISpatialReferenceFactory,
                                    public ISupportErrorInfoImpl<&IID_ISpatialReferenceFactory> {
 public:
  DECLARE_REGISTRY_RESOURCEID(kRegistrySpatialReferenceEnvironment)
  BEGIN_COM_MAP(SpatialReferenceEnvironment)
    COM_INTERFACE_ENTRY(ISpatialReferenceFactory)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(CreateGeographicCoordinateSystem)(LONG code, IGeographicCoordinateSystem** reference) override;
  STDMETHOD(CreateProjectedCoordinateSystem)(LONG code, IProjectedCoordinateSystem** reference) override;
  // Returns the common base interface because the text decides whether the system is geographic or
  // projected; a caller that needs to know queries the result for the specific interface.
  STDMETHOD(CreateFromDefinition)(BSTR definition, ISpatialReference** reference) override;
};

}  // namespace hostgeom
