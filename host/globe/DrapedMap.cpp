#include "host/globe/DrapedMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include <numbers>

#include "host/carto/MapInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "host/globe/DibSection.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/gdi/Gdi.h"

namespace hostglobe {

namespace {

constexpr double kTexelsPerPixel = 1.5;
constexpr double kMargin = 0.25;  // of the view's size, on each side
constexpr int kSmallestSide = 16;
// The parallel of true scale is the drape's centre to this step (a new projection is made only when it moves,
// and few are ever made), and stops short of the poles.
constexpr double kTrueLatitudeStep = 0.5;
constexpr double kFarthestTrueLatitude = 89.0;
// A view's centre this near a pole has it at the pole.
constexpr double kAtAPole = 90 - 1e-6;

double TrueLatitude(double centre) {
  return std::clamp(std::round(centre / kTrueLatitudeStep) * kTrueLatitudeStep, -kFarthestTrueLatitude,
                    kFarthestTrueLatitude);
}

// A band is at most this many times the drape's height, overlaps the next by at least this share of it, and a
// drape is drawn in at most this many bands.
constexpr int kTallestBandShare = 2;
constexpr double kLeastOverlap = 0.4;
constexpr int kMostBands = 4;

// The top rows of the bands, `*band` rows high, that the drape's `rows` are drawn in: bands a view high, so
// that what the layers size as a share of their display's height is that share of the view's, as on the
// screen; each overlaps the next by at least kLeastOverlap. One band of the drape's height when none is asked,
// centred on the drape when it is higher than the drape (at most kTallestBandShare times it); bands made
// higher where a view far lower than its drape (seen at a slant) would ask more than kMostBands.
std::vector<int> BandTops(int rows, int* band) {
  if (*band <= 0 || *band == rows) {
    *band = rows;
    return {0};
  }
  if (*band > rows) {
    *band = std::min(*band, kTallestBandShare * rows);
    return {(rows - *band) / 2};
  }
  const double step = 1 - kLeastOverlap;
  *band = std::max(*band, static_cast<int>(std::ceil(rows / (1 + (kMostBands - 1) * step))));
  const int count = static_cast<int>(std::ceil((rows - *band) / (step * *band))) + 1;
  std::vector<int> tops;
  for (int i = 0; i < count; ++i)
    tops.push_back(static_cast<int>(std::lround(static_cast<double>(i) * (rows - *band) / (count - 1))));
  return tops;
}

// A DIB section selected into a memory device context of its own.
struct DrapeImage {
  DrapeImage(int width, int height) : width(width), height(height) {
    if (height <= 0) return;
    bitmap = MakeDibSection(width, height, &bits);
    if (!bitmap) return;
    dc = CreateCompatibleDC(0);
    previous = SelectObject(dc, bitmap);
  }
  ~DrapeImage() {
    if (!bitmap) return;
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  DrapeImage(const DrapeImage&) = delete;
  DrapeImage& operator=(const DrapeImage&) = delete;
  void Fill(Rgb colour) const {
    HBRUSH brush = CreateSolidBrush(RGB(colour.red, colour.green, colour.blue));
    RECT all{0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }

  int width, height;
  uint8_t* bits = nullptr;
  HBITMAP bitmap = 0;
  HDC dc = 0;
  HGDIOBJ previous = 0;
};

// A number that changes whenever the scene's contents change or its own screen is invalidated.
LONG SceneVersion(IUnknown* scene) {
  LONG version = 0, invalidations = 0;
  if (CComQIPtr<IGlobeScene> globeScene{scene}) globeScene->UpdateContents(&version);
  if (CComQIPtr<IHostMap> map{scene}) {
    CComPtr<IScreenDisplay> screen;
    if (SUCCEEDED(map->get_ScreenDisplay(&screen)) && screen) screen->get_InvalidateCount(&invalidations);
  }
  return version + invalidations;
}

LONG LayerCount(IUnknown* scene) {
  LONG count = 0;
  if (CComQIPtr<IBasicMap> map{scene}) map->get_LayerCount(&count);
  return count;
}

bool Holds(const std::array<double, 4>& outer, const std::array<double, 4>& inner) {
  return inner[0] >= outer[0] && inner[1] >= outer[1] && inner[2] <= outer[2] && inner[3] <= outer[3];
}

}  // namespace

LONG DrapedMap::Version(IUnknown* scene) const {
  LONG invalidations = 0;
  if (m_screen) m_screen->get_InvalidateCount(&invalidations);
  return SceneVersion(scene) + invalidations;
}

HRESULT DrapedMap::Update(IUnknown* scene, const GlobeView& view, int frameWidth, const Budget& budget,
                          GlobeSurface& surface, const std::function<void()>& starting, Outcome* outcome) {
  *outcome = Outcome{};
  const LONG version = Version(scene);
  const std::array<double, 4> visible = view.VisibleExtent();
  const double width = visible[2] - visible[0], height = visible[3] - visible[1];
  if (LayerCount(scene) == 0 || !(width > 0) || !(height > 0)) {
    surface.ClearDrape();
    m_valid = true;
    m_empty = true;
    m_version = version;
    return S_OK;
  }
  // A view that reaches within a degree of a pole is drawn about its centre; its resolution is told by its
  // latitudes, which every longitude a pole in view shares.
  const bool nearAPole = std::max(visible[3], -visible[1]) > kFarthestTrueLatitude;
  const double wanted = nearAPole ? height / (std::max(view.Height(), 1) * kTexelsPerPixel)
                                  : width / (std::max(frameWidth, 1) * kTexelsPerPixel);
  if (m_valid && !m_empty && version == m_version && nearAPole == m_nearAPole && Holds(m_extent, visible) &&
      m_wantedPerTexel <= 2 * wanted && m_wantedPerTexel >= wanted / 2 && m_budget.largestSide == budget.largestSide &&
      m_budget.megabytes == budget.megabytes)
    return S_OK;

  std::array<double, 4> extent{visible[0] - kMargin * width, std::max(-90.0, visible[1] - kMargin * height),
                               visible[2] + kMargin * width, std::min(90.0, visible[3] + kMargin * height)};
  if (extent[2] - extent[0] >= 360.0 || width >= 359.0 || nearAPole) {
    extent[0] = -180.0;
    extent[2] = 180.0;
  }
  const LONG largest = std::clamp<LONG>(budget.largestSide, kSmallestSide, 8192);
  // Four bytes a texel within the texture memory (at least the smallest texture).
  const double texels = std::max(static_cast<double>(budget.megabytes), 0.0) * 1024.0 * 1024.0 / 4.0;
  // What the layers size in points is drawn at the texels of a point on the screen at the view's centre (or as
  // the drape's resolution asks, when the centre shows no surface), in bands as high as the view there.
  Layout layout = nearAPole ? AboutTheCentre(view, frameWidth, largest, texels)
                            : Cylindrical(view, extent, wanted, largest, texels);
  if (layout.width == 0) return S_OK;
  if (starting) starting();
  HRESULT hr = Draw(scene, layout, extent, surface);
  if (FAILED(hr)) return hr;
  m_valid = true;
  m_empty = false;
  m_version = Version(scene);
  m_extent = extent;
  m_wantedPerTexel = wanted;
  m_nearAPole = nearAPole;
  m_budget = budget;
  outcome->drawn = true;
  outcome->coarser = layout.coarser;
  return S_OK;
}

DrapedMap::Layout DrapedMap::Cylindrical(const GlobeView& view, std::array<double, 4>& extent, double wanted,
                                         LONG largest, double texels) {
  // Sizes below are in degrees of latitude: a degree of longitude is `squeeze` of one in the projection.
  const double trueLatitude = TrueLatitude((extent[1] + extent[3]) / 2);
  const double squeeze = std::cos(trueLatitude * std::numbers::pi / 180);
  const double across = (extent[2] - extent[0]) * squeeze, along = extent[3] - extent[1];
  double perTexel = std::max({wanted * squeeze, across / largest, along / largest});
  const double asked = across * along / (perTexel * perTexel);
  if (asked > texels) perTexel *= std::sqrt(asked / std::max(texels, double(kSmallestSide * kSmallestSide)));
  Layout layout;
  layout.width = std::max(kSmallestSide, static_cast<int>(std::ceil(across / perTexel)));
  layout.height = std::max(kSmallestSide, static_cast<int>(std::ceil(along / perTexel)));
  // The map is drawn with square pixels fitted to the box; the box is made exactly the texture's, about the
  // same centre, so that each texel lies where its texture coordinate puts it.
  perTexel = std::max(across / layout.width, along / layout.height);
  const double xCentre = (extent[0] + extent[2]) / 2, yCentre = (extent[1] + extent[3]) / 2;
  extent = {xCentre - perTexel * layout.width / (2 * squeeze), yCentre - perTexel * layout.height / 2,
            xCentre + perTexel * layout.width / (2 * squeeze), yCentre + perTexel * layout.height / 2};
  // The view's height at its centre, in the drape's rows.
  const double centreRows = view.HeightAtCentre() * 180 / std::numbers::pi / perTexel;
  layout.bandRows = static_cast<int>(std::lround(std::min(centreRows, 1e6)));
  layout.texelsPerPixel =
      centreRows > 0 ? centreRows / std::max(view.Height(), 1) : wanted * squeeze * kTexelsPerPixel / perTexel;
  layout.coarser = perTexel > wanted * squeeze * (1 + 1e-9);
  // The projection is centred on the box (to the degree): what lies on either side of the antimeridian within it
  // is drawn where it lies, and a line across it the short way. The box's longitudes may run on past 180 (the
  // view's, about its centre), the projection's meridian within -180 to 180.
  const double middle = std::round((extent[0] + extent[2]) / 2);
  layout.projection = DrapeProjection::Cylindrical(trueLatitude, std::remainder(middle, 360.0));
  // The projection's metres: x = R cos(true latitude) longitude, y = R latitude (in radians).
  const double metres = DrapeProjection::kRadius * std::numbers::pi / 180;
  const double xMetres = metres * std::cos(trueLatitude * std::numbers::pi / 180);
  layout.left = (extent[0] - middle) * xMetres;
  layout.right = (extent[2] - middle) * xMetres;
  layout.top = extent[3] * metres;
  layout.rowMetres = (extent[3] - extent[1]) * metres / layout.height;
  return layout;
}

DrapedMap::Layout DrapedMap::AboutTheCentre(const GlobeView& view, int frameWidth, LONG largest, double texels) {
  Layout layout;
  const Geographic centre = view.CentreOfView();
  // The projection's north at its centre is the frame's up, as the camera keeps north up; at a pole, where
  // every way is south, the meridian it looks up along lies half a turn from the centre's.
  double longitude = centre.longitude;
  if (std::abs(centre.latitude) > kAtAPole)
    if (auto above = view.SurfaceHit(view.RayThrough(view.Width() / 2.0, view.Height() / 2.0 - 1)))
      longitude = ToGeographic(*above).longitude + 180;
  layout.projection = DrapeProjection::Stereographic(std::remainder(longitude, 360.0), centre.latitude);
  // The box of the projection round what the frame shows, with the margin.
  double box[4] = {1e300, 1e300, -1e300, -1e300};
  for (const Geographic& seen : view.SeenPositions()) {
    double x = 0, y = 0;
    if (!layout.projection.Forward(seen.longitude, seen.latitude, &x, &y)) continue;
    box[0] = std::min(box[0], x), box[1] = std::min(box[1], y), box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
  }
  const double seenWidth = box[2] - box[0], seenHeight = box[3] - box[1];
  if (!(seenWidth > 0) || !(seenHeight > 0)) return Layout{};
  const double across = seenWidth * (1 + 2 * kMargin), along = seenHeight * (1 + 2 * kMargin);
  const double wanted = seenWidth / (std::max(frameWidth, 1) * kTexelsPerPixel);
  double perTexel = std::max({wanted, across / largest, along / largest});
  const double asked = across * along / (perTexel * perTexel);
  if (asked > texels) perTexel *= std::sqrt(asked / std::max(texels, double(kSmallestSide * kSmallestSide)));
  layout.width = std::max(kSmallestSide, static_cast<int>(std::ceil(across / perTexel)));
  layout.height = std::max(kSmallestSide, static_cast<int>(std::ceil(along / perTexel)));
  perTexel = std::max(across / layout.width, along / layout.height);
  const double xCentre = (box[0] + box[2]) / 2, yCentre = (box[1] + box[3]) / 2;
  layout.left = xCentre - perTexel * layout.width / 2;
  layout.right = xCentre + perTexel * layout.width / 2;
  layout.top = yCentre + perTexel * layout.height / 2;
  layout.rowMetres = perTexel;
  // The projection is true to scale at the view's centre: a radian of the globe there is the drape's radius.
  const double centreRows = view.HeightAtCentre() * DrapeProjection::kRadius / perTexel;
  layout.bandRows = static_cast<int>(std::lround(std::min(centreRows, 1e6)));
  layout.texelsPerPixel = centreRows > 0 ? centreRows / std::max(view.Height(), 1) : wanted * kTexelsPerPixel / perTexel;
  layout.coarser = perTexel > wanted * (1 + 1e-9);
  return layout;
}

HRESULT DrapedMap::Projection(const DrapeProjection& projection, ISpatialReference** reference) {
  if (!m_projection || !(m_projectionOf == projection)) {
    m_projection.Release();
    CComPtr<ISpatialReferenceFactory> factory;
    HRESULT hr = platform::CreateAndRun(CLSID_SpatialReferenceEnvironment, IID_ISpatialReferenceFactory,
                                        reinterpret_cast<void**>(&factory));
    if (SUCCEEDED(hr)) hr = factory->CreateFromDefinition(CComBSTR(projection.Definition().c_str()), &m_projection);
    if (FAILED(hr)) return hr;
    m_projectionOf = projection;
  }
  return m_projection.CopyTo(reference);
}

HRESULT DrapedMap::Draw(IUnknown* scene, const Layout& layout, const std::array<double, 4>& extent,
                        GlobeSurface& surface) {
  CComQIPtr<IGlobeScene> globeScene(scene);
  if (!globeScene) return E_NOINTERFACE;
  CComQIPtr<IHostMap> map(scene);
  double screenDpi = 0;
  if (map) map->get_Resolution(&screenDpi);
  CComPtr<ISpatialReference> projection;
  HRESULT hr = Projection(layout.projection, &projection);
  if (FAILED(hr)) return hr;
  const int width = layout.width, height = layout.height;
  int bandRows = layout.bandRows;
  const std::vector<int> tops = BandTops(height, &bandRows);
  DrapeImage image(width, height);
  DrapeImage band(width, bandRows == height ? 0 : bandRows);
  if (!image.bits || (bandRows != height && !band.bits)) return E_OUTOFMEMORY;
  // The background is the globe's own colour, so that the edges of what is drawn blend into it.
  const Rgb key = surface.BaseColor();

  if (!m_screen)
    hr = platform::CreateAndRun(CLSID_ScreenDisplay, IID_IScreenDisplay, reinterpret_cast<void**>(&m_screen));
  CComPtr<IEnvelope> box;
  if (SUCCEEDED(hr)) hr = platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&box));
  if (SUCCEEDED(hr)) hr = box->putref_SpatialReference(projection);
  if (SUCCEEDED(hr) && map && screenDpi > 0) hr = map->put_Resolution(screenDpi * layout.texelsPerPixel);
  const int stride = DibStride(width);
  for (size_t i = 0; i < tops.size() && SUCCEEDED(hr); ++i) {
    DrapeImage& target = bandRows == height ? image : band;
    target.Fill(key);
    const double top = layout.top - tops[i] * layout.rowMetres, bottom = top - bandRows * layout.rowMetres;
    // A layer that fails still leaves what the others drew.
    hr = box->PutCoords(layout.left, bottom, layout.right, top);
    if (SUCCEEDED(hr)) globeScene->DrawExtent(m_screen, static_cast<OLE_HANDLE>(target.dc), box, width, bandRows);
    if (&target == &image) break;
    // Each band gives the rows about its middle, half the overlap away from its neighbours'.
    const int from = i == 0 ? 0 : (tops[i - 1] + bandRows + tops[i]) / 2;
    const int to = i + 1 == tops.size() ? height : (tops[i] + bandRows + tops[i + 1]) / 2;
    for (int row = std::max(from, 0); row < std::min(to, height); ++row)
      std::memcpy(image.bits + static_cast<size_t>(row) * stride,
                  band.bits + static_cast<size_t>(row - tops[i]) * stride, stride);
  }
  if (map && screenDpi > 0) map->put_Resolution(screenDpi);
  if (FAILED(hr)) return hr;
  DrapeMesh::Placing placing;
  if (layout.projection.IsStereographic()) {
    const double bottom = layout.top - height * layout.rowMetres;
    placing = [projection = layout.projection, layout, bottom](double longitude, double latitude) {
      double x = 0, y = 0;
      // A position the projection cannot hold lies beyond the map's edges, where the drape is clear.
      if (!projection.Forward(longitude, latitude, &x, &y)) return std::array<double, 2>{-1, -1};
      return std::array<double, 2>{(x - layout.left) / (layout.right - layout.left),
                                   (y - bottom) / (layout.top - bottom)};
    };
  }
  surface.SetDrape(image.bits, width, height, stride, extent, key, placing);
  return S_OK;
}

}  // namespace hostglobe
