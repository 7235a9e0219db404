// FallbackGlyphs: the vector glyphs of letters the system database's glyph table lacks (it holds printable
// Latin-1), made from the outlines of the installed font that has the letter, found through the platform as
// every text finds it, in the table's units: scaled as the table's "H" is from the same letter of the table's
// font. Each glyph's contours are grouped into areas, an outer
// contour with the holes inside it, so that an even-odd fill draws overlapping strokes whole and counters open.
// Kept for the process once made; a letter that no installed font has is not drawn (as the table's missing
// letters never were).
#pragma once

#include <memory>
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
};

// The glyph of the letter in the units of a table whose "H" is that wide and high; null for a letter no
// installed font has, or one without ink.
std::shared_ptr<const FallbackGlyph> FallbackGlyphOf(wchar_t letter, double widthOfH, double heightOfH);

}  // namespace assembly
