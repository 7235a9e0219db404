// FrameBuffer: an off-screen frame of the current OpenGL context, an RGBA colour buffer and a 24-bit depth
// buffer with an 8-bit stencil, and the reading of its pixels into a top-down 24-bit DIB. Its owner frees it with the context current.
#pragma once

#include <cstdint>
#include <vector>

namespace hostglobe {

class FrameBuffer {
 public:
  FrameBuffer() = default;
  ~FrameBuffer();
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  // (Re)makes the buffers at the size when it differs, and binds the frame for drawing and reading.
  bool Bind(int width, int height);
  // Copies the frame into BGR rows, top row first, each padded to a multiple of 4 bytes: read as the
  // renderer keeps an RGBA8 buffer (red first, four bytes a pixel, which it copies; another order or three
  // bytes it converts pixel by pixel at several times the cost), a band of rows at a time, and turned and
  // packed here.
  void ReadInto(uint8_t* bits, int stride);
  // The frame's depths (0 at the near plane, 1 at the far one and where nothing was drawn), rows bottom up.
  void ReadDepths(std::vector<float>* depths);
  // Deletes the buffers (with the context current).
  void Free();

 private:
  unsigned m_frame = 0, m_colour = 0, m_depth = 0;
  int m_width = 0, m_height = 0;
  std::vector<uint8_t> m_pixels;  // the band of the frame last read, RGBA rows bottom up
};

}  // namespace hostglobe
