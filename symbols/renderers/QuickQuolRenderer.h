// QuickQuolRenderer: the military feature renderer without labels. Each feature draws with the military
// symbol of its identifier and shape at one size; symbols keep whatever labels and text size they have.
//
// Stream form after the 4-byte version 9300: style and symbol column (4 bytes each), size (double), then the
// legend group in its own stream form with no class identifier before it. XML type "QuickQuolRenderer".
#pragma once

#include "host/data/XmlInterfaces.h"
#include "platform/atl/ComModule.h"
#include "symbols/module/ClassIdImpl.h"
#include "symbols/renderers/MilitaryFeatureRenderer.h"
#include "typelib/SymbolClassIds.h"
#include "typelib/SymbolDispatch.h"

class QuickQuolRenderer : public CComObjectRootEx<CComSingleThreadModel>,
                          public CComCoClass<QuickQuolRenderer, &CLSID_QuickQuolRenderer>,
                          public IDispatchImpl<IQuickQuolRenderer>,
                          public IClassIDImpl<&CLSID_QuickQuolRenderer>,
                          public IPersistStream,
                          public MilitaryFeatureRenderer,
                          public IXMLSerialize {
 public:
  DECLARE_REGISTRY_RESOURCEID(107)
  BEGIN_COM_MAP(QuickQuolRenderer)
    COM_INTERFACE_ENTRY(IQuickQuolRenderer)
    COM_INTERFACE_ENTRY2(IDispatch, IQuickQuolRenderer)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(IFeatureRenderer)
    COM_INTERFACE_ENTRY(ILegendInfo)
    COM_INTERFACE_ENTRY(IXMLSerialize)
    COM_INTERFACE_ENTRY(ILookupSymbol)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // IQuickQuolRenderer. Only sizes above 0 are taken.
  STDMETHOD(get_Style)(quolSymbologyStyleEnum* style) override;
  STDMETHOD(put_Style)(quolSymbologyStyleEnum style) override;
  STDMETHOD(get_SymbolIdColumn)(LONG* column) override;
  STDMETHOD(put_SymbolIdColumn)(LONG column) override;
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override { return GetCLSID(clsid); }
  STDMETHOD(IsDirty)() override { return m_IsDirty ? S_OK : S_FALSE; }
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IXMLSerialize
  STDMETHOD(Serialize)(IXMLSerializeData* data) override;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override;
};
