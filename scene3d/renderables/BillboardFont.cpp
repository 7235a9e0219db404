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

}  // namespace halvo
