// SharedSymbolParts: the component parts of a force-element symbol (frame, icon, echelon and mobility
// primitives, placed, scaled and turned) and its frame area and outline, that graphics of the same
// components, size, angle, frame kind and coordinate system share: put together once, at the map origin, from
// the parts each component shares with every symbol that has it (SharedComponentParts), and moved to a
// graphic's place when it draws. A graphic keeps parts of its own only where it departs from them (a scale or
// rotation of the graphic itself). Process-wide; an entry lives while a graphic holds it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/graphic/PlainExtent.h"
#include "core/graphic/SharedComponentParts.h"
#include "core/graphic/SharedFrameShape.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComPtr.h"

class SharedSymbolParts {
 public:
  // What the parts depend on: the components and coordinate system (identities, kept alive by the entry),
  // the symbol height and scale, the angle and the point it turns about (relative to the symbol origin),
  // and the echelon's vertical offset.
  using Key = SharedKey;

  // What a part is drawn as and whose it is: the component it comes from (its place in Components()), an
  // area or a line, its drawing code (the Z of its first point, NaN when it has none) and its extent with the
  // symbol origin at (0, 0).
  struct PartOf {
    size_t component = 0;
    bool area = false;
    double code = 0;
    PlainExtent extent;
  };

  // The parts of the key, or none yet.
  static std::shared_ptr<SharedSymbolParts> Find(const Key& key);
  // Shares under the key the parts of the components (identities, with the parts each adds), added in turn.
  static std::shared_ptr<SharedSymbolParts> Share(const Key& key, std::vector<IUnknown*> components,
                                                  std::vector<std::shared_ptr<SharedComponentParts>> parts);

  // The parts with the symbol origin at (x, y), for drawing now; they stay there until asked elsewhere.
  IGeometryBag* At(double x, double y);
  // The frame area (not none) and outline (none for a closed frame) built at the origin by the first
  // graphic: drawn as the frame shape of equal value that every symbol of it shares (SharedFrameShape).
  void ShareFrame(IPolygon* area, IPolyline* outline);
  bool HasFrame() const { return m_frameShared; }
  // What stands for the frame's shape, the same for the parts of every frame of equal area and outline;
  // null before the frame is shared.
  IUnknown* FrameShape() const { return m_frameShape ? m_frameShape->Identity() : nullptr; }
  bool HasFrameOutline() const { return m_frameShape && m_frameShape->HasOutline(); }
  // The frame area and outline with the symbol origin at (x, y), as At: those of the frame's shape, shared
  // with every symbol of the frame.
  IPolygon* FrameAreaAt(double x, double y);
  IPolyline* FrameOutlineAt(double x, double y);
  bool IsEmpty() const { return m_empty; }
  const Key& KeyOf() const { return m_key; }
  const std::vector<IUnknown*>& Components() const { return m_components; }
  // The parts in bag order.
  const std::vector<PartOf>& Parts() const { return m_partsOf; }
  // The extent of a component's areas, lines or both with the symbol origin at (0, 0).
  PlainExtent ComponentExtent(size_t component, bool areas, bool lines) const;
  // Whether drawing each component whole (its areas, then its lines), one after another in the order they
  // were built, gives what drawing every area and then every line in bag order does: no two parts of
  // different components whose order would change come within `margin` (map units) of each other.
  bool DrawsByComponent(double margin) const;
  // The extents of the parts and of the frame area with the symbol origin at (x, y), without moving them.
  PlainExtent ExtentAt(double x, double y) const { return Moved(m_box, x, y); }
  PlainExtent FrameExtentAt(double x, double y) const { return Moved(m_frameBox, x, y); }

 private:
  std::vector<CComPtr<IUnknown>> m_held;
  Key m_key;
  CComPtr<IGeometryBag> m_parts;
  std::vector<std::shared_ptr<SharedComponentParts>> m_componentParts;
  std::shared_ptr<SharedFrameShape> m_frameShape;
  bool m_frameShared = false;
  bool m_empty = true;
  std::vector<IUnknown*> m_components;
  std::vector<PartOf> m_partsOf;
  mutable double m_marginChecked = -1;
  mutable bool m_drawsByComponent = false;
  // The extents of the parts and of the frame area with the symbol origin at (0, 0).
  PlainExtent m_box, m_frameBox;

  static PlainExtent Moved(const PlainExtent& box, double x, double y) {
    if (box.IsEmpty()) return box;
    return {box.xMin + x, box.yMin + y, box.xMax + x, box.yMax + y};
  }
};
