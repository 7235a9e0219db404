#include "scene3d/renderables/FontBase.h"

#include <algorithm>
#include <cwchar>

#include "scene3d/renderables/GlyphListCompiler.h"
#include "scene3d/renderables/RenderGuard.h"

namespace halvo {

namespace {

constexpr const wchar_t* kFontFile = L"FontBase";
constexpr GLuint kReplacementCharacter = 0xFFFD;
constexpr int kDefaultFontHeight = 10;

bool InRightToLeftScript(wchar_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool InLeftToRightScript(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= 0x00C0 && c <= 0x058F) ||
         (c >= 0x0900 && c <= 0x1FFF);
}

}  // namespace

FontBase::~FontBase() {
  HALVO_RENDER_GUARD_BEGIN
  if (m_ListBase != 0) glDeleteLists(m_ListBase, kGlyphLists);
  if (m_HDC) {
    if (m_Selected) SelectObject(m_HDC, m_HOld);
    ReleaseDC(0, m_HDC);
  }
  if (m_OwnsFont && m_HFont) DeleteObject(m_HFont);
  HALVO_RENDER_GUARD_END(kFontFile)
}

void FontBase::SetFont(HFONT hFont) {
  HALVO_RENDER_GUARD_BEGIN
  if (m_HDC && m_Selected) {
    SelectObject(m_HDC, m_HOld);
    m_Selected = false;
  }
  if (m_OwnsFont && m_HFont && m_HFont != hFont) DeleteObject(m_HFont);
  m_OwnsFont = false;
  m_HFont = hFont;
  m_Initialized = false;
  HALVO_RENDER_GUARD_END(kFontFile)
}

void FontBase::GetGLColor(float* r, float* g, float* b) const {
  *r = m_Red;
  *g = m_Green;
  *b = m_Blue;
}

void FontBase::SetGLColor(float r, float g, float b) {
  m_Red = r;
  m_Green = g;
  m_Blue = b;
}

GLYPHMETRICSFLOAT FontBase::GetGlyphMetrics(wchar_t code) const {
  return m_Gmf ? m_Gmf[GlyphCode(code)] : GLYPHMETRICSFLOAT{};
}

void FontBase::Initialize(float GLFontExtrusion) {
  HALVO_RENDER_GUARD_BEGIN
  if (!m_HDC) m_HDC = GetDC(0);
  if (m_ListBase != 0) glDeleteLists(m_ListBase, kGlyphLists);
  m_ListBase = glGenLists(kGlyphLists);
  if (!m_HFont) {
    m_HFont = CreateFontW(kDefaultFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 4, 0, 4, 0, L"Arial");
    m_OwnsFont = m_HFont != 0;
  }
  if (m_Selected) SelectObject(m_HDC, m_HOld);
  m_HOld = static_cast<HFONT>(SelectObject(m_HDC, m_HFont));
  m_Selected = true;
  m_Gmf = std::make_unique<GLYPHMETRICSFLOAT[]>(kGlyphLists);
  m_Built.assign(kGlyphLists, false);
  m_Extrusion = GLFontExtrusion;
  GlyphListCompiler::Install();
  float height = 0;
  m_AmUnixed = m_ListBase == 0 || !platform::GetGlyphCellHeight(m_HDC, &height);
  m_FontHeight = height;
  m_Initialized = true;
  HALVO_RENDER_GUARD_END(kFontFile)
}

bool FontBase::InitializeForText(const CComBSTR& Text) {
  const wchar_t* text = Text.m_str ? Text.m_str : L"";
  const size_t length = Text.Length();
  HALVO_RENDER_GUARD_BEGIN
  if (!m_Initialized) Initialize(DefaultExtrusion());
  BuildGlyphs(text, length);
  HALVO_RENDER_GUARD_END(kFontFile)
  return IsRightToLeft(text, length);
}

void FontBase::BuildGlyphs(const wchar_t* text, size_t length) {
  if (m_AmUnixed || !m_Initialized) return;
  GLint compiling = 0;
  glGetIntegerv(GL_LIST_INDEX, &compiling);
  if (compiling != 0) return;
  for (const GLuint code : DrawnCodes(text, length, IsRightToLeft(text, length))) {
    if (m_Built[code]) continue;
    if (!wglUseFontOutlinesW(m_HDC, code, 1, m_ListBase + code, 0.0f, m_Extrusion, WGL_FONT_POLYGONS, &m_Gmf[code])) {
      m_AmUnixed = true;
      return;
    }
    m_Built[code] = true;
  }
}

float FontBase::VerticalOffset() const {
  const float H = m_FontHeight;
  switch (m_VerticalAlignment) {
    case NORMAL: return 0;
    case ABOVE: return 0.1f * H + 1.25f * H;
    case BELOW: return -(0.1f * H + 1.25f * H);
    case CENTER: return -0.5f * H;
    case ABOVE_CENTER: return 0.1f * H + 0.75f * H;
    case WAY_ABOVE_CENTER: return 0.1f * H + 2.0f * H;
    case BELOW_CENTER: return -(0.1f * H + 1.75f * H);
    case WAY_BELOW_CENTER: return -(0.1f * H + 3.0f * H);
  }
  return 0;
}

GLuint FontBase::GlyphCode(wchar_t c) {
  const auto code = static_cast<unsigned long>(c);
  return code < static_cast<unsigned long>(kGlyphLists) ? static_cast<GLuint>(code) : kReplacementCharacter;
}

bool FontBase::IsRightToLeft(const wchar_t* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (InRightToLeftScript(text[i])) return true;
    if (InLeftToRightScript(text[i])) return false;
  }
  return false;
}

std::vector<GLuint> FontBase::DrawnCodes(const wchar_t* text, size_t length, bool RightToLeft) {
  std::vector<GLuint> codes;
  for (wchar_t c : platform::VisualLetters(std::wstring_view(text, length), RightToLeft)) codes.push_back(GlyphCode(c));
  return codes;
}

float FontBase::TextWidth(const wchar_t* text) const {
  const size_t length = std::wcslen(text);
  float width = 0;
  for (const GLuint code : DrawnCodes(text, length, IsRightToLeft(text, length))) width += m_Gmf[code].gmfCellIncX;
  return width;
}

bool FontBase::ReadyFor(const wchar_t* text) {
  if (m_Initialized && m_AmUnixed) return false;
  if (!text || !*text) return false;
  if (!m_Initialized) Initialize(DefaultExtrusion());
  BuildGlyphs(text, std::wcslen(text));
  return !m_AmUnixed;
}

bool FontBase::BeginString() {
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
  return textured;
}

void FontBase::EndString(const wchar_t* text, bool RightToLeft, GLenum PolygonMode, bool Textured) {
  if (m_HorizontalOffset != 0) {
    glTranslatef(-m_HorizontalOffset, 0, 0);
    m_HorizontalOffset = 0;
  }
  glTranslatef(0, VerticalOffset(), 0);
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, PolygonMode);
  CallGlyphLists(text, RightToLeft);
  glPopMatrix();
  glPopAttrib();
  if (Textured) glEnable(GL_TEXTURE_2D);
}

void FontBase::CallGlyphLists(const wchar_t* text, bool RightToLeft) {
  const std::vector<GLuint> codes = DrawnCodes(text, std::wcslen(text), RightToLeft);
  glPushAttrib(GL_LIST_BIT);
  glListBase(m_ListBase);
  glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_INT, codes.data());
  glPopAttrib();
}

}  // namespace halvo
