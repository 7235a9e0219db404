// Core services: the core helper (home, system database, display strings, process-wide renderers), engine
// status, symbology options and the conversion of symbol identifiers between the standards.
#pragma once

#include "typelib/Forward.h"

// Core services: home directory, system database, display strings and process-wide renderers. Implemented by
// QuolCoreHelper.
QUOL_INTERFACE(IQuolCoreHelper, "CD614C11-A899-4A90-872F-3934A25FF889");
struct IQuolCoreHelper : IUnknown {
  STDMETHOD(get_Home)(BSTR* home) PURE;
  STDMETHOD(get_QuolWorkspace)(IWorkspace** quolWorkspace) PURE;
  STDMETHOD(GetFieldFromFeature)(IFeature* feature, IPropertySet* fieldNameSet, BSTR fieldName, LONG* fieldIndex) PURE;
  STDMETHOD(GetFieldFromFeatureClass)(IFeatureClass* featureClass, IPropertySet* fieldNameSet, BSTR fieldName,
                                      LONG* fieldIndex) PURE;
  STDMETHOD(LoadDBString)(LONG stringId, BSTR* text) PURE;
  STDMETHOD(LoadDBStrings)(VARIANT* stringIds, VARIANT* texts) PURE;
  STDMETHOD(get_EngineVersion)(LONG* engineVersion) PURE;
  STDMETHOD(get_VersionLastLoaded)(LONG* versionLastLoaded) PURE;
  STDMETHOD(get_ForceElementRenderer)(ICacheRenderer** forceElementRenderer) PURE;
  STDMETHOD(ReleaseForceElementRenderer)() PURE;
  STDMETHOD(get_TacticalGraphicRenderers)(IArray** tacticalGraphicRenderers) PURE;
  STDMETHOD(ReleaseTacticalGraphicRenderers)() PURE;
};
QUOL_SMARTPTR(IQuolCoreHelper);

// Status of the last symbol assembly (a substituted part). Implemented by QuolCoreHelper.
QUOL_INTERFACE(IEngineStatus, "4320858F-16EA-4EF3-A3C9-CA31CFB08583");
struct IEngineStatus : IUnknown {
  STDMETHOD(get_Number)(LONG* number) PURE;
  STDMETHOD(get_Message)(BSTR* message) PURE;
  STDMETHOD(Clear)() PURE;
};
QUOL_SMARTPTR(IEngineStatus);

// Symbology standard settings, also per dataset. Repeats the operations of IFactoryTooling in its own slots (it
// does not derive from it), then adds its own. Implemented by QuolCoreHelper.
QUOL_INTERFACE(ISymbologyOptions, "3D92F86E-0F6B-4ACA-971E-3B5D5B720230");
struct ISymbologyOptions : IUnknown {
  // The operations of IFactoryTooling.
  STDMETHOD(put_SymbologyStandard)(quolSymbologyStandardEnum symbologyStandard) PURE;
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum* symbologyStandard) PURE;
  // Own operations.
  STDMETHOD(put_ShouldPromptForStandard)(VARIANT_BOOL shouldPromptForStandard) PURE;
  STDMETHOD(get_ShouldPromptForStandard)(VARIANT_BOOL* shouldPromptForStandard) PURE;
  STDMETHOD(GetDatasetSymbologyStandard)(IGeoDataset* dataset, quolSymbologyStandardEnum* standard) PURE;
  STDMETHOD(SetDatasetSymbologyStandard)(IGeoDataset* dataset, quolSymbologyStandardEnum standard) PURE;
};
QUOL_SMARTPTR(ISymbologyOptions);

// Conversion of symbol identifiers between MIL-STD-2525B and APP-6A. Implemented by ConvertSymbolID.
QUOL_INTERFACE(IConvertSymbolID, "8E39E74F-923C-4F13-BCB6-E08C6AA577A5");
struct IConvertSymbolID : IUnknown {
  STDMETHOD(NATOToMILSTD)(BSTR app6aSymbolId, BSTR* milstdSymbolId) PURE;
  STDMETHOD(MILSTDToNATO)(BSTR milstdSymbolId, BSTR* app6aSymbolId) PURE;
};
QUOL_SMARTPTR(IConvertSymbolID);
