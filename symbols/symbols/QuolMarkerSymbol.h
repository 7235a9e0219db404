// QuolMarkerSymbol: the host marker symbol that draws one military symbol from a 15-character identifier: a
// force-element graphic for identifiers beginning "S" or "O", else a point tactical graphic of the first
// tactical renderer that accepts it (a force-element graphic when none does). The graphic is made from the
// identifier, standard, fill and frame switches, custom fill colour and labels, and kept until one of them
// changes; size, angle and offsets (points and degrees) are applied at every draw.
//
// Stream form after the 4-byte version 9300: ShowFill, ShowFrame, ShowIcon (2 bytes each), HeightScale
// (double), a presence byte and the boundary polygon, Style (4 bytes), SymbolID and UID (counted strings),
// TextSize (double), presence bytes with the label and user-data property sets, Size, Angle, XOffset, YOffset
// (doubles), a presence byte and the custom RGB colour. XML type "QuolMarkerSymbol".
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "host/carto/ElementInterfaces.h"
#include "host/display/HostDisplay.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"
#include "symbols/module/ClassIdImpl.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/SymbolClassIds.h"
#include "typelib/SymbolDispatch.h"

class QuolMarkerSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<QuolMarkerSymbol, &CLSID_QuolMarkerSymbol>,
                         public IDispatchImpl<IQuolMarkerSymbol>,
                         public IDispatchImpl<IQuolSymbol>,
                         public IClassIDImpl<&CLSID_QuolMarkerSymbol>,
                         public ISymbol,
                         public IClone,
                         public IPersistStream,
                         public IXMLSerialize,
                         public IDispatchImpl<IQuolSymbolImportExport>,
                         public IPictureMarkerSymbol {
 public:
  DECLARE_REGISTRY_RESOURCEID(101)
  BEGIN_COM_MAP(QuolMarkerSymbol)
    COM_INTERFACE_ENTRY(IQuolMarkerSymbol)
    COM_INTERFACE_ENTRY2(IDispatch, IQuolMarkerSymbol)
    COM_INTERFACE_ENTRY(IQuolSymbol)
    COM_INTERFACE_ENTRY2(IMarkerSymbol, IPictureMarkerSymbol)
    COM_INTERFACE_ENTRY(ISymbol)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IXMLSerialize)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(IQuolSymbolImportExport)
    COM_INTERFACE_ENTRY(IPictureMarkerSymbol)
  END_COM_MAP()

  QuolMarkerSymbol();
  ~QuolMarkerSymbol();
  HRESULT FinalConstruct();
  void FinalRelease();

  // IQuolMarkerSymbol
  STDMETHOD(get_ShowFill)(VARIANT_BOOL* showFill) override;
  STDMETHOD(put_ShowFill)(VARIANT_BOOL showFill) override;
  STDMETHOD(get_ShowFrame)(VARIANT_BOOL* showFrame) override;
  STDMETHOD(put_ShowFrame)(VARIANT_BOOL showFrame) override;
  STDMETHOD(get_ShowIcon)(VARIANT_BOOL* showIcon) override;
  STDMETHOD(put_ShowIcon)(VARIANT_BOOL showIcon) override;
  STDMETHOD(get_HeightScale)(double* heightScale) override;
  STDMETHOD(get_Boundary)(IPolygon** boundary) override;

  // IQuolSymbol
  STDMETHOD(get_Style)(quolSymbologyStyleEnum* style) override;
  STDMETHOD(put_Style)(quolSymbologyStyleEnum style) override;
  STDMETHOD(get_SymbolID)(BSTR* symbolId) override;
  STDMETHOD(put_SymbolID)(BSTR symbolId) override;
  STDMETHOD(get_TextLabels)(IPropertySet** textLabels) override;
  STDMETHOD(put_TextLabels)(IPropertySet* textLabels) override;
  STDMETHOD(get_UID)(BSTR* uid) override;
  STDMETHOD(put_UID)(BSTR uid) override;
  STDMETHOD(get_TextSize)(double* textSize) override;
  STDMETHOD(put_TextSize)(double textSize) override;
  STDMETHOD(get_LastGeometry)(IGeometry** lastGeometry) override;
  STDMETHOD(get_UserData)(IPropertySet** userData) override;
  STDMETHOD(put_UserData)(IPropertySet* userData) override;

  // ISymbol
  STDMETHOD(SetupDC)(OLE_HANDLE hDC, ITransformation* transformation) override;
  STDMETHOD(ResetDC)() override;
  STDMETHOD(Draw)(IGeometry* geometry) override;
  STDMETHOD(QueryBoundary)(OLE_HANDLE hDC, ITransformation* transformation, IGeometry* geometry,
                           IPolygon* boundary) override;
  STDMETHOD(get_ROP2)(LONG* rop) override;
  STDMETHOD(put_ROP2)(LONG rop) override;

  // IMarkerSymbol
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;
  STDMETHOD(get_Color)(IColor** color) override;
  STDMETHOD(put_Color)(IColor* color) override;
  STDMETHOD(get_Angle)(double* angle) override;
  STDMETHOD(put_Angle)(double angle) override;
  STDMETHOD(get_XOffset)(double* offset) override;
  STDMETHOD(put_XOffset)(double offset) override;
  STDMETHOD(get_YOffset)(double* offset) override;
  STDMETHOD(put_YOffset)(double offset) override;

  // IPictureMarkerSymbol
  STDMETHOD(get_Picture)(IPictureDisp** picture) override;
  STDMETHOD(putref_Picture)(IPictureDisp* picture) override;
  STDMETHOD(get_BackgroundColor)(IColor** color) override;
  STDMETHOD(put_BackgroundColor)(IColor* color) override;
  STDMETHOD(get_BitmapTransparencyColor)(IColor** color) override;
  STDMETHOD(put_BitmapTransparencyColor)(IColor* color) override;
  STDMETHOD(get_SwapForeGroundBackGroundColor)(VARIANT_BOOL* swap) override;
  STDMETHOD(put_SwapForeGroundBackGroundColor)(VARIANT_BOOL swap) override;
  STDMETHOD(CreateMarkerSymbolFromFile)(LONG pictureType, BSTR fileName) override;

  // IClone
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IXMLSerialize
  STDMETHOD(Serialize)(IXMLSerializeData* data) override;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override;

  // IQuolSymbolImportExport
  STDMETHOD(FromCachedGraphic)(IUnknown* graphic) override;
  STDMETHOD(ToCachedGraphic)(IGeometry* geometry, IUnknown** graphic) override;
  STDMETHOD(ToImageFile)(IGeometry* geometry, BSTR fileName, LONG width, LONG height) override;
  STDMETHOD(ToBitmapHandle)(IGeometry* geometry, LONG width, LONG height, OLE_HANDLE* bitmap) override;

  // The bitmap edge a size falls into: 32 pixels up to 16 points, 64 below 48, else 128 (NaN included).
  static LONG GetBitmapSizeCategory(double size);

 private:
  void InvalidateQuolGraphic();
  // The four affiliation lines made 2 wide (E_POINTER for a missing one), and the twelve frame fills' outlines.
  static void MakeLinesThicker(IFEGraphicStylePtr style);
  static void MakeFillsThicker(IFEGraphicStylePtr style);

  // The cached graphic (QuolMarkerSymbolGraphic.cpp); every operation raises its failure.
  void ReloadQuolGraphic(IPointPtr point);
  ICachedGraphicPtr MakeCurrentCachedGraphic(IPointPtr point);
  ICachedGraphicPtr MakeCurrentFECachedGraphic();
  ICachedGraphicPtr MakeCurrentTGCachedGraphic(IPointPtr point);
  bool CheckSetDirection(IFEGraphicPtr graphic, bool set);
  void CustomizeQuolGraphic();
  void RotateTG(ITacticalGraphicPtr graphic, double angle);
  // The labels with "Symbol_ID" for a graphic to be made from: a copy of the symbol's own set.
  IPropertySetPtr LabelsForGraphic();

  // Drawing (QuolMarkerSymbolDrawing.cpp).
  void DrawCachedGraphic(IPointPtr point);
  // Makes the graphic when there is none and places it at the moved point with the angle and the size
  // converted with the transformation (at most half the width of its fitted bounds).
  void PlaceGraphic(IPointPtr moved, IDisplayTransformationPtr transformation);
  // A copy of the point moved by the offsets converted with the transformation.
  IPointPtr OffsetPoint(IPointPtr point, IDisplayTransformationPtr transformation) const;
  // The rectangle of the symbol at the point, computed on a memory device context.
  void ComputeBoundary(IDisplayTransformationPtr transformation, IPointPtr point);

  // Image export (QuolMarkerSymbolExport.cpp): the symbol drawn at the centre of the exporter's image, of the
  // pixel size given or (with a size of 0) of the symbol's measured size and a half; the bitmap of a BMP
  // exporter when `bitmap` is given.
  HRESULT RenderImage(IExportPtr exporter, LONG width, LONG height, OLE_HANDLE* bitmap);

  VARIANT_BOOL m_ShowFill = VARIANT_TRUE;
  VARIANT_BOOL m_ShowFrame = VARIANT_TRUE;
  VARIANT_BOOL m_ShowIcon = VARIANT_TRUE;
  double m_HeightScale = 1.0;
  IPolygonPtr m_Boundary;
  IPropertySetPtr m_TextLabels;
  quolSymbologyStyleEnum m_Style = quolSS2525B;
  CComBSTR m_SymbolID;
  CComBSTR m_UID;
  double m_TextSize = -1.0;
  IPropertySetPtr m_UserData;
  HBITMAP m_hBMP = 0;
  HDC m_hdcBMP = 0;
  HBITMAP m_hOldBMP = 0;
  IColorPtr m_BckColor;
  COLORREF m_Transparent = RGB(254, 254, 254);
  ICachedGraphicPtr m_QuolGraphic;
  IDisplayPtr m_SimpleDisplay;
  LONG m_BmpSize = 64;
  double m_TGTextSize = 0;
  bool m_isFE = false;
  HDC m_CurrentDC = 0;
  IDisplayTransformationPtr m_DT;
  // The transformation the stored boundary was measured with, and its half width and height in map units.
  IDisplayTransformationPtr m_BoundaryDT;
  double m_BoundaryHalfWidth = 0;
  double m_BoundaryHalfHeight = 0;
  double m_BoundarySize = 0;
  double m_Size = 32.0;
  double m_Angle = 0;
  double m_XOffset = 0;
  double m_YOffset = 0;
  IRgbColorPtr m_CustomFillColor;
  bool m_IsDirty = false;
  // Set while an image of a symbol of 16 points or less is drawn enlarged: it draws without labels.
  bool m_HideLabelsForImage = false;
};
