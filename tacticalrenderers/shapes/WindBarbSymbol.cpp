/*
 * Draws a wind barb by walking inward from the staff's tip: a running distance d marks the next
 * free place, and each flag, pennant or barb moves it on while taking its share off the speed.
 * BarbStaff turns these distances, measured in symbol sizes, into map coordinates, so the drawing
 * loop holds no trigonometry. Filled flags and pennant are appended as separate pieces, then the
 * staff with all its barbs as one polyline, then the name label. The direction is checked before
 * the first piece is appended.
 */
#include "tacticalrenderers/shapes/WindBarbSymbol.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/display/DisplayClassIds.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/GraphicRefusal.h"
#include "tacticalrenderers/framework/GraphicShortfall.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"

namespace {

using shapes::XY;

constexpr double kBarbStaff = 3.5;
constexpr double kBarbStep = 0.33;
// A flag covers 0.33 of the staff and the step is twice that, so flags stand apart by their own
// width; five end at 4 * 0.66 + 0.33 = 2.97, within 3.5.
constexpr double kBarbFlagStep = 0.66;
constexpr double kBarbBarbReach = 0.5;
constexpr double kBarbFlagSide = 0.33;
constexpr double kBarbPenWidth = 1.5;
constexpr weather::Offset kBarbLabel{0.1, 0.1};

// Positions on the staff: d sizes from the tip toward the anchor, and out to the side of the parts.
class BarbStaff {
 public:
  BarbStaff(XY anchor, double size, double angle, bool below) : m_anchor(anchor), m_size(size) {
    const double a = shapes::Radians(angle);
    // Unit vector from the anchor to the tip; m_n is square to it, toward the parts' side.
    m_e = {std::cos(a), std::sin(a)};
    // Clockwise of the staff above the x axis, counter-clockwise below it.
    m_n = below ? XY{-m_e.y, m_e.x} : XY{m_e.y, -m_e.x};
  }
  // The point d sizes from the tip, confined to the staff unless `free`.
  XY At(double d, bool free = false) const {
    // Unclamped, a distance past 3.5 would fall behind the anchor and a negative one beyond the
    // tip; only the outer end of a full barb may do so.
    if (!free) d = std::clamp(d, 0.0, kBarbStaff);
    const double along = (kBarbStaff - d) * m_size;
    return {m_anchor.x + along * m_e.x, m_anchor.y + along * m_e.y};
  }
  XY Out(XY from, double reach) const { return {from.x + reach * m_size * m_n.x, from.y + reach * m_size * m_n.y}; }

 private:
  XY m_anchor;
  double m_size;
  XY m_e, m_n;
};

void BarbAddPath(IGeometryCollection* polyline, REFCLSID kind, std::initializer_list<XY> vertices) {
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(kind);
  for (XY vertex : vertices) path->AddPoint(shapes::NewPoint(vertex));
  polyline->AddGeometry(IGeometryPtr(path.p));
}

CComPtr<IGeometryCollection> BarbRing(std::initializer_list<XY> vertices) {
  CComPtr<IGeometryCollection> polygon = NewObject<IGeometryCollection>(CLSID_Polygon);
  BarbAddPath(polygon, CLSID_Ring, vertices);
  return polygon;
}

}  // namespace

long WindBarbSymbol::WindBarbSpeedCount(double speed) {
  // NaN passes through std::clamp unchanged, and converting it to long would be undefined;
  // infinities are clamped to the cap.
  if (std::isnan(speed)) return 0;
  const double quotient = std::clamp(speed, -1.0 * kMaxWindBarbSpeed, 1.0 * kMaxWindBarbSpeed) / 5;
  const double whole = std::trunc(quotient);
  // Rounds on the remainder of the division: 12.5 gives 2.5, so 10 + 5 = 15, while 12.4 gives 2.48
  // and stays 10.
  const long count = 5 * static_cast<long>(whole) + (quotient - whole < 0.5 ? 0 : 5);
  return std::min(count, kMaxWindBarbSpeed);
}

double WindBarbSymbol::WindBarbStaffAngle(double direction) {
  if (!std::isfinite(direction)) direction = 0;
  // Compass degrees run clockwise from north, staff angles counter-clockwise from east: 0 gives
  // 450 and so 90 (up), 90 gives 0 (right). Beyond 450 the result is negative, which cosine and
  // sine accept.
  return std::fmod(std::trunc(450 - direction), 360.0);
}

