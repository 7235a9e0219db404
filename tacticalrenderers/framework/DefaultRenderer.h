// DefaultRenderer: the fall-back renderer of a tactical-graphic layer. It accepts any feature whose
// symbol-identifier attribute holds 15 characters or more and draws its raw shape in magenta: an X marker of
// size 12 for points, a line of width 2 for lines, a hollow fill outlined by that line for areas; no texts.
// It cannot be disabled, maps no field names, draws no tactical elements and is never saved; its three
// symbols are shared by every graphic it builds.
#pragma once

#include "host/base/HostBase.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/TacticalRendererClassIds.h"

class DefaultRenderer : public CComObjectRootEx<CComSingleThreadModel>,
                        public CComCoClass<DefaultRenderer, &CLSID_DefaultRenderer>,
                        public ISupportErrorInfoImpl<&IID_IDefaultRenderer>,
                        public ICacheRenderer,
                        public ITacticalGraphicRenderer,
                        public IDefaultRenderer {
 public:
  DECLARE_REGISTRY_RESOURCEID(106)
  BEGIN_COM_MAP(DefaultRenderer)
    COM_INTERFACE_ENTRY(IDefaultRenderer)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(ICacheRenderer)
    COM_INTERFACE_ENTRY(ITacticalGraphicRenderer)
  END_COM_MAP()

  // Makes the magenta symbols; fails when a colour or symbol cannot be made.
  HRESULT FinalConstruct();
  void FinalRelease();

  // ICacheRenderer
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_Description)(BSTR* description) override;
  STDMETHOD(CanRender)(IFeatureClass* featureClass, VARIANT_BOOL* canRender) override;
  STDMETHOD(CanRenderFeature)(IFeature* feature, VARIANT_BOOL* canRender) override;
  STDMETHOD(RenderFeature)(IDisplay* display, IFeature* feature, IDisplayList* displayList) override;
  STDMETHOD(GraphicByFeature)(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) override;
  STDMETHOD(RenderCursor)(IDisplay* display, IFeatureCursor* cursor, IDisplayList* displayList) override;
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL* isEnabled) override;
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL isEnabled) override;
  STDMETHOD(get_EXTCLSID)(IUID** extensionClsid) override;
  STDMETHOD(get_CLSID)(IUID** clsid) override;
  STDMETHOD(get_FieldNameSet)(IPropertySet** fieldNameSet) override;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) override;
  STDMETHOD(get_IsOK)(VARIANT_BOOL* isOk) override;

  // ITacticalGraphicRenderer
  STDMETHOD(get_TextSize)(double* textSize) override;
  STDMETHOD(put_TextSize)(double textSize) override;
  STDMETHOD(get_UsesAffiliationColor)(VARIANT_BOOL* usesAffiliationColor) override;
  STDMETHOD(put_UsesAffiliationColor)(VARIANT_BOOL usesAffiliationColor) override;
  STDMETHOD(get_Style)(ITacticalGraphicStyle** style) override;
  STDMETHOD(putref_Style)(ITacticalGraphicStyle* style) override;
  STDMETHOD(GraphicByTacticalElement)(IDisplay* display, ITacticalElement* element, ICachedGraphic** graphic) override;
  STDMETHOD(CanRenderTacticalElement)(ITacticalElement* element, VARIANT_BOOL* canRender) override;

 private:
  CComPtr<ISimpleLineSymbol> m_ipLSymbol;
  CComPtr<ISimpleFillSymbol> m_ipFSymbol;
  CComPtr<ISimpleMarkerSymbol> m_ipMSymbol;
  CComPtr<ITacticalGraphicStyle> m_ipStyle;
};
