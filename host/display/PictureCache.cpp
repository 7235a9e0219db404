/*
 * Draws a picture once into an off-screen surface and composes it again wherever the same key,
 * linear map and half-pixel phase turn up. Stamp looks for a kept picture; where it finds none,
 * Begin hands out a context to draw on and End crops, paints and keeps the result. Lookups probe a
 * hash table of raw pointers to pictures that m_pictures owns, so the two have to change together.
 * m_bytes counts the pixels of the kept pictures and of the one being recorded, and Begin makes
 * room when a new one would pass kMaxBytes.
 */
#include "host/display/PictureCache.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace hostdisplay {

namespace {

// Numbers are compared by their bits, not their values: 0.0 and -0.0 give different words, and a
// NaN equals a NaN of the same bits. HashOf and IndexOf both use this, which keeps them in step
// with the memcmp in SameBits.
uint64_t Bits(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Folds one word into the running hash. The shifts of the hash so far make the result depend on
// the order of the calls, so the same objects listed in another order land elsewhere.
void Mix(size_t& hash, uint64_t value) {
  hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

// Whether the words hold the bits of the numbers.
bool SameBits(const uint64_t* words, const double* numbers, size_t count) {
  return std::memcmp(words, numbers, count * sizeof *numbers) == 0;
}

}  // namespace

PictureCache::~PictureCache() {
  // An open recording still holds a context and a surface that are not in m_pictures. With keep
  // false, End reads neither the frame nor the target, so nulls will do.
  if (m_recording) End(false, nullptr, nullptr);
  for (const std::unique_ptr<Picture>& picture : m_pictures) Destroy(*picture);
  // The image only points into the surface's pixels, so it goes before the reference that keeps
  // them alive.
  if (m_deviceImage) pixman_image_unref(m_deviceImage);
  cairo_surface_destroy(m_deviceSurface);
}

// Leaves m_bytes alone: callers subtract BytesOf the surface first, while there still is one to
// measure.
void PictureCache::Destroy(Picture& picture) {
  if (picture.image) pixman_image_unref(picture.image);
  cairo_surface_destroy(picture.surface);
  picture.image = nullptr;
  picture.surface = nullptr;
}

// Rounds each coordinate to the nearest half pixel and splits it into a whole pixel and a phase of
// 0 or 1. For 10.3, steps is floor(21.1) = 21, so whole is 10 and phase 1; 10.8 gives 22 steps,
// whole 11 and phase 0. Flooring keeps the phase from going negative: -0.3 gives -1 step, whole -1
// and phase 1, which is -0.5.
PictureCache::Placement PictureCache::PlacementOf(double x, double y) {
  Placement placement{};
  const double at[2] = {x, y};
  for (int axis = 0; axis < 2; ++axis) {
    const double steps = std::floor(at[axis] * kPhases + 0.5);
    placement.whole[axis] = static_cast<int>(std::floor(steps / kPhases));
    placement.phase[axis] = static_cast<int>(steps - static_cast<double>(placement.whole[axis]) * kPhases);
  }
  return placement;
}

// Has to take in the same parts as IndexOf, since a picture is filed under this hash and a lookup
// with another hash would miss it.
size_t PictureCache::HashOf(const PictureKey& key, const std::vector<IUnknown*>& symbols, const double linear[4],
                            const int phase[2]) {
  size_t hash = key.objects.size();
  for (IUnknown* object : key.objects) Mix(hash, reinterpret_cast<uintptr_t>(object));
  Mix(hash, symbols.size());
  for (IUnknown* symbol : symbols) Mix(hash, reinterpret_cast<uintptr_t>(symbol));
  for (double number : key.numbers) Mix(hash, Bits(number));
  for (int i = 0; i < 4; ++i) Mix(hash, Bits(linear[i]));
  // The two phases packed into one number from 0 to 3, in the same way as in IndexOf and Matches.
  Mix(hash, static_cast<uint64_t>(phase[0] * kPhases + phase[1]));
  // Every bit stirred into the low ones the table probes by.
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdULL;
  return hash ^ (hash >> 33);
}

std::vector<uint64_t> PictureCache::IndexOf(const PictureKey& key, const std::vector<IUnknown*>& symbols,
                                             const double linear[4], const int phase[2]) {
  std::vector<uint64_t> index;
  // Two counts, the objects, symbols and numbers, then five more words: four of the linear map and
  // one for the phase.
  index.reserve(2 + key.objects.size() + symbols.size() + key.numbers.size() + 5);
  index.push_back(key.objects.size());
  for (IUnknown* object : key.objects) index.push_back(reinterpret_cast<uintptr_t>(object));
  index.push_back(symbols.size());
  for (IUnknown* symbol : symbols) index.push_back(reinterpret_cast<uintptr_t>(symbol));
  for (double number : key.numbers) index.push_back(Bits(number));
  for (int i = 0; i < 4; ++i) index.push_back(Bits(linear[i]));
  index.push_back(static_cast<uint64_t>(phase[0] * kPhases + phase[1]));
  return index;
}

// Walks the run that IndexOf would build and compares it word by word, so a lookup allocates
// nothing. The layout here and in IndexOf must change together.
bool PictureCache::Matches(const std::vector<uint64_t>& index, const PictureKey& key,
                           const std::vector<IUnknown*>& symbols, const double linear[4], const int phase[2]) {
  const size_t objects = key.objects.size(), numbers = key.numbers.size();
  // The count of the numbers is not stored. It follows from the total length once the counts of
  // objects and symbols agree, and the length test also keeps the reads below within the run.
  if (index.size() != 2 + objects + symbols.size() + numbers + 5 || index[0] != objects) return false;
  const uint64_t* at = index.data() + 1;
  for (IUnknown* object : key.objects)
    if (*at++ != reinterpret_cast<uintptr_t>(object)) return false;
  if (*at++ != symbols.size()) return false;
  for (IUnknown* symbol : symbols)
    if (*at++ != reinterpret_cast<uintptr_t>(symbol)) return false;
  if (!SameBits(at, key.numbers.data(), numbers) || !SameBits(at + numbers, linear, 4)) return false;
  return at[numbers + 4] == static_cast<uint64_t>(phase[0] * kPhases + phase[1]);
}

const PictureCache::Picture* PictureCache::Find(size_t hash, const PictureKey& key,
                                                const std::vector<IUnknown*>& symbols, const double linear[4],
                                                const int phase[2]) const {
  // Before the first Keep there is no table, and the mask below would wrap round to all ones.
  if (m_table.empty()) return nullptr;
  const size_t mask = m_table.size() - 1;
  // An empty slot ends the search. There is always one because Keep leaves the table at most half
  // full, and the mask can stand in for a modulo because its size is a power of two. The cheap
  // hash test comes before the full comparison.
  for (size_t i = hash & mask; m_table[i].picture; i = (i + 1) & mask)
    if (m_table[i].hash == hash && Matches(m_table[i].picture->index, key, symbols, linear, phase))
      return m_table[i].picture;
  return nullptr;
}

// Looks up by the stored index instead of a key. End needs this because m_resolved may have been
// overwritten by a Stamp made since Begin.
const PictureCache::Picture* PictureCache::Find(const Picture& like) const {
  if (m_table.empty()) return nullptr;
  const size_t mask = m_table.size() - 1;
  for (size_t i = like.hash & mask; m_table[i].picture; i = (i + 1) & mask)
    if (m_table[i].hash == like.hash && m_table[i].picture->index == like.index) return m_table[i].picture;
  return nullptr;
}

// Takes the first free slot from the hash onwards and does not look for duplicates. The table must
// have a free slot, or the loop would not end.
void PictureCache::Place(std::vector<Slot>& table, const Slot& slot) {
  const size_t mask = table.size() - 1;
  size_t i = slot.hash & mask;
  while (table[i].picture) i = (i + 1) & mask;
  table[i] = slot;
}

void PictureCache::Keep(std::unique_ptr<Picture> picture) {
  // Grows before the insertion would fill more than half. With 64 slots the 33rd picture makes 66
  // > 64, so the table doubles to 128, and each picture is placed anew because its slot depends on
  // the mask.
  if (2 * (m_pictures.size() + 1) > m_table.size()) {
    std::vector<Slot> table(m_table.empty() ? 64 : 2 * m_table.size());
    for (const std::unique_ptr<Picture>& kept : m_pictures) Place(table, Slot{kept->hash, kept.get()});
    m_table.swap(table);
  }
  // Placed before the move below empties the pointer. The slot stays valid when m_pictures
  // reallocates, since only the unique_ptrs move and not the pictures.
  Place(m_table, Slot{picture->hash, picture.get()});
  m_pictures.push_back(std::move(picture));
}

// Expects a box already clipped to the image, as Paint passes it: a negative x or y would turn
// into a huge offset.
void PictureCache::Prefetch(pixman_image_t* image, int x, int y, int width, int height) {
  // The rows of a stamp on the device lie a device row apart, and a picture is seldom still in the cache:
  // the composite, row after row, would wait for each line of them in turn.
  const auto* pixels = reinterpret_cast<const char*>(pixman_image_get_data(image));
  const size_t stride = static_cast<size_t>(pixman_image_get_stride(image));
  constexpr size_t kLine = 64;
  const size_t from = static_cast<size_t>(x) * 4, to = static_cast<size_t>(x + width) * 4;
  for (int row = y; row < y + height; ++row) {
    const char* at = pixels + static_cast<size_t>(row) * stride;
    // Starts at the 64-byte step that holds the first pixel. For x = 20 and width = 30 the bytes
    // run from 80 to 200, so steps 64, 128 and 192 are asked for.
    for (size_t byte = from & ~(kLine - 1); byte < to; byte += kLine) __builtin_prefetch(at + byte);
  }
}

pixman_image_t* PictureCache::DeviceImage(cairo_t* cr) {
  cairo_surface_t* target = cairo_get_target(cr);
  // The wrapper is made once for each change of target. A target that does not qualify is
  // remembered too, with a null image, so it is not examined again on the next call.
  if (target != m_deviceSurface) {
    if (m_deviceImage) pixman_image_unref(m_deviceImage);
    m_deviceImage = nullptr;
    cairo_surface_destroy(m_deviceSurface);
    // The reference keeps the pixels alive under m_deviceImage, and keeps the address from being
    // reused by another surface, which the pointer comparison above would take for this one.
    m_deviceSurface = cairo_surface_reference(target);
    double dx = 0, dy = 0, sx = 0, sy = 0;
    cairo_surface_get_device_offset(target, &dx, &dy);
    cairo_surface_get_device_scale(target, &sx, &sy);
    // The devices' pixels (Bitmap::BeginSession): 24 bits in 32.
    const bool image = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
                       cairo_image_surface_get_format(target) == CAIRO_FORMAT_RGB24;
    unsigned char* data = image ? cairo_image_surface_get_data(target) : nullptr;
    if (data && dx == 0 && dy == 0 && sx == 1 && sy == 1)
      m_deviceImage = pixman_image_create_bits(PIXMAN_x8r8g8b8, cairo_image_surface_get_width(target),
                                               cairo_image_surface_get_height(target),
                                               reinterpret_cast<uint32_t*>(data), cairo_image_surface_get_stride(target));
  }
  if (!m_deviceImage) return nullptr;
  // Checked on each call, because the matrix belongs to the context and can change while the
  // surface stays the same.
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  const bool untransformed = matrix.xx == 1 && matrix.yx == 0 && matrix.xy == 0 && matrix.yy == 1 && matrix.x0 == 0 &&
                             matrix.y0 == 0;
  return untransformed ? m_deviceImage : nullptr;
}

void PictureCache::Paint(const Picture& picture, const int whole[2], const int frame[4], cairo_t* cr) {
  // Summed in 64 bits so that a far-off anchor cannot overflow before the clipping below.
  const int64_t left = int64_t{whole[0]} + picture.left, top = int64_t{whole[1]} + picture.top;
  // A picture without an image, such as the duplicate that End paints and drops, goes through
  // Cairo.
  pixman_image_t* device = picture.image ? DeviceImage(cr) : nullptr;
  if (!device) {
    PaintThroughCairo(picture, static_cast<int>(left), static_cast<int>(top), frame, cr);
    return;
  }
  // What of it stands within the frame and on the device, composed as Cairo would paint it.
  const int64_t x0 = std::max<int64_t>({left, frame[0], 0}), y0 = std::max<int64_t>({top, frame[1], 0});
  // With left = -3, width 10 and a frame from 0 to 100, x0 is 0 and x1 is 7, so seven columns are
  // composed from column 3 of the picture.
  const int64_t x1 = std::min<int64_t>({left + picture.width, frame[2], pixman_image_get_width(device)});
  const int64_t y1 = std::min<int64_t>({top + picture.height, frame[3], pixman_image_get_height(device)});
  if (x0 >= x1 || y0 >= y1) return;
  const int x = static_cast<int>(x0), y = static_cast<int>(y0);
  const int width = static_cast<int>(x1 - x0), height = static_cast<int>(y1 - y0);
  const int fromX = static_cast<int>(x0 - left), fromY = static_cast<int>(y0 - top);
  Prefetch(picture.image, fromX, fromY, width, height);
  Prefetch(device, x, y, width, height);
  // Cairo must finish its pending drawing before the pixels are changed behind its back, and be
  // told afterwards which of them changed.
  cairo_surface_flush(m_deviceSurface);
  pixman_image_composite32(PIXMAN_OP_OVER, picture.image, nullptr, device, fromX, fromY, 0, 0, x, y, width, height);
  cairo_surface_mark_dirty_rectangle(m_deviceSurface, x, y, width, height);
}

void PictureCache::PaintThroughCairo(const Picture& picture, int left, int top, const int frame[4], cairo_t* cr) {
  const int right = left + picture.width, bottom = top + picture.height;
  // The save and restore keep the clip and the source from leaking into the caller's context.
  cairo_save(cr);
  // Clipped only where it reaches beyond the frame.
  const bool inside = frame[0] <= left && frame[1] <= top && right <= frame[2] && bottom <= frame[3];
  if (!inside) {
    cairo_rectangle(cr, frame[0], frame[1], frame[2] - frame[0], frame[3] - frame[1]);
    cairo_clip(cr);
  }
  cairo_set_source_surface(cr, picture.surface, left, top);
  cairo_paint(cr);
  cairo_restore(cr);
}

bool PictureCache::Stamp(const PictureKey& key, const double linear[4], double x, double y, const int frame[4],
                         cairo_t* cr) {
  const Placement placement = PlacementOf(x, y);
  // Fills m_resolved, which HashOf and Find then read in place of the key's own symbols.
  m_symbols.Resolve(key.symbols, m_resolved);
  const Picture* found =
      Find(HashOf(key, m_resolved, linear, placement.phase), key, m_resolved, linear, placement.phase);
  if (!found) return false;
  Paint(*found, placement.whole, frame, cr);
  // Spares the picture in the first pass of the next MakeRoom. It is set even when the picture
  // fell wholly outside the frame.
  found->stamped = true;
  return true;
}

cairo_t* PictureCache::Begin(const PictureKey& key, const double linear[4], double x, double y, const double box[4],
                             double shift[2]) {
  // One recording at a time: m_recorded and m_recordingWhole have room for a single picture.
  if (m_recording) return nullptr;
  const Placement placement = PlacementOf(x, y);
  const int* whole = placement.whole;
  // The drawing moves by the anchor's distance to its half pixel, then to the picture's own pixels.
  const double snap[2] = {(whole[0] + placement.phase[0] / static_cast<double>(kPhases)) - x,
                          (whole[1] + placement.phase[1] / static_cast<double>(kPhases)) - y};
  // Bounds are relative to the anchor's whole pixel, with one spare pixel on each side. For x =
  // 10.3 the snap is 0.2; a box starting at 7.3 moves to 7.5, so left is 7 - 10 - 1 = -4.
  const int left = static_cast<int>(std::floor(box[0] + snap[0])) - whole[0] - 1;
  const int top = static_cast<int>(std::floor(box[1] + snap[1])) - whole[1] - 1;
  const int right = static_cast<int>(std::ceil(box[2] + snap[0])) - whole[0] + 1;
  const int bottom = static_cast<int>(std::ceil(box[3] + snap[1])) - whole[1] + 1;
  const int width = right - left, height = bottom - top;
  if (width <= 0 || height <= 0) return nullptr;
  // For a width too large Cairo returns a stride of -1, which becomes an enormous size here and
  // fails the next test.
  const size_t bytes = static_cast<size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) * height;
  if (bytes > kMaxBytes) return nullptr;
  if (m_bytes + bytes > kMaxBytes) MakeRoom(bytes);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  m_bytes += bytes;
  m_recording = cairo_create(surface);
  m_recorded = std::make_unique<Picture>();
  m_symbols.Resolve(key.symbols, m_resolved);
  m_recorded->hash = HashOf(key, m_resolved, linear, placement.phase);
  m_recorded->index = IndexOf(key, m_resolved, linear, placement.phase);
  m_recorded->surface = surface;
  m_recorded->left = left;
  m_recorded->top = top;
  m_recorded->width = width;
  m_recorded->height = height;
  // The index holds bare addresses. These references keep the objects and symbols alive, so no new
  // object can take an address that is still part of a kept index.
  for (IUnknown* object : key.objects) m_recorded->held.emplace_back(object);
  for (IUnknown* symbol : m_resolved) m_recorded->held.emplace_back(symbol);
  m_recordingWhole[0] = whole[0];
  m_recordingWhole[1] = whole[1];
  // Carries on the example at left: 0.2 - (10 - 4) = -5.8, so the anchor at 10.3 is drawn at 4.5,
  // which is -left plus the half-pixel phase.
  shift[0] = snap[0] - (whole[0] + left);
  shift[1] = snap[1] - (whole[1] + top);
  return m_recording;
}

size_t PictureCache::BytesOf(cairo_surface_t* surface) {
  return static_cast<size_t>(cairo_image_surface_get_stride(surface)) * cairo_image_surface_get_height(surface);
}

// Runs before End wraps the surface in a pixman image, since it may replace the surface and free
// the old pixels.
void PictureCache::Crop(Picture& picture) {
  cairo_surface_t* surface = picture.surface;
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Pixels of all zeros (premultiplied: nothing) change nothing they are painted over.
  int box[4] = {width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    int first = 0, last = width;
    while (first < width && row[first] == 0) ++first;
    // A blank row leaves the box as it is. Past this point the row has a nonzero pixel, which
    // stops the scan from the right.
    if (first == width) continue;
    while (row[last - 1] == 0) --last;
    box[0] = std::min(box[0], first), box[2] = std::max(box[2], last);
    box[1] = std::min(box[1], y), box[3] = y + 1;
  }
  // The box starts inside out, so a wholly blank picture still has box[0] >= box[2] and is kept
  // uncropped, as is one with nothing to cut.
  if (box[0] >= box[2] || (box[0] == 0 && box[1] == 0 && box[2] == width && box[3] == height)) return;
  cairo_surface_t* cropped = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box[2] - box[0], box[3] - box[1]);
  if (cairo_surface_status(cropped) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(cropped);
    return;
  }
  unsigned char* to = cairo_image_surface_get_data(cropped);
  const int toStride = cairo_image_surface_get_stride(cropped);
  for (int y = box[1]; y < box[3]; ++y)
    std::memcpy(to + static_cast<size_t>(y - box[1]) * toStride,
                data + static_cast<size_t>(y) * stride + static_cast<size_t>(box[0]) * 4,
                static_cast<size_t>(box[2] - box[0]) * 4);
  cairo_surface_mark_dirty(cropped);
  m_bytes = m_bytes - BytesOf(surface) + BytesOf(cropped);
  cairo_surface_destroy(surface);
  picture.surface = cropped;
  // Moves the origin by what was cut, so the remaining pixels land where they did: left -4 with 3
  // blank columns becomes -1.
  picture.left += box[0];
  picture.top += box[1];
  picture.width = box[2] - box[0];
  picture.height = box[3] - box[1];
}

