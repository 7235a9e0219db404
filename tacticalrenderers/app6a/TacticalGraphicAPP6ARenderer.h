// TacticalGraphicAPP6ARenderer: one renderer for every APP-6A tactical graphic. It holds one private instance
// of each MIL-STD-2525B family renderer (AllGraphicsRenderer), rewrites their catalogue rows in place into
// APP-6A form, and for each feature or element translates the APP-6A identifier in place to 2525B, lets the
// child of the shape's list that accepts it draw it, and writes the APP-6A identifier back on every way out.
// The graphics without a 2525B counterpart (its private catalogue, TacticalGraphicAPP6ARenderer.catalogue) it
// accepts and draws itself with the constructions below, dispatched by function code; the dispatch sets the
// affiliation and status letters some codes imply, and green for black for the minefields.
#pragma once

#include <string>

#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "tacticalrenderers/framework/AllGraphicsRenderer.h"
#include "tacticalrenderers/framework/FamilyFrame.h"
#include "tacticalrenderers/framework/FieldNumber.h"
#include "typelib/TacticalRendererClassIds.h"

class TacticalGraphicAPP6ARenderer : public CComObjectRootEx<CComSingleThreadModel>,
                                     public CComCoClass<TacticalGraphicAPP6ARenderer, &CLSID_TacticalGraphicAPP6ARenderer>,
                                     public ISupportErrorInfoImpl<&IID_ITacticalGraphicAPP6ARenderer>,
                                     public AllGraphicsRenderer,
                                     public ITacticalGraphicAPP6ARenderer {
 public:
  DECLARE_REGISTRY_RESOURCEID(215)
  BEGIN_COM_MAP(TacticalGraphicAPP6ARenderer)
    COM_INTERFACE_ENTRY(ITacticalGraphicAPP6ARenderer)
    TACTICAL_RENDERER_INTERFACES()
  END_COM_MAP()

  TacticalGraphicAPP6ARenderer();
  ~TacticalGraphicAPP6ARenderer() override;
  HRESULT FinalConstruct();

  // Acceptance and drawing.
  STDMETHOD(CanRender)(IFeatureClass* featureClass, VARIANT_BOOL* canRender) override;
  STDMETHOD(CanRenderFeature)(IFeature* feature, VARIANT_BOOL* canRender) override;
  STDMETHOD(GraphicByFeature)(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) override;
  STDMETHOD(CanRenderTacticalElement)(ITacticalElement* element, VARIANT_BOOL* canRender) override;
  STDMETHOD(GraphicByTacticalElement)(IDisplay* display, ITacticalElement* element, ICachedGraphic** graphic) override;
  STDMETHOD(ReturnSampleElement)(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                 IGraphicDef* graphicDef, IEnvelope* referenceBounds, IPoint* location,
                                 VARIANT_BOOL hasZ, ITacticalElement** element) override;

  // ITacticalGraphicAPP6ARenderer
  STDMETHOD(get_UseSwoopyArrows)(VARIANT_BOOL* useSwoopyArrows) override;
  STDMETHOD(put_UseSwoopyArrows)(VARIANT_BOOL useSwoopyArrows) override;
  STDMETHOD(CanRenderSymbolID)(BSTR symbolId, SHORT* geometryType, ITacticalGraphicRenderer** renderer,
                               IGraphicDef** graphicDef, VARIANT_BOOL* canRender) override;

  // Identity.
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(get_ID)(IUID** id) override;

  // Identifier translation (TacticalGraphicAPP6ARendererTranslation.cpp). TranslateSymbolID writes the 2525B
  // form of the object's identifier into it: -1 no counterpart (unchanged), 0 the same, 1 rewritten until
  // RestoreSymbolID. TranslateGraphicDef rewrites a catalogue row (mode 0: 2525B to APP-6A, else back): 1 when
  // the row has no counterpart (unchanged), else 0.
  int TranslateSymbolID(IUnknown* object);
  void RestoreSymbolID(IUnknown* object);
  int TranslateGraphicDef(IGraphicDef* definition, int mode);

 private:
  // The private acceptance of an identifier on a shape (TacticalGraphicAPP6ARendererPrivate.cpp).
  bool PrivateAccepts(IGeometry* shape, BSTR symbolId) const;
  bool PrivateCanRenderTacticalElement(ITacticalElement* element);
  bool PrivateCanRenderFeature(IFeature* feature);
  // The private drawing: a new graphic of the source, filled by the construction of its function code.
  HRESULT PrivateGraphic(IDisplay* display, IUnknown* source, ICachedGraphic** graphic);
  void Dispatch(const std::wstring& function, const Construction& c);
  // The rows of the dispatch that choose or fill in before a construction.
  void ConstructSmoke(const Construction& c, const wchar_t* status);
  void ConstructNuclearEvent(const Construction& c);
  void ConstructAxis(const Construction& c);
  void ConstructDirectionOfAttack(const Construction& c);
  void ConstructAviation(const Construction& c);
  // A private catalogue row's sample element.
  HRESULT PrivateSample(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                        IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location, VARIANT_BOOL hasZ,
                        ITacticalElement** element);
  bool IsSelf(IUnknown* renderer);
  // The child test of a feature or element: the first child of the shape's list that `test` accepts (the
  // curved arrows for a multipoint arrow while they are on); the private test for a graphic without counterpart.
  template <class I, class Test>
  HRESULT ChooseChild(IUnknown* source, IGeometry* shape, bool feature, Test&& test, VARIANT_BOOL* canRender);
  // Runs a drawing call of the current child with the identifier translated, restoring it on every way out.
  template <class Draw>
  HRESULT DrawTranslated(IUnknown* source, Draw&& draw);

  // The constructions of the APP-6A graphics. Letters passed as `status` ("A" dashed, "P" solid) override the
  // identifier's status where a construction takes one.
  // Labelled areas (APP6AAreas.cpp).
  void ConstructLabelledArea(const Construction& c, const CComBSTR& affiliation, const wchar_t* code,
                             const BSTR* lines, int count, quolTextJustifyEnum align, const wchar_t* status,
                             bool hostileMarking);
  void ConstructAttackPos(const Construction& c);
  void ConstructGeneralArea(const Construction& c);
  void ConstructAA(const Construction& c, const wchar_t* status);
  void ConstructArea(const Construction& c, const BSTR* lines, int count, quolTextJustifyEnum align,
                     wchar_t affiliation, const wchar_t* header, const wchar_t* status);
  void ConstructEncirclement(const Construction& c);
  void ConstructTargetGroup(const Construction& c);
  // Lines (APP6ALines.cpp).
  void ConstructBoundary(const Construction& c);
  void ConstructFEBATrace(const Construction& c, const wchar_t* status);
  void ConstructDelay(const Construction& c, const wchar_t* letter);
  // Positions (APP6APositions.cpp): the outline with the echelon in a gap of its closing side.
  void ConstructBattlePositionHelper(const Construction& c, const wchar_t* status);
  void ConstructStrongPoint(const Construction& c, const wchar_t* affiliation);
  // Mines and obstacles (APP6AMines.cpp).
  void ConstructMine(const Construction& c, const FieldNumber& direction);
  void ConstructStaticMinefield(const Construction& c, BSTR info, const wchar_t* type);
  void ConstructDynamicMinefield(const Construction& c, const wchar_t* type);
  void ConstructAntitankObstacles(const Construction& c);
  // Arrows (APP6AArrows.cpp).
  void ConstructAviationArrow(const Construction& c);
  void ConstructSupportAttackArrow(const Construction& c);
  void ConstructSwoopedSupportAttackArrow(const Construction& c);
  void ConstructSupportAxisAttackArrow(const Construction& c, bool buildText);
  void ConstructSwoopedSupportAxisAttackArrow(const Construction& c, bool buildText);

  CComPtr<IConvertSymbolID> m_ipConvert;
  CComBSTR m_bstrOriginalSymbolID{L""};
  CComBSTR m_bstrTranslatedSymbolID{L""};
  int m_iTranslationStatus = 0;
  LONG m_lFeatureLastAnalyzedOID = -1;
  // The memory of the last fresh translation serves the next call once, for the same object id and identifier.
  bool m_bRemembered = false;
  CComBSTR m_bstrLastAnalyzedSymbolID{L""};
  // The last check chose the private table: a flag, not a reference to itself, which would keep the renderer
  // alive when no drawing follows.
  bool m_bCurrentIsSelf = false;
  CComPtr<ISet> m_ipPrivateDefSet;
  CComPtr<IGraphicTextFactory> m_ipTextFactory;
  double m_dProjectedSize = 1.0;
};
