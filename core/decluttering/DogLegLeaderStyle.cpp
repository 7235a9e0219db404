/*
 * Builds the dog-leg figure of a leader and hangs its members along the vertical column. The four
 * style classes differ in two switches handed to ConstructDogLeg: the ranking and the disc at the
 * start point. The custom properties are read first, because the direction they settle decides the
 * sort order, the member positions and the column's end alike.
 */
#include "core/decluttering/DogLegLeaderStyle.h"

#include <array>

#include "core/style/HostObject.h"
#include "platform/atl/ComCall.h"

namespace {

// Multiples of the leader's size.
constexpr double kDogLegPitch = 2.0;         // from the elbow's level to the first member, and between members
constexpr double kDogLegOvershoot = 0.5;  // the column ends this far beyond the last member
constexpr double kDiscRadius = 0.1;    // the second styles' disc around the start point
// The disc is made of this many arc pieces of equal length.
constexpr LONG kDiscPieces = 360;

constexpr const wchar_t* kBaseProperty = L"Base";
constexpr const wchar_t* kFlipProperty = L"Flip";

// One table serves all four styles; ConstructDogLeg looks the values up under the same two names.
const LeaderStyleProperty kDogLegProperties[] = {
    {kBaseProperty,
     L"Percentage of symbol height that controls the length of the base segment between the leader's elbow and "
     L"first graphic (Double).",
     VT_R8, 0.0, {VT_I2, VT_I4, VT_R4, VT_R8}},
    {kFlipProperty, L"Flip the direction of the vertical line from the leader's norm (Boolean).", VT_BOOL, 0.0, {VT_BOOL}},
};

// The flag after the bitmap name is true for the two styles that draw the start disc and false for
// the others, in step with the last argument of their ConstructDogLeg calls.
const LeaderStyleClass kDogLeg{&CLSID_DogLegLeaderStyle, &IID_IDogLegLeaderStyle, L"vexoMarvenn.DogLegLeaderStyle",
                               21004, L"dogleg_ldr.bmp", false, kDogLegProperties};
const LeaderStyleClass kDogLeg2{&CLSID_DogLegLeaderStyle2, &IID_IDogLegLeaderStyle2,
                                L"vexoMarvenn.DogLegLeaderStyle2", 21006, L"dogleg2_ldr.bmp", true,
                                kDogLegProperties};
const LeaderStyleClass kDogLeg2PE{&CLSID_DogLegLeaderStyle2PE, &IID_IDogLegLeaderStyle2PE,
                                  L"vexoMarvenn.DogLegLeaderStyle2PE", 21008, L"dogleg2_ldr.bmp", true,
                                  kDogLegProperties};
const LeaderStyleClass kDogLegPE{&CLSID_DogLegLeaderStylePE, &IID_IDogLegLeaderStylePE,
                                 L"vexoMarvenn.DogLegLeaderStylePE", 21010, L"dogleg_ldr.bmp", false,
                                 kDogLegProperties};

// A disc of the radius around the point: a polygon of kDiscPieces equal arc pieces of the full circle. A
// radius that makes no circle gives an empty polygon.
IGeometryPtr StartDisc(IPoint* centre, double radius) {
  // The three pointers are faces of one arc object: the circle constructed through one is the
  // segment split through another.
  CComPtr<ICircularArc> circle = NewHostObject<ICircularArc>(CLSID_CircularArc);
  IConstructCircularArcPtr construct(circle.p);
  ISegmentPtr segment(circle.p);
  if (!construct || !segment) platform::ThrowComError(E_POINTER);
  construct->ConstructCircle(centre, radius, VARIANT_TRUE);
  double length = 0;
  circle->get_Length(&length);
  // One slot more than the pieces wanted, since rounding of the length can leave a small remainder
  // as a further piece.
  std::array<ISegment*, kDiscPieces + 1> pieces{};
  LONG count = 0;
  segment->SplitDivideLength(0.0, length / kDiscPieces, VARIANT_FALSE, kDiscPieces + 1, &count, pieces.data());
  CComPtr<IPolygon> polygon = NewHostObject<IPolygon>(CLSID_Polygon);
  ISegmentCollectionPtr ring(polygon.p);
  for (LONG i = 0; i < count && i <= kDiscPieces; ++i) {
    if (ring) ring->AddSegment(pieces[i]);
    // The split hands over a reference for each piece, released here once the ring has had it. A
    // missing ring is raised only after the loop, so that the pieces are released in that case
    // too.
    if (pieces[i]) pieces[i]->Release();
  }
  if (!ring) platform::ThrowComError(E_POINTER);
  return IGeometryPtr(polygon.p);
}

}  // namespace

