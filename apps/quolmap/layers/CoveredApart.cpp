#include "apps/quolmap/layers/CoveredApart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/layers/FrameExtent.h"
#include "apps/quolmap/layers/ProximityRule.h"
#include "host/data/DataInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"

namespace quolmap {
namespace {

using Extent = std::array<double, 4>;  // x0, y0, x1, y1

// The side of the cells frames are filed in, in symbol sizes: a land unit's frame is a size and a half wide.
constexpr double kCellSizes = 2;

// Whether the frames' middles stand within the reach grouping looks at for a frame over texts.
bool Within(const Extent& a, const Extent& b, double size) {
  return std::fabs(a[0] + a[2] - b[0] - b[2]) / 2 <= ProximityRule::kTextsReach * size &&
         std::fabs(a[1] + a[3] - b[1] - b[3]) / 2 <= ProximityRule::kFramesMeetReach * size;
}

bool OverlapBeyond(const Extent& a, const Extent& b, double margin) {
  return std::min(a[2], b[2]) - std::max(a[0], b[0]) > margin && std::min(a[3], b[3]) - std::max(a[1], b[1]) > margin;
}

// The frames drawn apart, filed in square cells.
class FrameCells {
 public:
  explicit FrameCells(double cell) : m_cell(cell) {}
  void Add(const Extent& frame, uint32_t index) {
    ForCells(frame, [&](uint64_t key) { m_cells[key].push_back(index); });
  }
  // Calls `visit` with each frame filed in the cells the extent meets, once or more.
  template <class Visit>
  void Near(const Extent& extent, Visit visit) const {
    ForCells(extent, [&](uint64_t key) {
      if (auto cell = m_cells.find(key); cell != m_cells.end())
        for (uint32_t index : cell->second) visit(index);
    });
  }

 private:
  template <class Visit>
  void ForCells(const Extent& extent, Visit visit) const {
    const int64_t i0 = Cell(extent[0]), i1 = Cell(extent[2]), j0 = Cell(extent[1]), j1 = Cell(extent[3]);
    for (int64_t i = i0; i <= i1; ++i)
      for (int64_t j = j0; j <= j1; ++j) visit(static_cast<uint64_t>(i) << 32 ^ static_cast<uint32_t>(j));
  }
  int64_t Cell(double coordinate) const { return static_cast<int64_t>(std::floor(coordinate / m_cell)); }

  double m_cell;
  std::unordered_map<uint64_t, std::vector<uint32_t>> m_cells;
};

}  // namespace

size_t CoveredApart(IDisplay* display, IForceElementDisplayList* list) {
  CComPtr<ISet> singletons;
  double size = 0;
  if (!display || !list || FAILED(list->get_Graphics(&singletons)) || !singletons || FAILED(list->get_Size(&size)) ||
      !(size > 0) || !std::isfinite(size))
    return 0;
  CComPtr<IEnvelope> scratch = hostcalls::Make<IEnvelope>(CLSID_Envelope);
  if (!scratch) return 0;
  // Extents too far out to file in cells stand beyond any map drawn.
  auto filable = [&](const Extent& extent) {
    return std::all_of(extent.begin(), extent.end(), [&](double v) { return std::fabs(v / (kCellSizes * size)) < 1e9; });
  };
  FrameExtents extents;
  std::vector<CComPtr<IUnknown>> items;
  std::vector<Extent> frames;
  singletons->Reset();
  for (CComPtr<IUnknown> item; singletons->Next(&item) == S_OK && item; item.Release()) {
    VARIANT_BOOL visible = VARIANT_TRUE;
    if (CComQIPtr<ICachedGraphic2> shown{item}; shown && SUCCEEDED(shown->get_IsVisible(&visible)) && !visible)
      continue;
    Extent frame;
    if (!extents.Of(item, frame.data()) || !filable(frame)) continue;
    items.push_back(item);
    frames.push_back(frame);
  }
  FrameCells cells(kCellSizes * size);
  for (size_t i = 0; i < frames.size(); ++i) cells.Add(frames[i], static_cast<uint32_t>(i));
  const double margin = ProximityRule::kFrameMeetShare * size;
  std::vector<bool> covered(frames.size(), false);
  std::vector<Extent> texts;
  for (size_t i = 0; i < frames.size(); ++i) {
    texts.assign(1, frames[i]);
    AddTextExtents(display, items[i], scratch, &texts);
    for (const Extent& part : texts)
      if (filable(part))
        cells.Near(part, [&](uint32_t other) {
          if (other != i && Within(frames[i], frames[other], size) && OverlapBeyond(frames[other], part, margin))
            covered[i] = covered[other] = true;
        });
  }
  return static_cast<size_t>(std::count(covered.begin(), covered.end(), true));
}

}  // namespace quolmap
