#include "apps/quolmap/layers/TextReach.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/layers/ProximityRule.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"

namespace quolmap {
namespace {

// The side of the cells far texts are filed in, in symbol sizes.
constexpr double kCellSizes = 2;
// What a text's letters drawn alone may fall short of the text drawn, kerned and shaped.
constexpr double kSpare = 1.1;

// How far beyond a text's end the middle of a frame that lies over it by more than the margin stands: half the
// widest frame, less the margin.
double FrameBeyondText(double size) {
  return (ProximityRule::kFramesMeetReach / 2 - ProximityRule::kFrameMeetShare) * size;
}

}  // namespace

void TextReach::Start(IDisplay* display, double size, TextFont* font) {
  m_display = std::isfinite(size) && size > 0 ? display : nullptr;
  m_font = m_display ? font : nullptr;
  m_size = size;
  m_reach = 0;
  m_far.clear();
  m_ems.clear();
  m_letters.clear();
  m_cells = ExtentCells(m_display ? kCellSizes * size : 1);
}

void TextReach::Candidate(IUnknown* graphic) {
  m_reach = 0;
  CComQIPtr<IGroupLocation> location(graphic);
  double x = 0, y = 0;
  if (!m_display || !location || location->QueryPlace(&x, &y) != S_OK || !std::isfinite(x) || !std::isfinite(y))
    return;
  const double half = ProximityRule::kFramesMeetReach / 2 * m_size;  // of the widest frame
  if (const TextExtent frame{x - half, y - half, x + half, y + half}; !m_far.empty() && m_cells.Files(frame))
    m_cells.Near(frame, [&](uint32_t index) {
      const Far& far = m_far[index];
      if (std::any_of(far.lines.begin(), far.lines.end(),
                      [&](const TextExtent& line) { return OverlapBeyond(line, frame, 0); }))
        m_reach = std::max({m_reach, std::fabs(far.x - x), std::fabs(far.y - y)});
    });
  if (!m_texts.ReadPlaced(graphic) || !MayReachFar(graphic, x, y)) return;
  if (!m_scratch) m_scratch = hostcalls::Make<IEnvelope>(CLSID_Envelope);
  if (!m_scratch || !m_texts.Read(m_display, graphic, m_scratch, m_font)) return;
  for (const auto& [height, em] : m_texts.Ems()) m_ems[height] = std::max(m_ems[height], em);
  const std::vector<TextExtent>& lines = m_texts.Drawn();
  double own = 0;
  for (const TextExtent& line : lines)
    own = std::max({own, std::fabs(line[0] - x), std::fabs(line[2] - x), std::fabs(line[1] - y),
                    std::fabs(line[3] - y)});
  own += FrameBeyondText(m_size);
  if (own <= ProximityRule::kTextsReach * m_size) return;
  m_reach = std::max(m_reach, own);
  if (!std::all_of(lines.begin(), lines.end(), [&](const TextExtent& line) { return m_cells.Files(line); })) return;
  const auto index = static_cast<uint32_t>(m_far.size());
  m_far.push_back({x, y, lines});
  for (const TextExtent& line : lines) m_cells.Add(line, index);
}

// Each text's advance is taken as its letters' advances drawn alone, a tenth to spare, each em as many map
// units as the most a text of its height measured before took.
bool TextReach::MayReachFar(IUnknown* graphic, double x, double y) {
  ITextSymbol* font = m_font ? m_font->Of(graphic) : nullptr;
  double size = 0;
  if (!font || FAILED(font->get_Size(&size)) || !(size > 0)) return true;
  double far = 0;
  for (const FrameTexts::Text& text : m_texts.Placed()) {
    const auto em = m_ems.find(text.height);
    if (em == m_ems.end()) return true;
    double ems = 0;
    for (const wchar_t letter : text.words) {
      auto known = m_letters.find(letter);
      if (known == m_letters.end()) {
        double advance = 0, height = 0;
        if (FAILED(font->GetTextSize(0, nullptr, CComBSTR(std::wstring(1, letter).c_str()), &advance, &height)) ||
            !std::isfinite(advance) || advance < 0)
          return true;
        known = m_letters.emplace(letter, advance / size).first;
      }
      ems += known->second;
    }
    const double width = ems * em->second * kSpare;
    const double from = text.justify == quolTextJustifyLeft    ? text.x
                        : text.justify == quolTextJustifyRight ? text.x - width
                                                               : text.x - width / 2;
    far = std::max({far, std::fabs(from - x), std::fabs(from + width - x), std::fabs(text.y - y),
                    std::fabs(text.y + text.height - y)});
  }
  return far + FrameBeyondText(m_size) > ProximityRule::kTextsReach * m_size;
}

}  // namespace quolmap
