#include "apps/quolmap/layers/FrameExtent.h"

#include <cmath>

#include "host/geometry/HostGeometry.h"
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

}  // namespace quolmap
