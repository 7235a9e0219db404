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

// The table's face selected into a device context of its own while it lives.
class TableFace {
 public:
  TableFace()
      : m_dc(CreateCompatibleDC(0)),
        m_font(CreateFontW(-64, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, kTableFace)),
        m_previous(SelectObject(m_dc, m_font)) {}
  ~TableFace() {
    SelectObject(m_dc, m_previous);
    DeleteObject(m_font);
    DeleteDC(m_dc);
  }
  TableFace(const TableFace&) = delete;
  TableFace& operator=(const TableFace&) = delete;
  HDC dc() const { return m_dc; }

 private:
  HDC m_dc;
  HFONT m_font;
  HGDIOBJ m_previous;
};

// The scales from the face's glyph units to the table's: its "H" as the table's.
struct TableScale {
  double width = 0, height = 0;
  bool made = false;
};

TableScale ScaleOf(HDC dc, double widthOfH, double heightOfH) {
  platform::GlyphOutline h;
  TableScale scale;
  if (!platform::GetGlyphOutline(dc, L'H', 0, &h) || !(h.metrics.gmfBlackBoxX > 0) || !(h.metrics.gmfBlackBoxY > 0))
    return scale;
  return {widthOfH / h.metrics.gmfBlackBoxX, heightOfH / h.metrics.gmfBlackBoxY, true};
}

// The glyph of an outline in table units, its areas each an outer contour and the holes inside it.
std::shared_ptr<const FallbackGlyph> Make(const platform::GlyphOutline& outline, const TableScale& scale) {
  if (!scale.made || outline.contours.empty()) return nullptr;
  std::vector<Contour> contours;
  double left = std::numeric_limits<double>::infinity(), right = -left;
  for (const auto& source : outline.contours) {
    Contour contour;
    for (const POINTFLOAT& p : source) {
      contour.push_back({p.x * scale.width, p.y * scale.height});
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
  glyph->left = left;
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

std::shared_ptr<const FallbackGlyph> MakeOfLetter(wchar_t letter, double widthOfH, double heightOfH) {
  if (!platform::gdi::IsDrawnLetter(static_cast<char32_t>(letter)) ||
      !platform::gdi::LettersWithoutFont(platform::NarrowUtf8(std::wstring(1, letter))).empty())
    return nullptr;
  const TableFace face;
  platform::GlyphOutline outline;
  if (!platform::GetGlyphOutline(face.dc(), static_cast<UINT>(letter), 0, &outline)) return nullptr;
  return Make(outline, ScaleOf(face.dc(), widthOfH, heightOfH));
}

// The glyphs made so far, by what they were made of (a letter, or a placed glyph's key) and the table's "H".
template <typename Of>
class Made {
 public:
  template <typename Making>
  std::shared_ptr<const FallbackGlyph> Find(Of of, double widthOfH, double heightOfH, const Making& making) {
    const auto key = std::make_tuple(of, widthOfH, heightOfH);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (auto found = m_glyphs.find(key); found != m_glyphs.end()) return found->second;
    }
    std::shared_ptr<const FallbackGlyph> made = making();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_glyphs.emplace(key, std::move(made)).first->second;
  }

 private:
  std::mutex m_mutex;
  std::map<std::tuple<Of, double, double>, std::shared_ptr<const FallbackGlyph>> m_glyphs;
};

}  // namespace

std::shared_ptr<const FallbackGlyph> FallbackGlyphOf(wchar_t letter, double widthOfH, double heightOfH) {
  static auto* made = new Made<wchar_t>;  // lives until the process ends
  return made->Find(letter, widthOfH, heightOfH, [&] { return MakeOfLetter(letter, widthOfH, heightOfH); });
}

LaidFallbackText LaidFallbackTextOf(std::wstring_view text, bool rightToLeft, double widthOfH, double heightOfH) {
  static auto* made = new Made<platform::GlyphKey>;  // lives until the process ends
  LaidFallbackText laid;
  const TableFace face;
  platform::PlacedText placed;
  const TableScale scale = ScaleOf(face.dc(), widthOfH, heightOfH);
  if (!scale.made || !platform::PlaceGlyphs(face.dc(), text, rightToLeft, &placed)) return laid;
  for (const platform::PlacedGlyph& glyph : placed.glyphs) {
    std::shared_ptr<const FallbackGlyph> drawn = made->Find(glyph.glyph, widthOfH, heightOfH, [&] {
      platform::GlyphOutline outline;
      return platform::GetPlacedGlyphOutline(glyph.glyph, 0, &outline) ? Make(outline, scale) : nullptr;
    });
    if (!drawn) continue;
    const FallbackGlyph::Point at{glyph.x * scale.width + drawn->left, glyph.y * scale.height};
    laid.glyphs.push_back({std::move(drawn), at});
  }
  laid.advance = placed.advance * scale.width;
  return laid;
}

}  // namespace assembly
