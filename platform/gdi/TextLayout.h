// Texts laid out as desktops lay them out: each letter in a font that has it (the text's font, else the
// first installed one with it), the letters of each run of one font, script and direction shaped together by
// HarfBuzz (so that joining scripts join and marks sit on their letters), and the runs put in their reading
// order by the Unicode bidirectional algorithm through FriBidi, the paragraph's direction that of its first
// strong letter. A letter no installed font has is drawn as the text's font's missing-glyph box. Internal to
// the platform library: ShapedText draws and measures texts through it, and GlyphOutlines places the glyphs of
// texts drawn from outlines through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _cairo_font_face;

namespace platform::gdi {

struct ResolvedFont;

// The code points of UTF-8 text; a byte that begins no valid sequence is U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

// The text with its Hangul written as conjoining jamo (a leading consonant, a vowel and maybe a trailing
// consonant, as macOS and some input methods write it) made the syllables they spell, as composing does, so
// that a font is chosen for the syllables the installed fonts have, not for jamo most lack.
std::u32string ComposedSyllables(std::u32string text);

// Whether a text must be laid out rather than drawn character by character in its font: it holds a letter of a
// script written right to left or shaped (joined letters, reordered or stacked marks), a combining mark (a
// letter written decomposed, its marks to sit on it), or a bidirectional control.
bool NeedsLayout(char32_t letter);

struct LaidGlyph {
  _cairo_font_face* face;  // of the font that has the letter
  unsigned long index;     // the glyph in that face
  double x, y;             // its origin from the text's start, in ems, y downwards
};

struct LaidText {
  std::vector<LaidGlyph> glyphs;  // in the order they stand from left to right
  double advance = 0;             // ems from the text's start to its end
};

// The way a paragraph runs: that of its first strong letter (the way texts are drawn), or as asked.
enum class Paragraph { kFirstStrong, kLeftToRight, kRightToLeft };

// The glyphs of the UTF-8 text in the font and its fallbacks, laid out at an em of 1; kept for the texts laid
// out last (a bounded number), so that labels drawn again are not shaped again. Shared: never changed.
std::shared_ptr<const LaidText> LayOut(const ResolvedFont& font, std::string_view utf8,
                                       Paragraph paragraph = Paragraph::kFirstStrong);

// The glyphs of the UTF-8 text as the text drawing draws it, at an em of 1: a text that needs no laying out
// and whose letters the font has all, letter after letter in the font, each advancing by its own width (as
// Cairo places them; a control character draws nothing and does not advance); any other as LayOut lays it
// out (and keeps it).
std::shared_ptr<const LaidText> LayOutAsDrawn(const ResolvedFont& font, std::string_view utf8, Paragraph paragraph);

}  // namespace platform::gdi
