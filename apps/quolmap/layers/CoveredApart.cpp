/*
 * Counts a list's singletons whose frames or texts lie over each other. The first pass collects
 * the frames of the visible ones and files them by index in a grid of cells; the second compares
 * each frame, then each line of its texts, with the frames the grid finds near. All frames have to
 * be filed before the second pass starts, or pairs would be missed. `items`, `frames` and
 * `covered` share one index.
 */
#include "apps/quolmap/layers/CoveredApart.h"

#include <algorithm>
#include <cmath>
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

// The side of the cells frames are filed in, in symbol sizes: a land unit's frame is a size and a half wide.
constexpr double kCellSizes = 2;

}  // namespace

size_t CoveredApart(IDisplay* display, IForceElementDisplayList* list, TextFont* font) {
  CComPtr<ISet> singletons;
  double size = 0;
  if (!display || !list || FAILED(list->get_Graphics(&singletons)) || !singletons || FAILED(list->get_Size(&size)) ||
      !(size > 0) || !std::isfinite(size))
    return 0;
  CComPtr<IEnvelope> scratch = hostcalls::Make<IEnvelope>(CLSID_Envelope);
  if (!scratch) return 0;
  // The cells grow with the symbols: at a size of 100 a cell is 200 on a side.
  ExtentCells cells(kCellSizes * size);
  FrameExtents extents;
  std::vector<CComPtr<IUnknown>> items;
  std::vector<TextExtent> frames;
  singletons->Reset();
  for (CComPtr<IUnknown> item; singletons->Next(&item) == S_OK && item; item.Release()) {
    VARIANT_BOOL visible = VARIANT_TRUE;
    if (CComQIPtr<ICachedGraphic2> shown{item}; shown && SUCCEEDED(shown->get_IsVisible(&visible)) && !visible)
      continue;
    TextExtent frame;
    // A frame that cannot be had or filed is left out of both vectors, which keeps their indexes
    // in step.
    if (!extents.Of(item, frame.data()) || !cells.Files(frame)) continue;
    items.push_back(item);
    frames.push_back(frame);
  }
  for (size_t i = 0; i < frames.size(); ++i) cells.Add(frames[i], static_cast<uint32_t>(i));
  const double margin = ProximityRule::kFrameMeetShare * size;
  std::vector<bool> covered(frames.size(), false);
  FrameTexts texts;
  for (size_t i = 0; i < frames.size(); ++i) {
    cells.Near(frames[i], [&](uint32_t other) {
      // Flags are set on both symbols instead of counting pairs: three frames that all cover each
      // other make three pairs and also count as three, but four make six pairs and count as four.
      if (other != i && OverlapBeyond(frames[other], frames[i], margin)) covered[i] = covered[other] = true;
    });
    if (!texts.Read(display, items[i], scratch, font)) continue;
    for (const TextExtent& line : texts.Reaches())
      if (cells.Files(line))
        cells.Near(line, [&](uint32_t other) {
          // A pair with both flags set is passed over, as testing it could change nothing. The
          // line's extent is tested before the texts themselves are asked.
          if (other != i && (!covered[i] || !covered[other]) && OverlapBeyond(frames[other], line, margin) &&
              texts.Over(frames[other], margin))
            covered[i] = covered[other] = true;
        });
  }
  return static_cast<size_t>(std::count(covered.begin(), covered.end(), true));
}

}  // namespace quolmap
