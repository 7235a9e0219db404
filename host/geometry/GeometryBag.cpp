/*
 * Answers most geometry calls by asking each member for the matching COM interface and folding the
 * replies into one result. MembersExtent feeds the envelope calls and the default tolerance, while
 * QueryVertices flattens the members into the vertex list that Buffer and ConvexHull pass to
 * GeosEngine. Assign, Load and Deserialize fill a local vector first and replace m_members only
 * after the reading has succeeded, then rewind the cursor used by Next. Save, Load and GetSizeMax
 * share one byte layout and have to change together.
 */
#include "host/geometry/GeometryBag.h"

#include <algorithm>

#include "host/geometry/VertexCollector.h"
#include "host/geometry/com/ComSupport.h"
#include "host/geometry/com/GeometryServices.h"
#include "host/geometry/com/GeometryXml.h"
#include "host/geometry/com/OperatorServices.h"
#include "host/geometry/engine/GeosEngine.h"
#include "host/geometry/model/ByteStream.h"
#include "host/geometry/model/PartsModel.h"
#include "platform/atl/ComBSTR.h"

QUOL_SMARTPTR(IPersistStream);

namespace hostgeom {
namespace {

// Save writes this number first and Load accepts no other. A change of layout needs a new number,
// and older streams are then refused unless Load learns to read both.
constexpr int32_t kStreamVersion = 1;
constexpr int32_t kMaxMembers = 10000000;

// VARIANT_TRUE is -1, not 1, so a plain cast from bool would fail tests such as the ==
// VARIANT_TRUE in AnyMember.
VARIANT_BOOL Bool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

// A member that cannot be persisted gives E_FAIL, so GetSizeMax refuses the same bags that Save
// refuses.
HRESULT MemberSize(IUnknown* member, ULARGE_INTEGER& size) {
  auto persist = QueryOrNull<IPersistStream>(member);
  if (!persist) return E_FAIL;
  return persist->GetSizeMax(&size);
}

}  // namespace

STDMETHODIMP GeometryBag::get_GeometryType(vexoGeometryType* type) {
  if (!type) return E_POINTER;
  *type = vexoGeometryBag;
  return S_OK;
}

// The comparison relies on the enumerators rising with dimension. A bag with a point and a polygon
// reports the polygon's value; an empty bag reports vexoGeometryNoDimension, and a member whose
// call fails is ignored.
STDMETHODIMP GeometryBag::get_Dimension(vexoGeometryDimension* dimension) {
  if (!dimension) return E_POINTER;
  vexoGeometryDimension highest = vexoGeometryNoDimension;
  for (const IGeometryPtr& g : m_members) {
    vexoGeometryDimension d = vexoGeometryNoDimension;
    if (SUCCEEDED(g->get_Dimension(&d)) && d > highest) highest = d;
  }
  *dimension = highest;
  return S_OK;
}

STDMETHODIMP GeometryBag::get_SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  *reference = m_spatialReference;
  // Assigning the smart pointer to a raw pointer adds no reference, so the caller's own one is
  // taken here. A bag without a spatial reference returns null with S_OK.
  if (*reference) (*reference)->AddRef();
  return S_OK;
}

// Changes only the label on the bag. Members keep their own references and coordinates; Project is
// the call that converts them.
STDMETHODIMP GeometryBag::putref_SpatialReference(ISpatialReference* reference) {
  m_spatialReference = reference;
  return S_OK;
}

STDMETHODIMP GeometryBag::get_IsEmpty(VARIANT_BOOL* isEmpty) {
  if (!isEmpty) return E_POINTER;
  bool empty = true;
  for (const IGeometryPtr& g : m_members) {
    // Starts as true and is trusted only on success, so a member that cannot answer does not make
    // the bag non-empty.
    VARIANT_BOOL e = VARIANT_TRUE;
    if (SUCCEEDED(g->get_IsEmpty(&e)) && e == VARIANT_FALSE) empty = false;
  }
  *isEmpty = Bool(empty);
  return S_OK;
}

