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
#include "host/globe/GlobeSurface.h"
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

// A texel of the drape may stand this many pixels wide on the screen before finer images are laid over it
// (and each finer image's texel is at least this many times the last's); they are drawn at most so many, with
// a margin round the part each covers of this many pixels (of a symbol's size on the screen at the view's
// centre).
constexpr double kMostPixelsPerTexel = 1.5;
constexpr size_t kMostFinerParts = 8;
constexpr double kFinerReachPixels = 48;
// A line drawn on the drape shows through filtering over this many texels about it.
constexpr double kLineTexels = 2;
// The rays over the frame's width and height whose points tell where finer images are needed.
constexpr int kSampleSteps = 64;

// A point of the surface in view: where it lies in the drape's projection (metres), how long a frame pixel
// spans across the line of sight there and along it on the ground (in the projection's metres), and how far the
// neighbouring rays' points lie from it.
struct Sample {
  double x = 0, y = 0, pixel = 0, along = 0, reach = 0;
  Geographic place;
};

std::vector<Sample> Samples(const GlobeView& view, const DrapeProjection& projection) {
  constexpr int kSide = kSampleSteps + 1;
  std::vector<Sample> grid(kSide * kSide);
  std::vector<bool> hit(kSide * kSide, false);
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) {
      const Vec3 ray = view.RayThrough(view.Width() * j / double(kSampleSteps), view.Height() * i / double(kSampleSteps));
      const auto point = view.SurfaceHit(ray);
      if (!point) continue;
      Sample& sample = grid[i * kSide + j];
      sample.place = ToGeographic(*point);
      sample.pixel = view.PixelSpanAt(*point) * DrapeProjection::kRadius;
      // The ground a pixel spans along the line of sight, longer by how slantwise the ray meets it.
      sample.along = sample.pixel / std::max(-Dot(ray, Normalized(*point)), 1e-6);
      hit[i * kSide + j] = projection.Forward(sample.place.longitude, sample.place.latitude, &sample.x, &sample.y);
    }
  std::vector<Sample> samples;
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) {
      if (!hit[i * kSide + j]) continue;
      Sample sample = grid[i * kSide + j];
      for (auto [di, dj] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const int ni = i + di, nj = j + dj;
        if (ni < 0 || nj < 0 || ni >= kSide || nj >= kSide || !hit[ni * kSide + nj]) continue;
        const Sample& next = grid[ni * kSide + nj];
        sample.reach = std::max(sample.reach, std::hypot(next.x - sample.x, next.y - sample.y));
      }
      samples.push_back(sample);
    }
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.pixel < b.pixel; });
  return samples;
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

// A finer image fades into the coarser ones over this many of its texels.
constexpr double kFadeTexels = 16;

// A copy of an image's rows (of `stride` bytes) as it lies in the projection, on the ground or as drawn.
DrapeTexels Texels(const uint8_t* bits, int stride, int width, int height, double left, double top, double texel,
                   const std::array<double, 4>& shown, Rgb key, Rgb ground, bool onTheGround) {
  DrapeTexels texels;
  texels.width = width, texels.height = height;
  texels.left = left, texels.top = top, texels.texel = texel;
  texels.shown = shown;
  texels.key = key;
  texels.ground = ground;
  CopyTexels(bits, stride, onTheGround, texels);
  return texels;
}

