#include "core/graphic/SharedSymbolParts.h"

#include "host/geometry/HostGeometry.h"

namespace {

std::map<SharedSymbolParts::Key, std::weak_ptr<SharedSymbolParts>>& Shared() {
  static std::map<SharedSymbolParts::Key, std::weak_ptr<SharedSymbolParts>> shared;
  return shared;
}

// Entries whose graphics are all gone are dropped whenever the map has doubled since the last sweep.
size_t s_sweepAt = 64;

}  // namespace

std::shared_ptr<SharedSymbolParts> SharedSymbolParts::Find(const Key& key) {
  auto found = Shared().find(key);
  return found == Shared().end() ? nullptr : found->second.lock();
}

std::shared_ptr<SharedSymbolParts> SharedSymbolParts::Share(const Key& key, IGeometryBag* parts) {
  auto made = std::make_shared<SharedSymbolParts>();
  for (IUnknown* object : key.objects) made->m_held.emplace_back(object);
  made->m_key = key;
  made->m_parts = parts;
  VARIANT_BOOL empty = VARIANT_TRUE;
  parts->get_IsEmpty(&empty);
  made->m_empty = empty == VARIANT_TRUE;
  if (!made->m_empty) {
    CComPtr<IEnvelope> box;
    parts->get_Envelope(&box);
    made->m_box = PlainExtent::Of(box);
  }
  auto& shared = Shared();
  if (shared.size() >= s_sweepAt) {
    for (auto it = shared.begin(); it != shared.end();) it = it->second.expired() ? shared.erase(it) : std::next(it);
    s_sweepAt = 2 * shared.size() + 64;
  }
  shared[key] = made;
  return made;
}

IGeometryBag* SharedSymbolParts::At(double x, double y) {
  if (x != m_x || y != m_y) {
    for (IUnknown* shape : {static_cast<IUnknown*>(m_parts.p), static_cast<IUnknown*>(m_frameArea.p),
                            static_cast<IUnknown*>(m_frameOutline.p)})
      if (shape) ITransform2DPtr(shape)->Move(x - m_x, y - m_y);
    m_x = x;
    m_y = y;
  }
  return m_parts;
}

void SharedSymbolParts::ShareFrame(IPolygon* area, IPolyline* outline) {
  CComPtr<IEnvelope> box;
  area->get_Envelope(&box);
  m_frameBox = PlainExtent::Of(box);
  m_frameArea = area;
  m_frameOutline = outline;
  if (m_x != 0 || m_y != 0)
    for (IUnknown* shape : {static_cast<IUnknown*>(area), static_cast<IUnknown*>(outline)})
      if (shape) ITransform2DPtr(shape)->Move(m_x, m_y);
  m_frameShared = true;
}

IPolygon* SharedSymbolParts::FrameAreaAt(double x, double y) {
  At(x, y);
  return m_frameArea;
}

IPolyline* SharedSymbolParts::FrameOutlineAt(double x, double y) {
  At(x, y);
  return m_frameOutline;
}
