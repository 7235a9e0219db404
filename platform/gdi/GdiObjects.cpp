/*
 * Keeps the GDI objects behind a locked table of integer handles and holds each bitmap's pixels. A
 * bitmap has up to two copies of them: its own bits, and a Cairo surface that is made at the first
 * drawing session. While a session is open the surface is the current copy, so the pixel methods
 * look at the session count before choosing where to read or write. The first BeginSession copies
 * bits to surface and the last EndSession copies them back; FlushBits does so in between. The
 * table has a lock, but the pixel and session methods take none. The stock objects that new device
 * contexts start with are made once, at first need.
 */
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiSurface.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace platform::gdi {
namespace {

// The mutex is recursive because ForEachBitmap runs its callback with the lock held, and that
// callback may come back to the table through FindObject or AddObject on the same thread. Handles
// start at 0x100, which leaves 0 free to mean "no object".
struct HandleTable {
  std::recursive_mutex mutex;
  std::unordered_map<HGDIOBJ, std::shared_ptr<GdiObject>> objects;
  HGDIOBJ next = 0x100;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // used until the process ends
  return *table;
}

// Bytes per row, rounded up to a multiple of rowAlign bytes. Five pixels of 24 bits are 120 bits;
// with rowAlign 4 that gives (120 + 31) / 32 = 4 units, so 16 bytes. The sums are done in 64 bits
// so that width times depth cannot overflow on the way.
LONG StrideFor(LONG width, WORD bitsPerPixel, LONG rowAlign) {
  int64_t bitsPerRow = static_cast<int64_t>(width) * bitsPerPixel;
  int64_t alignBits = static_cast<int64_t>(rowAlign) * 8;
  return static_cast<LONG>((bitsPerRow + alignBits - 1) / alignBits * rowAlign);
}

// Blue, green, red pixels `step` bytes apart to Cairo's native xRGB words, and back (the fourth byte of a
// 32-bit pixel kept).
// Packed 24-bit rows go four pixels (three words) at a time: every drawing session converts its bitmap whole,
// twice.
template <size_t step>
void ToXrgb(const uint8_t* in, uint32_t* out, LONG width) {
  LONG x = 0;
  if constexpr (step == 3 && std::endian::native == std::endian::little) {
    // Twelve bytes B0 G0 R0 B1 ... R3 are read as three little-endian words, so pixel 1 has its
    // blue in the top byte of w[0] and its green and red in the low half of w[1]. On a big-endian
    // machine these shifts would mix up the channels, hence the test above. memcpy is used because
    // a packed row need not be aligned for words.
    for (; x + 4 <= width; x += 4, in += 12) {
      uint32_t w[3];
      std::memcpy(w, in, sizeof(w));
      out[x] = w[0] & 0xFFFFFFu;
      out[x + 1] = (w[0] >> 24) | ((w[1] & 0xFFFFu) << 8);
      out[x + 2] = (w[1] >> 16) | ((w[2] & 0xFFu) << 16);
      out[x + 3] = w[2] >> 8;
    }
  }
  // Takes what the block loop left, for example the last 2 of 10 pixels, and the whole row when
  // the step is 4 or the machine is big-endian.
  for (; x < width; ++x, in += step)
    out[x] = (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[1]) << 8) | in[0];
}

template <size_t step>
void FromXrgb(const uint32_t* in, uint8_t* out, LONG width) {
  LONG x = 0;
  if constexpr (step == 3 && std::endian::native == std::endian::little) {
    for (; x + 4 <= width; x += 4, out += 12) {
      // The reverse packing. The unused top byte of each xRGB word has to be masked or shifted
      // out, or it would land in a neighbouring pixel's blue.
      const uint32_t w[3] = {(in[x] & 0xFFFFFFu) | (in[x + 1] << 24),
                             ((in[x + 1] >> 8) & 0xFFFFu) | (in[x + 2] << 16),
                             ((in[x + 2] >> 16) & 0xFFu) | (in[x + 3] << 8)};
      std::memcpy(out, w, sizeof(w));
    }
  }
  // Writes three bytes per pixel, which is what leaves the fourth byte of a 32-bit pixel as it
  // was.
  for (; x < width; ++x, out += step) {
    out[0] = static_cast<uint8_t>(in[x] & 0xFF);
    out[1] = static_cast<uint8_t>((in[x] >> 8) & 0xFF);
    out[2] = static_cast<uint8_t>((in[x] >> 16) & 0xFF);
  }
}

}  // namespace

