// Four oceanographic lines, walked segment by segment in cells of Size from each segment's start (what is
// left after the last whole cell carries nothing; the line itself is not drawn under the patterns): the reef
// (one jagged black path reaching 0.75, 0.5 and 1.0 Size off the line on the normal's negative side), the
// restricted area (magenta dashes with a tick on the positive side), the pipeline (grey dashes and filled
// circles), and the leading line (solid over its first half, dashed over its second, by total length).
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class HydrographicLines {
 public:
  HydrographicLines() = delete;

  // Each patterned line appends its geometry (geometries) only once the whole line is walked; a shape
  // without segments raises E_POINTER before anything is appended.
  static void ConstructReef(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                            double dSize);
  static void ConstructRestrictedArea(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                      IArray* pSymbolSet, double dSize);
  static void ConstructPipeline(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                double dSize);
  static void ConstructLeadingLine(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet);
};
