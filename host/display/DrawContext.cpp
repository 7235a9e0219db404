#include "host/display/DrawContext.h"

#include <cairo.h>

#include <cmath>

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/PropertyArchive.h"
#include "host/geometry/VertexCollector.h"

namespace hostdisplay {

DevicePoint DrawContext::ToMap(double dx, double dy) const {
  const double det = affine[0] * affine[4] - affine[1] * affine[3];
  const double u = dx - affine[2], v = dy - affine[5];
  return {(affine[4] * u - affine[1] * v) / det, (-affine[3] * u + affine[0] * v) / det};
}

DrawContext MakeDrawContext(IDisplayTransformation* transformation) {
  DrawContext ctx;
  ctx.transformation = transformation;
  if (!transformation) return ctx;
  double m[6];
  if (transformation->QueryAffine(vexoTransformForward, m) != S_OK) return ctx;
  const double det = m[0] * m[4] - m[1] * m[3];
  if (!std::isfinite(det) || det == 0) return ctx;
  std::copy(m, m + 6, ctx.affine);
  const double pixelsPerUnit = std::sqrt(std::fabs(det));
  double mapPerPoint = 0;
  if (SUCCEEDED(transformation->FromPoints(1.0, &mapPerPoint)) && std::isfinite(mapPerPoint) && mapPerPoint >= 0)
    ctx.pixelsPerPoint = mapPerPoint * pixelsPerUnit;
  ctx.mapTolerance = 0.25 / pixelsPerUnit;
  ctx.rotation = std::atan2(-m[3], m[0]);
  return ctx;
}

int GeometryDimension(IGeometry* geometry) {
  vexoGeometryDimension dimension = vexoGeometryNoDimension;
  if (!geometry || FAILED(geometry->get_Dimension(&dimension))) return -1;
  switch (dimension) {
    case vexoGeometry0Dimension: return 0;
    case vexoGeometry1Dimension: return 1;
    case vexoGeometry2Dimension: return 2;
    default: return -1;
  }
}

HRESULT CollectDeviceParts(const DrawContext& ctx, IGeometry* geometry, std::vector<DevicePart>* parts) {
  if (!geometry) return E_POINTER;
  CComPtr<IGeometryVertices> vertices;
  if (FAILED(geometry->QueryInterface(IID_IGeometryVertices, reinterpret_cast<void**>(&vertices))))
    return E_INVALIDARG;
  VertexCollector collector;
  HRESULT hr = vertices->QueryVertices(ctx.mapTolerance, &collector);
  if (FAILED(hr)) return hr;
  parts->clear();
  parts->reserve(static_cast<size_t>(collector.PartCount()));
  for (LONG p = 0; p < collector.PartCount(); ++p) {
    DevicePart part;
    part.closed = (collector.partFlags[p] & vexoVertexPartClosed) != 0;
    part.isPoints = (collector.partFlags[p] & vexoVertexPartPoints) != 0;
    part.points.reserve(static_cast<size_t>(collector.partStarts[p + 1] - collector.partStarts[p]));
    for (LONG i = collector.partStarts[p]; i < collector.partStarts[p + 1]; ++i) {
      const VertexZ& v = collector.points[i];
      if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
      part.points.push_back(ctx.ToDevice(v.x, v.y));
    }
    if (!part.points.empty()) parts->push_back(std::move(part));
  }
  return S_OK;
}

void AppendPath(_cairo* cr, const std::vector<DevicePart>& parts) {
  for (const DevicePart& part : parts) {
    if (part.isPoints) continue;
    cairo_move_to(cr, part.points[0].x, part.points[0].y);
    for (size_t i = 1; i < part.points.size(); ++i) cairo_line_to(cr, part.points[i].x, part.points[i].y);
    if (part.closed) cairo_close_path(cr);
  }
}

void ColorValues(IColor* color, LONG* rgb, BYTE* alpha) {
  *rgb = 0;
  *alpha = 255;
  if (!color) return;
  color->get_RGB(rgb);
  color->get_Transparency(alpha);
}

void SetSource(_cairo* cr, IColor* color, double opacity) {
  LONG rgb;
  BYTE alpha;
  ColorValues(color, &rgb, &alpha);
  cairo_set_source_rgba(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0,
                        alpha / 255.0 * opacity);
}

void StrokeParts(const DrawContext& ctx, const std::vector<DevicePart>& parts, IColor* color, double widthPixels,
                 const std::vector<double>& dashes, int cap, int join) {
  cairo_t* cr = ctx.cr;
  cairo_save(cr);
  cairo_new_path(cr);
  AppendPath(cr, parts);
  cairo_set_line_width(cr, std::max(1.0, widthPixels));
  cairo_set_dash(cr, dashes.empty() ? nullptr : dashes.data(), static_cast<int>(dashes.size()), 0);
  cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(cap));
  cairo_set_line_join(cr, static_cast<cairo_line_join_t>(join));
  SetSource(cr, color);
  cairo_stroke(cr);
  cairo_restore(cr);
}

HRESULT DrawWithSymbol(const DrawContext& ctx, IUnknown* symbol, IGeometry* geometry) {
  if (!symbol) return S_OK;
  CComPtr<IHostSymbol> own;
  if (SUCCEEDED(symbol->QueryInterface(IID_IHostSymbol, reinterpret_cast<void**>(&own))))
    return own->DrawShape(&ctx, geometry);
  CComPtr<ISymbol> foreign;
  if (FAILED(symbol->QueryInterface(IID_ISymbol, reinterpret_cast<void**>(&foreign)))) return E_INVALIDARG;
  if (ctx.refused) {
    *ctx.refused = true;
    return S_OK;
  }
  if (!ctx.hDC) return S_OK;
  cairo_surface_flush(cairo_get_target(ctx.cr));
  foreign->SetupDC(ctx.hDC, ctx.transformation);
  HRESULT hr = foreign->Draw(geometry);
  foreign->ResetDC();
  cairo_surface_mark_dirty(cairo_get_target(ctx.cr));
  return hr;
}

CComPtr<IColor> MakeColor(BYTE red, BYTE green, BYTE blue, BYTE alpha) {
  CComPtr<IColor> color;
  if (SUCCEEDED(CreateLocalObject(CLSID_RgbColor, IID_IColor, reinterpret_cast<void**>(&color)))) {
    color->put_RGB(RGB(red, green, blue));
    color->put_Transparency(alpha);
  }
  return color;
}

}  // namespace hostdisplay
