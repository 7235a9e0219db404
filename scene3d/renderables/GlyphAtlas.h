// GlyphAtlas: the glyphs of one font rasterised from their outlines (the shapes the font's glyph lists fill)
// into one alpha texture, for strings drawn as a textured quad per glyph. A glyph is rasterised with
// antialiasing the first time it is asked for and the texture brought up to date when it is next bound; the
// quad of a glyph covers its ink box with a margin, in glyph units from the glyph's origin. The texture goes
// with the atlas (the GL context current).
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gdi/GlyphOutlines.h"
#include "scene3d/renderables/AlphaTexture.h"

namespace halvo {

class GlyphAtlas : public AlphaTexture {
 public:
  struct Glyph {
    bool ink = false;  // false for a glyph that draws nothing (a space)
    float left = 0, bottom = 0, right = 0, top = 0;  // glyph units from the glyph's origin
    float s0 = 0, s1 = 0;  // texture coordinates of the left and right edges
    float row0 = 0, row1 = 0;  // texture rows of the bottom and top edges (times RowScale, coordinates)
  };

  GlyphAtlas() = default;
  ~GlyphAtlas() override;
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // A placed glyph (platform::PlaceGlyphs); null when it has no outline or finds no room.
  const Glyph* Find(platform::GlyphKey key);
  // Binds the texture (uploading what was added since), with the filtering the glyphs are drawn with.
  void Bind() override;
  // What turns a texture row into a coordinate (the atlas grows in height as glyphs are added).
  float RowScale() const override { return m_Height > 0 ? 1.0f / m_Height : 0.0f; }

 private:
  bool Place(int width, int height, int* x, int* y);
  void Grow();

  std::unordered_map<platform::GlyphKey, Glyph> m_Glyphs;
  std::vector<uint8_t> m_Texels;  // alpha, rows from t = 0
  int m_Width = 1024, m_Height = 0;
  int m_ShelfX = 0, m_ShelfY = 0, m_ShelfHeight = 0;
  GLuint m_Texture = 0;
  bool m_Changed = false;
};

}  // namespace halvo
