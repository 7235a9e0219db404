// The COM face of the core library's process-wide services: home directory, system database, display
// strings, persistence versions, default renderers, engine status and symbology options. Every instance is a
// window onto the same process-wide state; its own state is the workspace it obtained first.
#pragma once

#include "host/base/HostBase.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ServiceInterfaces.h"

// One COM object with four service interfaces and ISupportErrorInfo. A further interface needs
// both a base class here and an entry in the COM map, since QueryInterface finds only what the map
// lists. The single-thread model counts references without interlocking, so an instance belongs to
// one apartment.
class QuolCoreHelper : public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<QuolCoreHelper, &CLSID_QuolCoreHelper>,
                       public ISupportErrorInfoImpl<&IID_IQuolCoreHelper>,
                       public IQuolCoreHelper,
                       public IEngineStatus,
                       public ISymbologyOptions,
                       public IClassID {
 public:
  // The number is the resource id of the registration script and has to match the library's
  // resources.
  DECLARE_REGISTRY_RESOURCEID(131)
  BEGIN_COM_MAP(QuolCoreHelper)
    COM_INTERFACE_ENTRY(IQuolCoreHelper)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IEngineStatus)
    COM_INTERFACE_ENTRY(ISymbologyOptions)
    COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  QuolCoreHelper();
  ~QuolCoreHelper();

  // IQuolCoreHelper
  STDMETHOD(get_Home)(BSTR* home) override;
  // Opens the workspace on the first successful call and keeps it for this instance; later calls
  // hand out the same one.
  STDMETHOD(get_QuolWorkspace)(IWorkspace** workspace) override;
  // Succeeds with index -1 when no field matches, so callers must test the index as well as the
  // result.
  STDMETHOD(GetFieldFromFeature)(IFeature* feature, IPropertySet* fieldNameSet, BSTR fieldName,
                                 LONG* fieldIndex) override;
  STDMETHOD(GetFieldFromFeatureClass)(IFeatureClass* featureClass, IPropertySet* fieldNameSet, BSTR fieldName,
                                      LONG* fieldIndex) override;
  STDMETHOD(LoadDBString)(LONG stringId, BSTR* text) override;
  // Takes a one-dimensional array of ids and returns a zero-based array of texts of the same
  // length.
  STDMETHOD(LoadDBStrings)(VARIANT* stringIds, VARIANT* texts) override;
  STDMETHOD(get_EngineVersion)(LONG* version) override;
  STDMETHOD(get_VersionLastLoaded)(LONG* version) override;
  STDMETHOD(get_ForceElementRenderer)(ICacheRenderer** renderer) override;
  // Reaches further than its name: it saves the options and runs the shut-down of InternalHelper.
  STDMETHOD(ReleaseForceElementRenderer)() override;
  STDMETHOD(get_TacticalGraphicRenderers)(IArray** renderers) override;
  STDMETHOD(ReleaseTacticalGraphicRenderers)() override;

  // IEngineStatus
  STDMETHOD(get_Number)(LONG* number) override;
  STDMETHOD(get_Message)(BSTR* message) override;
  // Sets the process-wide status to 0, so the other instances report 0 too.
  STDMETHOD(Clear)() override;

  // ISymbologyOptions
  STDMETHOD(put_SymbologyStandard)(quolSymbologyStandardEnum standard) override;
  // Returns the value last set through any instance, not one kept by this object.
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum* standard) override;
  STDMETHOD(put_ShouldPromptForStandard)(VARIANT_BOOL prompt) override;
  STDMETHOD(get_ShouldPromptForStandard)(VARIANT_BOOL* prompt) override;
  // S_FALSE, with `standard` untouched, when the dataset is null or has no standard recorded.
  STDMETHOD(GetDatasetSymbologyStandard)(IGeoDataset* dataset, quolSymbologyStandardEnum* standard) override;
  STDMETHOD(SetDatasetSymbologyStandard)(IGeoDataset* dataset, quolSymbologyStandardEnum standard) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 private:
  IWorkspace* m_ipWorkspace = nullptr;  // owned reference, released with the object
};
