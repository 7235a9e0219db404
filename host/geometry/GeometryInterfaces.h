// The host geometry object model, part 1: the geometry root, points, envelopes, areas, transforms and the
// geometry factory. Curves, segments and collections are in CurveInterfaces.h.
//
// Conventions of every interface here:
//  - Angles are radians, counter-clockwise from +x.
//  - Every vertex carries a Z; an unset Z is NaN and stays NaN through copies, transforms and projection.
//    `IZAware` is a flag only: Z is stored whatever it says.
//  - "Query…" members fill an object the caller gives (E_POINTER when it is null); "get_…" members return a
//    new object (or a new reference, where a member says so).
//  - A new geometry is empty. An empty point has NaN coordinates; an empty envelope means "not built yet".
#pragma once

#include "host/base/HostBase.h"
#include "host/geometry/GeometryEnums.h"
#include "platform/Persist.h"

struct IEnvelope;
struct ILine;
struct IPoint;
struct ISpatialReference;

QUOL_INTERFACE(IGeometry, "6F319E20-52A7-41EF-86DB-51228870C3A6");
struct IGeometry : IUnknown {
  STDMETHOD(get_GeometryType)(vexoGeometryType* type) PURE;
  STDMETHOD(get_Dimension)(vexoGeometryDimension* dimension) PURE;
  // The reference the geometry is stamped with (a new reference; null when none).
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) PURE;
  // Stamps the reference (kept by reference); coordinates are not changed.
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) PURE;
  STDMETHOD(get_IsEmpty)(VARIANT_BOOL* isEmpty) PURE;
  STDMETHOD(SetEmpty)() PURE;
  // Fills `envelope` with the true extent (curves included); an empty geometry empties it.
  STDMETHOD(QueryEnvelope)(IEnvelope* envelope) PURE;
  STDMETHOD(get_Envelope)(IEnvelope** envelope) PURE;
  // Projects this object in place from its spatial reference into `target` and stamps `target`; Z passes
  // unchanged. Without a target the geometry is left as it is (S_FALSE); without a reference of its own it is
  // taken to be in `target` already and only stamped (S_FALSE). E_FAIL when a vertex cannot be projected
  // (the geometry is then unchanged).
  STDMETHOD(Project)(ISpatialReference* target) PURE;
  STDMETHOD(SnapToSpatialReference)() PURE;
  STDMETHOD(GeoNormalize)() PURE;
  STDMETHOD(GeoNormalizeFromLongitude)(double longitude) PURE;
};
QUOL_SMARTPTR(IGeometry);

// Z awareness of a geometry: a flag that says whether its Z values are meaningful.
QUOL_INTERFACE(IZAware, "E8A36814-F1B8-4B29-AF28-4D12C135926E");
struct IZAware : IUnknown {
  STDMETHOD(get_ZAware)(VARIANT_BOOL* aware) PURE;
  STDMETHOD(put_ZAware)(VARIANT_BOOL aware) PURE;
  // True when no vertex has a NaN Z.
  STDMETHOD(get_ZSimple)(VARIANT_BOOL* simple) PURE;
  // Sets every Z to NaN.
  STDMETHOD(DropZs)() PURE;
};
QUOL_SMARTPTR(IZAware);

// A coordinate transformation that `ITransform2D::Transform` applies to every vertex (implemented, for
// instance, by a display transformation). Curves are flattened first unless the transformation is affine.
QUOL_INTERFACE(ITransformation, "DB21CE16-2368-46EB-9E1B-9727A53A629A");
struct ITransformation : IUnknown {
  // Transforms `count` (x, y) pairs in place.
  STDMETHOD(TransformCoords)(vexoTransformDirection direction, LONG count, double* xyPairs) PURE;
  // S_OK with the matrix when the transformation is affine: x' = m[0] x + m[1] y + m[2],
  // y' = m[3] x + m[4] y + m[5] (forward); S_FALSE otherwise.
  STDMETHOD(QueryAffine)(vexoTransformDirection direction, double matrix[6]) PURE;
};
QUOL_SMARTPTR(ITransformation);

// Moves, scales and rotates a geometry in place. Z is kept.
QUOL_INTERFACE(ITransform2D, "A31278F8-467F-4754-BAA2-3FDAD023EACB");
struct ITransform2D : IUnknown {
  STDMETHOD(Move)(double dx, double dy) PURE;
  // Moves by the vector from the line's from-point to its to-point.
  STDMETHOD(MoveVector)(ILine* vector) PURE;
  // Scales about `origin`; sx != sy turns circular arcs into elliptic arcs.
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) PURE;
  // Rotates counter-clockwise by `angle` radians about `origin`.
  STDMETHOD(Rotate)(IPoint* origin, double angle) PURE;
  STDMETHOD(Transform)(vexoTransformDirection direction, ITransformation* transformation) PURE;
};
QUOL_SMARTPTR(ITransform2D);

