/*
 * Builds the row in two passes over the leader's members. The first refreshes each member at its
 * own location and adds up the drawn widths; the second, run after the sort, walks that length
 * from left to right and gives each member its anchor. The bars are cut to the same length, so the
 * row fits between them only while the widths stay as first measured. Errors raised on the way end
 * in Construct, which runs the whole layout inside ComInvoke.
 */
#include "core/decluttering/HBarLeaderStyle.h"

#include "core/style/HostObject.h"
#include "platform/atl/ComCall.h"
#include "typelib/GraphicInterfaces.h"

namespace {

// Multiples of the leader's size.
constexpr double kRowGap = 0.5;       // between neighbouring members
constexpr double kRowLevel = 1.0;  // from the near bar to the members' anchor points
constexpr double kFarBar = 2.0;    // from the near bar to the far bar

constexpr const wchar_t* kParentEchelonSort = L"Parent-Echelon Sort";

const LeaderStyleProperty kHBarProperties[] = {
    {kParentEchelonSort, L"Should the graphics be sorted by parent/child relationship and echelon (Boolean).",
     VT_BOOL, -1.0, {VT_BOOL}},
};

const LeaderStyleClass kHBar{&CLSID_HBarLeaderStyle, &IID_IHBarLeaderStyle, L"vexoMarvenn.HBarLeaderStyle", 21012,
                             L"h_ldr.bmp", false, kHBarProperties};

struct RowMember {
  ICachedGraphicPtr cached;
  IGraphicCalloutPtr callout;
};

// Member `index` as a cached graphic with a callout; raises E_POINTER when either is missing.
RowMember RowMemberAt(IGraphicLeader* leader, LONG index) {
  CComPtr<ILeaderable> member;
  leader->Item(index, &member);
  RowMember views{ICachedGraphicPtr(member.p), IGraphicCalloutPtr(member.p)};
  if (!views.cached || !views.callout) platform::ThrowComError(E_POINTER);
  return views;
}

CComPtr<IEnvelope> RowBoundsOn(ICachedGraphic* member, IDisplay* display) {
  // The envelope is made beforehand and handed in to be filled, since QueryBounds takes the
  // address of an existing envelope pointer.
  CComPtr<IEnvelope> bounds = NewHostObject<IEnvelope>(CLSID_Envelope);
  IEnvelope* target = bounds;
  member->QueryBounds(display, &target);
  return bounds;
}

}  // namespace

HBarLeaderStyle::HBarLeaderStyle() : LeaderStyle(kHBar) {}

STDMETHODIMP HBarLeaderStyle::Construct(IDisplay* display, IGraphicLeader* leader) {
  return platform::ComInvoke([&] { return ConstructRow(display, leader); });
}

HRESULT HBarLeaderStyle::ConstructRow(IDisplay* display, IGraphicLeader* leader) {
  LeaderLayout at;
  // Without a line as its geometry the leader has no elbow to lay out from, so its figure and
  // members stay as they are and the call succeeds.
  if (!ReadLeader(leader, &at)) return S_OK;
  const double s = at.size;

  // Each member is measured as drawn at its own location.
  double length = 0;
  for (LONG j = 0; j < at.count; ++j) {
    RowMember member = RowMemberAt(leader, j);
    IGeometryPtr location;
    member.cached->get_Geometry(&location);
    // The anchor may still be the place from an earlier layout. Putting it back on the location
    // lets the second pass take the distance from the drawn left edge to that location.
    member.callout->putref_AnchorPoint(CComQIPtr<IPoint>(location.GetInterfacePtr()));
    member.cached->Refresh(display);
    double width = 0;
    RowBoundsOn(member.cached, display)->get_Width(&width);
    length += width + kRowGap * s;
  }
  // The loop added a gap after the last member too. Widths 10 and 20 at size 8 give 10 + 4 + 20 +
  // 4, less 4, so 34.
  length -= kRowGap * s;

  const std::optional<CComVariant> byParent = CustomValue(leader, kParentEchelonSort, VT_BOOL);
  // The sort has to come before the placing, which goes by index; the total length does not depend
  // on the order.
  SortMembers(leader, byParent && byParent->boolVal != VARIANT_FALSE, true);

  double x = at.elbowX - 0.5 * length;
  for (LONG j = 0; j < at.count; ++j) {
    RowMember member = RowMemberAt(leader, j);
    CComPtr<IEnvelope> bounds = RowBoundsOn(member.cached, display);
    IGeometryPtr location;
    member.cached->get_Geometry(&location);
    CComQIPtr<IPoint> point(location.GetInterfacePtr());
    if (!point) platform::ThrowComError(E_POINTER);
    double gx = 0, gy = 0, xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    point->QueryCoords(&gx, &gy);
    bounds->QueryCoords(&xMin, &yMin, &xMax, &yMax);
    // Here x is the member's left edge and moves on to its anchor, which need not be the middle of
    // the symbol. With x = 0, location 100, bounds 96 to 110 and size 8, the anchor lands at 4 and
    // the next left edge at 4 + 10 + 4 = 18.
    x += gx - xMin;
    member.callout->putref_AnchorPoint(NewPoint(x, at.elbowY + at.ySign * kRowLevel * s));
    x += (xMax - gx) + kRowGap * s;
  }

  const double left = at.elbowX - 0.5 * length, right = at.elbowX + 0.5 * length;
  const double far = at.elbowY + kFarBar * at.ySign * s;
  CComPtr<IGeometryCollection> polyline = NewHostObject<IGeometryCollection>(CLSID_Polyline);
  // The first path runs from the start point over the elbow to the left end; the right half of the
  // near bar is a path of its own from the elbow.
  polyline->AddGeometry(NewPath({{at.startX, at.startY}, {at.elbowX, at.elbowY}, {left, at.elbowY}}));
  polyline->AddGeometry(NewPath({{at.elbowX, at.elbowY}, {right, at.elbowY}}));
  polyline->AddGeometry(NewPath({{left, far}, {right, far}}));
  // The old figure is emptied only once the new lines exist, so an error raised earlier leaves it
  // in place, though anchors may have moved.
  IGeometryCollectionPtr figure = EmptiedFigure(leader);
  figure->AddGeometry(IGeometryPtr(polyline.p));
  return S_OK;
}
