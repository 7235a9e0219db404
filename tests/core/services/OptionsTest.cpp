/*
 * Checks how InternalHelper saves the symbology options to quoloptions.xml in the home directory
 * and loads them back. The options are static members, so the tests first set them to values that
 * differ from the expected result where a change is expected, then load and compare. A missing or
 * unusable file still gives S_OK and leaves the values alone.
 */
#include <fstream>
#include <regex>

#include "core/services/InternalHelper.h"
#include "tests/core/services/ServicesTest.h"

namespace {

class OptionsTest : public coretest::ServicesTest {
 protected:
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // LoadOptions runs.
  void WriteOptions(const std::string& text) { std::ofstream(Home() / "quoloptions.xml") << text; }
  void SetOptions(SHORT standard, VARIANT_BOOL prompt) {
    InternalHelper::s_sStandard = standard;
    InternalHelper::s_bPromptForStandard = prompt;
  }
};

TEST_F(OptionsTest, WithoutAFileTheDefaultsStay) {
  EXPECT_EQ(S_OK, InternalHelper::LoadOptions());
  EXPECT_EQ(0, InternalHelper::s_sStandard);
  EXPECT_EQ(VARIANT_TRUE, InternalHelper::s_bPromptForStandard);
}

TEST_F(OptionsTest, SavedOptionsLoadBack) {
  SetOptions(1, VARIANT_FALSE);
  EXPECT_EQ(S_OK, InternalHelper::SaveOptions());
  std::string text = coretest::ReadFile(Home() / "quoloptions.xml");
  // Either way of writing an empty element is accepted. VARIANT_FALSE is saved as "0".
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(<quol>\s*<symbology standard="1" prompt="0"\s*(/>|></symbology>)\s*</quol>)")))
      << text;
  // Overwrites both options with the opposite values, so only the file can bring the saved ones
  // back.
  SetOptions(0, VARIANT_TRUE);
  EXPECT_EQ(S_OK, InternalHelper::LoadOptions());
  EXPECT_EQ(1, InternalHelper::s_sStandard);
  EXPECT_EQ(VARIANT_FALSE, InternalHelper::s_bPromptForStandard);
}

TEST_F(OptionsTest, PromptIsOnOnlyForMinusOne) {
  struct Case {
    const char* value;
    VARIANT_BOOL expected;
  } cases[] = {{"-1", VARIANT_TRUE}, {"0", VARIANT_FALSE}, {"1", VARIANT_FALSE}, {"true", VARIANT_FALSE},
               {"", VARIANT_FALSE}};
  for (const Case& c : cases) {
    // Starts from the opposite of the expected value, so a load that changed nothing would fail.
    // VARIANT_TRUE is itself -1, the one text that turns the prompt on.
    SetOptions(0, c.expected == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE);
    WriteOptions(std::string("<quol><symbology prompt=\"") + c.value + "\"/></quol>");
    InternalHelper::LoadOptions();
    EXPECT_EQ(c.expected, InternalHelper::s_bPromptForStandard) << c.value;
  }
}

TEST_F(OptionsTest, StandardIsTakenWithoutRangeCheck) {
  for (SHORT value : {1, 10, 0}) {
    // 5 is not among the tested values, so each result must have come from the file.
    SetOptions(5, VARIANT_TRUE);
    WriteOptions("<quol><symbology standard=\"" + std::to_string(value) + "\"/></quol>");
    InternalHelper::LoadOptions();
    EXPECT_EQ(value, InternalHelper::s_sStandard);
    EXPECT_EQ(VARIANT_TRUE, InternalHelper::s_bPromptForStandard);  // an absent attribute changes nothing
  }
}

TEST_F(OptionsTest, ALaterSymbologyElementWinsAndOtherContentIsIgnored) {
  WriteOptions(
      "<?xml version=\"1.0\"?>\n<quol>\n  <other standard=\"7\"/>\n"
      "  <symbology standard=\"1\" prompt=\"-1\" extra=\"x\"></symbology>\n"
      "  <symbology prompt=\"0\" standard=\"0\"/>\n</quol>\n");
  // Neither 3 nor VARIANT_TRUE may remain: the first symbology element gives 1 and -1, then the
  // second replaces them with 0 and 0. The "other" element's 7 is never taken.
  SetOptions(3, VARIANT_TRUE);
  InternalHelper::LoadOptions();
  EXPECT_EQ(0, InternalHelper::s_sStandard);
  EXPECT_EQ(VARIANT_FALSE, InternalHelper::s_bPromptForStandard);
}

TEST_F(OptionsTest, AnotherRootOrABrokenFileChangesNothing) {
  // In the second text the symbology start tag is complete and the error comes only at the
  // mismatched end tag, so values met before an error must not be applied either.
  for (const char* text : {"<options><symbology standard=\"1\" prompt=\"0\"/></options>",
                           "<quol><symbology standard=\"1\" prompt=\"0\"></quol>", "not xml at all"}) {
    SetOptions(0, VARIANT_TRUE);
    WriteOptions(text);
    EXPECT_EQ(S_OK, InternalHelper::LoadOptions());
    EXPECT_EQ(0, InternalHelper::s_sStandard) << text;
    EXPECT_EQ(VARIANT_TRUE, InternalHelper::s_bPromptForStandard) << text;
  }
}

TEST_F(OptionsTest, SavingIntoAMissingHomeWritesNothingAndSucceeds) {
  // SaveOptions must not create the directory again, and still reports S_OK.
  std::filesystem::remove_all(Home());
  EXPECT_EQ(S_OK, InternalHelper::SaveOptions());
  EXPECT_FALSE(std::filesystem::exists(Home()));
}

}  // namespace
