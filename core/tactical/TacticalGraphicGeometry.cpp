// Placing, sizing, turning, moving, hit-testing and bounding a built tactical graphic.
#include <cmath>

#include "core/records/CloneHelpers.h"
#include "core/style/HostObject.h"
#include "core/tactical/TacticalGraphic.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryOperators.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComCall.h"

namespace {

bool IsEmpty(IGeometry* geometry) {
  // Starting from true makes a geometry whose query fails count as empty. The pointer itself must
  // not be null.
  VARIANT_BOOL empty = VARIANT_TRUE;
  geometry->get_IsEmpty(&empty);
  return empty != VARIANT_FALSE;
}

}  // namespace

// Applies one change to the anchor geometry, the built parts and the label locations, so that they
// stay aligned. Missing members are reported by throwing, so callers run it inside ComInvoke. The
// optional eachText runs after a label's location has changed, for properties that a geometric
// transform doesn't reach.
void TacticalGraphic::TransformAll(const std::function<void(ITransform2D*)>& transform,
                                   const std::function<void(IAttributeText*)>& eachText) {
  if (!m_ipGeometry) platform::ThrowComError(E_POINTER);
  transform(ITransform2DPtr(m_ipGeometry.p));
  if (!m_ipGeometryBag) platform::ThrowComError(E_POINTER);
  transform(ITransform2DPtr(m_ipGeometryBag.p));
  if (!m_ipAttributeText) platform::ThrowComError(E_POINTER);
  m_ipAttributeText->Reset();
  CComPtr<IUnknown> item;
  while (m_ipAttributeText->Next(&item) == S_OK) {
    IAttributeTextPtr text(item.p);
    // The queried pointer keeps its own reference, so item can be released here and be empty again
    // when Next writes to it.
    item = nullptr;
    if (!text) continue;
    IPointPtr location;
    text->get_Location(&location);
    if (!location) platform::ThrowComError(E_POINTER);
    transform(ITransform2DPtr(location));
    if (eachText) eachText(text);
  }
}

