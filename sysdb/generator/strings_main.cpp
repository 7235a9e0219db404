// sysdbstrings <schema file> <output directory> <library>...: writes the string tables of the libraries.
#include <cstdio>
#include <exception>

#include "sysdb/generator/Schema.h"
#include "sysdb/generator/StringTableWriter.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: sysdbstrings <schema> <output directory> <library>...\n");
    return 2;
  }
  try {
    sysdb::Schema schema = sysdb::Schema::Load(argv[1]);
    for (int i = 3; i < argc; ++i) sysdb::StringTableWriter::Write(schema, argv[i], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sysdbstrings: %s\n", e.what());
    return 1;
  }
  return 0;
}
