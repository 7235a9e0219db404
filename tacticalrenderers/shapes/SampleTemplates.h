// The template polylines of line graphics' sample elements: one path at the location (X, Y), every vertex
// X + a W, Y + b W with W the reference envelope's width (Construct4PointPolyline scales the vertical offset of
// its two middle vertices by the height H instead), stamped with the envelope's spatial reference. Only
// HasZ == VARIANT_TRUE makes the polyline and its vertices Z-aware, at Z 0. Vertices are kept as they are,
// coincident ones included (an envelope of width 0 puts them all on the location).
#pragma once

#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/SmartPtr.h"

class SampleTemplates {
 public:
  SampleTemplates() = delete;

  // (-0.1,-0.1) (0.1,0.1): one segment rising to the right.
  static IPolylinePtr Construct2PointPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation, VARIANT_BOOL HasZ);
  // ... then a short stroke back to (0.065,0.1).
  static IPolylinePtr Construct3PointPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation, VARIANT_BOOL HasZ);
  // (-0.1,-0.1) (0,0.1) (0.1,-0.1): an inverted V.
  static IPolylinePtr Construct3PointAnglePolyline(IEnvelope* pReferenceBounds, IPoint* pLocation,
                                                   VARIANT_BOOL HasZ);
  // (-0.2,0.1) (-0.2,-0.1) (0.2,-0.1).
  static IPolylinePtr ConstructL(IEnvelope* pReferenceBounds, IPoint* pLocation, VARIANT_BOOL HasZ);
  // (0.2,0.1) (0.2,-0.1) (-0.2,0).
  static IPolylinePtr ConstructT(IEnvelope* pReferenceBounds, IPoint* pLocation, VARIANT_BOOL HasZ);
  // (-0.2,0) (-0.1,0.1 H) (0.1,-0.1 H) (0.2,0): a zig-zag through the location.
  static IPolylinePtr Construct4PointPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation, VARIANT_BOOL HasZ);
  // (0,0) (0.025,0) (0.15,-0.05) (0.2,-0.1).
  static IPolylinePtr Construct4PointShortLongPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation,
                                                       VARIANT_BOOL HasZ);
  // (-0.2,-0.05) (-0.05,0) (0.05,0) (0.2,-0.05): a low flat-topped arch.
  static IPolylinePtr Construct4PointScreenPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation,
                                                    VARIANT_BOOL HasZ);
  // (0.1,0.05) (0.125,0) (0.1,-0.05) (-0.1,-0.05).
  static IPolylinePtr Construct4PointLShapedPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation,
                                                     VARIANT_BOOL HasZ);
  // (-0.1,-0.05) (0.1,-0.05) (0.125,0) (0.1,0.05) (-0.1,0.05): open to the left.
  static IPolylinePtr Construct5PointPolyline(IEnvelope* pReferenceBounds, IPoint* pLocation, VARIANT_BOOL HasZ);
  // The sample of an area graphic: the rectangle of 2 share W by 2 share H (0.4 W by 0.4 H unless asked
  // otherwise) centred on the location, one ring drawn clockwise from its upper-left corner (the family frame
  // gives it the envelope's reference and Z).
  static IPolygonPtr ConstructSampleArea(IEnvelope* pReferenceBounds, IPoint* pLocation, double dShare = 0.2);
  // The length in metres on the ground at the location that a map in the envelope's reference shows as
  // share W (the sample size of a graphic sized in metres); share W itself when the map gives no distance.
  static double SampleMetres(IEnvelope* pReferenceBounds, IPoint* pLocation, double dShare);
  // The sample of a point graphic: a copy of the location (E_POINTER without one); the caller's point is kept.
  static IGeometryPtr CopyOfPoint(IPoint* pLocation);
};
