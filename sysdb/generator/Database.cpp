#include "sysdb/generator/Database.h"

#include <stdexcept>

namespace sysdb {

const Value& Table::Get(const Row& row, const std::string& field) const {
  static const Value kNull;
  int index = def.FieldIndex(field);
  if (index < 0 || static_cast<size_t>(index) >= row.values.size()) return kNull;
  return row.values[static_cast<size_t>(index)];
}

std::string Table::Text(const Row& row, const std::string& field) const {
  const Value& v = Get(row, field);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  return {};
}

std::optional<int64_t> Table::Integer(const Row& row, const std::string& field) const {
  const Value& v = Get(row, field);
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
  if (auto* s = std::get_if<std::string>(&v)) {
    try {
      size_t used = 0;
      long long n = std::stoll(*s, &used);
      if (used == s->size()) return n;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

Table& Database::AddTable(const TableDef& def) {
  if (Find(def.name)) throw std::runtime_error("table " + def.name + " added twice");
  m_tables.push_back(Table{def, {}, {}, std::nullopt});
  return m_tables.back();
}

Table* Database::Find(const std::string& name) {
  for (Table& t : m_tables)
    if (t.def.name == name) return &t;
  return nullptr;
}

const Table* Database::Find(const std::string& name) const {
  for (const Table& t : m_tables)
    if (t.def.name == name) return &t;
  return nullptr;
}

Row& Database::Append(const std::string& tableName, std::initializer_list<std::pair<const char*, Value>> values,
                      std::optional<Shape> shape) {
  Table* table = Find(tableName);
  if (!table) throw std::runtime_error("no table " + tableName);
  Row row;
  row.values.resize(table->def.fields.size());
  for (const auto& [field, value] : values) {
    int index = table->def.FieldIndex(field);
    if (index < 0) throw std::runtime_error("table " + tableName + " has no field " + field);
    row.values[static_cast<size_t>(index)] = value;
  }
  row.shape = std::move(shape);
  table->rows.push_back(std::move(row));
  return table->rows.back();
}

double ClockwiseArea2(const std::vector<Vertex>& ring) {
  double sum = 0;
  for (size_t i = 0; i + 1 < ring.size(); ++i) sum += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
  return -sum;
}

bool RingContains(const std::vector<Vertex>& ring, const Vertex& p) {
  bool inside = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const Vertex& a = ring[i];
    const Vertex& b = ring[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

int NestingDepth(const std::vector<std::vector<Vertex>>& rings, size_t index) {
  int depth = 0;
  for (size_t k = 0; k < rings.size(); ++k)
    if (k != index && !rings[index].empty() && RingContains(rings[k], rings[index][0])) ++depth;
  return depth;
}

}  // namespace sysdb
