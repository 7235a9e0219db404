// sysdbgen: builds the system database from its sources, validates it, writes it as a file geodatabase
// (".gdb"), a personal database (".mdb") or to a server, reads it back and validates what was stored. Any
// finding fails the run.
//
//   sysdbgen <source directory> <font file> <output .gdb or .mdb> [<stamp file>] [--icon-font <font file>]
//   sysdbgen <source directory> <font file> <output .kvx> [<stamp file>] --connection <connection file>
//
// With a connection file the tables go to its server (replacing tables of the same names) and the output
// is a connection file for the core library, readable by its owner alone.
// The font file draws the glyphs of the vector font; the icon font (the same when not given) the texts
// of icons.
// The source directory holds schema.txt, tables/*.tsv, symbols/**/*.sym, the identifier catalogue
// catalogue/*.tsv and the list of catalogue icons that are not drawn, tables/not-drawable.txt.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "sysdb/generator/GdbReader.h"
#include "sysdb/generator/GdbWriter.h"
#include "sysdb/generator/ServerConnection.h"
#include "sysdb/generator/SourceTree.h"
#include "sysdb/generator/Validator.h"

namespace {

bool Report(const std::vector<sysdb::Finding>& findings, const char* stage) {
  for (const sysdb::Finding& f : findings) std::fprintf(stderr, "sysdbgen: %s: %s: %s\n", stage, sysdb::FindingKindName(f.kind), f.message.c_str());
  return findings.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  std::string iconFont;
  std::string connectionFile;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--icon-font" && i + 1 < argc) iconFont = argv[++i];
    else if (std::string(argv[i]) == "--connection" && i + 1 < argc) connectionFile = argv[++i];
    else args.push_back(argv[i]);
  }
  const bool toServer = !connectionFile.empty();
  if (args.size() < 3 || args.size() > 4 || toServer != (std::filesystem::path(args[2]).extension() == ".kvx")) {
    std::fprintf(stderr, "usage: sysdbgen <source directory> <font file> <output .gdb or .mdb> [<stamp file>] [--icon-font <font file>]\n"
                         "       sysdbgen <source directory> <font file> <output .kvx> [<stamp file>] [--icon-font <font file>] --connection <connection file>\n");
    return 2;
  }
  std::optional<sysdb::ServerConnection> server;
  try {
    if (toServer) server.emplace(connectionFile);
    const std::string location = server ? server->Text() : args[2];
    const std::string shown = server ? server->Description() : args[2];
    auto start = std::chrono::steady_clock::now();
    sysdb::SourceTree sources(args[0], args[1], iconFont);
    sysdb::Database db = sources.Build();
    sysdb::Validator validator(sources.TheSchema());
    if (!Report(validator.Validate(db, &sources.Catalogue()), "content")) return 1;
    sysdb::GdbWriter::Write(db, location);
    sysdb::Database stored = sysdb::GdbReader::Read(location);
    if (!Report(validator.Validate(stored, &sources.Catalogue()), "stored")) return 1;
    size_t rows = 0;
    for (const sysdb::Table& t : stored.Tables()) rows += t.rows.size();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (server) server->WriteFile(args[2]);
    std::printf("sysdbgen: %s: %zu tables, %zu rows, validated (%.1f s)\n", shown.c_str(), stored.Tables().size(), rows,
                seconds);
    if (args.size() > 3) std::ofstream(args[3]) << "ok\n";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sysdbgen: %s\n", server ? server->WithoutPassword(e.what()).c_str() : e.what());
    return 1;
  }
  return 0;
}
