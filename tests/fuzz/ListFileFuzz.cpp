// The list-file target: the text of a list file read as quolmap's sheet and demo read it, as lines of
// identifiers or as a CSV table whose identifier column is named in its first line.
#include <sstream>
#include <string>

#include "apps/quolmap/data/IdentifierList.h"
#include "tests/fuzz/FuzzTargets.h"

int FuzzListFile(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool csv = (data[0] & 1) != 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  std::string error;
  const auto identifiers = quolmap::ReadIdentifiers(in, csv, "Symbol_ID", "list", &error);
  // A list read holds lines of the text, in order; one refused says why.
  if (identifiers) {
    int previous = 0;
    for (const quolmap::ListedIdentifier& listed : *identifiers) {
      if (listed.line <= previous) __builtin_trap();
      previous = listed.line;
    }
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