// Releases the members but keeps the spatial reference and the Z flag.
STDMETHODIMP GeometryBag::SetEmpty() {
  m_members.clear();
  m_cursor = 0;
  return S_OK;
}

// Unites the members' boxes: (0,0)-(10,5) and (8,-2)-(12,3) give (0,-2)-(12,5). One scratch
// envelope is refilled for each member, which avoids creating a COM object every time. If it
// cannot be created, the result is the empty box.
Box GeometryBag::MembersExtent() const {
  Box box;
  IEnvelopePtr scratch;
  if (FAILED(NewEnvelope(Box(), nullptr, &scratch))) return box;
  for (const IGeometryPtr& g : m_members) {
    if (FAILED(g->QueryEnvelope(scratch))) continue;
    // Z starts as NaN because the two Z reads below are not checked. NaN in X or Y marks an empty
    // member, which must not reach the box.
    double x0, y0, x1, y1, z0 = kNaN, z1 = kNaN;
    if (FAILED(scratch->QueryCoords(&x0, &y0, &x1, &y1)) || std::isnan(x0) || std::isnan(y0)) continue;
    scratch->get_ZMin(&z0);
    scratch->get_ZMax(&z1);
    box.Include(Vec2{x0, y0});
    box.Include(Vec2{x1, y1});
    box.IncludeZ(z0);
    box.IncludeZ(z1);
  }
  return box;
}

// Fills an envelope the caller owns and leaves its spatial reference alone, whereas get_Envelope
// creates one with the bag's reference. Z is written only after the XY bounds were accepted.
STDMETHODIMP GeometryBag::QueryEnvelope(IEnvelope* envelope) {
  if (!envelope) return E_POINTER;
  Box box = MembersExtent();
  if (box.IsEmpty()) return envelope->SetEmpty();
  HRESULT hr = envelope->PutCoords(box.xmin, box.ymin, box.xmax, box.ymax);
  if (SUCCEEDED(hr)) {
    envelope->put_ZMin(box.zmin);
    envelope->put_ZMax(box.zmax);
  }
  return hr;
}

STDMETHODIMP GeometryBag::get_Envelope(IEnvelope** envelope) {
  if (!envelope) return E_POINTER;
  *envelope = nullptr;
  return NewEnvelope(MembersExtent(), m_spatialReference, envelope);
}

STDMETHODIMP GeometryBag::Project(ISpatialReference* target) {
  if (!target) return S_FALSE;
  // A failing member does not stop the rest; the code of the last failure is what the caller sees.
  HRESULT result = S_OK;
  for (const IGeometryPtr& g : m_members) {
    HRESULT hr = g->Project(target);
    if (FAILED(hr)) result = hr;
  }
  m_spatialReference = target;
  return result;
}

STDMETHODIMP GeometryBag::get_GeometryCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_members.size());
  return S_OK;
}

STDMETHODIMP GeometryBag::get_Geometry(LONG index, IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  *geometry = nullptr;
  // Indexes are zero-based, so with three members 2 is the last valid one. The caller receives the
  // stored object itself with its own reference, not a copy.
  if (index < 0 || index >= static_cast<LONG>(m_members.size())) return E_INVALIDARG;
  *geometry = m_members[static_cast<size_t>(index)];
  (*geometry)->AddRef();
  return S_OK;
}

STDMETHODIMP GeometryBag::AddGeometry(IGeometry* geometry, VARIANT* before, VARIANT* after) {
  if (!geometry) return E_POINTER;
  LONG at = 0;
  // InsertionIndex turns the optional before and after arguments into a position in the current
  // list. If it fails, the list is left as it was.
  HRESULT hr = InsertionIndex(before, after, static_cast<LONG>(m_members.size()), at);
  if (FAILED(hr)) return hr;
  m_members.insert(m_members.begin() + at, IGeometryPtr(geometry));
  return S_OK;
}

