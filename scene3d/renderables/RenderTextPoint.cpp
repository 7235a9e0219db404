#include "scene3d/renderables/RenderTextPoint.h"
#include "scene3d/renderables/RenderConstants.h"

#include <cmath>

#include "scene3d/renderables/BillboardFont.h"
#include "scene3d/renderables/FlatGlobeFont.h"
#include "scene3d/renderables/RenderArea.h"
#include "scene3d/view/ViewEye.h"

namespace halvo {

namespace {

constexpr float kSelectedAlpha = 0.3f;

void TurnText(float angle, float x, float y, float z) {
  if (std::fabs(angle) >= kAngleTolerance) glRotatef(angle, x, y, z);
}

}  // namespace

FontBase* RenderTextPoint::ModeFont() const {
  return m_Mode == BILLBOARD ? static_cast<FontBase*>(m_BBFont) : static_cast<FontBase*>(m_FEFont);
}

void RenderTextPoint::MachenLoxDisplayList() {
  // The vane stands at the text's point: a text has no height to hang it below.
  if (m_WindVaneSize > 0) MakeWindVaneList(0.0f);
  m_ValidLoxDisplayList = true;
}

void RenderTextPoint::MachenOrientationDisplayList() {
  glNewList(m_OrientationDisplayList, GL_COMPILE);
  if (m_Mode == BILLBOARD) {
    TurnText(-m_Heading, 0, 1, 0);
    TurnText(m_Pitch, 1, 0, 0);
    TurnText(m_Roll, 0, 0, 1);
  } else {
    TurnText(-m_Heading, 0, 0, 1);
    TurnText(m_Pitch, 0, 1, 0);
    TurnText(m_Roll, 1, 0, 0);
  }
  glEndList();
  m_ValidOrientationDisplayList = true;
}

void RenderTextPoint::DrawTextW(float GLExtrusion) {
  FontBase* font = ModeFont();
  if (!font) return;
  font->SetScale(m_TextScale * m_Scale);
  font->SetWireframe(m_Wireframe);
  if (m_VOption >= 0 && m_VOption <= 7) font->SetVerticalAlignment(static_cast<FontBase::VAlignment>(m_VOption));
  const wchar_t* text = m_Text.m_str;
  if (m_Mode == BILLBOARD) {
    Bulloriri::ResetBillboardMatrix();
    if (m_HOption == 0) m_BBFont->RenderString(text, 0, 0, 0, true, true, m_RightToLeft);
    if (m_HOption == 1) m_BBFont->RenderStringRightAligned(text, 0, 0, 0, true, true, m_RightToLeft);
    if (m_HOption == 2) m_BBFont->RenderStringCenterAligned(text, 0, 0, 0, true, true, m_RightToLeft);
    return;
  }
  m_FEFont->SetAzimuth(0);
  if (m_Mode == UPRIGHT) {
    m_FEFont->SetInclination(90);
  } else {
    m_FEFont->SetInclination(0);
    m_FEFont->SetGLExtrusion(GLExtrusion);
  }
  if (m_HOption == 0) m_FEFont->RenderString(text, 0, 0, 0, m_RightToLeft);
  if (m_HOption == 1) m_FEFont->RenderStringRightAligned(text, 0, 0, 0, m_RightToLeft);
  if (m_HOption == 2) m_FEFont->RenderStringCenterAligned(text, 0, 0, 0, m_RightToLeft);
}

void RenderTextPoint::RenderPass(const RenderMaterial& rem, float r, float g, float b, float Alpha,
                                 float TextExtrusion) {
  FontBase* font = ModeFont();
  if (font) {
    font->SetGLColor(r, g, b);
    font->SetGLAlpha(Alpha);
  }
  int pushes = 0;
  if (rem.GetLineOption() != 0xFFFF) {
    glPushAttrib(GL_LINE_BIT);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(0, rem.GetLineOption());
    ++pushes;
  }
  if (!rem.HasSolidFill()) {
    glPushAttrib(GL_POLYGON_BIT);
    glEnable(GL_POLYGON_STIPPLE);
    glPolygonStipple(rem.GetFillOption());
    ++pushes;
  }
  DrawTextW(TextExtrusion);
  while (pushes-- > 0) glPopAttrib();
}

void RenderTextPoint::RenderTextured(const RenderMaterial& rem, float Alpha, float TextExtrusion) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  if (m_Selected)
    RenderPass(rem, m_SelectR, m_SelectG, m_SelectB, kSelectedAlpha, TextExtrusion);
  else
    RenderPass(rem, 1, 1, 1, Alpha, TextExtrusion);
}

