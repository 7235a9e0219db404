// What the host display needs of a device context: the pixels of the bitmap selected into it as a Cairo
// image surface, and the fonts that GDI text uses. Cairo types are only declared here.
#pragma once

#include <utility>

#include <string>
#include <string_view>
#include <vector>

#include "platform/HResult.h"

struct _cairo_surface;
struct _cairo_font_face;

namespace platform::gdi {

// Opens a drawing session on the bitmap selected into `dc` and returns its surface (borrowed; null when the
// DC is unknown or holds no bitmap). While any session is open the surface holds the pixels and GDI calls on
// the bitmap work on it; when the last session ends the pixels go back to the bitmap's own bits. Sessions
// nest, so displays started one inside the other on one DC share the surface.
PLATFORM_API _cairo_surface* BeginDrawingSurface(HDC dc);
PLATFORM_API void EndDrawingSurface(HDC dc);
// The bits of the bitmap selected into `dc` brought up to date with its open session, if any, leaving every
// other bitmap alone (GdiFlush brings all of them up to date): a bitmap that one thread finished with can be
// read on another while the first draws on bitmaps of its own. False when the DC is unknown or holds no bitmap.
PLATFORM_API bool FlushDrawingSurface(HDC dc);

// Pixel size of the bitmap selected into `dc` (false when there is none).
PLATFORM_API bool DrawingSurfaceSize(HDC dc, LONG* width, LONG* height);

// The bytes of a 24-bit BMP file of the bitmap (empty when the handle is not a bitmap).
PLATFORM_API std::vector<uint8_t> EncodeBitmapFile(HBITMAP bitmap);

struct FontCoverage;

// An installed font for a face name, weight (100..900) and slant; never null. Faces the platform does not
// have are drawn with the default face ("DejaVu Sans"), and that is reported once per name.
struct ResolvedFont {
  _cairo_font_face* face;   // borrowed, lives until the process ends
  std::wstring family;      // the family actually drawn
  bool substituted;         // the face asked for is not installed
  double ascent;            // per unit of em size
  double descent;
  std::string file;         // the font file and the face's index in it ("" for Cairo's own stand-in)
  int faceIndex = 0;
  FontCoverage* coverage = nullptr;  // the letters it has, and the fonts found for the others
  // A marker face's character codes that the installed face draws with other characters (code, drawn as).
  const std::pair<LONG, wchar_t>* characters = nullptr;
  size_t characterCount = 0;

  // The character the installed face draws for a code of the face asked for.
  LONG DrawnCharacter(LONG code) const {
    for (size_t i = 0; i < characterCount; ++i)
      if (characters[i].first == code) return characters[i].second;
    return code;
  }
};
PLATFORM_API const ResolvedFont& ResolveFont(const std::wstring& face, LONG weight, bool italic);

// The font that draws a letter of a text in `font`: the font itself when it has the letter, else the first
// installed font that has it in the order fontconfig sorts the fonts for the font's family, weight and slant,
// as desktops fall back letter by letter; null when no installed font has the letter.
PLATFORM_API const ResolvedFont* FontForLetter(const ResolvedFont& font, char32_t letter);
// The font ResolveFont or FontForLetter made the face for; null for any other face.
PLATFORM_API const ResolvedFont* FontOfFace(_cairo_font_face* face);
// Whether the code point is a letter to draw, not a control or format character that draws nothing.
PLATFORM_API bool IsDrawnLetter(char32_t letter);
// The letters of the UTF-8 text that no installed font has (each once, in the order of the text).
PLATFORM_API std::u32string LettersWithoutFont(std::string_view utf8);

}  // namespace platform::gdi