// The colour the surface shows the ground of its base colour in at a place, lit as the view lights it: by a
// light at the observer, along its line of sight.
Rgb LitGround(const GlobeView& view, const Geographic& place, Rgb base) {
  const Matrix& eye = view.EyeViewMatrix();
  const Vec3 normal = Normalized(ToGl({place.longitude, place.latitude, 0}));
  const double facing = std::max(0.0, eye[2] * normal.x + eye[6] * normal.y + eye[10] * normal.z);
  const double lit = GlobeSurface::kAmbientLight + (1 - GlobeSurface::kAmbientLight) * facing;
  auto channel = [lit](uint8_t value) { return static_cast<uint8_t>(std::min(255L, std::lround(value * lit))); };
  return Rgb{channel(base.red), channel(base.green), channel(base.blue)};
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

bool DrapedMap::FinerServe(const GlobeView& view) const {
  if (!(m_coarseTexel > 0)) return true;
  const std::vector<Sample> samples = Samples(view, m_projectionOf);
  if (samples.empty()) return true;
  const Sample& nearest = samples.front();
  if (!(m_finestTexel > 0)) return m_finerAsked || !(m_coarseTexel > kMostPixelsPerTexel * nearest.pixel);
  const auto [longitude, latitude, altitude] = nearest.place;
  bool within = false;
  for (double turn : {-360.0, 0.0, 360.0})
    within = within || Holds(m_finestCovered, {longitude + turn, latitude, longitude + turn, latitude});
  return within && nearest.pixel <= 2 * m_finestTexel && nearest.pixel >= m_finestTexel / 2;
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
      m_budget.megabytes == budget.megabytes && FinerServe(view))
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
  bool asked = false;
  const std::vector<Finer> finer = FinerParts(view, layout, largest, texels, &asked);
  if (starting) starting();
  // The background is the globe's own colour, so that the edges of what is drawn blend into it.
  const Rgb key = surface.BaseColor();
  DrapeTexels drape;  // kept for the finer images to fade into
  HRESULT hr = Draw(scene, layout, key, [&](const uint8_t* bits, int stride) {
    DrapeMesh::Placing placing;
    if (layout.projection.IsStereographic()) {
      const double bottom = layout.top - layout.height * layout.rowMetres;
      placing = [projection = layout.projection, layout, bottom](double longitude, double latitude) {
        double x = 0, y = 0;
        // A position the projection cannot hold lies beyond the map's edges, where the drape is clear.
        if (!projection.Forward(longitude, latitude, &x, &y)) return std::array<double, 2>{-1, -1};
        return std::array<double, 2>{(x - layout.left) / (layout.right - layout.left),
                                     (y - bottom) / (layout.top - bottom)};
      };
    }
    surface.SetDrape(bits, layout.width, layout.height, stride, extent, key, placing);
    if (finer.empty()) return;
    // What the finer images fade into: the part of the drape under them, a texel beyond.
    std::array<double, 4> under = finer[0].shown;
    for (const Finer& part : finer)
      under = {std::min(under[0], part.shown[0]), std::min(under[1], part.shown[1]),
               std::max(under[2], part.shown[2]), std::max(under[3], part.shown[3])};
    const double texel = layout.rowMetres;
    const int left = std::clamp(static_cast<int>(std::floor((under[0] - layout.left) / texel)) - 1, 0, layout.width);
    const int right = std::clamp(static_cast<int>(std::ceil((under[2] - layout.left) / texel)) + 1, left, layout.width);
    const int top = std::clamp(static_cast<int>(std::floor((layout.top - under[3]) / texel)) - 1, 0, layout.height);
    const int bottom = std::clamp(static_cast<int>(std::ceil((layout.top - under[1]) / texel)) + 1, top, layout.height);
    drape = Texels(bits + static_cast<size_t>(top) * stride + static_cast<size_t>(left) * 3, stride, right - left,
                   bottom - top, layout.left + left * texel, layout.top - top * texel, texel, under, key,
                   LitGround(view, view.CentreOfView(), key), false);
  });
  // The coarsest first, each faded into those drawn before it; handed to the surface the finest first. Each is
  // drawn as the drape is, its clear texels then taking the colour of the lit ground there, and those beside
  // what it draws opaque in it where what is drawn a pixel wide is thinner than a texel.
  std::vector<DrapeTexels> finerTexels(finer.size());
  for (size_t i = finer.size(); i-- > 0 && SUCCEEDED(hr);) {
    const Layout& part = finer[i].layout;
    const auto& shown = finer[i].shown;
    const Rgb ground = LitGround(view, {(finer[i].covered[0] + finer[i].covered[2]) / 2,
                                        (finer[i].covered[1] + finer[i].covered[3]) / 2}, surface.BaseColor());
    hr = Draw(scene, part, key, [&](const uint8_t* bits, int stride) {
      finerTexels[i] =
          Texels(bits, stride, part.width, part.height, part.left, part.top, part.rowMetres, shown, key, ground, true);
      if (part.texelsPerPixel < 1) OpenEdges(finerTexels[i]);
      std::vector<const DrapeTexels*> coarser;
      for (size_t j = i + 1; j < finer.size(); ++j) coarser.push_back(&finerTexels[j]);
      coarser.push_back(&drape);
      FadeIntoCoarser(finerTexels[i], finer[i].open, kFadeTexels * part.rowMetres, coarser);
    });
  }
  if (FAILED(hr)) return hr;
  for (size_t i = 0; i < finer.size(); ++i)
    surface.AddFinerDrape(finerTexels[i].bits.data(), finerTexels[i].width, finerTexels[i].height,
                          finerTexels[i].stride, finer[i].extent, finer[i].covered, finerTexels[i].key);
  m_coarseTexel = layout.projection.IsStereographic() ? 0 : layout.rowMetres;
  m_finestTexel = finer.empty() ? 0 : finer[0].layout.rowMetres;
  m_finerAsked = asked;
  m_finestCovered = finer.empty() ? std::array<double, 4>{} : finer[0].covered;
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
  layout.meridian = middle;
  layout.trueLatitude = trueLatitude;
  // The projection's metres: x = R cos(true latitude) longitude, y = R latitude (in radians).
  const double metres = DrapeProjection::kRadius * std::numbers::pi / 180;
  const double xMetres = metres * std::cos(trueLatitude * std::numbers::pi / 180);
  layout.left = (extent[0] - middle) * xMetres;
  layout.right = (extent[2] - middle) * xMetres;
  layout.top = extent[3] * metres;
  layout.rowMetres = (extent[3] - extent[1]) * metres / layout.height;
  return layout;
}

