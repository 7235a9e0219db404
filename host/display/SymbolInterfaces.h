// The host symbol object model. Sizes, widths and offsets are points; angles are degrees counter-clockwise.
// Getters of colours and sub-symbols return the stored object itself; setters store a copy (IClone), so a
// caller reads, changes and sets back. A null colour is refused with E_POINTER.
#pragma once

#include "host/display/DisplayInterfaces.h"

struct IFontDisp;
struct IPictureDisp;
struct IPolygon;

// The drawing protocol of every symbol. The host display calls it for symbols that are not its own.
QUOL_INTERFACE(ISymbol, "10218CA5-3CAD-499B-BF0F-54EB99C2CF6E");
struct ISymbol : IUnknown {
  // Records the device context and the transformation (taken as IDisplayTransformation) for Draw.
  STDMETHOD(SetupDC)(OLE_HANDLE hDC, ITransformation* transformation) PURE;
  STDMETHOD(ResetDC)() PURE;
  // E_POINTER for null; E_INVALIDARG for a geometry kind the symbol cannot draw (nothing is drawn).
  STDMETHOD(Draw)(IGeometry* geometry) PURE;
  // Fills `boundary` with the rectangle the drawing of `geometry` covers, in map units, as one ring of the
  // corners upper left, lower left, lower right, upper right. hDC may be 0.
  STDMETHOD(QueryBoundary)(OLE_HANDLE hDC, ITransformation* transformation, IGeometry* geometry,
                           IPolygon* boundary) PURE;
  // Raster operations are not supported: E_NOTIMPL.
  STDMETHOD(get_ROP2)(LONG* rop) PURE;
  STDMETHOD(put_ROP2)(LONG rop) PURE;
};
QUOL_SMARTPTR(ISymbol);

QUOL_INTERFACE(ILineSymbol, "DDC0F05A-1916-4E5D-A840-6CA6095296E0");
struct ILineSymbol : IUnknown {
  STDMETHOD(get_Color)(IColor** color) PURE;
  STDMETHOD(put_Color)(IColor* color) PURE;
  // Points; 0 draws the thinnest line the device has; negative widths are refused.
  STDMETHOD(get_Width)(double* width) PURE;
  STDMETHOD(put_Width)(double width) PURE;
};
QUOL_SMARTPTR(ILineSymbol);

QUOL_INTERFACE(ISimpleLineSymbol, "C7B316A8-805C-4AC1-8A93-1A3C583CE5C6");
struct ISimpleLineSymbol : ILineSymbol {
  STDMETHOD(get_Style)(vexoSimpleLineStyle* style) PURE;
  STDMETHOD(put_Style)(vexoSimpleLineStyle style) PURE;
};
QUOL_SMARTPTR(ISimpleLineSymbol);

// A dash pattern: marks and gaps in units of Interval × line width (points). No elements, or no gap at all,
// draws a solid line.
QUOL_INTERFACE(ITemplate, "AEF358B0-E135-4CDE-A540-BB2C80F08C09");
struct ITemplate : IUnknown {
  STDMETHOD(get_Interval)(double* interval) PURE;
  STDMETHOD(put_Interval)(double interval) PURE;
  STDMETHOD(AddPatternElement)(double mark, double gap) PURE;
  STDMETHOD(get_PatternElementCount)(LONG* count) PURE;
  STDMETHOD(QueryPatternElement)(LONG index, double* mark, double* gap) PURE;
  STDMETHOD(ClearPatternElements)() PURE;
};
QUOL_SMARTPTR(ITemplate);

QUOL_INTERFACE(ILineProperties, "3BC64F6F-E4C3-4C41-92CC-4E43A8874629");
struct ILineProperties : IUnknown {
  // Points to the right of the line's direction (negative: to the left).
  STDMETHOD(get_Offset)(double* offset) PURE;
  STDMETHOD(put_Offset)(double offset) PURE;
  // Null: solid.
  STDMETHOD(get_Template)(ITemplate** pattern) PURE;
  STDMETHOD(putref_Template)(ITemplate* pattern) PURE;
};
QUOL_SMARTPTR(ILineProperties);

