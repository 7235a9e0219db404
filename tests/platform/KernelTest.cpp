#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CodePages.h"
#include "platform/Kernel.h"

namespace {

TEST(CodePageTest, AnsiPageIsSingleByteWhateverTheLocale) {
  const char bytes[] = "A\xFE";
  wchar_t wide[4] = {};
  EXPECT_EQ(2, MultiByteToWideChar(CP_ACP, 0, bytes, 2, wide, 4));
  EXPECT_EQ(L'A', wide[0]);
  EXPECT_EQ(0xFE, wide[1]);
  char narrow[4] = {};
  BOOL usedDefault = FALSE;
  const wchar_t text[] = {0xFE, 0x263A};
  EXPECT_EQ(2, WideCharToMultiByte(CP_ACP, 0, text, 2, narrow, 4, nullptr, &usedDefault));
  EXPECT_EQ('\xFE', narrow[0]);
  EXPECT_EQ('?', narrow[1]);
  EXPECT_TRUE(usedDefault);
  EXPECT_EQ(0, MultiByteToWideChar(CP_ACP, 0, bytes, 2, wide, 1));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
}

TEST(CodePageTest, Utf8RoundTrip) {
  std::wstring text = L"\u00E9\u4E2D\U0001F600";
  EXPECT_EQ(text, platform::WidenUtf8(platform::NarrowUtf8(text)));
  EXPECT_EQ(L"\uFFFD", platform::WidenUtf8("\xC3"));  // a cut sequence
}

// Bytes that are no UTF-8 read as U+FFFD, one for each ill-formed part, and are told apart from a U+FFFD the
// text holds; an overlong form never reads as the letter it spells. A sequence cut by the end of the text, well
// formed as far as it goes, is the start of UTF-8 text (a field cut at its width); no other fault is.
TEST(CodePageTest, Utf8ThatIsIllFormedReadsAsReplacementCharacters) {
  const struct {
    const char* what;
    std::string bytes;
    std::wstring read;
    bool cutAtTheEnd = false;
  } cases[] = {
      {"an overlong slash", "\xC0\xAFstaff", L"\uFFFD\uFFFDstaff"},
      {"an overlong line feed", "a\xC0\x8A" "b", L"a\uFFFD\uFFFD" L"b"},
      {"an overlong of three bytes", "\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},
      {"an overlong of four bytes", "\xF0\x80\x80\xAF", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"an encoded surrogate", "\xED\xBB\xBFquof", L"\uFFFD\uFFFD\uFFFDquof"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a lead byte of five", "\xF8\x88\x80\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a sequence cut by a letter", "\xE2\x82" "A", L"\uFFFD" L"A"},
      {"a real U+FFFD beside a bad byte", "\xEF\xBF\xBD\xFF", L"\uFFFD\uFFFD"},
      {"the last code points", "\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF", L"\uD7FF\uE000\U0010FFFF"},
      {"four bytes", "\xF0\x9F\x98\x80", L"\U0001F600"},
      {"a letter cut at the end", "\xD8\xB3\xD9", L"\u0633\uFFFD", true},
      {"four bytes cut after three", "a\xF0\x9F\x98", L"a\uFFFD", true},
      {"a lead byte at the end", "a\xF4", L"a\uFFFD", true},
      {"an overlong cut at the end", "a\xE0\x80", L"a\uFFFD\uFFFD"},
      {"a surrogate cut at the end", "a\xED\xA0", L"a\uFFFD\uFFFD"},
      {"past U+10FFFF cut at the end", "a\xF4\x90", L"a\uFFFD\uFFFD"},
      {"a lead byte of none at the end", "a\xC0", L"a\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.read, platform::WidenUtf8(c.bytes));
    const bool wellFormed = c.read.find(L'\uFFFD') == std::wstring::npos;
    EXPECT_EQ(wellFormed, platform::IsUtf8(c.bytes));
    EXPECT_EQ(wellFormed || c.cutAtTheEnd, platform::IsUtf8Prefix(c.bytes));
  }
  EXPECT_TRUE(platform::IsUtf8("\xEF\xBF\xBD"));
}

TEST(CaseTest, UpperCasesLatinGreekCyrillic) {
  wchar_t text[] = L"abz\u00e9\u00ff\u03b1\u0436-1";
  CharUpperW(text);
  EXPECT_STREQ(L"ABZ\u00c9\u0178\u0391\u0416-1", text);
  EXPECT_EQ(0, lstrcmpiW(L"vexoMarvenn", L"VEXOMARVENN"));
  EXPECT_LT(lstrcmpW(L"B", L"a"), 0);  // ordinal, case-sensitive
  EXPECT_LT(lstrcmpW(nullptr, L""), 0);
}

TEST(WideFormatTest, PercentSTakesWideTextAndLongIs32Bit) {
  LONG value = -5;
  std::wstring text = platform::FormatWide(L"%s|%S|%d|%ld|%X|%02d:%04d|%g|%2.4f|%%", L"wide", "narrow", 7, value,
                                           0x80004005u, 3, 12, 0.5, 3.14159);
  EXPECT_EQ(L"wide|narrow|7|-5|80004005|03:0012|0.5|3.1416|%", text);
  wchar_t small[6];
  EXPECT_EQ(-1, _snwprintf(small, 6, L"%s", L"too long"));
  EXPECT_STREQ(L"too l", small);
}

// Text between conversions, bare conversions and those with flags, widths or sizes come out as the C library
// writes them, long texts whole.
TEST(WideFormatTest, TextAndConversionsComeOutWhole) {
  const std::wstring longText(300, L'x');
  EXPECT_EQ(L"no conversion at all", platform::FormatWide(L"no conversion at all"));
  EXPECT_EQ(L"Entering HashSIC...", platform::FormatWide(L"Entering %s...", L"HashSIC"));
  EXPECT_EQ(L"[" + longText + L"]", platform::FormatWide(L"[%s]", longText.c_str()));
  EXPECT_EQ(L"(null)|  ab|ab  |a", platform::FormatWide(L"%s|%4s|%-4s|%.1s", nullptr, L"ab", L"ab", L"ab"));
  EXPECT_EQ(L"-2147483648|2147483647|0|  -3|-3  |+3|-00003|7",
            platform::FormatWide(L"%d|%i|%d|%4d|%-4d|%+d|%06d|%hd", INT_MIN, INT_MAX, 0, -3, -3, 3, -3, 65543));
  EXPECT_EQ(L"a 1 b 2 c", platform::FormatWide(L"a %d b %ld c", 1, 2));
}

TEST(LanguageTest, PrimaryLanguageFromTheEnvironment) {
  struct Case {
    const char* lang;
    WORD primary;
  } cases[] = {{"C", LANG_ENGLISH}, {"en_GB.UTF-8", LANG_ENGLISH}, {"de_DE.UTF-8", LANG_GERMAN},
               {"ar_SA", LANG_ARABIC}, {"he_IL.UTF-8", LANG_HEBREW}};
  // The locale variables as they were, given back however the test ends.
  struct SavedLocale {
    std::vector<std::pair<const char*, std::optional<std::string>>> values;
    SavedLocale() {
      for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"}) {
        const char* value = std::getenv(name);
        values.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      }
    }
    ~SavedLocale() {
      for (const auto& [name, value] : values)
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
  } saved;
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  for (const Case& c : cases) {
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(c.primary, PRIMARYLANGID(GetUserDefaultLangID())) << c.lang;
  }
}

TEST(CriticalSectionTest, IsReentrant) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  DeleteCriticalSection(&cs);
}

TEST(EnvironmentTest, MissingVariableAndSmallBuffer) {
  unsetenv("QUOL_TEST_UNSET");
  wchar_t buffer[8];
  EXPECT_EQ(0u, GetEnvironmentVariableW(L"QUOL_TEST_UNSET", buffer, 8));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND), GetLastError());
  setenv("QUOL_TEST_SET", "value-longer", 1);
  EXPECT_EQ(13u, GetEnvironmentVariableW(L"QUOL_TEST_SET", buffer, 8));  // size needed
  wchar_t big[32];
  EXPECT_EQ(12u, GetEnvironmentVariableW(L"QUOL_TEST_SET", big, 32));
  EXPECT_STREQ(L"value-longer", big);
}

}  // namespace
