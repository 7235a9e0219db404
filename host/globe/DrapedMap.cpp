#include "host/globe/DrapedMap.h"

#include <algorithm>
#include <cmath>

#include "host/carto/MapInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "host/globe/DibSection.h"
#include "platform/ComRuntime.h"
#include "platform/gdi/Gdi.h"

namespace hostglobe {

namespace {

constexpr double kTexelsPerPixel = 1.5;
constexpr double kMargin = 0.25;  // of the view's size, on each side
constexpr int kSmallestSide = 16;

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
  const LONG largest = std::clamp<LONG>(budget.largestSide, kSmallestSide, 8192);
  double perTexel = std::max({wanted, (extent[2] - extent[0]) / largest, (extent[3] - extent[1]) / largest});
  // Four bytes a texel within the texture memory (at least the smallest texture).
  const double texels = std::max(static_cast<double>(budget.megabytes), 0.0) * 1024.0 * 1024.0 / 4.0;
  const double asked = (extent[2] - extent[0]) * (extent[3] - extent[1]) / (perTexel * perTexel);
  if (asked > texels) perTexel *= std::sqrt(asked / std::max(texels, double(kSmallestSide * kSmallestSide)));
  const int textureWidth = std::max(kSmallestSide, static_cast<int>(std::ceil((extent[2] - extent[0]) / perTexel)));
  const int textureHeight = std::max(kSmallestSide, static_cast<int>(std::ceil((extent[3] - extent[1]) / perTexel)));
  // The map is drawn with square pixels fitted to the box; the box is made exactly the texture's, about the
  // same centre, so that each texel lies where its texture coordinate puts it.
  perTexel = std::max((extent[2] - extent[0]) / textureWidth, (extent[3] - extent[1]) / textureHeight);
  const double xCentre = (extent[0] + extent[2]) / 2, yCentre = (extent[1] + extent[3]) / 2;
  extent = {xCentre - perTexel * textureWidth / 2, yCentre - perTexel * textureHeight / 2,
            xCentre + perTexel * textureWidth / 2, yCentre + perTexel * textureHeight / 2};
  if (starting) starting();
  HRESULT hr = Draw(scene, extent, textureWidth, textureHeight, surface);
  if (FAILED(hr)) return hr;
  m_valid = true;
  m_empty = false;
  m_version = Version(scene);
  m_extent = extent;
  m_wantedPerTexel = wanted;
  m_budget = budget;
  outcome->drawn = true;
  outcome->coarser = perTexel > wanted * (1 + 1e-9);
  return S_OK;
}

HRESULT DrapedMap::Draw(IUnknown* scene, const std::array<double, 4>& extent, int width, int height,
                        GlobeSurface& surface) {
  CComQIPtr<IGlobeScene> globeScene(scene);
  if (!globeScene) return E_NOINTERFACE;
  uint8_t* bits = nullptr;
  HBITMAP bitmap = MakeDibSection(width, height, &bits);
  if (!bitmap) return E_OUTOFMEMORY;
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  // The background is the globe's own colour, so that the edges of what is drawn blend into it.
  const Rgb key = surface.BaseColor();
  HBRUSH brush = CreateSolidBrush(RGB(key.red, key.green, key.blue));
  RECT all{0, 0, width, height};
  FillRect(dc, &all, brush);
  DeleteObject(brush);

  HRESULT hr = S_OK;
  if (!m_screen)
    hr = platform::CreateAndRun(CLSID_ScreenDisplay, IID_IScreenDisplay, reinterpret_cast<void**>(&m_screen));
  CComPtr<IEnvelope> box;
  if (SUCCEEDED(hr)) hr = platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&box));
  // A box that runs past the antimeridian is drawn again a turn over, for the data on the far side of it (a
  // layer that fails still leaves what the others drew).
  for (double shift : {0.0, -360.0, 360.0}) {
    if (FAILED(hr)) break;
    if ((shift < 0 && extent[2] <= 180.0) || (shift > 0 && extent[0] >= -180.0)) continue;
    hr = box->PutCoords(extent[0] + shift, extent[1], extent[2] + shift, extent[3]);
    if (SUCCEEDED(hr)) globeScene->DrawExtent(m_screen, static_cast<OLE_HANDLE>(dc), box, width, height);
  }
  if (SUCCEEDED(hr)) surface.SetDrape(bits, width, height, DibStride(width), extent, key);
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return hr;
}

}  // namespace hostglobe
