// The files of a dataset on disk as quolmap reads them: a file geodatabase is a folder read whole (its marker
// file "gdb" or its ".gdb" name tells it); a shapefile is its ".shp" and the files beside it that bear its
// name with an extension the shapefile reader takes (index, attributes, coordinate system, code page, spatial
// indexes, metadata); a folder of shapefiles holds them, and files of other names in it are no part of them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quolmap {

// The extension of the path's file name in lower case (".shp"); "" for none.
std::string LowerExtension(const std::filesystem::path& path);

bool IsFileGeodatabaseFolder(const std::filesystem::path& path);

// The files of the shapefiles a path names (one ".shp", or each of a folder's), there or not: what a reader
// of them reads, and what a writer must leave alone. None for a path of another kind.
std::vector<std::filesystem::path> ShapefileFiles(const std::filesystem::path& path);

}  // namespace quolmap
