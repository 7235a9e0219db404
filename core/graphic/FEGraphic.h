// FEGraphic: the cached, drawable graphic of one force element: the parsed symbol identifier, the frame, icon,
// echelon and mobility components it is assembled from, its location, size and rotation, the symbol parts and
// symbols built from them, its text modifiers, callout, direction indicator and the flags through which
// leaders and stacks declutter it.
//
// The graphic is a cache: changing what it shows only marks it dirty, and the next draw or activation
// rebuilds it. It listens to the change event of the force element it is bound to and marks itself dirty
// there; the connection never keeps the graphic alive, and destruction disconnects it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/displaylist/GroupLocationIndex.h"
#include "core/graphic/SharedSymbolParts.h"
#include "host/base/HostBase.h"
#include "host/carto/ElementInterfaces.h"
#include "host/data/DataInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/DispEventImpl.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

struct IPictureDisplay;
struct PictureKey;

class FEGraphic : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<FEGraphic, &CLSID_FEGraphic>,
                  public IDispEventImpl<1, FEGraphic, &DIID_IForceElementEvents, &LIBID_vexoMarvenn, 0, 0>,
                  public ISupportErrorInfoImpl<&IID_IFEGraphic>,
                  public IFEGraphic,
                  public IFeatureGraphic,
                  public IGraphicCallout,
                  public ILeaderable,
                  public IStackable,
                  public IExportGraphic,
                  public ILabeledGraphic,
                  public ICreateBitmap,
                  public ICreateBitmap2,
                  public IDirectionAware,
                  public IClassID,
                  public ICachedGraphic2,
                  public ITransform2D,
                  public IElement,
                  public IGroupLocation,
                  public IGroupLocationWatch {
 public:
  DECLARE_REGISTRY_RESOURCEID(128)
  BEGIN_COM_MAP(FEGraphic)
    COM_INTERFACE_ENTRY(IFEGraphic)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY2(ICachedGraphic, ICachedGraphic2)
    COM_INTERFACE_ENTRY(IFeatureGraphic)
    COM_INTERFACE_ENTRY(IGraphicCallout)
    COM_INTERFACE_ENTRY(ILeaderable)
    COM_INTERFACE_ENTRY(IStackable)
    COM_INTERFACE_ENTRY(IExportGraphic)
    COM_INTERFACE_ENTRY(ILabeledGraphic)
    COM_INTERFACE_ENTRY(ICreateBitmap)
    COM_INTERFACE_ENTRY(ICreateBitmap2)
    COM_INTERFACE_ENTRY(IDirectionAware)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(ICachedGraphic2)
    COM_INTERFACE_ENTRY(ITransform2D)
    COM_INTERFACE_ENTRY(IElement)
    COM_INTERFACE_ENTRY(IGroupLocation)
    COM_INTERFACE_ENTRY(IGroupLocationWatch)
  END_COM_MAP()

  BEGIN_SINK_MAP(FEGraphic)
    SINK_ENTRY_EX(1, DIID_IForceElementEvents, 1, OnUpdate)
  END_SINK_MAP()

  FEGraphic();
  ~FEGraphic();
  // Makes the set of attribute texts and the shared symbols; fails when a shared colour or symbol cannot be
  // made.
  HRESULT FinalConstruct();
  void FinalRelease();

  // The change event of the bound force element: marks the graphic dirty.
  void OnUpdate();

  // IFEGraphic
  STDMETHOD(get_ForceElement)(IForceElement** forceElement) override;
  STDMETHOD(putref_ForceElement)(IForceElement* forceElement) override;
  STDMETHOD(get_FEGraphicFactory)(IFEGraphicFactory** factory) override;
  STDMETHOD(putref_FEGraphicFactory)(IFEGraphicFactory* factory) override;
  STDMETHOD(get_Style)(IFEGraphicStyle** style) override;
  STDMETHOD(putref_Style)(IFEGraphicStyle* style) override;
  STDMETHOD(get_MessageString)(quolMessageStringType* messageString) override;
  STDMETHOD(put_MessageString)(quolMessageStringType* messageString) override;
  STDMETHOD(get_UID)(BSTR* uid) override;
  STDMETHOD(get_SymbolID)(BSTR* symbolId) override;
  STDMETHOD(putref_EchelonGraphicComponent)(IGraphicComponent* component) override;
  STDMETHOD(get_FrameArea)(IPolygon** frameArea) override;
  STDMETHOD(putref_FrameGraphicComponent)(IGraphicComponent* component) override;
  STDMETHOD(putref_IconGraphicComponent)(IGraphicComponent* component) override;
  STDMETHOD(putref_MobilityGraphicComponent)(IGraphicComponent* component) override;
  STDMETHOD(putref_FrameOutlineSymbol)(ILineSymbol* symbol) override;
  STDMETHOD(put_SymbologyStandard)(quolSymbologyStandardEnum standard) override;
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum* standard) override;

  // ICachedGraphic, ICachedGraphic2; get_Geometry, HitTest and Draw also answer IElement.
  STDMETHOD(get_Geometry)(IGeometry** geometry) override;
  STDMETHOD(putref_Geometry)(IGeometry* geometry) override;
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;
  STDMETHOD(get_Angle)(double* angle) override;
  STDMETHOD(put_Angle)(double angle) override;
  STDMETHOD(get_IsDirty)(VARIANT_BOOL* isDirty) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel) override;
  STDMETHOD(Highlight)(IDisplay* display, IColor* color, ISymbol* symbol) override;
  STDMETHOD(HitTest)(double x, double y, double tolerance, VARIANT_BOOL* hit) override;
  STDMETHOD(QueryBounds)(IDisplay* display, IEnvelope** bounds) override;
  STDMETHOD(Refresh)(IDisplay* display) override;
  STDMETHOD(get_IsValid)(VARIANT_BOOL* isValid) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_AttributeLabels)(ISet** attributeLabels) override;
  STDMETHOD(put_IsDirty)(VARIANT_BOOL isDirty) override;
  STDMETHOD(get_IsLocked)(VARIANT_BOOL* isLocked) override;
  STDMETHOD(put_IsLocked)(VARIANT_BOOL isLocked) override;
  STDMETHOD(QueryEnvelope)(IDisplay* display, IEnvelope* envelope) override;
  STDMETHOD(put_IsVisible)(VARIANT_BOOL isVisible) override;
  STDMETHOD(get_IsVisible)(VARIANT_BOOL* isVisible) override;

  // IFeatureGraphic
  STDMETHOD(get_OID)(LONG* oid) override;
  STDMETHOD(get_Feature)(IFeature** feature) override;
  STDMETHOD(putref_Feature)(IFeature* feature) override;
  STDMETHOD(get_FieldNameSet)(IPropertySet** fieldNameSet) override;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) override;
  STDMETHOD(get_FollowsFeature)(VARIANT_BOOL* followsFeature) override;
  STDMETHOD(put_FollowsFeature)(VARIANT_BOOL followsFeature) override;

  // IGraphicCallout
  STDMETHOD(get_AnchorPoint)(IPoint** anchorPoint) override;
  STDMETHOD(putref_AnchorPoint)(IPoint* anchorPoint) override;
  STDMETHOD(get_ShouldDrawLine)(VARIANT_BOOL* shouldDrawLine) override;
  STDMETHOD(put_ShouldDrawLine)(VARIANT_BOOL shouldDrawLine) override;
  STDMETHOD(putref_LineSymbol)(ILineSymbol* lineSymbol) override;
  STDMETHOD(DrawLine)(IDisplay* display) override;

  // ILeaderable
  STDMETHOD(get_IsLeaderable)(VARIANT_BOOL* isLeaderable) override;
  STDMETHOD(put_IsLeaderable)(VARIANT_BOOL isLeaderable) override;
  STDMETHOD(get_IsLeadered)(VARIANT_BOOL* isLeadered) override;
  STDMETHOD(put_IsLeadered)(VARIANT_BOOL isLeadered) override;
  STDMETHOD(get_SideToCenterDistance)(double* distance) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel, quolQuadrantEnum quadrant) override;

  // IStackable
  STDMETHOD(get_IsStackable)(VARIANT_BOOL* isStackable) override;
  STDMETHOD(put_IsStackable)(VARIANT_BOOL isStackable) override;
  STDMETHOD(get_IsStacked)(VARIANT_BOOL* isStacked) override;
  STDMETHOD(put_IsStacked)(VARIANT_BOOL isStacked) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel, LONG position, quolQuadrantEnum quadrant) override;

  // IExportGraphic
  STDMETHOD(ExportToFile)(IDisplay* display, BSTR fileName, IEnvelope* extent, LONG symbolHeightInPixels,
                          LONG imageHeight, LONG imageWidth, double scaleBy, double resolution,
                          VARIANT_BOOL outputWorldFile, VARIANT_BOOL* succeeded) override;

  // ILabeledGraphic
  STDMETHOD(get_AttributeText)(ISet** attributeText) override;
  STDMETHOD(get_UseFonts)(VARIANT_BOOL* useFonts) override;
  STDMETHOD(put_ShowText)(VARIANT_BOOL showText) override;
  STDMETHOD(get_ShowText)(VARIANT_BOOL* showText) override;

  // ICreateBitmap, ICreateBitmap2
  STDMETHOD(DrawToDIB)(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                       OLE_HANDLE* bitmap) override;
  STDMETHOD(DrawToPicture)(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                           IPictureDisp** picture) override;
  STDMETHOD(DrawToDIBWithExtent)(IEnvelope* extent, LONG width, LONG height, IColor* backColor,
                                 OLE_HANDLE* bitmap) override;
  STDMETHOD(DrawToPictureWithExtent)(IEnvelope* extent, LONG width, LONG height, IColor* backColor,
                                     IPictureDisp** picture) override;

  // IDirectionAware
  STDMETHOD(put_Direction)(double direction) override;
  STDMETHOD(get_Direction)(double* direction) override;
  STDMETHOD(put_ShowDirection)(VARIANT_BOOL showDirection) override;
  STDMETHOD(get_ShowDirection)(VARIANT_BOOL* showDirection) override;
  STDMETHOD(get_Location)(BSTR* location) override;
  STDMETHOD(put_Location)(BSTR location) override;
  STDMETHOD(get_TextSize)(double* textSize) override;
  STDMETHOD(put_TextSize)(double textSize) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

  // ITransform2D
  STDMETHOD(Move)(double dx, double dy) override;
  STDMETHOD(MoveVector)(ILine* vector) override;
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) override;
  STDMETHOD(Rotate)(IPoint* origin, double angle) override;
  STDMETHOD(Transform)(vexoTransformDirection direction, ITransformation* transformation) override;

  // IElement (get_Geometry, HitTest and Draw are the ICachedGraphic operations)
  STDMETHOD(put_Geometry)(IGeometry* geometry) override;
  STDMETHOD(QueryBounds)(IDisplay* display, IEnvelope* bounds) override;
  STDMETHOD(QueryOutline)(IDisplay* display, IPolygon* outline) override;
  STDMETHOD(get_SelectionTracker)(ISelectionTracker** tracker) override;
  STDMETHOD(Activate)(IDisplay* display) override;
  STDMETHOD(Deactivate)() override;
  STDMETHOD(get_Locked)(VARIANT_BOOL* locked) override;
  STDMETHOD(put_Locked)(VARIANT_BOOL locked) override;

  // IGroupLocation: the location, the frame's middle as last built, the place; IGroupLocationWatch
  STDMETHOD(QueryLocation)(double* x, double* y) override;
  STDMETHOD(QueryFrameMiddle)(double* x, double* y) override;
  STDMETHOD(QueryPlace)(double* x, double* y) override;
  STDMETHOD(Watch)(LONG delta) override;

  // Sets every geometry of the bag empty, removes them all and sets the bag empty.
  static void EmptyMyBag(IGeometryBag* bag);

  // Shared by every graphic of the process: made by the first construction, released when the library is
  // unloaded.
  static CComPtr<ILineSymbol> m_ipBlackLine;
  static CComPtr<IFillSymbol> m_ipBlackFill;
  static CComPtr<IFillSymbol> m_ipWhiteFillSymbol;
  static CComPtr<IFillSymbol> m_ipYellowFillSymbol;

 private:
  HRESULT Construct();
  // The UID, made on first use.
  const CComBSTR& Uid();
  // To be called after every change of the location.
  void LocationChanged() const;
  void MakeSharedSymbols();
  void DisconnectForceElement();
  void FreeMessageString();

  // Building (a failure raises the COM error exception). RefreshBuild is the body of Refresh.
  HRESULT RefreshBuild(IDisplay* display);
  bool IsHeadquarters() const;
  // The point about which the built frame, parts and vector text turn: the location for an unstacked,
  // unleadered headquarters symbol, else the symbol origin.
  IPointPtr RotationPoint(IPoint* symbolOrigin) const;
  // The frame area built at the origin for the current size and angle, and the outline of a frame that is
  // drawn open on one side (none for a closed frame).
  CComPtr<IPolygon> BuildFrameArea(IPoint* symbolOrigin, double scale);
  CComPtr<IPolyline> BuildFrameOutline(IPolygon* area);
  // The frame area and outline as drawn now: the shared ones at this graphic's place, or its own.
  bool FrameIsShared() const;
  IPolygon* FrameArea();
  IPolyline* FrameOutline();
  // Whether there is a frame area and outline, and the extent of the frame area and component parts at this
  // graphic's place, all without moving shared ones there.
  bool HasFrameArea() const;
  bool HasFrameOutline() const;
  PlainExtent FrameAndPartsExtent(CComPtr<IEnvelope>& scratch);
  void AddEchelon(IGeometryCollection* parts, IPoint* symbolOrigin, double scale, ISpatialReference* reference);
  // The echelon's vertical offset over the frame of this identifier.
  double EchelonOffsetY() const;
  // The component parts about the symbol origin (ox, oy): shared with the graphics of the same components,
  // size, angle and coordinate system, built at the map origin when none has them yet.
  void ShareComponentParts(IPoint* symbolOrigin, double scale, ISpatialReference* reference);
  // The component parts as drawn now: the shared ones at this graphic's place, or its own (an empty bag made
  // here when it has none).
  IGeometryBag* ComponentParts();
  // Takes a copy of the shared parts and frame at this graphic's place as its own, before it changes them
  // alone.
  void OwnComponentParts();

  // Symbols from the style: the group of the frame's affiliation and the frame symbols derived from it.
  void RefreshSymbols();
  // The text symbols, switches and group symbols of the style bound (m_ipStyle).
  void TakeStyleSymbols();
  // Makes a frameless copy shared with other graphics the graphic's own, before it is handed out.
  void OwnStyle();

  // Text modifiers: placed texts (fonts) or glyph outlines (vector text) of every visible label.
  void RefreshGraphicText(double scaleBy, IPoint* point);
  void BuildTransformedText(BSTR text, IPoint* offset, double scaleBy, IAttributeLabel** attributeLabel,
                            ISet* textSet);
  // The text of one attribute of the bound element (its property set given) or feature (the attribute's
  // field given, -1 for none); false when the attribute contributes nothing to a joined text (a feature field
  // that is not found).
  bool AttributeValue(std::wstring_view name, LONG field, IPropertySet* elementProperties, CComBSTR& text);
  // The feature field of an attribute key: with a field-name set the key's property, as text, names the
  // field (a key the set lacks finds none); without one the key is the field name. Aliases are searched
  // first, then names; -1 when not found.
  static LONG FindFeatureField(IFields* fields, IPropertySet* fieldNameSet, const wchar_t* key);

  // Direction of movement: read from the bound feature or element; the arrow for the current placement.
  void UpdateDirectionOfMovement();
  IGeometryPtr GetDirectionIndicator();

  // Drawing.
  HRESULT DrawBuilt(IDisplay* display);
  void DrawDirectionIndicator(IDisplay* display);
  void DrawFrame(IDisplay* display, quolStyleFrameEnum frameOption);
  void DrawSymbolParts(IDisplay* display, quolStyleFrameEnum frameOption);
  // The areas (in the fills of their drawing codes) or the lines of the parts of the bag, in bag order: of
  // every component, or of one component of the shared parts (its place in their components).
  enum class PartPass { kAreas, kLines };
  static constexpr size_t kEveryComponent = static_cast<size_t>(-1);
  void DrawParts(IDisplay* display, quolStyleFrameEnum frameOption, IGeometryBag* bag, PartPass pass,
                 size_t component);
  // The symbols of a symbol part by its drawing code.
  IUnknown* AreaFillOf(double code, quolStyleFrameEnum frameOption) const;
  IUnknown* LineSymbolOf(double code) const;
  // Frame and parts as pictures the display keeps: the frame's for every graphic of the same frame, size and
  // frame symbols, and each component's for every graphic of the same component, size and symbols (or, where
  // a component's lines come near a later one's areas, the component's areas and its lines apart, in the
  // order of drawing every area before every line); each stamped, or drawn onto a new picture and stamped,
  // or drawn directly when the display keeps no more; false, nothing drawn, when it keeps none.
  bool DrawAsPicture(IDisplay* display, quolStyleFrameEnum frameOption);
  // One piece of DrawAsPicture: stamped under the key, else drawn by `draw` onto a picture of it, else drawn
  // directly. `extent` is what it covers at this graphic's place, `reach` how far its strokes stand out (points).
  void DrawPiece(IPictureDisplay* pictures, const PictureKey& key, const PlainExtent& extent, double reach,
                 const std::function<void()>& draw);
  // Half the widest line of the frame and parts, in points.
  double StrokeReach() const;
  void DrawVectorText(IDisplay* display);
  HRESULT DrawLabels(IDisplay* display);
  // The size in points the text symbol draws a label of `points` at on a display of `resolution`: below print
  // resolution as large as the device-context path's font of it, so that the path chooses how labels are
  // drawn, not how large.
  static double TextSymbolPoints(ITextSymbol* symbol, double points, double resolution);
  // The same of a symbol whose height (ascent and descent) at a one-point size is `cellOfAPoint` points.
  static double CellPoints(double points, double cellOfAPoint, double resolution);
  HRESULT DrawStackMember(IDisplay* display, LONG position, quolQuadrantEnum quadrant);
  // The frame area moved by (dx, dy) in the frame fill, as a picture kept for every graphic of the same shared
  // frame and fill: stamped, or drawn onto a new one and stamped; false when the display keeps none for it.
  bool DrawStackFrameAsPicture(IDisplay* display, double dx, double dy);
  void CheckForDrapeGlobeCubeProjectionHack();

  // Bounds and transforms.
  HRESULT BoundsInto(IDisplay* display, IEnvelope* bounds);
  void DetermineCurrentExtent(IDisplay* display, IEnvelope** bounds);
  void AddLabelBoxes(IDisplay* display, IEnvelope* bounds);
  // What drawing and bounds read of one placed text.
  struct PlacedText {
    CComBSTR text;
    double height = 0;
    quolTextJustifyEnum justify = quolTextJustifyLeft;
    IPointPtr location;
    double angle = 0;
  };
  static PlacedText ReadPlacedText(IAttributeText* label);
  // Runs `visit` on every attribute text of the graphic, in the set's order.
  void ForEachAttributeText(const std::function<void(IAttributeText*)>& visit);
  // Applies one host transform to the location, frame, outline, bounds, parts, vector text and label points.
  void TransformBuilt(const std::function<void(ITransform2D*)>& transform, bool keepBounds);

  // Off-screen rendering onto a private display.
  HBITMAP RenderBitmap(IEnvelope* worldBox, LONG width, LONG height, IColor* backColor, IDisplayPtr* used);
  HRESULT DrawToDIBOn(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                      OLE_HANDLE* bitmap);

  VARIANT_BOOL m_bIsDirty = VARIANT_TRUE;
  VARIANT_BOOL m_bIsLocked = VARIANT_FALSE;
  CComPtr<IGeometry> m_ipGeometry;
  CComPtr<ISet> m_ipAttributeLabels;  // made when first asked for
  double m_dHeight = 0.0;
  double m_dAngle = 0.0;
  CComPtr<IDisplay> m_ipDisplay;
  VARIANT_BOOL m_IsVisible = VARIANT_TRUE;
  CComBSTR m_sUID;  // see Uid()
  CComPtr<IGraphicComponent> m_ipEchelonGraphic;
  CComPtr<IGraphicComponent> m_ipFrameGraphic;
  // The width of the frame component's area last measured, and that area (an unscaled shared shape).
  CComPtr<IGeometry> m_ipMeasuredFrameArea;
  double m_dMeasuredFrameWidth = 0.0;
  CComPtr<IGraphicComponent> m_ipIconGraphic;
  CComPtr<IGraphicComponent> m_ipMobilityGraphic;
  quolMessageStringType m_tMessageString{};
  CComPtr<IFEGraphicFactory> m_ipFactory;
  CComPtr<IFEGraphicStyle> m_ipStyle;
  // Whether m_ipStyle is a frameless copy of the style bound that graphics of that style share.
  bool m_bStyleShared = false;
  CComPtr<IFillSymbol> m_ipFillSymbol;
  CComPtr<IFillSymbol> m_ipNoFillSymbol;
  CComPtr<ILineSymbol> m_ipLineSymbol;
  CComPtr<IFillSymbol> m_ipFrameFillSymbol;
  CComPtr<IFillSymbol> m_ipAffilFillSymbol;
  CComPtr<IFillSymbol> m_ipFrameFillNoOL;
  CComPtr<ILineSymbol> m_ipFrameOLSymbol;
  CComPtr<IPolyline> m_ipFrameOutline;
  CComPtr<IFillSymbol> m_ipTextFillSymbol;
  CComPtr<ILineSymbol> m_ipTextLineSymbol;
  CComPtr<ILineSymbol> m_ipFrameOutlineSymbol;
  CComPtr<IGeometryBag> m_ipGraphicTextGeometry;  // the vector text; made by the first build without fonts
  CComPtr<IGeometryBag> m_ipGeometryBag;  // the parts of its own; see ComponentParts()
  CComPtr<IPolygon> m_ipFrameArea;
  CComPtr<IForceElement> m_ipForceElement;
  quolSymbologyStandardEnum m_eStandard = quolSymbologyStandard2525B;
  LONG m_lOID = 0;
  CComPtr<IFeature> m_ipFeature;
  VARIANT_BOOL m_bFollowsFeature = VARIANT_FALSE;
  CComPtr<IPropertySet> m_ipFieldSet;
  CComPtr<IPoint> m_ipDrawAtPoint;
  VARIANT_BOOL m_bShouldDrawLine = VARIANT_FALSE;
  CComPtr<ILineSymbol> m_ipCalloutSymbol;
  VARIANT_BOOL m_bIsStackable = VARIANT_TRUE;
  VARIANT_BOOL m_bIsStacked = VARIANT_FALSE;
  VARIANT_BOOL m_bIsLeaderable = VARIANT_TRUE;
  VARIANT_BOOL m_bIsLeadered = VARIANT_FALSE;
  VARIANT_BOOL m_bIsGroupDrawing = VARIANT_FALSE;
  VARIANT_BOOL m_bShowText = VARIANT_TRUE;
  VARIANT_BOOL m_bUseFonts = VARIANT_FALSE;
  VARIANT_BOOL m_bUseGDI = VARIANT_FALSE;
  CComPtr<ISet> m_ipAttributeText;
  CComPtr<ITextSymbol> m_ipTextSymbol;
  double m_dDirection = 0.0;
  VARIANT_BOOL m_bDrawDirection = VARIANT_FALSE;
  double m_dTextSize = 0.0;
  CComBSTR m_sLocation;
  // The bounds kept from the last query until the next build or change.
  std::optional<PlainExtent> m_currentBounds;
  LONG m_lLocationWatchers = 0;
  // The parts shared with other graphics (m_ipGeometryBag stays empty then), with the symbol origin they
  // stand about for this graphic.
  std::shared_ptr<SharedSymbolParts> m_sharedParts;
  double m_dPartsX = 0.0, m_dPartsY = 0.0;
};
