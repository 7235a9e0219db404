/*
 * Draws a string at once through the font's display lists, or lays it out as quads for a batch.
 * The aligned render methods only put the text's width into m_HorizontalOffset and hand over to
 * RenderString, whose call to EndString uses that offset and clears it. The batch methods start
 * from PrepareAtlases and work out alignment, vertical offset and scale by arithmetic on the
 * placed glyphs, with no matrix involved.
 */
#include "scene3d/renderables/BillboardFont.h"

#include <algorithm>
#include <cwchar>

#include "scene3d/renderables/RenderGuard.h"

namespace halvo {

namespace {

constexpr const wchar_t* kBillboardFontFile = L"BillboardFont";

}  // namespace

void BillboardFont::RenderString(const wchar_t* Text, float GlX, float GlY, float GlZ, bool AutoBillboard,
                                 bool AutoOrientate, bool RightToLeft) {
  HALVO_RENDER_GUARD_BEGIN
  if (!ReadyFor(Text)) return;
  const bool textured = BeginString();
  // OpenGL applies the last matrix call to a vertex first, so glyphs are scaled, then oriented,
  // then turned to the viewer and only then moved to the point. EndString shifts the text inside
  // this scale, so its offsets are in glyph units.
  glTranslatef(GlX, GlY, GlZ);
  if (AutoBillboard) glCallList(Bulloriri::s_BillboardDisplayList);
  if (AutoOrientate) glCallList(m_OList);
  glScalef(m_Scale, m_Scale, m_Scale);
  EndString(Text, RightToLeft, GL_FILL, textured);
  HALVO_RENDER_GUARD_END(kBillboardFontFile)
}

void BillboardFont::RenderStringRightAligned(const wchar_t* Text, float GlX, float GlY, float GlZ,
                                             bool AutoBillboard, bool AutoOrientate, bool RightToLeft) {
  HALVO_RENDER_GUARD_BEGIN
  if (!ReadyFor(Text)) return;
  // The width is added, so an offset set beforehand still counts. A width of 12 alone moves the
  // text 12 glyph units left, and its end lands on the point.
  m_HorizontalOffset += TextWidth(Text);
  RenderString(Text, GlX, GlY, GlZ, AutoBillboard, AutoOrientate, RightToLeft);
  HALVO_RENDER_GUARD_END(kBillboardFontFile)
}

void BillboardFont::RenderStringCenterAligned(const wchar_t* Text, float GlX, float GlY, float GlZ,
                                              bool AutoBillboard, bool AutoOrientate, bool RightToLeft) {
  HALVO_RENDER_GUARD_BEGIN
  if (!ReadyFor(Text)) return;
  // An offset set beforehand is halved together with the width: 2 and 12 give a shift of 7.
  m_HorizontalOffset = (m_HorizontalOffset + TextWidth(Text)) * 0.5f;
  RenderString(Text, GlX, GlY, GlZ, AutoBillboard, AutoOrientate, RightToLeft);
  HALVO_RENDER_GUARD_END(kBillboardFontFile)
}

const FontBase::DrawnText* BillboardFont::PrepareAtlases(const wchar_t* Text, bool RightToLeft) {
  if (!ReadyFor(Text)) return nullptr;
  // Both atlases belong to one font handle. When it changes they are destroyed and rebuilt, so
  // pointers taken earlier from Atlas() or Labels() must not be kept across this call.
  if (!m_Atlas || m_AtlasFont != m_HFont) {
    m_Atlas = std::make_unique<GlyphAtlas>();
    m_Labels = std::make_unique<LabelAtlas>();
    m_AtlasFont = m_HFont;
  }
  return &Drawn(Text, std::wcslen(Text), RightToLeft);
}

float BillboardFont::AlignmentOffset(const DrawnText& drawn, Alignment alignment) {
  return alignment == ALIGN_RIGHT ? drawn.advance : alignment == ALIGN_CENTER ? drawn.advance * 0.5f : 0.0f;
}

void BillboardFont::LayOutString(const wchar_t* Text, float GlX, float GlY, Alignment alignment, bool RightToLeft,
                                 std::vector<BillboardBatch::GlyphQuad>* quads) {
  HALVO_RENDER_GUARD_BEGIN
  const DrawnText* drawn = PrepareAtlases(Text, RightToLeft);
  if (!drawn) return;
  const float x = -AlignmentOffset(*drawn, alignment), y = VerticalOffset();
  for (const DrawnGlyph& placed : drawn->glyphs) {
    const float penX = x + placed.x, penY = y + placed.y;
    // Glyphs without ink, such as spaces, add no quad; the others keep their places because each
    // carries its own pen position. Centred text with advance 8 starts at -4, so at scale 0.5 and
    // GlX 100 a glyph placed at 5 with left 1 begins at 101.
    if (const GlyphAtlas::Glyph* glyph = m_Atlas->Find(placed.key); glyph && glyph->ink)
      quads->push_back({GlX + m_Scale * (penX + glyph->left), GlY + m_Scale * (penY + glyph->bottom),
                        GlX + m_Scale * (penX + glyph->right), GlY + m_Scale * (penY + glyph->top), glyph->s0,
                        glyph->s1, glyph->row0, glyph->row1});
  }
  HALVO_RENDER_GUARD_END(kBillboardFontFile)
}

bool BillboardFont::LayOutLabel(const wchar_t* Text, float GlX, float GlY, Alignment alignment, bool RightToLeft,
                                int step, LabelQuad* label) {
  HALVO_RENDER_GUARD_BEGIN
  const DrawnText* drawn = PrepareAtlases(Text, RightToLeft);
  if (!drawn) return false;
  std::vector<platform::GlyphKey> glyphs;
  std::vector<POINTFLOAT> pens;
  for (const DrawnGlyph& placed : drawn->glyphs) {
    glyphs.push_back(placed.key);
    pens.push_back({placed.x, placed.y});
  }
  // The pens are relative to the start of the text; alignment enters only in the quad below.
  LabelAtlas::Held picture = m_Labels->Find(glyphs, pens, step);
  if (!picture) return false;
  const float x = GlX - m_Scale * AlignmentOffset(*drawn, alignment), y = GlY + m_Scale * VerticalOffset();
  label->quad = {x + m_Scale * picture->left, y + m_Scale * picture->bottom, x + m_Scale * picture->right,
                 y + m_Scale * picture->top,  picture->s0,  picture->s1,  picture->row0, picture->row1};
  // Moved last, because the quad above is read through this handle.
  label->picture = std::move(picture);
  return true;
  HALVO_RENDER_GUARD_END(kBillboardFontFile)
  return false;
}

}  // namespace halvo
