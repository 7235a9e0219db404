#include "host/display/DisplayTransformation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "platform/ComRuntime.h"

namespace hostdisplay {
namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr double kPointsPerInch = 72.0;
constexpr double kMetresPerDegree = 111319.49;

HRESULT ReadBox(IEnvelope* envelope, double* xMin, double* yMin, double* xMax, double* yMax) {
  if (!envelope) return E_POINTER;
  VARIANT_BOOL empty = VARIANT_TRUE;
  envelope->get_IsEmpty(&empty);
  if (empty) return S_FALSE;
  HRESULT hr = envelope->QueryCoords(xMin, yMin, xMax, yMax);
  if (FAILED(hr)) return hr;
  if (!std::isfinite(*xMin) || !std::isfinite(*yMin) || !std::isfinite(*xMax) || !std::isfinite(*yMax))
    return S_FALSE;
  return S_OK;
}

HRESULT NewEnvelope(double xMin, double yMin, double xMax, double yMax, bool empty, IEnvelope** envelope) {
  if (!envelope) return E_POINTER;
  *envelope = nullptr;
  CComPtr<IEnvelope> created;
  HRESULT hr = CoCreateInstance(CLSID_Envelope, nullptr, CLSCTX_ALL, IID_IEnvelope, reinterpret_cast<void**>(&created));
  if (FAILED(hr)) return hr;
  if (!empty) created->PutCoords(xMin, yMin, xMax, yMax);
  *envelope = created.Detach();
  return S_OK;
}

void Apply(const double m[6], double* x, double* y) {
  double nx = m[0] * *x + m[1] * *y + m[2];
  double ny = m[3] * *x + m[4] * *y + m[5];
  *x = nx;
  *y = ny;
}

}  // namespace

double DisplayTransformation::UnitsPerPixel() const {
  double frameWidth = std::max<double>(1, m_frame.right - m_frame.left);
  double frameHeight = std::max<double>(1, m_frame.bottom - m_frame.top);
  double s = std::max((m_visible.xMax - m_visible.xMin) / frameWidth, (m_visible.yMax - m_visible.yMin) / frameHeight);
  return s > 0 ? s : 1.0;
}

double DisplayTransformation::MetresPerUnit() const {
  CComPtr<IGeographicCoordinateSystem> geographic;
  if (m_reference &&
      SUCCEEDED(m_reference->QueryInterface(IID_IGeographicCoordinateSystem, reinterpret_cast<void**>(&geographic))))
    return kMetresPerDegree;
  return 1.0;
}

double DisplayTransformation::ReferenceFactor() const {
  if (m_referenceScale == 0) return 1.0;
  double ratio = UnitsPerPixel() * m_dpi / kMetresPerInch * MetresPerUnit();
  return ratio > 0 ? m_referenceScale / ratio : 1.0;
}

void DisplayTransformation::Forward(double m[6]) const {
  const double s = UnitsPerPixel();
  const double theta = m_rotation * std::numbers::pi / 180.0;
  const double c = std::cos(theta), n = std::sin(theta);
  const double cx = (m_visible.xMin + m_visible.xMax) / 2, cy = (m_visible.yMin + m_visible.yMax) / 2;
  const double fx = (m_frame.left + m_frame.right) / 2.0, fy = (m_frame.top + m_frame.bottom) / 2.0;
  m[0] = c / s;
  m[1] = -n / s;
  m[2] = fx - (cx * c - cy * n) / s;
  m[3] = -n / s;
  m[4] = -c / s;
  m[5] = fy + (cx * n + cy * c) / s;
}

void DisplayTransformation::Reverse(double m[6]) const {
  double f[6];
  Forward(f);
  const double det = f[0] * f[4] - f[1] * f[3];
  m[0] = f[4] / det;
  m[1] = -f[1] / det;
  m[3] = -f[3] / det;
  m[4] = f[0] / det;
  m[2] = -(m[0] * f[2] + m[1] * f[5]);
  m[5] = -(m[3] * f[2] + m[4] * f[5]);
}

STDMETHODIMP DisplayTransformation::TransformCoords(vexoTransformDirection direction, LONG count, double* xy) {
  if (count < 0) return E_INVALIDARG;
  if (count > 0 && !xy) return E_POINTER;
  double m[6];
  if (direction == vexoTransformForward) Forward(m);
  else Reverse(m);
  for (LONG i = 0; i < count; ++i) Apply(m, &xy[2 * i], &xy[2 * i + 1]);
  return S_OK;
}

