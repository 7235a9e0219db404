/*
 * Fills tables of a Database from tab-separated text. Load goes through a file in three stages,
 * told apart by table and haveHeader: the line naming the table, the header naming the columns,
 * then one row per line. LoadDirectory feeds it the files of a directory one after another. Rows
 * are added behind those the table already holds, and they stay there when a later line throws.
 */
#include "sysdb/generator/RowTableFile.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "sysdb/generator/SourceText.h"

namespace sysdb {

void RowTableFile::Load(const std::string& text, const std::string& file, const Schema& schema, Database& db) {
  int number = 0;
  Table* table = nullptr;
  std::vector<int> columns;  // field index per column, -2 for SHAPE
  bool haveHeader = false;
  for (const std::string& raw : TextLines(text)) {
    // Counted before blank and comment lines are skipped, so that errors give the line's true
    // position in the file.
    ++number;
    if (raw.empty() || raw[0] == '#') continue;
    if (!table) {
      std::istringstream words(raw);
      std::string keyword, name;
      words >> keyword >> name;
      if (keyword != "table" || name.empty()) throw SourceError(file, number, "the first line is 'table <name>'");
      // A name such as @15 stands for core string 15 of the schema.
      if (name[0] == '@') name = schema.CoreString(static_cast<uint32_t>(ParseUnsigned(name.substr(1), file, number)));
      table = db.Find(name);
      if (!table) throw SourceError(file, number, "the schema has no table " + name);
      continue;
    }
    std::vector<std::string> cells = TabCells(raw);
    if (!haveHeader) {
      for (const std::string& c : cells) {
        // SHAPE is special only in a table with geometry; elsewhere it is looked up like any other
        // field. The marker -2 cannot clash with a field index, as negative ones are refused
        // below.
        if (c == "SHAPE" && table->def.geometry != GeometryKind::None) {
          columns.push_back(-2);
          continue;
        }
        int index = table->def.FieldIndex(c);
        if (index < 0) throw SourceError(file, number, "table " + table->def.name + " has no field " + c);
        columns.push_back(index);
      }
      haveHeader = true;
      continue;
    }
    if (cells.size() != columns.size())
      throw SourceError(file, number, std::to_string(cells.size()) + " cells for " + std::to_string(columns.size()) + " columns");
    Row row;
    row.values.resize(table->def.fields.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      const std::string& c = cells[i];
      // Handled before the test for empty cells, so an empty SHAPE cell is an error, not a missing
      // shape. The cell "0 0 1 0.5" gives a path of two points.
      if (columns[i] == -2) {
        std::istringstream coords(c);
        Shape shape;
        shape.kind = GeometryKind::Polyline;
        shape.parts.emplace_back();
        std::string xs, ys;
        while (coords >> xs >> ys) shape.parts.back().push_back({ParseNumber(xs, file, number), ParseNumber(ys, file, number), 0});
        if (shape.parts.back().size() < 2) throw SourceError(file, number, "a shape needs two points");
        row.shape = std::move(shape);
        continue;
      }
      // An empty cell leaves the field at its default Value, as does a field that the header does
      // not name.
      if (c.empty()) continue;
      const FieldDef& field = table->def.fields[static_cast<size_t>(columns[i])];
      Value& v = row.values[static_cast<size_t>(columns[i])];
      switch (field.type) {
        case FieldType::Text: v = c; break;
        case FieldType::Double: v = ParseNumber(c, file, number); break;
        case FieldType::Integer:
        case FieldType::SmallInteger: {
          double d = ParseNumber(c, file, number);
          // The round trip through int64_t drops any fraction: 2.5 comes back as 2 and is refused,
          // while 3.0 is stored as 3.
          if (d != static_cast<double>(static_cast<int64_t>(d))) throw SourceError(file, number, "'" + c + "' is not whole");
          v = static_cast<int64_t>(d);
          break;
        }
      }
    }
    table->rows.push_back(std::move(row));
  }
  if (!table) throw SourceError(file, number, "empty row table");
}

void RowTableFile::LoadDirectory(const std::string& directory, const Schema& schema, Database& db) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (entry.is_regular_file() && entry.path().extension() == ".tsv") files.push_back(entry.path().string());
  // Directory iteration has no fixed order. Sorting makes the row order repeatable when several
  // files fill the same table.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) Load(ReadTextFile(f), f, schema, db);
}

}  // namespace sysdb
