// IconGraphicComponent: the icon of a force-element symbol. Besides the key it reads its hierarchy and its
// standard value (2: not shown under MIL-STD-2525B, 1: not shown under APP-6A, 6: an APP-6A variant exists
// under the key with "6" in position 15, other: both) and takes the function code (key positions 5 to 10).
#pragma once

#include "core/assembly/GraphicComponent.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"

class IconGraphicComponent : public CComObjectRootEx<CComSingleThreadModel>,
                             public CComCoClass<IconGraphicComponent, &CLSID_IconGraphicComponent>,
                             public ISupportErrorInfoImpl<&IID_IIconGraphicComponent>,
                             public IIconGraphicComponent,
                             public IIconGraphicComponent2,
                             public GraphicComponent {
 public:
  DECLARE_REGISTRY_RESOURCEID(124)
  BEGIN_COM_MAP(IconGraphicComponent)
  COM_INTERFACE_ENTRY(IIconGraphicComponent)
  COM_INTERFACE_ENTRY(IIconGraphicComponent2)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IGraphicComponent)
  COM_INTERFACE_ENTRY(IPersistedObject)
  END_COM_MAP()

  IconGraphicComponent();

  // IIconGraphicComponent and IIconGraphicComponent2 (the same members)
  STDMETHOD(get_FunctionCode)(BSTR* functionCode) override;
  STDMETHOD(get_Hierarchy)(BSTR* hierarchy) override;
  STDMETHOD(get_Standard)(SHORT* standard) override;

 protected:
  void AfterLoad(PersistedObjectHelper& reader) override;

 private:
  CComBSTR m_bstrHierarchyField;
  CComBSTR m_bstrHierarchy;
  CComBSTR m_bstrFunctionCode;
  SHORT m_sStandard = 0;
};