STDMETHODIMP DisplayTransformation::QueryAffine(vexoTransformDirection direction, double matrix[6]) {
  if (!matrix) return E_POINTER;
  if (direction == vexoTransformForward) Forward(matrix);
  else Reverse(matrix);
  return S_OK;
}

STDMETHODIMP DisplayTransformation::get_SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  *reference = m_reference;
  if (*reference) (*reference)->AddRef();
  return S_OK;
}

STDMETHODIMP DisplayTransformation::putref_SpatialReference(ISpatialReference* reference) {
  m_reference = reference;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::get_VisibleBounds(IEnvelope** bounds) {
  return NewEnvelope(m_visible.xMin, m_visible.yMin, m_visible.xMax, m_visible.yMax, false, bounds);
}

STDMETHODIMP DisplayTransformation::put_VisibleBounds(IEnvelope* bounds) {
  Box box;
  HRESULT hr = ReadBox(bounds, &box.xMin, &box.yMin, &box.xMax, &box.yMax);
  if (hr != S_OK) return FAILED(hr) ? hr : E_INVALIDARG;
  m_visible = box;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::get_Bounds(IEnvelope** bounds) {
  return NewEnvelope(m_bounds.xMin, m_bounds.yMin, m_bounds.xMax, m_bounds.yMax, !m_hasBounds, bounds);
}

STDMETHODIMP DisplayTransformation::put_Bounds(IEnvelope* bounds) {
  Box box;
  HRESULT hr = ReadBox(bounds, &box.xMin, &box.yMin, &box.xMax, &box.yMax);
  if (FAILED(hr)) return hr;
  m_hasBounds = hr == S_OK;
  if (m_hasBounds) m_bounds = box;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::get_FittedBounds(IEnvelope** bounds) {
  const double s = UnitsPerPixel();
  const double cx = (m_visible.xMin + m_visible.xMax) / 2, cy = (m_visible.yMin + m_visible.yMax) / 2;
  const double halfWidth = std::max<double>(1, m_frame.right - m_frame.left) * s / 2;
  const double halfHeight = std::max<double>(1, m_frame.bottom - m_frame.top) * s / 2;
  return NewEnvelope(cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight, false, bounds);
}

STDMETHODIMP DisplayTransformation::get_DeviceFrame(tagRECT* frame) {
  if (!frame) return E_POINTER;
  *frame = m_frame;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::put_DeviceFrame(tagRECT* frame) {
  if (!frame) return E_POINTER;
  // Exports give the height in `top` and 0 in `bottom`: the frame is normalised.
  m_frame.left = std::min(frame->left, frame->right);
  m_frame.right = std::max(frame->left, frame->right);
  m_frame.top = std::min(frame->top, frame->bottom);
  m_frame.bottom = std::max(frame->top, frame->bottom);
  return S_OK;
}

STDMETHODIMP DisplayTransformation::get_Resolution(double* dpi) {
  if (!dpi) return E_POINTER;
  *dpi = m_dpi;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::put_Resolution(double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) return E_INVALIDARG;
  m_dpi = dpi;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::get_ReferenceScale(double* scale) {
  if (!scale) return E_POINTER;
  *scale = m_referenceScale;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::put_ReferenceScale(double scale) {
  if (!std::isfinite(scale) || scale < 0) return E_INVALIDARG;
  m_referenceScale = scale;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::get_ScaleRatio(double* ratio) {
  if (!ratio) return E_POINTER;
  *ratio = UnitsPerPixel() * m_dpi / kMetresPerInch * MetresPerUnit();
  return S_OK;
}

STDMETHODIMP DisplayTransformation::put_ScaleRatio(double ratio) {
  if (!std::isfinite(ratio) || ratio <= 0) return E_INVALIDARG;
  const double s = ratio * kMetresPerInch / (m_dpi * MetresPerUnit());
  const double cx = (m_visible.xMin + m_visible.xMax) / 2, cy = (m_visible.yMin + m_visible.yMax) / 2;
  const double halfWidth = std::max<double>(1, m_frame.right - m_frame.left) * s / 2;
  const double halfHeight = std::max<double>(1, m_frame.bottom - m_frame.top) * s / 2;
  m_visible = {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
  return S_OK;
}

STDMETHODIMP DisplayTransformation::get_Rotation(double* degrees) {
  if (!degrees) return E_POINTER;
  *degrees = m_rotation;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::put_Rotation(double degrees) {
  if (!std::isfinite(degrees)) return E_INVALIDARG;
  m_rotation = degrees;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::FromMapPoint(IPoint* map, LONG* x, LONG* y) {
  if (!map || !x || !y) return E_POINTER;
  double mx = 0, my = 0;
  HRESULT hr = map->QueryCoords(&mx, &my);
  if (FAILED(hr)) return hr;
  if (!std::isfinite(mx) || !std::isfinite(my)) return E_INVALIDARG;
  double m[6];
  Forward(m);
  Apply(m, &mx, &my);
  *x = static_cast<LONG>(std::lround(mx));
  *y = static_cast<LONG>(std::lround(my));
  return S_OK;
}

STDMETHODIMP DisplayTransformation::ToMapPoint(LONG x, LONG y, IPoint** map) {
  if (!map) return E_POINTER;
  *map = nullptr;
  double mx = x, my = y;
  double m[6];
  Reverse(m);
  Apply(m, &mx, &my);
  CComPtr<IPoint> point;
  HRESULT hr = CoCreateInstance(CLSID_Point, nullptr, CLSCTX_ALL, IID_IPoint, reinterpret_cast<void**>(&point));
  if (FAILED(hr)) return hr;
  point->PutCoords(mx, my);
  if (m_reference) point->putref_SpatialReference(m_reference);
  *map = point.Detach();
  return S_OK;
}

STDMETHODIMP DisplayTransformation::FromMapCoords(double x, double y, double* deviceX, double* deviceY) {
  if (!deviceX || !deviceY) return E_POINTER;
  double m[6];
  Forward(m);
  Apply(m, &x, &y);
  *deviceX = x;
  *deviceY = y;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::ToMapCoords(double deviceX, double deviceY, double* x, double* y) {
  if (!x || !y) return E_POINTER;
  double m[6];
  Reverse(m);
  Apply(m, &deviceX, &deviceY);
  *x = deviceX;
  *y = deviceY;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::FromPoints(double points, double* mapDistance) {
  if (!mapDistance) return E_POINTER;
  *mapDistance = points / kPointsPerInch * m_dpi * UnitsPerPixel() * ReferenceFactor();
  return S_OK;
}

STDMETHODIMP DisplayTransformation::ToPoints(double mapDistance, double* points) {
  if (!points) return E_POINTER;
  *points = mapDistance / (UnitsPerPixel() * ReferenceFactor()) / m_dpi * kPointsPerInch;
  return S_OK;
}

STDMETHODIMP DisplayTransformation::TransformRect(IEnvelope* map, tagRECT* device, LONG flags) {
  if (!map || !device) return E_POINTER;
  double m[6];
  if (flags == vexoTransformToDevice) {
    double xMin, yMin, xMax, yMax;
    HRESULT hr = ReadBox(map, &xMin, &yMin, &xMax, &yMax);
    if (hr != S_OK) return FAILED(hr) ? hr : E_INVALIDARG;
    Forward(m);
    double xs[4] = {xMin, xMax, xMax, xMin}, ys[4] = {yMin, yMin, yMax, yMax};
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (int i = 0; i < 4; ++i) {
      Apply(m, &xs[i], &ys[i]);
      left = std::min(left, xs[i]);
      right = std::max(right, xs[i]);
      top = std::min(top, ys[i]);
      bottom = std::max(bottom, ys[i]);
    }
    *device = RECT{static_cast<LONG>(std::floor(left + 1e-9)), static_cast<LONG>(std::floor(top + 1e-9)),
                   static_cast<LONG>(std::ceil(right - 1e-9)), static_cast<LONG>(std::ceil(bottom - 1e-9))};
    return S_OK;
  }
  if (flags == vexoTransformToMap) {
    Reverse(m);
    double xs[4] = {double(device->left), double(device->right), double(device->right), double(device->left)};
    double ys[4] = {double(device->top), double(device->top), double(device->bottom), double(device->bottom)};
    double xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
    for (int i = 0; i < 4; ++i) {
      Apply(m, &xs[i], &ys[i]);
      xMin = std::min(xMin, xs[i]);
      xMax = std::max(xMax, xs[i]);
      yMin = std::min(yMin, ys[i]);
      yMax = std::max(yMax, ys[i]);
    }
    return map->PutCoords(xMin, yMin, xMax, yMax);
  }
  return E_INVALIDARG;
}

}  // namespace hostdisplay
