/*
 * Keeps a leader line whose start point stands at the mean location of its members and whose far
 * end, the elbow, can be moved by callers. Membership changes move the start point and mark the
 * leader dirty; the next draw with members then refreshes it. A refresh lets the style lay out the
 * figure in m_ipGeometries, turns that figure and the members' anchors by the leader's angle,
 * refreshes the members and updates the hull. Drawing goes from back to front: hull, figure,
 * members. The cached bounds and the group's envelope follow from the figure and members, so code
 * that changes those must scale, renew or drop them.
 */
#include "core/decluttering/GraphicLeader.h"

#include "core/records/RecordAccessors.h"
#include "core/services/InternalHelper.h"
#include "core/style/HostObject.h"
#include "platform/atl/ComCall.h"

namespace {

// The first member puts the elbow this share of the size up and to the right of the start point.
constexpr double kFirstElbowShare = 0.5;

}  // namespace

// The line starts with both ends at (0, 0), so that the start point and elbow can be read before
// the first member comes. ConstructGroup may succeed and still leave the member array or the
// envelope null, hence the separate test that turns this into E_OUTOFMEMORY.
HRESULT GraphicLeader::FinalConstruct() {
  return platform::ComInvoke([&] {
    m_ipGeometry = NewHostObject<ILine>(CLSID_Line);
    CComPtr<IPoint> origin = NewPoint(0, 0);
    m_ipGeometry->PutCoords(origin, origin);
    m_ipAttributeLabels = NewHostObject<ISet>(CLSID_Set);
    m_sUID = InternalHelper::MakeGUID();
    m_ipGeometries = NewHostObject<IGeometryBag>(CLSID_GeometryBag);
    m_ipProperties = NewHostObject<IPropertySet>(CLSID_PropertySet);
    HRESULT hr = ConstructGroup();
    if (FAILED(hr)) return hr;
    if (!m_ipGraphics || !m_ipEnvelope) return E_OUTOFMEMORY;
    return S_OK;
  });
}

// The bag and the label set are emptied before they are released, so that their contents are let
// go even while another holder still keeps the container itself. The group's members and hull go
// last, through ReleaseGroup.
void GraphicLeader::FinalRelease() {
  if (CComQIPtr<IGeometryCollection> bag = m_ipGeometries.p) {
    LONG parts = 0;
    bag->get_GeometryCount(&parts);
    if (parts > 0) bag->RemoveGeometries(0, parts);
  }
  m_ipGeometries.Release();
  if (m_ipAttributeLabels) m_ipAttributeLabels->RemoveAll();
  m_ipAttributeLabels.Release();
  m_ipStyle.Release();
  m_ipProperties.Release();
  m_ipGeometry.Release();
  m_ipEnd.Release();
  ReleaseGroup();
}

// The leader line.

CComPtr<IPoint> GraphicLeader::NewPoint(double x, double y) const {
  CComPtr<IPoint> point = NewHostObject<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  return point;
}

// A scratch point made on first use and shared by StartPoint and Elbow. Each of them overwrites
// it, so callers take the coordinates out at once and do not keep the point.
IPoint* GraphicLeader::EndPoint() const {
  if (!m_ipEnd) m_ipEnd = NewHostObject<IPoint>(CLSID_Point);
  return m_ipEnd;
}

void GraphicLeader::StartPoint(double* x, double* y) const {
  IPoint* point = EndPoint();
  m_ipGeometry->QueryFromPoint(point);
  point->QueryCoords(x, y);
}

void GraphicLeader::Elbow(double* x, double* y) const {
  IPoint* point = EndPoint();
  m_ipGeometry->QueryToPoint(point);
  point->QueryCoords(x, y);
}

// The start point is the leader's location as QueryLocation reports it, so LocationChanged must
// follow each change here. PutElbow needs no such call, since the elbow is not part of the
// location.
void GraphicLeader::PutStartPoint(double x, double y) {
  m_ipGeometry->put_FromPoint(NewPoint(x, y));
  LocationChanged();
}

// Gives S_FALSE and leaves x and y unwritten while there is no leader line, as after FinalRelease.
STDMETHODIMP GraphicLeader::QueryLocation(double* x, double* y) {
  if (!x || !y) return E_POINTER;
  if (!m_ipGeometry) return S_FALSE;
  return platform::ComInvoke([&] {
    StartPoint(x, y);
    return S_OK;
  });
}

