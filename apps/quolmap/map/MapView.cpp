#include "apps/quolmap/map/MapView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "apps/quolmap/output/PhaseProgress.h"
#include "apps/quolmap/map/PlacedFeatures.h"
#include "apps/quolmap/layers/TacticalGraphicList.h"
#include "apps/quolmap/layers/LayerSizes.h"
#include "host/carto/HostCarto.h"
#include "platform/gdi/Gdi.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/gdi/TopDownDib.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace mapview {

// The default extent: a margin of this many pixels round what is drawn, and a height of at least this share
// of the width (points on one latitude still give a map, not a strip).
constexpr double kMarginPixels = 12;
constexpr double kLeastAspect = 0.25;
// What is drawn round the features is looked for this many pixels beyond them; the view is framed again
// while its scale changes by more than the share, this many times at most.
constexpr double kOverscanPixels = 400;
constexpr double kSettledShare = 0.01;
constexpr int kFramingRounds = 4;
// The scale that fits is found in at most this many steps, and is taken without drawing again when it is
// within this share of the one drawn at.
constexpr int kFittingSteps = 200;
constexpr double kRedrawShare = 0.25;

void Unite(Box* box, const Box& other, bool* any) {
  if (!*any) *box = other;
  (*box)[0] = std::min((*box)[0], other[0]);
  (*box)[1] = std::min((*box)[1], other[1]);
  (*box)[2] = std::max((*box)[2], other[2]);
  (*box)[3] = std::max((*box)[3], other[3]);
  *any = true;
}

// What the map draws round the features at the scale of `unitsPerPixel`, in map units: the bounds of the
// pixels that are not background (symbols and labels alike) when the map is drawn once on its screen, at that
// scale, over the box `around` widened by kOverscanPixels on every side, and the extents of the tactical
// graphics. Either may be missing (`hasInk`, `hasExtents`).
struct Drawn {
  Box ink{}, extents{};
  bool hasInk = false, hasExtents = false;
};

Drawn DrawnParts(const MapRequest& request, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers,
                 const Box& around, double unitsPerPixel) {
  Drawn drawn;
  const double reach = kOverscanPixels * unitsPerPixel;
  const Box wide{around[0] - reach, around[1] - reach, around[2] + reach, around[3] + reach};
  const LONG width = std::clamp<LONG>(std::lround((wide[2] - wide[0]) / unitsPerPixel), kMapMinPixels, kMapMaxPixels);
  const LONG height = std::clamp<LONG>(std::lround((wide[3] - wide[1]) / unitsPerPixel), kMapMinPixels, kMapMaxPixels);
  CComPtr<IEnvelope> envelope;
  if (FAILED(platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&envelope))))
    return drawn;
  envelope->PutCoords(wide[0], wide[1], wide[2], wide[3]);
  if (FAILED(map->put_Extent(envelope)) || FAILED(map->SetPixelSize(width, height))) return drawn;
  SizeForceElementLayers(request, map, layers);
  ForgetGraphics(layers);
  map->Refresh();
  OLE_HANDLE handle = 0;
  map->get_ScreenBitmap(&handle);
  BITMAPINFO info = platform::gdi::TopDown24BitInfo(width, height);
  const size_t stride = platform::gdi::TopDown24BitRowBytes(width);
  std::vector<uint8_t> bits(stride * height);
  HDC dc = CreateCompatibleDC(0);
  const int lines = GetDIBits(dc, static_cast<HBITMAP>(handle), 0, height, bits.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  if (lines != height) return drawn;
  LONG left = width, top = height, right = -1, bottom = -1;
  for (LONG y = 0; y < height; ++y) {
    const uint8_t* row = bits.data() + stride * y;
    for (LONG x = 0; x < width; ++x)
      if (row[3 * x] != 255 || row[3 * x + 1] != 255 || row[3 * x + 2] != 255) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  }
  if (right >= 0) {
    // The map centres its extent in the pixels: the fitted scale and origin.
    const double scale = std::max((wide[2] - wide[0]) / width, (wide[3] - wide[1]) / height);
    const double x0 = (wide[0] + wide[2]) / 2 - scale * width / 2, y1 = (wide[1] + wide[3]) / 2 + scale * height / 2;
    drawn.ink = {x0 + left * scale, y1 - (bottom + 1) * scale, x0 + (right + 1) * scale, y1 - top * scale};
    drawn.hasInk = true;
  }
  // Graphics measured in map units (range rings, circles and rectangles of metres) reach as far as their own
  // shapes, beyond the pixels looked at, as far as the map's coordinates go.
  CComPtr<ISpatialReference> reference;
  map->get_SpatialReference(&reference);
  const bool geographic = IsGeographic(reference);
  for (const CComPtr<ILayer>& layer : layers)
    VisitTacticalGraphics(layer, [&](LONG, ICachedGraphic* graphic) {
      if (Box extent; GraphicExtent(graphic, &extent) && HasPlace(extent[0], extent[1], geographic) &&
                      HasPlace(extent[2], extent[3], geographic))
        Unite(&drawn.extents, extent, &drawn.hasExtents);
    });
  return drawn;
}

