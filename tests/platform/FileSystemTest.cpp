/*
 * Takes one small file through its life with the Win32-style calls: created, written, read back,
 * found by name, deleted, and then looked for in vain.
 */
#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/Kernel.h"
#include "tests/support/TestEnvironment.h"

namespace {

TEST(FileSystemTest, WriteReadAndFind) {
  testsupport::TempDirectory temp;
  std::wstring path = platform::WidenUtf8((temp.Path() / "out.bmp").string());
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "BM", 2, &written, nullptr));
  EXPECT_EQ(2u, written);
  // Opened without sharing, so it is closed before the path is opened again.
  ASSERT_TRUE(CloseHandle(file));

  // CREATE_NEW refuses a file that exists.
  EXPECT_EQ(INVALID_HANDLE_VALUE, CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // The zeroed bytes end the text: two are read, and the third is its terminator.
  char bytes[4] = {};
  DWORD read = 0;
  // Asking for four bytes succeeds with two.
  ASSERT_TRUE(ReadFile(file, bytes, 4, &read, nullptr));
  EXPECT_EQ(2u, read);
  EXPECT_STREQ("BM", bytes);
  CloseHandle(file);

  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(path.c_str(), &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, find);
  EXPECT_STREQ(L"out.bmp", data.cFileName);
  EXPECT_EQ(2u, data.nFileSizeLow);
  FindClose(find);
  EXPECT_TRUE(DeleteFileW(path.c_str()));
  EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileW(path.c_str(), &data));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str()));
  EXPECT_EQ(INVALID_HANDLE_VALUE, CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  // Read straight after the failed open, before another call can replace the code.
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
}

}  // namespace
