// The fixture of the tests that compile the core services into the test program.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/core/services/CoreTestSupport.h"

namespace coretest {

// Resets the services' process-wide state as after loading.
void ResetServices();

// A test on the shared registry with a fresh home directory for the services compiled into this program and
// the core library's string table as the resource instance. The process-wide state of the services is
// reset before and after each test.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& Home() const { return m_home; }
  // The text of the log file in the home directory; empty when there is none.
  std::string LogText() const;

 private:
  std::unique_ptr<testsupport::TempDirectory> m_temp;
  std::filesystem::path m_home;
};

// A services test that reads databases through the host geodatabase.
class DatabaseTest : public ServicesTest {};

}  // namespace coretest
