/*
 * Keeps an ordered group of graphics twice over: in a host array, and in a parallel list of
 * entries with each member's identity, interfaces and last known location. Both have to change
 * together and in the same order. Watched members have their moves counted, so that searches and
 * the mean can use kept locations until the count shows them stale. UpdateHull records what a hull
 * needs, and the outline is built from that record when first wanted. Bounds are cached once they
 * are not empty, and image output starts from them, refreshing the group if there are none yet.
 */
#include "core/decluttering/GraphicGroup.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "core/export/ImageExporterChoice.h"
#include "core/export/GraphicImageOutput.h"
#include "core/style/HostObject.h"
#include "platform/atl/ComCall.h"
#include "platform/ole/OlePicture.h"

namespace {

// A two-member hull is the segment between them buffered by this share of its length.
constexpr double kSegmentHullShare = 0.1;
// A stack exported without a scale factor leaves this share of its height per member as a margin.
constexpr double kStackMarginShare = 0.125;
// A stack's margin goes on all sides while 1.5 heights and both margins are wider than the stack.
constexpr double kStackMarginHeights = 1.5;
// The largest pixel size that fits a device frame.
constexpr double kGroupMaxPixels = 2147483647.0;

bool GroupIsEmpty(IGeometry* geometry) {
  // Starts as true, so a geometry that gives no answer counts as empty.
  VARIANT_BOOL empty = VARIANT_TRUE;
  geometry->get_IsEmpty(&empty);
  return empty != VARIANT_FALSE;
}

CComPtr<IEnvelope> NewGroupEnvelope() { return NewHostObject<IEnvelope>(CLSID_Envelope); }

}  // namespace

// The hull starts with a hollow fill, so it shows as an outline and leaves the members visible
// until another symbol is set.
HRESULT GraphicGroup::ConstructGroup() {
  return platform::ComInvoke([&] {
    platform::CreateAndRun(CLSID_Array, IID_IArray, reinterpret_cast<void**>(&m_ipGraphics));
    platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&m_ipEnvelope));
    CComPtr<ISimpleFillSymbol> hull = NewHostObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
    hull->put_Style(vexoSFSHollow);
    m_ipHullFillSymbol = CComQIPtr<IFillSymbol>(hull.p);
    if (!m_ipHullFillSymbol) return E_POINTER;
    return S_OK;
  });
}

// The members go first, while the array still exists, so that their watches end. Afterwards the
// missing array makes MemberCount answer 0 and EntryAt null.
void GraphicGroup::ReleaseGroup() {
  RemoveAllMembers();
  m_ipGraphics.Release();
  m_ipHullFillSymbol.Release();
  m_ipHull.Release();
  m_pendingHullLocations.clear();
  m_bHullPending = false;
  m_ipEnvelope.Release();
  m_ipCurrentBounds.Release();
}

LONG GraphicGroup::MemberCount() const { return m_ipGraphics ? static_cast<LONG>(m_members.size()) : 0; }

CComPtr<IUnknown> GraphicGroup::Member(LONG index) const {
  const MemberEntry* entry = EntryAt(index);
  return entry ? entry->identity : CComPtr<IUnknown>();
}

// Answers null for an index out of range. The pointer leads into the member list and does not
// survive adding, removing or reordering members.
const GraphicGroup::MemberEntry* GraphicGroup::EntryAt(LONG index) const {
  if (!m_ipGraphics || index < 0 || static_cast<size_t>(index) >= m_members.size()) return nullptr;
  return &m_members[static_cast<size_t>(index)];
}

