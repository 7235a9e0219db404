// The system database the generator wrote to the test run's server (QUOL_TEST_SYSTEM_DATABASE names the
// connection file it wrote beside): every table equals the shipped file geodatabase's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>

#include "sysdb/generator/GdbReader.h"
#include "sysdb/generator/ServerConnection.h"

namespace sysdb {
namespace {

// An unset variable becomes an empty string, since a std::string must not be built from a null
// pointer.
std::string ConnectionFile() {
  const char* file = std::getenv("QUOL_TEST_SYSTEM_DATABASE");
  return file ? file : "";
}

class ServerDatabaseTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so without a connection file the tests
  // fail before OnServer is called.
  void SetUp() override {
    ASSERT_FALSE(ConnectionFile().empty())
        << "the system database is not on a test server (QUOL_TEST_SYSTEM_DATABASE names no connection file)";
  }

  // Read once on first use and kept until the process ends, so references and pointers to its
  // tables stay valid.
  static const Database& Shipped() {
    static const Database db = GdbReader::Read(QUOL_LIB_DIR "/quolCore.gdb");
    return db;
  }
  static const Database& OnServer() {
    static const Database db = GdbReader::Read(ServerConnection(ConnectionFile()).Text());
    return db;
  }
};

// Doubles are printed with six decimals, so two values that differ only beyond them are reported
// with the same text.
std::string Shown(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return "'" + *s + "'";
  if (auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  return "null";
}

// The first difference of two shapes, "" when they are equal vertex for vertex.
std::string ShapeDifference(const std::optional<Shape>& a, const std::optional<Shape>& b) {
  // The first argument is the file's shape and the second the server's; the messages depend on
  // that order.
  if (a.has_value() != b.has_value()) return a ? "no shape on the server" : "a shape only on the server";
  if (!a) return "";
  if (a->kind != b->kind) return "another kind of shape";
  // The part and vertex counts must match before the loops, which index both shapes by the first
  // one's sizes.
  if (a->parts.size() != b->parts.size()) return std::to_string(a->parts.size()) + " parts, " + std::to_string(b->parts.size()) + " on the server";
  for (size_t p = 0; p < a->parts.size(); ++p) {
    if (a->parts[p].size() != b->parts[p].size()) return "part " + std::to_string(p) + " has another number of vertices";
    for (size_t i = 0; i < a->parts[p].size(); ++i) {
      const Vertex& u = a->parts[p][i];
      const Vertex& v = b->parts[p][i];
      // Coordinates are compared exactly, without a tolerance.
      if (u.x != v.x || u.y != v.y || u.z != v.z)
        return "part " + std::to_string(p) + " vertex " + std::to_string(i) + ": (" + std::to_string(u.x) + ", " +
               std::to_string(u.y) + ", " + std::to_string(u.z) + ") against (" + std::to_string(v.x) + ", " +
               std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    }
  }
  return "";
}

TEST_F(ServerDatabaseTest, EveryTableEqualsTheShippedFileGeodatabases) {
  std::map<std::string, const Table*> server;
  // The map points into the static database, so the pointers outlive this loop.
  for (const Table& t : OnServer().Tables()) server[t.def.name] = &t;
  ASSERT_EQ(Shipped().Tables().size(), server.size()) << "tables on the server";
  for (const Table& file : Shipped().Tables()) {
    SCOPED_TRACE(file.def.name);
    // A fatal check, because at() below would throw for a missing name; it also ends the test,
    // leaving later tables uncompared.
    ASSERT_TRUE(server.count(file.def.name)) << "the table is not on the server under its name as written";
    const Table& pg = *server.at(file.def.name);
    EXPECT_EQ(file.def.geometry, pg.def.geometry);
    EXPECT_EQ(file.def.hasZ, pg.def.hasZ);
    ASSERT_EQ(file.def.fields.size(), pg.def.fields.size());
    for (size_t i = 0; i < file.def.fields.size(); ++i) {
      EXPECT_EQ(file.def.fields[i].name, pg.def.fields[i].name);
      EXPECT_EQ(file.def.fields[i].type, pg.def.fields[i].type) << file.def.fields[i].name;
      EXPECT_EQ(file.def.fields[i].width, pg.def.fields[i].width) << file.def.fields[i].name;
    }
    EXPECT_EQ(file.aliases, pg.aliases);
    ASSERT_TRUE(file.indexedFields && pg.indexedFields);
    EXPECT_EQ(*file.indexedFields, *pg.indexedFields) << "fields whose lookups an index answers";
    ASSERT_EQ(file.rows.size(), pg.rows.size());
    int differences = 0;
    // Rows are paired by position, so both databases must give them in the same order. Reports
    // stop at five for each table: with four already counted, a row with three differences reports
    // one, raises the count to seven and ends the loop.
    for (size_t r = 0; r < file.rows.size() && differences < 5; ++r) {
      const Row& a = file.rows[r];
      const Row& b = pg.rows[r];
      // The count rises only for unequal values, because && evaluates the increment last.
      for (size_t i = 0; i < a.values.size() && i < b.values.size(); ++i)
        if (a.values[i] != b.values[i] && ++differences <= 5)
          ADD_FAILURE() << "row " << r << " " << file.def.fields[i].name << ": " << Shown(a.values[i]) << " against "
                        << Shown(b.values[i]) << " on the server";
      const std::string shape = ShapeDifference(a.shape, b.shape);
      if (!shape.empty() && ++differences <= 5) ADD_FAILURE() << "row " << r << ": " << shape;
    }
  }
}

TEST_F(ServerDatabaseTest, TheConnectionFileBesideIsTheOwnersAlone) {
  struct stat info {};
  ASSERT_EQ(0, ::stat(ConnectionFile().c_str(), &info));
  // The mask drops the file type bits, leaving the permissions: read and write for the owner,
  // nothing for group or others.
  EXPECT_EQ(0600u, info.st_mode & 0777u);
}

}  // namespace
}  // namespace sysdb