// With exactly one member that is marked feGraphic and can tell the middle of its frame, the place
// is that middle. With no member, several members, or a member that answers anything but S_OK, it
// is the start point.
STDMETHODIMP GraphicLeader::QueryPlace(double* x, double* y) {
  if (!x || !y) return E_POINTER;
  if (const MemberEntry* only = MemberCount() == 1 ? EntryAt(0) : nullptr;
      only && only->feGraphic && only->location && only->location->QueryFrameMiddle(x, y) == S_OK)
    return S_OK;
  return QueryLocation(x, y);
}

void GraphicLeader::PutElbow(double x, double y) { m_ipGeometry->put_ToPoint(NewPoint(x, y)); }

// Members at (0, 0) and (10, 4) put the start point at (5, 2). When no member stands at a point
// the start point stays where it was, which also holds after the last member has left.
void GraphicLeader::FindMeanLocation() {
  double x = 0, y = 0;
  if (MeanLocation(&x, &y)) PutStartPoint(x, y);
}

// Membership.

STDMETHODIMP GraphicLeader::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = MemberCount();
  return S_OK;
}

STDMETHODIMP GraphicLeader::get_Item(LONG index, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  CComPtr<IUnknown> member = Member(index);
  // A position outside the array is an error here, whereas Item answers the same case with S_OK
  // and a null result.
  if (!member) return E_POINTER;
  return member->QueryInterface(IID_ICachedGraphic, reinterpret_cast<void**>(graphic));
}

STDMETHODIMP GraphicLeader::Item(LONG index, ILeaderable** leaderable) {
  if (!leaderable) return E_POINTER;
  *leaderable = nullptr;
  CComPtr<IUnknown> member = Member(index);
  if (!member) return S_OK;
  return member->QueryInterface(IID_ILeaderable, reinterpret_cast<void**>(leaderable));
}

// A graphic that is not leaderable is passed over with S_OK, so success does not prove that the
// count has grown.
STDMETHODIMP GraphicLeader::Add(ICachedGraphic* graphic) {
  CComQIPtr<ILeaderable> leaderable(graphic);
  if (!leaderable) return S_OK;
  return Add(leaderable);
}

STDMETHODIMP GraphicLeader::Add(ILeaderable* leaderable) {
  return platform::ComInvoke([&] { return AddMember(leaderable); });
}

// Appends the member by its COM identity, then brings the leader into line with it: flag, start
// point, elbow for a first member, and size. The figure itself is not laid out here; the dirty
// flag leaves that to the next draw.
HRESULT GraphicLeader::AddMember(ILeaderable* leaderable) {
  ICachedGraphicPtr cached(leaderable);
  if (!cached) return E_POINTER;
  // Taken before the append, because afterwards a first member could no longer be told from a
  // later one.
  const LONG before = MemberCount();
  CComPtr<IUnknown> identity;
  leaderable->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  platform::ThrowIfFailed(AppendMember(identity));
  m_bIsDirty = VARIANT_TRUE;
  leaderable->put_IsLeadered(VARIANT_TRUE);
  FindMeanLocation();
  // The elbow is placed only for the first member, and after FindMeanLocation, since it is
  // measured from the new start point. With size 10 and a member at (100, 200) it lands at (105,
  // 205). While m_bIsPostloading is set, the elbow already in the line is kept.
  if (before == 0 && m_bIsPostloading != VARIANT_TRUE) {
    double x = 0, y = 0;
    StartPoint(&x, &y);
    PutElbow(x + m_dSize * kFirstElbowShare, y + m_dSize * kFirstElbowShare);
  }
  cached->put_Size(m_dSize);
  return S_OK;
}

// An order that PermuteMembers refuses gives E_INVALIDARG with nothing changed. Otherwise each
// member gets the leadered flag and the size again, as when it was added, and the start point is
// taken anew; the elbow stays where it is.
STDMETHODIMP GraphicLeader::Reorder(const std::vector<IUnknown*>& order) {
  return platform::ComInvoke([&] {
    if (!PermuteMembers(order)) return E_INVALIDARG;
    const LONG count = MemberCount();
    if (count == 0) return S_OK;
    m_bIsDirty = VARIANT_TRUE;
    for (LONG i = 0; i < count; ++i) {
      MemberAs<ILeaderable>(i)->put_IsLeadered(VARIANT_TRUE);
      MemberAs<ICachedGraphic>(i)->put_Size(m_dSize);
    }
    FindMeanLocation();
    return S_OK;
  });
}

