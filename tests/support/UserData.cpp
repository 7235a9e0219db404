/*
 * Drives GDAL to make, edit and read back the datasets that tests use. A printed command line is
 * split into words, sorted into options and paths and passed to Ogr2Ogr, which opens the source,
 * translates it and closes both datasets. The readers open a dataset, copy what they need into
 * standard containers and close it, since layers and coordinate systems belong to the open
 * dataset. Functions returning a message use an ErrorCollector, which must exist before the GDAL
 * calls it listens to.
 */
#include "tests/support/UserData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include <gdal_priv.h>
#include <gdal_utils.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

namespace testsupport {

namespace {

// Gathers GDAL's error messages for as long as it lives. It pushes a handler with its own address
// as user data and pops it on destruction, so collectors must be destroyed in the reverse order of
// their making, as local variables are.
struct ErrorCollector {
  ErrorCollector() { CPLPushErrorHandlerEx(&Collect, this); }
  ~ErrorCollector() { CPLPopErrorHandler(); }
  static void CPL_STDCALL Collect(CPLErr kind, CPLErrorNum, const char* message) {
    auto* self = static_cast<ErrorCollector*>(CPLGetErrorHandlerUserData());
    // Warnings and debug messages rank below CE_Failure and are dropped, so a run that only warns
    // leaves the text empty.
    if (kind >= CE_Failure) self->text += std::string(message ? message : "") + "\n";
  }
  std::string text;
};

}  // namespace

void WriteText(const std::string& path, const std::string& text) {
  // Binary mode writes line ends just as the text gives them; an existing file is replaced.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Sorts the arguments into open options, configuration and translator options, then runs the
// translation. The GDAL lists hold pointers into the strings of `arguments`, which therefore must
// not change during the call.
std::string Ogr2Ogr(const std::vector<std::string>& arguments, const std::string& destination,
                    const std::string& source) {
  GDALAllRegister();
  ErrorCollector errors;
  // -oo NAME=VALUE opens the source and --config NAME VALUE sets a configuration option for the run, as the
  // translator's program does; the rest translate.
  std::vector<char*> openOptions, argv;
  std::vector<std::pair<std::string, std::string>> configuration;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // An -oo without a value after it, or a --config without two, falls through to the
    // translator's own arguments.
    if (arguments[i] == "-oo" && i + 1 < arguments.size()) {
      openOptions.push_back(const_cast<char*>(arguments[++i].c_str()));
    } else if (arguments[i] == "--config" && i + 2 < arguments.size()) {
      configuration.emplace_back(arguments[i + 1], arguments[i + 2]);
      i += 2;
    } else {
      argv.push_back(const_cast<char*>(arguments[i].c_str()));
    }
  }
  // Sets the options for this thread only, and clears them on every way out of the function,
  // including the early returns. It refers to `configuration`, which is declared earlier and so
  // outlives it.
  struct ConfigurationScope {
    explicit ConfigurationScope(const std::vector<std::pair<std::string, std::string>>& options) : set(options) {
      for (const auto& [name, value] : set) CPLSetThreadLocalConfigOption(name.c_str(), value.c_str());
    }
    ~ConfigurationScope() {
      for (const auto& [name, value] : set) CPLSetThreadLocalConfigOption(name.c_str(), nullptr);
    }
    const std::vector<std::pair<std::string, std::string>>& set;
  } scope(configuration);
  // GDAL takes both lists as arrays ended by a null pointer.
  openOptions.push_back(nullptr);
  argv.push_back(nullptr);
  GDALDatasetH input = GDALOpenEx(source.c_str(), GDAL_OF_VECTOR, nullptr, openOptions.data(), nullptr);
  if (!input) return "cannot open " + source + ": " + errors.text;
  GDALVectorTranslateOptions* options = GDALVectorTranslateOptionsNew(argv.data(), nullptr);
  if (!options) {
    GDALClose(input);
    return "the translator refuses its arguments: " + errors.text;
  }
  // With -update the destination is opened and written into.
  const bool update = std::find(arguments.begin(), arguments.end(), "-update") != arguments.end();
  // GDALVectorTranslate is given either a destination name, to create it, or an open dataset, to
  // write into. The -update word also stays in the translator's arguments.
  GDALDatasetH target = update ? GDALOpenEx(destination.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, nullptr, nullptr, nullptr)
                               : nullptr;
  int failed = 0;
  GDALDatasetH written = GDALVectorTranslate(update ? nullptr : destination.c_str(), target, 1, &input, options, &failed);
  GDALVectorTranslateOptionsFree(options);
  GDALClose(input);
  if (!written || failed) return "the translation failed: " + errors.text;
  // Closing writes out what GDAL still holds in memory, so a caller can read the destination as
  // soon as this returns.
  GDALClose(written);
  return "";
}

namespace {

// The words of a command line as a shell splits them: at blanks, quotes kept together and removed, a
// backslash taking the next character as it stands outside single quotes.
std::vector<std::string> ShellWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // Tells an empty quoted word from no word at all: -where '' gives two words, the second empty,
  // while a run of blanks gives none.
  bool inWord = false;
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      // A backslash escapes only inside double quotes here: "a\"b" gives a"b, while 'a\b' keeps
      // its backslash.
      if (c == quote) quote = 0;
      else if (c == '\\' && quote == '"' && i + 1 < line.size()) word += line[++i];
      else word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (c == '\\' && i + 1 < line.size()) {
      // A backslash that ends the line has nothing to take and is kept as an ordinary character by
      // the last branch.
      word += line[++i];
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank after it to end it.
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace

// For example, "ogr2ogr -f GPKG out.gpkg in.csv roads" with folder /data runs Ogr2Ogr with the
// arguments -f GPKG roads, destination /data/out.gpkg and source /data/in.csv. No shell or
// separate program is started.
std::string RunOgr2OgrCommand(const std::string& command, const std::string& folder) {
  const std::vector<std::string> words = ShellWords(command);
  if (words.empty() || words[0] != "ogr2ogr") return "not an ogr2ogr command: " + command;
  // The options that take a value; the first two other words are the destination and the source, the rest
  // the source's layers.
  const std::vector<std::string> valued = {"-f", "-nln", "-nlt", "-a_srs", "-s_srs", "-t_srs", "-where", "-sql",
                                           "-dialect", "-oo", "-lco", "-dsco", "-select"};
  std::vector<std::string> arguments, positional;
  for (size_t i = 1; i < words.size(); ++i) {
    // The value is taken together with its option, so that it is not counted as a path. An option
    // with a value must be in the list above for this to work.
    if (std::find(valued.begin(), valued.end(), words[i]) != valued.end() && i + 1 < words.size()) {
      arguments.push_back(words[i]);
      arguments.push_back(words[++i]);
    } else if (words[i].size() > 1 && words[i][0] == '-') {
      arguments.push_back(words[i]);
    } else {
      positional.push_back(words[i]);
    }
  }
  if (positional.size() < 2) return "no destination and source in: " + command;
  auto within = [&](const std::string& path) {
    return std::filesystem::path(path).is_absolute() ? path : (std::filesystem::path(folder) / path).string();
  };
  // The words after the first two come last among the arguments, where the translator reads bare
  // words as the names of source layers.
  arguments.insert(arguments.end(), positional.begin() + 2, positional.end());
  return Ogr2Ogr(arguments, within(positional[0]), within(positional[1]));
}

// Gives one entry per feature in reading order. A feature without a polygon gets an empty entry,
// so that positions still match the features; a missing file or layer gives an empty result.
std::vector<std::vector<StoredRing>> AreaRings(const std::string& path, const std::string& layerName) {
  GDALAllRegister();
  std::vector<std::vector<StoredRing>> areas;
  GDALDatasetUniquePtr data(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
  OGRLayer* layer = data ? data->GetLayerByName(layerName.c_str()) : nullptr;
  if (!layer) return areas;
  for (const OGRFeatureUniquePtr& feature : *layer) {
    std::vector<StoredRing> rings;
    auto add = [&](const OGRPolygon& polygon) {
      for (const OGRLinearRing* ring : polygon) {
        StoredRing vertices;
        for (int i = 0; i < ring->getNumPoints(); ++i) vertices.emplace_back(ring->getX(i), ring->getY(i));
        rings.push_back(std::move(vertices));
      }
    };
    const OGRGeometry* shape = feature->GetGeometryRef();
    // wkbFlatten drops the Z and M marks from the type, so polygons with heights count too.
    if (shape && wkbFlatten(shape->getGeometryType()) == wkbPolygon) {
      add(*shape->toPolygon());
    } else if (shape && wkbFlatten(shape->getGeometryType()) == wkbMultiPolygon) {
      // The rings of all member polygons go into one flat list, which no longer shows where one
      // member ends and the next begins.
      for (const OGRPolygon* member : *shape->toMultiPolygon()) add(*member);
    }
    areas.push_back(std::move(rings));
  }
  return areas;
}

std::string Checksum(const std::string& path) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(path)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
      if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no fixed order; without sorting, the same files could give different
    // digests.
    std::sort(files.begin(), files.end());
  } else {
    files.push_back(path);
  }
  // FNV-1a over names and bytes: any change of content shows.
  uint64_t hash = 1469598103934665603ull;
  auto add = [&](unsigned char c) {
    hash ^= c;
    hash *= 1099511628211ull;
  };
  for (const std::filesystem::path& file : files) {
    // Only the last part of the path is hashed, so a folder copied elsewhere keeps its digest
    // while a renamed file changes it.
    for (char c : file.filename().string()) add(static_cast<unsigned char>(c));
    std::ifstream in(file, std::ios::binary);
    // A stream buffer iterator reads each byte as it is; an ordinary istream_iterator would skip
    // white space.
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) add(static_cast<unsigned char>(*it));
  }
  std::ostringstream text;
  // The file count comes first, in decimal, before the base switches to hexadecimal: three files
  // give "3:" and then the hash.
  text << files.size() << ":" << std::hex << hash;
  return text.str();
}

std::vector<std::string> LayerNames(const std::string& path) {
  GDALAllRegister();
  std::vector<std::string> names;
  GDALDataset* dataset = GDALDataset::FromHandle(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr));
  if (!dataset) return names;
  // GeoPackage lists its tables without shapes only when asked.
  for (int i = 0; i < dataset->GetLayerCount(); ++i) names.push_back(dataset->GetLayer(i)->GetName());
  const bool geoPackage = EQUAL(dataset->GetDriver()->GetDescription(), "GPKG");
  if (OGRLayer* tables =
          geoPackage ? dataset->ExecuteSQL("SELECT table_name FROM gpkg_contents", nullptr, nullptr) : nullptr) {
    // The names gathered above are replaced only when the query gave a result; otherwise they
    // stand.
    names.clear();
    while (OGRFeature* row = tables->GetNextFeature()) {
      names.push_back(row->GetFieldAsString(0));
      OGRFeature::DestroyFeature(row);
    }
    // A result set belongs to its dataset and must be released before the dataset closes.
    dataset->ReleaseResultSet(tables);
  }
  GDALClose(dataset);
  return names;
}

