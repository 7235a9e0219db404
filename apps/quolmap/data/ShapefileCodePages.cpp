#include "apps/quolmap/data/ShapefileCodePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "apps/quolmap/data/DataFiles.h"
#include "platform/CodePages.h"

namespace quolmap {
namespace shapefilecodepages {

namespace fs = std::filesystem;

constexpr size_t kHeaderSize = 32;
constexpr size_t kCodePageMark = 29;             // the language driver byte of the header
constexpr size_t kMostRecordBytes = 16u << 20;   // of records looked at

// The file beside `shp` of the extension, in the case it is spelled in there; "" when there is none.
fs::path Sibling(const fs::path& shp, const std::string& extension) {
  std::error_code error;
  for (const fs::path& file : ShapefileFiles(shp))
    if (LowerExtension(file) == extension && file.stem() == shp.stem() && fs::is_regular_file(file, error))
      return file;
  return fs::path();
}

uint32_t Little(const unsigned char* bytes, size_t count) {
  uint32_t value = 0;
  for (size_t i = count; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

// Whether the .dbf marks no code page and a text field of its first records holds bytes that are no UTF-8.
bool HoldsTextOfNoCodePage(const fs::path& dbf) {
  std::ifstream in(dbf, std::ios::binary);
  unsigned char header[kHeaderSize];
  if (!in.read(reinterpret_cast<char*>(header), kHeaderSize) || header[kCodePageMark] != 0) return false;
  const uint32_t records = Little(header + 4, 4), headerSize = Little(header + 8, 2);
  const uint32_t recordSize = Little(header + 10, 2);
  if (headerSize <= kHeaderSize || recordSize == 0) return false;
  // The text fields: their places in a record (after its deletion flag) and lengths.
  std::vector<std::pair<size_t, size_t>> texts;
  size_t place = 1;
  for (size_t at = kHeaderSize; at + kHeaderSize <= headerSize; at += kHeaderSize) {
    unsigned char field[kHeaderSize];
    if (!in.read(reinterpret_cast<char*>(field), 1) || field[0] == 0x0D) break;
    if (!in.read(reinterpret_cast<char*>(field) + 1, kHeaderSize - 1)) return false;
    const size_t length = field[16];
    if (field[11] == 'C') texts.push_back({place, length});
    place += length;
  }
  if (texts.empty() || place > recordSize) return false;
  in.seekg(headerSize);
  std::vector<unsigned char> record(recordSize);
  const size_t looked = std::min<size_t>(records, std::max<size_t>(1, kMostRecordBytes / recordSize));
  for (size_t r = 0; r < looked && in.read(reinterpret_cast<char*>(record.data()), recordSize); ++r)
    for (const auto& [at, length] : texts)
      // A writer may cut a text at the field's width, in the middle of a letter.
      if (!platform::IsUtf8Prefix(std::string_view(reinterpret_cast<const char*>(record.data() + at), length)))
        return true;
  return false;
}

}  // namespace shapefilecodepages

using namespace shapefilecodepages;

std::vector<std::string> UnnamedCodePages(const std::filesystem::path& path) {
  std::vector<std::string> told;
  const char* named = std::getenv("SHAPE_ENCODING");
  if (named && *named) return told;
  for (const fs::path& shp : ShapefileFiles(path)) {
    if (LowerExtension(shp) != ".shp") continue;
    std::error_code error;
    if (!fs::is_regular_file(shp, error) || !Sibling(shp, ".cpg").empty()) continue;
    const fs::path dbf = Sibling(shp, ".dbf");
    if (dbf.empty() || !HoldsTextOfNoCodePage(dbf)) continue;
    const std::string name = shp.stem().string();
    told.push_back(shp.filename().string() + ": its texts are not UTF-8, and neither a " + name +
                   ".cpg nor its .dbf names the code page they were written in, so that their letters are read as "
                   "\"\xEF\xBF\xBD\"\n  to do: add " + name +
                   ".cpg holding the code page's name (1256 for Arabic Windows, 1255 Hebrew, 1251 Cyrillic, 1252 "
                   "Western European), or name it in SHAPE_ENCODING (SHAPE_ENCODING=CP1256 quolmap ...)");
  }
  return told;
}

}  // namespace quolmap
