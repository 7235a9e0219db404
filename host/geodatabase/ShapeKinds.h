// The shape type of a layer whose geometry column is declared generic (GEOMETRY, as GDAL's writers make it
// without a geometry type): taken from the features, as long as they are of one kind. A layer of several
// kinds is read as one feature class per kind, named after the layer and the kind ("graphics (lines)").
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <ogr_core.h>

#include "host/geodatabase/KindClassNames.h"
#include "platform/WinTypes.h"

class OGRGeometry;
class OGRLayer;

namespace hostgeodatabase {

// Whether the driver's column type names no kind of shape (a generic geometry or a collection).
bool IsGenericDriverType(int driverType);

// The shape of a row as ITableShapes::get_RowShapeType tells it: vexoGeometryNull for none (null or empty),
// the kind of a point, multipoint, line or area, vexoGeometryBag for a collection of shapes, vexoGeometryAny
// for another shape (a surface of triangles).
LONG RowShapeType(const OGRGeometry* geometry);

// The features of one kind of shape in a layer of several.
struct KindOfShapes {
  LONG shapeType = 0;       // the host's kind: points (points and multipoints), lines or areas
  // The driver's type the features fit: points (or multipoints where the kind holds no point), multi-part
  // lines and areas, with Z when any has.
  int driverType = 0;
  std::vector<LONG> oids;   // ascending
  OGREnvelope extent;
};

struct FeatureShapeKind {
  int driverType = 0;   // the driver's type the features fit (0 when none): multi-part lines and areas
  std::wstring problem; // why no one type fits: no shapes at all, or the kinds found
  // With several kinds, the features of each kind that a feature class can hold (areas, lines, points); the
  // others (collections of shapes, rows without a shape) are in none.
  std::vector<KindOfShapes> kinds;
  // Every row of no kind (without a shape, or of a shape no kind's class holds) with its RowShapeType, by
  // ascending object identifier.
  std::vector<std::pair<LONG, LONG>> ofNoKind;
};

// Reads the shapes of every feature of the layer (its attributes left unread) and gives the one kind they
// share: points and multipoints (a class of points, whose multipoints read as multipoints; of multipoints
// where it holds no point), lines or areas, with Z when any has Z.
FeatureShapeKind ShapeKindOfFeatures(OGRLayer* layer);

}  // namespace hostgeodatabase
