// FallbackGlyphs: the vector glyphs of letters the system database's glyph table lacks (it holds printable
// Latin-1), made from the outlines of the installed font that has the letter, found through the platform as
// every text finds it, in the table's units: scaled as the table's "H" is from the same letter of the table's
// font. Each glyph's contours are grouped into areas, an outer
// contour with the holes inside it, so that an even-odd fill draws overlapping strokes whole and counters open.
// Kept for the process once made; a letter that no installed font has is not drawn (as the table's missing
// letters never were).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace assembly {

struct FallbackGlyph {
  struct Point {
    double x, y;
  };
  // Areas of the glyph, each its outer contour first, then its holes; x from the glyph's left ink edge, y from
  // the baseline, in table units.
  std::vector<std::vector<std::vector<Point>>> areas;
  double width = 0;  // of the ink, in table units
  double left = 0;   // of the ink from the glyph's origin, in table units
};

// The glyph of the letter in the units of a table whose "H" is that wide and high; null for a letter no
// installed font has, or one without ink.
std::shared_ptr<const FallbackGlyph> FallbackGlyphOf(wchar_t letter, double widthOfH, double heightOfH);

// A text laid out in the table's face as the map's texts are (platform::PlaceGlyphs: letters joined, marks on
// their letters, right-to-left runs in their reading order, the paragraph right to left when `rightToLeft`),
// its glyphs in the units of a table whose "H" is that wide and high: each glyph's left ink edge and
// baseline from the text's start, and the text's advance; glyphs without ink left out.
struct LaidFallbackText {
  struct Placed {
    std::shared_ptr<const FallbackGlyph> glyph;
    FallbackGlyph::Point at;
  };
  std::vector<Placed> glyphs;
  double advance = 0;
};
LaidFallbackText LaidFallbackTextOf(std::wstring_view text, bool rightToLeft, double widthOfH, double heightOfH);

}  // namespace assembly