// The box of what the map draws round the features: the features' box and what was drawn.
Box DrawnBox(const Box& features, const Drawn& drawn) {
  Box box = features;
  bool any = true;
  if (drawn.hasInk) Unite(&box, drawn.ink, &any);
  if (drawn.hasExtents) Unite(&box, drawn.extents, &any);
  return box;
}

// The box of what the map draws round the features at the scale of `unitsPerPixel` from what was drawn at
// `drawnAt`: the pixels beyond the features as many pixels beyond them, the graphics' extents as they are.
Box ScaledDrawnBox(const Box& features, const Drawn& drawn, double drawnAt, double unitsPerPixel) {
  Drawn scaled = drawn;
  if (drawn.hasInk) {
    const double share = unitsPerPixel / drawnAt;
    scaled.ink = {features[0] - std::max(0.0, features[0] - drawn.ink[0]) * share,
                  features[1] - std::max(0.0, features[1] - drawn.ink[1]) * share,
                  features[2] + std::max(0.0, drawn.ink[2] - features[2]) * share,
                  features[3] + std::max(0.0, drawn.ink[3] - features[3]) * share};
  }
  return DrawnBox(features, scaled);
}

// Sets the extent and the pixel size: the request's width (and height, when given), else a height that
// follows the box's aspect, at most kMapMaxPixels (the map then fits the box into that height, told on
// standard error). False, with the report, when the map refuses either.
bool SetView(const MapRequest& request, IHostMap* map, const Box& box, quolapp::ErrorReport* report) {
  CComPtr<IEnvelope> envelope;
  HRESULT hr = platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&envelope));
  if (SUCCEEDED(hr)) {
    envelope->PutCoords(box[0], box[1], box[2], box[3]);
    hr = map->put_Extent(envelope);
  }
  const double aspect = (box[3] - box[1]) / (box[2] - box[0]);
  double height = request.height > 0 ? request.height : std::round(request.width * aspect);
  if (!(height <= kMapMaxPixels)) {
    std::fprintf(stderr,
                 "quolmap: the map's extent asks for an image %.0f pixels high at %ld wide; it is drawn %ld high, the "
                 "most there is, with the extent fitted into it (--px WxH chooses both sides)\n",
                 height, request.width, kMapMaxPixels);
    height = kMapMaxPixels;
  }
  if (SUCCEEDED(hr))
    hr = map->SetPixelSize(request.width, std::max<LONG>(static_cast<LONG>(height), kMapMinPixels));
  if (FAILED(hr)) *report = quolapp::FailedCall("cannot give the map its extent and image size", hr);
  return SUCCEEDED(hr);
}

// The map units per pixel of the image that shows the box: the request's width (and height, when given).
double UnitsPerPixel(const MapRequest& request, const Box& box) {
  const double width = std::max(box[2] - box[0], 1e-9), height = std::max(box[3] - box[1], 1e-9);
  double unitsPerPixel = width / request.width;
  if (request.height > 0) unitsPerPixel = std::max(unitsPerPixel, height / request.height);
  return unitsPerPixel;
}

