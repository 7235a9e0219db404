// Which registry the programs use: the build's own with no setting at all (made by the first run of a tree
// that lacks one, and made again when the tree moved), QUOL_REGISTRY over it, --registry over both.
#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

// Runs the built programs under different registry settings and checks exit status, messages and
// the files left behind. The tests start either the build's own programs or a copied tree in the
// scratch folder, which can be renamed without harming the build. Unset gives a launch without a
// registry setting, and Draw gives the arguments of a small symbol drawing that shows whether the
// libraries were found.
class ProgramRegistryTest : public QuolmapRun {
 protected:
  // A copy of the built programs and product libraries: tree/bin and tree/lib.
  std::filesystem::path CopyTree(const std::string& name) const {
    // No registry is copied, so the first program run in the tree finds none.
    const std::filesystem::path tree = Scratch() / name;
    std::filesystem::create_directories(tree / "bin");
    std::filesystem::create_directories(tree / "lib");
    std::filesystem::copy_file(QUOLMAP_PROGRAM, tree / "bin" / "quolmap");
    std::filesystem::copy_file(QUOLREG_PROGRAM, tree / "bin" / "quolreg");
    for (const std::string& library : ProductLibraries())
      std::filesystem::copy_file(testsupport::LibraryPath(library), tree / "lib" / library);
    // The geodatabase is a folder, hence the recursive copy.
    std::filesystem::copy(testsupport::LibraryPath("quolCore.gdb"), tree / "lib" / "quolCore.gdb",
                          std::filesystem::copy_options::recursive);
    return tree;
  }
  // The empty optional leaves the registry setting out; the scratch folder is where the first test
  // looks for a stray .quol.
  Launch Unset(const std::string& program) const { return Launch{program, std::nullopt, Scratch().string()}; }
  std::vector<std::string> Draw(const std::string& out) const {
    return {"symbol", "--sidc", "SFGPUCI----D---", "--px", "64", "--out", out};
  }
};

TEST_F(ProgramRegistryTest, TheBuildsProgramsWorkWithNoSettingThroughTheBuildsRegistry) {
  // Checked before the run: a missing registry would be made by the program itself, with a message
  // that breaks the check for silence below.
  ASSERT_TRUE(std::filesystem::exists(testsupport::LibraryPath("registry"))) << "the build fills its registry";
  const Outcome run = Run(Unset(QUOLMAP_PROGRAM), Draw(File("a.png")));
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  EXPECT_EQ(64, PngImage(File("a.png")).Width());
  EXPECT_FALSE(std::filesystem::exists(Scratch() / ".quol")) << "the user's registry is not touched";

  const Outcome listed = Run(Unset(QUOLREG_PROGRAM), {"--list"});
  ASSERT_EQ(0, listed.status) << listed.err;
  // A listed line starts with the library's full path, a tab, the class name, a tab and an opening
  // brace.
  EXPECT_TRUE(HoldsAll(listed.out, {testsupport::LibraryPath("quolcore2.so").string() + "\tFEGraphicFactory\t{",
                                    testsupport::LibraryPath("hostdisplay.so").string() + "\tExportPNG\t{"}));
  EXPECT_TRUE(HoldsAll(listed.err, {testsupport::LibraryPath("registry").string() + " (the build's own"}));
  // Only the product is registered there.
  EXPECT_EQ(std::string::npos, listed.out.find("testlib")) << listed.out;
}

TEST_F(ProgramRegistryTest, TheFirstRunOfATreeRegistersItsLibrariesAndAMovedTreeRegistersThemAgain) {
  const std::filesystem::path tree = CopyTree("tree");
  const Outcome first = Run(Unset((tree / "bin" / "quolmap").string()), Draw(File("a.png")));
  ASSERT_EQ(0, first.status) << first.err;
  // Registering is told on the error stream, yet the run still draws and ends with 0.
  EXPECT_TRUE(HoldsAll(first.err, {"first run: the libraries of " + (tree / "lib").string() + " are registered in " +
                                   (tree / "lib" / "registry").string()}));
  EXPECT_TRUE(std::filesystem::exists(tree / "lib" / "registry"));
  const Outcome second = Run(Unset((tree / "bin" / "quolmap").string()), Draw(File("b.png")));
  ASSERT_EQ(0, second.status) << second.err;
  // Silence shows that the registry made by the first run was used as it stood.
  EXPECT_TRUE(second.err.empty()) << second.err;

  const std::filesystem::path moved = Scratch() / "moved";
  // The registry moves along with the tree and still holds absolute paths under the old name,
  // which the next run has to notice.
  std::filesystem::rename(tree, moved);
  const Outcome again = Run(Unset((moved / "bin" / "quolmap").string()), Draw(File("c.png")));
  ASSERT_EQ(0, again.status) << again.err;
  EXPECT_TRUE(HoldsAll(again.err, {"registered again in " + (moved / "lib" / "registry").string()}));
  std::ifstream registry(moved / "lib" / "registry");
  // The extra parentheses round the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(registry)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::string::npos, text.find(tree.string() + "/")) << "no path of the old place is left";
}

TEST_F(ProgramRegistryTest, QuolRegistryAndTheOptionChooseOtherRegistries) {
  // Only a name: the file is not created here, and the last check requires that neither run
  // created it.
  const std::string empty = File("empty-registry");
  const Outcome environment = Run(Launch{QUOLMAP_PROGRAM, empty, Scratch().string()}, Draw(File("a.png")));
  // A registry named by the setting but missing ends the run; there is no fall back to the build's
  // own.
  EXPECT_EQ(1, environment.status);
  EXPECT_TRUE(HoldsAll(environment.err, {empty + " (from QUOL_REGISTRY), which does not exist"}));

  std::vector<std::string> withOption = Draw(File("b.png"));
  // The setting still names the missing file, so success here shows that the option wins over it.
  withOption.insert(withOption.end(), {"--registry", Registry()});
  const Outcome option = Run(Launch{QUOLMAP_PROGRAM, empty, Scratch().string()}, withOption);
  EXPECT_EQ(0, option.status) << option.err;
  EXPECT_FALSE(std::filesystem::exists(empty));
}

}  // namespace
}  // namespace quolmaptest
