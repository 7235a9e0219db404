// Enumerations of the host geometry: geometry kinds and dimensions, segment extensions, transform directions,
// offset kinds, and the vertex-part flags of the flattened-vertex interface.
#pragma once

#include "platform/WinTypes.h"

// The kind of a geometry object. Codes are stored in streams: never renumber.
enum vexoGeometryType : LONG {
  vexoGeometryNull = 0,
  vexoGeometryPoint = 1,
  vexoGeometryMultipoint = 2,
  vexoGeometryPolyline = 3,
  vexoGeometryPolygon = 4,
  vexoGeometryEnvelope = 5,
  vexoGeometryPath = 6,
  vexoGeometryAny = 7,
  vexoGeometryRing = 11,
  vexoGeometryLine = 13,
  vexoGeometryCircularArc = 14,
  vexoGeometryBezierCurve = 15,
  vexoGeometryEllipticArc = 16,
  vexoGeometryBag = 17,
};

// Topological dimension of a geometry (`IGeometry::get_Dimension`).
enum vexoGeometryDimension : LONG {
  vexoGeometryNoDimension = 0,
  vexoGeometry0Dimension = 1,  // points, multipoints
  vexoGeometry1Dimension = 2,  // segments, paths, polylines
  vexoGeometry2Dimension = 4,  // rings, polygons, envelopes
  vexoGeometry25Dimension = 5,
  vexoGeometry3Dimension = 6,
};

// How far a distance or ratio along a curve may run beyond its ends. Bit flags; combinations are allowed.
// "Tangent" continues straight along the tangent at that end. "Embedded" continues along the curve's own
// course: straight for lines, Bezier curves and elliptic arcs, around the circle for circular arcs.
enum vexoSegmentExtension : LONG {
  vexoNoExtension = 0,
  vexoExtendTangentAtFrom = 1,
  vexoExtendEmbeddedAtFrom = 2,
  vexoExtendTangentAtTo = 4,
  vexoExtendEmbeddedAtTo = 8,
  vexoExtendTangents = 5,
  vexoExtendEmbedded = 10,
};

// Direction of `ITransform2D::Transform` through an `ITransformation`.
enum vexoTransformDirection : LONG {
  vexoTransformForward = 0,
  vexoTransformReverse = 1,
};

// Kinds of `IConstructCurve::ConstructOffset` (passed as a 4-byte integer in a VARIANT).
//  - Default and Rounded: round joins at convex corners.
//  - Mitered: mitred joins (limited by the bevel ratio, default 5 widths).
//  - Bevel: bevelled joins.
//  - Simple: each straight run offset on its own and joined by mitres; no rounding added.
enum vexoConstructOffsetKind : LONG {
  vexoConstructOffsetDefault = 0,
  vexoConstructOffsetMitered = 1,
  vexoConstructOffsetBevel = 2,
  vexoConstructOffsetRounded = 4,
  vexoConstructOffsetSimple = 8,
};

// Flags of one part handed to an `IVertexSink` (see GeometryVertices.h).
enum vexoVertexPartFlags : DWORD {
  vexoVertexPartNone = 0,
  vexoVertexPartClosed = 1,    // a ring: the last vertex repeats the first
  vexoVertexPartExterior = 2,  // a polygon ring not inside another ring of its polygon
  vexoVertexPartInterior = 4,  // a polygon ring inside an exterior ring (a hole)
  vexoVertexPartPoints = 8,    // unconnected points (a point or a multipoint)
  vexoVertexPartTurned = 16,   // a ring turned round from the order it was given in (DigitisedOrder.h)
};

// Factory codes of the predefined coordinate systems (EPSG codes).
enum vexoSRGeoCSType : LONG {
  vexoSRGeoCS_WGS1984 = 4326,
};
enum vexoSRProjCSType : LONG {
  vexoSRProjCS_WGS1984WebMercator = 3857,
  vexoSRProjCS_WGS1984UTM_Zone32N = 32632,
};