STDMETHODIMP GraphicLeader::Remove(ICachedGraphic* graphic) {
  CComQIPtr<ILeaderable> leaderable(graphic);
  if (!leaderable) return S_OK;
  VARIANT_BOOL empty = VARIANT_FALSE;
  return Remove(leaderable, &empty);
}

STDMETHODIMP GraphicLeader::Remove(ILeaderable* leaderable, VARIANT_BOOL* empty) {
  if (!empty) return E_POINTER;
  return platform::ComInvoke([&] { return RemoveMember(leaderable, empty); });
}

LONG GraphicLeader::PositionInStack(IGraphicStack* stack, IUnknown* graphic) {
  // The core's stacks tell it at once; any other is asked member by member.
  if (IGroupMembershipPtr members = stack) {
    // Starts at -1, so an IndexOf that writes nothing reads as not found.
    LONG position = -1;
    members->IndexOf(graphic, &position);
    return position;
  }
  LONG inStack = 0;
  stack->get_StackCount(&inStack);
  for (LONG k = 0; k < inStack; ++k) {
    CComPtr<IStackable> member;
    stack->Item(k, &member);
    if (platform::IsSameObject(member, graphic)) return k;
  }
  return -1;
}

// Looks for the graphic both among the direct members and inside stacks that are members. Objects
// are compared by their IUnknown, the only interface pointer COM guarantees to be the same for one
// object. A graphic that is not found gives S_FALSE and changes nothing, but `empty` is still
// filled in.
HRESULT GraphicLeader::RemoveMember(ILeaderable* leaderable, VARIANT_BOOL* empty) {
  bool found = false;
  CComPtr<IUnknown> identity;
  if (leaderable) leaderable->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  const LONG count = MemberCount();
  // The loop ends at the first find, so at most one member is removed and the count taken
  // beforehand stays valid. `entry` refers into the group's own list and must not be used after
  // RemoveMemberAt.
  for (LONG j = 0; j < count && !found && identity; ++j) {
    const MemberEntry& entry = *EntryAt(j);
    if (IGraphicStack* stack = entry.stack) {
      // A graphic in a stack member leaves the stack; the stack stays for its other graphics.
      const LONG k = PositionInStack(stack, identity);
      // Not in this stack; the search goes on with the next member.
      if (k < 0) continue;
      found = true;
      CComPtr<IStackable> graphic;
      stack->Item(k, &graphic);
      VARIANT_BOOL stackEmpty = VARIANT_FALSE;
      stack->Remove(graphic, &stackEmpty);
      leaderable->put_IsLeadered(VARIANT_FALSE);
      // The stack gives up its own place only once its last graphic has gone.
      if (stackEmpty == VARIANT_TRUE) RemoveMemberAt(j);
    } else if (entry.identity == identity) {
      found = true;
      leaderable->put_IsLeadered(VARIANT_FALSE);
      IGraphicCalloutPtr callout(leaderable);
      if (!callout) return E_POINTER;
      // The anchor was set for this leader's figure, so a graphic that leaves must not keep its
      // callout tied to it.
      callout->putref_AnchorPoint(nullptr);
      RemoveMemberAt(j);
    }
  }
  // The mean has to be taken after the removal, so that the departed graphic no longer pulls the
  // start point. When it left a stack that remains, the stack's own location is what counts.
  if (found) {
    m_bIsDirty = VARIANT_TRUE;
    FindMeanLocation();
  }
  *empty = MemberCount() == 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return found ? S_OK : S_FALSE;
}

STDMETHODIMP GraphicLeader::Clear() {
  RemoveAllMembers();
  return S_OK;
}

// Style, figure and quadrant.

STDMETHODIMP GraphicLeader::get_Style(IGraphicLeaderStyle** style) {
  if (!style) return E_POINTER;
  return records::GetInterface(m_ipStyle.p, style);
}

// The new style takes effect at the next refresh, when it constructs the figure; until then the
// parts of the old one stay in the bag.
STDMETHODIMP GraphicLeader::putref_Style(IGraphicLeaderStyle* style) {
  m_ipStyle = style;
  m_bIsDirty = VARIANT_TRUE;
  return S_OK;
}

