// Outline glyphs of the font selected into a device context, as the GL font-outline call makes display lists
// of them: glyph units in which the font's em square is 1, the origin on the baseline at the glyph's start, y
// upwards. The outlines come from the font file through FreeType, curves flattened to line segments within
// the deviation asked for. The platform knows no OpenGL: the library that owns the GL contexts registers the
// compiler that turns one glyph's outline into a display list, and wglUseFontOutlinesW fails without one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/HResult.h"

struct POINTFLOAT {
  FLOAT x;
  FLOAT y;
};

struct GLYPHMETRICSFLOAT {
  FLOAT gmfBlackBoxX;          // width of the glyph's ink box
  FLOAT gmfBlackBoxY;          // height of the glyph's ink box
  POINTFLOAT gmfptGlyphOrigin;  // upper-left corner of the ink box, from the glyph's origin
  FLOAT gmfCellIncX;           // advance to the next glyph's origin
  FLOAT gmfCellIncY;
};

constexpr int WGL_FONT_LINES = 0;
constexpr int WGL_FONT_POLYGONS = 1;

// Compiles the lists listBase .. listBase + count - 1 with the glyphs of the codes first .. first + count - 1
// of the font selected into dc: with WGL_FONT_POLYGONS the filled glyph facing +z at z 0 (and, for an
// extrusion other than 0, its back face at z -extrusion and the sides between), with WGL_FONT_LINES its
// contours; each list ends by moving the drawing position by the glyph's advance. metrics (may be null) gets
// count records. A deviation of 0 or less flattens curves to 1/128 of the em. FALSE, with the last error
// set, for an unknown device context, a count of 0, or no compiler registered.
PLATFORM_API BOOL wglUseFontOutlinesW(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation,
                                      FLOAT extrusion, int format, GLYPHMETRICSFLOAT* metrics);

namespace platform {

struct GlyphOutline {
  // Closed contours, each point once; their winding follows the font's (the non-zero rule fills them).
  std::vector<std::vector<POINTFLOAT>> contours;
  GLYPHMETRICSFLOAT metrics{};
};

// One glyph's outline and metrics; false for an unknown device context. A code the font has no glyph for
// is drawn by the first installed font that has it, in em units of that font (the letter by letter fallback
// of texts); one that no installed font has gets the font's missing-glyph box; control codes (below 32) are
// empty and do not advance.
PLATFORM_API bool GetGlyphOutline(HDC dc, UINT code, FLOAT deviation, GlyphOutline* glyph);

// The height of a line of the selected font (ascent and descent) in glyph units; false for an unknown
// device context.
PLATFORM_API bool GetGlyphCellHeight(HDC dc, FLOAT* height);

// A glyph of an installed font: the same key for the same glyph of the same font throughout the process, never 0.
using GlyphKey = UINT;

struct PlacedGlyph {
  GlyphKey glyph;
  FLOAT x, y;  // its origin from the text's start on the baseline, in glyph units, y upwards
};

struct PlacedText {
  std::vector<PlacedGlyph> glyphs;  // in the order they stand from left to right
  FLOAT advance = 0;                // glyph units from the text's start to its end
};

// The glyphs of a text in the font selected into dc, for fonts drawn from outlines, placed as the system's
// text drawing places what it draws: a text of letters the font has, none of a script that is shaped or
// written right to left nor a combining mark, letter after letter, each advancing by its cell (a control code
// draws nothing and does not advance); any other laid out as the map's texts are, each letter in the font
// that has it, letters joined and ligatures made, marks on their letters, right-to-left runs in their reading
// order by the Unicode bidirectional algorithm (the paragraph right to left when `rightToLeft`). False for an
// unknown device context.
PLATFORM_API bool PlaceGlyphs(HDC dc, std::wstring_view text, bool rightToLeft, PlacedText* placed);

// The outline and metrics of a placed glyph in glyph units of its font; false for a key PlaceGlyphs never gave.
PLATFORM_API bool GetPlacedGlyphOutline(GlyphKey glyph, FLOAT deviation, GlyphOutline* outline);

// Whether the first strong letter of the text is one of a script written right to left.
PLATFORM_API bool RunsRightToLeft(std::wstring_view text);
// Whether PlaceGlyphs lays the text out rather than placing it letter after letter whatever the font: it holds
// a letter of a script that is shaped or written right to left, a combining mark or a direction control.
PLATFORM_API bool IsLaidOut(std::wstring_view text);
// The text with each letter and the combining marks after it that Unicode composes into one letter made that
// letter, as its canonical composition (NFC) does, so that a text written decomposed (NFD) is the same letters
// as one written composed, its Hangul jamo made syllables (ComposedSyllables); a text without combining marks
// or jamo is given back as it is.
PLATFORM_API std::wstring ComposedLetters(std::wstring_view text);

using GlyphListCompiler = void (*)(DWORD list, const GlyphOutline& glyph, FLOAT extrusion, int format);
// Registers the compiler wglUseFontOutlinesW hands each glyph to (null removes it); returns the one it
// replaces.
PLATFORM_API GlyphListCompiler RegisterGlyphListCompiler(GlyphListCompiler compiler);

}  // namespace platform
