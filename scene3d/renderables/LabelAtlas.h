// LabelAtlas: labels of one font drawn as one textured quad each: the text of a label rasterised once, with
// antialiasing from its glyphs' outlines, into a cell of an alpha page shared by the pictures of many texts,
// and the picture shared by every label of the same text while one holds it. A cell is freed for another
// text when the last holder lets its picture go. The pages (with a smaller level each) are bounded in
// number: a text that finds no room gets no picture, and its label is drawn another way. The GL context
// current when pictures are made and drawn; the pages go with the atlas.
#pragma once

#include <GL/gl.h>

#include <memory>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GlyphOutlines.h"
#include "scene3d/renderables/AlphaTexture.h"

namespace halvo {

class LabelAtlas {
 public:
  static constexpr float kPixelsPerEm = 16.0f;
  static constexpr int kPageSide = 1024;
  static constexpr int kMostPages = 24;

  struct Picture {
    AlphaTexture* page = nullptr;
    float left = 0, bottom = 0, right = 0, top = 0;  // glyph units from the text's start on its baseline
    float s0 = 0, s1 = 0;      // texture coordinates of the left and right edges
    float row0 = 0, row1 = 0;  // texture rows of the bottom and top edges (times the page's RowScale)
  };
  using Held = std::shared_ptr<const Picture>;

  LabelAtlas();
  ~LabelAtlas();
  LabelAtlas(const LabelAtlas&) = delete;
  LabelAtlas& operator=(const LabelAtlas&) = delete;

  // The picture of the glyphs of `codes` (in the order drawn, each at its pen place in glyph units from the
  // text's start) of the font selected into the device context, the same for every holder of the same codes;
  // null for a text without ink, wider than a page, or when the pages are full.
  Held Find(HDC dc, const std::vector<GLuint>& codes, const std::vector<POINTFLOAT>& pens);
  // How many pictures are held, and pages made.
  size_t PictureCount() const;
  size_t PageCount() const;

 private:
  class Page;
  struct PhasedGlyph;
  struct Cell;
  struct State;
  std::shared_ptr<State> m_State;
};

}  // namespace halvo