GraphicGroup::MemberEntry GraphicGroup::EntryOf(IUnknown* member) {
  MemberEntry entry;
  if (!member) return entry;
  // COM guarantees one IUnknown pointer per object, whichever interface is asked, so this pointer
  // is what members are compared by. The other interfaces are kept to spare a query at each use;
  // one that the member lacks stays null.
  member->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&entry.identity));
  member->QueryInterface(IID_ICachedGraphic, reinterpret_cast<void**>(&entry.cached));
  member->QueryInterface(IID_ILeaderable, reinterpret_cast<void**>(&entry.leaderable));
  member->QueryInterface(IID_IStackable, reinterpret_cast<void**>(&entry.stackable));
  member->QueryInterface(IID_IGroupLocation, reinterpret_cast<void**>(&entry.location));
  member->QueryInterface(IID_IGraphicStack, reinterpret_cast<void**>(&entry.stack));
  entry.feGraphic = IFEGraphicPtr(entry.cached.p) != nullptr;
  // Watched, the member's moves are counted, and the group keeps its location.
  if (CComQIPtr<IGroupLocationWatch> watch{member}) entry.watched = SUCCEEDED(watch->Watch(1));
  ReadLocation(entry);
  return entry;
}

// Takes back the count that EntryOf added. An entry whose Watch call failed was never counted and
// must not be subtracted.
void GraphicGroup::Unwatch(const MemberEntry& entry) {
  if (!entry.watched) return;
  if (CComQIPtr<IGroupLocationWatch> watch{entry.identity.p}) watch->Watch(-1);
}

// Unwatched entries keep no location, since nothing would tell that it had gone stale; their
// readers ask the member itself. The plain location and the point are kept apart because
// MembersNear uses the first and MeanLocation the second.
void GraphicGroup::ReadLocation(MemberEntry& entry) {
  if (!entry.watched) return;
  entry.located = entry.location && entry.location->QueryLocation(&entry.x, &entry.y) == S_OK;
  entry.pointed = entry.cached && LiveEntryPoint(entry, &entry.isPoint, &entry.pointX, &entry.pointY);
  if (!entry.cached) entry.isPoint = false;
}

// Rereads all watched members when the shared move count has gone past the one last seen. The
// change counter is raised as well, which discards the running sums of MeanLocation. The count is
// noted only after the rereading, when the entries are current.
void GraphicGroup::KeepLocations() const {
  if (GroupLocationIndex::Followed(m_locationsSeen)) return;
  ++m_entriesChanged;
  for (MemberEntry& entry : m_members) ReadLocation(entry);
  m_locationsSeen = GroupLocationIndex::Moves();
}

// Refreshes just the entries of the reported member, sparing a full reread. A member that occurs
// twice has both entries refreshed.
STDMETHODIMP GraphicGroup::MemberMoved(IUnknown* member) {
  CComPtr<IUnknown> identity;
  if (member) member->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  for (MemberEntry& entry : m_members)
    if (identity && entry.identity == identity) ReadLocation(entry), ++m_entriesChanged;
  return S_OK;
}

HRESULT GraphicGroup::AppendMember(IUnknown* member) {
  if (!m_ipGraphics) return E_POINTER;
  const HRESULT added = m_ipGraphics->Add(member);
  // The array comes first, and the entry follows only if it accepted the member, so the two stay
  // in step. The change counter is deliberately left alone here: a single append is what lets
  // MeanLocation continue its sums.
  if (SUCCEEDED(added)) m_members.push_back(EntryOf(member));
  return added;
}

HRESULT GraphicGroup::InsertMember(LONG index, IUnknown* member) {
  if (!m_ipGraphics) return E_POINTER;
  const HRESULT inserted = m_ipGraphics->Insert(index, member);
  // Unlike an append, an insertion shifts later members, so sums over the first entries no longer
  // match and the counter is raised.
  if (SUCCEEDED(inserted)) m_members.insert(m_members.begin() + index, EntryOf(member)), ++m_entriesChanged;
  return inserted;
}

HRESULT GraphicGroup::RemoveMemberAt(LONG index) {
  if (!m_ipGraphics) return E_POINTER;
  // The array judges the index; only after it has accepted the removal is the same index used on
  // the entry list.
  const HRESULT removed = m_ipGraphics->Remove(index);
  if (FAILED(removed)) return removed;
  Unwatch(m_members[static_cast<size_t>(index)]);
  m_members.erase(m_members.begin() + index);
  ++m_entriesChanged;
  return removed;
}

