#include "host/display/DrawContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "host/display/DeviceClip.h"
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
      const DevicePoint device = ctx.ToDevice(v.x, v.y);
      if (!std::isfinite(device.x) || !std::isfinite(device.y)) continue;
      part.points.push_back(device);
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

namespace {

// A stroke of many vertices is painted in runs of at most this many: the scan conversion of one path grows
// with how often the path covers itself, so a long self-overlapping path (the scallops and ticks of a
// decorated line of many vertices) would take time far beyond its length.
constexpr size_t kStrokeRunVertices = 2048;

size_t VertexCount(const std::vector<DevicePart>& parts) {
  size_t count = 0;
  for (const DevicePart& part : parts)
    if (!part.isPoints) count += part.points.size();
  return count;
}

// Strokes one part (longer than a run, or cut from a dashed one) in runs that share a segment with the next,
// so that every join is drawn inside some run and the runs' ends lie under painted segments; the dashes go on
// from run to run, from where the part stands along the one it was cut from. A closed part runs on past its
// first vertex.
void StrokeLongPart(_cairo* cr, const DevicePart& part, const std::vector<double>& dashes) {
  std::vector<DevicePoint> points = part.points;
  if (part.closed) {
    const DevicePoint first = part.points[0], last = part.points.back();
    if (first.x != last.x || first.y != last.y) points.push_back(first);
    // A dashed ring would dash its first segment twice at two phases: its first join is left out instead.
    if (dashes.empty() && part.points.size() > 1) points.push_back(part.points[1]);
  }
  double along = part.start;  // length of the part before the run's first vertex
  for (size_t start = 0; start + 1 < points.size();) {
    const size_t end = std::min(points.size() - 1, start + kStrokeRunVertices - 1);
    cairo_new_path(cr);
    cairo_move_to(cr, points[start].x, points[start].y);
    for (size_t i = start + 1; i <= end; ++i) cairo_line_to(cr, points[i].x, points[i].y);
    if (!dashes.empty()) cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), along);
    cairo_stroke(cr);
    if (end + 1 == points.size()) break;
    for (size_t i = start + 1; i < end; ++i)
      along += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    start = end - 1;
  }
}

// Strokes the parts in runs of whole parts of at most kStrokeRunVertices vertices, and longer parts and
// dashed pieces of a cut part alone.
void StrokeInRuns(_cairo* cr, const std::vector<DevicePart>& parts, const std::vector<double>& dashes) {
  std::vector<DevicePart> run;
  size_t held = 0;
  auto strokeRun = [&] {
    if (run.empty()) return;
    cairo_new_path(cr);
    AppendPath(cr, run);
    cairo_stroke(cr);
    run.clear();
    held = 0;
  };
  for (const DevicePart& part : parts) {
    if (part.isPoints) continue;
    if (part.points.size() > kStrokeRunVertices || (!dashes.empty() && part.start != 0)) {
      strokeRun();
      StrokeLongPart(cr, part, dashes);
      if (!dashes.empty()) cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
      continue;
    }
    if (held + part.points.size() > kStrokeRunVertices) strokeRun();
    run.push_back(part);
    held += part.points.size();
  }
  strokeRun();
}

}  // namespace

void StrokeParts(const DrawContext& ctx, const std::vector<DevicePart>& given, IColor* color, double widthPixels,
                 const std::vector<double>& dashes, int cap, int join) {
  cairo_t* cr = ctx.cr;
  const double width = std::max(1.0, widthPixels);
  // Cut where the line's ends, caps and joins reach beyond the clip at most.
  const double miter = join == CAIRO_LINE_JOIN_MITER ? std::max(1.0, cairo_get_miter_limit(cr)) : 1.0;
  std::vector<DevicePart> cut;
  const std::vector<DevicePart>& parts = CutLines(cr, given, width * miter + 2, &cut) ? cut : given;
  const bool phased = !dashes.empty() && std::any_of(parts.begin(), parts.end(), [](const DevicePart& part) {
    return part.start != 0;
  });
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_set_line_width(cr, width);
  cairo_set_dash(cr, dashes.empty() ? nullptr : dashes.data(), static_cast<int>(dashes.size()), 0);
  cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(cap));
  cairo_set_line_join(cr, static_cast<cairo_line_join_t>(join));
  if (VertexCount(parts) <= kStrokeRunVertices && !phased) {
    AppendPath(cr, parts);
    SetSource(cr, color);
    cairo_stroke(cr);
  } else {
    // Runs overlap where the path meets itself: painted opaque into a group that is then laid on with the
    // colour's transparency, a translucent line stays as even as one stroke.
    LONG rgb;
    BYTE alpha;
    ColorValues(color, &rgb, &alpha);
    const bool translucent = alpha != 255;
    if (translucent) cairo_push_group(cr);
    cairo_set_source_rgb(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0);
    StrokeInRuns(cr, parts, dashes);
    if (translucent) {
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, alpha / 255.0);
    }
  }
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