// Runs every statement even when an earlier one fails, so the returned text can hold several
// messages.
std::string ExecuteSql(const std::string& path, const std::vector<std::string>& statements) {
  GDALAllRegister();
  ErrorCollector errors;
  GDALDataset* dataset =
      GDALDataset::FromHandle(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, nullptr, nullptr, nullptr));
  if (!dataset) return "cannot open " + path + ": " + errors.text;
  for (const std::string& statement : statements)
    if (OGRLayer* result = dataset->ExecuteSQL(statement.c_str(), nullptr, nullptr)) dataset->ReleaseResultSet(result);
  // Closed before the text is returned, so errors raised while writing out the changes are
  // reported as well.
  GDALClose(dataset);
  return errors.text;
}

std::string RasterCoordinateSystem(const std::string& path) {
  GDALAllRegister();
  GDALDataset* dataset = GDALDataset::FromHandle(GDALOpen(path.c_str(), GA_ReadOnly));
  if (!dataset) return "";
  std::string wkt;
  if (const OGRSpatialReference* reference = dataset->GetSpatialRef()) {
    char* text = nullptr;
    reference->exportToWkt(&text);
    // exportToWkt allocates the text, which is copied here and then freed with CPLFree.
    wkt = text ? text : "";
    CPLFree(text);
  }
  GDALClose(dataset);
  return wkt;
}

