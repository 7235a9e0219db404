// The draw callback named by the system database: the first tactical-graphic layer of a process, the one
// that reads the callback table, gets it too. Run with a copy of the core library beside a system database
// of its own, in a process of its own.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/core/services/CoreTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/LayerInterfaces.h"

QUOL_CLASS_ID(LayerCallbackProbe, "6B1F0C2E-2D8A-4E51-9C3B-7A55E2C1D0A4");

namespace tglayertest {
namespace {

constexpr const char* kCallbackHomeVariable = "QUOL_TGLAYER_CALLBACK_HOME";

class ProbeCallback : public CComObjectRootEx<CComSingleThreadModel>, public ICallBack {
 public:
  DECLARE_NOT_AGGREGATABLE(ProbeCallback)
  BEGIN_COM_MAP(ProbeCallback)
    COM_INTERFACE_ENTRY(ICallBack)
  END_COM_MAP()
  STDMETHOD(AfterDrawGraphic)(IDisplay*, ICachedGraphic*) override { return S_OK; }
  STDMETHOD(BeforeDrawGraphic)(IDisplay*, ICachedGraphic*, VARIANT_BOOL*) override { return S_OK; }
};

// Run by the fresh process only: the core library of the given home, registered alone with the host.
TEST(TacticalLayerCallbackTest, FreshProcessGivesItsFirstLayerTheCallback) {
  const char* home = std::getenv(kCallbackHomeVariable);
  if (!home) GTEST_SKIP() << "run only in the fresh process of TheFirstLayerOfAProcessGetsTheCallback";
  testsupport::TempDirectory registry;
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  for (const char* library : {"hostdata.so", "hostgeometry.so", "hostdisplay.so", "hostgeodatabase.so"})
    ASSERT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath(library))) << library;
  ASSERT_EQ(S_OK, testsupport::RegisterLibrary(std::filesystem::path(home) / "quolcore2.so"));
  coretest::ClassRegistration probe(CLSID_LayerCallbackProbe, coretest::ClassRegistration::Of<ProbeCallback>());
  CComPtr<ICachedGraphicLayer2> layer;
  ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_TacticalGraphicLayer, IID_ICachedGraphicLayer2,
                                         reinterpret_cast<void**>(&layer)));
  CComPtr<ICallBack> callBack;
  layer->get_CallBack(&callBack);
  EXPECT_TRUE(callBack);
}

TEST(TacticalLayerCallbackTest, TheFirstLayerOfAProcessGetsTheCallback) {
  testsupport::TempDirectory home;
  std::filesystem::copy_file(testsupport::LibraryPath("quolcore2.so"), home.Path() / "quolcore2.so");
  coretest::FixtureDatabase db;
  db.AddCoreTable(106);
  db.Content().Append("Callbacks", {{"FECallback", ""}, {"TGCallback", "{6B1F0C2E-2D8A-4E51-9C3B-7A55E2C1D0A4}"}});
  db.Write(home.Path() / "quolCore.gdb");
  setenv(kCallbackHomeVariable, home.Path().c_str(), 1);
  const std::filesystem::path log = home.Path() / "child.log";
  const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() +
                              " --gtest_filter=*FreshProcessGivesItsFirstLayerTheCallback >" + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  unsetenv(kCallbackHomeVariable);
  std::stringstream output;
  output << std::ifstream(log).rdbuf();
  EXPECT_EQ(0, status) << output.str();
  EXPECT_NE(std::string::npos, output.str().find("[  PASSED  ] 1 test")) << output.str();
  EXPECT_EQ(std::string::npos, output.str().find("SKIPPED")) << output.str();
}

}  // namespace
}  // namespace tglayertest
