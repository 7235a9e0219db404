/*
 * Gives segments, part-based curves and foreign segments one set of read-only queries. The Of
 * functions record what the view looks at, and each query then goes to the segment if there is one
 * and to PolycurveOps over the parts otherwise.
 */
#include "host/geometry/com/CurveRef.h"

#include "host/geometry/com/ComSupport.h"
#include "host/geometry/com/GeometryInternal.h"
#include "host/geometry/model/PartsModel.h"
#include "host/geometry/model/SegmentModel.h"

namespace hostgeom {

// The view takes no reference on the object, so the caller must keep the curve alive while using
// it.
CurveRef CurveRef::Of(IUnknown* curve) {
  CurveRef ref;
  if (!curve) return ref;
  GeometryModel* model = ModelOf(curve);
  if (auto* segment = dynamic_cast<SegmentModel*>(model)) {
    ref.m_valid = true;
    ref.m_segment = &segment->segment;
    // An empty segment leaves a valid view with neither segment nor parts, which IsEmpty reports
    // as empty.
    if (segment->IsEmpty()) ref.m_segment = nullptr;
    return ref;
  }
  if (auto* parts = dynamic_cast<PartsModel*>(model)) {
    ref.m_valid = true;
    ref.m_parts = parts->Span();
    return ref;
  }
  // An object of this library that is not a curve, such as a point, stays invalid and is not tried
  // as a foreign segment.
  if (model) return ref;
  ISegmentPtr foreign(curve);
  if (foreign && ReadSegment(foreign, ref.m_foreign)) {
    ref.m_valid = true;
    // Recorded as a flag, not as a pointer to m_foreign, so a copied view uses its own copy of the
    // segment.
    ref.m_usesForeign = true;
  }
  return ref;
}

CurveRef CurveRef::Of(const Segment& segment) {
  CurveRef ref;
  ref.m_valid = true;
  // Stores the address only, so `segment` must outlive the view.
  ref.m_segment = &segment;
  return ref;
}

CurveRef CurveRef::Of(PartSpan parts) {
  CurveRef ref;
  ref.m_valid = true;
  ref.m_parts = parts;
  return ref;
}

bool CurveRef::IsEmpty() const {
  if (Seg()) return Seg()->from.IsEmpty() || Seg()->to.IsEmpty();
  for (const PartPtr& p : m_parts)
    if (!p->IsEmpty()) return false;
  // Also reached when there are no parts at all, so a curve without parts is empty.
  return true;
}

double CurveRef::Length() const {
  if (Seg()) return Seg()->Length();
  return PolycurveOps::Length(m_parts);
}

CurveSample CurveRef::At(double distance, int extension) const {
  if (Seg()) return Seg()->AtDistance(distance, extension);
  return PolycurveOps::AtDistance(m_parts, distance, extension);
}

NearestOnCurve CurveRef::Nearest(Vec2 p, int extension) const {
  if (Seg()) return Seg()->Nearest(p, extension);
  return PolycurveOps::Nearest(m_parts, p, extension);
}

Vertex CurveRef::Start() const { return Seg() ? Seg()->from : PolycurveOps::Start(m_parts); }
Vertex CurveRef::End() const { return Seg() ? Seg()->to : PolycurveOps::End(m_parts); }

}  // namespace hostgeom
