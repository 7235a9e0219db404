#include "host/globe/FrameBuffer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace hostglobe {

// The buffers go with the context when Free was not called (a destructor may run without one).
FrameBuffer::~FrameBuffer() = default;

void FrameBuffer::Free() {
  if (m_frame) glDeleteFramebuffers(1, &m_frame);
  if (m_colour) glDeleteRenderbuffers(1, &m_colour);
  if (m_depth) glDeleteRenderbuffers(1, &m_depth);
  m_frame = m_colour = m_depth = 0;
  m_width = m_height = 0;
  std::vector<uint8_t>().swap(m_pixels);
}

bool FrameBuffer::Bind(int width, int height) {
  if (m_frame && width == m_width && height == m_height) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_frame);
    return true;
  }
  Free();
  glGenFramebuffers(1, &m_frame);
  glGenRenderbuffers(1, &m_colour);
  glGenRenderbuffers(1, &m_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, m_frame);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Free();
    return false;
  }
  m_width = width;
  m_height = height;
  return true;
}

void FrameBuffer::ReadDepths(std::vector<float>* depths) {
  depths->assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 1.0f);
  if (!m_frame || depths->empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, m_frame);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, m_width, m_height, GL_DEPTH_COMPONENT, GL_FLOAT, depths->data());
}

void FrameBuffer::ReadInto(uint8_t* bits, int stride) {
  if (!m_frame) return;
  const int width = m_width, height = m_height;
  if (width <= 0) return;
  // The frame is read a band of rows at a time, no more than about this many bytes.
  constexpr size_t kBandBytes = size_t{1} << 16;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const int bandRows = static_cast<int>(std::clamp<size_t>(kBandBytes / rowBytes, 1, static_cast<size_t>(height)));
  m_pixels.resize(rowBytes * static_cast<size_t>(bandRows));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // GL's rows run bottom up. A pixel's four bytes turn as a word (red, green, blue, alpha to blue, green, red,
  // nought) and are written whole, the fourth overwritten by the next pixel; a row's last pixel takes its three.
  static_assert(std::endian::native == std::endian::little);
  const auto packed = [](const uint8_t* source) {
    uint32_t pixel;
    std::memcpy(&pixel, source, 4);
    return __builtin_bswap32(pixel) >> 8;
  };
  for (int bottom = 0; bottom < height; bottom += bandRows) {
    const int rows = std::min(bandRows, height - bottom);
    glReadPixels(0, bottom, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    for (int row = 0; row < rows; ++row) {
      const uint8_t* source = m_pixels.data() + static_cast<size_t>(row) * rowBytes;
      uint8_t* target = bits + static_cast<size_t>(height - 1 - bottom - row) * stride;
      int x = 1;
      for (; x + 4 <= width; x += 4, source += 16, target += 12) {
        const uint32_t pixels[4] = {packed(source), packed(source + 4), packed(source + 8), packed(source + 12)};
        for (int i = 0; i < 4; ++i) std::memcpy(target + 3 * i, &pixels[i], 4);
      }
      for (; x < width; ++x, source += 4, target += 3) {
        const uint32_t pixel = packed(source);
        std::memcpy(target, &pixel, 4);
      }
      const uint32_t last = packed(source);
      std::memcpy(target, &last, 3);
    }
  }
}

}  // namespace hostglobe
