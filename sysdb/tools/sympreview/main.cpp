// sympreview: draws force-element symbols from the system database sources into a PNG sheet, to look
// at authored icons before the core library draws them.
//
//   sympreview <sysdb directory> <font file> <output.png> [options]
//     --ids <file>              identifiers, one a line, each optionally followed by a caption
//     --catalogue <prefix>      the catalogue identifiers whose hierarchy starts with the prefix
//     --affiliations <letters>  affiliations drawn for each catalogue entry (default FHNU)
//     --modifiers <11><12>      positions 11 and 12 of catalogue identifiers (default --)
//     --px <n>  --columns <n>   cell width in pixels (default 150), cells per row (default 8)
//     --icon-font <file>        the font of the texts in icons (default: the font file)
//     --validate                print the validator's findings first
#include <cstdio>
#include <exception>
#include <sstream>

#include "sysdb/generator/SourceText.h"
#include "sysdb/generator/SourceTree.h"
#include "sysdb/generator/Validator.h"
#include "sysdb/tools/sympreview/SymbolSheet.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: sympreview <sysdb directory> <font file> <output.png> [--ids FILE] [--catalogue PREFIX]\n"
                         "       [--affiliations LETTERS] [--modifiers XY] [--px N] [--columns N] [--icon-font FILE]\n"
                         "       [--validate]\n");
    return 2;
  }
  try {
    std::string ids, prefix, affiliations = "FHNU", modifiers = "--", iconFont;
    int px = 150, columns = 8;
    bool validate = false, catalogueWanted = false;
    for (int i = 4; i < argc; ++i) {
      std::string a = argv[i];
      auto next = [&]() -> std::string {
        if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
        return argv[++i];
      };
      if (a == "--ids") ids = next();
      else if (a == "--catalogue") {
        prefix = next();
        catalogueWanted = true;
      } else if (a == "--affiliations") affiliations = next();
      else if (a == "--modifiers") modifiers = next();
      else if (a == "--px") px = std::stoi(next());
      else if (a == "--columns") columns = std::stoi(next());
      else if (a == "--icon-font") iconFont = next();
      else if (a == "--validate") validate = true;
      else throw std::runtime_error("unknown option " + a);
    }
    if (modifiers.size() != 2) throw std::runtime_error("--modifiers takes positions 11 and 12");
    sysdb::SourceTree sources(argv[1], argv[2], iconFont);
    sysdb::Database db = sources.Build();
    const sysdb::SymbolCatalogue& catalogue = sources.Catalogue();
    if (validate)
      for (const sysdb::Finding& f : sysdb::Validator(sources.TheSchema()).Validate(db, &catalogue))
        std::fprintf(stderr, "%s: %s\n", sysdb::FindingKindName(f.kind), f.message.c_str());
    std::vector<sysdb::SymbolSheet::Cell> cells;
    if (!ids.empty()) {
      std::istringstream in(sysdb::ReadTextFile(ids));
      std::string line;
      while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::string id = line.substr(0, line.find_first_of(" \t"));
        std::string caption = id.size() < line.size() ? line.substr(id.size() + 1) : "";
        cells.push_back({id, caption});
      }
    }
    if (catalogueWanted)
      for (const sysdb::CatalogueEntry& e : catalogue.Entries()) {
        if (e.hierarchy.rfind(prefix, 0) != 0 || sysdb::SymbolCatalogue::IconKey(e).empty()) continue;
        for (char a : affiliations) {
          std::string id = e.scheme + a + e.dimension + "P" + e.function + modifiers + "---";
          cells.push_back({id, e.name});
        }
      }
    sysdb::SymbolSheet sheet(sources.TheSchema(), db);
    sheet.Write(cells, argv[3], px, columns);
    int defaults = 0;
    for (const auto& c : cells) defaults += sheet.Resolve(c.identifier).defaultIcon ? 1 : 0;
    std::printf("sympreview: %s: %zu symbols, %d with the default icon\n", argv[3], cells.size(), defaults);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sympreview: %s\n", e.what());
    return 1;
  }
  return 0;
}
