// TacticalGraphic2525BRenderer: one renderer for every MIL-STD-2525B tactical graphic of the library. It
// holds one instance of each family renderer in three lists (points, lines, polygons; a child that cannot be
// created is an empty entry that every walk skips), asks the list of a shape's geometry type in a fixed order,
// keeps the first child that accepts and lets it draw the next graphic (test, then draw). With swoopy arrows on,
// a line the multipoint-arrow child accepts goes to the curved-arrow renderer when that accepts it too. Its
// catalogue is the union of the children's; its settings and persisted forms are those of every all-graphics
// renderer (AllGraphicsRenderer).
#pragma once

#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "tacticalrenderers/framework/AllGraphicsRenderer.h"
#include "typelib/TacticalRendererClassIds.h"

class TacticalGraphic2525BRenderer : public CComObjectRootEx<CComSingleThreadModel>,
                                     public CComCoClass<TacticalGraphic2525BRenderer, &CLSID_TacticalGraphic2525BRenderer>,
                                     public ISupportErrorInfoImpl<&IID_ITacticalGraphic2525BRenderer>,
                                     public AllGraphicsRenderer,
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

  // Identity.
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(get_ID)(IUID** id) override;

 private:
  // The acceptance test of a feature or element: the first child of the shape's list that `test` accepts
  // (or the curved arrows for a multipoint arrow, when they are on and accept it) becomes the current renderer.
  template <class I, class Test>
  HRESULT ChooseChild(IUnknown* source, IGeometry* shape, Test&& test, VARIANT_BOOL* canRender);
};
