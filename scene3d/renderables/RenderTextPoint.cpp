/*
 * Draws a text at a place on the globe through cached display lists. Render refreshes whichever
 * lists are marked invalid, moves to the place and calls the main list; that list in turn calls
 * the orientation list by its name, so a new orientation needs only the small list recorded again.
 * HoldTexts repeats the same chain of matrices without drawing, to find the window box of the
 * text. The two must be changed together, or labels would avoid a spot where the text is not. The
 * fonts belong to others, so their settings are written again before each use.
 */
#include "scene3d/renderables/RenderTextPoint.h"
#include "scene3d/renderables/RenderConstants.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "scene3d/renderables/BillboardFont.h"
#include "scene3d/renderables/FlatGlobeFont.h"
#include "scene3d/renderables/LabelRoom.h"
#include "scene3d/renderables/RenderArea.h"
#include "scene3d/renderables/RenderGuard.h"
#include "scene3d/view/GlobeHorizon.h"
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
  // Set even when there is no vane, so that Render does not come back here every frame.
  m_ValidLoxDisplayList = true;
}

// GL applies the turn given last first: roll, then pitch, then heading. The axes differ by mode
// because upright and flat texts have z pointing up. The heading is negated to turn clockwise:
// heading 90 takes north (y) to east (x).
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

FontBase* RenderTextPoint::SetUpFont() {
  FontBase* font = ModeFont();
  if (!font) return nullptr;
  font->SetScale(m_TextScale * m_Scale);
  font->SetWireframe(m_Wireframe);
  // A value outside 0 to 7 leaves the font's alignment as it was.
  if (m_VOption >= 0 && m_VOption <= 7) font->SetVerticalAlignment(static_cast<FontBase::VAlignment>(m_VOption));
  if (m_Mode != BILLBOARD) {
    // ModeFont gave the flat globe font in these modes, so m_FEFont is not null here.
    m_FEFont->SetAzimuth(0);
    m_FEFont->SetInclination(m_Mode == UPRIGHT ? 90 : 0);
  }
  return font;
}

// Read from the last turn to the first. At latitude 0, longitude 0, local x ends up on the globe's
// y axis (east), local y on z (north) and local z on x (up).
void RenderTextPoint::TurnToPlace() const {
  glRotatef(m_CentroidLocation.GetLon(), 0, 0, 1);
  glRotatef(90 - m_CentroidLocation.GetLat(), 0, 1, 0);
  glRotated(90, 0, 0, 1);
}

void RenderTextPoint::DrawTextW(float GLExtrusion) {
  if (!SetUpFont()) return;
  const wchar_t* text = m_Text.m_str;
  if (m_Mode == BILLBOARD) {
    Bulloriri::ResetBillboardMatrix();
    if (m_HOption == 0) m_BBFont->RenderString(text, 0, 0, 0, true, true, m_RightToLeft);
    if (m_HOption == 1) m_BBFont->RenderStringRightAligned(text, 0, 0, 0, true, true, m_RightToLeft);
    if (m_HOption == 2) m_BBFont->RenderStringCenterAligned(text, 0, 0, 0, true, true, m_RightToLeft);
    return;
  }
  if (m_Mode == FLAT) m_FEFont->SetGLExtrusion(GLExtrusion);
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
  // 0xFFFF is a line pattern without gaps, so it needs no stipple. Each push is counted so that
  // exactly as many attribute groups are popped after the text.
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
  // Linear minifying needs no mipmaps; with GL's default filter a texture without them would be
  // incomplete and not be applied.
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
  // Selection tints the text's own colour by multiplying: colour (1, 0.5, 0) with selection colour
  // (0, 1, 1) gives (0, 0.5, 0).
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
    // A see-through pass writes no depth, so that what is drawn later behind it still blends in.
    glDepthMask(m_ExAlpha >= kOpaqueEnoughSingle ? GL_TRUE : GL_FALSE);
    const bool textured = m_ExRenderMat.EnableTexture();
    // The turn stays in the matrix for the face pass below as well, which is why only upright mode
    // calls the list again there.
    glCallList(m_OrientationDisplayList);
    if (textured) {
      RenderTextured(m_ExRenderMat, m_ExAlpha, depth);
      // Switched off so that the face pass does not inherit the extrusion's texture.
      glDisable(GL_TEXTURE_2D);
    } else {
      RenderNonTextured(m_ExRenderMat, m_ExAlpha, depth);
    }
  }
  glDepthMask(m_Alpha < kOpaqueEnoughSingle ? GL_FALSE : GL_TRUE);
  const bool textured = m_RenderMat.EnableTexture();
  // A billboard text resets its matrix in DrawTextW, after this point, so the font is given the
  // orientation list instead of the list being called here.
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
  // An empty text also goes without its callout.
  if (!m_Visible || m_Text.Length() == 0) return;
  PushBlendedSurfaceState();
  if (!m_ValidLoxDisplayList) MachenLoxDisplayList();
  if (!m_ValidOrientationDisplayList) MachenOrientationDisplayList();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  eye.LoadViewAt(m_GlPlace);
  if (m_Mode == UPRIGHT || m_Mode == FLAT) TurnToPlace();
  if (!m_ValidDisplayList) {
    // The font is prepared before MachenDisplayList opens its list, since GL cannot begin one list
    // inside another.
    if (FontBase* font = ModeFont()) {
      if (!font->IsInitialized()) font->Initialize(m_Mode == BILLBOARD ? 0.0f : 1.0f);
      m_RightToLeft = font->InitializeForText(m_Text);
    }
    MachenDisplayList();
  }
  if (!m_Nameless) glLoadName(m_GLName);
  glCallList(m_DisplayList);
  glPopMatrix();
  // Runs after the pop, so the callout does not inherit the text's place and turns.
  RenderCallout();
  glPopAttrib();
}

