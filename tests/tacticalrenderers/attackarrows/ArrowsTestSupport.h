// Shared ground of the attack-arrow tests: the general renderers' test ground and polylines of any number of
// points.
#pragma once

#include <vector>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {

class ArrowsTest : public C2GeneralTest {
 protected:
  // A polyline of one path through the points.
  IGeometryPtr Line(const std::vector<XY>& points) {
    IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline).p;
    for (const XY& at : points) line->AddPoint(Point(at.x, at.y));
    return IGeometryPtr(line);
  }
};

}  // namespace c2generaltest
