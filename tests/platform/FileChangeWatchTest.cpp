/*
 * Checks a watch that tells whether a file may have changed since the last look, by making real
 * changes in a temporary folder tree. The first look at a path sets the watch up and answers
 * "changed"; later looks answer "unchanged" until something happens to that path. A wrong
 * "unchanged" would let an owner keep old data, so the tests expect "changed" wherever the watch
 * cannot be sure. They cover changes to the file and its folders, paths that cannot be watched,
 * and a forked child.
 */
#include "platform/FileChangeWatch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, closed at the end of the statement, so the text is in the file when
// the function returns.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

// The file "top/a/registry" under a temporary folder.
class FileChangeWatchTest : public ::testing::Test {
 protected:
  fs::path Top() const { return m_temp.Path() / "top"; }
  fs::path File() const { return Top() / "a" / "registry"; }
  // Brings back the same start for each case. The ".old" folder lies beside the top folder, where
  // the case that replaces the top folder leaves it, so it has to be removed separately or the
  // next rename could fail.
  void MakeFile() {
    fs::remove_all(Top());
    fs::remove_all(Top().string() + ".old");
    fs::create_directories(File().parent_path());
    Write(File(), "one\n");
  }
  // Files made, written and removed beside the file and beside its folders.
  void TouchOthers() {
    // One file for each folder level: beside the file, beside its folder and beside the top
    // folder. These are places where a watch on the folders could notice events that do not
    // concern the path.
    for (const fs::path& other : {Top() / "a" / "registry.tmp", Top() / "b", m_temp.Path() / "c"}) {
      Write(other, "other\n");
      fs::remove(other);
    }
  }

 private:
  testsupport::TempDirectory m_temp;
};

