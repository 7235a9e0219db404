// TacticalGraphic: the cached, drawable form of one tactical graphic. A renderer fills it with parts (a
// geometry bag) and one host symbol per part (element i draws part i), the parsed symbol identifier, the
// source feature, attribute texts and direction-of-movement settings; a style then recolours, re-sizes or
// replaces the symbols per affiliation group.
//
// The graphic is a cache: drawing uses the parts as they are and goes back to its renderer only when it is
// dirty (a new feature, identifier, field-name set or anchor of another shape). A rebuild copies the parts of
// a graphic the renderer builds afresh, takes its anchor (in the display's spatial reference), drops the
// symbols saved for restyling and applies the style again. Transforms move, scale and turn anchor, parts and
// label locations in place. It draws itself into bitmaps, pictures and image files through the host exporters.
#pragma once

#include <functional>

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/ViewWindow.h"

class TacticalGraphic : public CComObjectRootEx<CComSingleThreadModel>,
                        public CComCoClass<TacticalGraphic, &CLSID_TacticalGraphic>,
                        public ITacticalGraphic,
                        public ISupportErrorInfoImpl<&IID_ITacticalGraphic>,
                        public ICachedGraphic2,
                        public IFeatureGraphic,
                        public IExportGraphic,
                        public ILabeledGraphic,
                        public ICreateBitmap,
                        public ITacticalGraphic2,
                        public IDirectionAware,
                        public IClassID,
                        public ITransform2D {
 public:
  DECLARE_REGISTRY_RESOURCEID(113)
  BEGIN_COM_MAP(TacticalGraphic)
    COM_INTERFACE_ENTRY(ITacticalGraphic)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY2(ICachedGraphic, ICachedGraphic2)
    COM_INTERFACE_ENTRY(IFeatureGraphic)
    COM_INTERFACE_ENTRY(IExportGraphic)
    COM_INTERFACE_ENTRY(ILabeledGraphic)
    COM_INTERFACE_ENTRY(ICreateBitmap)
    COM_INTERFACE_ENTRY(ITacticalGraphic2)
    COM_INTERFACE_ENTRY(IDirectionAware)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(ICachedGraphic2)
    COM_INTERFACE_ENTRY(ITransform2D)
  END_COM_MAP()

  TacticalGraphic();
  // Makes the bag, the arrays, the sets and the direction line; fails when the line or its colour cannot be made.
  HRESULT FinalConstruct();
  // Empties the parts (also for those who still hold them), the arrays and the sets, and frees the identifier.
  void FinalRelease();

  // ITacticalGraphic, ITacticalGraphic2
  STDMETHOD(get_MessageString)(quolMessageStringType* messageString) override;
  STDMETHOD(put_MessageString)(quolMessageStringType* messageString) override;
  STDMETHOD(get_UID)(BSTR* uid) override;
  STDMETHOD(get_Geometries)(IGeometryBag** geometries) override;
  STDMETHOD(get_Symbols)(IArray** symbols) override;
  STDMETHOD(get_Renderer)(ITacticalGraphicRenderer** renderer) override;
  STDMETHOD(putref_Renderer)(ITacticalGraphicRenderer* renderer) override;
  STDMETHOD(get_Style)(ITacticalGraphicStyle** style) override;
  STDMETHOD(putref_Style)(ITacticalGraphicStyle* style) override;
  STDMETHOD(get_SymbolID)(BSTR* symbolId) override;

  // ICachedGraphic, ICachedGraphic2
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

  // IExportGraphic
  STDMETHOD(ExportToFile)(IDisplay* display, BSTR fileName, IEnvelope* extent, LONG symbolHeightInPixels,
                          LONG imageHeight, LONG imageWidth, double scaleBy, double resolution,
                          VARIANT_BOOL outputWorldFile, VARIANT_BOOL* succeeded) override;

  // ILabeledGraphic
  STDMETHOD(get_AttributeText)(ISet** attributeText) override;
  STDMETHOD(get_UseFonts)(VARIANT_BOOL* useFonts) override;
  STDMETHOD(put_ShowText)(VARIANT_BOOL showText) override;
  STDMETHOD(get_ShowText)(VARIANT_BOOL* showText) override;

  // ICreateBitmap
  STDMETHOD(DrawToDIB)(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                       OLE_HANDLE* bitmap) override;
  STDMETHOD(DrawToPicture)(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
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

 private:
  // Scheme "G", dimension "M" and one of the CBRN area and event function codes.
  bool isNuclearSIC() const;
  // Scheme "G", dimension "M" and one of the CBRN event codes that show a direction of movement.
  bool isDirectionEvent() const;
  // Takes the attribute texts of the rebuilt graphic (the same objects) when bound and drawn with fonts.
  void PopulateAttributeTextSet(ILabeledGraphic* ipLG);
  // Removes the spatial reference from the bag and its parts; swallows every failure.
  static void UnSpatRefHack(IGeometryBag* ipGeometryBag);
  // Recolours the marker layers of the marker fills at the head of a multi-layer fill; false when the fill is
  // not multi-layer.
  static bool isColorMultiLayerFillSymbol(IFillSymbol* ipFillSymbol, IColor* ipColor);
  // True for a multi-layer fill on a display whose scale ratio lies strictly between 0 and 1.
  static bool CheckForMultiLayerFillSymbolHack(IDisplay* ipDisplay, IFillSymbol* ipFillSymbol);
  void DrawDirectionIndicator(IDisplay* Display);
  HRESULT DrawParts(IDisplay* display);
  HRESULT DrawAttributeTexts(IDisplay* display);
  void DetermineCurrentExtent(IDisplay* pDisplay, IEnvelope** ppBounds);
  void CheckForUTM(IGeometryBag* bag);
  // The three transform steps shared by Move, MoveVector, Scale and Rotate: the anchor, the bag, then each
  // attribute text's location (with `eachText` on the text too).
  void TransformAll(const std::function<void(ITransform2D*)>& transform,
                    const std::function<void(IAttributeText*)>& eachText = nullptr);
  // Bounds with one rebuild when they come back empty; false when they stay empty.
  bool BoundsWithRetry(IDisplay* display, IEnvelope* bounds);
  // Applies the style; raises the failures that putref_Style reports as HRESULTs.
  HRESULT ApplyStyle(ITacticalGraphicStyle* style);
  HRESULT RebuildFromRenderer(IDisplay* display);
  void FreeMessageString();

  VARIANT_BOOL m_bIsValid = VARIANT_FALSE;
  VARIANT_BOOL m_bIsDirty = VARIANT_TRUE;
  VARIANT_BOOL m_bIsLocked = VARIANT_FALSE;
  CComPtr<IGeometry> m_ipGeometry;
  CComPtr<ISet> m_ipAttributeLabels;
  double m_dSize = 1.0;
  double m_dAngle = 0.0;
  bool m_bPointSizeInit = false;
  VARIANT_BOOL m_IsVisible = VARIANT_TRUE;
  LONG m_lOID = 0;
  CComPtr<IFeature> m_ipFeature;
  VARIANT_BOOL m_bFollowsFeature = VARIANT_FALSE;
  CComPtr<IPropertySet> m_ipFieldSet;
  CComBSTR m_sUID;
  quolMessageStringType m_tMessageString{};
  CComPtr<IGeometryBag> m_ipGeometryBag;
  CComPtr<IArray> m_ipSymbols;
  CComPtr<ICacheRenderer> m_ipRenderer;
  CComPtr<ITacticalGraphicStyle> m_ipStyle;
  CComPtr<IArray> m_ipSavedSymbols;
  CComPtr<IFillSymbol> m_ipFillSymbol;
  CComPtr<ILineSymbol> m_ipLineSymbol;
  CComPtr<IMarkerSymbol> m_ipMarkerSymbol;
  int m_iStyleOption = 0;
  CComPtr<ILineSymbol> m_ipDirectionLine;
  CComPtr<ISet> m_ipAttributeText;
  CComPtr<ITextSymbol> m_ipTextSymbol;
  VARIANT_BOOL m_bUseFonts = VARIANT_FALSE;
  VARIANT_BOOL m_bShowText = VARIANT_TRUE;
  VARIANT_BOOL m_bUseGDI = VARIANT_FALSE;
  double m_dDirection = 0.0;
  VARIANT_BOOL m_bDrawDirection = VARIANT_FALSE;
  CComBSTR m_sLocation;
  double m_dTextSize = 0.0;
  bool m_bStyleNeedsRefresh = true;
  // The window of the view the figures were last built for, once known.
  ViewWindow m_builtWindow;
  bool m_bBuiltWindowKnown = false;
  CComPtr<IEnvelope> m_ipCurrentBounds;
};
