// The JSON-number target: a text scanned for numbers not written as JSON writes them, as GeoJSON files are
// before they are opened. What it finds is a number that begins as one does, told with its place.
#include <sstream>
#include <string>

#include "host/geodatabase/JsonNumbers.h"
#include "tests/fuzz/FuzzTargets.h"

int FuzzJsonNumbers(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  const std::string found = hostgeodatabase::MalformedJsonNumber(in);
  if (found.empty()) return 0;
  if (found.size() < 2 || found[0] != '"' || found.find("\" at line ") == std::string::npos) __builtin_trap();
  const char first = found[1];
  if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) __builtin_trap();
  return 0;
}
