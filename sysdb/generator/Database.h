// The content of a system database in memory: tables with their definitions and rows, in row order.
// The generator builds one from the sources, the writer stores it as a file geodatabase, the reader
// loads one back, and the validator checks it; tests build small ones by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sysdb/generator/Schema.h"

namespace sysdb {

struct Vertex {
  double x = 0, y = 0, z = 0;
};

// A polyline (one or more paths) or a polygon (rings: outer rings clockwise, holes counter-clockwise,
// each ring closed, first vertex repeated last).
struct Shape {
  GeometryKind kind = GeometryKind::None;
  std::vector<std::vector<Vertex>> parts;
};

using Value = std::variant<std::monostate, std::string, int64_t, double>;

struct Row {
  std::vector<Value> values;  // one per field of the table
  std::optional<Shape> shape;
};

struct Table {
  TableDef def;
  std::vector<Row> rows;
  // Aliases as stored (filled by the reader; the writer stores alias = name).
  std::vector<std::string> aliases;
  // The fields whose lookups the stored database answers from an index (filled by the reader; unset for a
  // database built in memory).
  std::optional<std::vector<std::string>> indexedFields;

  const Value& Get(const Row& row, const std::string& field) const;
  std::string Text(const Row& row, const std::string& field) const;  // "" for null or missing
  std::optional<int64_t> Integer(const Row& row, const std::string& field) const;
};

class Database {
 public:
  // Adds an empty table; throws when one of that name exists.
  Table& AddTable(const TableDef& def);
  Table* Find(const std::string& name);
  const Table* Find(const std::string& name) const;
  std::vector<Table>& Tables() { return m_tables; }
  const std::vector<Table>& Tables() const { return m_tables; }

  // Appends a row given as field name -> value pairs; fields not named stay null.
  Row& Append(const std::string& table, std::initializer_list<std::pair<const char*, Value>> values,
              std::optional<Shape> shape = std::nullopt);

 private:
  std::vector<Table> m_tables;
};

// Twice the signed area of a closed ring, positive when the ring runs clockwise (y up).
double ClockwiseArea2(const std::vector<Vertex>& ring);
// Whether a point lies inside a closed ring (even-odd rule).
bool RingContains(const std::vector<Vertex>& ring, const Vertex& p);
// How many other rings of a polygon hold ring `index`: even for outer rings, odd for holes.
int NestingDepth(const std::vector<std::vector<Vertex>>& rings, size_t index);

}  // namespace sysdb