// This overload hands out the figure the style has laid out; the one taking an IGeometry hands out
// the leader line.
STDMETHODIMP GraphicLeader::get_Geometry(IGeometryBag** geometry) {
  if (!geometry) return E_POINTER;
  return records::GetInterface(m_ipGeometries.p, geometry);
}

STDMETHODIMP GraphicLeader::get_Quadrant(quolQuadrantEnum* quadrant) { return records::GetValue(m_eQuadrant, quadrant); }

STDMETHODIMP GraphicLeader::put_Quadrant(quolQuadrantEnum quadrant) {
  m_eQuadrant = quadrant;
  return S_OK;
}

STDMETHODIMP GraphicLeader::IsOIDPersisted(LONG oid, VARIANT_BOOL* persisted) {
  if (!persisted) return E_POINTER;
  *persisted = VARIANT_FALSE;
  // Only the first m_lOIDIndex entries of m_aOIDs are searched.
  for (LONG i = 0; i < m_lOIDIndex; ++i) {
    if (m_aOIDs[i] != oid) continue;
    *persisted = VARIANT_TRUE;
    break;
  }
  return S_OK;
}

// Cached graphic.

STDMETHODIMP GraphicLeader::get_Geometry(IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  return records::GetInterface(static_cast<IGeometry*>(m_ipGeometry.p), geometry);
}

// Setting the geometry moves the elbow alone, since the start point belongs to the members.
// Anything that PointCoords does not read as a point is ignored with S_OK.
STDMETHODIMP GraphicLeader::putref_Geometry(IGeometry* geometry) {
  return platform::ComInvoke([&] {
    double x = 0, y = 0;
    if (!PointCoords(geometry, &x, &y)) return S_OK;
    PutElbow(x, y);
    m_ipCurrentBounds.Release();
    return S_OK;
  });
}

STDMETHODIMP GraphicLeader::get_Size(double* size) {
  if (size) *size = m_dSize;
  return S_OK;
}

