/*
 * Turns a GDI font into OpenGL display lists, one per glyph, and draws strings with them. SetFont
 * only marks the font as not initialized; the next ReadyFor or InitializeForText sets up the
 * device context and a block of lists, then compiles the glyphs the text needs. Drawn maps a text
 * to placed glyphs and their slots, and building, measuring and drawing all go through it. A slot
 * is the common index into the lists, m_Built and m_Gmf, so these are reset together.
 */
#include "scene3d/renderables/FontBase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <new>

#include "scene3d/renderables/GlyphListCompiler.h"
#include "scene3d/renderables/RenderGuard.h"

namespace halvo {

namespace {

constexpr const wchar_t* kFontFile = L"FontBase";
constexpr int kDefaultFontHeight = 10;
constexpr float kSamePlace = 1e-5f;  // glyph units
// Mesa makes each list of a block it reserves without looking whether it could (out of memory, it ends the
// program in a segmentation fault): the room is made sure of first, several times what the lists take.
constexpr size_t kListBlockRoom = size_t{32} << 20;


bool InRightToLeftScript(wchar_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Digits, spaces and punctuation below U+00C0 are in neither range set, so they do not decide a
// text's direction.
bool InLeftToRightScript(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= 0x00C0 && c <= 0x058F) ||
         (c >= 0x0900 && c <= 0x1FFF);
}

}  // namespace

FontBase::~FontBase() {
  HALVO_RENDER_GUARD_BEGIN
  if (m_ListBase != 0) glDeleteLists(m_ListBase, kGlyphLists);
  if (m_HDC) {
    // The original font goes back into the device context first, because GDI does not delete a
    // font that is still selected.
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
  // Only the default font made in Initialize is owned; a font passed in by a caller is never
  // deleted here.
  if (m_OwnsFont && m_HFont && m_HFont != hFont) DeleteObject(m_HFont);
  m_OwnsFont = false;
  m_HFont = hFont;
  // The old lists stay until Initialize runs again and deletes them.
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

// Looks up but does not build: the metrics are all zero unless the character maps to exactly one
// glyph whose list is already compiled.
GLYPHMETRICSFLOAT FontBase::GetGlyphMetrics(wchar_t code) const {
  platform::PlacedText placed;
  if (!m_Gmf || !platform::PlaceGlyphs(m_HDC, std::wstring_view(&code, 1), false, &placed) ||
      placed.glyphs.size() != 1)
    return GLYPHMETRICSFLOAT{};
  const auto slot = m_Slots.find(placed.glyphs.front().glyph);
  return slot != m_Slots.end() && m_Built[slot->second] ? m_Gmf[slot->second] : GLYPHMETRICSFLOAT{};
}

void FontBase::Initialize(float GLFontExtrusion) {
  HALVO_RENDER_GUARD_BEGIN
  if (!m_HDC) m_HDC = GetDC(0);
  if (m_ListBase != 0) glDeleteLists(m_ListBase, kGlyphLists);
  m_ListBase = 0;
  MakeSureOfRoom(kListBlockRoom);
  m_ListBase = glGenLists(kGlyphLists);
  if (!m_HFont) {
    m_HFont = CreateFontW(kDefaultFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 4, 0, 4, 0, L"Arial");
    m_OwnsFont = m_HFont != 0;
  }
  // Restoring the original font first keeps m_HOld the context's own font, not one of ours, when
  // initialization is repeated.
  if (m_Selected) SelectObject(m_HDC, m_HOld);
  m_HOld = static_cast<HFONT>(SelectObject(m_HDC, m_HFont));
  m_Selected = true;
  m_Gmf = std::make_unique<GLYPHMETRICSFLOAT[]>(kGlyphLists);
  m_Built.assign(kGlyphLists, false);
  m_Slots.clear();
  // Drawn also remembers the empty result it gives before initialization; without this reset the
  // same text would go on being empty.
  m_LastText.clear();
  m_LastDrawn = DrawnText{};
  m_Extrusion = GLFontExtrusion;
  GlyphListCompiler::Install();
  float height = 0;
  // Without lists or a cell height the font cannot draw, and ReadyFor refuses every text until
  // SetFont or another Initialize.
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
  // The index is nonzero while a display list is being compiled, and OpenGL does not allow a
  // second one inside it. Text drawn into a list therefore needs InitializeForText before that
  // list is begun.
  glGetIntegerv(GL_LIST_INDEX, &compiling);
  if (compiling != 0) return;
  for (const DrawnGlyph& glyph : Drawn(text, length, IsRightToLeft(text, length)).glyphs) {
    if (m_Built[glyph.slot]) continue;
    // A glyph without an outline is an empty list that advances by nothing.
    platform::GlyphOutline outline;
    if (!platform::GetPlacedGlyphOutline(glyph.key, 0.0f, &outline)) outline = platform::GlyphOutline{};
    GlyphListCompiler::Compile(m_ListBase + glyph.slot, outline, m_Extrusion, WGL_FONT_POLYGONS);
    m_Gmf[glyph.slot] = outline.metrics;
    m_Built[glyph.slot] = true;
  }
}

// The shift is in glyph units, positive upwards. With a cell height of 2, ABOVE gives 2.7, BELOW
// -2.7 and CENTER -1.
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

// The first character with a clear direction decides: digits followed by a Hebrew letter give
// true, while a text with no such character gives false.
bool FontBase::IsRightToLeft(const wchar_t* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (InRightToLeftScript(text[i])) return true;
    if (InLeftToRightScript(text[i])) return false;
  }
  return false;
}

// Keeps the last text only, keyed by its characters and direction. The returned reference is to
// that one entry, so a call with another text overwrites what it refers to. Failure gives no
// glyphs and an advance of 0.
const FontBase::DrawnText& FontBase::Drawn(const wchar_t* text, size_t length, bool RightToLeft) {
  const std::wstring_view asked(text ? text : L"", text ? length : 0);
  if (asked == m_LastText && RightToLeft == m_LastRightToLeft) return m_LastDrawn;
  m_LastText = asked;
  m_LastRightToLeft = RightToLeft;
  m_LastDrawn = DrawnText{};
  platform::PlacedText placed;
  if (!m_Initialized || m_AmUnixed || !platform::PlaceGlyphs(m_HDC, asked, RightToLeft, &placed)) return m_LastDrawn;
  for (const platform::PlacedGlyph& glyph : placed.glyphs) {
    auto slot = m_Slots.find(glyph.glyph);
    if (slot == m_Slots.end()) {
      // When the slots run out the whole text is dropped, not drawn in part.
      if (m_Slots.size() >= static_cast<size_t>(kGlyphLists)) {
        m_LastDrawn = DrawnText{};
        return m_LastDrawn;
      }
      // Slots are handed out in order of first appearance: glyphs 40, 41, 40 in a fresh font get
      // 0, 1, 0.
      slot = m_Slots.emplace(glyph.glyph, static_cast<GLuint>(m_Slots.size())).first;
    }
    m_LastDrawn.glyphs.push_back({glyph.glyph, slot->second, glyph.x, glyph.y});
  }
  m_LastDrawn.advance = placed.advance;
  return m_LastDrawn;
}

bool FontBase::InkOf(const wchar_t* text, bool RightToLeft, Ink* ink) {
  const DrawnText& drawn = Drawn(text, text ? std::wcslen(text) : 0, RightToLeft);
  *ink = {INFINITY, INFINITY, -INFINITY, -INFINITY, drawn.advance};
  for (const DrawnGlyph& glyph : drawn.glyphs) {
    // The metrics of a glyph not yet built are still zero, so no box can be given.
    if (!m_Built[glyph.slot]) return false;
    const GLYPHMETRICSFLOAT& metrics = m_Gmf[glyph.slot];
    if (!(metrics.gmfBlackBoxX > 0 && metrics.gmfBlackBoxY > 0)) continue;
    // The glyph origin is the top left corner of the black box, so the bottom lies below it: a top
    // of 0.7 and a height of 0.9 give -0.2.
    const float left = glyph.x + metrics.gmfptGlyphOrigin.x, top = glyph.y + metrics.gmfptGlyphOrigin.y;
    *ink = {std::min(ink->left, left), std::min(ink->bottom, top - metrics.gmfBlackBoxY),
            std::max(ink->right, left + metrics.gmfBlackBoxX), std::max(ink->top, top), drawn.advance};
  }
  // If no glyph had ink, the box still holds its inverted infinities and this is false; the box is
  // meaningful only on true.
  return ink->right > ink->left && ink->top > ink->bottom;
}

// The width is in glyph units, before m_Scale. The text must not be null.
float FontBase::TextWidth(const wchar_t* text) {
  const size_t length = std::wcslen(text);
  return Drawn(text, length, IsRightToLeft(text, length)).advance;
}

bool FontBase::ReadyFor(const wchar_t* text) {
  if (m_Initialized && m_AmUnixed) return false;
  // Checked before initializing, so an empty string does not cause the lists to be made.
  if (!text || !*text) return false;
  if (!m_Initialized) Initialize(DefaultExtrusion());
  BuildGlyphs(text, std::wcslen(text));
  // Asked again because the Initialize above may have failed.
  return !m_AmUnixed;
}

bool FontBase::BeginString() {
  // The texture switch is not among the attribute groups pushed below, so the caller carries it to
  // EndString, which turns it back on.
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
    // Translucent text is still depth tested but writes no depth, so it does not hide what is
    // drawn behind it later.
    glDepthMask(GL_FALSE);
    glColor4f(m_Red, m_Green, m_Blue, m_Alpha);
  }
  return textured;
}

void FontBase::EndString(const wchar_t* text, bool RightToLeft, GLenum PolygonMode, bool Textured) {
  if (m_HorizontalOffset != 0) {
    glTranslatef(-m_HorizontalOffset, 0, 0);
    // The offset serves one string; the next starts again from zero.
    m_HorizontalOffset = 0;
  }
  glTranslatef(0, VerticalOffset(), 0);
  // Culling and polygon mode belong to GL_POLYGON_BIT, so glPopAttrib undoes both.
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, PolygonMode);
  CallGlyphLists(text, RightToLeft);
  glPopMatrix();
  glPopAttrib();
  if (Textured) glEnable(GL_TEXTURE_2D);
}

