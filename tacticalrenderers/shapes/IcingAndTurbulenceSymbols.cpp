/*
 * Draws icing bowls with staffs, turbulence carets and the mountain-wave ellipse about a point,
 * each with a name label at the same offset. Every builder first resolves an anchor from the shape
 * and appends nothing if that fails; the anchor then converts offsets in sizes to map points. Rime
 * and clear icing are one helper called with different arcs, and mixed icing calls both at half
 * size before adding its own staffs.
 */
#include "tacticalrenderers/shapes/IcingAndTurbulenceSymbols.h"

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"

namespace {

using weather::Offset;

constexpr LONG kIcingIcing[] = {128, 96, 16};
constexpr double kIcingWidth = 2;
constexpr Offset kIcingLabel{1.0, 0.4};
// In sizes, like the other offsets; mixed icing halves it by passing a smaller size.
constexpr double kIcingBowlRadius = 0.8;
constexpr double kIcingStaffSpacing = 0.15;
constexpr double kIcingHalf = 0.5;

CComPtr<ISymbol> IcingIcingLine() {
  return shapes::AsSymbol(
      RendererHelper::FetchColorLineSymbol(kIcingIcing[0], kIcingIcing[1], kIcingIcing[2], kIcingWidth));
}

// The staffs about the centre c (in sizes), each from -0.5 to 0.5, as parts of the polyline.
void IcingAddStaffs(const weather::Anchor& anchor, double c, int count, IGeometryCollection* polyline) {
  // A count of zero or less leaves the polyline as it was, which lets mixed icing draw its two
  // bowls without staffs.
  if (count <= 0) return;
  double positions[3] = {c, 0, 0};
  int n = 1;
  // Any count above 2 draws three staffs, which also keeps the index within the array. About c =
  // 0.4, three staffs stand at 0.25, 0.4 and 0.55.
  if (count > 2) {
    positions[0] = c - kIcingStaffSpacing;
    positions[1] = c;
    positions[2] = c + kIcingStaffSpacing;
    n = 3;
  } else if (count == 2) {
    // A pair straddles the centre with the same spacing as three: about c = 0.4 they stand at
    // 0.325 and 0.475. A single staff uses the preset position c.
    positions[0] = c - kIcingStaffSpacing / 2;
    positions[1] = c + kIcingStaffSpacing / 2;
    n = 2;
  }
  for (int i = 0; i < n; ++i) {
    CComPtr<IPath> staff =
        WeatherSymbolFrame::MakeSimplePath(anchor.At(positions[i], -0.5), anchor.At(positions[i], 0.5));
    // Each staff is a path of its own, so no line joins one to the next.
    polyline->AddGeometry(IGeometryPtr(staff.p));
  }
}

// A bowl of radius 0.8 about the centre, from azimuth `start` to `end`, crossed by the staffs.
void IcingAddIcing(IGeometry* shape, IGeometryCollection* gc, IArray* symbols, int staffs, BSTR name, double size,
                   double textSize, Offset centre, double start, double end) {
  weather::Anchor anchor(0, 0, size);
  // The zero coordinates above are only placeholders until this call fills in the anchor.
  if (!weather::Anchor::Of(shape, size, &anchor)) return;
  CComPtr<ISymbol> line = IcingIcingLine();
  CComPtr<ICircularArc> bowl = RendererHelper::ConstructArc(anchor.At(centre), kIcingBowlRadius * size, start, end);
  CComPtr<ISegmentCollection> polyline = NewObject<ISegmentCollection>(CLSID_Polyline);
  // The bowl enters as a segment and the staffs as further paths of the same polyline, so one
  // symbol draws the whole figure as one piece.
  polyline->AddSegment(ISegmentPtr(bowl.p));
  IcingAddStaffs(anchor, 0, staffs, IGeometryCollectionPtr(polyline.p));
  weather::AddPiece(gc, symbols, polyline, line);
  weather::AddNameLabel(anchor, kIcingLabel, gc, symbols, name, textSize);
}

}  // namespace

// With its centre at 0.4 and radius 0.8 the bowl has its ends at height 0.4 and its lowest point
// at -0.4, so the staffs, which reach down to -0.5, stick out 0.1 below it.
void IcingAndTurbulenceSymbols::ConstructRimeIcingPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                        IArray* pSymbolSet, int StaffCount, BSTR Name, double Size,
                                                        double TextSize) {
  // From the west point counter-clockwise under the centre to the east point.
  IcingAddIcing(pShape, pGeometryCollection, pSymbolSet, StaffCount, Name, Size, TextSize, {0, 0.4}, 90, 270);
}

