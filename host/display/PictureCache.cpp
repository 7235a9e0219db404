#include "host/display/PictureCache.h"

#include <cairo.h>

#include <cmath>

namespace hostdisplay {

PictureCache::~PictureCache() {
  if (m_recording) End(false, nullptr);
  for (auto& [index, picture] : m_pictures) cairo_surface_destroy(picture.surface);
}

PictureCache::Index PictureCache::IndexOf(const PictureKey& key, const double linear[4], double x, double y,
                                          int whole[2]) {
  std::vector<double> numbers = key.numbers;
  numbers.insert(numbers.end(), linear, linear + 4);
  int phase[2];
  const double at[2] = {x, y};
  for (int axis = 0; axis < 2; ++axis) {
    const double steps = std::floor(at[axis] * kPhases + 0.5);
    whole[axis] = static_cast<int>(std::floor(steps / kPhases));
    phase[axis] = static_cast<int>(steps - static_cast<double>(whole[axis]) * kPhases);
  }
  return {key.objects, std::move(numbers), phase[0], phase[1]};
}

void PictureCache::Paint(const Picture& picture, const int whole[2], cairo_t* cr) {
  cairo_set_source_surface(cr, picture.surface, whole[0] + picture.left, whole[1] + picture.top);
  cairo_paint(cr);
}

bool PictureCache::Stamp(const PictureKey& key, const double linear[4], double x, double y, cairo_t* cr) const {
  int whole[2];
  auto found = m_pictures.find(IndexOf(key, linear, x, y, whole));
  if (found == m_pictures.end()) return false;
  Paint(found->second, whole, cr);
  return true;
}

cairo_t* PictureCache::Begin(const PictureKey& key, const double linear[4], double x, double y, const double box[4],
                             double shift[2]) {
  if (m_recording) return nullptr;
  int whole[2];
  Index index = IndexOf(key, linear, x, y, whole);
  // The drawing moves by the anchor's distance to its quarter pixel, then to the picture's own pixels.
  const double snap[2] = {(whole[0] + std::get<2>(index) / static_cast<double>(kPhases)) - x,
                          (whole[1] + std::get<3>(index) / static_cast<double>(kPhases)) - y};
  const int left = static_cast<int>(std::floor(box[0] + snap[0])) - whole[0] - 1;
  const int top = static_cast<int>(std::floor(box[1] + snap[1])) - whole[1] - 1;
  const int right = static_cast<int>(std::ceil(box[2] + snap[0])) - whole[0] + 1;
  const int bottom = static_cast<int>(std::ceil(box[3] + snap[1])) - whole[1] + 1;
  const int width = right - left, height = bottom - top;
  if (width <= 0 || height <= 0) return nullptr;
  const size_t bytes = static_cast<size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) * height;
  if (m_bytes + bytes > kMaxBytes) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  m_bytes += bytes;
  m_recording = cairo_create(surface);
  m_recordingIndex = std::move(index);
  m_recorded = Picture{{}, surface, left, top};
  for (IUnknown* object : key.objects) m_recorded.held.emplace_back(object);
  m_recordingWhole[0] = whole[0];
  m_recordingWhole[1] = whole[1];
  shift[0] = snap[0] - (whole[0] + left);
  shift[1] = snap[1] - (whole[1] + top);
  return m_recording;
}

void PictureCache::End(bool keep, cairo_t* cr) {
  if (!m_recording) return;
  cairo_destroy(m_recording);
  m_recording = nullptr;
  Picture picture = std::move(m_recorded);
  m_recorded = Picture{};
  cairo_surface_flush(picture.surface);
  if (keep && cr) Paint(picture, m_recordingWhole, cr);
  // A key drawn twice keeps its first picture.
  if (keep && m_pictures.count(m_recordingIndex) == 0) {
    m_pictures.emplace(std::move(m_recordingIndex), std::move(picture));
    return;
  }
  m_bytes -= static_cast<size_t>(cairo_image_surface_get_stride(picture.surface)) *
             cairo_image_surface_get_height(picture.surface);
  cairo_surface_destroy(picture.surface);
}

}  // namespace hostdisplay
