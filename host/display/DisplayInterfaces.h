// The host display object model: colours, the display transformation, displays and their filters, and
// cancel trackers.
//
// Units: map units are those of the spatial reference; device units are pixels of the device frame, y
// growing downwards; symbol sizes are points (1/72 inch), and pixels = points / 72 × resolution (dpi).
#pragma once

#include <vector>

#include "host/base/HostBase.h"
#include "host/display/DisplayEnums.h"
#include "host/geometry/GeometryInterfaces.h"

struct ISet;
struct ISymbol;

// A colour: the packed RGB value (red in the low byte: R + 256·G + 65536·B) and a transparency byte that is
// read as alpha (255 opaque, 0 invisible).
QUOL_INTERFACE(IColor, "FE8E543B-24CB-479C-A073-4D74050FE8CE");
struct IColor : IUnknown {
  STDMETHOD(get_RGB)(LONG* rgb) PURE;
  STDMETHOD(put_RGB)(LONG rgb) PURE;
  STDMETHOD(get_Transparency)(BYTE* alpha) PURE;
  STDMETHOD(put_Transparency)(BYTE alpha) PURE;
};
QUOL_SMARTPTR(IColor);

// The channels of an RGB colour (0..255; values outside are clamped).
QUOL_INTERFACE(IRgbColor, "777D6920-666B-4468-BDEE-7BE31C0AFFF4");
struct IRgbColor : IColor {
  STDMETHOD(get_Red)(LONG* red) PURE;
  STDMETHOD(put_Red)(LONG red) PURE;
  STDMETHOD(get_Green)(LONG* green) PURE;
  STDMETHOD(put_Green)(LONG green) PURE;
  STDMETHOD(get_Blue)(LONG* blue) PURE;
  STDMETHOD(put_Blue)(LONG blue) PURE;
};
QUOL_SMARTPTR(IRgbColor);

// Maps map coordinates onto a device frame. The visible bounds are fitted into the frame keeping their
// aspect (the fitted bounds grow the short side about the centre), turned by the rotation (degrees,
// counter-clockwise on the device) about their centre. An inverted frame (top > bottom) is normalised; map y
// always points up. ITransformation's forward direction is map to device.
QUOL_INTERFACE(IDisplayTransformation, "7336697D-27AB-4172-A4F1-09B93E5251AC");
struct IDisplayTransformation : ITransformation {
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) PURE;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) PURE;
  // Copies in and out; a new transformation shows (0, 0)–(100, 100) on the frame (0, 0, 100, 100).
  STDMETHOD(get_VisibleBounds)(IEnvelope** bounds) PURE;
  STDMETHOD(put_VisibleBounds)(IEnvelope* bounds) PURE;
  // The full extent of the data (kept, not used for the mapping); empty until set.
  STDMETHOD(get_Bounds)(IEnvelope** bounds) PURE;
  STDMETHOD(put_Bounds)(IEnvelope* bounds) PURE;
  STDMETHOD(get_FittedBounds)(IEnvelope** bounds) PURE;
  STDMETHOD(get_DeviceFrame)(tagRECT* frame) PURE;
  STDMETHOD(put_DeviceFrame)(tagRECT* frame) PURE;
  // Dots per inch (96 until set; values that are not positive numbers are refused).
  STDMETHOD(get_Resolution)(double* dpi) PURE;
  STDMETHOD(put_Resolution)(double dpi) PURE;
  // When not 0, symbol sizes scale by reference scale / scale ratio.
  STDMETHOD(get_ReferenceScale)(double* scale) PURE;
  STDMETHOD(put_ReferenceScale)(double scale) PURE;
  // Map units per device unit in metres over the device's metres (units of a geographic reference count
  // 111319.49 m per degree). Setting it zooms the visible bounds about their centre.
  STDMETHOD(get_ScaleRatio)(double* ratio) PURE;
  STDMETHOD(put_ScaleRatio)(double ratio) PURE;
  STDMETHOD(get_Rotation)(double* degrees) PURE;
  STDMETHOD(put_Rotation)(double degrees) PURE;
  // Map point to the device pixel (rounded) and back (the map point of the pixel's corner).
  STDMETHOD(FromMapPoint)(IPoint* map, LONG* x, LONG* y) PURE;
  STDMETHOD(ToMapPoint)(LONG x, LONG y, IPoint** map) PURE;
  // Exact conversions of coordinates.
  STDMETHOD(FromMapCoords)(double x, double y, double* deviceX, double* deviceY) PURE;
  STDMETHOD(ToMapCoords)(double deviceX, double deviceY, double* x, double* y) PURE;
  // Distances: points to map units and back (the reference scale applies).
  STDMETHOD(FromPoints)(double points, double* mapDistance) PURE;
  STDMETHOD(ToPoints)(double mapDistance, double* points) PURE;
  // vexoTransformToDevice: map envelope to the device rectangle around it; vexoTransformToMap: device
  // rectangle to the map envelope around it (fills `map`).
  STDMETHOD(TransformRect)(IEnvelope* map, tagRECT* device, LONG flags) PURE;
};
QUOL_SMARTPTR(IDisplayTransformation);