// The ends lie at height -0.4 and the top at 0.4, so here the staffs stick out 0.1 above the bowl.
void IcingAndTurbulenceSymbols::ConstructClearIcingPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                         IArray* pSymbolSet, int StaffCount, BSTR Name, double Size,
                                                         double TextSize) {
  // The rime bowl turned over: from the east point counter-clockwise over the centre to the west point (the
  // azimuths 270 to 90 would sweep a negative length, under the centre).
  IcingAddIcing(pShape, pGeometryCollection, pSymbolSet, StaffCount, Name, Size, TextSize, {0, -0.4}, -90, 90);
}

void IcingAndTurbulenceSymbols::ConstructMixedIcingPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                         IArray* pSymbolSet, int StaffCount, BSTR Name, double Size,
                                                         double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComBSTR none(L"");
  // At half size the bowl's radius is 0.4 and its centre lies 0.2 above the point given, at (-0.4,
  // 0). The clear bowl's centre likewise falls on (0.4, 0), so the two arcs meet at the anchor and
  // form one continuous wave from -0.8 to 0.8.
  ConstructRimeIcingPoint(IGeometryPtr(anchor.At(-0.4, -0.2).p), pGeometryCollection, pSymbolSet, 0, none,
                          kIcingHalf * Size, TextSize);
  ConstructClearIcingPoint(IGeometryPtr(anchor.At(0.4, 0.2).p), pGeometryCollection, pSymbolSet, 0, none,
                           kIcingHalf * Size, TextSize);
  CComPtr<ISymbol> line = IcingIcingLine();
  CComPtr<IGeometryCollection> staffs = NewObject<IGeometryCollection>(CLSID_Polyline);
  // The staffs are added here, not by the nested calls, because those would draw them at half
  // height. Each group stands on the centre line of its own bowl.
  IcingAddStaffs(anchor, -0.4, StaffCount, staffs);
  IcingAddStaffs(anchor, 0.4, StaffCount, staffs);
  weather::AddPiece(pGeometryCollection, pSymbolSet, staffs, line);
  weather::AddNameLabel(anchor, kIcingLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void IcingAndTurbulenceSymbols::ConstructTurbulencePoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                         IArray* pSymbolSet, BSTR Name, double Size, double TextSize,
                                                         bool HasFeet, bool IsSevere, bool IsExtreme) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ISymbol> line = shapes::AsSymbol(RendererHelper::FetchColorLineSymbol(0, 0, 255, kIcingWidth));
  // All the carets go into one polyline, which is appended once with a single blue symbol.
  CComPtr<IGeometryCollection> carets = NewObject<IGeometryCollection>(CLSID_Polyline);
  // The feet extend the caret's base outward by 0.2 on each side; the rest of the caret is the
  // same in both cases.
  if (HasFeet)
    weather::AddPathThrough(carets, anchor, {{-1.2, -0.5}, {-1, -0.5}, {0, 0.5}, {1, -0.5}, {1.2, -0.5}});
  else
    weather::AddPathThrough(carets, anchor, {{-1, -0.5}, {0, 0.5}, {1, -0.5}});
  // The short carets run parallel to the main one, since all of them rise one unit per unit
  // across. At x = -0.5 the main caret is at 0, this one at 0.125 and the extreme one at 0.25.
  if (IsSevere) weather::AddPathThrough(carets, anchor, {{-0.5, 0.125}, {0, 0.625}, {0.5, 0.125}});
  // The two flags are tested independently, so three carets need both; IsExtreme alone leaves the
  // middle one out.
  if (IsExtreme) weather::AddPathThrough(carets, anchor, {{-0.5, 0.25}, {0, 0.75}, {0.5, 0.25}});
  weather::AddPiece(pGeometryCollection, pSymbolSet, carets, line);
  weather::AddNameLabel(anchor, kIcingLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void IcingAndTurbulenceSymbols::ConstructMountainWavesPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                            IArray* pSymbolSet, BSTR Name, double Size,
                                                            double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ISymbol> line = shapes::AsSymbol(RendererHelper::FetchColorLineSymbol(0, 0, 255, kIcingWidth));
  // The ellipse builder takes its measures in map units, so they are multiplied by Size here,
  // while the anchor scales the centre itself.
  weather::AddPiece(pGeometryCollection, pSymbolSet,
                    RendererHelper::ConstructEllipseOutline(anchor.At(0, 0), 2 * Size, Size), line);
  weather::AddNameLabel(anchor, kIcingLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}
