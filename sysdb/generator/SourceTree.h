// The sources of the system database in one directory: schema.txt, tables/*.tsv, symbols/**/*.sym,
// the identifier catalogue catalogue/*.tsv and the list of catalogue icons not drawn,
// tables/not-drawable.txt. Loads them and builds the database they describe.
#pragma once

#include <string>

#include "sysdb/generator/Database.h"
#include "sysdb/generator/GlyphOutlines.h"
#include "sysdb/generator/Schema.h"
#include "sysdb/generator/SymbolCatalogue.h"
#include "sysdb/generator/SymbolSource.h"

namespace sysdb {

class SourceTree {
 public:
  // `fontPath` makes the glyphs of the vector font, `iconFontPath` (the same when empty) the texts of
  // icons. Throws on a missing file or a source error.
  SourceTree(const std::string& directory, const std::string& fontPath, const std::string& iconFontPath = "");

  Database Build() const;

  const Schema& TheSchema() const { return m_schema; }
  const SymbolCatalogue& Catalogue() const { return m_catalogue; }

 private:
  std::string m_directory;
  Schema m_schema;
  GlyphOutlines m_font;
  GlyphOutlines m_iconFont;
  SymbolSource m_symbols;
  SymbolCatalogue m_catalogue;
};

}  // namespace sysdb