void FontBase::CallGlyphLists(const wchar_t* text, bool RightToLeft) {
  const DrawnText& drawn = Drawn(text, std::wcslen(text), RightToLeft);
  // Glyphs that stand where the cells of those before them end are drawn by one call; others each at its place.
  std::vector<GLuint> slots;
  float pen = 0;
  bool byCells = true;
  for (const DrawnGlyph& glyph : drawn.glyphs) {
    // With cells 0.5 and 0.6 wide, glyphs at 0, 0.5 and 1.1 can go in one call; a third glyph
    // moved to 1.05 sends the whole text down the other path.
    byCells = byCells && std::abs(glyph.x - pen) < kSamePlace && std::abs(glyph.y) < kSamePlace;
    pen += m_Gmf[glyph.slot].gmfCellIncX;
    slots.push_back(glyph.slot);
  }
  glPushAttrib(GL_LIST_BIT);
  glListBase(m_ListBase);
  if (byCells) {
    glCallLists(static_cast<GLsizei>(slots.size()), GL_UNSIGNED_INT, slots.data());
  } else {
    for (const DrawnGlyph& glyph : drawn.glyphs) {
      // Each list advances the matrix by its own cell; the push and pop cancel that, since the
      // place is given in full.
      glPushMatrix();
      glTranslatef(glyph.x, glyph.y, 0);
      // glCallList ignores the list base that glCallLists adds, so it is added here.
      glCallList(m_ListBase + glyph.slot);
      glPopMatrix();
    }
    // Leaves the matrix at the end of the text.
    glTranslatef(drawn.advance, 0, 0);
  }
  glPopAttrib();
}

}  // namespace halvo
