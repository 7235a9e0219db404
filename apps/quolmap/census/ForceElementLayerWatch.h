// ForceElementLayerWatch: watches a force-element layer draw for the census. As the first renderer of the
// layer's collection it is offered every feature the layer reads and writes it into the ledger, then refuses
// it, so that the layer draws the feature with its own force-element renderer as before; as the layer's draw
// callback it hears of each graphic the display list takes and notes the warning of the engine status its
// build left (a default icon or frame), once per identifier. A callback the layer had is called on as before.
#pragma once

#include <memory>
#include <string>

#include "apps/quolmap/layers/CallBackChain.h"
#include "apps/quolmap/census/CensusLedger.h"
#include "apps/quolmap/data/FeatureFacts.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/RendererInterfaces.h"

struct IEngineStatus;

namespace quolmap {

class ForceElementLayerWatch : public CComObjectRootEx<CComSingleThreadModel>,
                               public ICacheRenderer,
                               public CallBackChain {
 public:
  DECLARE_NOT_AGGREGATABLE(ForceElementLayerWatch)
  BEGIN_COM_MAP(ForceElementLayerWatch)
    COM_INTERFACE_ENTRY(ICacheRenderer)
    COM_INTERFACE_ENTRY(ICallBack)
    COM_INTERFACE_ENTRY(ICallBack2)
  END_COM_MAP()

  // A watch writing into the ledger; `field` names the symbol-identifier field, `previous` is the callback the
  // layer had (or none).
  static CComPtr<ForceElementLayerWatch> Make(const std::wstring& field, std::shared_ptr<CensusLedger> ledger,
                                              ICallBack* previous);
  // ICacheRenderer: every feature is refused.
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

  // Notes the warning the graphic's build left, then calls on.
  STDMETHOD(OnGraphicAdded)(IDisplayList* displayList, ICachedGraphic* graphic) override;

 private:
  FieldTextReader m_identifiers{L""};
  std::shared_ptr<CensusLedger> m_ledger;
  CComPtr<IEngineStatus> m_status;
  CComPtr<IPropertySet> m_fieldNames;
};

}  // namespace quolmap
