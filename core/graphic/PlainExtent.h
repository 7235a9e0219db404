// PlainExtent: an axis-parallel extent in map units held as four numbers, for bounds gathered without making
// an envelope object for each part; read from and written into host envelopes where callers want them.
#pragma once

#include <limits>

#include "core/style/HostObject.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"

struct PlainExtent {
  double xMin = std::numeric_limits<double>::infinity();
  double yMin = std::numeric_limits<double>::infinity();
  double xMax = -std::numeric_limits<double>::infinity();
  double yMax = -std::numeric_limits<double>::infinity();

  bool IsEmpty() const { return !(xMin <= xMax && yMin <= yMax); }
  void Include(double left, double bottom, double right, double top) {
    if (!(left <= right && bottom <= top)) return;
    if (left < xMin) xMin = left;
    if (bottom < yMin) yMin = bottom;
    if (right > xMax) xMax = right;
    if (top > yMax) yMax = top;
  }
  void Include(const PlainExtent& other) { Include(other.xMin, other.yMin, other.xMax, other.yMax); }
  // Takes in the envelope's extent when it has one.
  void Include(IEnvelope* envelope) {
    if (!envelope) return;
    VARIANT_BOOL empty = VARIANT_TRUE;
    envelope->get_IsEmpty(&empty);
    if (empty) return;
    double left = 0, bottom = 0, right = 0, top = 0;
    envelope->QueryCoords(&left, &bottom, &right, &top);
    Include(left, bottom, right, top);
  }
  // Takes in the extent of a geometry that is not empty, read through `scratch` (made when first needed).
  void IncludeGeometry(IGeometry* geometry, CComPtr<IEnvelope>& scratch) {
    if (!geometry) return;
    VARIANT_BOOL empty = VARIANT_TRUE;
    geometry->get_IsEmpty(&empty);
    if (empty) return;
    if (!scratch) scratch = NewHostObject<IEnvelope>(CLSID_Envelope);
    if (SUCCEEDED(geometry->QueryEnvelope(scratch))) Include(scratch);
  }
  // Writes the extent into the envelope, or empties it.
  void Into(IEnvelope* envelope) const {
    if (IsEmpty()) {
      envelope->SetEmpty();
      return;
    }
    envelope->PutCoords(xMin, yMin, xMax, yMax);
  }
  static PlainExtent Of(IEnvelope* envelope) {
    PlainExtent extent;
    extent.Include(envelope);
    return extent;
  }
};
