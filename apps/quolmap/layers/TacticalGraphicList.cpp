/*
 * Walks the graphics cached by a layer's last draw and measures one of them, passing over whatever
 * lacks an expected interface and reporting no error.
 */
#include "apps/quolmap/layers/TacticalGraphicList.h"

#include <cmath>

#include "host/carto/HostCarto.h"
#include "host/data/DataInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {

void VisitTacticalGraphics(ILayer* layer, const std::function<void(LONG oid, ICachedGraphic* graphic)>& visit) {
  CComQIPtr<ICachedGraphicFeatureLayer> cached(layer);
  CComPtr<IDisplayList> displayList;
  CComPtr<ISet> graphics;
  if (!CComQIPtr<ITacticalGraphicLayer>(layer) || !cached || FAILED(cached->get_DisplayList(&displayList)) ||
      !displayList)
    return;
  CComQIPtr<ITacticalGraphicDisplayList> list(displayList);
  if (!list || FAILED(list->get_Graphics(&graphics)) || !graphics) return;
  // The set keeps its own place, so without this a walk begun earlier could make the loop start
  // partway.
  graphics->Reset();
  // Each member is released before the next is fetched, as `&member` hands out the raw pointer
  // without releasing what it holds.
  for (CComPtr<IUnknown> member; graphics->Next(&member) == S_OK; member.Release()) {
    CComQIPtr<IFeatureGraphic> featureGraphic(member);
    CComQIPtr<ICachedGraphic> graphic(member);
    LONG oid = 0;
    // The graphic is held only for the call; a visitor that keeps it needs its own reference.
    if (featureGraphic && graphic && SUCCEEDED(featureGraphic->get_OID(&oid))) visit(oid, graphic);
  }
}

bool GraphicExtent(ICachedGraphic* graphic, std::array<double, 4>* box) {
  CComPtr<IEnvelope> extent;
  if (!graphic || FAILED(platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&extent))) ||
      FAILED(graphic->QueryEnvelope(nullptr, extent)))
    return false;
  // Starts as true, so a failed query counts as empty.
  VARIANT_BOOL empty = VARIANT_TRUE;
  CComQIPtr<IGeometry>(extent)->get_IsEmpty(&empty);
  if (empty == VARIANT_TRUE) return false;
  std::array<double, 4>& b = *box;
  extent->QueryCoords(&b[0], &b[1], &b[2], &b[3]);
  // The box is already overwritten here, so its values count only when true is returned.
  for (double v : b)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace quolmap
