// SharedComponentParts: the parts one graphic component (a frame, icon, echelon or mobility component) adds to
// a symbol's parts for one size, angle and turning point, built once at the map origin and shared by every
// symbol that has the component: each symbol's parts hold the same shapes, added in the same way. The shapes
// of an entry move together; they stand wherever the symbol drawn last asked for them.
// Process-wide; an entry lives while a symbol's parts hold it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/graphic/PlainExtent.h"
#include "core/graphic/SharedRegistry.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComPtr.h"

class SharedComponentParts {
 public:
  // What the parts depend on: the component and the coordinate systems (identities, kept alive by the entry)
  // and the numbers that size, turn and place them.
  using Key = SharedKey;
  // A part as the component added it: appended, or inserted before the part at `before` of the collection it
  // was added to. `code` is its drawing code (the Z of its first point, NaN when it has none); `area` and
  // `extent` (with the symbol origin at (0, 0)) tell what it covers.
  struct Added {
    CComPtr<IGeometry> part;
    bool inserted = false;
    LONG before = 0;
    bool area = false;
    bool line = false;
    double code = 0;
    PlainExtent extent;
  };

  // The drawing code of a part: the Z of its first point (NaN when it has none).
  static double DrawingCode(IGeometry* part);
  // The parts of the key: found, or built by `build`, which adds them to the collection it is given (and may
  // turn them afterwards through `turn`, given every part built).
  static std::shared_ptr<SharedComponentParts> Of(const Key& key, const std::function<void(IGeometryCollection*)>& build,
                                                  const std::function<void(IGeometry*)>& turn);

  // Adds the parts to `collection` as the component added them.
  void AddTo(IGeometryCollection* collection) const;
  // Moves the parts so that the symbol origin stands at (x, y).
  void At(double x, double y);
  const std::vector<Added>& Parts() const { return m_parts; }
  // The part's entry, or null when it is not one of these parts.
  const Added* Find(IGeometry* part) const;

 private:
  std::vector<CComPtr<IUnknown>> m_held;
  std::vector<Added> m_parts;
  double m_x = 0, m_y = 0;  // where the parts' symbol origin stands now
};
