// BillboardFont: strings that face the viewer (the process-wide billboard list, when asked) at a point of the
// current frame, left-aligned, right-aligned (ending at the point) or centred on it; and the same strings laid
// out for a batch, as a quad per glyph of its glyph atlas or as one quad of a picture of its label atlas.
#pragma once

#include <memory>
#include <vector>

#include "scene3d/renderables/BillboardBatch.h"
#include "scene3d/renderables/FontBase.h"
#include "scene3d/renderables/GlyphAtlas.h"
#include "scene3d/renderables/LabelAtlas.h"
#include "scene3d/view/Bulloriri.h"

namespace halvo {

class BillboardFont : public FontBase, public Bulloriri {
 public:
  BillboardFont() = default;

  void RenderString(const wchar_t* Text, float GlX, float GlY, float GlZ, bool AutoBillboard, bool AutoOrientate,
                    bool RightToLeft);
  void RenderStringRightAligned(const wchar_t* Text, float GlX, float GlY, float GlZ, bool AutoBillboard,
                                bool AutoOrientate, bool RightToLeft);
  void RenderStringCenterAligned(const wchar_t* Text, float GlX, float GlY, float GlZ, bool AutoBillboard,
                                 bool AutoOrientate, bool RightToLeft);
  // An orientation list of the caller's, called after the billboard matrix when asked.
  void SetOrientationDisplayList(GLuint OList) { m_OList = OList; }

  enum Alignment { ALIGN_LEFT, ALIGN_RIGHT, ALIGN_CENTER };
  // The glyphs of a string where RenderString (left), RenderStringRightAligned or RenderStringCenterAligned
  // would draw it at (GlX, GlY) without the billboard and orientation lists, as quads of this font's atlas
  // (appended); nothing when the font cannot draw the string.
  void LayOutString(const wchar_t* Text, float GlX, float GlY, Alignment alignment, bool RightToLeft,
                    std::vector<BillboardBatch::GlyphQuad>* quads);
  // A label's text as one quad of a picture of this font's label atlas at the step's resolution
  // (LabelAtlas::StepFor), where LayOutString would lay its glyphs; false (nothing set) when the text gets no
  // picture.
  struct LabelQuad {
    LabelAtlas::Held picture;
    BillboardBatch::GlyphQuad quad;
    bool operator==(const LabelQuad&) const = default;
  };
  bool LayOutLabel(const wchar_t* Text, float GlX, float GlY, Alignment alignment, bool RightToLeft, int step,
                   LabelQuad* label);
  GlyphAtlas* Atlas() { return m_Atlas.get(); }
  LabelAtlas* Labels() { return m_Labels.get(); }

 private:
  // The atlases brought to the font selected, and the text's glyphs as drawn; null when the font cannot draw
  // the text.
  const DrawnText* PrepareAtlases(const wchar_t* Text, bool RightToLeft);
  static float AlignmentOffset(const DrawnText& drawn, Alignment alignment);

  GLuint m_OList = 0;
  std::unique_ptr<GlyphAtlas> m_Atlas;
  std::unique_ptr<LabelAtlas> m_Labels;
  HFONT m_AtlasFont = 0;
};

}  // namespace halvo
