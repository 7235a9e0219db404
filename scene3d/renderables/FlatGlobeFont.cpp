/*
 * Draws extruded text in the caller's current matrix. The aligned methods set m_HorizontalOffset
 * and pass on to RenderString, which turns the matrix between BeginString and EndString so that
 * the caller's is restored.
 */
#include "scene3d/renderables/FlatGlobeFont.h"

#include <cmath>

#include "scene3d/renderables/RenderGuard.h"

namespace halvo {

namespace {

constexpr const wchar_t* kFlatFontFile = L"FlatGlobeFont";

}  // namespace

void FlatGlobeFont::TurnToGlyphs(float depth) const {
  // Azimuth 0 turns the baseline 90 degrees counterclockwise, 180 turns it 90 clockwise. The
  // inclination follows, so it tilts about the turned baseline.
  if (m_Azi != 90) glRotatef(90 - m_Azi, 0, 0, 1);
  if (m_Incl != 0) glRotatef(m_Incl, 1, 0, 0);
  glScalef(m_Scale, m_Scale, depth);
}

void FlatGlobeFont::RenderString(const wchar_t* Text, float, float, float, bool RightToLeft) {
  HALVO_RENDER_GUARD_BEGIN
  if (!ReadyFor(Text)) return;
  const bool textured = BeginString();
  // The sign of the extrusion is dropped: -2 gives a depth factor of 2.2.
  TurnToGlyphs(std::fabs(1.1f * m_GLExtrusion));
  EndString(Text, RightToLeft, m_Wireframe ? GL_LINE : GL_FILL, textured);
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
