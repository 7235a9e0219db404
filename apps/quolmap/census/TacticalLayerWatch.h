// TacticalLayerWatch: watches a tactical-graphic layer draw for the census. It stands in the layer's renderer
// collection for the renderers the layer held, and asks them in their order as the layer would (each given the
// layer's field names and style first), so that the drawing goes on as before while the ledger learns what
// became of each feature: which renderer took it, why every one refused it (the feature then goes to the
// layer's default renderer), or why the one that took it failed to draw it. The renderers are the layer's again
// once it is given back its own (see FeatureCensus).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/quolmap/layers/ClassStandard.h"
#include "apps/quolmap/census/CensusLedger.h"
#include "apps/quolmap/data/FeatureFacts.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "typelib/RendererInterfaces.h"

namespace quolmap {

class TacticalLayerWatch : public CComObjectRootEx<CComSingleThreadModel>,
                       public ICacheRenderer,
                       public ITacticalGraphicRenderer,
                       public ITacticalGraphicRenderer2 {
 public:
  DECLARE_NOT_AGGREGATABLE(TacticalLayerWatch)
  BEGIN_COM_MAP(TacticalLayerWatch)
    COM_INTERFACE_ENTRY(ICacheRenderer)
    COM_INTERFACE_ENTRY(ITacticalGraphicRenderer)
    COM_INTERFACE_ENTRY(ITacticalGraphicRenderer2)
  END_COM_MAP()

  // A stand-in for the renderers, writing into the ledger; `field` names the symbol-identifier field of the
  // layer's feature class.
  static CComPtr<ICacheRenderer> Make(std::vector<CComPtr<ICacheRenderer>> renderers, const std::wstring& field,
                                      IFeatureClass* featureClass, std::shared_ptr<CensusLedger> ledger);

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

  // ITacticalGraphicRenderer and ITacticalGraphicRenderer2: settings go to the renderer that took the feature.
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

  const std::vector<CComPtr<ICacheRenderer>>& Renderers() const { return m_renderers; }

  // On the globe's 3D pass (a display of no coordinate system, in degrees) a feature whose shape alone brings
  // more vertices into the reach of the view than the 3D display takes of a layer (typelib/ViewReach.h) is
  // refused before it is built, and one whose graphic brings more parts or vertices before its 3D graphics are,
  // left out with the reason (built, a boundary of 10^6 vertices took half a minute and 2 GB only to be left
  // out). The watch standing first in the layer's renderers (null for none), and what it so left out ("" for
  // none): "N of its lines and areas left out of the globe in 3D, why: object id ...", a clause for each reason.
  static TacticalLayerWatch* Of(ILayer* layer);
  std::string LeftOutIn3D() const;

 private:
  // Gives the renderer this layer's field names and style, as the layer gives its own renderers.
  void HandOver(ICacheRenderer* renderer) const;

  std::vector<CComPtr<ICacheRenderer>> m_renderers;
  CComPtr<IFeatureClass> m_featureClass;
  std::optional<DrawnStandard> m_standard;  // of the class, found at the first refusal
  std::shared_ptr<CensusLedger> m_ledger;
  CComPtr<ICacheRenderer> m_chosen;  // the renderer that took the feature asked about last
  CComPtr<IPropertySet> m_fieldNames;
  CComPtr<ITacticalGraphicStyle> m_style;
  double m_textSize = 0;
  double m_size = 0;
  VARIANT_BOOL m_usesAffiliationColor = VARIANT_FALSE;
  FieldTextReader m_identifiers{L""};
  // The features refused for the 3D display's bound, by reason: how many and examples.
  struct LeftOutIn3DFor {
    const char* reason;
    size_t count;
    std::vector<std::string> examples;
  };
  void LeaveOutIn3D(const char* reason);
  std::vector<LeftOutIn3DFor> m_leftOutIn3D;
};

}  // namespace quolmap
