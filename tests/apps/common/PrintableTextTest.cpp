// Text from data made safe for a terminal: every control character, character that reorders or breaks lines,
// and byte that is no UTF-8 becomes an escape; every other character stays.
#include <gtest/gtest.h>

#include <string>

#include "apps/common/PrintableText.h"

namespace {

TEST(PrintableTextTest, ControlsReorderingAndBrokenBytesAreEscapedAndTheRestKept) {
  struct Case {
    const char* name;
    std::string text;
    std::string printed;
  };
  // A hex escape in a literal swallows the hex digits after it, so "\x9b" and "31m" are separate
  // literals. The nul case passes its length, 5, or the string would end at the nul.
  const Case cases[] = {
      {"plain", "SFGPUCI----D--- \"Alpha\" 1/2", "SFGPUCI----D--- \"Alpha\" 1/2"},
      {"escape sequence", "\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
      {"newline, tab, return", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"nul, bell, delete", std::string("a\0b\a\x7f", 5), "a\\x00b\\x07\\x7f"},
      {"C1 control as UTF-8 (CSI)", "\xc2\x9b" "31m", "\\u009b31m"},
      {"C1 control as a raw byte", "\x9b" "31m", "\\x9b31m"},
      {"right-to-left override", "abc\xe2\x80\xae" "fed", "abc\\u202efed"},
      {"line separator", "a\xe2\x80\xa8" "b", "a\\u2028b"},
      {"zero-width space", "SFGPUCI\xe2\x80\x8b----D---", "SFGPUCI\\u200b----D---"},
      {"word joiner, byte order mark", "a\xe2\x81\xa0" "b\xef\xbb\xbf", "a\\u2060b\\ufeff"},
      {"zero-width joiner of a script", "\xd9\x85\xe2\x80\x8d", "\xd9\x85\xe2\x80\x8d"},
      {"letters of other scripts", "M\xc3\xbcller \xe4\xb8\xad \xf0\x9f\x98\x80", "M\xc3\xbcller \xe4\xb8\xad \xf0\x9f\x98\x80"},
      {"overlong form", "\xc0\x80", "\\xc0\\x80"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"cut short", "ok\xe4\xb8", "ok\\xe4\\xb8"},
      {"beyond Unicode", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.printed, quolapp::Printable(c.text)) << c.name;
  // Here the newline stays as it is, while the escape byte is still escaped.
  EXPECT_EQ("two\nlines\\x1b", quolapp::PrintableLines("two\nlines\x1b"));
}

}  // namespace