void WindBarbSymbol::ConstructWindBarb(IGeometry* pShape, const CComBSTR& /*sSymbolID*/,
                                       IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR sDirection,
                                       BSTR sSpeed, BSTR Name, double Size, double TextSize) {
  CComPtr<IRgbColor> black = NewObject<IRgbColor>(CLSID_RgbColor);
  black->put_RGB(0);
  CComPtr<ILineSymbol> pen = NewObject<ILineSymbol>(CLSID_SimpleLineSymbol);
  pen->put_Color(IColorPtr(black.p));
  pen->put_Width(kBarbPenWidth);
  CComPtr<IFillSymbol> fill = NewObject<IFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Color(IColorPtr(black.p));
  fill->put_Outline(pen);
  IPointPtr point(pShape);
  const XY anchor = shapes::CoordsOf(Required(point));

  const FieldNumber direction = FieldNumber::Of(sDirection), speedRead = FieldNumber::Of(sSpeed);
  if (!direction.IsNumber()) RefuseGraphic(E_INVALIDARG, direction.Fault(L"The direction of the wind (Direction)"));
  long speed = 0;
  if (speedRead.IsNumber() && speedRead.value >= 0) {
    speed = WindBarbSpeedCount(speedRead.value);
  } else {
    std::wstring fault = speedRead.IsNumber() ? std::wstring(L"The wind speed (Speed) is below 0.")
                                              : speedRead.Fault(L"The wind speed (Speed)");
    // The sentence's closing mark becomes a semicolon so that the note runs on: "The wind speed
    // (Speed) is below 0; its barbs are left out."
    fault.back() = L';';
    GraphicShortfall::Note(fault + L" its barbs are left out.");
  }
  const BarbStaff staff(anchor, Size, WindBarbStaffAngle(direction.value), anchor.y < 0);
  const bool below = anchor.y < 0;

  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  BarbAddPath(polyline, CLSID_Path, {staff.At(0), anchor});
  double d = 0;
  // The loops rely on running from the largest part to the smallest. 165 gives one flag (d =
  // 0.66), one pennant (d = 0.99), one full barb and one half barb.
  for (; speed > 99; speed -= 100, d += kBarbFlagStep) {
    const XY a = staff.At(d), b = staff.At(d + kBarbStep);
    const XY aOut = staff.Out(a, kBarbFlagSide), bOut = staff.Out(b, kBarbFlagSide);
    weather::AddPiece(pGeometryCollection, pSymbolSet,
                      below ? BarbRing({a, b, bOut, aOut, a}) : BarbRing({a, aOut, bOut, b, a}), fill);
  }
  if (speed > 49) {
    const XY a = staff.At(d), b = staff.At(d + kBarbStep), apex = staff.Out(a, kBarbBarbReach);
    weather::AddPiece(pGeometryCollection, pSymbolSet, below ? BarbRing({a, b, apex, a}) : BarbRing({a, apex, b, a}),
                      fill);
    speed -= 50;
    d += kBarbStep;
  }
  bool first = true;
  for (; speed > 9; speed -= 10, d += kBarbStep) {
    // With no flag or pennant before it, the first full barb joins at the very tip and its outer
    // end leans past it. The flag `first` is needed because d returns to 0 after this barb, and
    // the next would otherwise be put on the tip again.
    if (d == 0 && first) {
      first = false;
      d = -kBarbStep;
    }
    BarbAddPath(polyline, CLSID_Path, {staff.Out(staff.At(d, true), kBarbBarbReach), staff.At(d + kBarbStep)});
  }
  if (speed > 4) {
    const XY join = staff.At(d + kBarbStep), end = staff.Out(staff.At(d), kBarbBarbReach);
    // Stopping midway between the join and a full barb's outer end gives half the length. For
    // speed 5 alone d is still 0, so the join lies 0.33 in from the tip.
    BarbAddPath(polyline, CLSID_Path, {join, {(join.x + end.x) / 2, (join.y + end.y) / 2}});
  }
  weather::AddPiece(pGeometryCollection, pSymbolSet, polyline, pen);
  weather::AddNameLabel(weather::Anchor(anchor.x, anchor.y, Size), kBarbLabel, pGeometryCollection, pSymbolSet, Name,
                        TextSize);
}
