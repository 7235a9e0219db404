// quolreg run as a program: its help, registering and unregistering, listing, and failures in words.
#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

// Every call of Quolreg is a separate run of the program, so what one run registers reaches the
// next only through the registry file; the steps of a test must name the same file.
class QuolregTest : public QuolmapRun {
 protected:
  Outcome Quolreg(const std::vector<std::string>& arguments, const std::string& registry) const {
    return Run(Launch{QUOLREG_PROGRAM, registry, std::nullopt}, arguments);
  }
};

TEST_F(QuolregTest, HelpAndVersion) {
  for (const char* help : {"--help", "-h"}) {
    const Outcome run = Quolreg({help}, File("r"));
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(HoldsAll(run.out, {"usage: quolreg", "-u, --unregister", "-l, --list", "--registry FILE",
                                   "exit status:", "QUOL_REGISTRY"}));
  }
  // With 0 as its start position rfind can match only at the very beginning, so a result of 0
  // means the output starts with the program's name.
  EXPECT_EQ(0u, Quolreg({"--version"}, File("r")).out.rfind("quolreg ", 0));
  const Outcome none = Quolreg({}, File("r"));
  EXPECT_EQ(2, none.status);
  EXPECT_TRUE(HoldsAll(none.err, {"name the libraries to register", "--help"}));
  // A list takes no libraries: the mix ends with 2, the status for wrong usage, where a library or
  // registry that fails gives 1.
  EXPECT_EQ(2, Quolreg({"--list", "x.so"}, File("r")).status);
}

TEST_F(QuolregTest, RegistersListsAndUnregisters) {
  const std::string registry = File("r");
  const std::string geometry = testsupport::LibraryPath("hostgeometry.so").string();
  // A library that is no server doesn't fail the run: it is told as skipped and the status stays
  // 0.
  const Outcome registered = Quolreg({geometry, testsupport::LibraryPath("libplatform.so").string()}, registry);
  ASSERT_EQ(0, registered.status) << registered.err;
  EXPECT_TRUE(HoldsAll(registered.out, {geometry + ": registered", "libplatform.so: not a server, skipped"}));

  const Outcome listed = Quolreg({"-l"}, registry);
  ASSERT_EQ(0, listed.status) << listed.err;
  EXPECT_TRUE(HoldsAll(listed.out, {geometry + "\tPoint\t{", geometry + "\tEnvelope\t{"}));
  // No line may belong to another library, which shows that the skipped one left no entry. The
  // check above keeps this loop from passing on an empty list.
  for (const std::string& line : LinesOf(listed.out)) EXPECT_EQ(0u, line.rfind(geometry + "\t", 0)) << line;

  ASSERT_EQ(0, Quolreg({"-u", geometry}, registry).status);
  EXPECT_TRUE(Quolreg({"--list"}, registry).out.empty());
}

TEST_F(QuolregTest, AListMarksLibrariesThatAreGone) {
  // The test deletes the library it registers, so it works on a copy and leaves the built one for
  // other tests.
  const std::filesystem::path copy = Scratch() / "hostdata.so";
  std::filesystem::copy_file(testsupport::LibraryPath("hostdata.so"), copy);
  ASSERT_EQ(0, Quolreg({copy.string()}, File("r")).status);
  std::filesystem::remove(copy);
  const Outcome listed = Quolreg({"--list"}, File("r"));
  EXPECT_EQ(0, listed.status);
  EXPECT_TRUE(HoldsAll(listed.out, {copy.string() + " (missing)\tPropertySet\t{"}));
}

TEST_F(QuolregTest, FailuresAreToldInWords) {
  // Each temporary stream closes at the end of its statement, so the text is on disk before the
  // program runs.
  std::ofstream(File("damaged")) << "garbage\n";
  std::ofstream(File("notalibrary.so")) << "text";
  struct Case {
    std::vector<std::string> arguments;
    std::string registry;
    std::vector<std::string> parts;
  };
  // The first two cases fail on the library, the last two on the registry; the third therefore
  // names a library that loads. 0x800703F1 is the Win32 error 1009 (0x3F1) as an HRESULT.
  const Case cases[] = {
      {{File("nosuch.so")},
       File("r"),
       {"cannot load the library (" + File("nosuch.so") + ")", "there is no such file"}},
      {{File("notalibrary.so")}, File("r"), {"cannot load the library", "the loader says: "}},
      {{testsupport::LibraryPath("hostdata.so").string()},
       File("damaged"),
       {"cannot register the library", "ERROR_BADDB (0x800703F1): the registry file is damaged",
        "to do: remove " + File("damaged")}},
      {{"--list"}, File("damaged"), {"cannot read the registry", "is damaged"}},
  };
  for (const Case& c : cases) {
    // The trace reads the first argument, so a case needs at least one.
    SCOPED_TRACE(c.arguments[0]);
    const Outcome run = Quolreg(c.arguments, c.registry);
    EXPECT_EQ(1, run.status);
    EXPECT_TRUE(HoldsAll(run.err, c.parts));
  }
}

}  // namespace
}  // namespace quolmaptest