STDMETHODIMP GeometryBag::AddGeometryCollection(IGeometryCollection* geometries) {
  if (!geometries) return E_POINTER;
  LONG count = 0;
  HRESULT hr = geometries->get_GeometryCount(&count);
  // Members are gathered here before any is appended, so a failure halfway leaves the bag
  // unchanged. It also lets a bag be added to itself, because the source does not grow while it is
  // read.
  std::vector<IGeometryPtr> added;
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    IGeometryPtr g;
    hr = geometries->get_Geometry(i, &g);
    if (SUCCEEDED(hr) && g) added.push_back(g);
  }
  if (FAILED(hr)) return hr;
  m_members.insert(m_members.end(), added.begin(), added.end());
  return S_OK;
}

STDMETHODIMP GeometryBag::RemoveGeometries(LONG index, LONG count) {
  LONG n = static_cast<LONG>(m_members.size());
  // The range must lie wholly inside the list: with five members, index 3 accepts a count of 2 but
  // not 3. A count of 0 is valid even at the end.
  if (index < 0 || count < 0 || index + count > n) return E_INVALIDARG;
  m_members.erase(m_members.begin() + index, m_members.begin() + index + count);
  // Keeps the cursor within the shorter list. With the cursor at 5 and three members left it
  // becomes 3, and Next reports the end.
  m_cursor = std::min(m_cursor, m_members.size());
  return S_OK;
}

// The cursor belongs to the bag, so everyone enumerating the same object shares it. Call Reset
// before a new pass; the end is signalled by S_FALSE and a null pointer.
STDMETHODIMP GeometryBag::Next(IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  *geometry = nullptr;
  if (m_cursor >= m_members.size()) return S_FALSE;
  *geometry = m_members[m_cursor++];
  (*geometry)->AddRef();
  return S_OK;
}

STDMETHODIMP GeometryBag::Reset() {
  m_cursor = 0;
  return S_OK;
}

// As in the other transforms below, members without ITransform2D stay where they are and single
// results are not reported. An object held twice is moved once per entry, so Move(10, 0) shifts it
// by 20.
STDMETHODIMP GeometryBag::Move(double dx, double dy) {
  for (const IGeometryPtr& g : m_members)
    if (auto t = QueryOrNull<ITransform2D>(g)) t->Move(dx, dy);
  return S_OK;
}

STDMETHODIMP GeometryBag::MoveVector(ILine* vector) {
  if (!vector) return E_POINTER;
  for (const IGeometryPtr& g : m_members)
    if (auto t = QueryOrNull<ITransform2D>(g)) t->MoveVector(vector);
  return S_OK;
}

// Every member gets the same origin, so the bag scales as a whole and the gaps between members
// scale too.
STDMETHODIMP GeometryBag::Scale(IPoint* origin, double sx, double sy) {
  if (!origin) return E_POINTER;
  for (const IGeometryPtr& g : m_members)
    if (auto t = QueryOrNull<ITransform2D>(g)) t->Scale(origin, sx, sy);
  return S_OK;
}

// The shared origin turns the members around one point rather than each around its own centre.
STDMETHODIMP GeometryBag::Rotate(IPoint* origin, double angle) {
  if (!origin) return E_POINTER;
  for (const IGeometryPtr& g : m_members)
    if (auto t = QueryOrNull<ITransform2D>(g)) t->Rotate(origin, angle);
  return S_OK;
}

STDMETHODIMP GeometryBag::Transform(vexoTransformDirection direction, ITransformation* transformation) {
  if (!transformation) return E_POINTER;
  for (const IGeometryPtr& g : m_members)
    if (auto t = QueryOrNull<ITransform2D>(g)) t->Transform(direction, transformation);
  return S_OK;
}

STDMETHODIMP GeometryBag::get_ZAware(VARIANT_BOOL* aware) {
  if (!aware) return E_POINTER;
  *aware = Bool(m_zAware);
  return S_OK;
}

