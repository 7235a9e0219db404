// Why the libraries cannot be used, told in words by quolmap: the failing step, the class and library, the
// HRESULT's name and meaning, the registry concerned and what to do; what the core library logged as well.
#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

class ClassDiagnosisTest : public QuolmapRun {
 protected:
  // The product libraries copied to folder/lib and registered in folder/registry.
  std::filesystem::path RegisteredCopy(const std::string& name, bool withDatabase) const {
    const std::filesystem::path folder = Scratch() / name;
    std::filesystem::create_directories(folder / "lib");
    std::vector<std::string> libraries;
    for (const std::string& library : ProductLibraries()) {
      std::filesystem::copy_file(testsupport::LibraryPath(library), folder / "lib" / library);
      libraries.push_back((folder / "lib" / library).string());
    }
    if (withDatabase)
      std::filesystem::copy(testsupport::LibraryPath("quolCore.gdb"), folder / "lib" / "quolCore.gdb",
                            std::filesystem::copy_options::recursive);
    const Outcome registered = Run(Launch{QUOLREG_PROGRAM, (folder / "registry").string(), std::nullopt}, libraries);
    EXPECT_EQ(0, registered.status) << registered.err;
    return folder;
  }
  Outcome Draw(const std::string& registry) const {
    return Run(Launch{QUOLMAP_PROGRAM, registry, std::nullopt},
               {"symbol", "--sidc", "SFGPUCI----D---", "--px", "64", "--out", File("a.png")});
  }
};

TEST_F(ClassDiagnosisTest, ADamagedRegistry) {
  std::ofstream(File("damaged")) << "not a registry\n";
  const Outcome run = Draw(File("damaged"));
  EXPECT_EQ(1, run.status);
  EXPECT_TRUE(HoldsAll(
      run.err, {"quolmap: cannot read the registry\n", "cause: ERROR_BADDB (0x800703F1): the registry file is damaged",
                File("damaged") + " (from QUOL_REGISTRY) is damaged",
                "to do: remove " + File("damaged") + " and register the libraries again"}));
  std::ifstream kept(File("damaged"));
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ("not a registry", text) << "the damaged file is left as it was";
}

TEST_F(ClassDiagnosisTest, LibrariesThatAreNotRegistered) {
  const std::string registry = File("core-only");
  ASSERT_EQ(
      0,
      Run(Launch{QUOLREG_PROGRAM, registry, std::nullopt}, {testsupport::LibraryPath("quolcore2.so").string()}).status);
  const Outcome run = Draw(registry);
  EXPECT_EQ(1, run.status);
  EXPECT_TRUE(HoldsAll(run.err, {"libraries needed are not registered",
                                 "cause: REGDB_E_CLASSNOTREG (0x80040154): the class is not registered",
                                 "hostgeodatabase.so (FileGDBWorkspaceFactory, the workspace factory that opens the "
                                 "system database)",
                                 "hostdisplay.so (SimpleDisplay", "to do: register the libraries: ",
                                 testsupport::LibraryPath("hostgeodatabase.so").string()}));
  EXPECT_EQ(std::string::npos, run.err.find("quolcore2.so (")) << "the registered one is not named";
}

TEST_F(ClassDiagnosisTest, LibrariesMovedAfterTheyWereRegistered) {
  const std::filesystem::path folder = RegisteredCopy("moved", true);
  std::filesystem::rename(folder / "lib", folder / "elsewhere");
  const Outcome run = Draw((folder / "registry").string());
  EXPECT_EQ(1, run.status);
  EXPECT_TRUE(HoldsAll(run.err, {"(class FEGraphicFactory of quolcore2.so)",
                                 "cause: CO_E_DLLNOTFOUND (0x800401F8): the library of the class cannot be loaded",
                                 "names " + (folder / "lib" / "quolcore2.so").string() + ", and there is no such file",
                                 "the libraries were moved or deleted", "to do: register the libraries again"}));
}

TEST_F(ClassDiagnosisTest, NoSystemDatabaseTellsWhatTheCoreLibraryLogged) {
  const std::filesystem::path folder = RegisteredCopy("nodatabase", false);
  const Outcome run = Draw((folder / "registry").string());
  EXPECT_EQ(1, run.status);
  EXPECT_TRUE(HoldsAll(run.err, {"the core library cannot open its system database",
                                 "there is no " + (folder / "lib" / "quolCore.gdb").string(),
                                 "the core library logged in " + (folder / "lib" / "QUOL.log").string() + ":",
                                 "Failed to open quolCore's system database", "to do: build the system database"}));
}

}  // namespace
}  // namespace quolmaptest
