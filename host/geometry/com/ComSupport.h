// Helpers shared by the COM classes of this library: reading and writing points and lines through their
// interfaces (directly when they are this library's own), creating new geometry objects for a content, and
// reading optional VARIANT indices.
#pragma once

#include <memory>

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/model/GeometryModel.h"
#include "host/geometry/model/Segment.h"

namespace hostgeom {

// The point's coordinates and Z; false for a null point. An empty point gives NaN coordinates.
bool ReadVertex(IPoint* point, Vertex& out);
HRESULT WriteVertex(IPoint* point, const Vertex& v);
HRESULT NewPoint(const Vertex& v, ISpatialReference* reference, IPoint** out);
// Gives the output of a query the spatial reference of the geometry it was taken from (when it has one).
void TakeReference(IGeometry* out, ISpatialReference* reference);
// The segment behind a segment interface: this library's segments directly, any other through its end
// points (as a line). False for a null or empty segment.
bool ReadSegment(ISegment* segment, Segment& out);
HRESULT WriteLine(ILine* line, const Vertex& from, const Vertex& to);
// A new object of the class that fits the content's kind, holding it.
HRESULT NewGeometry(std::unique_ptr<GeometryModel> model, REFIID iid, void** out);
HRESULT NewEnvelope(const Box& box, ISpatialReference* reference, IEnvelope** out);
// A new segment object (line, circular arc, elliptic arc, Bezier) holding a copy of `segment`.
HRESULT NewSegment(const Segment& segment, ISpatialReference* reference, ISegment** out);
// A new empty geometry bag.
HRESULT NewBag(ISpatialReference* reference, IGeometryCollection** out);
// A new object of one of this library's geometry classes by class identifier; CLASS_E_CLASSNOTAVAILABLE for
// any other.
HRESULT NewGeometryByClass(REFCLSID clsid, REFIID iid, void** out);
// An optional index argument: false when null, empty or missing (VT_ERROR); E_INVALIDARG when not a number.
HRESULT OptionalIndex(const VARIANT* value, bool& present, LONG& index);
// The optional before/after index arguments of an insertion into `count` items as one insertion index
// (count when both are missing); E_INVALIDARG when both are given or the index is out of range.
HRESULT InsertionIndex(const VARIANT* before, const VARIANT* after, LONG count, LONG& index);
// The interface I of `object`, or null; unlike the raising smart pointers it never throws, whatever a
// foreign object answers.
template <class I>
ComSmartPtr<I> QueryOrNull(IUnknown* object) {
  I* p = nullptr;
  if (object && SUCCEEDED(object->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&p))) && p)
    return ComSmartPtr<I>(p, false);
  return ComSmartPtr<I>();
}
// The Z-aware flag of a point-like input (false when it has none).
bool IsZAware(IUnknown* object);

}  // namespace hostgeom