TEST_F(FileChangeWatchTest, EveryChangeOfTheFileIsSeenAndNoChangeOfOthers) {
  struct Case {
    const char* change;
    std::function<void(const fs::path& top)> make;
    bool watchedAfter;  // whether the path can be watched after the change
    bool fileBefore = true;  // whether the file is there when the watch is set up
  };
  // "one" and "two" with their line ends both take four bytes, so the size cannot give the first
  // change away.
  const Case cases[] = {
      {"rewritten in place with as many bytes", [](const fs::path& top) { Write(top / "a" / "registry", "two\n"); }, true},
      {"replaced by rename",
       [](const fs::path& top) {
         Write(top / "a" / "registry.new", "two\n");
         fs::rename(top / "a" / "registry.new", top / "a" / "registry");
       },
       true},
      // How the registry saves: its new file renamed into place, here where there was none.
      {"renamed into place where there was none",
       [](const fs::path& top) {
         Write(top / "a" / "registry.new", "two\n");
         fs::rename(top / "a" / "registry.new", top / "a" / "registry");
       },
       true, false},
      {"removed", [](const fs::path& top) { fs::remove(top / "a" / "registry"); }, true},
      {"touched",
       [](const fs::path& top) {
         // The content stays the same and the time moves on by an hour; this too has to count as a
         // change.
         fs::last_write_time(top / "a" / "registry", fs::last_write_time(top / "a" / "registry") + std::chrono::hours(1));
       },
       true},
      {"its folder replaced",
       [](const fs::path& top) {
         // The old file lives on unchanged in the renamed folder. A watch tied to that file or
         // folder alone would miss that the path now leads to another one.
         fs::rename(top / "a", top / "a.old");
         fs::create_directory(top / "a");
         Write(top / "a" / "registry", "two\n");
       },
       true},
      {"a folder above replaced",
       [](const fs::path& top) {
         fs::rename(top, top.string() + ".old");
         fs::create_directories(top / "a");
         Write(top / "a" / "registry", "two\n");
       },
       true},
      {"replaced by a link",
       [](const fs::path& top) {
         // The path is a link afterwards, and a change of its target could pass unseen. It
         // therefore stays "changed" on each later look.
         Write(top / "target", "two\n");
         fs::remove(top / "a" / "registry");
         fs::create_symlink(top / "target", top / "a" / "registry");
       },
       false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    MakeFile();
    if (!test.fileBefore) fs::remove(File());
    // A new watch for each case, so that nothing remembered from the last one can answer for it.
    platform::FileChangeWatch watch;
    EXPECT_FALSE(watch.Unchanged(File().string())) << "the first look sets the watch up";
    EXPECT_TRUE(watch.Unchanged(File().string()));
    TouchOthers();
    EXPECT_TRUE(watch.Unchanged(File().string())) << "other files changed";
    test.make(Top());
    EXPECT_FALSE(watch.Unchanged(File().string()));
    // The look before reported the change and set the watch up again. This one shows whether that
    // worked, which it does even for a removed file, as its folder is still there.
    EXPECT_EQ(test.watchedAfter, watch.Unchanged(File().string())) << "after the change";
  }
}

TEST_F(FileChangeWatchTest, AFileMadeWhereThereWasNoneIsSeen) {
  MakeFile();
  fs::remove(File());
  platform::FileChangeWatch watch;
  EXPECT_FALSE(watch.Unchanged(File().string()));
  EXPECT_TRUE(watch.Unchanged(File().string())) << "no file, and none made";
  // Creation counts as a change, though there was no file to watch before.
  Write(File(), "one\n");
  EXPECT_FALSE(watch.Unchanged(File().string()));
  EXPECT_TRUE(watch.Unchanged(File().string()));
}

// Paths whose changes could pass unseen are never called unchanged, until the owner reports a change and the
// path can be watched.
TEST_F(FileChangeWatchTest, PathsThatCannotBeWatchedAreNeverUnchanged) {
  MakeFile();
  fs::create_directory_symlink(Top() / "a", Top() / "linked");
  fs::create_symlink(File(), Top() / "a" / "link");
  const fs::path missing = Top() / "missing" / "registry";
  // In order: a relative path, a path through a linked folder, a link to the file, a path with
  // "..", and a file whose folder is missing.
  for (const std::string& path : {std::string("top/a/registry"), (Top() / "linked" / "registry").string(),
                                  (Top() / "a" / "link").string(), (Top() / "a" / ".." / "a" / "registry").string(),
                                  missing.string()}) {
    SCOPED_TRACE(path);
    platform::FileChangeWatch watch;
    // Repeated looks make sure that the answer does not turn to "unchanged" once the first look is
    // over.
    for (int look = 0; look < 3; ++look) EXPECT_FALSE(watch.Unchanged(path));
  }
  platform::FileChangeWatch watch;
  EXPECT_FALSE(watch.Unchanged(missing.string()));
  fs::create_directory(missing.parent_path());
  Write(missing, "one\n");
  EXPECT_FALSE(watch.Unchanged(missing.string())) << "not tried again until told";
  // Tells the watch to try the path again. The next look sets it up and still answers "changed",
  // and the one after can say "unchanged".
  watch.Changed();
  EXPECT_FALSE(watch.Unchanged(missing.string()));
  EXPECT_TRUE(watch.Unchanged(missing.string()));
  // The watch follows one path at a time, so another path counts as a first look.
  EXPECT_FALSE(watch.Unchanged(File().string())) << "another path";
}

// A child process shares the parent's watch descriptor: what it looks at takes nothing from the parent.
TEST_F(FileChangeWatchTest, AForkedChildTakesNoChangeFromItsParent) {
  MakeFile();
  platform::FileChangeWatch watch;
  EXPECT_FALSE(watch.Unchanged(File().string()));
  EXPECT_TRUE(watch.Unchanged(File().string()));
  // Written before the fork, so that the same change is waiting for both processes.
  Write(File(), "two\n");
  const pid_t child = fork();
  // The exit code carries the answer, 0 for a change seen. _exit ends the child at once, so it
  // neither runs on into the rest of the test nor cleans up what belongs to the parent.
  if (child == 0) _exit(watch.Unchanged(File().string()) ? 1 : 0);
  ASSERT_GT(child, 0);
  int status = 0;
  // The parent looks after the child has ended, when anything the child could have taken would be
  // gone.
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child saw no change";
  EXPECT_FALSE(watch.Unchanged(File().string())) << "the parent saw no change";
}

}  // namespace