namespace {

// Calls `use` with the raster's coordinate system (its axis mapping as read from its side files) and its
// geotransform; false when the raster has either missing or `use` says so.
bool WithPlacement(const std::string& path,
                   const std::function<bool(const OGRSpatialReference&, const OGRSpatialReference&, const double*)>& use) {
  GDALAllRegister();
  GDALDataset* dataset = GDALDataset::FromHandle(GDALOpen(path.c_str(), GA_ReadOnly));
  if (!dataset) return false;
  double transform[6];
  const OGRSpatialReference* image = dataset->GetSpatialRef();
  bool placed = image && dataset->GetGeoTransform(transform) == CE_None;
  if (placed) {
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    // EPSG:4326 itself puts latitude first; this makes x the longitude and y the latitude, as both
    // callers pass them.
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // Runs before GDALClose because `image` points into the dataset.
    placed = use(*image, wgs84, transform);
  }
  GDALClose(dataset);
  return placed;
}

// Transforms the point in place. Without a transformation between the two systems the coordinates
// stay as they were and the result is false; DestroyCT accepts null.
bool TransformOne(const OGRSpatialReference& from, const OGRSpatialReference& to, double* x, double* y) {
  OGRCoordinateTransformation* transformation = OGRCreateCoordinateTransformation(&from, &to);
  const bool done = transformation && transformation->Transform(1, x, y);
  OGRCoordinateTransformation::DestroyCT(transformation);
  return done;
}

}  // namespace

