#include "apps/quolmap/layers/FrameExtent.h"

#include <algorithm>
#include <cmath>

#include "host/data/DataInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"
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

void AddTextExtents(IDisplay* display, IUnknown* item, IEnvelope* scratch,
                    std::vector<std::array<double, 4>>* extents) {
  CComQIPtr<ILabeledGraphic> labeled(item);
  CComQIPtr<ICachedGraphic> graphic(item);
  VARIANT_BOOL show = VARIANT_FALSE, fonts = VARIANT_FALSE, empty = VARIANT_TRUE;
  CComPtr<ISet> texts;
  LONG count = 0;
  if (!labeled || !graphic || !CComQIPtr<IFEGraphic>(item) || FAILED(labeled->get_ShowText(&show)) || !show ||
      FAILED(labeled->get_UseFonts(&fonts)) || !fonts || FAILED(labeled->get_AttributeText(&texts)) || !texts ||
      FAILED(texts->get_Count(&count)) || count == 0)
    return;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  scratch->SetEmpty();
  if (FAILED(graphic->QueryEnvelope(display, scratch)) || FAILED(scratch->get_IsEmpty(&empty)) || empty ||
      FAILED(scratch->QueryCoords(&x0, &y0, &x1, &y1)))
    return;
  texts->Reset();
  for (CComPtr<IUnknown> member; texts->Next(&member) == S_OK && member; member.Release()) {
    CComQIPtr<IAttributeText> text(member);
    VARIANT_BOOL visible = VARIANT_FALSE;
    CComBSTR words;
    CComPtr<IPoint> location;
    double x = 0, y = 0, height = 0;
    quolTextJustifyEnum justify = quolTextJustifyLeft;
    if (!text || FAILED(text->get_IsVisible(&visible)) || !visible || FAILED(text->get_Text(&words)) ||
        words.Length() == 0 || FAILED(text->get_Location(&location)) || !location ||
        FAILED(location->QueryCoords(&x, &y)) || FAILED(text->get_Height(&height)) || !(height > 0) ||
        FAILED(text->get_Justify(&justify)))
      continue;
    std::array<double, 4> line{x0, y, x1, y + height};
    if (justify == quolTextJustifyLeft) {
      line[0] = x;
    } else if (justify == quolTextJustifyRight) {
      line[2] = x;
    } else if (justify == quolTextJustifyCenter) {
      const double half = std::min(x - x0, x1 - x);
      line[0] = x - half, line[2] = x + half;
    } else {
      continue;
    }
    if (line[0] < line[2]) extents->push_back(line);
  }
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
