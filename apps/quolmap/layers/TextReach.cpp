#include "apps/quolmap/layers/TextReach.h"

#include <algorithm>
#include <cmath>

#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/layers/ProximityRule.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "typelib/DisplayListInterfaces.h"

namespace quolmap {
namespace {

// The side of the cells far texts are filed in, in symbol sizes.
constexpr double kCellSizes = 2;

}  // namespace

void TextReach::Start(IDisplay* display, double size) {
  m_display = std::isfinite(size) && size > 0 ? display : nullptr;
  m_size = size;
  m_reach = 0;
  m_far.clear();
  m_cells = ExtentCells(m_display ? kCellSizes * size : 1);
}

void TextReach::Candidate(IUnknown* graphic) {
  m_reach = 0;
  CComQIPtr<IGroupLocation> location(graphic);
  double x = 0, y = 0;
  TextExtent frame;
  if (!m_display || !location || location->QueryPlace(&x, &y) != S_OK || !m_frames.Of(graphic, frame.data()) ||
      !m_cells.Files(frame))
    return;
  const double margin = ProximityRule::kFrameMeetShare * m_size;
  m_cells.Near(frame, [&](uint32_t index) {
    const Far& far = m_far[index];
    if (std::any_of(far.lines.begin(), far.lines.end(),
                    [&](const TextExtent& line) { return OverlapBeyond(line, frame, margin); }))
      m_reach = std::max({m_reach, std::fabs(far.x - x), std::fabs(far.y - y)});
  });
  if (!m_scratch) m_scratch = hostcalls::Make<IEnvelope>(CLSID_Envelope);
  if (!m_scratch || !m_texts.Read(m_display, graphic, m_scratch)) return;
  double own = 0;
  for (const TextExtent& line : m_texts.Reaches())
    own = std::max({own, std::fabs(line[0] - x), std::fabs(line[2] - x), std::fabs(line[1] - y), std::fabs(line[3] - y)});
  // A frame over a text's end stands as far as half the widest frame beyond it.
  own += ProximityRule::kFramesMeetReach / 2 * m_size;
  if (own <= ProximityRule::kTextsReach * m_size) return;
  m_reach = std::max(m_reach, own);
  const std::vector<TextExtent>& lines = m_texts.Reaches();
  if (!std::all_of(lines.begin(), lines.end(), [&](const TextExtent& line) { return m_cells.Files(line); })) return;
  const auto index = static_cast<uint32_t>(m_far.size());
  m_far.push_back({x, y, lines});
  for (const TextExtent& line : lines) m_cells.Add(line, index);
}

double TextReach::Beyond(double reach) const {
  if (!(m_reach > reach) || !(reach > 0)) return reach;
  double stepped = reach;
  while (stepped < m_reach) stepped *= 2;
  return stepped;
}

}  // namespace quolmap