HGDIOBJ AddObject(std::shared_ptr<GdiObject> object) {
  HandleTable& table = Table();
  std::lock_guard<std::recursive_mutex> lock(table.mutex);
  HGDIOBJ handle = table.next;
  table.next += 4;
  table.objects.emplace(handle, std::move(object));
  return handle;
}

// The returned pointer shares ownership, so the object stays usable after the lock is released,
// even if another thread removes its handle meanwhile.
std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle) {
  if (handle == 0) return nullptr;
  HandleTable& table = Table();
  std::lock_guard<std::recursive_mutex> lock(table.mutex);
  auto it = table.objects.find(handle);
  return it == table.objects.end() ? nullptr : it->second;
}

// The callback runs while the table is being iterated, so it must not add or remove objects: that
// could invalidate the iterator.
void ForEachBitmap(const std::function<void(Bitmap&)>& visit) {
  HandleTable& table = Table();
  std::lock_guard<std::recursive_mutex> lock(table.mutex);
  for (auto& [handle, object] : table.objects)
    if (object->kind == ObjectKind::Bitmap) visit(static_cast<Bitmap&>(*object));
}

// Drops only the table's reference; whoever else holds the object keeps it alive. Stock objects
// and unknown handles are refused with false.
bool RemoveObject(HGDIOBJ handle) {
  std::shared_ptr<GdiObject> removed;  // destroyed outside the lock
  HandleTable& table = Table();
  std::lock_guard<std::recursive_mutex> lock(table.mutex);
  auto it = table.objects.find(handle);
  if (it == table.objects.end() || it->second->stock) return false;
  removed = std::move(it->second);
  table.objects.erase(it);
  return true;
}

// The trailing () zeroes the pixel buffer, so a new bitmap is black at every depth.
Bitmap::Bitmap(LONG width, LONG height, WORD bitsPerPixel, bool dibSection, bool bottomUp, LONG rowAlign)
    : GdiObject(ObjectKind::Bitmap),
      m_width(width),
      m_height(height),
      m_bitsPerPixel(bitsPerPixel),
      m_dibSection(dibSection),
      m_bottomUp(bottomUp),
      m_stride(StrideFor(width, bitsPerPixel, rowAlign)),
      m_bits(new uint8_t[ByteSize()]()) {}

Bitmap::~Bitmap() {
  if (m_surface) cairo_surface_destroy(m_surface);
}

// Maps y, counted from the top, to its place in memory. In a bottom-up bitmap of height 10, y = 0
// is stored row 9. There is no range check, so y must be within 0..height-1.
uint8_t* Bitmap::Row(LONG y) const {
  LONG row = m_bottomUp ? m_height - 1 - y : y;
  return m_bits.get() + static_cast<size_t>(row) * static_cast<size_t>(m_stride);
}

COLORREF Bitmap::Pixel(LONG x, LONG y) const {
  if (!Contains(x, y)) return CLR_INVALID;
  if (m_sessions > 0) {
    const uint8_t* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    uint32_t value = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
    COLORREF colour = RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    // Cairo can leave intermediate colours on the surface of a monochrome bitmap, for example at
    // antialiased edges. Rounding here gives the same black or white that SurfaceToBits will
    // store.
    return m_bitsPerPixel == 1 ? NearestColour(*this, colour) : colour;
  }
  const uint8_t* row = Row(y);
  // The leftmost pixel is the highest bit of its byte: x = 10 is in byte 1 under mask 0x20.
  if (m_bitsPerPixel == 1) return (row[x / 8] & (0x80 >> (x % 8))) ? RGB(255, 255, 255) : RGB(0, 0, 0);
  const uint8_t* p = row + static_cast<size_t>(x) * (m_bitsPerPixel / 8);
  return RGB(p[2], p[1], p[0]);
}

