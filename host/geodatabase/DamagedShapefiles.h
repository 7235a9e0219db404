// The shapefiles of a folder that GDAL's driver passes over (its shapes or index file missing, the index
// damaged), reads without their attributes (the .dbf missing, its field descriptors garbled) or would read
// only in part (a .shp, .shx or .dbf shorter than its header says, as a copy cut short leaves it): each with
// what is wrong with it and the remedy, so that a reader of the folder tells them instead of losing them.
#pragma once

#include <string>
#include <vector>

class GDALDataset;

namespace hostgeodatabase {

struct DamagedShapefile {
  std::wstring name;  // the layer's name, the .shp file's stem
  std::wstring why;   // "The shapefile NAME cannot be read: ..., and the remedy"
};

// What the folder holds among a shapefile's parts (.shp, .shx, .dbf and the files beside them) that is no file
// (a named pipe, a device or a link to one), which GDAL would read without end or wait on: "" when there is
// none, else a sentence naming the first and the remedy.
std::wstring PartsNotFiles(const std::string& folder);

// The damaged shapefiles of `folder`, which GDAL opened as `dataset` (the layers it lists), in name order.
std::vector<DamagedShapefile> DamagedShapefiles(const std::string& folder, GDALDataset* dataset);

}  // namespace hostgeodatabase