QUOL_INTERFACE(ICartographicLineSymbol, "E74D6909-47EA-4412-8B36-96B3C043C46B");
struct ICartographicLineSymbol : ILineSymbol {
  STDMETHOD(get_Cap)(vexoLineCapStyle* cap) PURE;
  STDMETHOD(put_Cap)(vexoLineCapStyle cap) PURE;
  STDMETHOD(get_Join)(vexoLineJoinStyle* join) PURE;
  STDMETHOD(put_Join)(vexoLineJoinStyle join) PURE;
  STDMETHOD(get_MiterLimit)(double* limit) PURE;
  STDMETHOD(put_MiterLimit)(double limit) PURE;
};
QUOL_SMARTPTR(ICartographicLineSymbol);

struct IMarkerSymbol;

// Copies of a marker along a line, each turned with the line where it stands: one at the middle of every mark
// of the template (ILineProperties; lengths in Interval × the marker's size), or, without one, a marker's
// size apart from the line's start. The line's offset moves them sideways. Width and colour are the marker's.
QUOL_INTERFACE(IMarkerLineSymbol, "EE9DB0D6-AEF6-4965-8FF3-F4C547E383B2");
struct IMarkerLineSymbol : ILineSymbol {
  STDMETHOD(get_MarkerSymbol)(IMarkerSymbol** marker) PURE;
  STDMETHOD(put_MarkerSymbol)(IMarkerSymbol* marker) PURE;
};
QUOL_SMARTPTR(IMarkerLineSymbol);

// Layers are drawn from the last to the first, so layer 0 lies on top.
QUOL_INTERFACE(IMultiLayerLineSymbol, "8ACAD327-3CBA-47E4-A4FD-6AC979D2BAAC");
struct IMultiLayerLineSymbol : ILineSymbol {
  STDMETHOD(get_LayerCount)(LONG* count) PURE;
  STDMETHOD(get_Layer)(LONG index, ILineSymbol** layer) PURE;
  // Adds the symbol itself (not a copy) on top.
  STDMETHOD(AddLayer)(ILineSymbol* layer) PURE;
  STDMETHOD(DeleteLayer)(ILineSymbol* layer) PURE;
  STDMETHOD(ClearLayers)() PURE;
};
QUOL_SMARTPTR(IMultiLayerLineSymbol);

QUOL_INTERFACE(IFillSymbol, "0E9F9B18-01B8-4BE8-B576-556922A51750");
struct IFillSymbol : IUnknown {
  STDMETHOD(get_Color)(IColor** color) PURE;
  STDMETHOD(put_Color)(IColor* color) PURE;
  // The border; null means none.
  STDMETHOD(get_Outline)(ILineSymbol** outline) PURE;
  STDMETHOD(put_Outline)(ILineSymbol* outline) PURE;
};
QUOL_SMARTPTR(IFillSymbol);

// Hatches are one-pixel-wide lines of the fill colour, 8 points apart, over a transparent background.
QUOL_INTERFACE(ISimpleFillSymbol, "6B10A1D7-980C-45FA-A45B-8C71B25FB6FE");
struct ISimpleFillSymbol : IFillSymbol {
  STDMETHOD(get_Style)(vexoSimpleFillStyle* style) PURE;
  STDMETHOD(put_Style)(vexoSimpleFillStyle style) PURE;
};
QUOL_SMARTPTR(ISimpleFillSymbol);

// The area covered by copies of a marker on a grid (separations and offsets in points).
QUOL_INTERFACE(IMarkerFillSymbol, "BCA41576-0EC9-413C-87F5-D1BCF0D18EBC");
struct IMarkerFillSymbol : IFillSymbol {
  STDMETHOD(get_Style)(vexoMarkerFillStyle* style) PURE;
  STDMETHOD(put_Style)(vexoMarkerFillStyle style) PURE;
  STDMETHOD(get_MarkerSymbol)(IMarkerSymbol** marker) PURE;
  STDMETHOD(put_MarkerSymbol)(IMarkerSymbol* marker) PURE;
  STDMETHOD(get_XSeparation)(double* separation) PURE;
  STDMETHOD(put_XSeparation)(double separation) PURE;
  STDMETHOD(get_YSeparation)(double* separation) PURE;
  STDMETHOD(put_YSeparation)(double separation) PURE;
  STDMETHOD(get_XOffset)(double* offset) PURE;
  STDMETHOD(put_XOffset)(double offset) PURE;
  STDMETHOD(get_YOffset)(double* offset) PURE;
  STDMETHOD(put_YOffset)(double offset) PURE;
};
QUOL_SMARTPTR(IMarkerFillSymbol);

