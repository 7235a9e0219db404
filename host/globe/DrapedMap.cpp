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
// The radius of the projection's sphere: the WGS 84 semi-major axis, as the projection takes it.
constexpr double kProjectionRadius = 6378137.0;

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
  const double wanted = width / (std::max(frameWidth, 1) * kTexelsPerPixel);
  if (m_valid && !m_empty && version == m_version && Holds(m_extent, visible) && m_wantedPerTexel <= 2 * wanted &&
      m_wantedPerTexel >= wanted / 2 && m_budget.largestSide == budget.largestSide &&
      m_budget.megabytes == budget.megabytes)
    return S_OK;

  std::array<double, 4> extent{visible[0] - kMargin * width, std::max(-90.0, visible[1] - kMargin * height),
                               visible[2] + kMargin * width, std::min(90.0, visible[3] + kMargin * height)};
  if (extent[2] - extent[0] >= 360.0 || width >= 359.0) {
    extent[0] = -180.0;
    extent[2] = 180.0;
  }
  // Sizes below are in degrees of latitude: a degree of longitude is `squeeze` of one in the projection.
  const double trueLatitude = TrueLatitude((extent[1] + extent[3]) / 2);
  const double squeeze = std::cos(trueLatitude * std::numbers::pi / 180);
  const double across = (extent[2] - extent[0]) * squeeze, along = extent[3] - extent[1];
  const LONG largest = std::clamp<LONG>(budget.largestSide, kSmallestSide, 8192);
  double perTexel = std::max({wanted * squeeze, across / largest, along / largest});
  // Four bytes a texel within the texture memory (at least the smallest texture).
  const double texels = std::max(static_cast<double>(budget.megabytes), 0.0) * 1024.0 * 1024.0 / 4.0;
  const double asked = across * along / (perTexel * perTexel);
  if (asked > texels) perTexel *= std::sqrt(asked / std::max(texels, double(kSmallestSide * kSmallestSide)));
  const int textureWidth = std::max(kSmallestSide, static_cast<int>(std::ceil(across / perTexel)));
  const int textureHeight = std::max(kSmallestSide, static_cast<int>(std::ceil(along / perTexel)));
  // The map is drawn with square pixels fitted to the box; the box is made exactly the texture's, about the
  // same centre, so that each texel lies where its texture coordinate puts it.
  perTexel = std::max(across / textureWidth, along / textureHeight);
  const double xCentre = (extent[0] + extent[2]) / 2, yCentre = (extent[1] + extent[3]) / 2;
  extent = {xCentre - perTexel * textureWidth / (2 * squeeze), yCentre - perTexel * textureHeight / 2,
            xCentre + perTexel * textureWidth / (2 * squeeze), yCentre + perTexel * textureHeight / 2};
  if (starting) starting();
  // The view's height at its centre, in the drape's rows; what is sized in points is drawn at the texels of a
  // point on the screen there (or as the drape's resolution asks, when the centre shows no surface).
  const double centreRows = view.HeightAtCentre() * 180 / std::numbers::pi / perTexel;
  const int bandRows = static_cast<int>(std::lround(std::min(centreRows, 1e6)));
  const double texelsPerPixel =
      centreRows > 0 ? centreRows / std::max(view.Height(), 1) : wanted * squeeze * kTexelsPerPixel / perTexel;
  HRESULT hr = Draw(scene, extent, trueLatitude, texelsPerPixel, bandRows, textureWidth, textureHeight, surface);
  if (FAILED(hr)) return hr;
  m_valid = true;
  m_empty = false;
  m_version = Version(scene);
  m_extent = extent;
  m_wantedPerTexel = wanted;
  m_budget = budget;
  outcome->drawn = true;
  outcome->coarser = perTexel > wanted * squeeze * (1 + 1e-9);
  return S_OK;
}

HRESULT DrapedMap::Projection(double trueLatitude, double meridian, ISpatialReference** reference) {
  if (!m_projection || m_projectionLatitude != trueLatitude || m_projectionMeridian != meridian) {
    m_projection.Release();
    CComPtr<ISpatialReferenceFactory> factory;
    HRESULT hr = platform::CreateAndRun(CLSID_SpatialReferenceEnvironment, IID_ISpatialReferenceFactory,
                                        reinterpret_cast<void**>(&factory));
    char definition[160];
    std::snprintf(definition, sizeof definition,
                  "+proj=eqc +lat_ts=%.1f +lat_0=0 +lon_0=%.0f +x_0=0 +y_0=0 +datum=WGS84 +units=m +no_defs +type=crs",
                  trueLatitude, meridian);
    if (SUCCEEDED(hr)) hr = factory->CreateFromDefinition(CComBSTR(definition), &m_projection);
    if (FAILED(hr)) return hr;
    m_projectionLatitude = trueLatitude;
    m_projectionMeridian = meridian;
  }
  return m_projection.CopyTo(reference);
}

HRESULT DrapedMap::Draw(IUnknown* scene, const std::array<double, 4>& extent, double trueLatitude,
                        double texelsPerPixel, int bandRows, int width, int height, GlobeSurface& surface) {
  CComQIPtr<IGlobeScene> globeScene(scene);
  if (!globeScene) return E_NOINTERFACE;
  CComQIPtr<IHostMap> map(scene);
  double screenDpi = 0;
  if (map) map->get_Resolution(&screenDpi);
  // The projection is centred on the box (to the degree): what lies on either side of the antimeridian within it
  // is drawn where it lies, and a line across it the short way.
  const double meridian = std::remainder(std::round((extent[0] + extent[2]) / 2), 360.0);
  CComPtr<ISpatialReference> projection;
  HRESULT hr = Projection(trueLatitude, meridian, &projection);
  if (FAILED(hr)) return hr;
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
  // The projection's metres: x = R cos(true latitude) longitude, y = R latitude (in radians).
  const double metres = kProjectionRadius * std::numbers::pi / 180;
  const double xMetres = metres * std::cos(trueLatitude * std::numbers::pi / 180);
  const double rowMetres = (extent[3] - extent[1]) * metres / height;
  if (SUCCEEDED(hr) && map && screenDpi > 0) hr = map->put_Resolution(screenDpi * texelsPerPixel);
  const int stride = DibStride(width);
  for (size_t i = 0; i < tops.size() && SUCCEEDED(hr); ++i) {
    DrapeImage& target = bandRows == height ? image : band;
    target.Fill(key);
    const double top = extent[3] * metres - tops[i] * rowMetres, bottom = top - bandRows * rowMetres;
    // A layer that fails still leaves what the others drew.
    hr = box->PutCoords((extent[0] - meridian) * xMetres, bottom, (extent[2] - meridian) * xMetres, top);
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
  if (SUCCEEDED(hr)) surface.SetDrape(image.bits, width, height, stride, extent, key);
  return hr;
}

}  // namespace hostglobe