// The size goes to every member at once, while the leader's own figure waits for the next refresh.
STDMETHODIMP GraphicLeader::put_Size(double size) {
  return platform::ComInvoke([&] {
    m_dSize = size;
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) MemberAs<ICachedGraphic>(i)->put_Size(size);
    m_bIsDirty = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP GraphicLeader::get_Angle(double* angle) { return records::GetValue(m_dAngle, angle); }

// Turns from the old angle to the new one about the start point, which therefore stays in place.
// Going from 0.5 to 0.8 means a turn by -0.5 and then one by 0.8. Rotate does not touch m_dAngle,
// so it is written here, and only after both turns have succeeded.
STDMETHODIMP GraphicLeader::put_Angle(double angle) {
  if (angle == m_dAngle) return S_OK;
  return platform::ComInvoke([&] {
    double x = 0, y = 0;
    StartPoint(&x, &y);
    // A point of its own, not the scratch point, because it has to hold still while Rotate changes
    // the line.
    CComPtr<IPoint> origin = NewPoint(x, y);
    if (m_dAngle != 0) platform::ThrowIfFailed(Rotate(origin, -m_dAngle));
    platform::ThrowIfFailed(Rotate(origin, angle));
    m_dAngle = angle;
    return S_OK;
  });
}

STDMETHODIMP GraphicLeader::get_IsDirty(VARIANT_BOOL* isDirty) {
  if (isDirty) *isDirty = m_bIsDirty;
  return S_OK;
}

// Unlike the places that set m_bIsDirty directly, this passes the flag on to every member.
STDMETHODIMP GraphicLeader::put_IsDirty(VARIANT_BOOL isDirty) {
  return platform::ComInvoke([&] {
    m_bIsDirty = isDirty;
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) MemberAs<ICachedGraphic>(i)->put_IsDirty(isDirty);
    return S_OK;
  });
}

STDMETHODIMP GraphicLeader::Refresh(IDisplay* display) {
  return platform::ComInvoke([&] { return RefreshFigure(display); });
}

// Lays out the figure, members, envelope and hull anew. The dirty flag is cleared only at the end,
// so a missing style or a raised failure leaves it set and the next draw tries again.
HRESULT GraphicLeader::RefreshFigure(IDisplay* display) {
  if (!m_ipStyle) return E_FAIL;
  // The style lays the figure out unturned; the leader then turns it, and its members' anchors, once.
  const bool turned = m_dAngle != 0;
  double elbowX = 0, elbowY = 0;
  Elbow(&elbowX, &elbowY);
  // The elbow is turned back for the style and its exact coordinates are put back afterwards, so
  // repeated refreshes do not let it drift. With a quarter turn counter-clockwise, start (0, 0)
  // and elbow (10, 0), the style sees the elbow at (0, -10).
  if (turned) {
    double x = 0, y = 0;
    StartPoint(&x, &y);
    CComPtr<IPoint> elbow = NewPoint(elbowX, elbowY);
    ITransform2DPtr(elbow.p)->Rotate(NewPoint(x, y), -m_dAngle);
    m_ipGeometry->put_ToPoint(elbow);
  }
  m_ipStyle->Construct(display, this);
  // Read again after Construct, which is handed the leader itself, so the figure turns about the
  // start point as it stands now.
  double startX = 0, startY = 0;
  StartPoint(&startX, &startY);
  CComPtr<IPoint> start = NewPoint(startX, startY);
  if (turned) {
    PutElbow(elbowX, elbowY);
    ITransform2DPtr(m_ipGeometries.p)->Rotate(start, m_dAngle);
  }
  const LONG count = MemberCount();
  for (LONG i = 0; i < count; ++i) {
    ICachedGraphicPtr member = MemberAs<ICachedGraphic>(i);
    // Angle and anchor come before the member's Refresh, so that the member builds itself from the
    // final values.
    member->put_Angle(m_dAngle);
    if (turned) {
      if (CComQIPtr<IGraphicCallout> callout = member.GetInterfacePtr()) {
        CComPtr<IPoint> anchor;
        callout->get_AnchorPoint(&anchor);
        if (CComQIPtr<ITransform2D> moving = anchor.p) moving->Rotate(start, m_dAngle);
      }
    }
    member->Refresh(display);
  }
  // The envelope is that of the figure alone, already turned. An empty one stands in when the bag
  // gives none, so m_ipEnvelope is not left null.
  CComPtr<IEnvelope> envelope;
  const HRESULT read = m_ipGeometries->get_Envelope(&envelope);
  m_ipEnvelope = envelope ? envelope : NewHostObject<IEnvelope>(CLSID_Envelope);
  // Comes after the members' refresh, as the hull is built from their locations.
  UpdateHull();
  m_ipCurrentBounds.Release();
  m_bIsDirty = VARIANT_FALSE;
  return read;
}

STDMETHODIMP GraphicLeader::Draw(IDisplay* display, ITrackCancel* trackCancel) {
  return platform::ComInvoke([&] { return DrawFigure(display, trackCancel); });
}

// A leader without members draws nothing at all, not even its figure, and stays dirty.
HRESULT GraphicLeader::DrawFigure(IDisplay* display, ITrackCancel* trackCancel) {
  const LONG count = MemberCount();
  if (count == 0) return S_OK;
  if (m_bIsDirty) Refresh(display);
  if (m_bShouldDrawHull == VARIANT_TRUE) DrawHull(display);
  DrawShapes(display);
  HRESULT result = S_OK;
  for (LONG i = 0; i < count; ++i) result = MemberAs<ILeaderable>(i)->Draw(display, trackCancel, m_eQuadrant);
  // Loading counts as over after the first draw with members. From then on, a member added to an
  // emptied leader places the elbow afresh.
  m_bIsPostloading = VARIANT_FALSE;
  return result;
}

void GraphicLeader::DrawShapes(IDisplay* display) {
  // Without a style there are no symbols for the shapes; a part without its symbol is not drawn either, as
  // the display would draw it with the symbol it was given last.
  if (!m_ipStyle) return;
  CComPtr<IMarkerSymbol> marker;
  CComPtr<ILineSymbol> line;
  CComPtr<IFillSymbol> fill;
  m_ipStyle->get_MarkerSymbol(&marker);
  m_ipStyle->get_LineSymbol(&line);
  m_ipStyle->get_FillSymbol(&fill);
  IGeometryCollectionPtr parts(m_ipGeometries.p);
  LONG partCount = 0;
  parts->get_GeometryCount(&partCount);
  IDisplayPtr target(display);
  for (LONG i = 0; i < partCount; ++i) {
    CComPtr<IGeometry> part;
    parts->get_Geometry(i, &part);
    if (!part) continue;
    vexoGeometryType type = vexoGeometryNull;
    part->get_GeometryType(&type);
    IUnknown* symbol = nullptr;
    switch (type) {
      case vexoGeometryPoint:
      case vexoGeometryMultipoint:
        symbol = marker;
        break;
      case vexoGeometryPolyline:
        symbol = line;
        break;
      case vexoGeometryPolygon:
      case vexoGeometryEnvelope:
        symbol = fill;
        break;
      default:
        // Leaves the switch and goes on with the next part, so any other geometry type is skipped.
        continue;
    }
    CComQIPtr<ISymbol> drawWith(symbol);
    if (!drawWith) continue;
    target->SetSymbol(drawWith);
    switch (type) {
      case vexoGeometryPoint:
        target->DrawPoint(part);
        break;
      case vexoGeometryMultipoint:
        target->DrawMultipoint(part);
        break;
      case vexoGeometryPolyline:
        target->DrawPolyline(part);
        break;
      case vexoGeometryPolygon:
        target->DrawPolygon(part);
        break;
      // Only an envelope can get here, since the first switch has already skipped every type not
      // named in it.
      default:
        target->DrawRectangle(CComQIPtr<IEnvelope>(part.p));
        break;
    }
  }
}

STDMETHODIMP GraphicLeader::Highlight(IDisplay*, IColor*, ISymbol*) { return S_OK; }

// Tests the parts of the figure as last laid out, not the members or the hull. A part at distance
// 1.5 is hit with a tolerance of 2, and a distance equal to the tolerance counts as a hit too. The
// search stops at the first hit.
STDMETHODIMP GraphicLeader::HitTest(double x, double y, double tolerance, VARIANT_BOOL* hit) {
  if (!hit) return E_POINTER;
  *hit = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    CComPtr<IPoint> point = NewPoint(x, y);
    IGeometryCollectionPtr parts(m_ipGeometries.p);
    LONG partCount = 0;
    parts->get_GeometryCount(&partCount);
    for (LONG i = 0; i < partCount; ++i) {
      CComPtr<IGeometry> part;
      parts->get_Geometry(i, &part);
      IProximityOperatorPtr proximity(part.p);
      if (!proximity) return E_POINTER;
      double distance = 0;
      platform::ThrowIfFailed(proximity->ReturnDistance(point, &distance));
      if (distance <= tolerance) {
        *hit = VARIANT_TRUE;
        break;
      }
    }
    return S_OK;
  });
}

