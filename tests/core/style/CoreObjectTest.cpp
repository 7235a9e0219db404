#include "tests/core/style/CoreObjectTest.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "tests/support/TestEnvironment.h"

namespace coreobjects {

namespace {

struct SharedRegistry {
  SharedRegistry() {
    setenv("QUOL_REGISTRY", (temp.Path() / "registry").c_str(), 1);
    geodatabase = std::filesystem::exists(testsupport::LibraryPath("hostgeodatabase.so"));
    for (const char* name :
         {"hostdata.so", "hostdisplay.so", "hostgeometry.so", "hostgeodatabase.so", "quolcore2.so"}) {
      std::filesystem::path path = testsupport::LibraryPath(name);
      if (!std::filesystem::exists(path)) continue;
      LoadLibraryW(platform::WidenUtf8(path.string()).c_str());  // kept loaded for the program
      EXPECT_EQ(S_OK, testsupport::RegisterLibrary(path)) << name;
    }
  }
  testsupport::TempDirectory temp;
  bool geodatabase = false;
};

SharedRegistry& Shared() {
  static SharedRegistry* shared = new SharedRegistry;
  return *shared;
}

}  // namespace

void CoreObjectTest::SetUp() { setenv("QUOL_REGISTRY", (Shared().temp.Path() / "registry").c_str(), 1); }

bool CoreObjectTest::HasGeodatabase() { return Shared().geodatabase; }

}  // namespace coreobjects