QUOL_INTERFACE(IMultiLayerFillSymbol, "5E4248D1-1984-4F91-B5FC-B8C1E9306456");
struct IMultiLayerFillSymbol : IFillSymbol {
  STDMETHOD(get_LayerCount)(LONG* count) PURE;
  STDMETHOD(get_Layer)(LONG index, IFillSymbol** layer) PURE;
  STDMETHOD(AddLayer)(IFillSymbol* layer) PURE;
  STDMETHOD(DeleteLayer)(IFillSymbol* layer) PURE;
  STDMETHOD(ClearLayers)() PURE;
};
QUOL_SMARTPTR(IMultiLayerFillSymbol);

// A marker: Size is its full height in points, Angle turns it, offsets move it (y up).
QUOL_INTERFACE(IMarkerSymbol, "4865A1F0-053A-471E-BD8E-74335E21FFF4");
struct IMarkerSymbol : IUnknown {
  STDMETHOD(get_Size)(double* size) PURE;
  STDMETHOD(put_Size)(double size) PURE;
  STDMETHOD(get_Color)(IColor** color) PURE;
  STDMETHOD(put_Color)(IColor* color) PURE;
  STDMETHOD(get_Angle)(double* angle) PURE;
  STDMETHOD(put_Angle)(double angle) PURE;
  STDMETHOD(get_XOffset)(double* offset) PURE;
  STDMETHOD(put_XOffset)(double offset) PURE;
  STDMETHOD(get_YOffset)(double* offset) PURE;
  STDMETHOD(put_YOffset)(double offset) PURE;
};
QUOL_SMARTPTR(IMarkerSymbol);

QUOL_INTERFACE(ISimpleMarkerSymbol, "BF7629E6-2D93-4B0B-ACA6-FBA0ED1EA285");
struct ISimpleMarkerSymbol : IMarkerSymbol {
  STDMETHOD(get_Style)(vexoSimpleMarkerStyle* style) PURE;
  STDMETHOD(put_Style)(vexoSimpleMarkerStyle style) PURE;
  // A border around circles, squares and diamonds.
  STDMETHOD(get_Outline)(VARIANT_BOOL* outline) PURE;
  STDMETHOD(put_Outline)(VARIANT_BOOL outline) PURE;
  STDMETHOD(get_OutlineSize)(double* size) PURE;
  STDMETHOD(put_OutlineSize)(double size) PURE;
  STDMETHOD(get_OutlineColor)(IColor** color) PURE;
  STDMETHOD(put_OutlineColor)(IColor* color) PURE;
};
QUOL_SMARTPTR(ISimpleMarkerSymbol);

// One character of a font, its ink centred on the point. The drawn size is the marker's Size (the font's
// own size is not used).
QUOL_INTERFACE(ICharacterMarkerSymbol, "3972A329-F906-42B8-98CA-1AF6270E944D");
struct ICharacterMarkerSymbol : IMarkerSymbol {
  STDMETHOD(get_Font)(IFontDisp** font) PURE;
  STDMETHOD(put_Font)(IFontDisp* font) PURE;
  STDMETHOD(get_CharacterIndex)(LONG* code) PURE;
  STDMETHOD(put_CharacterIndex)(LONG code) PURE;
};
QUOL_SMARTPTR(ICharacterMarkerSymbol);

