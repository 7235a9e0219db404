#include "host/geodatabase/DamagedShapefiles.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include <gdal_priv.h>

#include "host/geodatabase/GdalSession.h"
#include "platform/Kernel.h"

namespace hostgeodatabase {
namespace {

namespace fs = std::filesystem;

constexpr int kShapeFileCode = 9994;   // the first word of a .shp's and a .shx's header
constexpr size_t kShapeHeader = 100;   // bytes of that header
constexpr size_t kDbfHeader = 32;      // bytes of a .dbf's header before its field descriptors
constexpr size_t kDbfDescriptor = 32;  // bytes of a field descriptor
constexpr char kDescriptorsEnd = 0x0D; // the byte after the last field descriptor
constexpr size_t kIndexRecord = 8;     // bytes of a .shx's record of a shape

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::wstring Wide(const std::string& text) { return platform::WidenUtf8(text); }

// The first bytes of a file, as many as it holds up to `count`.
std::string Head(const fs::path& file, size_t count) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

uint32_t LittleEndian(const std::string& bytes, size_t at, size_t width) {
  uint32_t value = 0;
  for (size_t i = width; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::wstring Bytes(uintmax_t count) { return std::to_wstring(count) + L" bytes"; }

// What is wrong with a .shp or .shx file by its header: "" when it holds what its header gives.
std::wstring ShapeHeaderProblem(const fs::path& file, uintmax_t size) {
  const std::string header = Head(file, kShapeHeader);
  if (header.size() < kShapeHeader || BigEndian(header, 0) != kShapeFileCode) return L"is damaged (no header of shapes)";
  const uintmax_t declared = uintmax_t{BigEndian(header, 24)} * 2;
  if (size < declared) return L"is cut short (" + std::to_wstring(size) + L" of " + Bytes(declared) + L")";
  return std::wstring();
}

// What is wrong with the field descriptors of a .dbf header `start` bytes long whose rows are `row` bytes long:
// each names its field (or gives it no name) and its width in a byte, and they end with their terminator before the rows, the
// widths and the deletion mark filling a row. "" when nothing is.
std::wstring FieldDescriptorProblem(const std::string& header, uintmax_t start, uintmax_t row) {
  const std::wstring garbled = L"is damaged (its field descriptors are garbled)";
  uintmax_t widths = 1;  // the deletion mark
  size_t at = kDbfHeader;
  for (; at < start && header[at] != kDescriptorsEnd; at += kDbfDescriptor) {
    if (at + kDbfDescriptor > start) return garbled;
    // The name, NUL-padded: letters of a code page, no control characters; none at all is a field GDAL reads
    // under no name.
    const std::string name = header.substr(at, 11);
    const size_t end = std::min(name.find('\0'), name.size());
    if (std::any_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(end),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
      return garbled;
    widths += static_cast<unsigned char>(header[at + 16]);
  }
  if (at >= start || widths != row) return garbled;
  return std::wstring();
}

// What is wrong with a .dbf file by its header and field descriptors: "" when it holds the rows its header
// gives, their fields described.
std::wstring DbfHeaderProblem(const fs::path& file, uintmax_t size) {
  std::string header = Head(file, kDbfHeader);
  if (header.size() < kDbfHeader) return L"is cut short (no whole header)";
  const uintmax_t rows = LittleEndian(header, 4, 4), start = LittleEndian(header, 8, 2),
                  row = LittleEndian(header, 10, 2);
  header = Head(file, static_cast<size_t>(start));
  if (header.size() < start) return L"is cut short (" + std::to_wstring(size) + L" of " + Bytes(start) + L" of header)";
  if (const std::wstring problem = FieldDescriptorProblem(header, start, row); !problem.empty()) return problem;
  const uintmax_t declared = start + rows * row;
  if (size < declared)
    return L"is cut short (" + std::to_wstring(size) + L" of " + Bytes(declared) + L" for " + std::to_wstring(rows) +
           L" rows)";
  return std::wstring();
}

// The files beside a .shp of its stem, by lower-case extension.
std::map<std::string, fs::path> FilesOf(const fs::path& shp, const std::vector<fs::path>& folder) {
  std::map<std::string, fs::path> files;
  for (const fs::path& file : folder)
    if (file.stem() == shp.stem()) files.emplace(Lower(file.extension().string()), file);
  return files;
}

// Whether a .shp of the file's stem lies among the folder's files.
bool ShapesBeside(const fs::path& file, const std::vector<fs::path>& folder) {
  return std::any_of(folder.begin(), folder.end(), [&](const fs::path& other) {
    return other.stem() == file.stem() && Lower(other.extension().string()) == ".shp";
  });
}

std::optional<uintmax_t> SizeOf(const fs::path& file) {
  std::error_code error;
  const uintmax_t size = fs::file_size(file, error);
  if (error) return std::nullopt;
  return size;
}

// What is wrong with the shapefile and what to do, "" when nothing is.
std::wstring ProblemOf(const fs::path& shp, const std::map<std::string, fs::path>& files, bool listed) {
  const std::wstring named = Wide(shp.filename().string());
  const std::wstring restore =
      L": GDAL makes it again with SHAPE_RESTORE_SHX=YES (ogrinfo --config SHAPE_RESTORE_SHX YES " + named + L")";
  const std::wstring again = L": copy it again from where it came from";
  // A part that may not be read is not damaged: its permissions keep it out.
  for (const char* part : {".shp", ".shx", ".dbf"})
    if (const auto file = files.find(part); file != files.end() && access(file->second.c_str(), R_OK) != 0) {
      const int why = errno;
      return Wide(file->second.filename().string()) + L" may not be read (" + Wide(std::strerror(why)) +
             L"): let the user who draws the map read it (chmod a+r " + Wide(file->second.filename().string()) + L")";
    }
  if (const std::optional<uintmax_t> size = SizeOf(shp))
    if (const std::wstring problem = ShapeHeaderProblem(shp, *size); !problem.empty())
      return named + L", its shapes, " + problem + again;
  const auto index = files.find(".shx");
  if (index == files.end()) return Wide(shp.stem().string()) + L".shx, its index, is missing" + restore;
  if (const std::optional<uintmax_t> size = SizeOf(index->second))
    if (const std::wstring problem = ShapeHeaderProblem(index->second, *size); !problem.empty())
      return Wide(index->second.filename().string()) + L", its index, " + problem + restore;
  const auto table = files.find(".dbf");
  if (table == files.end()) return Wide(shp.stem().string()) + L".dbf, its table of attributes, is missing" + again;
  if (const std::optional<uintmax_t> size = SizeOf(table->second))
    if (const std::wstring problem = DbfHeaderProblem(table->second, *size); !problem.empty())
      return Wide(table->second.filename().string()) + L", its table, " + problem + again;
  // The driver reads as many rows as the table's header counts, the shapes beyond them lost.
  const uintmax_t rows = LittleEndian(Head(table->second, kDbfHeader), 4, 4);
  if (const std::optional<uintmax_t> size = SizeOf(index->second); size && *size >= kShapeHeader) {
    const uintmax_t shapes = (*size - kShapeHeader) / kIndexRecord;
    if (rows < shapes)
      return Wide(table->second.filename().string()) + L", its table, is damaged (its header counts " +
             std::to_wstring(rows) + (rows == 1 ? L" row" : L" rows") + L" for the " + std::to_wstring(shapes) +
             L" shapes of " + Wide(index->second.filename().string()) + L")" + again;
  }
  if (listed) return std::wstring();
  // Passed over for a reason the headers do not show: GDAL's own.
  GdalErrorScope errors;
  const char* const drivers[] = {"ESRI Shapefile", nullptr};
  if (GDALDatasetH alone = GDALOpenEx(shp.c_str(), GDAL_OF_VECTOR, drivers, nullptr, nullptr)) GDALClose(alone);
  return L"GDAL cannot open it" + (errors.HasError() ? L": " + errors.Message() : std::wstring());
}

// The extensions of a shapefile's parts and of the files GDAL reads beside them.
bool IsShapefilePart(const fs::path& file) {
  static const char* const kParts[] = {".shp", ".shx", ".dbf", ".prj", ".cpg", ".qix", ".sbn", ".sbx", ".qpj"};
  const std::string extension = Lower(file.extension().string());
  return std::any_of(std::begin(kParts), std::end(kParts), [&](const char* part) { return extension == part; });
}

std::wstring KindOfNonFile(fs::file_type type) {
  switch (type) {
    case fs::file_type::fifo: return L"a named pipe (FIFO)";
    case fs::file_type::character:
    case fs::file_type::block: return L"a device";
    case fs::file_type::socket: return L"a socket";
    case fs::file_type::not_found: return L"a link to nothing";
    default: return L"not a file";
  }
}

}  // namespace

std::wstring PartsNotFiles(const std::string& folder) {
  std::error_code error;
  std::vector<fs::path> entries;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    entries.push_back(entry->path());
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    std::error_code statError;
    const fs::file_type type = fs::status(entry, statError).type();
    if (!IsShapefilePart(entry) || type == fs::file_type::regular || type == fs::file_type::directory) continue;
    std::wstring what = KindOfNonFile(type);
    std::error_code linkError;
    if (fs::is_symlink(entry, linkError))
      what = L"a link to " + Wide(fs::read_symlink(entry, linkError).string()) + L", " + what;
    return L"The folder \"" + Wide(folder) + L"\" holds " + Wide(entry.filename().string()) + L", which is " + what +
           L", not a file: the shapefile driver would read it without end or wait on it. Move it out of the folder, "
           L"or put the file it stands for in its place.";
  }
  return std::wstring();
}

std::vector<DamagedShapefile> DamagedShapefiles(const std::string& folder, GDALDataset* dataset) {
  std::vector<DamagedShapefile> damaged;
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    if (entry->is_regular_file(error)) files.push_back(entry->path());
  std::sort(files.begin(), files.end());
  GdalErrorScope errors;
  for (const fs::path& file : files) {
    // An index or a coordinate system without its shapes: a shapefile that lost its .shp (a .dbf alone is a
    // table of its own).
    const std::string extension = Lower(file.extension().string());
    if ((extension == ".shx" || extension == ".prj") && !ShapesBeside(file, files)) {
      const std::wstring stem = Wide(file.stem().string());
      if (std::none_of(damaged.begin(), damaged.end(), [&](const DamagedShapefile& d) { return d.name == stem; }))
        damaged.push_back({stem, L"The shapefile " + stem + L" cannot be read: " + stem +
                                     L".shp, its shapes, is missing: copy it again from where it came from."});
      continue;
    }
    if (extension != ".shp") continue;
    const std::string stem = file.stem().string();
    bool listed = false;
    for (int i = 0; dataset && i < dataset->GetLayerCount() && !listed; ++i)
      if (OGRLayer* layer = dataset->GetLayer(i)) listed = stem == layer->GetName();
    const std::wstring problem = ProblemOf(file, FilesOf(file, files), listed);
    if (!problem.empty())
      damaged.push_back({Wide(stem), L"The shapefile " + Wide(stem) + L" cannot be read: " + problem + L"."});
  }
  return damaged;
}

}  // namespace hostgeodatabase