// Sets the bag's own flag only. Members are not touched, just as DropZs acts on the members and
// leaves this flag alone.
STDMETHODIMP GeometryBag::put_ZAware(VARIANT_BOOL aware) {
  m_zAware = aware != VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP GeometryBag::get_ZSimple(VARIANT_BOOL* simple) {
  if (!simple) return E_POINTER;
  // An empty bag is not Z-simple, and one member that lacks IZAware or fails to answer is enough
  // for false.
  bool all = !m_members.empty();
  for (const IGeometryPtr& g : m_members) {
    auto z = QueryOrNull<IZAware>(g);
    VARIANT_BOOL s = VARIANT_FALSE;
    if (!z || FAILED(z->get_ZSimple(&s)) || s == VARIANT_FALSE) all = false;
  }
  *simple = Bool(all);
  return S_OK;
}

STDMETHODIMP GeometryBag::DropZs() {
  for (const IGeometryPtr& g : m_members)
    if (auto z = QueryOrNull<IZAware>(g)) z->DropZs();
  return S_OK;
}

STDMETHODIMP GeometryBag::Clone(IClone** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  IGeometryCollectionPtr copy;
  HRESULT hr = NewBag(m_spatialReference, &copy);
  if (FAILED(hr)) return hr;
  auto target = QueryOrNull<IClone>(copy);
  if (!target) return E_NOINTERFACE;
  // Assign does the copying. If it fails, the smart pointers release the new bag and the caller's
  // pointer stays null.
  hr = target->Assign(static_cast<IClone*>(this));
  if (FAILED(hr)) return hr;
  *clone = target.Detach();
  return S_OK;
}

STDMETHODIMP GeometryBag::Assign(IClone* source) {
  if (!source) return E_POINTER;
  auto bag = QueryOrNull<IGeometryBag>(source);
  auto members = QueryOrNull<IGeometryCollection>(source);
  if (!bag || !members) return E_INVALIDARG;
  // Without this exit, assigning a bag to itself would replace its members with clones, and code
  // holding the old objects would no longer be holding members of the bag.
  if (bag.GetInterfacePtr() == static_cast<IGeometryBag*>(this)) return S_OK;
  LONG count = 0;
  HRESULT hr = members->get_GeometryCount(&count);
  std::vector<IGeometryPtr> copies;
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    IGeometryPtr g;
    hr = members->get_Geometry(i, &g);
    if (FAILED(hr)) break;
    auto c = QueryOrNull<IClone>(g);
    IClonePtr copy;
    // A member whose Clone call fails is shared as well, so it keeps its place in the order.
    if (c && SUCCEEDED(c->Clone(&copy)) && copy) copies.push_back(QueryOrNull<IGeometry>(copy));
    else copies.push_back(g);
  }
  if (FAILED(hr)) return hr;
  ISpatialReferencePtr reference;
  bag->get_SpatialReference(&reference);
  auto z = QueryOrNull<IZAware>(source);
  VARIANT_BOOL aware = VARIANT_FALSE;
  if (z) z->get_ZAware(&aware);
  // Every call that can report failure lies above this point, so a failed Assign leaves the old
  // content in place.
  m_members = std::move(copies);
  m_spatialReference = reference;
  m_zAware = aware != VARIANT_FALSE;
  m_cursor = 0;
  return S_OK;
}

// Compares by position, so the same members in another order are not equal. A mismatch or a
// foreign object is a false answer with S_OK; only a null result pointer is an error.
STDMETHODIMP GeometryBag::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  auto bag = QueryOrNull<IGeometryBag>(other);
  auto members = QueryOrNull<IGeometryCollection>(other);
  if (!bag || !members) return S_OK;
  LONG count = 0;
  if (FAILED(members->get_GeometryCount(&count)) || count != static_cast<LONG>(m_members.size())) return S_OK;
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr g;
    if (FAILED(members->get_Geometry(i, &g))) return S_OK;
    auto mine = QueryOrNull<IClone>(m_members[static_cast<size_t>(i)]);
    auto theirs = QueryOrNull<IClone>(g);
    VARIANT_BOOL same = VARIANT_FALSE;
    // An object shared by both bags is equal without being asked. The test on mine keeps two
    // missing interfaces from matching, and the next line then answers false.
    if (mine.GetInterfacePtr() == theirs.GetInterfacePtr() && mine) continue;
    if (!mine || !theirs || FAILED(mine->IsEqual(theirs, &same)) || same == VARIANT_FALSE) return S_OK;
  }
  *equal = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP GeometryBag::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  return GeometryServices::IsIdentical(static_cast<IClone*>(this), other, identical);
}