STDMETHODIMP GraphicLeader::get_IsValid(VARIANT_BOOL*) { return E_NOTIMPL; }

// The name is the GUID made in FinalConstruct, so it tells one leader from another.
STDMETHODIMP GraphicLeader::get_Name(BSTR* name) { return records::GetString(m_sUID, name); }

STDMETHODIMP GraphicLeader::get_AttributeLabels(ISet** attributeLabels) {
  return records::GetInterface(m_ipAttributeLabels.p, attributeLabels);
}

STDMETHODIMP GraphicLeader::get_IsLocked(VARIANT_BOOL* isLocked) {
  if (isLocked) *isLocked = m_bIsLocked;
  return S_OK;
}

STDMETHODIMP GraphicLeader::put_IsLocked(VARIANT_BOOL isLocked) {
  m_bIsLocked = isLocked;
  return S_OK;
}

STDMETHODIMP GraphicLeader::QueryEnvelope(IDisplay* display, IEnvelope* bounds) {
  if (!bounds) return E_POINTER;
  QueryBounds(display, &bounds);
  return S_OK;
}

// Callout anchor and leaderable.

STDMETHODIMP GraphicLeader::get_AnchorPoint(IPoint**) { return S_OK; }

STDMETHODIMP GraphicLeader::putref_AnchorPoint(IPoint*) { return S_OK; }

STDMETHODIMP GraphicLeader::get_IsLeaderable(VARIANT_BOOL* isLeaderable) {
  return records::GetValue(m_bIsLeaderable, isLeaderable);
}

// The value is accepted but ignored; m_bIsLeaderable stays as it is.
STDMETHODIMP GraphicLeader::put_IsLeaderable(VARIANT_BOOL) { return S_OK; }

