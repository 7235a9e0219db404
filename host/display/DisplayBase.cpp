/*
 * Runs drawing sessions on a device context and sends geometries to the current symbol.
 * StartDrawing opens a Cairo context, the Draw methods all pass through DrawGeometry, and
 * FinishDrawing closes it. Within a session, BeginPicture redirects draws into a cached picture
 * until EndPicture, and StampPicture reuses a picture already recorded. Symbols that offer
 * IHostSymbol paint through Cairo; others are called back with the device context. The pictures
 * live no longer than the session.
 */
#include "host/display/DisplayBase.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/display/DeviceClip.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/PropertyArchive.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/ComRuntime.h"
#include "platform/gdi/GdiSurface.h"

namespace hostdisplay {

HRESULT DisplayBase::FinalConstruct() {
  return CreateLocalObject(CLSID_DisplayTransformation, IID_IDisplayTransformation,
                           reinterpret_cast<void**>(&m_transformation));
}

void DisplayBase::FinalRelease() {
  // An object released in mid-session still gives its drawing surface back.
  if (m_drawing) FinishDrawing();
}

STDMETHODIMP DisplayBase::get_DisplayTransformation(IDisplayTransformation** transformation) {
  if (!transformation) return E_POINTER;
  *transformation = m_transformation;
  if (*transformation) (*transformation)->AddRef();
  return S_OK;
}

STDMETHODIMP DisplayBase::put_DisplayTransformation(IDisplayTransformation* transformation) {
  // DrawGeometry and DeviceFrame use the transformation without a null check, so null must not get
  // in.
  if (!transformation) return E_POINTER;
  m_transformation = transformation;
  return S_OK;
}

STDMETHODIMP DisplayBase::get_ClipEnvelope(IEnvelope** clip) {
  if (!clip) return E_POINTER;
  // The clip envelope is the transformation's fitted bounds; a geometry set through
  // put_ClipGeometry does not affect it.
  return m_transformation ? m_transformation->get_FittedBounds(clip) : E_FAIL;
}

STDMETHODIMP DisplayBase::get_ClipEnvelopes(ISet**) { return E_NOTIMPL; }

STDMETHODIMP DisplayBase::get_ClipGeometry(IGeometry** clip) {
  if (!clip) return E_POINTER;
  *clip = m_clip;
  if (*clip) (*clip)->AddRef();
  return S_OK;
}

STDMETHODIMP DisplayBase::put_ClipGeometry(IGeometry* clip) {
  m_clip = clip;
  return S_OK;
}

STDMETHODIMP DisplayBase::get_SuppressEvents(VARIANT_BOOL* suppress) {
  if (!suppress) return E_POINTER;
  *suppress = m_suppressEvents;
  return S_OK;
}

STDMETHODIMP DisplayBase::put_SuppressEvents(VARIANT_BOOL suppress) {
  m_suppressEvents = suppress;
  return S_OK;
}

STDMETHODIMP DisplayBase::get_Filter(IDisplayFilter** filter) {
  if (!filter) return E_POINTER;
  *filter = m_filter;
  if (*filter) (*filter)->AddRef();
  return S_OK;
}

STDMETHODIMP DisplayBase::putref_Filter(IDisplayFilter* filter) {
  m_filter = filter;
  return S_OK;
}

STDMETHODIMP DisplayBase::get_hPalette(OLE_HANDLE* palette) {
  if (!palette) return E_POINTER;
  *palette = m_palette;
  return S_OK;
}

STDMETHODIMP DisplayBase::put_hPalette(OLE_HANDLE palette) {
  m_palette = palette;
  return S_OK;
}

STDMETHODIMP DisplayBase::StartDrawing(OLE_HANDLE hDC, SHORT cacheID) {
  // Starting again closes the open session first, so its context and surface are not leaked.
  if (m_drawing) FinishDrawing();
  cairo_surface_t* surface = nullptr;
  // With a zero handle the session runs without a Cairo context, and draws succeed without
  // painting.
  if (hDC) {
    surface = platform::gdi::BeginDrawingSurface(hDC);
    if (!surface) return E_HANDLE;
    m_cr = cairo_create(surface);
  }
  m_hDC = hDC;
  m_cacheId = cacheID;
  m_drawing = true;
  m_pictures.reset();
  return S_OK;
}

STDMETHODIMP DisplayBase::get_hDC(OLE_HANDLE* hDC) {
  if (!hDC) return E_POINTER;
  *hDC = m_drawing ? m_hDC : 0;
  return S_OK;
}

STDMETHODIMP DisplayBase::FinishDrawing() {
  if (!m_drawing) return S_OK;
  // Must come before m_cr is destroyed, because EndPicture hands that context to the cache.
  if (m_pictureCr) EndPicture();
  m_pictures.reset();
  if (m_cr) {
    // The context refers to the surface, so it goes before the surface is ended.
    cairo_destroy(m_cr);
    m_cr = nullptr;
    platform::gdi::EndDrawingSurface(m_hDC);
  }
  m_drawing = false;
  m_hDC = 0;
  return S_OK;
}

STDMETHODIMP DisplayBase::Progress(LONG) { return S_OK; }

STDMETHODIMP DisplayBase::DrawPoint(IGeometry* point) { return DrawGeometry(point, nullptr, false); }
STDMETHODIMP DisplayBase::DrawMultipoint(IGeometry* multipoint) { return DrawGeometry(multipoint, nullptr, false); }
STDMETHODIMP DisplayBase::DrawPolyline(IGeometry* polyline) { return DrawGeometry(polyline, nullptr, false); }
STDMETHODIMP DisplayBase::DrawPolygon(IGeometry* polygon) { return DrawGeometry(polygon, nullptr, false); }
STDMETHODIMP DisplayBase::DrawText(IGeometry* point, BSTR text) { return DrawGeometry(point, text, true); }

STDMETHODIMP DisplayBase::DrawRectangle(IEnvelope* rectangle) {
  if (!rectangle) return E_POINTER;
  return DrawGeometry(rectangle, nullptr, false);
}

STDMETHODIMP DisplayBase::SetSymbol(ISymbol* symbol) {
  if (symbol) m_symbol = symbol;  // null keeps the current symbol
  return S_OK;
}

STDMETHODIMP DisplayBase::get_IlluminationProps(IUnknown**) { return E_NOTIMPL; }
STDMETHODIMP DisplayBase::put_IlluminationProps(IUnknown*) { return E_NOTIMPL; }

STDMETHODIMP DisplayBase::Invalidate(IEnvelope*, VARIANT_BOOL, SHORT) {
  // Nothing is repainted; the calls are only counted for get_InvalidateCount.
  ++m_invalidations;
  return S_OK;
}

STDMETHODIMP DisplayBase::get_InvalidateCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = m_invalidations;
  return S_OK;
}

