/*
 * Recognizes shapefiles and file geodatabases by extension or folder contents, and expands a
 * shapefile path or folder into the file names that may belong to it. Extensions are compared in
 * lower case, so .SHP and .shp count alike. The disk queries report failure through an error_code,
 * so an unreadable path ends in false or a shorter list, not in an exception from them.
 */
#include "apps/quolmap/data/DataFiles.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace quolmap {
namespace datafiles {

namespace fs = std::filesystem;

// The extensions of a shapefile's files, as GDAL's reader looks for them (in either case).
constexpr const char* kShapefileExtensions[] = {".shp", ".shx", ".dbf", ".prj", ".cpg", ".qix",
                                                ".sbn", ".sbx", ".qpj", ".shp.xml"};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool IsShapefile(const fs::path& path) { return LowerExtension(path) == ".shp"; }

void AddFilesOf(const fs::path& shapefile, std::vector<fs::path>* files) {
  const fs::path stem = shapefile.parent_path() / shapefile.stem();
  for (const char* extension : kShapefileExtensions)
    for (const std::string& spelled : {std::string(extension), Upper(extension)})
      if (std::find(files->begin(), files->end(), stem.string() + spelled) == files->end())
        files->push_back(stem.string() + spelled);
  // The .shp as it is spelled.
  if (std::find(files->begin(), files->end(), shapefile) == files->end()) files->push_back(shapefile);
}

}  // namespace datafiles

using namespace datafiles;

std::string LowerExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

bool IsFileGeodatabaseFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error) &&
         (LowerExtension(path) == ".gdb" || std::filesystem::exists(path / "gdb", error));
}

std::vector<std::filesystem::path> ShapefileFiles(const std::filesystem::path& path) {
  std::vector<fs::path> files;
  std::error_code error;
  if (fs::is_directory(path, error)) {
    if (IsFileGeodatabaseFolder(path)) return files;
    // A failed step ends the walk, and the files gathered until then are returned.
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error))
      if (IsShapefile(entry->path()) && entry->is_regular_file(error)) AddFilesOf(entry->path(), &files);
  } else if (IsShapefile(path)) {
    AddFilesOf(path, &files);
  }
  return files;
}

}  // namespace quolmap