// Inverts the geotransform after projecting the point. With origin (100, 500) and steps 2 and -2,
// a projected point (110, 490) gives column 5, row 5. Results are fractional, whole numbers being
// pixel edges, and are written only on success.
bool PixelOf(const std::string& path, double longitude, double latitude, double* column, double* row) {
  return WithPlacement(path, [&](const OGRSpatialReference& target, const OGRSpatialReference& wgs84,
                                 const double* transform) {
    OGRSpatialReference image(target);
    // Set on a copy, as the dataset's own reference is const; x is then the easting or longitude
    // that the column formula expects.
    image.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    double x = longitude, y = latitude;
    if (!TransformOne(wgs84, image, &x, &y)) return false;
    // No rotation in a map image: x = t0 + column t1, y = t3 + row t5.
    *column = (x - transform[0]) / transform[1];
    *row = (y - transform[3]) / transform[5];
    return true;
  });
}

bool LonLatOf(const std::string& path, double column, double row, double* longitude, double* latitude) {
  return WithPlacement(path, [&](const OGRSpatialReference& image, const OGRSpatialReference& wgs84,
                                 const double* transform) {
    // The image's own axis mapping, as read from its side file, is kept.
    *longitude = transform[0] + column * transform[1] + row * transform[2];
    *latitude = transform[3] + column * transform[4] + row * transform[5];
    // The outputs first hold the raster's own coordinates and become longitude and latitude here,
    // so they count only when the result is true.
    return TransformOne(image, wgs84, longitude, latitude);
  });
}

}  // namespace testsupport