// Opacity from 0 to 1 of a transparency filter, and 1 without one. A transparency value of 51
// gives 0.2; values outside 0 to 255 are clamped, and 255 stands if the filter leaves the value
// unset.
double DisplayBase::FilterOpacity() const {
  CComPtr<ITransparencyDisplayFilter> transparency;
  if (!m_filter || FAILED(m_filter->QueryInterface(IID_ITransparencyDisplayFilter,
                                                   reinterpret_cast<void**>(&transparency))))
    return 1.0;
  SHORT alpha = 255;
  transparency->get_Transparency(&alpha);
  return std::clamp<SHORT>(alpha, 0, 255) / 255.0;
}

HRESULT DisplayBase::DrawGeometry(IGeometry* geometry, BSTR text, bool isText) {
  if (!geometry) return E_POINTER;
  if (!m_drawing || !m_symbol || !m_cr) return S_OK;  // nothing to paint on, and nothing fails
  CComPtr<IHostSymbol> own;
  if (FAILED(m_symbol->QueryInterface(IID_IHostSymbol, reinterpret_cast<void**>(&own)))) {
    // A symbol without IHostSymbol draws on the device context and not on the picture's Cairo
    // context, so it cannot be recorded. The flag makes EndPicture drop the picture and return
    // S_FALSE.
    if (m_pictureCr) {
      m_pictureRefused = true;
      return S_OK;
    }
    CComPtr<ITextSymbol> textSymbol;
    // ISymbol's Draw takes only a geometry, so the text has to be set on the symbol beforehand.
    if (isText && SUCCEEDED(m_symbol->QueryInterface(IID_ITextSymbol, reinterpret_cast<void**>(&textSymbol))))
      textSymbol->put_Text(text);
    return CallBack(geometry);
  }
  DrawContext ctx = MakeDrawContext(m_transformation);
  ctx.cr = m_pictureCr ? m_pictureCr : m_cr;
  ctx.hDC = m_hDC;
  if (m_pictureCr) {
    // A picture is drawn whole, in its own pixels; the device frame clips it where it is stamped.
    ctx.affine[2] += m_pictureShift[0];
    // Entries 2 and 5 are the x and y offsets of the matrix. The shift changes this draw's own
    // context and not the transformation.
    ctx.affine[5] += m_pictureShift[1];
    // Lets the drawing code reach the flag that EndPicture reads.
    ctx.refused = &m_pictureRefused;
    CComPtr<IHostTextSymbol> writer;
    if (isText && SUCCEEDED(own->QueryInterface(IID_IHostTextSymbol, reinterpret_cast<void**>(&writer))))
      return writer->DrawString(&ctx, geometry, text);
    return own->DrawShape(&ctx, geometry);
  }
  tagRECT frame{};
  m_transformation->get_DeviceFrame(&frame);
  const double opacity = FilterOpacity();
  cairo_save(m_cr);
  cairo_rectangle(m_cr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
  cairo_clip(m_cr);
  // The whole shape is painted into a group and laid on once with the opacity, so that overlapping
  // strokes or glyphs of one draw do not show through each other.
  if (opacity < 1.0) cairo_push_group(m_cr);
  HRESULT hr = S_OK;
  CComPtr<IHostTextSymbol> writer;
  if (isText && SUCCEEDED(own->QueryInterface(IID_IHostTextSymbol, reinterpret_cast<void**>(&writer))))
    hr = writer->DrawString(&ctx, geometry, text);
  else
    hr = own->DrawShape(&ctx, geometry);
  if (opacity < 1.0) {
    cairo_pop_group_to_source(m_cr);
    cairo_paint_with_alpha(m_cr, opacity);
  }
  // Drops the frame clip again, also when the symbol failed.
  cairo_restore(m_cr);
  return hr;
}

namespace {

// The map-to-device matrix of the transformation without its offset, and the device place of (x, y).
bool DeviceMapping(IDisplayTransformation* transformation, double x, double y, double linear[4], double at[2]) {
  if (!transformation) return false;
  const DrawContext ctx = MakeDrawContext(transformation);
  // Entries 2 and 5 are left out: the place is given by `at`, so the linear part is the same
  // wherever the picture goes.
  linear[0] = ctx.affine[0], linear[1] = ctx.affine[1], linear[2] = ctx.affine[3], linear[3] = ctx.affine[4];
  const DevicePoint device = ctx.ToDevice(x, y);
  at[0] = device.x, at[1] = device.y;
  return std::isfinite(at[0]) && std::isfinite(at[1]);
}

}  // namespace

// Stamps and pictures go where plain draws would: onto the drawing surface within the device frame.
void DisplayBase::DeviceFrame(int frame[4]) const {
  tagRECT device{};
  m_transformation->get_DeviceFrame(&device);
  frame[0] = device.left, frame[1] = device.top, frame[2] = device.right, frame[3] = device.bottom;
}

// The box is left, top, right, bottom in device pixels and must lie wholly within the frame grown
// by kFarPixels. For a frame ending at 1000 on the right, the box may reach 2,098,152.
bool DisplayBase::NearFrame(const double box[4]) const {
  int frame[4];
  DeviceFrame(frame);
  return box[0] >= frame[0] - kFarPixels && box[1] >= frame[1] - kFarPixels && box[2] <= frame[2] + kFarPixels &&
         box[3] <= frame[3] + kFarPixels;
}

// Under a transparency filter nothing is stamped, as nothing is recorded: each draw is laid on with the
// filter's opacity, and a picture stamped whole would show where the draws overlap otherwise.
STDMETHODIMP DisplayBase::StampPicture(const PictureKey* key, double x, double y) {
  if (!key) return E_POINTER;
  double linear[4], at[2];
  // S_FALSE means that nothing was stamped. Before the first BeginPicture of a session there is no
  // cache, and while a picture is being recorded stamping is declined.
  if (!m_pictures || m_pictureCr || !m_cr || FilterOpacity() < 1.0 ||
      !DeviceMapping(m_transformation, x, y, linear, at))
    return S_FALSE;
  // The anchor is passed as a box without extent, to use the same distance test.
  const double anchor[4] = {at[0], at[1], at[0], at[1]};
  if (!NearFrame(anchor)) return S_FALSE;
  int frame[4];
  DeviceFrame(frame);
  return m_pictures->Stamp(*key, linear, at[0], at[1], frame, m_cr) ? S_OK : S_FALSE;
}

STDMETHODIMP DisplayBase::BeginPicture(const PictureKey* key, double x, double y, IEnvelope* bounds,
                                       double padPoints) {
  // S_OK means that draws now go into the picture until EndPicture. On S_FALSE no recording has
  // begun: draws still go to the device, and EndPicture would return E_UNEXPECTED.
  if (!key || !bounds) return E_POINTER;
  double linear[4], at[2];
  if (!m_drawing || !m_cr || m_pictureCr || FilterOpacity() < 1.0 ||
      !DeviceMapping(m_transformation, x, y, linear, at))
    return S_FALSE;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  if (FAILED(bounds->QueryCoords(&xMin, &yMin, &xMax, &yMax))) return S_FALSE;
  const DrawContext ctx = MakeDrawContext(m_transformation);
  double box[4] = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  // All four corners are needed, since the y axis is flipped and a rotated map can make any of
  // them the outermost. The box starts inside out, so that the first corner sets every side.
  for (const auto& [cx, cy] : {std::pair{xMin, yMin}, {xMin, yMax}, {xMax, yMin}, {xMax, yMax}}) {
    const DevicePoint corner = ctx.ToDevice(cx, cy);
    box[0] = std::min(box[0], corner.x), box[1] = std::min(box[1], corner.y);
    box[2] = std::max(box[2], corner.x), box[3] = std::max(box[3], corner.y);
  }
  // Room for what the symbol paints beyond the geometry's bounds; negative padding counts as 0.
  const double pad = std::max(0.0, ctx.Pixels(padPoints));
  box[0] -= pad, box[1] -= pad, box[2] += pad, box[3] += pad;
  const double anchor[4] = {at[0], at[1], at[0], at[1]};
  // One infinite or NaN side makes the sum non-finite, so a single test covers all four.
  if (!std::isfinite(box[0] + box[1] + box[2] + box[3]) || !NearFrame(box) || !NearFrame(anchor)) return S_FALSE;
  if (!m_pictures) m_pictures = std::make_unique<PictureCache>();
  // Begin also fills m_pictureShift, which DrawGeometry adds to move device coordinates into the
  // picture's own pixels.
  m_pictureCr = m_pictures->Begin(*key, linear, at[0], at[1], box, m_pictureShift);
  m_pictureRefused = false;
  return m_pictureCr ? S_OK : S_FALSE;
}

STDMETHODIMP DisplayBase::EndPicture() {
  if (!m_pictureCr) return E_UNEXPECTED;
  // Draws go to the device again from here. The context is only forgotten and not destroyed, as it
  // came from the cache.
  m_pictureCr = nullptr;
  const bool keep = !m_pictureRefused;
  int frame[4];
  DeviceFrame(frame);
  m_pictures->End(keep, frame, m_cr);
  return keep ? S_OK : S_FALSE;
}

// A symbol of another library: SetupDC, Draw once per part, ResetDC.
HRESULT DisplayBase::CallBack(IGeometry* geometry) {
  std::vector<CComPtr<IGeometry>> parts;
  vexoGeometryType type = vexoGeometryNull;
  geometry->get_GeometryType(&type);
  // Multipoints and bags are taken apart so that the symbol gets one member per Draw. An empty one
  // yields no parts: SetupDC and ResetDC still run, and the result is S_OK.
  if (type == vexoGeometryMultipoint || type == vexoGeometryBag) {
    CComPtr<IPointCollection> points;
    CComPtr<IGeometryCollection> members;
    if (type == vexoGeometryMultipoint &&
        SUCCEEDED(geometry->QueryInterface(IID_IPointCollection, reinterpret_cast<void**>(&points)))) {
      LONG count = 0;
      points->get_PointCount(&count);
      for (LONG i = 0; i < count; ++i) {
        CComPtr<IPoint> point;
        if (SUCCEEDED(points->get_Point(i, &point)) && point) parts.emplace_back(point);
      }
    } else if (SUCCEEDED(geometry->QueryInterface(IID_IGeometryCollection, reinterpret_cast<void**>(&members)))) {
      LONG count = 0;
      members->get_GeometryCount(&count);
      for (LONG i = 0; i < count; ++i) {
        CComPtr<IGeometry> member;
        if (SUCCEEDED(members->get_Geometry(i, &member)) && member) parts.push_back(member);
      }
    }
  } else {
    parts.emplace_back(geometry);
  }
  cairo_surface_t* surface = cairo_get_target(m_cr);
  // The symbol is about to draw on the same device context behind Cairo's back, so Cairo's pending
  // output must be there first. The later mark_dirty tells Cairo that the pixels have changed.
  cairo_surface_flush(surface);
  m_symbol->SetupDC(m_hDC, m_transformation);
  HRESULT result = S_OK;
  for (auto& part : parts) {
    HRESULT hr = m_symbol->Draw(part);
    // The first failure is returned, but the remaining parts are still drawn and ResetDC still
    // runs.
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
  m_symbol->ResetDC();
  cairo_surface_mark_dirty(surface);
  return result;
}

}  // namespace hostdisplay
