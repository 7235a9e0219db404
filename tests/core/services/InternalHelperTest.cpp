/*
 * Checks the text form and uniqueness of generated identifiers, and that each request for the home
 * directory returns its own string.
 */
#include "core/services/InternalHelper.h"

#include <regex>
#include <set>

#include "platform/Kernel.h"
#include "tests/core/services/ServicesTest.h"

namespace {

using InternalHelperTest = coretest::ServicesTest;

TEST_F(InternalHelperTest, MakeGUIDGivesNewIdentifiersWithoutBraces) {
  std::set<std::wstring> seen;
  const std::wregex form(L"[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  for (int i = 0; i < 20; ++i) {
    CComBSTR guid = InternalHelper::MakeGUID();
    std::wstring text = coretest::Text(guid);
    // 32 hexadecimal digits and 4 hyphens make 36 characters.
    ASSERT_EQ(36u, text.size());
    EXPECT_TRUE(std::regex_match(text, form)) << platform::NarrowUtf8(text);
    // insert reports false for a value already in the set, so a repeat among the 20 fails.
    EXPECT_TRUE(seen.insert(text).second);
  }
}

TEST_F(InternalHelperTest, HomeIsANewCopyEndingInTheSeparator) {
  CComBSTR first = InternalHelper::Home();
  CComBSTR second = InternalHelper::Home();
  // Compares the pointers, not the text: two calls must return separate allocations.
  EXPECT_NE(static_cast<BSTR>(first), static_cast<BSTR>(second));
  EXPECT_EQ(platform::WidenUtf8(Home().string() + "/"), coretest::Text(first));
  EXPECT_EQ(coretest::Text(first), coretest::Text(second));
}

}  // namespace
