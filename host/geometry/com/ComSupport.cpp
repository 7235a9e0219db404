/*
 * Moves data between COM geometry objects and the models behind them. Reading and writing first
 * ask ModelOf for the model, which works only for this library's own objects, and otherwise fall
 * back on the public interface. Creation runs the other way: a model is built, the matching class
 * is instantiated, and the content is handed over. Models made of parts are shared with the new
 * object, while the other models are copied into it.
 */
#include "host/geometry/com/ComSupport.h"

#include "host/geometry/BezierCurve.h"
#include "host/geometry/CircularArc.h"
#include "host/geometry/EllipticArc.h"
#include "host/geometry/Envelope.h"
#include "host/geometry/GeometryBag.h"
#include "host/geometry/Line.h"
#include "host/geometry/Multipoint.h"
#include "host/geometry/Path.h"
#include "host/geometry/Point.h"
#include "host/geometry/Polygon.h"
#include "host/geometry/Polyline.h"
#include "host/geometry/Ring.h"

namespace hostgeom {
namespace {

// Creates an object of class T holding `model` (which must be T's kind of content).
template <class T>
HRESULT Create(std::unique_ptr<GeometryModel> model, REFIID iid, void** out) {
  // CreateInstance returns an object with a reference count of zero. The temporary AddRef keeps it
  // alive during the calls below; after the final Release the caller holds the only reference, or
  // the object is destroyed if the interface query failed.
  CComObject<T>* object = nullptr;
  HRESULT hr = CComObject<T>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->AddRef();
  GeometryModel& content = object->Content();
  if (model) {
    content.AssignContent(*model);
    // Reference and Z flag are set after the content, so the new object has the model's values
    // whatever AssignContent does with them.
    content.spatialReference = model->spatialReference;
    content.zAware = model->zAware;
  }
  hr = object->QueryInterface(iid, out);
  object->Release();
  return hr;
}

// A path or ring that shares the model's part rather than copying it.
template <class T>
HRESULT CreateSharing(std::unique_ptr<PartsModel> model, REFIID iid, void** out) {
  CComObject<T>* object = nullptr;
  HRESULT hr = CComObject<T>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->AddRef();
  PartsModel& content = object->Content();
  // Copies the list of part pointers, not the parts, so an edit made through the new object also
  // shows in the geometry the parts came from. The kind is not copied: T's own model already has
  // it, and therefore T must be chosen to fit.
  content.parts = model->parts;
  content.spatialReference = model->spatialReference;
  content.zAware = model->zAware;
  hr = object->QueryInterface(iid, out);
  object->Release();
  return hr;
}

}  // namespace

// Returns null for an object that does not answer IGeometryInternal, which is how callers
// recognize a foreign geometry. The returned model is borrowed: the interface is released before
// the return, so the pointer is good only while the caller keeps the object alive.
GeometryModel* ModelOf(IUnknown* object) {
  if (!object) return nullptr;
  IGeometryInternal* internal = nullptr;
  if (FAILED(object->QueryInterface(IID_IGeometryInternal, reinterpret_cast<void**>(&internal))) || !internal)
    return nullptr;
  GeometryModel* model = internal->Model();
  internal->Release();
  return model;
}

bool ReadVertex(IPoint* point, Vertex& out) {
  if (!point) return false;
  // The cast of a null model gives null, so one test covers both a foreign point and a model of
  // another type.
  if (auto* model = dynamic_cast<PointModel*>(ModelOf(point))) {
    out = model->vertex;
    return true;
  }
  double x = kNaN, y = kNaN, z = kNaN;
  if (FAILED(point->QueryCoords(&x, &y))) return false;
  // The result is ignored on purpose: when a foreign point cannot give a Z, z keeps its NaN and
  // the point still counts as read.
  point->get_Z(&z);
  out = Vertex(x, y, z);
  return true;
}

HRESULT WriteVertex(IPoint* point, const Vertex& v) {
  if (!point) return E_POINTER;
  if (auto* model = dynamic_cast<PointModel*>(ModelOf(point))) {
    model->vertex = v;
    return S_OK;
  }
  // A foreign point gets its Z only after x and y were accepted; if put_Z then fails, the new x
  // and y stay.
  HRESULT hr = point->PutCoords(v.x, v.y);
  if (SUCCEEDED(hr)) hr = point->put_Z(v.z);
  return hr;
}

HRESULT NewPoint(const Vertex& v, ISpatialReference* reference, IPoint** out) {
  if (!out) return E_POINTER;
  auto model = std::make_unique<PointModel>();
  model->vertex = v;
  model->spatialReference = reference;
  return Create<Point>(std::move(model), IID_IPoint, reinterpret_cast<void**>(out));
}

void TakeReference(IGeometry* out, ISpatialReference* reference) {
  // A null reference returns early, so it never clears a reference the output already has.
  if (!out || !reference) return;
  if (GeometryModel* model = ModelOf(out)) model->spatialReference = reference;
  else out->putref_SpatialReference(reference);
}

bool ReadSegment(ISegment* segment, Segment& out) {
  if (!segment) return false;
  if (auto* model = dynamic_cast<SegmentModel*>(ModelOf(segment))) {
    // On failure `out` is left untouched, here and in the foreign branch below.
    if (model->IsEmpty()) return false;
    out = model->segment;
    return true;
  }
  IPointPtr from, to;
  if (FAILED(segment->get_FromPoint(&from)) || FAILED(segment->get_ToPoint(&to))) return false;
  Vertex a, b;
  if (!ReadVertex(from, a) || !ReadVertex(to, b) || a.IsEmpty() || b.IsEmpty()) return false;
  // Only the end points of a foreign segment are used, so a foreign arc from (0,0) to (2,0) is
  // read as its chord, a line of length 2.
  out = Segment::Line(a, b);
  return true;
}

HRESULT WriteLine(ILine* line, const Vertex& from, const Vertex& to) {
  if (!line) return E_POINTER;
  if (auto* model = dynamic_cast<SegmentModel*>(ModelOf(line))) {
    // Replaces only the segment; the line object keeps its own spatial reference.
    model->segment = Segment::Line(from, to);
    return S_OK;
  }
  // A foreign line takes its ends as point objects, so two temporary points without a spatial
  // reference carry the coordinates.
  IPointPtr a, b;
  HRESULT hr = NewPoint(from, nullptr, &a);
  if (SUCCEEDED(hr)) hr = NewPoint(to, nullptr, &b);
  if (SUCCEEDED(hr)) hr = line->PutCoords(a, b);
  return hr;
}

// Takes ownership of the model and picks the class: by kind for models made of parts, by geometry
// type for the rest.
HRESULT NewGeometry(std::unique_ptr<GeometryModel> model, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!model) return E_INVALIDARG;
  if (auto* parts = dynamic_cast<PartsModel*>(model.get())) {
    // Ownership passes to a pointer of the derived type without a copy. `model` is null from here
    // on, which is harmless only because each case of the switch returns before model->Type() is
    // reached.
    std::unique_ptr<PartsModel> owned(static_cast<PartsModel*>(model.release()));
    switch (owned->kind) {
      case PartsModel::Kind::Path:
        return CreateSharing<Path>(std::move(owned), iid, out);
      case PartsModel::Kind::Ring:
        return CreateSharing<Ring>(std::move(owned), iid, out);
      case PartsModel::Kind::Polyline:
        return CreateSharing<Polyline>(std::move(owned), iid, out);
      // Covers the polygon, the kind without a case of its own; a new kind would also end up here
      // unless it gets its own case.
      default:
        return CreateSharing<Polygon>(std::move(owned), iid, out);
    }
    (void)parts;
  }
  switch (model->Type()) {
    case vexoGeometryPoint:
      return Create<Point>(std::move(model), iid, out);
    case vexoGeometryMultipoint:
      return Create<Multipoint>(std::move(model), iid, out);
    case vexoGeometryEnvelope:
      return Create<Envelope>(std::move(model), iid, out);
    case vexoGeometryLine:
      return Create<Line>(std::move(model), iid, out);
    case vexoGeometryCircularArc:
      return Create<CircularArc>(std::move(model), iid, out);
    case vexoGeometryEllipticArc:
      return Create<EllipticArc>(std::move(model), iid, out);
    case vexoGeometryBezierCurve:
      return Create<BezierCurve>(std::move(model), iid, out);
    // A type without a class in this switch is refused; `*out` is already null.
    default:
      return E_INVALIDARG;
  }
}

