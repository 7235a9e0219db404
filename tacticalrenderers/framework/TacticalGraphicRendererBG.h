// TacticalGraphicRendererBG: the base of the green variants. It wraps the renderer of another class (the
// "black" one, created by class identifier) and forwards the whole renderer contract to it, switching
// green-for-black on around every drawing call; only names, ProgID and class identity are its own, and its
// persisted form is the wrapped renderer's. The graphics it hands out name the green variant as their
// renderer, so that their later rebuilds draw green too.
#pragma once

#include "host/base/HostBase.h"
#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/RendererInterfaces.h"

class TacticalGraphicRendererBG : public ICacheRenderer,
                                  public IConstructTacticalElement,
                                  public IGraphicDefSet,
                                  public ITacticalGraphicRenderer,
                                  public IPersistStream,
                                  public IPersistVariant,
                                  public IProgID,
                                  public IRendererInfo,
                                  public ITacticalGraphicRenderer2,
                                  public IClassID {
 public:
  TacticalGraphicRendererBG(REFCLSID clsid, REFCLSID wrappedClsid);
  virtual ~TacticalGraphicRendererBG();
  TacticalGraphicRendererBG(const TacticalGraphicRendererBG&) = delete;
  TacticalGraphicRendererBG& operator=(const TacticalGraphicRendererBG&) = delete;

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
  STDMETHOD(ReturnSampleElement)(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                 IGraphicDef* graphicDef, IEnvelope* referenceBounds, IPoint* location,
                                 VARIANT_BOOL hasZ, ITacticalElement** element) override;
  STDMETHOD(get_GraphicDefSet)(ISet** graphicDefSet) override;
  STDMETHOD(get_TextSize)(double* textSize) override;
  STDMETHOD(put_TextSize)(double textSize) override;
  STDMETHOD(get_UsesAffiliationColor)(VARIANT_BOOL* usesAffiliationColor) override;
  STDMETHOD(put_UsesAffiliationColor)(VARIANT_BOOL usesAffiliationColor) override;
  STDMETHOD(get_Style)(ITacticalGraphicStyle** style) override;
  STDMETHOD(putref_Style)(ITacticalGraphicStyle* style) override;
  STDMETHOD(GraphicByTacticalElement)(IDisplay* display, ITacticalElement* element, ICachedGraphic** graphic) override;
  STDMETHOD(CanRenderTacticalElement)(ITacticalElement* element, VARIANT_BOOL* canRender) override;
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;
  STDMETHOD(get_ProgID)(BSTR* progId) override;
  STDMETHOD(get_CanRenderStatus)(quolRendererStatusEnum* status) override;
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 protected:
  // The wrapped renderer's face I; raises E_POINTER without the renderer or the face.
  template <class I>
  CComPtr<I> Wrapped();
  // Names this renderer on a graphic the wrapped renderer built.
  void Restamp(ICachedGraphic* graphic);

  GUID m_clsid;
  CComBSTR m_bstrName;
  CComBSTR m_bstrDescription;
  CComBSTR m_bstrProgID;
  CComPtr<ICacheRenderer> m_ipActualRenderer;
  GUID m_pGUID{};
};
