// Data the benchmark programs draw: random point features in a GeoPackage, a layer that draws them, and the
// fields of new feature classes.
#pragma once

#include <filesystem>

#include "platform/atl/ComPtr.h"

#include "host/geodatabase/TableInterfaces.h"

struct IFeatureClass;
struct IGeoFeatureLayer;

namespace benchsupport {

// A point feature class "points" of `count` features at random places of the square from (low, low) to
// (high, high), in WGS 84, in a new GeoPackage of the folder (the same places for the same arguments).
CComPtr<IFeatureClass> RandomPoints(const std::filesystem::path& folder, int count, double low, double high);

// A feature layer over the class drawn with a square marker of the size (points) by the test renderer.
CComPtr<IGeoFeatureLayer> SquareMarkerLayer(IFeatureClass* points, double size);

// Adds a field of the name, type and length (and the geometry definition of a shape field) to the fields.
void AddField(IFieldsEdit* fields, const wchar_t* name, vexoFieldType type, LONG length, IGeometryDef* shape = nullptr);

}  // namespace benchsupport
