// Shared ground of the core service tests: test-only classes registered in this process under the class
// identifiers the services create, fixture system databases, and a fixture that gives every test a fresh
// home directory and fresh process-wide state.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "sysdb/generator/Database.h"
#include "tests/support/ClassRegistration.h"
#include "tests/support/TestEnvironment.h"

namespace coretest {

// The IDispatch operations of a test class that is never invoked late-bound.
#define CORETEST_NO_DISPATCH()                                                                             \
  STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }                                       \
  STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }                          \
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }         \
  STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { \
    return E_NOTIMPL;                                                                                     \
  }

using ClassRegistration = testsupport::ClassRegistration;

// A fixture system database: tables built by the test, written as quolCore.gdb (or the file name given).
class FixtureDatabase {
 public:
  FixtureDatabase();
  sysdb::Database& Content() { return m_db; }
  const sysdb::Schema& Schema() const { return m_schema; }
  // Adds the table named by quolcore2 string `number`, or by `name`, with its schema definition.
  sysdb::Table& AddCoreTable(uint32_t number);
  sysdb::Table& AddTable(const std::string& name);
  // The "Strings" table with these rows.
  void AddStrings(std::initializer_list<std::pair<int64_t, std::string>> rows);
  void Write(const std::filesystem::path& path) const;

 private:
  sysdb::Schema m_schema;
  sysdb::Database m_db;
};

// The registry shared by the whole test program (registering is slow), holding the host data and geodatabase
// libraries.
void UseSharedRegistry();
// The string table of the core library, loaded once for the whole program.
HMODULE CoreLibrary();

std::string ReadFile(const std::filesystem::path& path);
std::wstring Text(BSTR text);

}  // namespace coretest
