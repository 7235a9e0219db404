#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "sysdb/generator/Database.h"
#include "sysdb/generator/GdbWriter.h"
#include "sysdb/generator/Schema.h"
#include "tests/core/records/RecordsTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ServiceInterfaces.h"

namespace recordstest {
namespace {

// Translation rows of the fixture database: masked 2525B identifier, masked APP-6A identifier.
const std::vector<std::pair<std::string, std::string>> kRows = {
    {"S*G*UCI---*****", "S*G*UCII--*****"},
    {"G*G*GLB---*****", "G*G*XXXXXX*****"},
    {"G*G*XXXXXX*****", "G*G*OLB---*****"},
};

// A home directory of its own for the core library: a copy of the built library, with a fixture system
// database beside it or none, registered in a registry of its own. The copy is a module of its own, so its
// translation tables are its own. Made once per program for each kind (registering is slow).
class FixtureHome {
 public:
  explicit FixtureHome(bool withDatabase) {
    const std::filesystem::path home = Home();
    std::filesystem::create_directory(home);
    std::filesystem::copy_file(testsupport::LibraryPath("quolcore2.so"), home / "quolcore2.so");
    if (withDatabase) {
      const sysdb::Schema schema = sysdb::Schema::Load(QUOL_SOURCE_DIR "/sysdb/schema.txt");
      sysdb::Database database;
      const sysdb::TableDef& table = schema.CoreTable(110);
      database.AddTable(table);
      for (const auto& [milstd, nato] : kRows)
        database.Append(table.name, {{schema.CoreString(111).c_str(), milstd}, {schema.CoreString(112).c_str(), nato}});
      sysdb::GdbWriter::Write(database, (home / "quolCore.gdb").string());
    }
    m_registry = m_directory.Path() / "registry";
    Use();
    for (const std::filesystem::path& library : {testsupport::LibraryPath("hostdata.so"),
                                                 testsupport::LibraryPath("hostgeodatabase.so"), home / "quolcore2.so"})
      EXPECT_EQ(S_OK, testsupport::RegisterLibrary(library)) << library;
  }
  void Use() const { setenv("QUOL_REGISTRY", m_registry.c_str(), 1); }
  std::filesystem::path Home() const { return m_directory.Path() / "home"; }

 private:
  testsupport::TempDirectory m_directory;
  std::filesystem::path m_registry;
};

class ConvertSymbolIDTest : public ::testing::Test {
 protected:
  void MakeHome(bool withDatabase) {
    static const FixtureHome withTable(true);
    static const FixtureHome withoutDatabase(false);
    (withDatabase ? withTable : withoutDatabase).Use();
    ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_ConvertSymbolID, IID_IConvertSymbolID,
                                           reinterpret_cast<void**>(&converter)));
  }

  std::wstring ToNATO(const wchar_t* identifier) {
    CComBSTR result;
    EXPECT_EQ(S_OK, converter->MILSTDToNATO(CComBSTR(identifier), &result));
    return std::wstring(result.View());
  }
  std::wstring ToMILSTD(const wchar_t* identifier) {
    CComBSTR result;
    EXPECT_EQ(S_OK, converter->NATOToMILSTD(CComBSTR(identifier), &result));
    return std::wstring(result.View());
  }

  CComPtr<IConvertSymbolID> converter;
};

TEST_F(ConvertSymbolIDTest, CounterpartKeepsTheInputsOwnPositions) {
  MakeHome(true);
  // Scheme, dimension and function come from the counterpart; affiliation, status, modifiers, country
  // and order of battle from the input.
  EXPECT_EQ(L"SHGAUCII--AEUSX", ToNATO(L"SHGAUCI---AEUSX"));
  EXPECT_EQ(L"SHGAUCI---AEUSX", ToMILSTD(L"SHGAUCII--AEUSX"));
  // A quote is an ordinary character of the identifier.
  EXPECT_EQ(L"S'G'UCII--'''''", ToNATO(L"S'G'UCI---'''''"));
}

