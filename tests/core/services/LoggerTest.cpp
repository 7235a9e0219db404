/*
 * Checks where Logger puts its messages: in a memory buffer holding the latest one, or in a file
 * once Initialize has opened it. Logger's state is static and shared by the whole process, so the
 * fixture resets the services around each test and restores the switches. File contents are read
 * only after the logger has closed the file.
 */
#include "typelib/Logger.h"

#include <ctime>
#include <regex>
#include <string>

#include "platform/Kernel.h"
#include "tests/core/services/ServicesTest.h"

namespace {

class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override { coretest::ResetServices(); }
  void TearDown() override {
    Logger::EnableTrace = true;
    Logger::EnableDebug = true;
    Logger::EnableTimeStamp = false;
    coretest::ResetServices();
  }
  std::wstring Buffer() const { return Logger::atlLogOutput; }
  // The file's text once the logger has let go of it.
  std::string ClosedFileText() {
    // A null path closes the log file, so everything written is on disk before it is read. Later
    // messages go to memory again.
    Logger::Initialize(nullptr);
    return coretest::ReadFile(m_temp.Path() / "QUOL.log");
  }
  std::wstring LogPath() const { return platform::WidenUtf8((m_temp.Path() / "QUOL.log").string()); }

  testsupport::TempDirectory m_temp;
};

TEST_F(LoggerTest, WithoutAFileOnlyTheLastMessageIsKept) {
  Logger::Warning(L"first %d", 1);
  Logger::Warning(L"second %s", L"message");
  EXPECT_EQ(L"second message", Buffer());
  EXPECT_FALSE(std::filesystem::exists(m_temp.Path() / "QUOL.log"));
}

TEST_F(LoggerTest, OverlongMessageWithoutAFileIsReplaced) {
  // 1024 characters is the longest message the buffer takes; one more and the whole message is
  // replaced, not cut.
  std::wstring fits(1024, L'a');
  Logger::Warning(L"%s", fits.c_str());
  EXPECT_EQ(fits, Buffer());
  std::wstring tooLong(1025, L'b');
  Logger::Warning(L"%s", tooLong.c_str());
  EXPECT_EQ(L"<Could not log data>", Buffer());
}

TEST_F(LoggerTest, FileLinesEndInOneLineFeed) {
  ASSERT_TRUE(Logger::Initialize(LogPath().c_str()));
  Logger::Warning(L"ends with a line feed %d\n", 7);
  Logger::Warning(L"has none %X", 255);
  // Longer than the memory buffer allows, yet the file receives all 2000 characters. %S takes a
  // narrow string in a wide format.
  std::string longText(2000, 'c');
  Logger::Warning(L"%S", longText.c_str());
  EXPECT_EQ("ends with a line feed 7\nhas none FF\n" + longText + "\n", ClosedFileText());
}

TEST_F(LoggerTest, OpeningTheLogAgainEmptiesIt) {
  ASSERT_TRUE(Logger::Initialize(LogPath().c_str()));
  Logger::Warning(L"before");
  ASSERT_TRUE(Logger::Initialize(LogPath().c_str()));
  Logger::Warning(L"after");
  EXPECT_EQ("after\n", ClosedFileText());
}

TEST_F(LoggerTest, AFileThatCannotBeOpenedLeavesTheMemoryBuffer) {
  // The parent directory does not exist, so opening the file fails.
  std::wstring path = platform::WidenUtf8((m_temp.Path() / "missing" / "QUOL.log").string());
  EXPECT_FALSE(Logger::Initialize(path.c_str()));
  Logger::Warning(L"kept in memory");
  EXPECT_EQ(L"kept in memory", Buffer());
}

TEST_F(LoggerTest, TimeStampInCoordinatedUniversalTime) {
  Logger::EnableTimeStamp = true;
  ASSERT_TRUE(Logger::Initialize(LogPath().c_str()));
  std::time_t before = std::time(nullptr);
  Logger::Warning(L"stamped");
  std::string text = ClosedFileText();
  std::smatch match;
  ASSERT_TRUE(std::regex_match(text, match, std::regex(R"((\d\d):(\d\d):(\d\d)\.(\d{4}) > stamped\n)"))) << text;
  std::tm utc{};
  gmtime_r(&before, &utc);
  int stamped = std::stoi(match[1]) * 3600 + std::stoi(match[2]) * 60 + std::stoi(match[3]);
  int expected = utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec;
  // Adding a day before the remainder handles midnight: from 23:59:59 (86399) to 00:00:01 (1)
  // gives 1 - 86399 + 86400 = 2, which still passes.
  EXPECT_LE((stamped - expected + 86400) % 86400, 2);
  // The fraction has four digits but stays below 1000: milliseconds with a leading zero.
  EXPECT_LT(std::stoi(match[4]), 1000);
}

TEST_F(LoggerTest, SwitchesSilenceTraceAndDebugButNotWarnings) {
  Logger::EnableTrace = false;
  Logger::EnableDebug = false;
  Logger::Warning(L"warning");
  Logger::Trace(L"trace");
  Logger::Debug(L"debug");
  // Each kept message replaces the one before, so finding the warning here proves that the two
  // later calls wrote nothing.
  EXPECT_EQ(L"warning", Buffer());
  Logger::EnableTrace = true;
  Logger::Trace(L"trace %d", 2);
  EXPECT_EQ(L"trace 2", Buffer());
}

TEST_F(LoggerTest, MemoryUseLine) {
  Logger::LastMemoryUse = 12;
  Logger::LogMemoryUse();
  // Delta is current minus last, 0 - 12 = -12, and the current figure then becomes the last one.
  EXPECT_EQ(L"Memory: Current Use=0, Last Use=12, Delta=-12", Buffer());
  EXPECT_EQ(0, Logger::LastMemoryUse);
}

}  // namespace
