/*
 * Runs a symbol's DrawShape against a Cairo surface chosen for the call: that of the device
 * context, to paint, or a recording surface, to measure the ink. Both functions build a
 * DrawContext from the transformation, lend it a cairo_t for that one call and destroy it before
 * the surface is released or measured. The symbol's own failure is returned only after this
 * cleanup.
 */
#include "host/display/HostSymbol.h"

#include <cairo.h>

#include <cmath>

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryVertices.h"
#include "platform/gdi/GdiSurface.h"

namespace hostdisplay {

HRESULT DrawHostSymbol(IHostSymbol* symbol, OLE_HANDLE hDC, IDisplayTransformation* transformation,
                       IGeometry* geometry) {
  if (!geometry) return E_POINTER;
  cairo_surface_t* surface = hDC ? platform::gdi::BeginDrawingSurface(hDC) : nullptr;
  const bool session = surface != nullptr;
  // Without a device context the drawing goes to a scratch pixel, so that the geometry is still checked.
  if (!surface) surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  else cairo_surface_reference(surface);
  DrawContext ctx = MakeDrawContext(transformation);
  ctx.cr = cairo_create(surface);
  ctx.hDC = session ? hDC : 0;
  HRESULT hr = symbol->DrawShape(&ctx, geometry);
  cairo_destroy(ctx.cr);
  // Drops the scratch pixel, or just the extra reference taken above, so that the session's
  // surface is still there for EndDrawingSurface.
  cairo_surface_destroy(surface);
  if (session) platform::gdi::EndDrawingSurface(hDC);
  return hr;
}

HRESULT QueryHostSymbolBoundary(IHostSymbol* symbol, ITransformation* transformation, IGeometry* geometry,
                                IPolygon* boundary) {
  if (!geometry || !boundary) return E_POINTER;
  CComPtr<IGeometryVertices> ring;
  if (FAILED(boundary->QueryInterface(IID_IGeometryVertices, reinterpret_cast<void**>(&ring)))) return E_INVALIDARG;
  CComPtr<IDisplayTransformation> display;
  if (transformation)
    transformation->QueryInterface(IID_IDisplayTransformation, reinterpret_cast<void**>(&display));
  // Null extents make the recording unbounded, so ink is counted wherever it falls.
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  DrawContext ctx = MakeDrawContext(display);
  ctx.cr = cairo_create(recording);
  HRESULT hr = symbol->DrawShape(&ctx, geometry);
  cairo_destroy(ctx.cr);
  double x = 0, y = 0, width = 0, height = 0;
  cairo_recording_surface_ink_extents(recording, &x, &y, &width, &height);
  cairo_surface_destroy(recording);
  if (FAILED(hr)) return hr;
  CComPtr<IGeometry> shape;
  boundary->QueryInterface(IID_IGeometry, reinterpret_cast<void**>(&shape));
  // A symbol that painted nothing gives an empty boundary and success, not a ring without area.
  if (width <= 0 || height <= 0) return shape ? shape->SetEmpty() : E_INVALIDARG;
  // The fifth corner repeats the first and closes the ring.
  const DevicePoint corners[5] = {ctx.ToMap(x, y), ctx.ToMap(x, y + height), ctx.ToMap(x + width, y + height),
                                  ctx.ToMap(x + width, y), ctx.ToMap(x, y)};
  VertexZ vertices[5];
  for (int i = 0; i < 5; ++i) vertices[i] = {corners[i].x, corners[i].y, NAN};
  const LONG count = 5;
  return ring->SetVertices(1, &count, vertices);
}

}  // namespace hostdisplay
