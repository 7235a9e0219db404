#include "scene3d/renderables/FlatGlobeFont.h"

#include <cmath>

#include "scene3d/renderables/RenderGuard.h"

namespace halvo {

namespace {

constexpr const wchar_t* kFlatFontFile = L"FlatGlobeFont";

}  // namespace

void FlatGlobeFont::RenderString(const wchar_t* Text, float, float, float, bool RightToLeft) {
  HALVO_RENDER_GUARD_BEGIN
  if (!ReadyFor(Text)) return;
  const bool textured = glIsEnabled(GL_TEXTURE_2D);
  if (textured) glDisable(GL_TEXTURE_2D);
  glPushAttrib(GL_CURRENT_BIT | GL_POLYGON_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_LIST_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  if (m_Alpha == 1.0f) {
    glColor3f(m_Red, m_Green, m_Blue);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glColor4f(m_Red, m_Green, m_Blue, m_Alpha);
  }
  if (m_Azi != 90) glRotatef(90 - m_Azi, 0, 0, 1);
  if (m_Incl != 0) glRotatef(m_Incl, 1, 0, 0);
  glScalef(m_Scale, m_Scale, std::fabs(1.1f * m_GLExtrusion));
  if (m_HorizontalOffset != 0) {
    glTranslatef(-m_HorizontalOffset, 0, 0);
    m_HorizontalOffset = 0;
  }
  glTranslatef(0, VerticalOffset(), 0);
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, m_Wireframe ? GL_LINE : GL_FILL);
  CallGlyphLists(Text, RightToLeft);
  glPopMatrix();
  glPopAttrib();
  if (textured) glEnable(GL_TEXTURE_2D);
  HALVO_RENDER_GUARD_END(kFlatFontFile)
}

void FlatGlobeFont::RenderStringRightAligned(const wchar_t* Text, float GlX, float GlY, float GlZ, bool RightToLeft) {
  HALVO_RENDER_GUARD_BEGIN
  if (!ReadyFor(Text)) return;
  m_HorizontalOffset += TextWidth(Text);
  RenderString(Text, GlX, GlY, GlZ, RightToLeft);
  HALVO_RENDER_GUARD_END(kFlatFontFile)
}

void FlatGlobeFont::RenderStringCenterAligned(const wchar_t* Text, float GlX, float GlY, float GlZ, bool RightToLeft) {
  HALVO_RENDER_GUARD_BEGIN
  if (!ReadyFor(Text)) return;
  m_HorizontalOffset = (m_HorizontalOffset + TextWidth(Text)) * 0.5f;
  RenderString(Text, GlX, GlY, GlZ, RightToLeft);
  HALVO_RENDER_GUARD_END(kFlatFontFile)
}

}  // namespace halvo
