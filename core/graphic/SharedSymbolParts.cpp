#include "core/graphic/SharedSymbolParts.h"

#include "host/geometry/HostGeometry.h"

namespace {

SharedRegistry<SharedSymbolParts::Key, SharedSymbolParts>& SharedSymbols() {
  static SharedRegistry<SharedSymbolParts::Key, SharedSymbolParts> shared;
  return shared;
}

bool Meet(const PlainExtent& a, const PlainExtent& b, double margin) {
  return a.xMin - margin <= b.xMax && b.xMin <= a.xMax + margin && a.yMin - margin <= b.yMax &&
         b.yMin <= a.yMax + margin;
}

}  // namespace

std::shared_ptr<SharedSymbolParts> SharedSymbolParts::Find(const Key& key) {
  return SharedSymbols().Find(key);
}

std::shared_ptr<SharedSymbolParts> SharedSymbolParts::Share(const Key& key, std::vector<IUnknown*> components,
                                                             std::vector<std::shared_ptr<SharedComponentParts>> parts) {
  auto made = std::make_shared<SharedSymbolParts>();
  made->m_components = std::move(components);
  made->m_componentParts = std::move(parts);
  made->m_parts = NewHostObject<IGeometryBag>(CLSID_GeometryBag);
  IGeometryCollectionPtr collection(made->m_parts.p);
  for (const std::shared_ptr<SharedComponentParts>& component : made->m_componentParts) component->AddTo(collection);
  // Each part as its component added it.
  LONG count = 0;
  collection->get_GeometryCount(&count);
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr part;
    collection->get_Geometry(i, &part);
    PartOf of;
    for (size_t c = 0; c < made->m_componentParts.size(); ++c) {
      const SharedComponentParts::Added* added = made->m_componentParts[c]->Find(part);
      if (!added) continue;
      of.component = c;
      of.area = added->area;
      of.code = added->code;
      made->m_box.Include(added->extent);
      if (added->area || added->line) of.extent = added->extent;
      break;
    }
    made->m_partsOf.push_back(of);
  }
  for (IUnknown* object : key.objects) made->m_held.emplace_back(object);
  made->m_key = key;
  made->m_empty = made->m_box.IsEmpty();
  SharedSymbols().Keep(key, made);
  return made;
}

PlainExtent SharedSymbolParts::ComponentExtent(size_t component, bool areas, bool lines) const {
  PlainExtent extent;
  for (const PartOf& part : m_partsOf)
    if (part.component == component && (part.area ? areas : lines)) extent.Include(part.extent);
  return extent;
}

bool SharedSymbolParts::DrawsByComponent(double margin) const {
  if (margin == m_marginChecked) return m_drawsByComponent;
  m_marginChecked = margin;
  m_drawsByComponent = true;
  // Drawn every area and then every line in bag order, or component after component: a pair of parts of
  // different components changes its order where the earlier component's part was drawn later.
  for (size_t a = 0; a < m_partsOf.size() && m_drawsByComponent; ++a)
    for (size_t b = a + 1; b < m_partsOf.size(); ++b) {
      const PartOf& first = m_partsOf[a];
      const PartOf& second = m_partsOf[b];
      if (first.component == second.component || first.extent.IsEmpty() || second.extent.IsEmpty()) continue;
      // Whether `first` is drawn before `second` as every area before every line.
      const bool firstBefore = first.area == second.area || first.area;
      if (firstBefore != (first.component < second.component) && Meet(first.extent, second.extent, margin)) {
        m_drawsByComponent = false;
        break;
      }
    }
  return m_drawsByComponent;
}

IGeometryBag* SharedSymbolParts::At(double x, double y) {
  for (const std::shared_ptr<SharedComponentParts>& component : m_componentParts) component->At(x, y);
  return m_parts;
}

void SharedSymbolParts::ShareFrame(IPolygon* area, IPolyline* outline) {
  CComPtr<IEnvelope> box;
  area->get_Envelope(&box);
  m_frameBox = PlainExtent::Of(box);
  m_frameShape = SharedFrameShape::Of(area, m_frameBox, outline);
  m_frameShared = true;
}

IPolygon* SharedSymbolParts::FrameAreaAt(double x, double y) {
  At(x, y);
  return m_frameShape ? m_frameShape->AreaAt(x, y) : nullptr;
}

IPolyline* SharedSymbolParts::FrameOutlineAt(double x, double y) {
  At(x, y);
  return m_frameShape ? m_frameShape->OutlineAt(x, y) : nullptr;
}