STDMETHODIMP GeometryBag::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_GeometryBag;
  return S_OK;
}

STDMETHODIMP GeometryBag::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  // The first pass gathers class identifiers and interfaces, which is what lets an unsavable
  // member be found before the header goes out.
  std::vector<std::pair<CLSID, IPersistStreamPtr>> members;
  for (const IGeometryPtr& g : m_members) {
    auto persist = QueryOrNull<IPersistStream>(g);
    CLSID clsid = CLSID_NULL;
    if (!persist || FAILED(persist->GetClassID(&clsid)))
      return Error(L"A member of the geometry bag cannot be saved.", IID_IPersistStream, E_FAIL);
    members.emplace_back(clsid, persist);
  }
  // The layout is a 4-byte version, a 1-byte Z flag and a 4-byte count, then for each member its
  // class identifier followed by the member's own data.
  ByteWriter header;
  header.I32(kStreamVersion);
  header.U8(m_zAware ? 1 : 0);
  header.I32(static_cast<int32_t>(members.size()));
  HRESULT hr = header.WriteTo(stream);
  for (auto& [clsid, persist] : members) {
    if (FAILED(hr)) break;
    ByteWriter id;
    id.Raw(&clsid, sizeof clsid);
    // The identifier has to reach the stream before the member saves itself, because the member
    // writes straight to the same stream.
    hr = id.WriteTo(stream);
    if (SUCCEEDED(hr)) hr = persist->Save(stream, clearDirty);
  }
  return hr;
}

STDMETHODIMP GeometryBag::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  ByteReader in(stream);
  int32_t version = in.I32();
  // The Ok() test keeps an earlier read error from being replaced by the version error.
  if (in.Ok() && version != kStreamVersion) in.Fail(E_FAIL);
  bool aware = in.U8() != 0;
  int32_t count = in.Count(kMaxMembers);
  std::vector<IGeometryPtr> loaded;
  for (int32_t i = 0; i < count && in.Ok(); ++i) {
    CLSID clsid;
    in.Raw(&clsid, sizeof clsid);
    if (!in.Ok()) break;
    IUnknownPtr member;
    HRESULT hr = NewGeometryByClass(clsid, IID_IUnknown, reinterpret_cast<void**>(&member));
    // Only an unknown class goes on to general COM creation, which serves members from other
    // libraries. Other failures keep their own code.
    if (hr == CLASS_E_CLASSNOTAVAILABLE) hr = platform::CreateAndRun(clsid, IID_IUnknown, reinterpret_cast<void**>(&member));
    auto persist = QueryOrNull<IPersistStream>(member);
    auto geometry = QueryOrNull<IGeometry>(member);
    // Missing interfaces are judged only after a successful creation, so the creation error is not
    // overwritten.
    if (SUCCEEDED(hr) && (!persist || !geometry)) hr = E_FAIL;
    // The member reads from the same stream and must consume exactly what its Save wrote, since
    // the next identifier is read from where it stops.
    if (SUCCEEDED(hr)) hr = persist->Load(stream);
    if (FAILED(hr)) {
      in.Fail(hr);
      break;
    }
    loaded.push_back(geometry);
  }
  // Returning here drops the members loaded so far and leaves the bag's previous content
  // untouched.
  if (!in.Ok()) return in.Result();
  m_members = std::move(loaded);
  m_zAware = aware;
  m_cursor = 0;
  return S_OK;
}

