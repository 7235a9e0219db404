#include "sysdb/generator/Schema.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "sysdb/generator/SourceText.h"

namespace sysdb {

SourceError::SourceError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}

int TableDef::FieldIndex(const std::string& fieldName) const {
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == fieldName) return static_cast<int>(i);
  return -1;
}

const IndexDef* TableDef::IndexOn(const std::string& field) const {
  for (const IndexDef& index : indexes)
    if (index.field == field) return &index;
  return nullptr;
}

namespace {

FieldType ParseFieldType(const std::string& word, const std::string& file, int line) {
  if (word == "text") return FieldType::Text;
  if (word == "integer") return FieldType::Integer;
  if (word == "smallint") return FieldType::SmallInteger;
  if (word == "double") return FieldType::Double;
  throw SourceError(file, line, "unknown field type '" + word + "'");
}

}  // namespace

Schema Schema::Parse(const std::string& text, const std::string& fileName) {
  Schema schema;
  struct PendingName {
    size_t table;
    int field;  // -1: the table's own name
    std::string reference;
    int line;
    int index = -1;  // an attribute index's field
  };
  std::vector<PendingName> pending;
  auto resolveLater = [&](size_t table, int field, const std::string& ref, int line) {
    pending.push_back({table, field, ref, line});
  };

  SourceText source(text, fileName);
  for (const SourceLine& line : source.Lines()) {
    const std::vector<std::string>& w = line.words;
    if (w[0] == "string") {
      if (w.size() < 5) throw SourceError(fileName, line.number, "string needs library, number, constant and text");
      StringResource res;
      res.library = w[1];
      res.number = static_cast<uint32_t>(ParseUnsigned(w[2], fileName, line.number));
      res.constant = w[3];
      res.text = line.RestFrom(4);
      for (const StringResource& other : schema.m_strings)
        if (other.library == res.library && other.number == res.number)
          throw SourceError(fileName, line.number, "string " + w[2] + " of " + res.library + " given twice");
      if (res.library == "quolcore2") schema.m_coreStrings[res.number] = schema.m_strings.size();
      schema.m_strings.push_back(res);
    } else if (w[0] == "table") {
      if (w.size() < 2) throw SourceError(fileName, line.number, "table needs a name");
      TableDef table;
      for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "polyline") table.geometry = GeometryKind::Polyline;
        else if (w[i] == "polygon") table.geometry = GeometryKind::Polygon;
        else if (w[i] == "z") table.hasZ = true;
        else throw SourceError(fileName, line.number, "unknown table option '" + w[i] + "'");
      }
      schema.m_tables.push_back(table);
      resolveLater(schema.m_tables.size() - 1, -1, w[1], line.number);
    } else if (w[0] == "field") {
      if (schema.m_tables.empty()) throw SourceError(fileName, line.number, "field outside a table");
      if (w.size() < 3) throw SourceError(fileName, line.number, "field needs a name and a type");
      FieldDef field;
      field.type = ParseFieldType(w[2], fileName, line.number);
      if (w.size() > 3) field.width = static_cast<int>(ParseUnsigned(w[3], fileName, line.number));
      TableDef& table = schema.m_tables.back();
      table.fields.push_back(field);
      resolveLater(schema.m_tables.size() - 1, static_cast<int>(table.fields.size() - 1), w[1], line.number);
    } else if (w[0] == "index") {
      if (schema.m_tables.empty()) throw SourceError(fileName, line.number, "index outside a table");
      if (w.size() != 3) throw SourceError(fileName, line.number, "index needs a name and a field");
      if (!IsBareIdentifier(w[1]) || w[1].size() > kMaxIndexName)
        throw SourceError(fileName, line.number, "index name '" + w[1] + "' is no bare identifier of at most " +
                                                     std::to_string(kMaxIndexName) + " characters");
      for (const TableDef& t : schema.m_tables)
        for (const IndexDef& other : t.indexes)
          if (other.name == w[1]) throw SourceError(fileName, line.number, "index " + w[1] + " given twice");
      TableDef& table = schema.m_tables.back();
      table.indexes.push_back({w[1], ""});
      pending.push_back({schema.m_tables.size() - 1, -1, w[2], line.number, static_cast<int>(table.indexes.size() - 1)});
    } else {
      throw SourceError(fileName, line.number, "unknown statement '" + w[0] + "'");
    }
  }

  // Indexes name their fields once the fields have their names.
  std::stable_partition(pending.begin(), pending.end(), [](const PendingName& p) { return p.index < 0; });
  for (const PendingName& p : pending) {
    std::string name = p.reference;
    if (!name.empty() && name[0] == '@') {
      uint32_t number = static_cast<uint32_t>(ParseUnsigned(name.substr(1), fileName, p.line));
      auto it = schema.m_coreStrings.find(number);
      if (it == schema.m_coreStrings.end())
        throw SourceError(fileName, p.line, "no quolcore2 string " + name.substr(1));
      name = schema.m_strings[it->second].text;
    }
    if (!IsBareIdentifier(name)) throw SourceError(fileName, p.line, "'" + name + "' is not a bare identifier");
    TableDef& table = schema.m_tables[p.table];
    if (p.index >= 0) {
      IndexDef& index = table.indexes[static_cast<size_t>(p.index)];
      index.field = name;
      if (table.FieldIndex(name) < 0) throw SourceError(fileName, p.line, "index " + index.name + ": the table has no field " + name);
      for (const IndexDef& other : table.indexes)
        if (&other != &index && other.field == name) throw SourceError(fileName, p.line, "field " + name + " is indexed twice");
    } else if (p.field < 0) {
      for (size_t i = 0; i + 1 < schema.m_tables.size() && i < p.table; ++i)
        if (schema.m_tables[i].name == name) throw SourceError(fileName, p.line, "table " + name + " given twice");
      table.name = name;
    } else {
      if (table.FieldIndex(name) >= 0) throw SourceError(fileName, p.line, "field " + name + " given twice");
      table.fields[static_cast<size_t>(p.field)].name = name;
    }
  }
  return schema;
}

