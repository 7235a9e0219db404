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
constexpr double kSpare = 1.03;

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
  const double reach = ProximityRule::kTextsReach * m_size;
  // A symbol within the reach looked at for every symbol is found without widening.
  if (const TextExtent frame{x - half, y - half, x + half, y + half}; !m_far.empty() && m_cells.Files(frame))
    m_cells.Near(frame, [&](uint32_t index) {
      const Far& far = m_far[index];
      const double apart = std::max(std::fabs(far.x - x), std::fabs(far.y - y));
      if (apart > std::max(reach, m_reach) &&
          std::any_of(far.lines.begin(), far.lines.end(),
                      [&](const TextExtent& line) { return OverlapBeyond(line, frame, 0); }))
        m_reach = apart;
    });
  if (!m_texts.ReadPlaced(graphic)) return;
  std::vector<TextExtent> lines;
  if (!Estimate(graphic, &lines)) {
    // A height not measured yet: measured whole once, and its ems learnt.
    if (!m_scratch) m_scratch = hostcalls::Make<IEnvelope>(CLSID_Envelope);
    if (!m_scratch || !m_texts.Read(m_display, graphic, m_scratch, m_font)) return;
    for (const auto& [height, em] : m_texts.Ems()) m_ems[height] = std::max(m_ems[height], em);
    lines = m_texts.Drawn();
  }
  const double beyond = FrameBeyondText(m_size);
  double own = 0;
  for (const TextExtent& line : lines)
    own = std::max({own, std::fabs(line[0] - x), std::fabs(line[2] - x), std::fabs(line[1] - y),
                    std::fabs(line[3] - y)});
  if (own + beyond <= reach) return;
  m_reach = std::max(m_reach, own + beyond);
  // Only the parts of the lines beyond the reach looked at for every symbol widen another's search, and only
  // those a frame can lie over by more than the margin.
  Far far{x, y, {}};
  const double left = x - (reach - beyond), right = x + (reach - beyond);
  const double margin = ProximityRule::kFrameMeetShare * m_size;
  for (const TextExtent& line : lines) {
    if (line[0] < left - margin) far.lines.push_back({line[0], line[1], std::min(line[2], left), line[3]});
    if (line[2] > right + margin) far.lines.push_back({std::max(line[0], right), line[1], line[2], line[3]});
  }
  if (far.lines.empty() ||
      !std::all_of(far.lines.begin(), far.lines.end(), [&](const TextExtent& line) { return m_cells.Files(line); }))
    return;
  const auto index = static_cast<uint32_t>(m_far.size());
  for (const TextExtent& line : far.lines) m_cells.Add(line, index);
  m_far.push_back(std::move(far));
}

// Each text's advance is taken as its letters' advances drawn alone, a little to spare, each em as many map
// units as the most a text of its height measured whole took: at least as wide as drawn.
bool TextReach::Estimate(IUnknown* graphic, std::vector<TextExtent>* lines) {
  ITextSymbol* font = m_font ? m_font->Of(graphic) : nullptr;
  double size = 0;
  if (!font || FAILED(font->get_Size(&size)) || !(size > 0)) return false;
  for (const FrameTexts::Text& text : m_texts.Placed()) {
    const auto em = m_ems.find(text.height);
    if (em == m_ems.end()) return false;
    double ems = 0;
    for (const wchar_t letter : text.words) {
      auto known = m_letters.find(letter);
      if (known == m_letters.end()) {
        double advance = 0, height = 0;
        if (FAILED(font->GetTextSize(0, nullptr, CComBSTR(std::wstring(1, letter).c_str()), &advance, &height)) ||
            !std::isfinite(advance) || advance < 0)
          return false;
        known = m_letters.emplace(letter, advance / size).first;
      }
      ems += known->second;
    }
    const double width = ems * em->second * kSpare;
    const double from = text.justify == quolTextJustifyLeft    ? text.x
                        : text.justify == quolTextJustifyRight ? text.x - width
                                                               : text.x - width / 2;
    lines->push_back({from, text.y, from + width, text.y + text.height});
  }
  return true;
}

}  // namespace quolmap
