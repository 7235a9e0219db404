/*
 * Builds fixture databases in memory and gives the core service tests their shared helpers. A
 * FixtureDatabase loads the schema once, copies table definitions from it into its database as
 * tables are added, and puts nothing on disk until Write is called.
 */
#include "tests/core/services/CoreTestSupport.h"

#include <fstream>
#include <sstream>

#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "platform/atl/ComModule.h"
#include "sysdb/generator/GdbWriter.h"

namespace coretest {

FixtureDatabase::FixtureDatabase() : m_schema(sysdb::Schema::Load(QUOL_SOURCE_DIR "/sysdb/schema.txt")) {}

sysdb::Table& FixtureDatabase::AddCoreTable(uint32_t number) { return m_db.AddTable(m_schema.CoreTable(number)); }

sysdb::Table& FixtureDatabase::AddTable(const std::string& name) {
  const sysdb::TableDef* def = m_schema.FindTable(name);
  // An unknown name throws, so a misspelt table stops the test here.
  if (!def) throw std::runtime_error("no table " + name + " in the schema");
  return m_db.AddTable(*def);
}

void FixtureDatabase::AddStrings(std::initializer_list<std::pair<int64_t, std::string>> rows) {
  AddTable("Strings");
  for (const auto& [number, text] : rows) m_db.Append("Strings", {{"strID", number}, {"strCurrent", text}});
}

void FixtureDatabase::Write(const std::filesystem::path& path) const { sysdb::GdbWriter::Write(m_db, path.string()); }

void UseSharedRegistry() { testsupport::UseSharedRegistry({"hostdata.so", "hostgeodatabase.so"}); }

// The static handle is set on the first call, and later calls return that same handle.
HMODULE CoreLibrary() {
  // The string table of the core library, kept loaded for the whole program.
  static HMODULE core = LoadLibraryW(platform::WidenUtf8(testsupport::LibraryPath("quolcore2.so").string()).c_str());
  return core;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened gives an empty string, not an error.
  text << file.rdbuf();
  return text.str();
}

// The length comes from the BSTR itself, so embedded nulls survive; a null BSTR becomes an empty
// string.
std::wstring Text(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

}  // namespace coretest