STDMETHODIMP TacticalGraphic::Move(double dx, double dy) {
  return platform::ComInvoke([&] {
    TransformAll([&](ITransform2D* geometry) { geometry->Move(dx, dy); });
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic::MoveVector(ILine* vector) {
  return platform::ComInvoke([&] {
    TransformAll([&](ITransform2D* geometry) { geometry->MoveVector(vector); });
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic::Scale(IPoint* origin, double sx, double sy) {
  return platform::ComInvoke([&] {
    // Only graphics anchored on a point need this step, and it has to come before the parts are
    // changed.
    if (IPointPtr(m_ipGeometry.p)) CheckForUTM(m_ipGeometryBag);
    // Label height follows the vertical factor alone; sx affects only where the label stands.
    TransformAll([&](ITransform2D* geometry) { geometry->Scale(origin, sx, sy); },
                 [&](IAttributeText* text) {
                   double height = 0;
                   text->get_Height(&height);
                   text->put_Height(height * sy);
                 });
    // Keeps the recorded size in step with the parts: a size of 40 scaled by sy = 1.5 becomes 60.
    m_dSize *= sy;
    return S_OK;
  });
}

// Turns the graphic by a relative angle and leaves m_dAngle alone. The absolute angle is recorded
// by put_Angle, which calls this method.
STDMETHODIMP TacticalGraphic::Rotate(IPoint* origin, double angle) {
  return platform::ComInvoke([&] {
    if (IPointPtr(m_ipGeometry.p)) CheckForUTM(m_ipGeometryBag);
    // Label angles change only when fonts are on and GDI is off. In the other modes the label
    // locations still turn about the origin, but the text angle stays.
    const bool turnLabels = m_bUseFonts == VARIANT_TRUE && m_bUseGDI == VARIANT_FALSE;
    TransformAll([&](ITransform2D* geometry) { geometry->Rotate(origin, angle); },
                 [&](IAttributeText* text) {
                   if (!turnLabels) return;
                   double labelAngle = 0;
                   text->get_Angle(&labelAngle);
                   text->put_Angle(labelAngle + angle);
                 });
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic::Transform(vexoTransformDirection, ITransformation*) { return E_NOTIMPL; }

void TacticalGraphic::CheckForUTM(IGeometryBag* bag) {
  if (!bag) platform::ThrowComError(E_POINTER);
  ISpatialReferencePtr reference;
  bag->get_SpatialReference(&reference);
  // Bags without a spatial reference, or with one that isn't projected, are left as they are.
  if (reference && IProjectedCoordinateSystemPtr(reference)) UnSpatRefHack(bag);
}

// Sets an absolute angle by way of relative turns, recording it only once both turns have
// succeeded.
STDMETHODIMP TacticalGraphic::put_Angle(double angle) {
  if (angle == m_dAngle) return S_OK;
  return platform::ComInvoke([&] {
    IPointPtr pivot(m_ipGeometry.p);
    // Without a point anchor the graphic turns about the centre of its parts' envelope. The pivot
    // is found once, before any turn, because the envelope changes with rotation and both turns
    // must share one centre.
    if (!pivot) {
      if (!m_ipGeometryBag) return E_POINTER;
      IEnvelopePtr box;
      m_ipGeometryBag->get_Envelope(&box);
      IAreaPtr area(box);
      if (!area) return E_POINTER;
      area->get_Centroid(&pivot);
    }
    // Takes back the old angle before applying the new one. Going from 30 to 45 turns by -30 and
    // then by 45, a net turn of 15.
    if (m_dAngle != 0.0) platform::ThrowIfFailed(Rotate(pivot, -m_dAngle));
    platform::ThrowIfFailed(Rotate(pivot, angle));
    m_dAngle = angle;
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic::put_Size(double size) {
  return platform::ComInvoke([&] {
    // The first call with built parts takes their real height as the current size, so the ratio
    // below is measured against what is drawn. While the envelope is empty the flag stays unset
    // and a later call tries again.
    if (!m_bPointSizeInit && m_ipGeometryBag) {
      IEnvelopePtr box;
      m_ipGeometryBag->get_Envelope(&box);
      if (box && !IsEmpty(box)) {
        box->get_Height(&m_dSize);
        m_bPointSizeInit = true;
      }
    }
    if (size == m_dSize) return S_OK;
    const double oldSize = m_dSize;
    m_dSize = size;
    IPointPtr anchor(m_ipGeometry.p);
    // For a shape that isn't anchored on a point the new size is only recorded; its parts aren't
    // scaled.
    if (!anchor) return S_OK;
    if (oldSize == 0.0 || !std::isfinite(oldSize)) {
      m_bIsDirty = VARIANT_TRUE;  // no ratio to scale by: rebuild at the next drawing
      return S_OK;
    }
    const double ratio = size / oldSize;
    platform::ThrowIfFailed(Scale(anchor, ratio, ratio));
    // Scale has multiplied m_dSize, which already held the new value. Going from 50 to 75 uses the
    // ratio 1.5 and leaves 112.5 there, so the requested 75 is written again.
    m_dSize = size;
    return S_OK;
  });
}

// Chooses between moving the built parts and rebuilding them. A first geometry or a changed shape
// marks the graphic dirty, an equal one changes nothing, and a new point for a point anchor only
// shifts what is already built.
STDMETHODIMP TacticalGraphic::putref_Geometry(IGeometry* geometry) {
  return platform::ComInvoke([&] {
    if (!geometry) {
      m_ipGeometry = nullptr;
      return S_OK;
    }
    if (!m_ipGeometry) {
      m_ipGeometry = geometry;
      m_bIsDirty = VARIANT_TRUE;
      return S_OK;
    }
    if (IsCloneEqual<IGeometry>(m_ipGeometry, geometry)) return S_OK;
    IPointPtr current(m_ipGeometry.p);
    IPointPtr next(geometry);
    if (next) {
      if (!current) return S_OK;  // a point for an anchor of another shape changes nothing
      // The line from the old point to the new one is the shift: (10, 10) to (15, 12) moves
      // everything by 5 and 2. The existing anchor object is kept and moved; the caller's point
      // isn't stored.
      ILinePtr vector = NewHostObject<ILine>(CLSID_Line).p;
      vector->PutCoords(current, next);
      const HRESULT moved = MoveVector(vector);
      // The anchor moved to the new point's coordinates stands in the new point's reference too.
      ISpatialReferencePtr reference;
      next->get_SpatialReference(&reference);
      if (SUCCEEDED(moved) && reference) current->putref_SpatialReference(reference);
      return moved;
    }
    m_ipGeometry = geometry;
    m_bIsDirty = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic::HitTest(double x, double y, double tolerance, VARIANT_BOOL* hit) {
  return platform::ComInvoke([&] {
    if (!m_ipGeometryBag) return E_POINTER;
    IPointPtr point = NewHostObject<IPoint>(CLSID_Point).p;
    point->PutCoords(x, y);
    IProximityOperatorPtr proximity(point);
    IGeometryCollectionPtr parts(m_ipGeometryBag.p);
    LONG count = 0;
    parts->get_GeometryCount(&count);
    bool found = false;
    for (LONG i = 0; i < count && !found; ++i) {
      IGeometryPtr part;
      parts->get_Geometry(i, &part);
      if (!part) continue;
      // A distance that is never filled in stays NaN, and NaN <= tolerance is false, so a failed
      // measurement counts as a miss.
      double distance = std::nan("");
      proximity->ReturnDistance(part, &distance);
      found = distance <= tolerance;
    }
    if (!hit) return E_POINTER;
    *hit = found ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

void TacticalGraphic::DetermineCurrentExtent(IDisplay*, IEnvelope** ppBounds) {
  // Without a bag the caller's envelope is left untouched, whereas an empty bag sets it empty.
  if (!m_ipGeometryBag) return;
  IEnvelope* target = ppBounds ? *ppBounds : nullptr;
  if (IsEmpty(m_ipGeometryBag)) {
    if (target) target->SetEmpty();
    return;
  }
  if (!target) platform::ThrowComError(E_POINTER);
  m_ipGeometryBag->QueryEnvelope(target);
}

STDMETHODIMP TacticalGraphic::QueryBounds(IDisplay* display, IEnvelope** bounds) {
  return platform::ComInvoke([&] {
    // The caller supplies the envelope and it is filled in place; the pointer is never replaced.
    if (!bounds || !*bounds) return E_POINTER;
    if (m_ipCurrentBounds) {
      double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
      m_ipCurrentBounds->QueryCoords(&xMin, &yMin, &xMax, &yMax);
      (*bounds)->PutCoords(xMin, yMin, xMax, yMax);
      return S_OK;
    }
    DetermineCurrentExtent(display, bounds);
    if (IsEmpty(*bounds)) return S_OK;  // nothing to keep until the parts exist
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    (*bounds)->QueryCoords(&xMin, &yMin, &xMax, &yMax);
    // Keeps the numbers in an envelope of its own. Callers change theirs afterwards, as DrawToDIB
    // does when it squares the box, and that must not alter the kept bounds.
    m_ipCurrentBounds = NewHostObject<IEnvelope>(CLSID_Envelope);
    m_ipCurrentBounds->PutCoords(xMin, yMin, xMax, yMax);
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic::QueryEnvelope(IDisplay* display, IEnvelope* envelope) {
  if (!envelope) return E_POINTER;
  return QueryBounds(display, &envelope);
}

bool TacticalGraphic::BoundsWithRetry(IDisplay* display, IEnvelope* bounds) {
  IEnvelope* target = bounds;
  platform::ThrowIfFailed(QueryBounds(display, &target));
  if (!IsEmpty(bounds)) return true;
  // Empty bounds usually mean that the parts aren't built yet, so one refresh is tried.
  // QueryBounds doesn't keep an empty result, which lets the second query look at the parts
  // afresh. False means they are still empty after that.
  platform::ThrowIfFailed(Refresh(display));
  platform::ThrowIfFailed(QueryBounds(display, &target));
  return !IsEmpty(bounds);
}
