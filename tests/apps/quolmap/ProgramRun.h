// quolmap and quolreg run as programs, the way a user runs them: the arguments quoted for the shell, the
// environment chosen (a registry of the test's own, or none at all), and the exit status, standard output
// and standard error kept.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace quolmaptest {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// How a program is started.
struct Launch {
  std::string program = QUOLMAP_PROGRAM;
  std::optional<std::string> registry;  // QUOL_REGISTRY; unset when none
  std::optional<std::string> home;      // HOME, when it must not be the user's
};

// Where a program runs, when that is not the test's own place.
struct Surroundings {
  std::optional<std::string> directory;  // the working folder
  std::optional<long> fileSizeLimit;     // bytes beyond which writing a file fails
  bool terminal = false;                 // standard error on a terminal (a pseudo-terminal, as written)
  std::vector<std::string> through;      // a program it is started through (a namespace's), with its arguments
};

// Fails the test on a sanitizer's report in the program's standard error.
Outcome RunProgram(const Launch& launch, const std::vector<std::string>& arguments,
                   const std::filesystem::path& scratch, const Surroundings& around = {});

// The first sanitizer's report in what a program wrote on standard error, "" when there is none. A sanitized
// program ends with a status of its own on a report, but a report of one of the sheet's processes reaches the
// test only as text: quolmap passes their standard error on and tells how they ended as it tells a fault.
std::string SanitizerReport(const std::string& errors);

std::vector<std::string> LinesOf(const std::string& text);

// A folder that the runs made in the surroundings Around gives may not write into while this lives. Its permissions keep
// out a user who is not root; root, who writes into any folder, is kept out by the folder's immutable flag, or
// where that cannot be set by runs made as a user who is not root in a user namespace of their own. Lacking()
// says what the machine lacks for either when neither can be had, "" when the folder is locked.
class LockedFolder {
 public:
  explicit LockedFolder(std::filesystem::path folder);
  ~LockedFolder();
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;

  const std::string& Lacking() const { return m_lacking; }
  Surroundings Around(Surroundings around = {}) const;
  // The system's words for the refusal: "Permission denied", "Operation not permitted" by the immutable flag.
  std::string Refusal() const;

 private:
  void SetImmutable(bool immutable) const;

  std::filesystem::path m_folder;
  std::vector<std::string> m_through;
  bool m_immutable = false;
  std::string m_lacking;
};

// True when `text` holds every one of `parts`, with the first missing one in the failure message.
::testing::AssertionResult HoldsAll(const std::string& text, const std::vector<std::string>& parts);

// What a globe run told on standard error less its warning of units' labels that gave way in 3D (labels that
// would print over others, which a crowded view leaves out and tells, status 3); and whether it drew all it was
// given but those: status 0, or 3 telling them alone.
std::string WithoutLabelsGivenWay(const std::string& errors);
bool DrawnButForLabelsGivenWay(const Outcome& run);

// The product libraries that quolmap needs.
const std::vector<std::string>& ProductLibraries();

// A fixture with a registry of its own (the product libraries registered once for the program's suites, which
// only read it) and a scratch folder per test.
class QuolmapRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static std::string Registry();

  // quolmap with the suite's registry.
  Outcome Run(const std::vector<std::string>& arguments) const;
  Outcome Run(const Launch& launch, const std::vector<std::string>& arguments) const;
  // quolmap with the suite's registry, there.
  Outcome Run(const Surroundings& around, const std::vector<std::string>& arguments) const;
  std::string File(const std::string& name) const { return (m_temp.Path() / name).string(); }
  const std::filesystem::path& Scratch() const { return m_temp.Path(); }

  static std::unique_ptr<testsupport::TempDirectory> s_home;
  testsupport::TempDirectory m_temp;
};

}  // namespace quolmaptest