void GraphicGroup::RemoveAllMembers() {
  if (m_ipGraphics) m_ipGraphics->RemoveAll();
  // Released after the array forgot them.
  std::vector<MemberEntry> members = std::move(m_members);
  m_members.clear();
  ++m_entriesChanged;
  for (const MemberEntry& entry : members) Unwatch(entry);
}

// Takes a complete new order of the present members. Everything is checked before anything
// changes: a wrong length, a stranger or a repeated member gives false and leaves the group as it
// was.
bool GraphicGroup::PermuteMembers(const std::vector<IUnknown*>& order) {
  if (!m_ipGraphics || order.size() != m_members.size()) return false;
  std::vector<MemberEntry> permuted;
  permuted.reserve(order.size());
  std::unordered_map<IUnknown*, size_t> positions;
  // A member held twice is recorded at its first position only, so its second appearance in the
  // order finds that position taken and the whole order is refused.
  for (size_t i = 0; i < m_members.size(); ++i) positions.emplace(m_members[i].identity.p, i);
  std::vector<bool> taken(m_members.size(), false);
  for (IUnknown* member : order) {
    CComPtr<IUnknown> identity;
    if (member) member->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
    const auto found = positions.find(identity.p);
    if (found == positions.end() || taken[found->second]) return false;
    taken[found->second] = true;
    permuted.push_back(m_members[found->second]);
  }
  m_ipGraphics->RemoveAll();
  for (const MemberEntry& entry : permuted) platform::ThrowIfFailed(m_ipGraphics->Add(entry.identity));
  // The entries are moved along instead of being made anew, so the watches carry on without being
  // ended and started again.
  m_members = std::move(permuted);
  ++m_entriesChanged;
  return true;
}

STDMETHODIMP GraphicGroup::IndexOf(IUnknown* graphic, LONG* position) {
  // A graphic that is not in the group gives position -1 and still succeeds.
  if (!position) return E_POINTER;
  *position = FindMember(graphic);
  return S_OK;
}

// A coarse filter that tests a square, not a circle: with a reach of 10 around the origin, a
// member at (9, 9) is listed although it lies about 12.7 away, while one at (11, 0) is not.
// Members without a known location are listed too, so the caller has to do the exact test.
STDMETHODIMP GraphicGroup::MembersNear(double x, double y, double reach, std::vector<LONG>* positions) {
  if (!positions) return E_POINTER;
  positions->clear();
  return platform::ComInvoke([&] {
    KeepLocations();
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) {
      const MemberEntry& entry = m_members[static_cast<size_t>(i)];
      double mx = entry.x, my = entry.y;
      const bool located =
          entry.watched ? entry.located : entry.location && entry.location->QueryLocation(&mx, &my) == S_OK;
      if (located && (std::fabs(mx - x) > reach || std::fabs(my - y) > reach)) continue;
      positions->push_back(i);
    }
    return S_OK;
  });
}

LONG GraphicGroup::FindMember(IUnknown* graphic) const {
  CComPtr<IUnknown> identity;
  if (graphic) graphic->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  // Null has no identity and must not match an entry that was made from a null member.
  if (!identity) return -1;
  const LONG count = MemberCount();
  for (LONG i = 0; i < count; ++i)
    if (m_members[static_cast<size_t>(i)].identity == identity) return i;
  return -1;
}

bool GraphicGroup::PointCoords(IGeometry* geometry, double* x, double* y) {
  CComQIPtr<IPoint> point(geometry);
  if (!point || GroupIsEmpty(point)) return false;
  point->QueryCoords(x, y);
  return true;
}

// The result and isPoint answer different questions: isPoint says that the location is a point,
// the result that it also has usable coordinates. An empty point gives true for the first and
// false for the second. The coordinates count only when the result is true.
bool GraphicGroup::MemberPoint(ICachedGraphic* member, bool* isPoint, double* x, double* y) {
  // A force-element graphic's location is its geometry, read in place; any other member hands out a copy.
  if (IFEGraphicPtr graphic = member) {
    if (IGroupLocationPtr location = member) {
      const bool point = location->QueryLocation(x, y) == S_OK;
      if (isPoint) *isPoint = point;
      return point && !std::isnan(*x) && !std::isnan(*y);
    }
  }
  IGeometryPtr geometry;
  member->get_Geometry(&geometry);
  if (isPoint) *isPoint = IPointPtr(geometry) != nullptr;
  return PointCoords(geometry, x, y);
}

