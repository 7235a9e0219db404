// SimpleQuolRenderer: the military feature renderer with text labels. Besides the shared behaviour it applies
// one text size to every symbol and hands each symbol the feature's labels: the fields of the twenty label
// names (a label can be hidden, or read from a field index of its own) and the direction of movement from
// "Direction" (degrees, as a number) and "DirectVis" (shown or not). Its legend symbol is the library's shared
// legend symbol of its kind.
//
// Stream form after the 4-byte version 9300: style and symbol column (4 bytes each), size and text size
// (doubles), show labels (2 bytes), then the label visibility and label column property sets and the legend
// group, each in its own stream form with no class identifier before it. XML type "SimpleQuolRenderer".
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "platform/atl/ComModule.h"
#include "symbols/module/ClassIdImpl.h"
#include "symbols/renderers/MilitaryFeatureRenderer.h"
#include "typelib/SymbolClassIds.h"
#include "typelib/SymbolDispatch.h"

class SimpleQuolRenderer : public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<SimpleQuolRenderer, &CLSID_SimpleQuolRenderer>,
                           public IDispatchImpl<ISimpleQuolRenderer>,
                           public IClassIDImpl<&CLSID_SimpleQuolRenderer>,
                           public IPersistStream,
                           public MilitaryFeatureRenderer,
                           public IXMLSerialize,
                           public IDispatchImpl<ILabeledQuolRenderer> {
 public:
  DECLARE_REGISTRY_RESOURCEID(106)
  BEGIN_COM_MAP(SimpleQuolRenderer)
    COM_INTERFACE_ENTRY(ISimpleQuolRenderer)
    COM_INTERFACE_ENTRY2(IDispatch, ISimpleQuolRenderer)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(IFeatureRenderer)
    COM_INTERFACE_ENTRY(ILegendInfo)
    COM_INTERFACE_ENTRY(IXMLSerialize)
    COM_INTERFACE_ENTRY(ILookupSymbol)
    COM_INTERFACE_ENTRY(ILabeledQuolRenderer)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // ISimpleQuolRenderer
  STDMETHOD(get_Style)(quolSymbologyStyleEnum* style) override;
  STDMETHOD(put_Style)(quolSymbologyStyleEnum style) override;
  STDMETHOD(get_SymbolIdColumn)(LONG* column) override;
  STDMETHOD(put_SymbolIdColumn)(LONG column) override;
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;
  STDMETHOD(get_TextSize)(double* textSize) override;
  STDMETHOD(put_TextSize)(double textSize) override;

  // ILabeledQuolRenderer
  STDMETHOD(get_ShowLabels)(VARIANT_BOOL* show) override;
  STDMETHOD(put_ShowLabels)(VARIANT_BOOL show) override;
  STDMETHOD(GetLabelVisibility)(quolTextLabelEnum label, VARIANT_BOOL* visible) override;
  STDMETHOD(SetLabelVisibility)(quolTextLabelEnum label, VARIANT_BOOL visible) override;
  STDMETHOD(SetLabelsVisible)(VARIANT_BOOL visible) override;
  STDMETHOD(GetLabelColumn)(quolTextLabelEnum label, LONG* column) override;
  STDMETHOD(SetLabelColumn)(quolTextLabelEnum label, LONG column) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override { return GetCLSID(clsid); }
  STDMETHOD(IsDirty)() override { return m_IsDirty ? S_OK : S_FALSE; }
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IXMLSerialize
  STDMETHOD(Serialize)(IXMLSerializeData* data) override;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override;

 protected:
  void LegendSymbolMade(IQuolSymbol* symbol, vexoGeometryType type) override;
  void PrepareSymbol(CachedSymbol& cached, IFeature* feature, IDisplay* display) override;

 private:
  // The feature's labels and direction as a new property set; null when it has none of them.
  IPropertySetPtr LoadTextLabels(IFeature* feature) const;
  bool LoadTextLabel(IFeature* feature, quolTextLabelEnum label, IPropertySet* labels) const;
  static bool LoadDirection(IFeature* feature, IPropertySet* labels);
  // The field index stored for the label, -1 when none.
  LONG LabelColumnOf(quolTextLabelEnum label) const;
  // A label's stored setting in one of the sets (VT_EMPTY when none).
  static CComVariant StoredSetting(IPropertySet* set, const wchar_t* name);
  HRESULT StoreSetting(IPropertySet* set, quolTextLabelEnum label, const CComVariant& value);

  double m_TextSize = -1.0;
  VARIANT_BOOL m_ShowLabels = VARIANT_TRUE;
  IPropertySetPtr m_LabelVisSet;
  IPropertySetPtr m_LabelColSet;
};
