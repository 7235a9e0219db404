// What a host symbol draws with: a Cairo context in device pixels (null when nothing is to be painted), the
// map-to-device mapping of the display transformation and the size of a point in pixels. Also the helpers
// that turn geometry into device paths and colours into Cairo sources.
#pragma once

#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComPtr.h"

struct _cairo;

namespace hostdisplay {

struct DevicePoint {
  double x;
  double y;
};

struct DevicePart {
  std::vector<DevicePoint> points;
  bool closed = false;  // a ring
  bool isPoints = false;  // unconnected points of a point or multipoint
  double start = 0;  // length before its first point along the part it was cut from
};

struct DrawContext {
  _cairo* cr = nullptr;
  double affine[6] = {1, 0, 0, 0, 1, 0};  // map to device: x' = a0 x + a1 y + a2, y' = a3 x + a4 y + a5
  double pixelsPerPoint = 96.0 / 72.0;    // with the reference scale applied
  double mapTolerance = 0.25;             // flattening tolerance in map units (a quarter pixel)
  double rotation = 0;                    // radians the device turns map directions (counter-clockwise)
  OLE_HANDLE hDC = 0;                     // for calling back symbols that are not the host's
  IDisplayTransformation* transformation = nullptr;
  // Set when drawing onto a picture: a symbol of another library asked to draw sets it instead.
  bool* refused = nullptr;

  DevicePoint ToDevice(double x, double y) const {
    return {affine[0] * x + affine[1] * y + affine[2], affine[3] * x + affine[4] * y + affine[5]};
  }
  DevicePoint ToMap(double dx, double dy) const;
  double Pixels(double points) const { return points * pixelsPerPoint; }
};

// The context of a transformation (null: one map unit per pixel at 96 dots per inch, y down).
DrawContext MakeDrawContext(IDisplayTransformation* transformation);

// The geometry's parts in device pixels, curves flattened; E_INVALIDARG when it is not host geometry.
HRESULT CollectDeviceParts(const DrawContext& ctx, IGeometry* geometry, std::vector<DevicePart>* parts);
// Dimension of a geometry (0 points, 1 lines, 2 areas, -1 unknown).
int GeometryDimension(IGeometry* geometry);

// Appends the parts to the current path (rings closed).
void AppendPath(_cairo* cr, const std::vector<DevicePart>& parts);

// Sets the colour as source (null: black); `opacity` multiplies its transparency byte.
void SetSource(_cairo* cr, IColor* color, double opacity = 1.0);
// A colour's packed RGB and alpha (null: black, opaque).
void ColorValues(IColor* color, LONG* rgb, BYTE* alpha);

// Strokes the parts with a line of `widthPixels` (at least one pixel) and dash lengths in pixels.
void StrokeParts(const DrawContext& ctx, const std::vector<DevicePart>& parts, IColor* color, double widthPixels,
                 const std::vector<double>& dashes, int cap, int join);

// Draws `symbol` for `geometry` in the context: the host's own symbols draw directly, any other symbol is
// called back through SetupDC, Draw and ResetDC on the context's device context.
HRESULT DrawWithSymbol(const DrawContext& ctx, IUnknown* symbol, IGeometry* geometry);

// A new RGB colour object.
CComPtr<IColor> MakeColor(BYTE red, BYTE green, BYTE blue, BYTE alpha = 255);

}  // namespace hostdisplay