// The entry has to be a reference into the member list: KeepLocations may refresh that list, and
// the values are read from the entry afterwards. A copy would still show the old location.
bool GraphicGroup::EntryPoint(const MemberEntry& entry, bool* isPoint, double* x, double* y) const {
  if (!entry.cached) platform::ThrowComError(E_POINTER);
  if (!entry.watched) return LiveEntryPoint(entry, isPoint, x, y);
  KeepLocations();
  if (isPoint) *isPoint = entry.isPoint;
  *x = entry.pointX;
  *y = entry.pointY;
  return entry.pointed;
}

// Gives the answer of MemberPoint, but through the interfaces already held in the entry, without
// querying for them again.
bool GraphicGroup::LiveEntryPoint(const MemberEntry& entry, bool* isPoint, double* x, double* y) {
  if (!entry.feGraphic || !entry.location) return MemberPoint(entry.cached, isPoint, x, y);
  const bool point = entry.location->QueryLocation(x, y) == S_OK;
  if (isPoint) *isPoint = point;
  return point && !std::isnan(*x) && !std::isnan(*y);
}

// Averages the members that have a usable point and skips the others; without a single one the
// result is false and the coordinates stay untouched.
bool GraphicGroup::MeanLocation(double* x, double* y) const {
  double sumX = 0, sumY = 0;
  LONG points = 0;
  const auto count = static_cast<size_t>(MemberCount());
  // Watched entries read their kept locations, which the first one's reading keeps first.
  if (count > 0 && m_members.front().watched) KeepLocations();
  const uint64_t changes = m_entriesChanged;
  size_t from = 0;
  // If exactly one member was appended since the last call and nothing else changed, just that one
  // is added. After a sum over 3 members, a group of 4 starts at index 3; two appends between
  // calls make it start over.
  if (m_meanSums.members > 0 && m_meanSums.members + 1 == count && m_meanSums.changes == changes)
    from = m_meanSums.members, sumX = m_meanSums.x, sumY = m_meanSums.y, points = m_meanSums.points;
  bool watched = true;
  for (size_t i = from; i < count; ++i) {
    const MemberEntry& entry = m_members[i];
    watched = watched && entry.watched;
    double px = 0, py = 0;
    if (!EntryPoint(entry, nullptr, &px, &py)) continue;
    sumX += px;
    sumY += py;
    ++points;
  }
  // The sums are kept only if all members are watched and none was reread during the loop.
  // Otherwise a later move could go unnoticed and the next call would continue from outdated sums.
  m_meanSums = watched && m_entriesChanged == changes ? MeanSums{changes, count, sumX, sumY, points} : MeanSums{};
  if (points == 0) return false;
  *x = sumX / points;
  *y = sumY / points;
  return true;
}

// Hull.

STDMETHODIMP GraphicGroup::get_ShouldDrawHull(VARIANT_BOOL* shouldDrawHull) {
  if (!shouldDrawHull) return E_POINTER;
  *shouldDrawHull = m_bShouldDrawHull;
  return S_OK;
}

STDMETHODIMP GraphicGroup::put_ShouldDrawHull(VARIANT_BOOL shouldDrawHull) {
  m_bShouldDrawHull = shouldDrawHull;
  return S_OK;
}

STDMETHODIMP GraphicGroup::get_HullSymbol(IFillSymbol** hullSymbol) {
  if (!hullSymbol) return E_POINTER;
  // What the caller's pointer holds is released before it is overwritten, so it has to come in as
  // null or as a reference the caller owns.
  if (*hullSymbol) (*hullSymbol)->Release();
  *hullSymbol = m_ipHullFillSymbol;
  if (*hullSymbol) (*hullSymbol)->AddRef();
  return S_OK;
}

