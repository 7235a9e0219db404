/*
 * Builds an action point marker by appending a triangle, an open flag on its upper corners and
 * blocks of text to the caller's geometry and symbol lists. Arguments are checked first, so a
 * rejected call leaves both lists untouched. The dates and information are stacked in either mode;
 * after that the APP-6A switch decides whether its own text helper finishes the job or the name,
 * location and inner lines follow.
 */
#include "tacticalrenderers/shapes/ActionPoint.h"

#include <string_view>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

constexpr double kTriangleSide = 2;  // of s
constexpr double kFlagHeight = 3.5;
constexpr double kSideTextOffset = 1.5;
constexpr double kSideTextRise = 4.0;
constexpr double kInfoRise = 5.2;
constexpr double kInnerRise = 5.0;
constexpr wchar_t kGeneralActionPoint[] = L"GPP---";

bool IsGeneralActionPoint(BSTR symbolId) {
  // The code is the six characters from index 4, as in G*GPGPP---, so ten must be present before
  // the view is made. A null identifier has length 0 and stops at the length test.
  return SysStringLen(symbolId) >= 10 && std::wstring_view(symbolId + 4, 6) == kGeneralActionPoint;
}

// The adjusted size s' of the inner text.
double InnerTextUnit(BSTR symbolId, BSTR text, double size) {
  const UINT length = SysStringLen(text);
  // Empty text keeps the full size even on the general action point. At size 100, AB gives 100 and
  // ABC gives 83, while a single A gives 83 on the general point.
  if (length == 0) return size;
  if (length > 2 || IsGeneralActionPoint(symbolId)) return ActionPoint::TEXT_SIZE_ADJUSTMENT * size;
  return size;
}

}  // namespace

void ActionPoint::ConstructActionPoint(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                       IArray* pSymbolSet, double dProjectedSize, BSTR sName, BSTR sLocation,
                                       BSTR sDTG, BSTR sDTG1, BSTR sText, BSTR sInformation, double dText,
                                       IGraphicTextFactory* pFactory, const BSTR* sArray, int iCount,
                                       double dProjectedTextSize) {
  IPointPtr point(pShape);
  Required(point);
  const bool app6a = RendererHelper::s_vbAllowAPP6ASupport == VARIANT_TRUE;
  // Written as a negation so that NaN is refused too. APP-6A draws no inner lines, so dText is not
  // checked there.
  if (!app6a && iCount > 0 && !(dText > 0)) platform::ThrowComError(E_INVALIDARG);
  CComPtr<IGraphicTextFactory> factory = pFactory ? CComPtr<IGraphicTextFactory>(pFactory) : RendererHelper::TextFactory();
  const double s = dProjectedSize, t = dProjectedTextSize;
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);

  CComPtr<IPolyline> triangle = RendererHelper::ConstructInvertedTriangle(point, kTriangleSide * s);
  shapes::AppendShape(pGeometryCollection, pSymbolSet, triangle, line);
  IPointCollectionPtr corners(triangle.p);
  const shapes::XY a = shapes::CoordsOf(shapes::VertexOf(corners, 1)), b = shapes::CoordsOf(shapes::VertexOf(corners, 2));
  CComPtr<IGeometryCollection> flag = NewObject<IGeometryCollection>(CLSID_Polyline);
  // Goes up from one corner, across and down to the other, leaving the bottom open. With sides of
  // 2 s the corners are about 1.73 s above the point, so the flag's top is at about 5.23 s.
  shapes::AddPathOf(flag, {shapes::NewPoint(a), shapes::NewPoint(a.x, a.y + kFlagHeight * s),
                           shapes::NewPoint(b.x, b.y + kFlagHeight * s), shapes::NewPoint(b)});
  shapes::AppendShape(pGeometryCollection, pSymbolSet, flag, line);

  CComPtr<IPoint> anchor = shapes::CopyXY(point);
  // Fixes the arguments common to the text blocks; dx and dy count multiples of unit, not map
  // units.
  auto stack = [&](const BSTR* lines, int count, double height, quolTextJustifyEnum justify, double dx, double dy,
                   double unit) {
    RendererHelper::ConstructStackedText(factory, anchor, affiliation, pGeometryCollection, lines, count, pSymbolSet,
                                         height, 0, 1, justify, nullptr, VARIANT_FALSE, 0, dx, dy, unit);
  };
  const BSTR dates[] = {sDTG, sDTG1};
  stack(dates, 2, t, quolTextJustifyRight, -kSideTextOffset, kSideTextRise, s);
  const BSTR information[] = {sInformation};
  stack(information, 1, t, quolTextJustifyCenter, 0, kInfoRise, s);
  if (app6a) {
    RendererHelper::ConstructApp6ActionPointText(anchor, CComBSTR(sSymbolID), pGeometryCollection, pSymbolSet, s,
                                                 CComBSTR(sName), CComBSTR(sText), CComBSTR(sInformation), factory);
    return;
  }
  const BSTR names[] = {sName, sLocation};
  stack(names, 2, t, quolTextJustifyLeft, kSideTextOffset, kSideTextRise, s);
  // Must stay ahead of the division by dText, which is unchecked and may be zero when there are no
  // inner lines.
  if (iCount <= 0) return;
  const double unit = InnerTextUnit(sSymbolID, sText, s);
  stack(sArray, iCount, dText * unit, quolTextJustifyCenter, 0, kInnerRise / dText, unit);
}
