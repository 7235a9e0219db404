#include "core/assembly/FallbackGlyphs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/Kernel.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/gdi/GlyphOutlines.h"

namespace assembly {
namespace {

// The table's glyphs were made from this face.
constexpr wchar_t kTableFace[] = L"DejaVu Sans";

using Contour = std::vector<FallbackGlyph::Point>;

double SignedArea(const Contour& contour) {
  double twice = 0;
  for (size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++)
    twice += contour[j].x * contour[i].y - contour[i].x * contour[j].y;
  return twice / 2;
}

bool Inside(const Contour& contour, FallbackGlyph::Point point) {
  bool inside = false;
  for (size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
    const auto& a = contour[i];
    const auto& b = contour[j];
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// The outlines of two letters in the table's face: the letter's and "H"'s.
struct Outlines {
  platform::GlyphOutline letter, h;
  bool made = false;
};

Outlines OutlinesOf(wchar_t letter) {
  Outlines outlines;
  HDC dc = CreateCompatibleDC(0);
  HFONT font = CreateFontW(-64, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, kTableFace);
  HGDIOBJ previous = SelectObject(dc, font);
  outlines.made = platform::GetGlyphOutline(dc, static_cast<UINT>(letter), 0, &outlines.letter) &&
                  platform::GetGlyphOutline(dc, L'H', 0, &outlines.h);
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  return outlines;
}

std::shared_ptr<const FallbackGlyph> Make(wchar_t letter, double widthOfH, double heightOfH) {
  if (!platform::gdi::IsDrawnLetter(static_cast<char32_t>(letter)) ||
      !platform::gdi::LettersWithoutFont(platform::NarrowUtf8(std::wstring(1, letter))).empty())
    return nullptr;
  const Outlines outlines = OutlinesOf(letter);
  const GLYPHMETRICSFLOAT& h = outlines.h.metrics;
  if (!outlines.made || outlines.letter.contours.empty() || !(h.gmfBlackBoxX > 0) || !(h.gmfBlackBoxY > 0))
    return nullptr;
  const double widthScale = widthOfH / h.gmfBlackBoxX, heightScale = heightOfH / h.gmfBlackBoxY;

  std::vector<Contour> contours;
  double left = std::numeric_limits<double>::infinity(), right = -left;
  for (const auto& source : outlines.letter.contours) {
    Contour contour;
    for (const POINTFLOAT& p : source) {
      contour.push_back({p.x * widthScale, p.y * heightScale});
      left = std::min(left, contour.back().x);
      right = std::max(right, contour.back().x);
    }
    if (contour.size() >= 3 && SignedArea(contour) != 0) contours.push_back(std::move(contour));
  }
  if (contours.empty() || !(right > left)) return nullptr;
  for (Contour& contour : contours)
    for (auto& p : contour) p.x -= left;

  // Outer contours turn as the largest one does; the others are holes, each in the least outer holding it.
  const auto largest = std::max_element(contours.begin(), contours.end(), [](const Contour& a, const Contour& b) {
    return std::abs(SignedArea(a)) < std::abs(SignedArea(b));
  });
  const bool outerTurn = SignedArea(*largest) > 0;
  auto glyph = std::make_shared<FallbackGlyph>();
  glyph->width = right - left;
  std::vector<double> outerAreas;
  for (const Contour& contour : contours)
    if ((SignedArea(contour) > 0) == outerTurn) {
      glyph->areas.push_back({contour});
      outerAreas.push_back(std::abs(SignedArea(contour)));
    }
  for (const Contour& contour : contours) {
    if ((SignedArea(contour) > 0) == outerTurn) continue;
    size_t holder = glyph->areas.size();
    for (size_t i = 0; i < glyph->areas.size(); ++i)
      if (Inside(glyph->areas[i].front(), contour.front()) &&
          (holder == glyph->areas.size() || outerAreas[i] < outerAreas[holder]))
        holder = i;
    if (holder < glyph->areas.size()) glyph->areas[holder].push_back(contour);
  }
  return glyph;
}

}  // namespace

std::shared_ptr<const FallbackGlyph> FallbackGlyphOf(wchar_t letter, double widthOfH, double heightOfH) {
  static std::mutex mutex;
  static auto* glyphs = new std::map<std::tuple<wchar_t, double, double>, std::shared_ptr<const FallbackGlyph>>;
  const auto key = std::make_tuple(letter, widthOfH, heightOfH);
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (auto found = glyphs->find(key); found != glyphs->end()) return found->second;
  }
  std::shared_ptr<const FallbackGlyph> made = Make(letter, widthOfH, heightOfH);
  std::lock_guard<std::mutex> lock(mutex);
  return glyphs->emplace(key, std::move(made)).first->second;
}

}  // namespace assembly
