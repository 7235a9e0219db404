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
  if (!made->m_area || (outline && !made->m_outline) || slot >= kSlots) {
    // A shape that cannot be copied stays one of its own, as does one beyond the slots, and is drawn itself.
    made->m_area = made->m_placedArea = area;
    made->m_outline = made->m_placedOutline = outline;
    return made;
  }
  made->m_placedArea = area;
  made->m_placedOutline = outline;
  SharedShapes().Keep(key, made);
  return made;
}

void SharedFrameShape::MoveTo(double x, double y) {
  if (x == m_x && y == m_y) return;
  for (IUnknown* shape : {static_cast<IUnknown*>(m_placedArea.p), static_cast<IUnknown*>(m_placedOutline.p)})
    if (shape) ITransform2DPtr(shape)->Move(x - m_x, y - m_y);
  m_x = x;
  m_y = y;
}

IPolygon* SharedFrameShape::AreaAt(double x, double y) {
  MoveTo(x, y);
  return m_placedArea;
}

IPolyline* SharedFrameShape::OutlineAt(double x, double y) {
  MoveTo(x, y);
  return m_placedOutline;
}

bool SharedFrameShape::Equals(IPolygon* area, IPolyline* outline) const {
  return SameShape(m_area, area) && SameShape(m_outline, outline);
}