STDMETHODIMP GeometryBag::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  // These are the version, Z flag and count written by Save. Two members of at most 100 bytes each
  // give 9 + 2 * (16 + 100) = 241.
  uint64_t total = 4 + 1 + 4;
  for (const IGeometryPtr& g : m_members) {
    ULARGE_INTEGER member{};
    HRESULT hr = MemberSize(g, member);
    if (FAILED(hr)) return hr;
    total += sizeof(CLSID) + member.QuadPart;
  }
  size->QuadPart = total;
  return S_OK;
}

STDMETHODIMP GeometryBag::QueryVertices(double tolerance, IVertexSink* sink) {
  if (!sink) return E_POINTER;
  // Written as a negation so that NaN also selects the default. An extent size of 500 gives a
  // tolerance of 0.5; a size of zero, as with a single point, gives 1e-9.
  if (!(tolerance > 0)) {
    double size = MembersExtent().Size();
    tolerance = size > 0 ? size / 1000 : 1e-9;
  }
  for (const IGeometryPtr& g : m_members) {
    // A new collector for each member makes its part starts count from zero. Members whose
    // vertices cannot be collected are skipped.
    VertexCollector parts;
    if (!OperatorServices::CollectVertices(g, tolerance, parts)) continue;
    for (LONG i = 0; i < parts.PartCount(); ++i) {
      LONG start = parts.partStarts[static_cast<size_t>(i)];
      // partStarts holds one entry more than there are parts: starts of 0, 4 and 9 mean parts of 4
      // and 5 points.
      LONG n = parts.partStarts[static_cast<size_t>(i) + 1] - start;
      HRESULT hr = sink->AddPart(parts.points.data() + start, n, parts.partFlags[static_cast<size_t>(i)]);
      // A sink error ends the walk at once; parts already delivered stay with the sink.
      if (FAILED(hr)) return hr;
    }
  }
  return S_OK;
}

STDMETHODIMP GeometryBag::SetVertices(LONG, const LONG*, const VertexZ*) { return E_NOTIMPL; }

STDMETHODIMP GeometryBag::Buffer(double distance, IGeometry** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!std::isfinite(distance)) return E_INVALIDARG;
  VertexCollector input;
  // Takes the finer of two tolerances: an extent size of 1000 and a distance of 50 give min(0.1,
  // 0.05) = 0.05. A distance of 0 gives 0, which makes QueryVertices use its default.
  QueryVertices(std::min(MembersExtent().Size() * 1e-4, std::fabs(distance) * 1e-3), &input);
  auto polygon = GeosEngine::Buffer(input, distance);
  // The engine receives vertices only, so the bag's spatial reference is put on the result before
  // ownership moves to NewGeometry.
  polygon->spatialReference = m_spatialReference;
  return NewGeometry(std::move(polygon), IID_IGeometry, reinterpret_cast<void**>(result));
}

STDMETHODIMP GeometryBag::ConvexHull(IGeometry** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  VertexCollector input;
  // A tolerance of 0 asks QueryVertices for its default, based on the extent.
  QueryVertices(0, &input);
  auto hull = GeosEngine::ConvexHull(input);
  hull->spatialReference = m_spatialReference;
  return NewGeometry(std::move(hull), IID_IGeometry, reinterpret_cast<void**>(result));
}

STDMETHODIMP GeometryBag::get_Boundary(IGeometry** boundary) {
  if (!boundary) return E_POINTER;
  *boundary = nullptr;
  IGeometryCollectionPtr bag;
  HRESULT hr = NewBag(m_spatialReference, &bag);
  for (const IGeometryPtr& g : m_members) {
    if (FAILED(hr)) break;
    auto op = QueryOrNull<ITopologicalOperator>(g);
    IGeometryPtr part;
    // Members that have no boundary to give are left out, so positions in the result need not
    // match positions in this bag. Only a failure to create or fill the new bag is reported.
    if (op && SUCCEEDED(op->get_Boundary(&part)) && part) hr = bag->AddGeometry(part);
  }
  if (FAILED(hr)) return hr;
  return bag->QueryInterface(boundary);
}