std::vector<DrapedMap::Finer> DrapedMap::FinerParts(const GlobeView& view, const Layout& coarse, LONG largest,
                                                    double texels, bool* asked) {
  std::vector<Finer> parts;
  *asked = false;
  if (coarse.projection.IsStereographic() || !(coarse.rowMetres > 0)) return parts;
  std::vector<Sample> samples = Samples(view, coarse.projection);
  // What is drawn keeps its size on the ground: a pixel of a symbol's size is this many metres in every image.
  const double symbolPixel = coarse.texelsPerPixel * coarse.rowMetres;
  // The texel each sample asks: a pixel across the line of sight, but no finer than keeps a line a pixel wide
  // (and the texels about it that filtering blends in) as deep as a pixel along it, where single samples of a
  // finer image would miss it.
  auto texelFor = [&](const Sample& sample) {
    return std::max(sample.pixel, (sample.along - symbolPixel) / kLineTexels);
  };
  std::sort(samples.begin(), samples.end(),
            [&](const Sample& a, const Sample& b) { return texelFor(a) < texelFor(b); });
  // The samples the coarse image shows stretched, the nearest first.
  size_t stretched = 0;
  while (stretched < samples.size() && coarse.rowMetres > kMostPixelsPerTexel * texelFor(samples[stretched])) ++stretched;
  *asked = stretched > 0;
  const double margin = kFinerReachPixels * symbolPixel;
  double texelsLeft = texels - static_cast<double>(coarse.width) * coarse.height;
  const double metres = DrapeProjection::kRadius * std::numbers::pi / 180;
  const double xMetres = metres * std::cos(coarse.trueLatitude * std::numbers::pi / 180);
  for (size_t from = 0; from < stretched && parts.size() < kMostFinerParts;) {
    // Each part's texel at least half again the last's, so that a few reach far, and as much more as lets the
    // parts left reach the coarse image in even steps.
    const double last = parts.empty() ? 0.0 : parts.back().layout.rowMetres;
    const double even = last > 0 ? std::pow(coarse.rowMetres / last, 1.0 / double(kMostFinerParts - parts.size() + 1)) : 0;
    // No coarser than keeps the coarse image a step beyond it.
    const double texel = std::min(std::max({texelFor(samples[from]), kMostPixelsPerTexel * last, even * last}),
                                  coarse.rowMetres / kMostPixelsPerTexel * (1 - 1e-9));
    if (!(coarse.rowMetres > kMostPixelsPerTexel * texel)) break;
    // The part takes the next samples while its texel keeps a line in view along the line of sight there and
    // its image, with the margin, fits the budget.
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    size_t to = from;
    for (; to < stretched; ++to) {
      const Sample& sample = samples[to];
      if ((sample.along - symbolPixel) / kLineTexels > texel) break;
      const double grown[4] = {std::min(box[0], sample.x - sample.reach), std::min(box[1], sample.y - sample.reach),
                               std::max(box[2], sample.x + sample.reach), std::max(box[3], sample.y + sample.reach)};
      const double across = (grown[2] - grown[0] + 2 * margin) / texel, along = (grown[3] - grown[1] + 2 * margin) / texel;
      if (across > largest || along > largest || across * along > texelsLeft) break;
      std::copy(grown, grown + 4, box);
    }
    if (to == from) break;
    Finer part;
    Layout& layout = part.layout;
    layout.projection = coarse.projection;
    layout.meridian = coarse.meridian;
    layout.trueLatitude = coarse.trueLatitude;
    layout.width = std::max(kSmallestSide, static_cast<int>(std::ceil((box[2] - box[0] + 2 * margin) / texel)));
    layout.height = std::max(kSmallestSide, static_cast<int>(std::ceil((box[3] - box[1] + 2 * margin) / texel)));
    const double xCentre = (box[0] + box[2]) / 2, yCentre = (box[1] + box[3]) / 2;
    layout.left = xCentre - texel * layout.width / 2;
    layout.right = xCentre + texel * layout.width / 2;
    layout.top = yCentre + texel * layout.height / 2;
    layout.rowMetres = texel;
    const double bottom = layout.top - texel * layout.height;
    layout.bandRows = static_cast<int>(std::lround(std::min(coarse.bandRows * coarse.rowMetres / texel, 1e6)));
    layout.texelsPerPixel = symbolPixel / texel;
    part.extent = {coarse.meridian + layout.left / xMetres, bottom / metres, coarse.meridian + layout.right / xMetres,
                   layout.top / metres};
    part.covered = {coarse.meridian + box[0] / xMetres, std::max(-90.0, box[1] / metres),
                    coarse.meridian + box[2] / xMetres, std::min(90.0, box[3] / metres)};
    part.shown = {box[0], box[1], box[2], box[3]};
    texelsLeft -= static_cast<double>(layout.width) * layout.height;
    parts.push_back(part);
    from = to;
  }
  // A side is open where the view shows what lies beyond it (within its span) and no finer part covers.
  for (size_t k = 0; k < parts.size(); ++k) {
    const auto [west, south, east, north] = parts[k].shown;
    for (const Sample& sample : samples) {
      const bool across = sample.y >= south && sample.y <= north, along = sample.x >= west && sample.x <= east;
      const std::array<bool, 4> beyond{across && sample.x < west, along && sample.y < south,
                                       across && sample.x > east, along && sample.y > north};
      if (std::none_of(beyond.begin(), beyond.end(), [](bool side) { return side; })) continue;
      if (std::any_of(parts.begin(), parts.begin() + k, [&](const Finer& part) {
            return sample.x >= part.shown[0] && sample.y >= part.shown[1] && sample.x <= part.shown[2] &&
                   sample.y <= part.shown[3];
          }))
        continue;
      for (int side = 0; side < 4; ++side) parts[k].open[side] = parts[k].open[side] || beyond[side];
    }
  }
  return parts;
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

HRESULT DrapedMap::Draw(IUnknown* scene, const Layout& layout, Rgb key,
                        const std::function<void(const uint8_t*, int)>& take) {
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
  take(image.bits, stride);
  return S_OK;
}

}  // namespace hostglobe
