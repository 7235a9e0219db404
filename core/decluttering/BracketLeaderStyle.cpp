/*
 * Builds the bracket figure of a leader and places its members beside it. Both style classes pass
 * their leader to ConstructBracket and differ in the ranking they ask for. It reads the layout,
 * refills the figure, sorts the members and then places them by rank, so sorting has to come
 * before placing.
 */
#include "core/decluttering/BracketLeaderStyle.h"

#include "core/style/HostObject.h"
#include "platform/atl/ComCall.h"

namespace {

// Multiples of the leader's size.
constexpr double kBracketTick = 0.2;      // the end ticks, and the gap from a tick's end to a symbol's near side
constexpr double kBracketHalfStep = 0.5;  // the bracket reaches this far beyond the outermost member's centre
constexpr double kBracketPitch = 2.0;     // between the members' centres

const LeaderStyleClass kBracket{&CLSID_BracketLeaderStyle, &IID_IBracketLeaderStyle,
                                L"vexoMarvenn.BracketLeaderStyle", 21000, L"bracket_ldr.bmp", false, {}};
const LeaderStyleClass kBracketPE{&CLSID_BracketLeaderStylePE, &IID_IBracketLeaderStylePE,
                                  L"vexoMarvenn.BracketLeaderStylePE", 21002, L"bracket_ldr.bmp", false, {}};

IGeometryPtr BracketPolylineOf(IGeometry* path) {
  CComPtr<IGeometryCollection> polyline = NewHostObject<IGeometryCollection>(CLSID_Polyline);
  polyline->AddGeometry(path);
  return IGeometryPtr(polyline.p);
}

}  // namespace

HRESULT BracketConstruction::ConstructBracket(IGraphicLeader* leader, bool byParentEchelon) {
  return platform::ComInvoke([&] {
    LeaderLayout at;
    // A leader without a usable layout keeps its present figure and members, and the call still
    // succeeds.
    if (!ReadLeader(leader, &at)) return S_OK;
    const double s = at.size, qx = at.xSign, n = at.count;
    const double sx = at.startX, sy = at.startY, ex = at.elbowX, ey = at.elbowY;

    IGeometryCollectionPtr figure = EmptiedFigure(leader);
    // With 3 members of size 10 and the elbow at height 0, the arms end at 25 and -25, and the
    // members stand at 20, 0 and -20.
    const double armEnd = (n - kBracketHalfStep) * s;
    const double tickX = ex + kBracketTick * qx * s;
    figure->AddGeometry(BracketPolylineOf(NewPath({{sx, sy}, {ex, ey}, {ex, ey + armEnd}, {tickX, ey + armEnd}})));
    const double topX = tickX, topY = ey + (n - 1) * s;
    figure->AddGeometry(BracketPolylineOf(NewPath({{sx, sy}, {ex, ey}, {ex, ey - armEnd}, {tickX, ey - armEnd}})));

    SortMembers(leader, byParentEchelon, true);

    // Index 0 is the top member. With size 10, the elbow at x 100, xSign 1 and a side distance of
    // 8, the tick ends at 102 and the centre lies at 112, leaving a gap of 2.
    for (LONG j = 0; j < at.count; ++j) {
      const double d = SideToCenterDistance(leader, j);
      PlaceMember(leader, j, topX + qx * d + kBracketTick * qx * s, topY - kBracketPitch * j * s);
    }
    return S_OK;
  });
}

BracketLeaderStyle::BracketLeaderStyle() : BracketConstruction(kBracket) {}

STDMETHODIMP BracketLeaderStyle::Construct(IDisplay*, IGraphicLeader* leader) { return ConstructBracket(leader, false); }

BracketLeaderStylePE::BracketLeaderStylePE() : BracketConstruction(kBracketPE) {}

STDMETHODIMP BracketLeaderStylePE::Construct(IDisplay*, IGraphicLeader* leader) {
  return ConstructBracket(leader, true);
}
