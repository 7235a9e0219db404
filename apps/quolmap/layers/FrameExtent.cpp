#include "apps/quolmap/layers/FrameExtent.h"

#include <cmath>

#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"

namespace quolmap {

bool FrameExtent(IUnknown* item, double extent[4]) {
  CComPtr<IStackable> current;
  if (CComQIPtr<IGraphicStack> stack{item}; stack && SUCCEEDED(stack->get_CurrentGraphic(&current)) && current)
    item = current;
  CComQIPtr<IFEGraphic> graphic(item);
  CComPtr<IPolygon> area;
  CComPtr<IEnvelope> envelope;
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (!graphic || FAILED(graphic->get_FrameArea(&area)) || !area ||
      FAILED(CComQIPtr<IGeometry>(area)->get_Envelope(&envelope)) || !envelope ||
      FAILED(envelope->get_IsEmpty(&empty)) || empty == VARIANT_TRUE ||
      FAILED(envelope->QueryCoords(&extent[0], &extent[1], &extent[2], &extent[3])))
    return false;
  return std::isfinite(extent[0]) && std::isfinite(extent[1]) && std::isfinite(extent[2]) && std::isfinite(extent[3]) &&
         extent[0] <= extent[2] && extent[1] <= extent[3];
}

bool FrameExtents::Of(IUnknown* item, double extent[4]) {
  CComPtr<IStackable> current;
  if (CComQIPtr<IGraphicStack> stack{item}; stack && SUCCEEDED(stack->get_CurrentGraphic(&current)) && current)
    item = current;
  CComQIPtr<IFEGraphic> graphic(item);
  CComQIPtr<IGroupLocation> location(item);
  CComQIPtr<ICachedGraphic> cached(item);
  double x = 0, y = 0, size = 0;
  CComBSTR identifier;
  if (!graphic || !location || !cached || location->QueryFrameMiddle(&x, &y) != S_OK ||
      FAILED(graphic->get_SymbolID(&identifier)) || FAILED(cached->get_Size(&size)))
    return false;
  const std::pair<std::wstring, double> key{std::wstring(identifier.View()), size};
  auto half = m_halves.find(key);
  if (half == m_halves.end()) {
    double measured[4];
    if (!FrameExtent(item, measured)) return false;
    half = m_halves.emplace(key, std::make_pair((measured[2] - measured[0]) / 2, (measured[3] - measured[1]) / 2)).first;
  }
  extent[0] = x - half->second.first, extent[1] = y - half->second.second;
  extent[2] = x + half->second.first, extent[3] = y + half->second.second;
  return true;
}

}  // namespace quolmap