STDMETHODIMP GraphicLeader::get_IsLeadered(VARIANT_BOOL* isLeadered) { return records::GetValue(m_bIsLeadered, isLeadered); }

STDMETHODIMP GraphicLeader::put_IsLeadered(VARIANT_BOOL isLeadered) {
  m_bIsLeadered = isLeadered;
  return S_OK;
}

STDMETHODIMP GraphicLeader::get_SideToCenterDistance(double*) { return S_OK; }

STDMETHODIMP GraphicLeader::Draw(IDisplay*, ITrackCancel*, quolQuadrantEnum) { return S_OK; }

// Custom properties.

STDMETHODIMP GraphicLeader::get_CustomPropertySet(IPropertySet** customPropertySet) {
  if (!customPropertySet) return E_POINTER;
  return records::GetInterface(m_ipProperties.p, customPropertySet);
}

STDMETHODIMP GraphicLeader::get_CustomPropertyName(SHORT, BSTR*) { return E_NOTIMPL; }

STDMETHODIMP GraphicLeader::get_CustomPropertyDescription(SHORT, BSTR*) { return E_NOTIMPL; }

STDMETHODIMP GraphicLeader::IsValidValue(BSTR, VARIANT, VARIANT_BOOL*) { return E_NOTIMPL; }

// Transformations.

STDMETHODIMP GraphicLeader::Move(double dx, double dy) {
  return platform::ComInvoke([&] {
    double x = 0, y = 0;
    Elbow(&x, &y);
    PutElbow(x + dx, y + dy);
    m_bIsDirty = VARIANT_TRUE;
    return S_OK;
  });
}

// Only the difference of the two ends counts, not where the vector lies: from (2, 1) to (5, 5) is
// a move by (3, 4).
STDMETHODIMP GraphicLeader::MoveVector(ILine* vector) {
  return platform::ComInvoke([&] {
    ILinePtr along(vector);
    CComPtr<IPoint> from = NewPoint(0, 0), to = NewPoint(0, 0);
    along->QueryCoords(from, to);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    from->QueryCoords(&x0, &y0);
    to->QueryCoords(&x1, &y1);
    return Move(x1 - x0, y1 - y0);
  });
}

// Carries members, figure, line and hull along together, so no refresh is needed. The envelope and
// cached bounds can be scaled in place, because a rectangle parallel to the axes stays one under
// scaling.
STDMETHODIMP GraphicLeader::Scale(IPoint* origin, double sx, double sy) {
  return platform::ComInvoke([&] {
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) MemberAs<ITransform2D>(i)->Scale(origin, sx, sy);
    ITransform2DPtr(m_ipGeometries.p)->Scale(origin, sx, sy);
    if (CComQIPtr<ITransform2D> envelope = m_ipEnvelope.p) envelope->Scale(origin, sx, sy);
    if (CComQIPtr<ITransform2D> bounds = m_ipCurrentBounds.p) bounds->Scale(origin, sx, sy);
    ITransform2DPtr(m_ipGeometry.p)->Scale(origin, sx, sy);
    // Must follow the scaling of the line, which holds the start point.
    LocationChanged();
    ScaleHull(origin, sx, sy);
    return S_OK;
  });
}

// Turns members, figure, line and hull about the origin. An envelope stays parallel to the axes
// and cannot be turned with them, so it is read anew from the turned figure, and the cached bounds
// are dropped to be worked out when next asked for.
STDMETHODIMP GraphicLeader::Rotate(IPoint* origin, double angle) {
  return platform::ComInvoke([&] {
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) MemberAs<ITransform2D>(i)->Rotate(origin, angle);
    ITransform2DPtr(m_ipGeometries.p)->Rotate(origin, angle);
    ITransform2DPtr(m_ipGeometry.p)->Rotate(origin, angle);
    LocationChanged();
    CComPtr<IEnvelope> envelope;
    m_ipGeometries->get_Envelope(&envelope);
    if (envelope) m_ipEnvelope = envelope;
    m_ipCurrentBounds.Release();
    RotateHull(origin, angle);
    return S_OK;
  });
}

STDMETHODIMP GraphicLeader::Transform(vexoTransformDirection, ITransformation*) { return E_NOTIMPL; }
