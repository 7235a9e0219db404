// GeoDatabaseFeatures: the four feature classes of the system database that hold the shapes of the symbol
// primitives and of the glyphs (areas and lines of each). It fills a whole dictionary of primitives in one
// pass over the area class and one over the line class, and reports the extent of the area shapes it
// matched. Built without a system database, it holds nothing and every population fails with E_POINTER.
#pragma once

#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class GeoDatabaseFeatures : public CComObjectRootEx<CComSingleThreadModel>,
                            public CComCoClass<GeoDatabaseFeatures, &CLSID_GeoDatabaseFeatures>,
                            public ISupportErrorInfoImpl<&IID_IGeoDatabaseFeatures>,
                            public IGeoDatabaseFeatures {
 public:
  DECLARE_REGISTRY_RESOURCEID(119)
  BEGIN_COM_MAP(GeoDatabaseFeatures)
  COM_INTERFACE_ENTRY(IGeoDatabaseFeatures)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // Opens the system database and its four feature classes (a class that cannot be opened stays none).
  HRESULT FinalConstruct();
  void FinalRelease();

  STDMETHOD(get_Workspace)(IFeatureWorkspace** workspace) override;
  // Glyph dictionaries (their first entry answers IPrimitiveCharacter) read the glyph classes, any other
  // the primitive classes with their frame-area flags. Every call adds the shapes again.
  STDMETHOD(PopulateGeometryBags)(IObjectDictionary** primitiveComponents, IEnvelope** envelope) override;

 private:
  IFeatureWorkspacePtr m_ipFeatureWorkspace;
  IFeatureClassPtr m_ipPolyFC;
  IFeatureClassPtr m_ipLineFC;
  IFeatureClassPtr m_ipAlphaPolyFC;
  IFeatureClassPtr m_ipAlphaLineFC;
};
