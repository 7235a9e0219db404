#include "tests/core/services/CoreTestSupport.h"

#include <fstream>
#include <sstream>

#include "core/services/InternalHelper.h"
#include "core/services/CoreGlobals.h"
#include "core/services/Logger.h"
#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "platform/atl/ComModule.h"
#include "sysdb/generator/GdbWriter.h"

namespace coretest {

namespace {

class TestClassFactory final : public IClassFactory {
 public:
  explicit TestClassFactory(ClassRegistration::Creator creator) : m_creator(std::move(creator)) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++m_refs; }
  STDMETHOD_(ULONG, Release)() override {
    ULONG count = --m_refs;
    if (count == 0) delete this;
    return count;
  }
  STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return m_creator(iid, object);
  }
  STDMETHOD(LockServer)(BOOL) override { return S_OK; }

 private:
  ULONG m_refs = 1;
  ClassRegistration::Creator m_creator;
};

}  // namespace

ClassRegistration::ClassRegistration(REFCLSID clsid, Creator creator)
    : m_factory(new TestClassFactory(std::move(creator))) {
  EXPECT_EQ(S_OK, CoRegisterClassObject(clsid, m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie));
}

ClassRegistration::~ClassRegistration() {
  CoRevokeClassObject(m_cookie);
  m_factory->Release();
}

FixtureDatabase::FixtureDatabase() : m_schema(sysdb::Schema::Load(QUOL_SOURCE_DIR "/sysdb/schema.txt")) {}

sysdb::Table& FixtureDatabase::AddCoreTable(uint32_t number) { return m_db.AddTable(m_schema.CoreTable(number)); }

sysdb::Table& FixtureDatabase::AddTable(const std::string& name) {
  const sysdb::TableDef* def = m_schema.FindTable(name);
  if (!def) throw std::runtime_error("no table " + name + " in the schema");
  return m_db.AddTable(*def);
}

void FixtureDatabase::AddStrings(std::initializer_list<std::pair<int64_t, std::string>> rows) {
  AddTable("Strings");
  for (const auto& [number, text] : rows) m_db.Append("Strings", {{"strID", number}, {"strCurrent", text}});
}

void FixtureDatabase::Write(const std::filesystem::path& path) const { sysdb::GdbWriter::Write(m_db, path.string()); }

void ResetServices() {
  InternalHelper::ShutDown();
  InternalHelper::s_DBStringMap.clear();
  InternalHelper::s_sStandard = 0;
  InternalHelper::s_bPromptForStandard = VARIANT_TRUE;
  InternalHelper::s_bRulesLoaded = VARIANT_FALSE;
  InternalHelper::s_bCallbacksLoaded = VARIANT_FALSE;
  InternalHelper::s_sFECallbackProgID = L"";
  InternalHelper::s_sTGCallbackProgID = L"";
  g_lVersionIn = 0;
  g_lEngineStatus = 0;
  Logger::Initialize(nullptr);
  Logger::atlLogOutput[0] = 0;
}

namespace {

struct SharedRegistry {
  SharedRegistry() {
    setenv("QUOL_REGISTRY", (temp.Path() / "registry").c_str(), 1);
    EXPECT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath("hostdata.so")));
    geodatabase = std::filesystem::exists(testsupport::LibraryPath("hostgeodatabase.so"));
    if (geodatabase) {
      EXPECT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath("hostgeodatabase.so")));
    }
    // The string table of the core library, kept loaded for the whole program.
    core = LoadLibraryW(platform::WidenUtf8(testsupport::LibraryPath("quolcore2.so").string()).c_str());
  }
  testsupport::TempDirectory temp;
  bool geodatabase = false;
  HMODULE core = nullptr;
};

SharedRegistry& Shared() {
  static SharedRegistry* shared = new SharedRegistry;
  return *shared;
}

}  // namespace

void UseSharedRegistry() { setenv("QUOL_REGISTRY", (Shared().temp.Path() / "registry").c_str(), 1); }

bool HasGeodatabase() { return Shared().geodatabase; }

void ServicesTest::SetUp() {
  UseSharedRegistry();
  ASSERT_NE(nullptr, Shared().core);
  m_temp = std::make_unique<testsupport::TempDirectory>();
  m_home = m_temp->Path() / "home";
  std::filesystem::create_directory(m_home);
  g_bstrHome = platform::WidenUtf8(m_home.string() + "/").c_str();
  platform::ThisModule().SetResourceInstance(Shared().core);
  ResetServices();
}

void ServicesTest::TearDown() {
  ResetServices();
  platform::ThisModule().SetResourceInstance(nullptr);
  g_bstrHome.Empty();
  m_temp.reset();
}

void DatabaseTest::SetUp() {
  ServicesTest::SetUp();
  if (!HasGeodatabase()) GTEST_SKIP() << "the host geodatabase library is not built";
}

std::string ServicesTest::LogText() const { return ReadFile(m_home / "QUOL.log"); }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::wstring Text(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

}  // namespace coretest
