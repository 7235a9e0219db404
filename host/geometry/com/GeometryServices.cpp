/*
 * Carries out the common geometry services on a GeometryModel: properties, reprojection, affine
 * and general transformation, z handling, cloning, comparison and stream storage. Methods check
 * their COM arguments, then let the model do the part that depends on its kind. Other objects are
 * reached through ModelOf, which gives null for foreign ones; those are either served through
 * their public interface or refused. Project and Load change the reference or the content only
 * after the steps that can fail, so that order matters. Save, Load and GetSizeMax share one layout
 * and must change together.
 */
#include "host/geometry/com/GeometryServices.h"

#include <algorithm>

#include "host/geometry/CoordinateSystem.h"
#include "host/geometry/com/ComSupport.h"
#include "host/geometry/com/GeometryInternal.h"
#include "host/geometry/engine/ProjEngine.h"
#include "host/geometry/model/EnvelopeModel.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"

namespace hostgeom {
namespace {

// Written first in each stream and checked by Load, which takes versions 1 up to this one. A
// change of layout needs a higher number and a branch in Load for the older form.
constexpr int32_t kStreamVersion = 1;

VARIANT_BOOL Bool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

// The system of a reference as the projection engine holds it: a reference of this library's own names it,
// any other gives its definition; null when it gives none.
const std::string* SystemOf(ISpatialReference* reference) {
  // The direct lookup comes first because it avoids parsing a definition. The returned pointer is
  // not owned by the caller.
  if (const std::string* system = CoordinateSystem::SystemOf(reference)) return system;
  ISpatialReferenceInfoPtr info(reference);
  if (!info) return nullptr;
  CComBSTR wkt;
  if (FAILED(info->get_Definition(&wkt)) || !wkt) return nullptr;
  // The explicit length spares a search for the terminator and converts the whole BSTR.
  return ProjEngine::SystemOf(platform::NarrowUtf8(std::wstring(wkt, wkt.Length())));
}

}  // namespace

HRESULT GeometryServices::GetType(const GeometryModel& m, vexoGeometryType* type) {
  if (!type) return E_POINTER;
  *type = m.Type();
  return S_OK;
}

HRESULT GeometryServices::GetDimension(const GeometryModel& m, vexoGeometryDimension* dimension) {
  if (!dimension) return E_POINTER;
  *dimension = m.Dimension();
  return S_OK;
}

HRESULT GeometryServices::GetSpatialReference(const GeometryModel& m, ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  *reference = m.spatialReference;
  // Storing the pointer in the raw output does not count a reference, so one is added for the
  // caller, who must release it.
  if (*reference) (*reference)->AddRef();
  return S_OK;
}

HRESULT GeometryServices::PutSpatialReference(GeometryModel& m, ISpatialReference* reference) {
  // Only relabels the geometry; the coordinates stay as they are. Project is the call that
  // converts them.
  m.spatialReference = reference;
  return S_OK;
}

HRESULT GeometryServices::GetIsEmpty(const GeometryModel& m, VARIANT_BOOL* isEmpty) {
  if (!isEmpty) return E_POINTER;
  *isEmpty = Bool(m.IsEmpty());
  return S_OK;
}

HRESULT GeometryServices::QueryEnvelope(const GeometryModel& m, IEnvelope* envelope) {
  if (!envelope) return E_POINTER;
  // One of this library's envelopes is filled directly, with its spatial reference. A foreign
  // object gives a null model, the cast of null stays null, and the public interface is used
  // below.
  if (auto* target = dynamic_cast<EnvelopeModel*>(ModelOf(envelope))) {
    target->box = m.IsEmpty() ? Box() : m.Extent();
    target->spatialReference = m.spatialReference;
    return S_OK;
  }
  // An empty model has no extent to pass to PutCoords, so emptiness is forwarded as such.
  if (m.IsEmpty()) return envelope->SetEmpty();
  Box b = m.Extent();
  HRESULT hr = envelope->PutCoords(b.xmin, b.ymin, b.xmax, b.ymax);
  if (SUCCEEDED(hr)) {
    envelope->put_ZMin(b.zmin);
    envelope->put_ZMax(b.zmax);
  }
  return hr;
}

HRESULT GeometryServices::GetEnvelope(const GeometryModel& m, IEnvelope** envelope) {
  if (!envelope) return E_POINTER;
  *envelope = nullptr;
  return NewEnvelope(m.IsEmpty() ? Box() : m.Extent(), m.spatialReference, envelope);
}

HRESULT GeometryServices::Project(GeometryModel& m, ISpatialReference* target) {
  // No target means nothing to do, which S_FALSE reports without being a failure.
  if (!target) return S_FALSE;
  if (!m.spatialReference) {
    // Without a reference of its own the geometry is taken to be in the target system already.
    m.spatialReference = target;
    return S_FALSE;
  }
  // The same reference object needs no lookup. Two different objects for one system are caught
  // later by `same`.
  if (m.spatialReference.GetInterfacePtr() == target) return S_OK;
  const std::string* source = SystemOf(m.spatialReference);
  const std::string* destination = SystemOf(target);
  if (!source || !destination) return E_INVALIDARG;
  PositionMap map;
  bool same = false;
  if (!ProjEngine::Transformation(source, destination, map, &same)) return E_FAIL;
  // Coordinates are mapped only when the systems differ and there is something to map. The
  // reference is replaced after this line, so a failed mapping never leaves the geometry labelled
  // with the target system.
  if (!same && !m.IsEmpty() && !m.MapPositions(map)) return E_FAIL;
  m.spatialReference = target;
  return S_OK;
}

HRESULT GeometryServices::Move(GeometryModel& m, double dx, double dy) {
  // NaN or infinity would spoil every coordinate beyond recovery, so it is refused before the
  // model is touched.
  if (!std::isfinite(dx) || !std::isfinite(dy)) return E_INVALIDARG;
  m.Transform(Affine2D::Translation(dx, dy));
  return S_OK;
}

HRESULT GeometryServices::MoveVector(GeometryModel& m, ILine* vector) {
  if (!vector) return E_POINTER;
  Segment s;
  if (!ReadSegment(vector, s)) return E_INVALIDARG;
  // Only the difference of the ends counts, not where the line lies: from (1, 2) to (4, 6) moves
  // the geometry by 3 and 4. The z values of the line are ignored.
  return Move(m, s.to.x - s.from.x, s.to.y - s.from.y);
}

HRESULT GeometryServices::Scale(GeometryModel& m, IPoint* origin, double sx, double sy) {
  if (!origin) return E_POINTER;
  Vertex o;
  ReadVertex(origin, o);
  // An empty origin has no usable coordinates to scale about, so it is refused like a factor that
  // is not finite.
  if (o.IsEmpty() || !std::isfinite(sx) || !std::isfinite(sy)) return E_INVALIDARG;
  m.Transform(Affine2D::Scaling(o.XY(), sx, sy));
  return S_OK;
}

HRESULT GeometryServices::Rotate(GeometryModel& m, IPoint* origin, double angle) {
  if (!origin) return E_POINTER;
  Vertex o;
  ReadVertex(origin, o);
  if (o.IsEmpty() || !std::isfinite(angle)) return E_INVALIDARG;
  m.Transform(Affine2D::Rotation(o.XY(), angle));
  return S_OK;
}

bool GeometryServices::AffineOf(ITransformation* transformation, vexoTransformDirection direction, Affine2D& map) {
  double matrix[6];
  // Compared with S_OK rather than tested by SUCCEEDED: a transformation may answer S_FALSE, and
  // then the matrix must not be read.
  if (transformation->QueryAffine(direction, matrix) != S_OK) return false;
  std::copy(std::begin(matrix), std::end(matrix), map.m);
  return map.IsFinite();
}

PositionMap GeometryServices::MapThrough(ITransformation* transformation, vexoTransformDirection direction) {
  // The lambda keeps the bare pointer without adding a reference, so the map must not outlive the
  // transformation. Transform uses it up within its own call.
  return [transformation, direction](Vec2& p) {
    double xy[2] = {p.x, p.y};
    if (FAILED(transformation->TransformCoords(direction, 1, xy))) return false;
    p = {xy[0], xy[1]};
    return true;
  };
}

HRESULT GeometryServices::Transform(GeometryModel& m, vexoTransformDirection direction, ITransformation* transformation) {
  if (!transformation) return E_POINTER;
  Affine2D map;
  // The affine route is preferred because the model takes the map as a whole. Otherwise positions
  // go through the transformation one at a time, and one failed point makes the call fail.
  if (AffineOf(transformation, direction, map)) {
    m.Transform(map);
    return S_OK;
  }
  return m.MapPositions(MapThrough(transformation, direction)) ? S_OK : E_FAIL;
}

HRESULT GeometryServices::GetZAware(const GeometryModel& m, VARIANT_BOOL* aware) {
  if (!aware) return E_POINTER;
  *aware = Bool(m.zAware);
  return S_OK;
}

HRESULT GeometryServices::PutZAware(GeometryModel& m, VARIANT_BOOL aware) {
  m.zAware = aware != VARIANT_FALSE;
  return S_OK;
}

HRESULT GeometryServices::GetZSimple(GeometryModel& m, VARIANT_BOOL* simple) {
  if (!simple) return E_POINTER;
  bool all = true;
  // The model is not const here because VisitZ hands out writable values; this visitor only reads
  // them. One NaN is enough to make the answer false, and an empty geometry is never z-simple.
  m.VisitZ([&](double& z) { all = all && !std::isnan(z); });
  *simple = Bool(all && !m.IsEmpty());
  return S_OK;
}

HRESULT GeometryServices::DropZs(GeometryModel& m) {
  // NaN stands for a missing z. The zAware flag is left alone, so afterwards a geometry can be
  // aware and still have no z values.
  m.VisitZ([](double& z) { z = kNaN; });
  return S_OK;
}

HRESULT GeometryServices::Clone(const GeometryModel& m, IClone** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  return NewGeometry(m.Copy(), IID_IClone, reinterpret_cast<void**>(clone));
}

HRESULT GeometryServices::Assign(GeometryModel& m, IClone* source) {
  if (!source) return E_POINTER;
  GeometryModel* other = ModelOf(source);
  // Content can be taken over only between models of the same type. A null model, as a foreign
  // object or a bag gives, is refused too.
  if (!other || other->Type() != m.Type()) return E_INVALIDARG;
  // Assigning an object to itself ends here, before AssignContent would read from the model it is
  // overwriting.
  if (other == &m) return S_OK;
  m.AssignContent(*other);
  m.spatialReference = other->spatialReference;
  m.zAware = other->zAware;
  return S_OK;
}

HRESULT GeometryServices::IsEqual(const GeometryModel& m, IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  // A missing or foreign partner is a valid question with the answer false, not an error. Spatial
  // reference and z awareness take no part in the comparison made here.
  if (!other) return S_OK;
  GeometryModel* o = ModelOf(other);
  *equal = Bool(o && o->Type() == m.Type() && (o == &m || m.SameContent(*o)));
  return S_OK;
}

HRESULT GeometryServices::IsIdentical(IUnknown* self, IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = VARIANT_FALSE;
  if (!other) return S_OK;
  // COM guarantees one pointer per object only for IUnknown. Other interface pointers of the same
  // object may differ, so both sides are queried for it before comparing.
  IUnknownPtr a(self);
  IUnknownPtr b(other);
  *identical = Bool(a.GetInterfacePtr() == b.GetInterfacePtr());
  return S_OK;
}

HRESULT GeometryServices::Save(const GeometryModel& m, IStream* stream) {
  if (!stream) return E_POINTER;
  ByteWriter out;
  out.I32(kStreamVersion);
  // The flag lies between version and content; Load reads in this same order. The spatial
  // reference is not written by this method.
  out.U8(m.zAware ? 1 : 0);
  m.SaveContent(out);
  return out.WriteTo(stream);
}

HRESULT GeometryServices::Load(GeometryModel& m, IStream* stream) {
  if (!stream) return E_POINTER;
  ByteReader in(stream);
  int32_t version = in.I32();
  // The version is judged only if it was read, so that a stream error keeps its own code instead
  // of becoming E_FAIL.
  if (in.Ok() && (version < 1 || version > kStreamVersion)) in.Fail(E_FAIL);
  bool aware = in.U8() != 0;
  // Read into a copy, so that a failed load leaves the object as it was.
  std::unique_ptr<GeometryModel> loaded = m.Copy();
  if (in.Ok()) loaded->LoadContent(in);
  if (!in.Ok()) return in.Result();
  // Reached only when the whole content was read. Both the content and the flag change from here
  // on, never one of them alone.
  m.AssignContent(*loaded);
  m.zAware = aware;
  return S_OK;
}

HRESULT GeometryServices::GetSizeMax(const GeometryModel& m, ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  // The size is found by writing everything to memory and counting, so a call costs about as much
  // as a save. The flag's value doesn't matter, only its one byte.
  ByteWriter out;
  out.I32(kStreamVersion);
  out.U8(0);
  m.SaveContent(out);
  size->QuadPart = out.Bytes().size();
  return S_OK;
}

HRESULT GeometryServices::QueryVertices(const GeometryModel& m, double tolerance, IVertexSink* sink) {
  if (!sink) return E_POINTER;
  // The model first turns the caller's tolerance into the one it will use for flattening.
  return m.QueryVertices(m.ResolveTolerance(tolerance), sink);
}

HRESULT GeometryServices::SetVertices(GeometryModel& m, LONG partCount, const LONG* pointCounts, const VertexZ* points) {
  return m.SetVertices(partCount, pointCounts, points);
}

}  // namespace hostgeom