QUOL_INTERFACE(IDisplayFilter, "1771B5B9-7EB5-4A45-9371-F932846E23B7");
struct IDisplayFilter : IUnknown {
  STDMETHOD(get_Name)(BSTR* name) PURE;
};
QUOL_SMARTPTR(IDisplayFilter);

// Everything drawn while the filter is installed is composited at Transparency / 255 (255 opaque).
QUOL_INTERFACE(ITransparencyDisplayFilter, "1DE06E83-DBA4-4890-AA49-895D88EC3F12");
struct ITransparencyDisplayFilter : IDisplayFilter {
  STDMETHOD(get_Transparency)(SHORT* alpha) PURE;
  STDMETHOD(put_Transparency)(SHORT alpha) PURE;
};
QUOL_SMARTPTR(ITransparencyDisplayFilter);

// A drawing target. Draw calls paint the current symbol on the pixels of the device context given to
// StartDrawing, in call order; between FinishDrawing and the next StartDrawing (and with device context 0)
// they draw nothing and succeed. SetSymbol(null) keeps the current symbol. Host symbols draw themselves; any
// other symbol is called back: SetupDC(hDC, transformation), Draw once per part (once per point of a
// multipoint, once per member of a bag, else the geometry itself), ResetDC.
QUOL_INTERFACE(IDisplay, "47AB054E-70BC-4AC6-A4C5-49E1FCAF0310");
struct IDisplay : IUnknown {
  STDMETHOD(get_DisplayTransformation)(IDisplayTransformation** transformation) PURE;
  // Shares the transformation given (the very object).
  STDMETHOD(put_DisplayTransformation)(IDisplayTransformation* transformation) PURE;
  STDMETHOD(get_ClipEnvelope)(IEnvelope** clip) PURE;
  STDMETHOD(get_ClipEnvelopes)(ISet** clips) PURE;
  STDMETHOD(get_ClipGeometry)(IGeometry** clip) PURE;
  STDMETHOD(put_ClipGeometry)(IGeometry* clip) PURE;
  STDMETHOD(get_SuppressEvents)(VARIANT_BOOL* suppress) PURE;
  STDMETHOD(put_SuppressEvents)(VARIANT_BOOL suppress) PURE;
  STDMETHOD(get_Filter)(IDisplayFilter** filter) PURE;
  STDMETHOD(putref_Filter)(IDisplayFilter* filter) PURE;
  STDMETHOD(get_hPalette)(OLE_HANDLE* palette) PURE;
  STDMETHOD(put_hPalette)(OLE_HANDLE palette) PURE;
  // hDC may be 0: drawing then shows nothing, measuring still works. cacheID is kept, not used.
  STDMETHOD(StartDrawing)(OLE_HANDLE hDC, SHORT cacheID) PURE;
  // The device context of the current drawing; 0 outside one.
  STDMETHOD(get_hDC)(OLE_HANDLE* hDC) PURE;
  STDMETHOD(FinishDrawing)() PURE;
  STDMETHOD(Progress)(LONG vertexCount) PURE;
  STDMETHOD(DrawPoint)(IGeometry* point) PURE;
  STDMETHOD(DrawMultipoint)(IGeometry* multipoint) PURE;
  STDMETHOD(DrawRectangle)(IEnvelope* rectangle) PURE;
  STDMETHOD(DrawPolyline)(IGeometry* polyline) PURE;
  STDMETHOD(DrawPolygon)(IGeometry* polygon) PURE;
  // The current text symbol writes `text` at a point.
  STDMETHOD(DrawText)(IGeometry* point, BSTR text) PURE;
  STDMETHOD(SetSymbol)(ISymbol* symbol) PURE;
  STDMETHOD(get_IlluminationProps)(IUnknown** properties) PURE;
  STDMETHOD(put_IlluminationProps)(IUnknown* properties) PURE;
};
QUOL_SMARTPTR(IDisplay);