STDMETHODIMP GraphicGroup::putref_HullSymbol(IFillSymbol* hullSymbol) {
  if (hullSymbol != m_ipHullFillSymbol) m_ipHullFillSymbol = hullSymbol;
  return S_OK;
}

STDMETHODIMP GraphicGroup::get_HullBufferDistance(double* hullBufferDistance) {
  if (!hullBufferDistance) return E_POINTER;
  *hullBufferDistance = m_dHullBufferDistance;
  return S_OK;
}

// Takes effect with the next UpdateHull; a hull already pending keeps the distance recorded with
// it.
STDMETHODIMP GraphicGroup::put_HullBufferDistance(double hullBufferDistance) {
  m_dHullBufferDistance = hullBufferDistance;
  return S_OK;
}

// Records the locations and the buffer distance of this moment and leaves the costly geometry work
// to BuildPendingHull. It runs at once only if the hull is to be drawn; otherwise the first draw,
// scaling or rotation triggers it.
void GraphicGroup::UpdateHull() {
  m_bHullPending = false;
  m_pendingHullLocations.clear();
  const LONG count = MemberCount();
  if (count < 2) {
    m_ipHull.Release();  // a group of one has no outline; an older one would no longer fit
    return;
  }
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr location;
    MemberAs<ICachedGraphic>(i)->get_Geometry(&location);
    m_pendingHullLocations.emplace_back(location.GetInterfacePtr());
  }
  m_dPendingHullBuffer = m_dHullBufferDistance;
  m_bHullPending = true;
  if (m_bShouldDrawHull == VARIANT_TRUE) BuildPendingHull();
}

void GraphicGroup::BuildPendingHull() {
  if (!m_bHullPending) return;
  // The pending state is taken over before any geometry is made, so a build that fails is not
  // repeated on every draw but waits for the next UpdateHull.
  std::vector<CComPtr<IGeometry>> locations = std::move(m_pendingHullLocations);
  m_pendingHullLocations.clear();
  m_bHullPending = false;
  const double buffer = m_dPendingHullBuffer;
  CComPtr<IGeometry> hull;
  // The convex hull of two points is a line without area, so the segment is buffered instead.
  // Members 50 apart get a buffer of 5, and a hull distance of 2 then widens the result by another
  // 2.
  if (locations.size() == 2) {
    CComPtr<IPointCollection> line = NewHostObject<IPointCollection>(CLSID_Polyline);
    for (const CComPtr<IGeometry>& location : locations)
      if (CComQIPtr<IPoint> point = location.p) line->AddPoint(point);
    double length = 0;
    CComQIPtr<ICurve>(line.p)->get_Length(&length);
    CComPtr<IGeometry> lineBuffer;
    if (CComQIPtr<ITopologicalOperator> topology = line.p) topology->Buffer(length * kSegmentHullShare, &lineBuffer);
    if (buffer != 0) {
      ITopologicalOperatorPtr widen(lineBuffer.p);
      if (!widen) platform::ThrowComError(E_POINTER);
      platform::ThrowIfFailed(widen->Buffer(buffer, &hull));
    } else {
      hull = lineBuffer;
    }
  } else {
    // With three or more members, empty locations are left out and the convex hull is taken around
    // the rest.
    CComPtr<IGeometryCollection> points = NewHostObject<IGeometryCollection>(CLSID_Multipoint);
    for (const CComPtr<IGeometry>& location : locations)
      if (location && !GroupIsEmpty(location)) points->AddGeometry(location);
    ITopologicalOperatorPtr topology(points.p);
    if (!topology) platform::ThrowComError(E_POINTER);
    platform::ThrowIfFailed(topology->ConvexHull(&hull));
    if (buffer != 0) {
      ITopologicalOperatorPtr widen(hull.p);
      if (!widen) platform::ThrowComError(E_POINTER);
      CComPtr<IGeometry> widened;
      platform::ThrowIfFailed(widen->Buffer(buffer, &widened));
      hull = widened;
    }
  }
  m_ipHull = hull;
}