// A bitmap marker Size points high; pixels of the transparency colour are not drawn.
QUOL_INTERFACE(IPictureMarkerSymbol, "A4DFF135-CF97-4622-B592-76FC5265DF9A");
struct IPictureMarkerSymbol : IMarkerSymbol {
  STDMETHOD(get_Picture)(IPictureDisp** picture) PURE;
  STDMETHOD(putref_Picture)(IPictureDisp* picture) PURE;
  STDMETHOD(get_BackgroundColor)(IColor** color) PURE;
  STDMETHOD(put_BackgroundColor)(IColor* color) PURE;
  STDMETHOD(get_BitmapTransparencyColor)(IColor** color) PURE;
  STDMETHOD(put_BitmapTransparencyColor)(IColor* color) PURE;
  STDMETHOD(get_SwapForeGroundBackGroundColor)(VARIANT_BOOL* swap) PURE;
  STDMETHOD(put_SwapForeGroundBackGroundColor)(VARIANT_BOOL swap) PURE;
  STDMETHOD(CreateMarkerSymbolFromFile)(LONG pictureType, BSTR fileName) PURE;
};
QUOL_SMARTPTR(IPictureMarkerSymbol);

QUOL_INTERFACE(IMultiLayerMarkerSymbol, "892FBBB4-5AB7-4604-982B-F03AAA5CE183");
struct IMultiLayerMarkerSymbol : IMarkerSymbol {
  STDMETHOD(get_LayerCount)(LONG* count) PURE;
  STDMETHOD(get_Layer)(LONG index, IMarkerSymbol** layer) PURE;
  STDMETHOD(AddLayer)(IMarkerSymbol* layer) PURE;
  STDMETHOD(DeleteLayer)(IMarkerSymbol* layer) PURE;
  STDMETHOD(ClearLayers)() PURE;
};
QUOL_SMARTPTR(IMultiLayerMarkerSymbol);

// Text at a point: font, size in points, colour, angle in degrees and the alignment of the anchor point.
QUOL_INTERFACE(ITextSymbol, "A50885AE-97E0-446C-A5FE-4D5F328F5B8B");
struct ITextSymbol : IUnknown {
  STDMETHOD(get_Font)(IFontDisp** font) PURE;
  STDMETHOD(put_Font)(IFontDisp* font) PURE;
  STDMETHOD(get_Size)(double* size) PURE;
  STDMETHOD(put_Size)(double size) PURE;
  STDMETHOD(get_Color)(IColor** color) PURE;
  STDMETHOD(put_Color)(IColor* color) PURE;
  STDMETHOD(get_Angle)(double* angle) PURE;
  STDMETHOD(put_Angle)(double angle) PURE;
  STDMETHOD(get_HorizontalAlignment)(vexoTextHorizontalAlignment* alignment) PURE;
  STDMETHOD(put_HorizontalAlignment)(vexoTextHorizontalAlignment alignment) PURE;
  STDMETHOD(get_VerticalAlignment)(vexoTextVerticalAlignment* alignment) PURE;
  STDMETHOD(put_VerticalAlignment)(vexoTextVerticalAlignment alignment) PURE;
  STDMETHOD(get_RightToLeft)(VARIANT_BOOL* rightToLeft) PURE;
  STDMETHOD(put_RightToLeft)(VARIANT_BOOL rightToLeft) PURE;
  STDMETHOD(get_Text)(BSTR* text) PURE;
  STDMETHOD(put_Text)(BSTR text) PURE;
  // Width and height of `text` in points (advance width; ascent plus descent). hDC may be 0.
  STDMETHOD(GetTextSize)(OLE_HANDLE hDC, ITransformation* transformation, BSTR text, double* xSize,
                         double* ySize) PURE;
};
QUOL_SMARTPTR(ITextSymbol);

// A text symbol's halo: a band of the halo colour around the letters and under them, HaloSize points wide
// (0, the default, for none; white unless given), that keeps the text legible on any ground.
QUOL_INTERFACE(ITextHalo, "9AF50705-D51F-42E0-88B2-F6585E83C06C");
struct ITextHalo : IUnknown {
  STDMETHOD(get_HaloSize)(double* size) PURE;
  STDMETHOD(put_HaloSize)(double size) PURE;
  STDMETHOD(get_HaloColor)(IColor** color) PURE;
  STDMETHOD(put_HaloColor)(IColor* color) PURE;
};
QUOL_SMARTPTR(ITextHalo);
