// LabelAtlas: labels of one font drawn as one textured quad each: the text of a label rasterised once, with
// antialiasing from its glyphs' outlines, at one of a ladder of resolutions a quarter octave apart (the one
// its label is shown at, so that a large label is drawn neither magnified nor blurred), into a cell of an alpha page
// shared by the pictures of many texts, and the picture shared by every label of the same text and
// resolution while one holds it. A cell is freed for another text when the last holder lets its picture go.
// The pages (with a smaller level each, for labels shown smaller than the least resolution) are bounded in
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
  static constexpr int kPageSide = 1024;
  static constexpr int kMostPages = 24;
  // The resolutions: 16 pixels an em at step 0 (also for smaller labels, and those whose size on the screen is
  // not known) up to 64 at the last.
  static constexpr int kSteps = 9;
  static constexpr int kDefaultStep = 0;
  static float PixelsPerEm(int step);
  // The step for a label shown at `shown` pixels an em: the least that is not magnified (the last for larger
  // labels, the first for smaller), or `current` (a step, or -1) while that is neither magnified nor shown
  // smaller than a little below the step under it, so that a label whose size wavers about a step keeps its
  // picture.
  static int StepFor(float shown, int current);

  struct Picture {
    AlphaTexture* page = nullptr;
    float pixelsPerEm = 0;  // what the picture was drawn at
    float left = 0, bottom = 0, right = 0, top = 0;  // glyph units from the text's start on its baseline
    float s0 = 0, s1 = 0;      // texture coordinates of the left and right edges
    float row0 = 0, row1 = 0;  // texture rows of the bottom and top edges (times the page's RowScale)
  };
  using Held = std::shared_ptr<const Picture>;

  LabelAtlas();
  ~LabelAtlas();
  LabelAtlas(const LabelAtlas&) = delete;
  LabelAtlas& operator=(const LabelAtlas&) = delete;

  // The picture of the placed glyphs (in the order drawn, each at its pen place in glyph units from the text's
  // start) at the step's resolution (or a smaller one for a text wider than a page at it), the same for every
  // holder of the same glyphs, places and step; null for a text without ink, wider than a page at 16 pixels
  // an em, or when the pages are full.
  Held Find(const std::vector<platform::GlyphKey>& glyphs, const std::vector<POINTFLOAT>& pens, int step);
  // How many pictures are held, and pages made.
  size_t PictureCount() const;
  size_t PageCount() const;

 private:
  class Page;
  struct PhasedGlyph;
  struct Drawn;
  struct Cell;
  struct State;
  // The text's glyphs drawn at the step's resolution (no texels when it is larger than a page).
  Drawn Draw(const std::vector<platform::GlyphKey>& glyphs, const std::vector<POINTFLOAT>& pens, int step);
  std::shared_ptr<State> m_State;
};

}  // namespace halvo
