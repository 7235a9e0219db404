#include "scene3d/renderables/BillboardFont.h"

#include <algorithm>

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
  m_HorizontalOffset += TextWidth(Text);
  RenderString(Text, GlX, GlY, GlZ, AutoBillboard, AutoOrientate, RightToLeft);
  HALVO_RENDER_GUARD_END(kBillboardFontFile)
}

void BillboardFont::RenderStringCenterAligned(const wchar_t* Text, float GlX, float GlY, float GlZ,
                                              bool AutoBillboard, bool AutoOrientate, bool RightToLeft) {
  HALVO_RENDER_GUARD_BEGIN
  if (!ReadyFor(Text)) return;
  m_HorizontalOffset = (m_HorizontalOffset + TextWidth(Text)) * 0.5f;
  RenderString(Text, GlX, GlY, GlZ, AutoBillboard, AutoOrientate, RightToLeft);
  HALVO_RENDER_GUARD_END(kBillboardFontFile)
}

void BillboardFont::LayOutString(const wchar_t* Text, float GlX, float GlY, Alignment alignment, bool RightToLeft,
                                 std::vector<BillboardBatch::GlyphQuad>* quads) {
  HALVO_RENDER_GUARD_BEGIN
  if (!ReadyFor(Text)) return;
  if (!m_Atlas || m_AtlasFont != m_HFont) {
    m_Atlas = std::make_unique<GlyphAtlas>();
    m_AtlasFont = m_HFont;
  }
  const float width = TextWidth(Text);
  const float offset = alignment == ALIGN_RIGHT ? width : alignment == ALIGN_CENTER ? width * 0.5f : 0.0f;
  std::vector<GLuint> codes;
  for (const wchar_t* c = Text; *c; ++c) codes.push_back(GlyphCode(*c));
  if (RightToLeft) std::reverse(codes.begin(), codes.end());
  float penX = -offset, penY = VerticalOffset();
  for (GLuint code : codes) {
    if (const GlyphAtlas::Glyph* glyph = m_Atlas->Find(m_HDC, code); glyph && glyph->ink)
      quads->push_back({GlX + m_Scale * (penX + glyph->left), GlY + m_Scale * (penY + glyph->bottom),
                        GlX + m_Scale * (penX + glyph->right), GlY + m_Scale * (penY + glyph->top), glyph->s0,
                        glyph->s1, glyph->row0, glyph->row1});
    penX += m_Gmf[code].gmfCellIncX;
    penY += m_Gmf[code].gmfCellIncY;
  }
  HALVO_RENDER_GUARD_END(kBillboardFontFile)
}

}  // namespace halvo
