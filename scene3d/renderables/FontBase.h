// FontBase: a GDI font drawn as GL geometry: a block of 65536 display lists reserved when the font is first
// initialised, one for each glyph its texts are drawn with (list base + the glyph's slot, given in the order
// glyphs are first met), compiled from the glyph's outline when a text first needs it; a metrics record per
// slot; and what every string is drawn with: scale from glyph units (em 1), colour, opacity, vertical
// alignment and wireframe. A text's glyphs are those the platform places for it as the map's text drawing
// places them (letters in the fonts that have them, joined, marks on their letters, right-to-left runs in
// their reading order). A font whose glyphs cannot be had draws nothing. The screen device context the font
// is selected into is the object's until it goes.
#pragma once

#include <GL/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/atl/ComBSTR.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GlyphOutlines.h"

namespace halvo {

class FontBase {
 public:
  // Of a fixed underlying type: a value the host passes outside the eight is held (and offsets nothing).
  enum VAlignment : int {
    NORMAL = 0,
    ABOVE = 1,
    BELOW = 2,
    CENTER = 3,
    ABOVE_CENTER = 4,
    WAY_ABOVE_CENTER = 5,
    BELOW_CENTER = 6,
    WAY_BELOW_CENTER = 7
  };
  static constexpr GLsizei kGlyphLists = 65536;

  FontBase() = default;
  virtual ~FontBase();
  FontBase(const FontBase&) = delete;
  FontBase& operator=(const FontBase&) = delete;

  // Takes a font of the caller's (not owned); the one selected before is deselected, and deleted when it was
  // the object's own default font.
  void SetFont(HFONT hFont);
  HFONT GetFont() const { return m_HFont; }
  float GetScale() const { return m_Scale; }
  void SetScale(float Scale) { m_Scale = Scale; }
  VAlignment GetVerticalAlignment() const { return m_VerticalAlignment; }
  void SetVerticalAlignment(VAlignment Alignment) { m_VerticalAlignment = Alignment; }
  void GetGLColor(float* r, float* g, float* b) const;
  void SetGLColor(float r, float g, float b);
  float GetGLAlpha() const { return m_Alpha; }
  void SetGLAlpha(float Alpha) { m_Alpha = Alpha; }
  bool GetWireframe() const { return m_Wireframe; }
  void SetWireframe(bool Wireframe) { m_Wireframe = Wireframe; }
  bool IsInitialized() const { return m_Initialized; }
  bool HasGlyphs() const { return m_Initialized && !m_AmUnixed; }
  GLuint GetListBase() const { return m_ListBase; }
  HDC GetDeviceContext() const { return m_HDC; }
  float GetFontHeight() const { return m_FontHeight; }
  // The metrics of the glyph a character is drawn with alone (zero until the glyph is built).
  GLYPHMETRICSFLOAT GetGlyphMetrics(wchar_t code) const;

  // Reserves the list block, selects the font (a default "Arial" of its own when none was given) into the
  // screen device context and reads its line height; glyphs are built on demand with this extrusion. Throws
  // std::bad_alloc, the font left uninitialised, when there is no room for the block.
  void Initialize(float GLFontExtrusion);
  // Builds the glyphs the text needs (initialising the font first) and answers whether it runs right to left.
  bool InitializeForText(const CComBSTR& Text);

  // The vertical offset of a string for the alignment, in glyph units.
  float VerticalOffset() const;
  static bool IsRightToLeft(const wchar_t* text, size_t length);

  // A glyph of a text where it stands, and its text's glyphs from left to right.
  struct DrawnGlyph {
    platform::GlyphKey key;
    GLuint slot;  // its list is list base + slot
    float x, y;   // its origin from the text's start, glyph units
  };
  struct DrawnText {
    std::vector<DrawnGlyph> glyphs;
    float advance = 0;
  };
  // The glyphs of the text as drawn, the paragraph right to left when `RightToLeft`; none for a font whose
  // glyphs cannot be had, or when it has met as many glyphs as it has lists.
  const DrawnText& Drawn(const wchar_t* text, size_t length, bool RightToLeft);
  // The box of the ink of the text's glyphs as drawn (glyph units from its start, y up from the baseline) and
  // its advance; false for a text with no ink, or whose glyphs are not built.
  struct Ink {
    float left, bottom, right, top, advance;
  };
  bool InkOf(const wchar_t* text, bool RightToLeft, Ink* ink);

 protected:
  virtual float DefaultExtrusion() const { return 0.0f; }
  // Builds the glyphs of the text not built yet; nothing while a display list is being compiled.
  void BuildGlyphs(const wchar_t* text, size_t length);
  // The advance of the text, glyph units.
  float TextWidth(const wchar_t* text);
  // Whether a string operation may draw: glyphs available and a text; initialises the font first.
  bool ReadyFor(const wchar_t* text);
  // The glyph lists of the string's drawn codes, by one glCallLists.
  void CallGlyphLists(const wchar_t* text, bool RightToLeft);
  // The start of a string that both kinds of font share: texturing off (whether it was on is the result),
  // the state pushed, depth tested, the modelview matrix pushed, the colour set (blended without depth writes
  // when not opaque).
  bool BeginString();
  // The end: the pending horizontal offset and the vertical alignment applied, the glyphs drawn in the polygon
  // mode, the matrix and the state popped, texturing back on when it was.
  void EndString(const wchar_t* text, bool RightToLeft, GLenum PolygonMode, bool Textured);

  bool m_Initialized = false;
  bool m_AmUnixed = false;
  GLuint m_ListBase = 0;
  std::unique_ptr<GLYPHMETRICSFLOAT[]> m_Gmf;  // by slot
  std::vector<bool> m_Built;
  std::unordered_map<platform::GlyphKey, GLuint> m_Slots;
  // The text drawn last and its glyphs, as a string is measured and drawn in several steps.
  std::wstring m_LastText;
  bool m_LastRightToLeft = false;
  DrawnText m_LastDrawn;
  HDC m_HDC = 0;
  HFONT m_HFont = 0;
  HFONT m_HOld = 0;
  bool m_OwnsFont = false;
  bool m_Selected = false;
  float m_Extrusion = 0;
  float m_FontHeight = 0;
  float m_HorizontalOffset = 0;
  float m_Scale = 0.0005f;
  VAlignment m_VerticalAlignment = NORMAL;
  float m_Red = 0, m_Green = 0, m_Blue = 0;
  float m_Alpha = 1.0f;
  bool m_Wireframe = false;
};

}  // namespace halvo
