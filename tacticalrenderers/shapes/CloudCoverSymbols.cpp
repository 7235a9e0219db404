/*
 * Turns weather codes into pieces, each appended to the caller's geometry collection together with
 * its symbol. An anchor taken from the shape gives the centre, and the frame helpers draw named
 * circles and texts. Cloud cover lays the circle first and then adds wedges or diameters for the
 * code. The tropopause symbol sizes its outline by the length of the level text, adds the texts
 * while it chooses the outline, and appends outline and name last.
 */
#include "tacticalrenderers/shapes/CloudCoverSymbols.h"

#include <string>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"

namespace {

using shapes::IsCode;
using weather::Offset;

// A share of Size, used for the wedges and the diameters alike: a Size of 20 gives a radius of 10.
constexpr double kCloudRadius = 0.5;
constexpr double kCloudLineWidth = 2;
constexpr double kCloudLevelText = 0.5;
constexpr double kCloudDegreeMark = 0.25;

}  // namespace

void CloudCoverSymbols::ConstructCloudCoverage(IGeometry* pShape, BSTR sFuncCode,
                                               IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR Name,
                                               double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  // The anchor built above is only a starting value that Of fills in. When it reports failure the
  // method ends before anything is appended.
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<IFillSymbol> fill = RendererHelper::FetchColorFillSymbol(0, 0, 0, nullptr);
  const bool depression = IsCode(sFuncCode, L"WSTSD-");
  // One line symbol serves the circle and the diameters, so the depression's red reaches both. The
  // fill stays black, which does not matter there because the depression has no wedge.
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(depression ? 255 : 0, 0, 0, kCloudLineWidth);
  WeatherSymbolFrame::ConstructNamedCirclePoint(pShape, pGeometryCollection, pSymbolSet, Name, Size, TextSize,
                                                shapes::AsSymbol(line));
  CComPtr<IPoint> centre = anchor.At(0, 0);
  const double r = kCloudRadius * Size;
  // Angles are azimuths in degrees. ConstructWedge takes the radius before the angles, while
  // PointAtAzimuth below takes it after the angle.
  auto wedge = [&](double from, double to) {
    weather::AddPiece(pGeometryCollection, pSymbolSet, RendererHelper::ConstructWedge(centre, r, from, to), fill);
  };
  // Joins two points on the rim and never uses the centre itself, so the line is a diameter only
  // if the two azimuths are 180 apart.
  auto diameter = [&](double from, double to) {
    weather::AddPiece(pGeometryCollection, pSymbolSet,
                      RendererHelper::MakeSimpleLineSegment(RendererHelper::PointAtAzimuth(centre, from, r),
                                                            RendererHelper::PointAtAzimuth(centre, to, r)),
                      line);
  };
  // Clear sky ("CCCSCS") is the circle alone.
  if (IsCode(sFuncCode, L"CCCSFC")) {
    // The filled share of the circle is the sweep over 360: 90 fills a quarter, 270 three quarters
    // and 360 the whole.
    wedge(0, 90);
  } else if (IsCode(sFuncCode, L"CCCSSC")) {
    wedge(0, 90);
    diameter(0, 180);
  } else if (IsCode(sFuncCode, L"CCCSBC")) {
    wedge(0, 270);
  } else if (IsCode(sFuncCode, L"CCCSOC")) {
    wedge(0, 360);
  } else if (IsCode(sFuncCode, L"CCCSOB") || depression) {
    // Two diameters at right angles make a diagonal cross. With a radius of 10 each end lies about
    // 7.07 beside and 7.07 above or below the centre.
    diameter(315, 135);
    diameter(225, 45);
  }
}

void CloudCoverSymbols::ConstructCalmWindsPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  WeatherSymbolFrame::ConstructNamedCirclePoint(pShape, pGeometryCollection, pSymbolSet, Name, Size, TextSize, nullptr);
  // The inner circle is a third of the outer one, 10 for a Size of 30. Name goes with the outer
  // circle only, so it is not drawn twice.
  WeatherSymbolFrame::ConstructNamedCirclePoint(pShape, pGeometryCollection, pSymbolSet, CComBSTR(L""), Size / 3,
                                                TextSize, nullptr);
}

