// Writes the string table of one library from the schema: a header with the numbers as named constants
// and a macro listing the entries (to merge with the library's other resources), and a source holding
// the same entries as an array.
#pragma once

#include <string>

#include "sysdb/generator/Schema.h"

namespace sysdb {

class StringTableWriter {
 public:
  // Writes <outDir>/<library>_strings.h and <outDir>/<library>_strings.cpp; files whose content would not
  // change are left alone, so dependants are not rebuilt.
  static void Write(const Schema& schema, const std::string& library, const std::string& outDir);

  static std::string HeaderText(const Schema& schema, const std::string& library);
  static std::string SourceText(const Schema& schema, const std::string& library);
};

// UTF-8 to UTF-32 code points; throws on malformed input.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace sysdb
