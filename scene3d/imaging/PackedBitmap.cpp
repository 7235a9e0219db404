/*
 * Deflates a GDI bitmap's pixels, read as closely packed 24-bit rows, into one byte vector, and
 * later inflates them into a fresh DIB section. Pack sets the bytes and the size together and
 * Clear drops them together, so Unpack can rely on the size whenever Empty is false. One deflater
 * serves all the packing done on a thread.
 */
#include "scene3d/imaging/PackedBitmap.h"

#include <cstring>

#include <zlib.h>

#include "platform/gdi/TopDownDib.h"
#include "scene3d/imaging/ImageHelper.h"

namespace halvo {

namespace {

// The thread's deflater, made once: making one costs more than packing a picture.
class Deflater {
 public:
  ~Deflater() {
    if (m_Ready) deflateEnd(&m_Stream);
  }
  // The bytes deflated into `out`, resized to them; false when they cannot be.
  bool Deflate(const uint8_t* bytes, size_t size, std::vector<uint8_t>* out) {
    if (!m_Ready) m_Ready = deflateInit(&m_Stream, Z_BEST_SPEED) == Z_OK;
    else if (deflateReset(&m_Stream) != Z_OK) return false;
    if (!m_Ready) return false;
    // The bound depends on the stream's settings, so it is asked once the stream is ready; with
    // that much room one finishing call reaches the end and no loop is needed.
    out->resize(deflateBound(&m_Stream, static_cast<uLong>(size)));
    m_Stream.next_in = const_cast<Bytef*>(bytes);
    m_Stream.avail_in = static_cast<uInt>(size);
    m_Stream.next_out = out->data();
    m_Stream.avail_out = static_cast<uInt>(out->size());
    if (deflate(&m_Stream, Z_FINISH) != Z_STREAM_END) return false;
    out->resize(m_Stream.total_out);
    return true;
  }

 private:
  z_stream m_Stream{};
  bool m_Ready = false;
};

}  // namespace

bool PackedBitmap::Pack(HBITMAP bitmap) {
  Clear();
  bool deallocate = false;
  int height = 0, width = 0;
  uint8_t* bgr = ImageHelper::GetBitmapBGRBits(bitmap, deallocate, height, width);
  if (!bgr) return false;
  thread_local Deflater deflater;
  const bool done = deflater.Deflate(bgr, static_cast<size_t>(width) * 3 * height, &m_Bytes);
  if (deallocate) delete[] bgr;
  if (!done) {
    // Deflate may already have resized the bytes, and leftovers would make Empty report a kept
    // picture.
    Clear();
    return false;
  }
  m_Bytes.shrink_to_fit();
  m_Width = width;
  m_Height = height;
  return true;
}

HBITMAP PackedBitmap::Unpack() const {
  if (Empty()) return 0;
  const size_t row = static_cast<size_t>(m_Width) * 3;
  std::vector<uint8_t> rows(row * m_Height);
  uLongf size = static_cast<uLongf>(rows.size());
  if (uncompress(rows.data(), &size, m_Bytes.data(), static_cast<uLong>(m_Bytes.size())) != Z_OK ||
      size != rows.size())
    return 0;
  BITMAPINFO info = platform::gdi::TopDown24BitInfo(m_Width, m_Height);
  void* bits = nullptr;
  const HDC screen = GetDC(0);
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(0, screen);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    return 0;
  }
  const size_t padded = platform::gdi::TopDown24BitRowBytes(m_Width);
  // DIB rows start on 4-byte boundaries, the kept ones do not: a row of 3 pixels is 9 bytes here
  // and 12 in the section, so row 2 goes from byte 18 to byte 24.
  for (int y = 0; y < m_Height; ++y)
    std::memcpy(static_cast<uint8_t*>(bits) + padded * y, rows.data() + row * y, row);
  return bitmap;
}

void PackedBitmap::Clear() {
  m_Bytes.clear();
  m_Bytes.shrink_to_fit();
  m_Width = m_Height = 0;
}

}  // namespace halvo