Schema Schema::Load(const std::string& path) { return Parse(ReadTextFile(path), path); }

std::vector<std::string> Schema::Libraries() const {
  std::vector<std::string> result;
  for (const StringResource& s : m_strings)
    if (std::find(result.begin(), result.end(), s.library) == result.end()) result.push_back(s.library);
  return result;
}

const std::string& Schema::CoreString(uint32_t number) const {
  auto it = m_coreStrings.find(number);
  if (it == m_coreStrings.end()) throw std::runtime_error("schema has no quolcore2 string " + std::to_string(number));
  return m_strings[it->second].text;
}

const TableDef* Schema::FindTable(const std::string& name) const {
  for (const TableDef& t : m_tables)
    if (t.name == name) return &t;
  return nullptr;
}

const TableDef& Schema::CoreTable(uint32_t number) const {
  const TableDef* table = FindTable(CoreString(number));
  if (!table) throw std::runtime_error("schema has no table named by string " + std::to_string(number));
  return *table;
}

bool IsBareIdentifier(const std::string& name) {
  static const std::set<std::string> reserved = {
      "ADD",    "ALL",    "ALTER", "AND",    "AS",     "ASC",   "BETWEEN", "BY",     "CASE",  "CAST",
      "COUNT",  "CREATE", "DELETE", "DESC",  "DISTINCT", "DROP", "ELSE",   "END",    "ESCAPE", "EXISTS",
      "FROM",   "GROUP",  "HAVING", "ILIKE", "IN",     "INDEX", "INSERT", "INTO",   "IS",    "JOIN",
      "LEFT",   "LIKE",   "LIMIT", "MAX",    "MIN",    "NOT",   "NULL",   "OBJECTID", "OFFSET", "ON",
      "OR",     "ORDER",  "OUTER", "SELECT", "SET",    "SHAPE", "SUM",    "TABLE",  "THEN",  "UNION",
      "UPDATE", "USING",  "VALUE", "VALUES", "WHEN",   "WHERE", "AVG",    "FID",    "OGR_GEOMETRY"};
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return reserved.count(upper) == 0;
}

}  // namespace sysdb