HRESULT DogLegConstruction::ConstructDogLeg(IGraphicLeader* leader, bool byParentEchelon, bool withDisc) {
  return platform::ComInvoke([&] {
    LeaderLayout at;
    if (!ReadLeader(leader, &at)) return S_OK;
    double ySign = at.ySign;
    bool ascending = ySign < 0;  // the column runs downward

    // Each value is asked for in the type whose VARIANT member is read below, dblVal for the base
    // and boolVal for the flip.
    const std::optional<CComVariant> base = CustomValue(leader, kBaseProperty, VT_R8);
    const std::optional<CComVariant> flip = CustomValue(leader, kFlipProperty, VT_BOOL);
    // The flip has to come before the level is computed, which depends on the final sign. The sort
    // order turns with it, so the column still reads the same from top to bottom.
    if (flip && flip->boolVal != VARIANT_FALSE) {
      ySign = -ySign;
      ascending = !ascending;
    }
    const double s = at.size;
    // With size 10, the elbow at 100, a downward column and a base of 0.5, the level is 105. Three
    // members then stand at 85, 65 and 45 instead of 80, 60 and 40, and the column ends at 40.
    const double level = at.elbowY - (base ? base->dblVal : 0.0) * s * ySign;

    SortMembers(leader, byParentEchelon, ascending);

    for (LONG j = 0; j < at.count; ++j) {
      const double d = SideToCenterDistance(leader, j);
      // Placed at its own side distance from the column, each member touches the line with its
      // near side, whatever its width.
      PlaceMember(leader, j, at.elbowX + at.xSign * d, level + ySign * kDogLegPitch * (j + 1) * s);
    }
    const double columnEnd = level + ySign * s * (kDogLegPitch * at.count + kDogLegOvershoot);

    CComPtr<IGeometryCollection> polyline = NewHostObject<IGeometryCollection>(CLSID_Polyline);
    polyline->AddGeometry(NewPath({{at.startX, at.startY}, {at.elbowX, at.elbowY}, {at.elbowX, columnEnd}}));
    IGeometryCollectionPtr figure = EmptiedFigure(leader);
    figure->AddGeometry(IGeometryPtr(polyline.p));
    if (withDisc) figure->AddGeometry(StartDisc(NewPoint(at.startX, at.startY), kDiscRadius * s));
    return S_OK;
  });
}

DogLegLeaderStyle::DogLegLeaderStyle() : DogLegConstruction(kDogLeg) {}

STDMETHODIMP DogLegLeaderStyle::Construct(IDisplay*, IGraphicLeader* leader) {
  return ConstructDogLeg(leader, false, false);
}

DogLegLeaderStyle2::DogLegLeaderStyle2() : DogLegConstruction(kDogLeg2) {}

// Ranks by echelon and adds the disc.
STDMETHODIMP DogLegLeaderStyle2::Construct(IDisplay*, IGraphicLeader* leader) {
  return ConstructDogLeg(leader, false, true);
}

DogLegLeaderStylePE::DogLegLeaderStylePE() : DogLegConstruction(kDogLegPE) {}

STDMETHODIMP DogLegLeaderStylePE::Construct(IDisplay*, IGraphicLeader* leader) {
  return ConstructDogLeg(leader, true, false);
}

DogLegLeaderStyle2PE::DogLegLeaderStyle2PE() : DogLegConstruction(kDogLeg2PE) {}

// Ranks by parent and echelon and adds the disc.
STDMETHODIMP DogLegLeaderStyle2PE::Construct(IDisplay*, IGraphicLeader* leader) {
  return ConstructDogLeg(leader, true, true);
}