// A pending hull is built first, because it rests on locations recorded before the scaling. Built
// later, it would miss the scaling and no longer fit the members.
void GraphicGroup::ScaleHull(IPoint* origin, double sx, double sy) {
  BuildPendingHull();
  if (CComQIPtr<ITransform2D> hull = m_ipHull.p) hull->Scale(origin, sx, sy);
}

void GraphicGroup::RotateHull(IPoint* origin, double angle) {
  BuildPendingHull();
  if (CComQIPtr<ITransform2D> hull = m_ipHull.p) hull->Rotate(origin, angle);
}

STDMETHODIMP GraphicGroup::DrawHull(IDisplay* display) {
  return platform::ComInvoke([&] {
    BuildPendingHull();
    if (!m_ipHull) return S_OK;
    // A stack of one shows no hull, even if one is still held from before.
    if (m_eKind == Kind::Stack && MemberCount() <= 1) return S_OK;
    if (GroupIsEmpty(m_ipHull)) return S_OK;
    // Without a symbol the display would draw with whatever symbol it was given last.
    CComQIPtr<ISymbol> symbol(m_ipHullFillSymbol.p);
    if (!symbol) return S_OK;
    IDisplayPtr target(display);
    target->SetSymbol(symbol);
    // The hull may be a polygon or a plain envelope, and each needs its own drawing call; other
    // geometry is not drawn.
    if (CComQIPtr<IPolygon> polygon = m_ipHull.p) {
      target->DrawPolygon(polygon);
    } else if (CComQIPtr<IEnvelope> envelope = m_ipHull.p) {
      target->DrawRectangle(envelope);
    }
    return S_OK;
  });
}

// Callout lines.

STDMETHODIMP GraphicGroup::DrawLine(IDisplay* display) {
  return platform::ComInvoke([&] {
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) MemberAs<IGraphicCallout>(i)->DrawLine(display);
    return S_OK;
  });
}

STDMETHODIMP GraphicGroup::putref_LineSymbol(ILineSymbol* lineSymbol) {
  return platform::ComInvoke([&] {
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) MemberAs<IGraphicCallout>(i)->putref_LineSymbol(lineSymbol);
    return S_OK;
  });
}

STDMETHODIMP GraphicGroup::put_ShouldDrawLine(VARIANT_BOOL shouldDrawLine) {
  return platform::ComInvoke([&] {
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) MemberAs<IGraphicCallout>(i)->put_ShouldDrawLine(shouldDrawLine);
    return S_OK;
  });
}

// True as soon as one member draws its line, which also ends the search; an empty group answers
// false.
STDMETHODIMP GraphicGroup::get_ShouldDrawLine(VARIANT_BOOL* shouldDrawLine) {
  if (!shouldDrawLine) return E_POINTER;
  *shouldDrawLine = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    const LONG count = MemberCount();
    for (LONG i = 0; i < count && *shouldDrawLine != VARIANT_TRUE; ++i)
      MemberAs<IGraphicCallout>(i)->get_ShouldDrawLine(shouldDrawLine);
    return S_OK;
  });
}

// Extent.

STDMETHODIMP GraphicGroup::QueryBounds(IDisplay* display, IEnvelope** bounds) {
  // The caller supplies the envelope to be filled; none is created here.
  if (!bounds || !*bounds) return E_POINTER;
  return platform::ComInvoke([&] {
    IEnvelope* target = *bounds;
    if (m_ipCurrentBounds) {
      double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
      m_ipCurrentBounds->QueryCoords(&xMin, &yMin, &xMax, &yMax);
      target->PutCoords(xMin, yMin, xMax, yMax);
      return S_OK;
    }
    DetermineCurrentExtent(display, target);
    // Empty bounds are not built yet: they are asked for again next time.
    if (GroupIsEmpty(target)) return S_OK;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    target->QueryCoords(&xMin, &yMin, &xMax, &yMax);
    // The cache gets an envelope of its own, because the caller may go on to change the one it
    // passed in.
    CComPtr<IEnvelope> cached = NewGroupEnvelope();
    cached->PutCoords(xMin, yMin, xMax, yMax);
    m_ipCurrentBounds = cached;
    return S_OK;
  });
}