void CloudCoverSymbols::ConstructTropopausePoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                 IArray* pSymbolSet, BSTR Text, BSTR Name, BSTR Direction, double Size,
                                                 double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  const bool freezing = IsCode(Text, L"F");
  const double ysize = 1.2 * Size;
  // The outline widens with the number of characters, a null Direction counting as 0 and the
  // freezing form adding 4. With Size 10 and a level of three characters the width is 12.5, or
  // 22.5 for freezing.
  const double dilen = SysStringLen(Direction) + (freezing ? 4 : 0);
  const double xsize = 0.5 * Size * (1 + 0.5 * dilen);
  CComPtr<ILineSymbol> outlineLine(SymbolHelper::MakeSimpleLineSymbol(CComBSTR(L"U")).p);
  CComPtr<IPointCollection> outline = NewObject<IPointCollection>(CLSID_Polyline);
  // Outline points in halves of the outline's width and height about the point.
  const weather::Anchor box(anchor.X(), anchor.Y(), 1);
  auto trace = [&](std::initializer_list<Offset> corners) {
    // Corner values of -1 and 1 are the edges of the outline. With Size 10 the height is 12, so a
    // b of 1 lies 6 above the point and a b of 0.7 lies 4.2 above it.
    for (Offset corner : corners) outline->AddPoint(box.At(0.5 * corner.a * xsize, 0.5 * corner.b * ysize));
  };
  // A text `height` × Size high at `at`, with `textSize` as its text size.
  auto text = [&](const CComBSTR& content, Offset at, double height = kCloudLevelText, double textSize = 1) {
    // Text offsets go through the Size anchor and not the box, so they do not move when a longer
    // level widens the outline.
    CComPtr<IPoint> point = anchor.At(at);
    WeatherSymbolFrame::ConstructMETOCTextPoint(IGeometryPtr(point.p), pGeometryCollection, pSymbolSet, content,
                                                CComBSTR(L""), height * Size, textSize * TextSize);
  };
  const CComBSTR level(Direction ? Direction : L"");
  if (IsCode(Text, L"L")) {
    // The tip is at the bottom and the first corner is repeated to close the line. The letter sits
    // lower, towards the tip, with the level above it; the "H" case mirrors both.
    trace({{0, -1}, {-1, -0.5}, {-1, 1}, {1, 1}, {1, -0.5}, {0, -1}});
    text(CComBSTR(Text), {0, -0.15});
    text(level, {0, 0.35});
  } else if (IsCode(Text, L"H")) {
    trace({{0, 1}, {1, 0.5}, {1, -1}, {-1, -1}, {-1, 0.5}, {0, 1}});
    text(CComBSTR(Text), {0, 0.25});
    text(level, {0, -0.25});
  } else if (IsCode(Text, L"T") || freezing) {
    // A plain rectangle without a tip, 0.7 of the full height. Text itself is not drawn here, only
    // the level.
    trace({{1, 0.7}, {1, -0.7}, {-1, -0.7}, {-1, 0.7}, {1, 0.7}});
    if (freezing) {
      // A level of "120" becomes "0 :120". The small raised "o" is a separate text because it
      // needs its own height and text size, both a quarter.
      CComBSTR line(L"0 :");
      line.Append(level);
      text(line, {0, 0.05});
      text(CComBSTR(L" o"), {-0.45, 0.25}, kCloudDegreeMark, kCloudDegreeMark);
    } else {
      text(level, {0, 0.05});
    }
  }
  weather::AddPiece(pGeometryCollection, pSymbolSet, outline, outlineLine);
  // Given in the box's unscaled units: 0.55 of the width lies just past the right edge at 0.5. A
  // width of 12.5 puts the name 6.875 to the right of the point, the edge being at 6.25.
  weather::AddNameLabel(box, {0.55 * xsize, 0.4 * ysize}, pGeometryCollection, pSymbolSet, Name, TextSize);
}