HRESULT NewEnvelope(const Box& box, ISpatialReference* reference, IEnvelope** out) {
  if (!out) return E_POINTER;
  auto model = std::make_unique<EnvelopeModel>();
  model->box = box;
  model->spatialReference = reference;
  return Create<Envelope>(std::move(model), IID_IEnvelope, reinterpret_cast<void**>(out));
}

HRESULT NewSegment(const Segment& segment, ISpatialReference* reference, ISegment** out) {
  if (!out) return E_POINTER;
  auto model = std::make_unique<SegmentModel>(segment.kind);
  model->segment = segment;
  model->spatialReference = reference;
  // The class depends on the segment's kind, so NewGeometry chooses it; NewPoint and NewEnvelope
  // know theirs and call Create directly.
  return NewGeometry(std::move(model), IID_ISegment, reinterpret_cast<void**>(out));
}

HRESULT NewBag(ISpatialReference* reference, IGeometryCollection** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  CComObject<GeometryBag>* bag = nullptr;
  HRESULT hr = CComObject<GeometryBag>::CreateInstance(&bag);
  if (FAILED(hr)) return hr;
  // The reference is taken before the spatial reference is set, so that no AddRef and Release pair
  // inside that call can destroy the new bag.
  bag->AddRef();
  bag->putref_SpatialReference(reference);
  hr = bag->QueryInterface(IID_IGeometryCollection, reinterpret_cast<void**>(out));
  bag->Release();
  return hr;
}