// Starts from the group's own envelope. Only a leader adds its members' bounds, asking each of
// them on the display.
void GraphicGroup::DetermineCurrentExtent(IDisplay* display, IEnvelope* bounds) {
  CComQIPtr<IClone> copy(bounds);
  if (copy && m_ipEnvelope) {
    copy->Assign(CComQIPtr<IClone>(m_ipEnvelope.p));
  } else {
    bounds->SetEmpty();
  }
  if (m_eKind != Kind::Leader) return;
  CComPtr<IEnvelope> scratch = NewGroupEnvelope();
  const LONG count = MemberCount();
  for (LONG i = 0; i < count; ++i) {
    // The scratch envelope is reused, so it is emptied each time; a member that fills nothing in
    // would otherwise add its predecessor's bounds again.
    scratch->SetEmpty();
    IEnvelope* target = scratch;
    MemberAs<ICachedGraphic>(i)->QueryBounds(display, &target);
    bounds->Union(scratch);
  }
}

// Bounds may be missing just because the group was not built yet, so it is refreshed once and
// asked again. False means that it has no extent even then.
bool GraphicGroup::BuiltBounds(IDisplay* display, IEnvelope* bounds) {
  ICachedGraphic* self = this;
  IEnvelope* target = bounds;
  self->QueryBounds(display, &target);
  if (!GroupIsEmpty(bounds)) return true;
  self->Refresh(display);
  self->QueryBounds(display, &target);
  return !GroupIsEmpty(bounds);
}

// Image output.

STDMETHODIMP GraphicGroup::ExportToFile(IDisplay* display, BSTR fileName, IEnvelope* extent,
                                        LONG symbolHeightInPixels, LONG imageHeight, LONG imageWidth, double scaleBy,
                                        double resolution, VARIANT_BOOL outputWorldFile, VARIANT_BOOL* succeeded) {
  if (!succeeded) return E_POINTER;
  *succeeded = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    return ExportGroup(display, fileName, extent, symbolHeightInPixels, imageHeight, imageWidth, scaleBy,
                       resolution, outputWorldFile, succeeded);
  });
}

