// PlainLayerWatch: watches a plain feature layer draw for the census. It stands in the layer for its military
// feature renderer (the symbol library's simple or quick renderer), hands the renderer the features of each
// geography pass through a cursor of its own, and writes each feature into the ledger once the renderer has
// drawn it (one whose shape leaves nothing to draw is left out before it): a force element as drawn (the
// census judges its identifier), a tactical graphic as drawn by the
// renderer that took the symbol's element, or, when the renderers the symbol asks all refused it, as drawn
// wrongly (a bare magenta line or area, or a point as an unknown force element) with their reason. The layer
// gets its own renderer back when the census ends.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/quolmap/layers/ClassStandard.h"
#include "apps/quolmap/census/CensusLedger.h"
#include "apps/quolmap/data/FeatureFacts.h"
#include "host/carto/LayerInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"

namespace quolmap {

class PlainLayerWatch : public CComObjectRootEx<CComSingleThreadModel>, public IFeatureRenderer {
 public:
  DECLARE_NOT_AGGREGATABLE(PlainLayerWatch)
  BEGIN_COM_MAP(PlainLayerWatch)
    COM_INTERFACE_ENTRY(IFeatureRenderer)
  END_COM_MAP()

  // A watch of the renderer writing into the ledger; `field` names the symbol-identifier field.
  static CComPtr<PlainLayerWatch> Make(IFeatureRenderer* renderer, const std::wstring& field,
                                       std::shared_ptr<CensusLedger> ledger);
  IFeatureRenderer* Renderer() const { return m_renderer; }
  // Writes down the feature the renderer drew last (called as it takes the next one, and at the end).
  void Drawn(IFeature* feature);
  // Writes down as left out, before the renderer is given it, a feature whose shape leaves nothing to draw
  // (an area of no extent would draw a line); false for one the renderer is to draw.
  bool LeftOut(IFeature* feature);

  STDMETHOD(CanRender)(IFeatureClass* featureClass, IDisplay* display, VARIANT_BOOL* canRender) override;
  STDMETHOD(PrepareFilter)(IFeatureClass* featureClass, IQueryFilter* filter) override;
  STDMETHOD(Draw)(IFeatureCursor* cursor, vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;
  STDMETHOD(get_SymbolByFeature)(IFeature* feature, ISymbol** symbol) override;
  STDMETHOD(get_RenderPhase)(vexoDrawPhase phase, VARIANT_BOOL* renders) override;
  STDMETHOD(putref_ExclusionSet)(IFeatureIDSet* excluded) override;

 private:
  // What the renderers the symbol asks make of its element, "" when one takes it.
  std::string Refusal(IUnknown* symbol, IFeature* feature, const std::wstring& identifier);
  // Whether the marker symbol draws its point as the force-element graphic it falls back to.
  static bool DrawsAsForceElement(IUnknown* symbol, IGeometry* point);

  CComPtr<IFeatureRenderer> m_renderer;
  FieldTextReader m_identifiers{L""};
  std::shared_ptr<CensusLedger> m_ledger;
  std::vector<CComPtr<IUnknown>> m_tacticalRenderers;  // the core library's list, as the symbols ask it
  std::optional<DrawnStandard> m_standard;               // of the class, found at the first refusal
};

}  // namespace quolmap
