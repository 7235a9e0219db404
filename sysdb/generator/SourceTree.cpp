#include "sysdb/generator/SourceTree.h"

#include <filesystem>

#include "sysdb/generator/ContentBuilder.h"
#include "sysdb/generator/SourceText.h"

namespace sysdb {

SourceTree::SourceTree(const std::string& directory, const std::string& fontPath, const std::string& iconFontPath)
    : m_directory(directory),
      m_schema(Schema::Load((std::filesystem::path(directory) / "schema.txt").string())),
      m_font(fontPath),
      m_iconFont(iconFontPath.empty() ? fontPath : iconFontPath) {
  const std::filesystem::path root = directory;
  m_symbols.LoadDirectory((root / "symbols").string(), m_iconFont);
  m_catalogue.LoadDirectory((root / "catalogue").string());
  const std::string list = (root / "tables" / "not-drawable.txt").string();
  m_catalogue.LoadNotDrawable(ReadTextFile(list), list);
}

Database SourceTree::Build() const {
  ContentBuilder builder(m_schema, m_symbols, m_font, &m_iconFont);
  return builder.Build((std::filesystem::path(m_directory) / "tables").string());
}

}  // namespace sysdb
