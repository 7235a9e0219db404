#include "core/graphic/SharedFrameShape.h"

#include "core/graphic/SharedRegistry.h"
#include "core/records/CloneHelpers.h"

namespace {

SharedRegistry<SharedKey, SharedFrameShape>& SharedShapes() {
  static SharedRegistry<SharedKey, SharedFrameShape> shared;
  return shared;
}

// Shapes of one extent and vertex counts but other vertices or segments take the next of these slots.
constexpr int kSlots = 8;

double PointCount(IUnknown* shape) {
  IPointCollectionPtr points(shape);
  LONG count = -1;  // none
  if (points) points->get_PointCount(&count);
  return count;
}

bool SameShape(IUnknown* shared, IUnknown* other) {
  if (!shared || !other) return shared == other;
  IClonePtr clone(shared);
  VARIANT_BOOL same = VARIANT_FALSE;
  return clone && SUCCEEDED(clone->IsEqual(IClonePtr(other), &same)) && same == VARIANT_TRUE;
}

}  // namespace

std::shared_ptr<SharedFrameShape> SharedFrameShape::Of(IPolygon* area, const PlainExtent& extent, IPolyline* outline) {
  SharedKey key{{}, {extent.xMin, extent.yMin, extent.xMax, extent.yMax, PointCount(area), PointCount(outline), 0}};
  int slot = 0;
  for (; slot < kSlots; ++slot) {
    key.numbers.back() = slot;
    std::shared_ptr<SharedFrameShape> known = SharedShapes().Find(key);
    if (!known) break;
    if (known->Equals(area, outline)) return known;
  }
  auto made = std::make_shared<SharedFrameShape>();
  made->m_area = GetClonedPtr<IPolygon>(area);
  if (outline) made->m_outline = GetClonedPtr<IPolyline>(outline);
  if (!made->m_area || (outline && !made->m_outline)) {
    made->m_area = area;  // a shape that cannot be copied stays one of its own, as does one beyond the slots
    return made;
  }
  if (slot < kSlots) SharedShapes().Keep(key, made);
  return made;
}

bool SharedFrameShape::Equals(IPolygon* area, IPolyline* outline) const {
  return SameShape(m_area, area) && SameShape(m_outline, outline);
}
