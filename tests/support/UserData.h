// Data made the way GIS users make it: a CSV or GeoJSON text turned by GDAL's own translator (the library
// form of ogr2ogr, with its command-line arguments) into a GeoPackage, shapefiles or a file geodatabase; and
// what a GIS reads back from an image (its coordinate system) and from a file (its bytes, its tables).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Writes the text into the file.
void WriteText(const std::string& path, const std::string& text);

// ogr2ogr ARGUMENTS DESTINATION SOURCE (-oo options open the source, --config NAME VALUE sets an option for
// the run); "" when it worked, else GDAL's message.
std::string Ogr2Ogr(const std::vector<std::string>& arguments, const std::string& destination,
                    const std::string& source);

// A printed "ogr2ogr ARGUMENTS DESTINATION SOURCE [LAYER...]" command line (its words split as a shell splits
// them, in single or double quotes), run as Ogr2Ogr does with its relative paths taken in `folder`; "" when
// it worked, else why not.
std::string RunOgr2OgrCommand(const std::string& command, const std::string& folder);

// The bytes of a file, or of every file of a folder in name order, as one digest.
std::string Checksum(const std::string& path);

// The rings of each area of a layer, as GDAL reads them from the file: (x, y) vertices, the closing one
// included, in the order stored.
using StoredRing = std::vector<std::pair<double, double>>;
std::vector<std::vector<StoredRing>> AreaRings(const std::string& path, const std::string& layer);

// The names of the layers (tables) of a dataset as GDAL lists them.
std::vector<std::string> LayerNames(const std::string& path);

// Runs SQL statements on a dataset opened for update, as another tool edits it; "" when each ran, else GDAL's
// message.
std::string ExecuteSql(const std::string& path, const std::vector<std::string>& statements);

// The coordinate system GDAL reads for a raster (from its world file and side files), as WKT; "" for none.
std::string RasterCoordinateSystem(const std::string& path);

// Where a GIS places a longitude and latitude (WGS 84) on a raster: its pixel column and row from the raster's
// coordinate system and geotransform (world file); false when the raster has either missing.
bool PixelOf(const std::string& path, double longitude, double latitude, double* column, double* row);

// Where a GIS places a pixel of a raster, as GDAL reads the raster (its coordinate system with the axis order
// its side file gives, and its geotransform): the longitude and latitude (WGS 84) of the pixel column and row;
// false when the raster has either missing.
bool LonLatOf(const std::string& path, double column, double row, double* longitude, double* latitude);

}  // namespace testsupport