// Compares the identifier with the known classes and creates the object directly, without going
// through the registry. A new geometry class needs a line here to be creatable this way.
HRESULT NewGeometryByClass(REFCLSID clsid, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (clsid == CLSID_Point) return platform::CreateComObject<Point>(nullptr, iid, out);
  if (clsid == CLSID_Multipoint) return platform::CreateComObject<Multipoint>(nullptr, iid, out);
  if (clsid == CLSID_Envelope) return platform::CreateComObject<Envelope>(nullptr, iid, out);
  if (clsid == CLSID_Line) return platform::CreateComObject<Line>(nullptr, iid, out);
  if (clsid == CLSID_CircularArc) return platform::CreateComObject<CircularArc>(nullptr, iid, out);
  if (clsid == CLSID_EllipticArc) return platform::CreateComObject<EllipticArc>(nullptr, iid, out);
  if (clsid == CLSID_BezierCurve) return platform::CreateComObject<BezierCurve>(nullptr, iid, out);
  if (clsid == CLSID_Path) return platform::CreateComObject<Path>(nullptr, iid, out);
  if (clsid == CLSID_Ring) return platform::CreateComObject<Ring>(nullptr, iid, out);
  if (clsid == CLSID_Polyline) return platform::CreateComObject<Polyline>(nullptr, iid, out);
  if (clsid == CLSID_Polygon) return platform::CreateComObject<Polygon>(nullptr, iid, out);
  if (clsid == CLSID_GeometryBag) return platform::CreateComObject<GeometryBag>(nullptr, iid, out);
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT OptionalIndex(const VARIANT* value, bool& present, LONG& index) {
  present = false;
  index = 0;
  // Automation passes an omitted optional argument as VT_ERROR, so that counts as missing, not as
  // a mistake.
  if (!value || value->vt == VT_EMPTY || value->vt == VT_ERROR || value->vt == VT_NULL) return S_OK;
  VARIANT converted;
  VariantInit(&converted);
  // Converts into a separate variant, so the caller's value stays as it is: the text "3" gives 3,
  // while "abc" fails. A VT_I4 result owns no memory and needs no VariantClear.
  if (FAILED(VariantChangeType(&converted, value, 0, VT_I4))) return E_INVALIDARG;
  present = true;
  index = converted.lVal;
  return S_OK;
}

HRESULT InsertionIndex(const VARIANT* before, const VARIANT* after, LONG count, LONG& index) {
  bool hasBefore = false, hasAfter = false;
  LONG b = 0, a = 0;
  HRESULT hr = OptionalIndex(before, hasBefore, b);
  if (SUCCEEDED(hr)) hr = OptionalIndex(after, hasAfter, a);
  if (FAILED(hr)) return hr;
  if (hasBefore && hasAfter) return E_INVALIDARG;
  index = count;
  if (hasBefore) index = b;
  // Inserting after an item means inserting before the next one. With count 3, after = 0 gives 1
  // and after = 2 gives 3, which appends; after = 3 gives 4 and is refused below.
  if (hasAfter) index = a + 1;
  // The index may equal count, since that is the position behind the last item.
  return index < 0 || index > count ? E_INVALIDARG : S_OK;
}

bool IsZAware(IUnknown* object) {
  // A null object or one without IZAware gives a null pointer here, and the checks below then stop
  // at `z`.
  IZAwarePtr z = QueryOrNull<IZAware>(object);
  VARIANT_BOOL aware = VARIANT_FALSE;
  return z && SUCCEEDED(z->get_ZAware(&aware)) && aware != VARIANT_FALSE;
}

}  // namespace hostgeom
