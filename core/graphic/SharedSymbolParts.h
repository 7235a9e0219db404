// SharedSymbolParts: the component parts of a force-element symbol (frame, icon, echelon and mobility
// primitives, placed, scaled and turned) and its frame area and outline, that graphics of the same
// components, size, angle, frame kind and coordinate system share: built once, at the map origin, and moved
// to a graphic's place when it draws. A graphic
// keeps parts of its own only where it departs from them (a scale or rotation of the graphic itself).
// Process-wide; an entry lives while a graphic holds it.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "core/graphic/PlainExtent.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComPtr.h"

class SharedSymbolParts {
 public:
  // What the parts depend on: the components and coordinate system (identities, kept alive by the entry),
  // the symbol height and scale, the angle and the point it turns about (relative to the symbol origin),
  // and the echelon's vertical offset.
  struct Key {
    std::vector<IUnknown*> objects;
    std::vector<double> numbers;
    bool operator<(const Key& other) const { return std::tie(objects, numbers) < std::tie(other.objects, other.numbers); }
  };

  // The parts of the key, or none yet.
  static std::shared_ptr<SharedSymbolParts> Find(const Key& key);
  // Shares parts built at the origin (taken over) under the key.
  static std::shared_ptr<SharedSymbolParts> Share(const Key& key, IGeometryBag* parts);

  // The parts with the symbol origin at (x, y), for drawing now; they stay there until asked elsewhere.
  IGeometryBag* At(double x, double y);
  // The frame area (not none) and outline (none for a closed frame) built at the origin by the first
  // graphic, taken over.
  void ShareFrame(IPolygon* area, IPolyline* outline);
  bool HasFrame() const { return m_frameShared; }
  bool HasFrameOutline() const { return m_frameOutline != nullptr; }
  // The frame area and outline with the symbol origin at (x, y), as At.
  IPolygon* FrameAreaAt(double x, double y);
  IPolyline* FrameOutlineAt(double x, double y);
  bool IsEmpty() const { return m_empty; }
  const Key& KeyOf() const { return m_key; }
  // The extents of the parts and of the frame area with the symbol origin at (x, y), without moving them.
  PlainExtent ExtentAt(double x, double y) const { return Moved(m_box, x, y); }
  PlainExtent FrameExtentAt(double x, double y) const { return Moved(m_frameBox, x, y); }

 private:
  std::vector<CComPtr<IUnknown>> m_held;
  Key m_key;
  CComPtr<IGeometryBag> m_parts;
  CComPtr<IPolygon> m_frameArea;
  CComPtr<IPolyline> m_frameOutline;
  bool m_frameShared = false;
  double m_x = 0, m_y = 0;  // where the parts' symbol origin stands now
  bool m_empty = true;
  // The extents of the parts and of the frame area with the symbol origin at (0, 0).
  PlainExtent m_box, m_frameBox;

  static PlainExtent Moved(const PlainExtent& box, double x, double y) {
    if (box.IsEmpty()) return box;
    return {box.xMin + x, box.yMin + y, box.xMax + x, box.yMax + y};
  }
};
