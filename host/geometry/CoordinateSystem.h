// A geographic or projected coordinate system (one class for both; it answers the interface of its kind).
// Its stream form is its WKT definition.
#pragma once

#include "host/geometry/HostGeometry.h"
#include "host/geometry/RegistryIds.h"
#include "host/geometry/engine/ProjEngine.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

class CoordinateSystem : public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<CoordinateSystem, &CLSID_GeographicCoordinateSystem>,
                         public IProjectedCoordinateSystem,
                         public IGeographicCoordinateSystem,
                         public ISpatialReferenceInfo,
                         public IClone,
                         public IPersistStream,
                         public ISupportErrorInfoImpl<&IID_ISpatialReference> {
 public:
  DECLARE_REGISTRY_RESOURCEID(kRegistryGeographicCoordinateSystem)
  BEGIN_COM_MAP(CoordinateSystem)
    COM_INTERFACE_ENTRY(ISpatialReferenceInfo)
    COM_INTERFACE_ENTRY_FUNC(IID_ISpatialReference, QueryReference)
    COM_INTERFACE_ENTRY_FUNC(IID_IGeographicCoordinateSystem, QueryReference)
    COM_INTERFACE_ENTRY_FUNC(IID_IProjectedCoordinateSystem, QueryReference)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // A new reference for the system; E_INVALIDARG when the description is not valid.
  static HRESULT Create(const CoordinateSystemInfo& info, REFIID iid, void** out);
  // The registration of the projected class identifier (the same class).
  static HRESULT UpdateProjectedRegistry(BOOL doRegister);
  static HRESULT CreateProjected(IUnknown* outer, REFIID iid, void** object);
  // The system of a reference of this class as the projection engine holds it (ProjEngine::SystemOf); null
  // for a reference of another kind.
  static const std::string* SystemOf(ISpatialReference* reference);

  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_FactoryCode)(LONG* code) override;
  STDMETHOD(get_GeographicCoordinateSystem)(IGeographicCoordinateSystem** geographic) override;

  STDMETHOD(get_Definition)(BSTR* wkt) override;
  STDMETHOD(get_IsGeographic)(VARIANT_BOOL* isGeographic) override;
  STDMETHOD(get_IsNorthingFirst)(VARIANT_BOOL* northingFirst) override;

  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  // Equal when both define the same system (the same WKT).
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override { return S_FALSE; }
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

 private:
  HRESULT QueryReference(REFIID iid, void** object);
  CoordinateSystemInfo m_info;
};

}  // namespace hostgeom
