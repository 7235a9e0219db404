#include "scene3d/renderables/BillboardFont.h"

#include "scene3d/renderables/RenderGuard.h"

namespace halvo {

namespace {

constexpr const wchar_t* kBillboardFontFile = L"BillboardFont";

}  // namespace

void BillboardFont::RenderString(const wchar_t* Text, float GlX, float GlY, float GlZ, bool AutoBillboard,
                                 bool AutoOrientate, bool RightToLeft) {
  HALVO_RENDER_GUARD_BEGIN
  if (!ReadyFor(Text)) return;
  const bool textured = glIsEnabled(GL_TEXTURE_2D);
  if (textured) glDisable(GL_TEXTURE_2D);
  glPushAttrib(GL_CURRENT_BIT | GL_POLYGON_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_LIST_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(GlX, GlY, GlZ);
  if (AutoBillboard) glCallList(Bulloriri::s_BillboardDisplayList);
  if (AutoOrientate) glCallList(m_OList);
  if (m_Alpha == 1.0f) {
    glColor3f(m_Red, m_Green, m_Blue);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glColor4f(m_Red, m_Green, m_Blue, m_Alpha);
  }
  glScalef(m_Scale, m_Scale, m_Scale);
  if (m_HorizontalOffset != 0) {
    glTranslatef(-m_HorizontalOffset, 0, 0);
    m_HorizontalOffset = 0;
  }
  glTranslatef(0, VerticalOffset(), 0);
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  CallGlyphLists(Text, RightToLeft);
  glPopMatrix();
  glPopAttrib();
  if (textured) glEnable(GL_TEXTURE_2D);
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

}  // namespace halvo
