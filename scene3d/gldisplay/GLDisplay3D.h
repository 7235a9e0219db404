// GLDisplay3D: a host display whose drawing goes into a 3D scene. A selected host symbol is taken apart into
// the current-symbol members (marker, line, fill, text); the drawing calls make 3D graphics of them, added to
// the target group or, without one, to the display's own scene, which draws on the bound globe display.
#pragma once

#include <vector>

#include "host/carto/GlobeInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/ole/OleFont.h"
#include "scene3d/fonts/ComFontHelper.h"
#include "scene3d/gldisplay/LineMarkers.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/HalvoSceneDispatch.h"
#include "typelib/ViewReach.h"

namespace halvo {

class GLDisplay3D : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<GLDisplay3D, &CLSID_GLDisplay3D>,
                    public IDispatchImpl<IGLDisplay3D>,
                    public IDisplay {
 public:
  DECLARE_REGISTRY_RESOURCEID(108)
  BEGIN_COM_MAP(GLDisplay3D)
    COM_INTERFACE_ENTRY(IGLDisplay3D)
    COM_INTERFACE_ENTRY2(IDispatch, IGLDisplay3D)
    COM_INTERFACE_ENTRY(IDisplay)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // IGLDisplay3D
  STDMETHOD(InitializeContext)(IUnknown* pGlobeDisplay) override;
  STDMETHOD(UninitializeContext)() override;
  STDMETHOD(get_BaseExaggeration)(double* Exaggeration) override;
  STDMETHOD(put_BaseExaggeration)(double Exaggeration) override;
  STDMETHOD(ClearDisplayContents)() override;
  STDMETHOD(GetGlobeScaleRatio)(double* ScaleRatio) override;
  STDMETHOD(get_EnableExtrusion)(VARIANT_BOOL* value) override;
  STDMETHOD(put_EnableExtrusion)(VARIANT_BOOL value) override;
  STDMETHOD(get_EnableOutlining)(VARIANT_BOOL* value) override;
  STDMETHOD(put_EnableOutlining)(VARIANT_BOOL value) override;
  STDMETHOD(get_OutlineColorOption)(vexoGLDisplayOutlineColorOption* value) override;
  STDMETHOD(put_OutlineColorOption)(vexoGLDisplayOutlineColorOption value) override;
  STDMETHOD(get_ManualOutlineColor)(IRgbColor** value) override;
  STDMETHOD(putref_ManualOutlineColor)(IRgbColor* value) override;
  STDMETHOD(get_PointOption)(vexoGLDisplayPointOption* value) override;
  STDMETHOD(put_PointOption)(vexoGLDisplayPointOption value) override;
  STDMETHOD(get_TextOption)(vexoGLDisplayTextOption* value) override;
  STDMETHOD(put_TextOption)(vexoGLDisplayTextOption value) override;
  STDMETHOD(get_EnableCallouts)(VARIANT_BOOL* value) override;
  STDMETHOD(put_EnableCallouts)(VARIANT_BOOL value) override;
  STDMETHOD(get_CalloutLineSymbol)(ISimpleLineSymbol** value) override;
  STDMETHOD(putref_CalloutLineSymbol)(ISimpleLineSymbol* value) override;
  STDMETHOD(get_Scene)(ISceneManager3D** scene) override;
  STDMETHOD(get_FillOption)(vexoGLDisplayFillOption* value) override;
  STDMETHOD(put_FillOption)(vexoGLDisplayFillOption value) override;
  STDMETHOD(get_OutlineTransparency)(LONG* value) override;
  STDMETHOD(put_OutlineTransparency)(LONG value) override;
  STDMETHOD(get_DisplayTargetGraphic)(IGroupGraphic3D** value) override;
  STDMETHOD(putref_DisplayTargetGraphic)(IGroupGraphic3D* value) override;
  STDMETHOD(get_ThresholdElevation)(double* value) override;
  STDMETHOD(put_ThresholdElevation)(double value) override;

  // IDisplay
  STDMETHOD(get_DisplayTransformation)(IDisplayTransformation** transformation) override;
  STDMETHOD(put_DisplayTransformation)(IDisplayTransformation*) override { return S_OK; }
  STDMETHOD(get_ClipEnvelope)(IEnvelope**) override { return E_NOTIMPL; }
  STDMETHOD(get_ClipEnvelopes)(ISet**) override { return E_NOTIMPL; }
  STDMETHOD(get_ClipGeometry)(IGeometry**) override { return E_NOTIMPL; }
  STDMETHOD(put_ClipGeometry)(IGeometry*) override { return E_NOTIMPL; }
  STDMETHOD(get_SuppressEvents)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_SuppressEvents)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_Filter)(IDisplayFilter** filter) override;
  STDMETHOD(putref_Filter)(IDisplayFilter* filter) override;
  STDMETHOD(get_hPalette)(OLE_HANDLE*) override { return E_NOTIMPL; }
  STDMETHOD(put_hPalette)(OLE_HANDLE) override { return E_NOTIMPL; }
  STDMETHOD(StartDrawing)(OLE_HANDLE, SHORT) override { return E_NOTIMPL; }
  STDMETHOD(get_hDC)(OLE_HANDLE*) override { return E_NOTIMPL; }
  STDMETHOD(FinishDrawing)() override;
  STDMETHOD(Progress)(LONG) override { return E_NOTIMPL; }
  STDMETHOD(DrawPoint)(IGeometry* point) override;
  STDMETHOD(DrawMultipoint)(IGeometry* multipoint) override;
  STDMETHOD(DrawRectangle)(IEnvelope* rectangle) override;
  STDMETHOD(DrawPolyline)(IGeometry* polyline) override;
  STDMETHOD(DrawPolygon)(IGeometry* polygon) override;
  STDMETHOD(DrawText)(IGeometry* point, BSTR text) override;
  STDMETHOD(SetSymbol)(ISymbol* symbol) override;
  STDMETHOD(get_IlluminationProps)(IUnknown**) override { return E_NOTIMPL; }
  STDMETHOD(put_IlluminationProps)(IUnknown*) override { return E_NOTIMPL; }

  // The current symbol as the last SetSymbol of each kind left it.
  struct Colour {
    LONG red, green, blue;
    BYTE alpha;
  };
  Colour MarkerColour() const { return {m_MarkerRed, m_MarkerGreen, m_MarkerBlue, m_MarkerAlpha}; }
  Colour LineColour() const { return {m_LineRed, m_LineGreen, m_LineBlue, m_LineAlpha}; }
  Colour FillColour() const { return {m_FillRed, m_FillGreen, m_FillBlue, m_FillAlpha}; }
  Colour TextColour() const { return {m_TextRed, m_TextGreen, m_TextBlue, m_TextAlpha}; }
  double MarkerPointSize() const { return m_MarkerPointSize; }
  double LineWidth() const { return m_LineWidth; }
  vexoSimpleLineStyle LineStyle() const { return m_LineStyle; }
  bool UseStipple() const { return m_UseStipple; }
  unsigned short LineStipple() const { return m_LineStipple; }
  vexoSimpleFillStyle FillStyle() const { return m_FillStyle; }
  double TextSize() const { return m_TextSize; }
  double TextAngle() const { return m_TextAngle; }
  IFont* TextFont() const { return m_TextFont; }
  double FilterAlphaFactor() const { return m_FilterAlphaFactor; }

 private:
  void Refresh3D();
  // Materials and outlines of what is drawn.
  // A material of the colour, graded as the fill option asks unless `plain` (one colour).
  IMaterial3DPtr CreateMaterial(LONG R, LONG G, LONG B, bool plain = false);
  ISimpleLineSymbolPtr FetchOutlineLineSymbol(LONG R, LONG G, LONG B, vexoSimpleLineStyle style, double width);
  static void SetMaterialFillStyle(IMaterial3DPtr material, vexoSimpleFillStyle style);
  void SetMaterialLineStyle(IMaterial3DPtr material, vexoSimpleLineStyle style);
  // Whether the part lies on the ground, where it stands as no wall: the display's threshold elevation is no
  // floor and none of its vertices is above the ground.
  bool LiesOnTheGround(IGeometry* part) const;
  // What lies on the ground is drawn as the map draws it: no wall, its line as its outline, in the line's own
  // colour, opacity and width (points as the screen's 96 dots an inch show them), its fill in the fill's one
  // colour at its own opacity. Walls stand translucent, their outlines in the outline colour, as wide as the line's points.
  ISimpleLineSymbolPtr GroundStroke();
  // The steps every new extrusion and every new graphic take.
  void ApplyExtrusionSettings(IExtrusion3DPtr extrusion, IMaterial3DPtr material, BYTE alpha, LONG R, LONG G, LONG B,
                              vexoSimpleLineStyle style, double width);
  void ApplyExtrusionSettings(IExtrusion3DPtr extrusion, IMaterial3DPtr material, BYTE alpha, ISimpleLineSymbolPtr outline);
  void PlaceGraphic(IGraphic3DPtr graphic, IMaterial3DPtr material, BYTE alpha, IPoint* centroid);
  // The markers of the current line along a part (a path or ring), their figures' strokes as lines at the
  // globe's present scale; and that scale with the extent in view (false without a globe view).
  void DrawLineMarkers(IGeometry* part, bool closed);
  bool MarkerScale(double* degreesPerPoint, LineMarkers::Extent* view);
  // The part with its curves in chords of a few pixels at the globe's present scale, at most a few hundred a
  // curve (the part itself without a curve or a globe view).
  IGeometryPtr CurvesInViewSteps(IGeometry* part);
  IEnvelopePtr VisibleExtent();
  // Splits a polygon's parts into exterior rings and the rings whose envelopes overlap the largest part's.
  void DistillPolygonGeometries(IGeometryCollectionPtr ipGC, IGeometryCollectionPtr* ipOuterGC, IArrayPtr* ipInnerArray);
  // An exterior ring and its holes as one polygon extrusion, their curves in steps of the view (CurvesInViewSteps).
  void DrawPolygonPart(IGeometry* outer, IArray* outerHoles);
  LONG Scaled(BYTE alpha) const { return static_cast<LONG>(alpha * m_FilterAlphaFactor); }
  // Text: the two anchors of a drawn geometry (null for none), their middle, the bearing on the globe from the
  // left to the right one, the 3D font of the text option and the alignments.
  void GetGeoAnchors(IGeometryPtr ipGeo, IPoint** ppLeft, IPoint** ppRight);
  IPointPtr GetCenter(IPointPtr ipFrom, IPointPtr ipTo);
  double CalculateAzimuth(IPointPtr ipLeft, IPointPtr ipRight);
  // How much nearer the camera a graphic at the place stands, raised to the display's threshold elevation,
  // than the ground under it (1 without a camera): a size on the ground shows as large there scaled by it.
  double NearnessScale(IPointPtr ipAt);
  IFont3DPtr GetCurrentFont(IMaterial3DPtr ipCurrentFontMaterial);
  void SetTextHorizontalAlignment(ITextPoint3DPtr ipText, vexoTextHorizontalAlignment alignment);
  void SetTextVerticalAlignment(ITextPoint3DPtr ipText, vexoTextVerticalAlignment alignment);
  void StoreMarkerSymbolProperties(IMarkerSymbolPtr pMarker);
  void StoreLineSymbolProperties(ILineSymbolPtr pLine);
  void StoreCartographicLineSymbolProperties(ICartographicLineSymbolPtr pLine);
  void StoreFillSymbolProperties(IFillSymbolPtr pFill);
  void StoreTextSymbolProperties(ITextSymbolPtr pText);

  ISceneManager3DPtr m_Scene;
  IGlobeDisplayPtr m_GlobeDisplay;
  ISceneViewerPtr m_Viewer;
  VARIANT_BOOL m_EnableExtrusion = VARIANT_TRUE;
  VARIANT_BOOL m_EnableOutlining = VARIANT_TRUE;
  vexoGLDisplayOutlineColorOption m_DisplayOutlineColorOption = vexoGLDisplayOutlineColorAuto;
  IRgbColorPtr m_ManualOutlineColor;
  vexoGLDisplayPointOption m_DisplayPointOption = vexoGLDisplayPointSphere;
  vexoGLDisplayTextOption m_DisplayTextOption = vexoGLDisplayTextFlat;
  IDisplayFilterPtr m_DisplayFilter;
  double m_FilterAlphaFactor = 1.0;
  VARIANT_BOOL m_EnableCallouts = VARIANT_TRUE;
  ISimpleLineSymbolPtr m_CalloutLineSymbol;
  vexoGLDisplayFillOption m_DisplayFillOption = vexoGLDisplayFillGradientLighter;
  LONG m_OutlineTransparency = 255;
  IGroupGraphic3DPtr m_DisplayTargetGroup;
  double m_ThresholdElevation = 0.0;
  LONG m_MarkerRed = 0, m_MarkerGreen = 0, m_MarkerBlue = 0;
  BYTE m_MarkerAlpha = 30;
  double m_MarkerPointSize = 24.0;
  LONG m_LineRed = 255, m_LineGreen = 255, m_LineBlue = 255;
  BYTE m_LineAlpha = 30;
  // The line's and the fill's colours' own transparency bytes, which what lies on the ground is drawn with.
  BYTE m_LineOpacity = 30;
  BYTE m_FillOpacity = 30;
  double m_LineWidth = 4.0;
  vexoSimpleLineStyle m_LineStyle = vexoSLSSolid;
  unsigned short m_LineStipple = 0xFFFF;
  bool m_UseStipple = false;
  // The current line's markers (its marker lines), whether it draws a line under them, how many more markers
  // the current target may take and how many it was left without. A drawing call that leaves markers out
  // succeeds and leaves on the thread the error information saying how many the target lost, for its caller.
  void RestartBudgets();
  LineMarkers m_LineMarkers;
  bool m_LineDrawn = true;
  size_t m_MarkerBudget = kMarkersPerTarget;
  size_t m_MarkersLeftOut = 0;
  static constexpr size_t kMarkersPerTarget = 20000;
  // The walls and tops of lines and areas a target may take in view (typelib/ViewReach.h), each part a graphic
  // of the scene with its own lists: what a line or area brings in view is drawn when the target can still take
  // all of it, else none of it is, told as the markers are. Parts out of view are not drawn, and of a long
  // part only its runs of segments that reach the view (of an area, its rings cut at the reach), so that a
  // line of 500,000 vertices seen close up builds the few hundred in view. A boundary of 10^6 segments took
  // 3.4 GB and its ring of 10^6 vertices minutes.
  // The reach of the view (unbounded without a view); whether a part's box reaches it (widened round a pole
  // where a segment runs straight on the ground there); the pieces of a part that reach it, each a part of its
  // own: the part itself when it is short or lies within the reach, else its runs of segments that reach it; a
  // ring cut at the reach, its curves in steps of the view (the ring itself when it is short, lies within
  // the reach or runs straight on the ground near a pole; null when nothing of it is left); a part's vertices.
  viewreach::Box ReachOfView();
  // Whether the frame shows sky at its edges, and so the horizon.
  bool ShowsTheHorizon();
  static bool ReachesView(IGeometry* part, const viewreach::Box& reach);
  static std::vector<IGeometryPtr> PiecesInReach(IGeometry* part, const viewreach::Box& reach);
  IGeometryPtr RingInReach(IGeometry* ring, const viewreach::Box& reach);
  static size_t VerticesOf(IGeometry* part);
  // Whether the target can take the parts and vertices; takes them from its budget when it can, else counts a
  // shape left out and tells it.
  bool Affords(size_t parts, size_t vertices);
  void TellLeftOut();
  size_t m_VertexBudget = kVerticesPerTarget;
  size_t m_PartBudget = kPartsPerTarget;
  size_t m_ShapesLeftOut = 0;
  static constexpr size_t kVerticesPerTarget = viewreach::kMostVertices;
  static constexpr size_t kPartsPerTarget = viewreach::kMostParts;
  LONG m_FillRed = 255, m_FillGreen = 255, m_FillBlue = 255;
  BYTE m_FillAlpha = 30;
  vexoSimpleFillStyle m_FillStyle = vexoSFSSolid;
  LONG m_TextRed = 255, m_TextGreen = 255, m_TextBlue = 255;
  BYTE m_TextAlpha = 100;
  vexoTextHorizontalAlignment m_HorizontalAlignment = vexoTHACenter;
  vexoTextVerticalAlignment m_VerticalAlignment = vexoTVACenter;
  double m_TextAngle = 0.0;
  double m_TextSize = 10.0;
  CComPtr<IFont> m_TextFont;
  ComFontHelper m_ComFontHelper;
};

}  // namespace halvo