// The box grown by the margin of pixels (at the scale the box gives the image) and to the least height.
Box Framed(const MapRequest& request, Box box) {
  const double margin = kMarginPixels * UnitsPerPixel(request, box);
  box = {box[0] - margin, box[1] - margin, box[2] + margin, box[3] + margin};
  const double least = (box[2] - box[0]) * kLeastAspect;
  if (request.height == 0 && box[3] - box[1] < least) {
    const double grow = (least - (box[3] - box[1])) / 2;
    box[1] -= grow;
    box[3] += grow;
  }
  return box;
}

// The scale at which the box framed round the features and what was drawn at `drawnAt` (ScaledDrawnBox)
// fills the image; 0 where there is none (what is drawn beyond the features is as wide as the image).
double FittedUnitsPerPixel(const MapRequest& request, const Box& features, const Drawn& drawn, double drawnAt) {
  double unitsPerPixel = drawnAt;
  for (int step = 0; step < kFittingSteps; ++step) {
    const double next = UnitsPerPixel(request, Framed(request, ScaledDrawnBox(features, drawn, drawnAt, unitsPerPixel)));
    if (!std::isfinite(next) || !(next > 0)) return 0;
    if (std::abs(next - unitsPerPixel) <= 1e-12 * unitsPerPixel) return next;
    unitsPerPixel = next;
  }
  return 0;
}

// A box of one point (or of points on one meridian) given an extent to frame: a kilometre round the point
// (a hundredth of a degree in geographic coordinates), or as wide as the line is high.
Box WithExtent(Box box, bool metres) {
  const double reach = metres ? 1000 : 0.01;
  if (box[2] - box[0] <= 0 && box[3] - box[1] <= 0) {
    box = {box[0] - reach, box[1] - reach, box[2] + reach, box[3] + reach};
  } else if (box[2] - box[0] <= 0) {
    const double half = (box[3] - box[1]) / 2;
    box[0] -= half, box[2] += half;
  }
  return box;
}

// Whether the map's system runs on across the antimeridian at the latitude (a UTM zone there does; longitude and
// latitude, or Web Mercator, end at it): two points a fiftieth of a degree apart across it are as near in the
// map as two beside it.
bool RunsAcrossTheAntimeridian(ISpatialReference* data, ISpatialReference* map, double latitude) {
  double x[3] = {179.99, -179.99, 179.97}, y[3] = {latitude, latitude, latitude};
  for (int i = 0; i < 3; ++i)
    if (!ProjectPoint(&x[i], &y[i], data, map)) return false;
  return std::hypot(x[1] - x[0], y[1] - y[0]) < 2 * std::hypot(x[2] - x[0], y[2] - y[0]);
}

// Why the layers give no box to frame: none of their features has a shape, or the extent of a layer's features
// has no place in the map's coordinate system (a vertex that is huge or not a finite number).
void TellNoExtent(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* target,
                  quolapp::ErrorReport* report) {
  *report = quolapp::ErrorReport{};
  report->step = "the layers have no extent to draw: none of their features has a shape";
  for (const CComPtr<ILayer>& layer : layers) {
    Box own, projected;
    // Longitudes beyond -180 to 180 have no place, though a projection takes them for others.
    const bool geographic = IsGeographic(DataReference(layer));
    if (!DataExtent(layer, &own) ||
        (HasPlace(own[0], own[1], geographic) && HasPlace(own[2], own[3], geographic) &&
         ProjectBox(own, DataReference(layer), target, &projected) &&
         HasPlace(projected[0], projected[1], IsGeographic(target)) &&
         HasPlace(projected[2], projected[3], IsGeographic(target))))
      continue;
    CComBSTR name;
    layer->get_Name(&name);
    char box[160];
    std::snprintf(box, sizeof box, "%.6g, %.6g, %.6g, %.6g", own[0], own[1], own[2], own[3]);
    report->step = "the layers have no extent to draw: the features of " +
                   platform::NarrowUtf8(std::wstring(name.View())) + " reach " + box +
                   ", which has no place in the map's coordinate system";
    report->remedy = "give --extent to draw the part of the data that has, or mend the vertices that are huge, "
                     "not finite numbers or beyond the longitudes -180 to 180 and latitudes -90 to 90";
    return;
  }
}

}  // namespace mapview

using namespace mapview;

