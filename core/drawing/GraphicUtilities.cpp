#include "core/drawing/GraphicUtilities.h"

#include <cwchar>

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComError.h"
#include "platform/gdi/Gdi.h"

namespace {

// Point graphics built around their point from attribute values, in the order they are compared.
constexpr const wchar_t* kGeometryDrawnFunctions[] = {
    L"W-----", L"ATR---", L"ATC---", L"ACSC--", L"ACAC--", L"ACFC--", L"ACNC--", L"ACRC--", L"ACPC--",
    L"AZIC--", L"AZXC--", L"AZSC--", L"AZCC--", L"AZDC--", L"AZFC--", L"AZZC--", L"AZBC--", L"AZVC--",
    L"AXC---", L"AXS---", L"PLT---", L"PHT---", L"WST-LV", L"WSF-LV", L"WP----",
};

// The arc as a segment; null for a missing arc or one that is no segment.
ISegmentPtr AsSegment(IEllipticArc* arc) { return ISegmentPtr(static_cast<IUnknown*>(arc)); }

}  // namespace

HBITMAP GraphicUtilities::CreateDIB_24bpp(int xSize, int ySize) {
  // A negative height would ask the platform for bottom-up rows.
  if (xSize <= 0 || ySize <= 0) return 0;
  // Top-down rows (negative height), one plane, three bytes a pixel, no palette.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), xSize, -ySize, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  return CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

bool GraphicUtilities::RenderPointTGAsBillboard(BSTR func) {
  const wchar_t* text = func ? func : L"";
  const size_t length = SysStringLen(func);
  for (const wchar_t* code : kGeometryDrawnFunctions)
    if (std::wcslen(code) == length && std::wmemcmp(code, text, length) == 0) return false;
  return true;
}

CComPtr<IPolygon> GraphicUtilities::ConvertEllipsesToPolygon(IEllipticArc* pEllipse1, IEllipticArc* pEllipse2) {
  IPolygonPtr polygon(CLSID_Polygon);
  ISegmentCollectionPtr segments(polygon);
  segments->AddSegment(AsSegment(pEllipse1));
  if (pEllipse2) segments->AddSegment(AsSegment(pEllipse2));
  return CComPtr<IPolygon>(polygon.GetInterfacePtr());
}