STDMETHODIMP GeometryBag::get_IsSimple(VARIANT_BOOL* isSimple) {
  if (!isSimple) return E_POINTER;
  bool all = true;
  for (const IGeometryPtr& g : m_members) {
    auto op = QueryOrNull<ITopologicalOperator>(g);
    // Starts as true, so members that cannot answer do not count against the bag, and an empty bag
    // is simple. get_ZSimple uses the opposite default.
    VARIANT_BOOL s = VARIANT_TRUE;
    if (op && SUCCEEDED(op->get_IsSimple(&s)) && s == VARIANT_FALSE) all = false;
  }
  *isSimple = Bool(all);
  return S_OK;
}

STDMETHODIMP GeometryBag::QueryNearestPoint(IPoint* point, vexoSegmentExtension extension, IPoint* nearest) {
  if (!point || !nearest) return E_POINTER;
  Vertex p;
  ReadVertex(point, p);
  double best = kNaN;
  Vertex found;
  // One scratch point takes each member's answer, so the caller's point is written once, at the
  // end.
  IPointPtr candidate;
  HRESULT hr = NewPoint(Vertex(), nullptr, &candidate);
  if (FAILED(hr)) return hr;
  for (const IGeometryPtr& g : m_members) {
    auto op = QueryOrNull<IProximityOperator>(g);
    // Only S_OK is accepted. S_FALSE, which this method itself returns when nothing was found,
    // would leave no usable candidate, for instance from a nested bag.
    if (!op || op->QueryNearestPoint(point, extension, candidate) != S_OK) continue;
    Vertex v;
    ReadVertex(candidate, v);
    double d = (v.XY() - p.XY()).Length();
    // NaN in best means nothing has been found yet, so the first usable point is always taken.
    // Distances 5, 3 and 3 keep the second member's point, because a tie does not replace it.
    if (!v.IsEmpty() && (std::isnan(best) || d < best)) {
      best = d;
      found = v;
    }
  }
  WriteVertex(nearest, found);
  return std::isnan(best) ? S_FALSE : S_OK;
}

STDMETHODIMP GeometryBag::ReturnNearestPoint(IPoint* point, vexoSegmentExtension extension, IPoint** nearest) {
  if (!point || !nearest) return E_POINTER;
  *nearest = nullptr;
  // The result point is created before the search, so the caller has a point to release even when
  // the answer is S_FALSE.
  HRESULT hr = NewPoint(Vertex(), m_spatialReference, nearest);
  if (FAILED(hr)) return hr;
  return QueryNearestPoint(point, extension, *nearest);
}

STDMETHODIMP GeometryBag::ReturnDistance(IGeometry* other, double* distance) {
  if (!other || !distance) return E_POINTER;
  // Stays NaN, returned with S_OK, when no member yields a distance. Otherwise the smallest wins:
  // 7, 2.5 and 4 give 2.5.
  double best = kNaN;
  for (const IGeometryPtr& g : m_members) {
    auto op = QueryOrNull<IProximityOperator>(g);
    double d = kNaN;
    if (op && SUCCEEDED(op->ReturnDistance(other, &d)) && !std::isnan(d) && (std::isnan(best) || d < best)) best = d;
  }
  *distance = best;
  return S_OK;
}

// Stops at the first member that answers true. Members without IRelationalOperator or with a
// failing test count as false, so an empty bag answers false to every relation.
template <class Test>
HRESULT GeometryBag::AnyMember(IGeometry* other, VARIANT_BOOL* result, Test test) {
  if (!other || !result) return E_POINTER;
  *result = VARIANT_FALSE;
  for (const IGeometryPtr& g : m_members) {
    auto op = QueryOrNull<IRelationalOperator>(g);
    VARIANT_BOOL answer = VARIANT_FALSE;
    if (op && SUCCEEDED(test(op.GetInterfacePtr(), &answer)) && answer == VARIANT_TRUE) {
      *result = VARIANT_TRUE;
      break;
    }
  }
  return S_OK;
}

