// The objects behind GDI handles and the table that hands out their 32-bit handles. Internal to the
// platform library.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

struct _cairo_surface;

namespace platform::gdi {

enum class ObjectKind { DeviceContext, Bitmap, Font, Brush, Pen };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  const ObjectKind kind;
  bool stock = false;  // stock objects are never deleted
};

// Pixels of a bitmap: 1 bit (masks) or 24/32 bits (blue, green, red[, unused]) per pixel, rows padded to 4
// bytes (2 for monochrome bitmaps made by CreateBitmap), top-down unless the DIB said bottom-up.
class Bitmap final : public GdiObject {
 public:
  Bitmap(LONG width, LONG height, WORD bitsPerPixel, bool dibSection, bool bottomUp, LONG rowAlign);
  ~Bitmap() override;

  LONG Width() const { return m_width; }
  LONG Height() const { return m_height; }
  WORD BitsPerPixel() const { return m_bitsPerPixel; }
  LONG Stride() const { return m_stride; }
  bool IsDibSection() const { return m_dibSection; }
  bool IsBottomUp() const { return m_bottomUp; }
  uint8_t* Bits() { return m_bits.get(); }
  size_t ByteSize() const { return static_cast<size_t>(m_stride) * static_cast<size_t>(m_height); }

  // A pixel as COLORREF (monochrome: 0 black, 1 white) from the current holder of the pixels; CLR_INVALID
  // outside.
  COLORREF Pixel(LONG x, LONG y) const;
  void SetPixel(LONG x, LONG y, COLORREF colour);
  bool Contains(LONG x, LONG y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
  // Row y (0 ≤ y < height) as blue, green, red triples `step` bytes apart, as Pixel reads them.
  void CopyRowBgr(LONG y, uint8_t* out, size_t step) const;
  // Sets the pixels of [left, right) × [top, bottom), already clipped to the bitmap, as SetPixel does.
  void Fill(LONG left, LONG top, LONG right, LONG bottom, COLORREF colour);

  // Drawing sessions (see GdiSurface.h).
  _cairo_surface* BeginSession();
  void EndSession();
  bool InSession() const { return m_sessions > 0; }
  // Before reading or writing many pixels during a session: lets Cairo finish; afterwards: tells it.
  void FlushSurface();
  // During a session: the bits take the surface's pixels (the session goes on).
  void FlushBits();
  void MarkSurfaceDirty();

 private:
  uint8_t* Row(LONG y) const;
  void BitsToSurface();
  void SurfaceToBits();

  LONG m_width;
  LONG m_height;
  WORD m_bitsPerPixel;
  bool m_dibSection;
  bool m_bottomUp;
  LONG m_stride;
  std::unique_ptr<uint8_t[]> m_bits;
  _cairo_surface* m_surface = nullptr;
  int m_sessions = 0;
};

class Font final : public GdiObject {
 public:
  explicit Font(const LOGFONTW& logFont) : GdiObject(ObjectKind::Font), font(logFont) {}
  LOGFONTW font;
  std::wstring FaceName() const;
};

class Brush final : public GdiObject {
 public:
  Brush(UINT style, COLORREF colour) : GdiObject(ObjectKind::Brush), style(style), colour(colour) {}
  UINT style;
  COLORREF colour;
};

class Pen final : public GdiObject {
 public:
  Pen(bool visible, COLORREF colour) : GdiObject(ObjectKind::Pen), visible(visible), colour(colour) {}
  bool visible;
  COLORREF colour;
};

class DeviceContext final : public GdiObject {
 public:
  explicit DeviceContext(bool screen) : GdiObject(ObjectKind::DeviceContext), isScreen(screen) {}
  ~DeviceContext() override {
    for (auto& bitmap : openSessions) bitmap->EndSession();
  }
  bool isScreen;
  std::shared_ptr<Bitmap> bitmap;
  std::shared_ptr<Font> font;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Pen> pen;
  HGDIOBJ bitmapHandle = 0;
  HGDIOBJ fontHandle = 0;
  HGDIOBJ brushHandle = 0;
  HGDIOBJ penHandle = 0;
  COLORREF textColour = RGB(0, 0, 0);
  COLORREF bkColour = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  std::vector<std::shared_ptr<Bitmap>> openSessions;  // bitmaps of BeginDrawingSurface, innermost last
};

// Calls `visit` for every bitmap that has a handle.
void ForEachBitmap(const std::function<void(Bitmap&)>& visit);

// Adds an object and returns its new handle (never 0; handles are not reused).
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle);
// Removes a handle; false when unknown or stock.
bool RemoveObject(HGDIOBJ handle);

template <class T>
std::shared_ptr<T> Find(HGDIOBJ handle, ObjectKind kind) {
  std::shared_ptr<GdiObject> object = FindObject(handle);
  if (!object || object->kind != kind) return nullptr;
  return std::static_pointer_cast<T>(object);
}
inline std::shared_ptr<DeviceContext> FindDC(HDC dc) { return Find<DeviceContext>(dc, ObjectKind::DeviceContext); }
inline std::shared_ptr<Bitmap> FindBitmap(HBITMAP b) { return Find<Bitmap>(b, ObjectKind::Bitmap); }

// The stock object of an index (0 when there is none).
HGDIOBJ StockObject(int index);
// A new DC with the default objects selected.
std::shared_ptr<DeviceContext> NewDeviceContext(bool screen);
// Makes a bitmap of 1, 24 or 32 bits per pixel (rows padded to 4 bytes for DIB sections, else 2); null for
// sizes or depths out of range.
std::shared_ptr<Bitmap> NewColourBitmap(LONG width, LONG height, WORD bitsPerPixel, bool dibSection, bool bottomUp);
// Brings a colour to what a bitmap of that depth can hold (monochrome: white when bright, else black).
COLORREF NearestColour(const Bitmap& bitmap, COLORREF colour);

inline constexpr int kScreenDpi = 96;
inline constexpr LONG kMaxBitmapEdge = 32768;

}  // namespace platform::gdi
