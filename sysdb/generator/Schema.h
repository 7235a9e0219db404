// The schema file: the string resources of the libraries and the tables and fields of the system
// database, whose names are those resources. One source for both, so they cannot drift apart.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sysdb {

enum class FieldType { Text, Integer, SmallInteger, Double };
enum class GeometryKind { None, Polyline, Polygon };

struct StringResource {
  std::string library;
  uint32_t number = 0;
  std::string constant;
  std::string text;  // UTF-8
};

struct FieldDef {
  std::string name;
  FieldType type = FieldType::Text;
  int width = 0;  // text fields only; 0 = driver default
};

// An attribute index of one field: the lookups that filter by the field are answered from it.
struct IndexDef {
  std::string name;  // a bare identifier of at most kMaxIndexName characters, unique in the database
  std::string field;
};

inline constexpr size_t kMaxIndexName = 16;

struct TableDef {
  std::string name;
  GeometryKind geometry = GeometryKind::None;
  bool hasZ = false;
  std::vector<FieldDef> fields;
  std::vector<IndexDef> indexes;

  // Index of the field named `name`, -1 when the table has none.
  int FieldIndex(const std::string& name) const;
  // The attribute index of the field, null when it has none.
  const IndexDef* IndexOn(const std::string& field) const;
};

// A line of a source file that could not be understood.
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& message);
};

class Schema {
 public:
  static Schema Parse(const std::string& text, const std::string& fileName);
  static Schema Load(const std::string& path);

  const std::vector<StringResource>& Strings() const { return m_strings; }
  const std::vector<TableDef>& Tables() const { return m_tables; }
  std::vector<std::string> Libraries() const;

  // Text of quolcore2 string `number`; throws when the schema has none.
  const std::string& CoreString(uint32_t number) const;
  // Table by name; null when the schema has none.
  const TableDef* FindTable(const std::string& name) const;
  // Table named by quolcore2 string `number`; throws when absent.
  const TableDef& CoreTable(uint32_t number) const;

 private:
  std::vector<StringResource> m_strings;
  std::vector<TableDef> m_tables;
  std::map<uint32_t, size_t> m_coreStrings;
};

// True for a name that a where clause can carry unquoted: letters, digits and underscores, not starting
// with a digit, and no reserved word.
bool IsBareIdentifier(const std::string& name);

}  // namespace sysdb
