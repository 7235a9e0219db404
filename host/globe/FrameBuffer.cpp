#include "host/globe/FrameBuffer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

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

void FrameBuffer::ReadInto(uint8_t* bits, int stride) {
  if (!m_frame) return;
  const size_t rowBytes = static_cast<size_t>(m_width) * 4;
  m_pixels.resize(rowBytes * static_cast<size_t>(m_height));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, m_width, m_height, GL_BGRA, GL_UNSIGNED_BYTE, m_pixels.data());
  // GL's rows run bottom up.
  for (int y = 0; y < m_height; ++y) {
    const uint8_t* source = m_pixels.data() + static_cast<size_t>(m_height - 1 - y) * rowBytes;
    uint8_t* target = bits + static_cast<size_t>(y) * stride;
    for (int x = 0; x < m_width; ++x, source += 4, target += 3) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
    }
  }
}

}  // namespace hostglobe
