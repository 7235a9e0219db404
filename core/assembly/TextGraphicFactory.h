// TextGraphicFactory: the creatable face of the vector text factory, with its own glyph set.
#pragma once

#include "core/assembly/GraphicTextFactory.h"
#include "host/base/HostBase.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"

class TextGraphicFactory : public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<TextGraphicFactory, &CLSID_TextGraphicFactory>,
                           public ISupportErrorInfoImpl<&IID_IGraphicTextFactory>,
                           public GraphicTextFactory,
                           public IClassID {
 public:
  DECLARE_REGISTRY_RESOURCEID(126)
  BEGIN_COM_MAP(TextGraphicFactory)
  COM_INTERFACE_ENTRY(IGraphicTextFactory)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  // Reads the glyph set; fails when the glyph dictionary cannot be made or the glyph table not read.
  HRESULT FinalConstruct();

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;
};
