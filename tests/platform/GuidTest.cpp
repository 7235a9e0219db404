#include <gtest/gtest.h>

#include "platform/ComRuntime.h"
#include "platform/Guid.h"

namespace {

constexpr GUID kSample = platform::MakeGuid("{FDEDCF1E-5B02-4317-BA0C-969B6F17B019}");

TEST(GuidTest, TextFormIsBracedUpperCase) {
  wchar_t text[39];
  EXPECT_EQ(39, StringFromGUID2(kSample, text, 39));
  EXPECT_STREQ(L"{FDEDCF1E-5B02-4317-BA0C-969B6F17B019}", text);
  EXPECT_EQ(0, StringFromGUID2(kSample, text, 38));
  LPOLESTR allocated = nullptr;
  ASSERT_EQ(S_OK, StringFromCLSID(kSample, &allocated));
  EXPECT_STREQ(text, allocated);
  CoTaskMemFree(allocated);
}

TEST(GuidTest, ParsesOnlyTheBracedForm) {
  CLSID parsed{};
  EXPECT_EQ(S_OK, CLSIDFromString(L"{fdedcf1e-5b02-4317-ba0c-969b6f17b019}", &parsed));
  EXPECT_EQ(kSample, parsed);
  for (const wchar_t* bad : {L"FDEDCF1E-5B02-4317-BA0C-969B6F17B019", L"{FDEDCF1E-5B02-4317-BA0C-969B6F17B01}",
                             L"{FDEDCF1E-5B02-4317-BA0C-969B6F17B019}x", L"{FDEDCF1E+5B02-4317-BA0C-969B6F17B019}",
                             L"{GDEDCF1E-5B02-4317-BA0C-969B6F17B019}", L""}) {
    EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromString(bad, &parsed)) << bad;
  }
  EXPECT_EQ(E_INVALIDARG, CLSIDFromString(L"{FDEDCF1E-5B02-4317-BA0C-969B6F17B019}", nullptr));
}

TEST(GuidTest, NewGuidsDiffer) {
  GUID a{}, b{};
  ASSERT_EQ(S_OK, CoCreateGuid(&a));
  ASSERT_EQ(S_OK, CoCreateGuid(&b));
  EXPECT_NE(a, b);
  EXPECT_NE(GUID_NULL, a);
}

}  // namespace