bool RenderTextPoint::MeasureFace() {
  const std::wstring_view text(m_Text.m_str, m_Text.Length());
  // The ink is kept in glyph units, so changes of scale, place or orientation need no new
  // measurement. A text without ink is remembered too. The caller must have checked that m_FEFont
  // is not null.
  if (m_Face.font != m_FEFont || m_Face.text != text) {
    if (!m_FEFont->IsInitialized()) m_FEFont->Initialize(1.0f);
    const bool rightToLeft = m_FEFont->InitializeForText(m_Text);
    m_Face = {std::wstring(text), m_FEFont, {}, false};
    m_Face.inked = m_FEFont->InkOf(m_Text.m_str, rightToLeft, &m_Face.ink);
  }
  return m_Face.inked;
}

// As DrawTextW lays the face out: left, right or centre aligned (other alignments draw nothing), its vertical
// alignment's offset, turned and scaled from the local frame by the font.
void RenderTextPoint::HoldTexts(const ViewEye& eye) {
  HALVO_RENDER_GUARD_BEGIN
  LabelRoom* room = eye.Room();
  if (!room || !m_Visible || m_Text.Length() == 0 || m_Mode == BILLBOARD || !m_FEFont || m_HOption < 0 ||
      m_HOption > 2 || GlobeHides(eye.Eye(), m_GlPlace) || !MeasureFace())
    return;
  // AfterDraw calls this before it renders, so the list may not have been made yet.
  if (!m_ValidOrientationDisplayList) MachenOrientationDisplayList();
  constexpr float kAligned[3] = {0, 1, 0.5f};  // of the advance, left of the text's point
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  eye.LoadViewAt(m_GlPlace);
  TurnToPlace();
  glCallList(m_OrientationDisplayList);
  SetUpFont();
  m_FEFont->TurnToGlyphs(1);
  // The shift comes after the font's scaling, so it is in glyph units: a centred text with an
  // advance of 10 moves 5 to the left.
  glTranslatef(-kAligned[m_HOption] * m_Face.ink.advance, m_FEFont->VerticalOffset(), 0);
  GLdouble m[16], p[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  glPopMatrix();
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  LabelRoom::Box box = LabelRoom::Box::Empty();
  // The four corners are projected one by one because a turned text is not upright in the window.
  // If one cannot be added, no room is held at all.
  for (const float x : {m_Face.ink.left, m_Face.ink.right})
    for (const float y : {m_Face.ink.bottom, m_Face.ink.top})
      if (const double at[3] = {x, y, 0}; !box.Grow(m, p, at, viewport[2], viewport[3])) return;
  room->Hold(box);
  HALVO_RENDER_GUARD_END(L"RenderTextPoint")
}

}  // namespace halvo