TEST_F(ConvertSymbolIDTest, UnknownIdentifiersComeBackUnchanged) {
  MakeHome(true);
  for (const wchar_t* identifier : {L"SFGPUCR---*****", L"SFGPU'I---*****", L"G*G*GLP---****X", L"SFG", L""}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(identifier)));
    EXPECT_EQ(identifier, ToNATO(identifier));
    EXPECT_EQ(identifier, ToMILSTD(identifier));
  }
  // Conversions on one object do not influence each other.
  EXPECT_EQ(L"SFGPUCII--*****", ToNATO(L"SFGPUCI---*****"));
  EXPECT_EQ(L"SFGPUCR---*****", ToNATO(L"SFGPUCR---*****"));
  EXPECT_EQ(L"SNGPUCII--*****", ToNATO(L"SNGPUCI---*****"));
}

TEST_F(ConvertSymbolIDTest, NoCounterpartGivesEmptyIdentifier) {
  MakeHome(true);
  EXPECT_EQ(L"", ToNATO(L"GFGPGLB---****X"));
  EXPECT_EQ(L"", ToMILSTD(L"GHGAOLB---****X"));
}

// A conversion into a null output still reads the translation table before it fails: later conversions of
// the process translate without the system database. A library copy of its own, so that no earlier
// conversion has read the table.
TEST(ConvertSymbolIDWorkTest, NullOutputFailsAfterTheWork) {
  const FixtureHome home(true);
  home.Use();
  CComPtr<IConvertSymbolID> converter;
  ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_ConvertSymbolID, IID_IConvertSymbolID,
                                         reinterpret_cast<void**>(&converter)));
  EXPECT_EQ(E_POINTER, converter->MILSTDToNATO(CComBSTR(L"SFGPUCI---*****"), nullptr));
  std::filesystem::rename(home.Home() / "quolCore.gdb", home.Home() / "elsewhere.gdb");
  CComBSTR toNato, toMilstd;
  EXPECT_EQ(S_OK, converter->MILSTDToNATO(CComBSTR(L"SHGPUCI---AEUSX"), &toNato));
  EXPECT_EQ(L"SHGPUCII--AEUSX", toNato.View());
  EXPECT_EQ(E_POINTER, converter->NATOToMILSTD(CComBSTR(L"SFGPUCII--*****"), nullptr));
  EXPECT_EQ(S_OK, converter->NATOToMILSTD(CComBSTR(L"SFGPUCII--*****"), &toMilstd));
  EXPECT_EQ(L"SFGPUCI---*****", toMilstd.View());
}

TEST_F(ConvertSymbolIDTest, WithoutSystemDatabaseNothingIsWritten) {
  MakeHome(false);
  BSTR result = nullptr;
  EXPECT_EQ(S_OK, converter->MILSTDToNATO(CComBSTR(L"SFGPUCI---*****"), &result));
  EXPECT_EQ(nullptr, result);
  EXPECT_EQ(S_OK, converter->NATOToMILSTD(CComBSTR(L"SFGPUCII--*****"), &result));
  EXPECT_EQ(nullptr, result);
}

// The shipped database: its APP-6A-only graphics have no 2525B counterpart.
class ShippedTranslationTest : public CoreTest {};

TEST_F(ShippedTranslationTest, APP6AOnlyGraphicHasNo2525BCounterpart) {
  CComPtr<IConvertSymbolID> converter = Create<IConvertSymbolID>(CLSID_ConvertSymbolID);
  ASSERT_TRUE(converter);
  CComBSTR result;
  ASSERT_EQ(S_OK, converter->NATOToMILSTD(CComBSTR(L"GFCPBOAIL-****X"), &result));
  ASSERT_TRUE(result.m_str);
  EXPECT_EQ(0u, result.Length());
  ExpectClassIdentity(converter, CLSID_ConvertSymbolID, L"vexoMarvenn.ConvertSymbolID", IID_IConvertSymbolID,
                      IID_IClassID);
}

}  // namespace
}  // namespace recordstest
