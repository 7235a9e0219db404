// How quolmap map frames its view: the coordinate system it draws in, the extent (the user's box, or the
// features' extent widened to take in the symbols and labels the layers draw, with a least height), the
// image size and the layers' symbol sizes on that view.
#pragma once

#include <string>
#include <vector>

#include "apps/common/ErrorReport.h"
#include "apps/quolmap/data/MapRequest.h"
#include "apps/quolmap/map/MapProjection.h"
#include "platform/atl/ComPtr.h"

struct IHostMap;
struct ILayer;
struct ISpatialReference;

namespace quolmap {

class PhaseProgress;

// The sides of a map image, in pixels: those asked for and those the extent's aspect gives.
inline constexpr long kMapMinPixels = 16;
inline constexpr long kMapMaxPixels = 8192;

struct MapView {
  CComPtr<ISpatialReference> data;   // the first layer's data system, which the map's own follows
  CComPtr<ISpatialReference> given;  // what --extent and --select are given in (see GivenReference)
  CComPtr<ISpatialReference> map;   // what the map draws in (null: the data's coordinates as they are)
  bool blank = false;                // the view shows nothing drawn
  std::string emptyExtent;           // why --extent holds none of the features ("" when it holds some)
  bool offArea = false;              // the data lie outside the area of use of the system --srs names
  bool longWay = false;              // features across the antimeridian, where the map's system ends
};

// Gives the map its coordinate system, extent and pixel size and sizes the layers on it; false, with the
// report, for an unknown --srs or layers without an extent.
// Each round of framing (a draw of the whole map) is told to `progress` when there is one.
bool FrameMap(const MapRequest& request, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers, MapView* view,
              quolapp::ErrorReport* report, PhaseProgress* progress = nullptr);

// Frames a loaded document's map anew as FrameMap frames data, at the document's image width and symbol size:
// for a document whose data all lost the coordinate system it was saved in, whose features stand off its
// extent. False, with the report, as FrameMap.
bool FrameAsData(IHostMap* map, const std::vector<CComPtr<ILayer>>& layers, MapView* view,
                 quolapp::ErrorReport* report);

// Empties the layers' display lists, graphics, stacks and leaders (a loaded document's too), so that the next
// draw makes every graphic for its view and groups them by the layers' rules alone.
void ForgetGraphics(const std::vector<CComPtr<ILayer>>& layers);

}  // namespace quolmap
