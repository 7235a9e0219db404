// TextureInk: of a texture made from a picture with a transparency colour, the part where linear filtering
// can give a fragment any opacity: the box of its texels of non-zero alpha widened by the filter's reach and
// half a texel more, out to an edge where the texture repeats such texels from the other side. A rectangle
// drawn over that part only leaves the pixels it leaves drawn whole (what lies outside is all clear, turned
// away by the alpha test) and shades far fewer fragments. Kept by texture name from the texture's making
// until it is deleted; the GL context current.
#pragma once

#include <cstdint>

#include <GL/gl.h>

namespace halvo {

class TextureInk {
 public:
  // Texture coordinates: s across, t up the rows.
  struct Box {
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
  };

  // The box of RGBA texels (rows from t = 0); an empty one at the middle when no texel has any opacity (a
  // billboard that shows nothing but its labels draws no fragment of its picture).
  static Box Of(const uint8_t* rgba, int width, int height);
  static void Record(GLuint texture, const Box& box);
  static void Forget(GLuint texture);
  // The recorded box; the whole texture for one not recorded.
  static Box Find(GLuint texture);
};

}  // namespace halvo
