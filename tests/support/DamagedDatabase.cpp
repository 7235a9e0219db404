/*
 * Finds a table's file by reading the database's catalogue as raw bytes, and damages a file in
 * place. Both files of the catalogue are read whole, and offsets are checked against their sizes
 * before a row is read.
 */
#include "tests/support/DamagedDatabase.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace testsupport {
namespace {

constexpr size_t kIndexHeader = 16;

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a little-endian number: the bytes 34 12 (hexadecimal) give 0x1234. Bytes past the end
// count as zero.
uint64_t Little(const std::vector<uint8_t>& bytes, size_t at, size_t width) {
  uint64_t value = 0;
  for (size_t i = 0; i < width && at + i < bytes.size(); ++i) value |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
  return value;
}

}  // namespace

std::filesystem::path TableFile(const std::filesystem::path& database, const std::string& table) {
  // The catalogue is table 1: its index holds the offset of each row, a row its length and then the table's
  // name, counted in one byte; the row number names the table's files.
  const std::vector<uint8_t> index = ReadAll(database / "a00000001.gdbtablx");
  const std::vector<uint8_t> rows = ReadAll(database / "a00000001.gdbtable");
  if (index.size() < kIndexHeader) return {};
  const uint64_t count = Little(index, 8, 4), width = Little(index, 12, 4);
  for (uint64_t row = 0; row < count; ++row) {
    const uint64_t offset = Little(index, kIndexHeader + row * width, width);
    // Four bytes of row length and one of name length come before the name. With offset 40, a
    // three-letter name fills bytes 45 to 47, so the file needs at least 48 bytes.
    if (offset == 0 || offset + 5 > rows.size()) continue;
    const size_t length = rows[offset + 4];
    if (length == table.size() && offset + 5 + length <= rows.size() &&
        std::equal(table.begin(), table.end(), rows.begin() + static_cast<std::ptrdiff_t>(offset + 5))) {
      char name[32];
      // Row numbers count from one and are written in hexadecimal: index 16 is row 17,
      // "a00000011.gdbtable".
      std::snprintf(name, sizeof(name), "a%08llx.gdbtable", static_cast<unsigned long long>(row + 1));
      return database / name;
    }
  }
  return {};
}

void DamageFile(const std::filesystem::path& file, Damage damage, uint64_t offset, const std::vector<uint8_t>& bytes) {
  const uint64_t length = std::filesystem::file_size(file);
  // For a length of 10, offset 10 stays at the end and 25 becomes 3. The added one also keeps an
  // empty file from dividing by zero.
  const uint64_t at = offset % (length + 1);
  switch (damage) {
    case Damage::Truncate: std::filesystem::resize_file(file, at); break;
    case Damage::Empty: std::filesystem::resize_file(file, 0); break;
    case Damage::Remove: std::filesystem::remove(file); break;
    default: {
      // Opening for reading as well as writing keeps the existing contents. Bytes written past the
      // end lengthen the file.
      std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
      out.seekp(static_cast<std::streamoff>(at));
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
}

}  // namespace testsupport