void PictureCache::MakeRoom(size_t bytes) {
  // Three quarters of kMaxBytes is 96 MiB, so a new picture of 10 MiB brings the kept ones down to
  // 86. From 96 MiB upwards the target is 0, as the unsigned subtraction would wrap.
  const size_t target = kMaxBytes - kMaxBytes / 4 > bytes ? kMaxBytes - kMaxBytes / 4 - bytes : 0;
  // Oldest first: those not stamped since the last time, then any.
  for (const bool unstampedOnly : {true, false}) {
    for (std::unique_ptr<Picture>& picture : m_pictures) {
      if (m_bytes <= target) break;
      // Pictures released in the first pass are null by the second.
      if (!picture || (unstampedOnly && picture->stamped)) continue;
      m_bytes -= BytesOf(picture->surface);
      Destroy(*picture);
      picture.reset();
    }
  }
  // Closes the holes only after the loops and keeps the order, so the front of the vector stays
  // the oldest.
  std::erase(m_pictures, nullptr);
  // Built afresh because the old slots point at destroyed pictures, and emptying single slots
  // would cut the probe runs that pass through them.
  std::vector<Slot> table(m_table.size());
  for (const std::unique_ptr<Picture>& kept : m_pictures) {
    kept->stamped = false;
    Place(table, Slot{kept->hash, kept.get()});
  }
  m_table.swap(table);
}

void PictureCache::End(bool keep, const int frame[4], cairo_t* cr) {
  if (!m_recording) return;
  // The context held its own reference to the surface; the one in the picture keeps the pixels.
  cairo_destroy(m_recording);
  m_recording = nullptr;
  std::unique_ptr<Picture> picture = std::move(m_recorded);
  cairo_surface_flush(picture->surface);
  // A key drawn twice keeps its first picture.
  if (keep && !Find(*picture)) {
    Crop(*picture);
    picture->image = pixman_image_create_bits(
        PIXMAN_a8r8g8b8, picture->width, picture->height,
        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(picture->surface)),
        cairo_image_surface_get_stride(picture->surface));
    // Painted before the move into Keep. This does not count as a stamp, so a picture never used
    // again is among the first to go.
    if (cr) Paint(*picture, m_recordingWhole, frame, cr);
    Keep(std::move(picture));
    return;
  }
  // A duplicate is still painted, as the caller's drawing went into it alone; then its bytes are
  // given back.
  if (keep && cr) Paint(*picture, m_recordingWhole, frame, cr);
  m_bytes -= BytesOf(picture->surface);
  Destroy(*picture);
}

}  // namespace hostdisplay
