// TacticalGraphic2525BRenderer: one renderer for every MIL-STD-2525B tactical graphic of the library. It
// holds one instance of each family renderer in three lists (points, lines, polygons; a child that cannot be
// created is an empty entry that every walk skips), asks the list of a shape's geometry type in a fixed order,
// keeps the first child that accepts and lets it draw the next graphic (test, then draw). With swoopy arrows on,
// a line the multipoint-arrow child accepts goes to the curved-arrow renderer when that accepts it too. Its
// catalogue is the union of the children's; its drawing settings are handed to every child; its persisted
// forms (enabled, swoopy, colour switch, text size, style, size) have no version gate.
#pragma once

#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "tacticalrenderers/framework/TacticalGraphicRenderer.h"
#include "typelib/TacticalRendererClassIds.h"

class TacticalGraphic2525BRenderer : public CComObjectRootEx<CComSingleThreadModel>,
                                     public CComCoClass<TacticalGraphic2525BRenderer, &CLSID_TacticalGraphic2525BRenderer>,
                                     public ISupportErrorInfoImpl<&IID_ITacticalGraphic2525BRenderer>,
                                     public TacticalGraphicRenderer,
                                     public ITacticalGraphic2525BRenderer {
 public:
  DECLARE_REGISTRY_RESOURCEID(214)
  BEGIN_COM_MAP(TacticalGraphic2525BRenderer)
    COM_INTERFACE_ENTRY(ITacticalGraphic2525BRenderer)
    TACTICAL_RENDERER_INTERFACES()
  END_COM_MAP()

  TacticalGraphic2525BRenderer();
  ~TacticalGraphic2525BRenderer() override;

  // Acceptance and drawing by the children.
  STDMETHOD(CanRender)(IFeatureClass* featureClass, VARIANT_BOOL* canRender) override;
  STDMETHOD(CanRenderFeature)(IFeature* feature, VARIANT_BOOL* canRender) override;
  STDMETHOD(GraphicByFeature)(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) override;
  STDMETHOD(CanRenderTacticalElement)(ITacticalElement* element, VARIANT_BOOL* canRender) override;
  STDMETHOD(GraphicByTacticalElement)(IDisplay* display, ITacticalElement* element, ICachedGraphic** graphic) override;
  STDMETHOD(ReturnSampleElement)(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                 IGraphicDef* graphicDef, IEnvelope* referenceBounds, IPoint* location,
                                 VARIANT_BOOL hasZ, ITacticalElement** element) override;

  // ITacticalGraphic2525BRenderer
  STDMETHOD(get_UseSwoopyArrows)(VARIANT_BOOL* useSwoopyArrows) override;
  STDMETHOD(put_UseSwoopyArrows)(VARIANT_BOOL useSwoopyArrows) override;
  STDMETHOD(CanRenderSymbolID)(BSTR symbolId, SHORT* geometryType, ITacticalGraphicRenderer** renderer,
                               IGraphicDef** graphicDef, VARIANT_BOOL* canRender) override;

  // Settings handed to the children.
  STDMETHOD(put_TextSize)(double textSize) override;
  STDMETHOD(put_UsesAffiliationColor)(VARIANT_BOOL usesAffiliationColor) override;
  STDMETHOD(putref_Style)(ITacticalGraphicStyle* style) override;
  STDMETHOD(put_Size)(double size) override;

  // Persistence and identity.
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 private:
  // The list asked for a geometry type; none for any type but point, polyline and polygon.
  IArray* ListFor(LONG geometryType) const;
  // Walks a list's children that answer I, first to last, until `visit` answers true.
  template <class I, class Visit>
  static bool WalkChildren(IArray* list, Visit&& visit);
  // The acceptance test of a feature or element: the first child of the shape's list that `test` accepts
  // (or the curved arrows for a multipoint arrow, when they are on and accept it) becomes the current renderer.
  template <class I, class Test>
  HRESULT ChooseChild(IUnknown* source, IGeometry* shape, Test&& test, VARIANT_BOOL* canRender);
  // Hands a setting to the swoop renderer and every child answering I; E_FAIL when a list is missing.
  template <class I, class Apply>
  HRESULT HandToChildren(Apply&& apply);
  void ApplyLoaded(VARIANT_BOOL colours, double textSize, ITacticalGraphicStyle* style, bool styleLoaded, double size);

  CComPtr<IArray> m_ipPointRenderers;
  CComPtr<IArray> m_ipLineRenderers;
  CComPtr<IArray> m_ipPolyRenderers;
  CComPtr<ICacheRenderer> m_ipCurrentRenderer;
  VARIANT_BOOL m_bUseSwoopy = VARIANT_FALSE;
  CComPtr<ICacheRenderer> m_ipSwoopRenderer;
};