void RenderTextPoint::RenderNonTextured(const RenderMaterial& rem, float Alpha, float TextExtrusion) {
  float c[3];
  rem.GetColor1RGB(&c[0], &c[1], &c[2]);
  if (m_Selected)
    RenderPass(rem, c[0] * m_SelectR, c[1] * m_SelectG, c[2] * m_SelectB, kSelectedAlpha, TextExtrusion);
  else
    RenderPass(rem, c[0], c[1], c[2], Alpha, TextExtrusion);
}

void RenderTextPoint::MachenDisplayList() {
  glNewList(m_DisplayList, GL_COMPILE);
  if (m_Mode == FLAT) {
    const float depth = m_AutoExDepthEnabled
                            ? Geopunctus::MetersToGLDistance(m_CentroidLocation.GetAltMeters(), m_CentroidLocation.GetLat())
                            : m_ExDepth;
    if (m_FEFont) m_FEFont->SetGLExtrusion(depth);
    glDepthMask(m_ExAlpha >= kOpaqueEnoughSingle ? GL_TRUE : GL_FALSE);
    const bool textured = m_ExRenderMat.EnableTexture();
    glCallList(m_OrientationDisplayList);
    if (textured) {
      RenderTextured(m_ExRenderMat, m_ExAlpha, depth);
      glDisable(GL_TEXTURE_2D);
    } else {
      RenderNonTextured(m_ExRenderMat, m_ExAlpha, depth);
    }
  }
  glDepthMask(m_Alpha < kOpaqueEnoughSingle ? GL_FALSE : GL_TRUE);
  const bool textured = m_RenderMat.EnableTexture();
  if (m_Mode == BILLBOARD && m_BBFont) m_BBFont->SetOrientationDisplayList(m_OrientationDisplayList);
  if (m_Mode == UPRIGHT) glCallList(m_OrientationDisplayList);
  if (textured) {
    RenderTextured(m_RenderMat, m_Alpha, 0.0f);
    glDisable(GL_TEXTURE_2D);
  } else {
    RenderNonTextured(m_RenderMat, m_Alpha, 0.0f);
  }
  glEndList();
  m_ValidDisplayList = true;
}

void RenderTextPoint::Render(const ViewEye& eye) {
  if (!m_Visible || m_Text.Length() == 0) return;
  PushBlendedSurfaceState();
  if (!m_ValidLoxDisplayList) MachenLoxDisplayList();
  if (!m_ValidOrientationDisplayList) MachenOrientationDisplayList();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  eye.LoadViewAt(m_GlPlace);
  if (m_Mode == UPRIGHT || m_Mode == FLAT) {
    glRotatef(m_CentroidLocation.GetLon(), 0, 0, 1);
    glRotatef(90 - m_CentroidLocation.GetLat(), 0, 1, 0);
    glRotated(90, 0, 0, 1);
  }
  if (!m_ValidDisplayList) {
    if (FontBase* font = ModeFont()) {
      if (!font->IsInitialized()) font->Initialize(m_Mode == BILLBOARD ? 0.0f : 1.0f);
      m_RightToLeft = font->InitializeForText(m_Text);
    }
    MachenDisplayList();
  }
  if (!m_Nameless) glLoadName(m_GLName);
  glCallList(m_DisplayList);
  glPopMatrix();
  RenderCallout();
  glPopAttrib();
}

}  // namespace halvo