QUOL_INTERFACE(IScreenDisplay, "486C1AD9-2699-4AEC-A50B-5151860B30C1");
struct IScreenDisplay : IDisplay {
  // Asks for a redraw of `rect` (null: everything) of cache `cacheID` (-2: all caches).
  STDMETHOD(Invalidate)(IEnvelope* rect, VARIANT_BOOL erase, SHORT cacheID) PURE;
  // How many invalidations were asked for since the display was made.
  STDMETHOD(get_InvalidateCount)(LONG* count) PURE;
};
QUOL_SMARTPTR(IScreenDisplay);

// Pictures kept by a display for the length of one drawing (from StartDrawing to FinishDrawing): what is
// drawn between BeginPicture and EndPicture goes onto a picture of its own in device pixels, which
// StampPicture copies with one blit wherever the same key is drawn again. A picture is made for its anchor's
// place to a half pixel and copied at whole pixels from there, so that a stamp stands within a quarter of a
// pixel of the drawing it stands for. The key names what the picture depends on besides its place: the
// objects (by identity), the symbols drawn with (by value: class and persisted form, so that equal symbols
// of distinct objects share pictures) and numbers. Objects and symbols are held while the picture is kept;
// their state must not change during the drawing.
struct PictureKey {
  std::vector<IUnknown*> objects;
  std::vector<double> numbers;
  std::vector<IUnknown*> symbols;
};

QUOL_INTERFACE(IPictureDisplay, "1EC7AAA6-2B20-4CD4-90D2-B2976BF1AB68");
struct IPictureDisplay : IUnknown {
  // Copies the picture of the key anchored at the map point (x, y): S_FALSE when none is kept (nothing drawn).
  STDMETHOD(StampPicture)(const PictureKey* key, double x, double y) PURE;
  // Starts the picture of the key anchored at (x, y) over the map extent `bounds` widened by `padPoints`
  // all round: S_FALSE when the display keeps no picture now (not drawing, a filter installed, no room left).
  STDMETHOD(BeginPicture)(const PictureKey* key, double x, double y, IEnvelope* bounds, double padPoints) PURE;
  // Ends the picture, keeps it and stamps it: S_FALSE when something drawn for it cannot go onto a picture
  // (a symbol of another library), and then nothing was drawn or kept.
  STDMETHOD(EndPicture)() PURE;
};
QUOL_SMARTPTR(IPictureDisplay);

// Asked by long drawings whether to go on.
QUOL_INTERFACE(ITrackCancel, "D733797B-78A5-4073-B83C-C3359D3BEC7D");
struct ITrackCancel : IUnknown {
  STDMETHOD(Cancel)() PURE;
  STDMETHOD(Reset)() PURE;
  // VARIANT_FALSE once Cancel was called (until Reset).
  STDMETHOD(Continue)(VARIANT_BOOL* keepGoing) PURE;
  STDMETHOD(get_ContinueCount)(LONG* count) PURE;
};
QUOL_SMARTPTR(ITrackCancel);
