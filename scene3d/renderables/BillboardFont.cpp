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

bool BillboardFont::PrepareAtlases(const wchar_t* Text, bool RightToLeft, std::vector<GLuint>* codes) {
  if (!ReadyFor(Text)) return false;
  if (!m_Atlas || m_AtlasFont != m_HFont) {
    m_Atlas = std::make_unique<GlyphAtlas>();
    m_Labels = std::make_unique<LabelAtlas>();
    m_AtlasFont = m_HFont;
  }
  *codes = DrawnCodes(Text, std::wcslen(Text), RightToLeft);
  return true;
}

float BillboardFont::AlignmentOffset(const wchar_t* Text, Alignment alignment) const {
  const float width = TextWidth(Text);
  return alignment == ALIGN_RIGHT ? width : alignment == ALIGN_CENTER ? width * 0.5f : 0.0f;
}

void BillboardFont::LayOutString(const wchar_t* Text, float GlX, float GlY, Alignment alignment, bool RightToLeft,
                                 std::vector<BillboardBatch::GlyphQuad>* quads) {
  HALVO_RENDER_GUARD_BEGIN
  std::vector<GLuint> codes;
  if (!PrepareAtlases(Text, RightToLeft, &codes)) return;
  float penX = -AlignmentOffset(Text, alignment), penY = VerticalOffset();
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

bool BillboardFont::LayOutLabel(const wchar_t* Text, float GlX, float GlY, Alignment alignment, bool RightToLeft,
                                int step, LabelQuad* label) {
  HALVO_RENDER_GUARD_BEGIN
  std::vector<GLuint> codes;
  if (!PrepareAtlases(Text, RightToLeft, &codes)) return false;
  std::vector<POINTFLOAT> pens;
  POINTFLOAT pen{0, 0};
  for (GLuint code : codes) {
    pens.push_back(pen);
    pen.x += m_Gmf[code].gmfCellIncX;
    pen.y += m_Gmf[code].gmfCellIncY;
  }
  LabelAtlas::Held picture = m_Labels->Find(m_HDC, codes, pens, step);
  if (!picture) return false;
  const float x = GlX - m_Scale * AlignmentOffset(Text, alignment), y = GlY + m_Scale * VerticalOffset();
  label->quad = {x + m_Scale * picture->left, y + m_Scale * picture->bottom, x + m_Scale * picture->right,
                 y + m_Scale * picture->top,  picture->s0,  picture->s1,  picture->row0, picture->row1};
  label->picture = std::move(picture);
  return true;
  HALVO_RENDER_GUARD_END(kBillboardFontFile)
  return false;
}

}  // namespace halvo