// Points outside the bitmap are ignored. During a session the word goes straight into the
// surface's memory; FlushSurface before and MarkSurfaceDirty after such writes keep Cairo in step
// with them.
void Bitmap::SetPixel(LONG x, LONG y, COLORREF colour) {
  if (!Contains(x, y)) return;
  colour = NearestColour(*this, colour);
  if (m_sessions > 0) {
    uint8_t* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    // A COLORREF has red in its low byte while the surface word has blue there, so the channels
    // are reassembled and not copied as one value.
    reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x] =
        (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
        GetBValue(colour);
    return;
  }
  uint8_t* row = Row(y);
  if (m_bitsPerPixel == 1) {
    // NearestColour has already reduced the colour to white or 0, so nonzero means a set bit.
    if (colour) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    else row[x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
    return;
  }
  uint8_t* p = row + static_cast<size_t>(x) * (m_bitsPerPixel / 8);
  p[0] = GetBValue(colour);
  p[1] = GetGValue(colour);
  p[2] = GetRValue(colour);
}

// Writes blue, green and red for each pixel at `step` byte intervals and leaves other bytes of
// `out` alone. The buffer must hold the full width, and y must be a valid row.
void Bitmap::CopyRowBgr(LONG y, uint8_t* out, size_t step) const {
  if (m_bitsPerPixel == 1) {
    for (LONG x = 0; x < m_width; ++x, out += step) {
      const COLORREF c = Pixel(x, y);
      out[0] = GetBValue(c);
      out[1] = GetGValue(c);
      out[2] = GetRValue(c);
    }
    return;
  }
  if (m_sessions > 0) {
    const uint8_t* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (LONG x = 0; x < m_width; ++x, out += step) {
      out[0] = static_cast<uint8_t>(in[x] & 0xFF);
      out[1] = static_cast<uint8_t>((in[x] >> 8) & 0xFF);
      out[2] = static_cast<uint8_t>((in[x] >> 16) & 0xFF);
    }
    return;
  }
  const uint8_t* row = Row(y);
  const size_t from = m_bitsPerPixel / 8;
  if (from == 3 && step == 3) {
    std::memcpy(out, row, static_cast<size_t>(m_width) * step);
    return;
  }
  for (LONG x = 0; x < m_width; ++x, row += from, out += step) std::memcpy(out, row, 3);
}

// An empty or inverted rectangle does nothing. For colour bitmaps the rectangle must already be
// clipped to the bitmap, since the loops write by address; only the monochrome path checks each
// point, through SetPixel.
void Bitmap::Fill(LONG left, LONG top, LONG right, LONG bottom, COLORREF colour) {
  if (left >= right || top >= bottom) return;
  if (m_bitsPerPixel == 1) {
    for (LONG y = top; y < bottom; ++y)
      for (LONG x = left; x < right; ++x) SetPixel(x, y, colour);
    return;
  }
  colour &= 0xFFFFFF;
  if (m_sessions > 0) {
    uint8_t* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const uint32_t value = (static_cast<uint32_t>(GetRValue(colour)) << 16) |
                           (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
    for (LONG y = top; y < bottom; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
      std::fill(row + left, row + right, value);
    }
    return;
  }
  const size_t step = m_bitsPerPixel / 8;
  const uint8_t bgr[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
  if (step == 3) {
    // Packed pixels: the first row's span is filled once and copied to the others.
    const size_t bytes = static_cast<size_t>(right - left) * 3;
    uint8_t* first = Row(top) + static_cast<size_t>(left) * 3;
    std::memcpy(first, bgr, 3);
    // The filled part doubles each time. For 10 pixels (30 bytes) the copies are 3, 6, 12 and then
    // min(24, 6) = 6 bytes; source and target never overlap.
    for (size_t done = 3; done < bytes; done *= 2) std::memcpy(first + done, first, std::min(done, bytes - done));
    for (LONG y = top + 1; y < bottom; ++y) std::memcpy(Row(y) + static_cast<size_t>(left) * 3, first, bytes);
    return;
  }
  // Each pixel's fourth byte stays as it is.
  for (LONG y = top; y < bottom; ++y) {
    uint8_t* p = Row(y) + static_cast<size_t>(left) * step;
    for (LONG x = left; x < right; ++x, p += step) std::memcpy(p, bgr, 3);
  }
}

// Cairo needs the flush before its pixels are touched from outside and the dirty mark afterwards,
// or it could go on using what it knew of the old contents.
void Bitmap::BitsToSurface() {
  cairo_surface_flush(m_surface);
  uint8_t* data = cairo_image_surface_get_data(m_surface);
  int stride = cairo_image_surface_get_stride(m_surface);
  for (LONG y = 0; y < m_height; ++y) {
    uint32_t* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    const uint8_t* row = Row(y);
    if (m_bitsPerPixel == 1) {
      for (LONG x = 0; x < m_width; ++x) out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFu : 0u;
    } else if (m_bitsPerPixel == 24) {
      ToXrgb<3>(row, out, m_width);
    } else {
      ToXrgb<4>(row, out, m_width);
    }
  }
  cairo_surface_mark_dirty(m_surface);
}

void Bitmap::SurfaceToBits() {
  cairo_surface_flush(m_surface);
  const uint8_t* data = cairo_image_surface_get_data(m_surface);
  int stride = cairo_image_surface_get_stride(m_surface);
  for (LONG y = 0; y < m_height; ++y) {
    const uint32_t* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* row = Row(y);
    if (m_bitsPerPixel == 1) {
      // The loop below only sets bits, so the old ones have to be cleared first.
      std::memset(row, 0, static_cast<size_t>(m_stride));
      for (LONG x = 0; x < m_width; ++x) {
        uint32_t v = in[x];
        // The weights add up to 100, so white stays 255. Pure green gives 150 and becomes white,
        // pure red gives 76 and becomes black. NearestColour uses the same weights and threshold;
        // change both together.
        int luminance = (((v >> 16) & 0xFF) * 30 + ((v >> 8) & 0xFF) * 59 + (v & 0xFF) * 11) / 100;
        if (luminance >= 128) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    } else if (m_bitsPerPixel == 24) {
      FromXrgb<3>(in, row, m_width);
    } else {
      FromXrgb<4>(in, row, m_width);
    }
  }
}

// The session stays open and the surface remains the current copy. Without a session the bits are
// already up to date.
void Bitmap::FlushBits() {
  if (m_sessions > 0) SurfaceToBits();
}

// Sessions nest: inner calls get the same surface, and only the outermost one loads the bits.
// Anything written directly to the bits after that is overwritten when the surface is copied back.
// On null the count has not been raised, so no EndSession is due. The surface is kept for later
// sessions until the bitmap is destroyed.
_cairo_surface* Bitmap::BeginSession() {
  if (m_sessions == 0) {
    if (!m_surface) m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height);
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    BitsToSurface();
  }
  ++m_sessions;
  return m_surface;
}

void Bitmap::EndSession() {
  if (m_sessions == 0) return;
  if (--m_sessions == 0) SurfaceToBits();
}

void Bitmap::FlushSurface() {
  if (m_sessions > 0) cairo_surface_flush(m_surface);
}

void Bitmap::MarkSurfaceDirty() {
  if (m_sessions > 0) cairo_surface_mark_dirty(m_surface);
}

// A name that fills all LF_FACESIZE characters has no terminator, so the scan is bounded by the
// array.
std::wstring Font::FaceName() const {
  size_t length = 0;
  while (length < static_cast<size_t>(LF_FACESIZE) && font.lfFaceName[length]) ++length;
  return std::wstring(font.lfFaceName, length);
}

COLORREF NearestColour(const Bitmap& bitmap, COLORREF colour) {
  colour &= 0xFFFFFF;
  if (bitmap.BitsPerPixel() != 1) return colour;
  int luminance = (GetRValue(colour) * 30 + GetGValue(colour) * 59 + GetBValue(colour) * 11) / 100;
  return luminance >= 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// Returns null for an edge outside 1..kMaxBitmapEdge or a depth other than 1, 24 or 32. DIB
// sections pad rows to 4 bytes, other bitmaps to 2: three 24-bit pixels (9 bytes) take 12 or 10.
std::shared_ptr<Bitmap> NewColourBitmap(LONG width, LONG height, WORD bitsPerPixel, bool dibSection, bool bottomUp) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapEdge || height > kMaxBitmapEdge) return nullptr;
  if (bitsPerPixel != 24 && bitsPerPixel != 32 && bitsPerPixel != 1) return nullptr;
  return std::make_shared<Bitmap>(width, height, bitsPerPixel, dibSection, bottomUp, dibSection ? 4 : 2);
}

namespace {

// Indexes with no stock object here, 9 to 12 and 14 to 16, keep handle 0, which StockObject then
// returns.
struct StockObjects {
  HGDIOBJ byIndex[DEFAULT_GUI_FONT + 1] = {};
  HGDIOBJ defaultBitmap = 0;
  HGDIOBJ screenBitmap = 0;
};

// The mark is set before the object enters the table, so RemoveObject can never find it unmarked.
HGDIOBJ AddStock(std::shared_ptr<GdiObject> object) {
  object->stock = true;
  return AddObject(std::move(object));
}

std::shared_ptr<Font> StockFont(LONG height, const wchar_t* face) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  // Copying at most LF_FACESIZE - 1 characters into the zeroed structure leaves a terminator in
  // place.
  std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return std::make_shared<Font>(font);
}

// The initialiser of a function's static runs once even when several threads arrive together, so
// each stock object gets a single handle.
const StockObjects& Stock() {
  static const StockObjects* stock = [] {
    auto* s = new StockObjects;  // used until the process ends
    s->byIndex[WHITE_BRUSH] = AddStock(std::make_shared<Brush>(BS_SOLID, RGB(255, 255, 255)));
    s->byIndex[LTGRAY_BRUSH] = AddStock(std::make_shared<Brush>(BS_SOLID, RGB(192, 192, 192)));
    s->byIndex[GRAY_BRUSH] = AddStock(std::make_shared<Brush>(BS_SOLID, RGB(128, 128, 128)));
    s->byIndex[DKGRAY_BRUSH] = AddStock(std::make_shared<Brush>(BS_SOLID, RGB(64, 64, 64)));
    s->byIndex[BLACK_BRUSH] = AddStock(std::make_shared<Brush>(BS_SOLID, RGB(0, 0, 0)));
    s->byIndex[NULL_BRUSH] = AddStock(std::make_shared<Brush>(BS_NULL, RGB(0, 0, 0)));
    s->byIndex[WHITE_PEN] = AddStock(std::make_shared<Pen>(true, RGB(255, 255, 255)));
    s->byIndex[BLACK_PEN] = AddStock(std::make_shared<Pen>(true, RGB(0, 0, 0)));
    s->byIndex[NULL_PEN] = AddStock(std::make_shared<Pen>(false, RGB(0, 0, 0)));
    s->byIndex[SYSTEM_FONT] = AddStock(StockFont(16, L"System"));
    s->byIndex[DEFAULT_GUI_FONT] = AddStock(StockFont(-11, L"MS Shell Dlg"));
    s->defaultBitmap = AddStock(std::make_shared<Bitmap>(1, 1, 1, false, false, 2));
    s->screenBitmap = AddStock(std::make_shared<Bitmap>(1, 1, 32, false, false, 4));
    return s;
  }();
  return *stock;
}

}  // namespace

HGDIOBJ StockObject(int index) {
  if (index < 0 || index > DEFAULT_GUI_FONT) return 0;
  return Stock().byIndex[index];
}

// Each handle is stored together with its object, and the two must be changed together. The
// context is not yet in the handle table; that is left to the caller. Contexts of one kind start
// out sharing the same 1 by 1 stock bitmap.
std::shared_ptr<DeviceContext> NewDeviceContext(bool screen) {
  const StockObjects& stock = Stock();
  auto dc = std::make_shared<DeviceContext>(screen);
  dc->bitmapHandle = screen ? stock.screenBitmap : stock.defaultBitmap;
  dc->bitmap = FindBitmap(dc->bitmapHandle);
  dc->fontHandle = stock.byIndex[SYSTEM_FONT];
  dc->font = Find<Font>(dc->fontHandle, ObjectKind::Font);
  dc->brushHandle = stock.byIndex[WHITE_BRUSH];
  dc->brush = Find<Brush>(dc->brushHandle, ObjectKind::Brush);
  dc->penHandle = stock.byIndex[BLACK_PEN];
  dc->pen = Find<Pen>(dc->penHandle, ObjectKind::Pen);
  return dc;
}

_cairo_surface* BeginDrawingSurface(HDC dc) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  if (!context || !context->bitmap) return nullptr;
  _cairo_surface* surface = context->bitmap->BeginSession();
  // Remembers which bitmap the session was opened on, so that EndDrawingSurface closes that one
  // even if another has been selected into the context since.
  if (surface) context->openSessions.push_back(context->bitmap);
  return surface;
}

// Closes the context's most recently opened session; a call with none open does nothing.
void EndDrawingSurface(HDC dc) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  if (!context || context->openSessions.empty()) return;
  context->openSessions.back()->EndSession();
  context->openSessions.pop_back();
}

// Acts on the bitmap selected now, and returns true even when no session is open and there was
// nothing to copy.
bool FlushDrawingSurface(HDC dc) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  if (!context || !context->bitmap) return false;
  context->bitmap->FlushBits();
  return true;
}

// Either output pointer may be null; on false neither is written.
bool DrawingSurfaceSize(HDC dc, LONG* width, LONG* height) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  if (!context || !context->bitmap) return false;
  if (width) *width = context->bitmap->Width();
  if (height) *height = context->bitmap->Height();
  return true;
}

}  // namespace platform::gdi
