// GraphicDef: one catalogue entry of a tactical-graphic renderer (hierarchy, name, function code, coding
// scheme, category, construction notes, extension class, geometry type and point limits, favourite flag).
// A plain property holder: every value is stored as given, unset strings read back as "".
#pragma once

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

// Both graphic interfaces declare the same accessors, so one override here serves the two vtables;
// a signature changed in only one of them would no longer be covered by it. The single-thread
// model counts references without interlocked operations, so the object must stay within one
// apartment. There is no FinalConstruct: a new object is fully described by the member
// initialisers below.
class GraphicDef : public CComObjectRootEx<CComSingleThreadModel>,
                   public CComCoClass<GraphicDef, &CLSID_GraphicDef>,
                   public IGraphicDef,
                   public ISupportErrorInfoImpl<&IID_IGraphicDef>,
                   public IGeometryLimits,
                   public IClassID,
                   public IGraphicDef2 {
 public:
  // Must match the resource number of this class's registration script in the module.
  DECLARE_REGISTRY_RESOURCEID(116)
  BEGIN_COM_MAP(GraphicDef)
    COM_INTERFACE_ENTRY(IGraphicDef)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IGeometryLimits)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(IGraphicDef2)
  END_COM_MAP()

  ~GraphicDef();

  // IGraphicDef and IGraphicDef2 (the same members)
  STDMETHOD(get_Hierarchy)(BSTR* hierarchy) override;
  // A null argument is accepted and clears the string, as in the other string setters;
  // E_OUTOFMEMORY is the only failure.
  STDMETHOD(put_Hierarchy)(BSTR hierarchy) override;
  STDMETHOD(get_FunctionCode)(BSTR* functionCode) override;
  STDMETHOD(put_FunctionCode)(BSTR functionCode) override;
  STDMETHOD(get_Description)(BSTR* description) override;
  STDMETHOD(put_Description)(BSTR description) override;
  STDMETHOD(get_ConstructionNotes)(BSTR* constructionNotes) override;
  STDMETHOD(put_ConstructionNotes)(BSTR constructionNotes) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(put_Name)(BSTR name) override;
  // Returns S_OK with null in the out-variable when no extension class has been set.
  STDMETHOD(get_EXTCLSID)(IUID** extensionClsid) override;
  STDMETHOD(put_EXTCLSID)(IUID* extensionClsid) override;
  STDMETHOD(get_IsFavorite)(VARIANT_BOOL* isFavorite) override;
  STDMETHOD(put_IsFavorite)(VARIANT_BOOL isFavorite) override;
  STDMETHOD(get_CodingScheme)(BSTR* codingScheme) override;
  STDMETHOD(put_CodingScheme)(BSTR codingScheme) override;
  STDMETHOD(get_Category)(BSTR* category) override;
  STDMETHOD(put_Category)(BSTR category) override;

  // IGeometryLimits
  STDMETHOD(put_MinPointCount)(LONG minPointCount) override;
  STDMETHOD(get_MinPointCount)(LONG* minPointCount) override;
  STDMETHOD(put_MaxPointCount)(LONG maxPointCount) override;
  STDMETHOD(get_MaxPointCount)(LONG* maxPointCount) override;
  STDMETHOD(put_GeometryType)(SHORT geometryType) override;
  STDMETHOD(get_GeometryType)(SHORT* geometryType) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 private:
  CComBSTR m_sConstructionNotes;
  CComBSTR m_sDescription;
  CComBSTR m_sFunctionCode;
  CComBSTR m_sHierarchy;
  CComBSTR m_sName;
  // An owned reference held as a raw pointer: assign it only through the record accessors, or the
  // count goes wrong. Null means no extension class was set.
  IUID* m_ipEXTCLSID = nullptr;
  VARIANT_BOOL m_bIsFavorite = VARIANT_FALSE;
  // Both limits start at 0 and stay there until set, so a reader cannot tell an unset limit from
  // one set to 0.
  LONG m_lMinPointCount = 0;
  LONG m_lMaxPointCount = 0;
  // The "s" here marks a SHORT, whereas in the neighbouring members it marks a string.
  SHORT m_sGeometryType = 0;
  CComBSTR m_sCodingScheme;
  CComBSTR m_sCategory;
};
