// The shape type of a layer whose geometry column is declared generic (GEOMETRY, as GDAL's writers make it
// without a geometry type): taken from the features, as long as they are of one kind.
#pragma once

#include <string>

class OGRLayer;

namespace hostgeodatabase {

// Whether the driver's column type names no kind of shape (a generic geometry or a collection).
bool IsGenericDriverType(int driverType);

struct FeatureShapeKind {
  int driverType = 0;   // the driver's type the features fit (0 when none): multi-part lines and areas
  std::wstring problem; // why no one type fits: no shapes at all, or the kinds found
};

// Reads the shapes of every feature of the layer (its attributes left unread) and gives the one kind they
// share: points (or, with multipoints among them, multipoints), lines or areas, with Z when any has Z.
FeatureShapeKind ShapeKindOfFeatures(OGRLayer* layer);

}  // namespace hostgeodatabase