void ForgetGraphics(const std::vector<CComPtr<ILayer>>& layers) {
  for (const CComPtr<ILayer>& layer : layers) {
    CComPtr<IDisplayList> list;
    if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}; cached && SUCCEEDED(cached->get_DisplayList(&list)) && list)
      list->RemoveAll();
  }
}

bool FrameMap(const MapRequest& request, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers, MapView* view,
              quolapp::ErrorReport* report, PhaseProgress* progress) {
  // The first layer with a coordinate system gives the data's; the box of the features drawn chooses the UTM
  // zone, the narrower way round the world (across the antimeridian for data on both sides of it).
  Box dataBox{};
  for (const CComPtr<ILayer>& layer : layers)
    if (CComPtr<ISpatialReference> reference = DataReference(layer); reference && !view->data) {
      view->data = reference;
      PlacedFeaturesBox(layers, reference, &dataBox, true);
    }
  view->map = ChooseMapReference(request.srs, view->data, dataBox, report);
  if (!request.srs.empty() && !view->map) return false;
  // Features on both sides of the antimeridian are drawn the short way across it only where the map's system
  // runs on across it.
  view->longWay = view->map && IsGeographic(view->data) && dataBox[2] > 180 &&
                  !RunsAcrossTheAntimeridian(view->data, view->map, (dataBox[1] + dataBox[3]) / 2);
  map->putref_SpatialReference(view->map);

  Box box{};
  if (request.extent) {
    const Box given{(*request.extent)[0], (*request.extent)[1], (*request.extent)[2], (*request.extent)[3]};
    if (!ProjectBox(given, view->given, view->map, &box)) {
      *report = quolapp::ErrorReport{};
      report->step = "the --extent box cannot be carried into the map's coordinate system";
      return false;
    }
    if (!SetView(request, map, box, report)) return false;
    SizeForceElementLayers(request, map, layers);
    return true;
  }
  if (!PlacedFeaturesBox(layers, view->map, &box)) {
    TellNoExtent(layers, view->map, report);
    return false;
  }
  const Box features = WithExtent(box, view->map && !IsGeographic(view->map));
  // Symbol sizes follow from the view's scale, and what is drawn round the features from the sizes: the
  // view is framed again at the scale it gives until that settles.
  box = Framed(request, features);
  for (int round = 0; round < kFramingRounds; ++round) {
    const double unitsPerPixel = UnitsPerPixel(request, box);
    if (progress) progress->Drawing("framing the view: drawing the map, round " + std::to_string(round + 1));
    const Drawn drawn = DrawnParts(request, map, layers, box, unitsPerPixel);
    // What is sized in points stands as many pixels beyond the features at every scale: the scale at which
    // the framed box fits the image follows without drawing again, unless it is far from the one drawn at.
    Box next;
    if (const double fitted = FittedUnitsPerPixel(request, features, drawn, unitsPerPixel); fitted > 0) {
      next = Framed(request, ScaledDrawnBox(features, drawn, unitsPerPixel, fitted));
      if (std::abs(fitted - unitsPerPixel) <= kRedrawShare * unitsPerPixel) {
        box = next;
        break;
      }
    } else {
      next = Framed(request, DrawnBox(features, drawn));
    }
    const bool settled = std::abs(UnitsPerPixel(request, next) - unitsPerPixel) <= kSettledShare * unitsPerPixel;
    box = next;
    if (settled) break;
  }
  if (!SetView(request, map, box, report)) return false;
  SizeForceElementLayers(request, map, layers);
  // The graphics made while framing were made for other views: the map draws its own anew, as a map loaded
  // from its document does.
  ForgetGraphics(layers);
  return true;
}

bool FrameAsData(IHostMap* map, const std::vector<CComPtr<ILayer>>& layers, MapView* view,
                 quolapp::ErrorReport* report) {
  MapRequest request;
  LONG width = 0;
  if (SUCCEEDED(map->get_PixelWidth(&width)) && width > 0) request.width = width;
  if (const double points = PointsOfLayers(map, layers); points > 0) request.points = points;
  *view = MapView{};
  return FrameMap(request, map, layers, view, report);
}

}  // namespace quolmap