HRESULT GraphicGroup::ExportGroup(IDisplay* display, BSTR fileName, IEnvelope* extent, LONG symbolHeightInPixels,
                                  LONG imageHeight, LONG imageWidth, double scaleBy, double resolution,
                                  VARIANT_BOOL outputWorldFile, VARIANT_BOOL* succeeded) {
  // The length comes from the BSTR itself, and SysStringLen gives 0 for null, so a missing name
  // becomes an empty string.
  const std::wstring name(fileName ? fileName : L"", SysStringLen(fileName));
  IExportPtr exporter(ImageExporterFor(name.c_str()).p);
  // A file name without an exporter, like a group without extent, is no error: the call succeeds
  // and the caller learns from the succeeded flag that nothing was written.
  if (!exporter) return S_OK;

  CComPtr<IEnvelope> bounds = NewGroupEnvelope();
  if (!BuiltBounds(display, bounds)) return S_OK;
  double width = 0, height = 0;
  bounds->get_Width(&width);
  bounds->get_Height(&height);
  // A group without height cannot be brought to a symbol height.
  if (!(height > 0) || !(width > 0) || symbolHeightInPixels <= 0) return S_OK;
  const double ratio = symbolHeightInPixels / height;
  // A group 200 wide and 50 high, exported 100 pixels high, has a ratio of 2 and comes to 400 by
  // 100 pixels. The tests are written as negations so that a NaN is turned away as well.
  if (!(ratio * width <= kGroupMaxPixels) || !(ratio * height <= kGroupMaxPixels)) return S_OK;

  // The caller's extent stays as it was: the margins widen a copy of it.
  CComPtr<IEnvelope> worldBox = NewGroupEnvelope();
  CComQIPtr<IClone>(worldBox.p)->Assign(CComQIPtr<IClone>(extent ? extent : bounds.p));
  if (m_eKind == Kind::Stack && !(scaleBy > 0)) {
    // Four members with a height of 20 give a margin of 10. The limit is then 1.5 * 20 + 2 * 10 =
    // 50: a stack 40 wide is widened on all sides, one 60 wide only above and below.
    const double margin = height * kStackMarginShare * MemberCount();
    if (kStackMarginHeights * height + 2 * margin > width) {
      worldBox->Expand(margin, margin, VARIANT_FALSE);
    } else {
      worldBox->Expand(0, margin, VARIANT_FALSE);
    }
  }
  graphicimage::ImageFile file;
  file.fileName = fileName;
  file.resolution = resolution;
  file.imageHeight = imageHeight;
  file.imageWidth = imageWidth;
  file.outputWorldFile = outputWorldFile;
  // What the members answer when drawn is not looked at.
  if (graphicimage::WriteGraphicImage(exporter, bounds, file, worldBox, symbolHeightInPixels, scaleBy,
                                      [this](IDisplay* on) {
                                        static_cast<ICachedGraphic*>(this)->Draw(on, nullptr);
                                        return S_OK;
                                      }))
    *succeeded = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP GraphicGroup::DrawToDIB(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                                     OLE_HANDLE* bitmap) {
  if (!bitmap || !backColor) return E_POINTER;
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  return platform::ComInvoke([&] { return RenderGroup(display, width, height, expand, backColor, bitmap); });
}

HRESULT GraphicGroup::RenderGroup(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                                  OLE_HANDLE* bitmap) {
  CComPtr<IEnvelope> worldBox = NewGroupEnvelope();
  // Without bounds there is nothing to render, and here, unlike in the file export, that is a
  // failure.
  if (!BuiltBounds(display, worldBox)) return E_FAIL;
  double boxWidth = 0, boxHeight = 0;
  worldBox->get_Width(&boxWidth);
  worldBox->get_Height(&boxHeight);
  // Makes the box square around its centre by growing the shorter side. A box of 40 by 10 gains 15
  // above and 15 below and becomes 40 by 40.
  if (boxWidth > boxHeight) worldBox->Expand(0, (boxWidth - boxHeight) * 0.5, VARIANT_FALSE);
  if (boxWidth < boxHeight) worldBox->Expand((boxHeight - boxWidth) * 0.5, 0, VARIANT_FALSE);
  // The expansion is a ratio, so 0 stands for no expansion and is skipped; applied as a factor it
  // would shrink the box to nothing.
  if (expand != 0 || std::isnan(expand)) worldBox->Expand(expand, expand, VARIANT_TRUE);
  *bitmap = static_cast<OLE_HANDLE>(graphicimage::RenderBitmap(
      [this](IDisplay* on) {
        static_cast<ICachedGraphic*>(this)->Draw(on, nullptr);
        return S_OK;
      },
      worldBox, width, height, backColor));
  return S_OK;
}

STDMETHODIMP GraphicGroup::DrawToPicture(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                                         IPictureDisp** picture) {
  if (!picture) return E_POINTER;
  OLE_HANDLE bitmap = 0;
  // DrawToDIB checks the sizes and the colour, so its failures are passed on before a picture is
  // made.
  const HRESULT hr = DrawToDIB(display, width, height, expand, backColor, &bitmap);
  if (FAILED(hr)) return hr;
  return graphicimage::PictureOf(bitmap, picture);
}

// Counts the watchers instead of setting a flag, since several groups may hold the same graphic;
// each adds 1 and later takes it back with -1.
STDMETHODIMP GraphicGroup::Watch(LONG delta) {
  m_lLocationWatchers += delta;
  return S_OK;
}

void GraphicGroup::LocationChanged() {
  // With nobody watching, no kept location depends on this group and the shared count can stay as
  // it is.
  if (m_lLocationWatchers <= 0) return;
  // The group's own move leaves its members where they stood.
  const bool followed = GroupLocationIndex::Followed(m_locationsSeen);
  GroupLocationIndex::CountMove();
  // If the kept locations were current before the move was counted, they still are, so the new
  // count is noted and a needless reread avoided. If they were already stale, the old count stays
  // and the next KeepLocations rereads them.
  if (followed) m_locationsSeen = GroupLocationIndex::Moves();
}