STDMETHODIMP GeometryBag::Equals(IGeometry* other, VARIANT_BOOL* result) {
  return AnyMember(other, result, [&](IRelationalOperator* op, VARIANT_BOOL* r) { return op->Equals(other, r); });
}
STDMETHODIMP GeometryBag::Touches(IGeometry* other, VARIANT_BOOL* result) {
  return AnyMember(other, result, [&](IRelationalOperator* op, VARIANT_BOOL* r) { return op->Touches(other, r); });
}
STDMETHODIMP GeometryBag::Contains(IGeometry* other, VARIANT_BOOL* result) {
  return AnyMember(other, result, [&](IRelationalOperator* op, VARIANT_BOOL* r) { return op->Contains(other, r); });
}
STDMETHODIMP GeometryBag::Within(IGeometry* other, VARIANT_BOOL* result) {
  return AnyMember(other, result, [&](IRelationalOperator* op, VARIANT_BOOL* r) { return op->Within(other, r); });
}
// One member apart from the other geometry is enough, even if a second member overlaps it.
// Disjoint and Overlaps can therefore both be true for the same bag.
STDMETHODIMP GeometryBag::Disjoint(IGeometry* other, VARIANT_BOOL* result) {
  return AnyMember(other, result, [&](IRelationalOperator* op, VARIANT_BOOL* r) { return op->Disjoint(other, r); });
}
STDMETHODIMP GeometryBag::Crosses(IGeometry* other, VARIANT_BOOL* result) {
  return AnyMember(other, result, [&](IRelationalOperator* op, VARIANT_BOOL* r) { return op->Crosses(other, r); });
}
STDMETHODIMP GeometryBag::Overlaps(IGeometry* other, VARIANT_BOOL* result) {
  return AnyMember(other, result, [&](IRelationalOperator* op, VARIANT_BOOL* r) { return op->Overlaps(other, r); });
}
STDMETHODIMP GeometryBag::Relate(IGeometry* other, BSTR pattern, VARIANT_BOOL* result) {
  // Checked here because AnyMember never sees the pattern, which only the lambda passes on.
  if (!pattern) return E_POINTER;
  return AnyMember(other, result,
                   [&](IRelationalOperator* op, VARIANT_BOOL* r) { return op->Relate(other, pattern, r); });
}

STDMETHODIMP GeometryBag::Serialize(IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  HRESULT hr = GeometryXml::SetType(L"GeometryBag", data);
  for (const IGeometryPtr& g : m_members) {
    if (FAILED(hr)) break;
    // The repeated element name is the one Deserialize looks for, and the order of the elements
    // preserves the order of the members.
    hr = data->AddObject(CComBSTR(L"Geometry"), g);
  }
  return hr;
}

STDMETHODIMP GeometryBag::Deserialize(IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  LONG count = 0;
  HRESULT hr = data->get_Count(&count);
  std::vector<IGeometryPtr> loaded;
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    CComBSTR name;
    hr = data->get_ElementName(i, &name);
    // On a failed read the continue leads to the loop condition, which then ends the loop with hr
    // intact. Elements with other names are passed over.
    if (FAILED(hr) || !name || std::wstring(name) != L"Geometry") continue;
    IUnknownPtr object;
    hr = data->GetObject(i, nullptr, nullptr, &object);
    auto geometry = QueryOrNull<IGeometry>(object);
    // An object that is not an IGeometry is left out without failing the load.
    if (SUCCEEDED(hr) && geometry) loaded.push_back(geometry);
  }
  if (FAILED(hr)) return hr;
  m_members = std::move(loaded);
  m_cursor = 0;
  return S_OK;
}

}  // namespace hostgeom