// A point: X, Y and Z. Empty while X or Y is NaN.
QUOL_INTERFACE(IPoint, "80DDA6A4-B816-47BA-81EF-3190AAF956E5");
struct IPoint : IGeometry {
  STDMETHOD(QueryCoords)(double* x, double* y) PURE;
  STDMETHOD(PutCoords)(double x, double y) PURE;
  STDMETHOD(get_X)(double* x) PURE;
  STDMETHOD(put_X)(double x) PURE;
  STDMETHOD(get_Y)(double* y) PURE;
  STDMETHOD(put_Y)(double y) PURE;
  STDMETHOD(get_Z)(double* z) PURE;
  STDMETHOD(put_Z)(double z) PURE;
  // -1, 0 or 1 comparing X, then Y.
  STDMETHOD(Compare)(IPoint* other, LONG* result) PURE;
};
QUOL_SMARTPTR(IPoint);

// An axis-parallel rectangle with a Z range. Setting a bound of an empty envelope makes it non-empty only
// when all four bounds are numbers.
QUOL_INTERFACE(IEnvelope, "E8559891-BF5D-48D3-B4C4-82CAEEA5A60E");
struct IEnvelope : IGeometry {
  STDMETHOD(get_XMin)(double* value) PURE;
  STDMETHOD(put_XMin)(double value) PURE;
  STDMETHOD(get_YMin)(double* value) PURE;
  STDMETHOD(put_YMin)(double value) PURE;
  STDMETHOD(get_XMax)(double* value) PURE;
  STDMETHOD(put_XMax)(double value) PURE;
  STDMETHOD(get_YMax)(double* value) PURE;
  STDMETHOD(put_YMax)(double value) PURE;
  // Z range; NaN when no Z is known.
  STDMETHOD(get_ZMin)(double* value) PURE;
  STDMETHOD(put_ZMin)(double value) PURE;
  STDMETHOD(get_ZMax)(double* value) PURE;
  STDMETHOD(put_ZMax)(double value) PURE;
  // Width and height; setting them keeps the centre.
  STDMETHOD(get_Width)(double* value) PURE;
  STDMETHOD(put_Width)(double value) PURE;
  STDMETHOD(get_Height)(double* value) PURE;
  STDMETHOD(put_Height)(double value) PURE;
  STDMETHOD(QueryCoords)(double* xMin, double* yMin, double* xMax, double* yMax) PURE;
  // Bounds in any order; they are sorted.
  STDMETHOD(PutCoords)(double xMin, double yMin, double xMax, double yMax) PURE;
  // Corners as new points, and setting a corner (the opposite corner stays).
  STDMETHOD(get_LowerLeft)(IPoint** corner) PURE;
  STDMETHOD(put_LowerLeft)(IPoint* corner) PURE;
  STDMETHOD(get_UpperLeft)(IPoint** corner) PURE;
  STDMETHOD(put_UpperLeft)(IPoint* corner) PURE;
  STDMETHOD(get_UpperRight)(IPoint** corner) PURE;
  STDMETHOD(put_UpperRight)(IPoint* corner) PURE;
  STDMETHOD(get_LowerRight)(IPoint** corner) PURE;
  STDMETHOD(put_LowerRight)(IPoint* corner) PURE;
  // Moves the envelope so that its centre lies on `center`.
  STDMETHOD(CenterAt)(IPoint* center) PURE;
  // Grows to hold `other` too (an empty `other` changes nothing; an empty receiver takes `other`).
  STDMETHOD(Union)(IEnvelope* other) PURE;
  // Shrinks to the common part; no overlap (or an empty `other`) leaves this envelope empty.
  STDMETHOD(Intersect)(IEnvelope* other) PURE;
  // asRatio: width and height multiplied by dx and dy about the centre; otherwise each side moves out by dx
  // (left and right) and dy (bottom and top). Negative values shrink; shrinking past zero leaves a
  // degenerate envelope on the centre.
  STDMETHOD(Expand)(double dx, double dy, VARIANT_BOOL asRatio) PURE;
  // Extends the bounds to hold the point.
  STDMETHOD(UnionPoint)(IPoint* point) PURE;
  // True when the point lies inside or on the boundary.
  STDMETHOD(ContainsPoint)(IPoint* point, VARIANT_BOOL* contains) PURE;
};
QUOL_SMARTPTR(IEnvelope);

// Measures of an area (polygon, ring, envelope). Rings are treated as closed.
QUOL_INTERFACE(IArea, "C178AA6F-87C7-4C9C-A459-929DA12601B5");
struct IArea : IUnknown {
  // Signed: clockwise exterior rings count positive, counter-clockwise rings negative.
  STDMETHOD(get_Area)(double* area) PURE;
  STDMETHOD(get_Centroid)(IPoint** centroid) PURE;
  STDMETHOD(QueryCentroid)(IPoint* centroid) PURE;
  // A point inside the area, suitable for a label (empty for an empty area).
  STDMETHOD(get_LabelPoint)(IPoint** labelPoint) PURE;
  STDMETHOD(QueryLabelPoint)(IPoint* labelPoint) PURE;
};
QUOL_SMARTPTR(IArea);

// `CLSID_GeometryEnvironment`: creates geometry by kind.
QUOL_INTERFACE(IGeometryFactory, "67D90543-0304-4299-9467-77CACADF115E");
struct IGeometryFactory : IUnknown {
  // A new empty geometry of `type` (point, multipoint, polyline, polygon, envelope, path, ring, line,
  // circular arc, Bezier curve, elliptic arc or bag); E_INVALIDARG for any other code.
  STDMETHOD(CreateEmptyGeometryByType)(vexoGeometryType type, IGeometry** geometry) PURE;
};
QUOL_SMARTPTR(IGeometryFactory);
