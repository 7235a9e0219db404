// The labels quolmap sets: the names and field letters agree with the system database's label table, and
// labels that would be lost are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apps/quolmap/layers/LabelNames.h"

namespace quolmaptest {
namespace {

std::vector<std::string> SplitLabelText(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// Property and field letters of every label the core draws, from the table the system database is built of.
std::map<std::string, std::string> DrawnLabelFields() {
  std::map<std::string, std::string> fields;
  std::ifstream in(QUOL_SOURCE_DIR "/sysdb/tables/labels.tsv");
  bool header = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line.rfind("table", 0) == 0) continue;
    const std::vector<std::string> columns = SplitLabelText(line, '\t');
    if (!header) {
      header = true;
      EXPECT_EQ("LabelField", columns.at(1));
      EXPECT_EQ("FieldCode", columns.at(2));
      continue;
    }
    const std::vector<std::string> properties = SplitLabelText(columns.at(1), ';'),
                                   letters = SplitLabelText(columns.at(2), ';');
    EXPECT_EQ(properties.size(), letters.size()) << line;
    for (size_t i = 0; i < properties.size() && i < letters.size(); ++i) fields[properties[i]] = letters[i];
  }
  return fields;
}

TEST(LabelNamesTest, EveryDrawnLabelIsOfferedUnderItsFieldLetters) {
  const std::map<std::string, std::string> drawn = DrawnLabelFields();
  ASSERT_GT(drawn.size(), 10u);
  std::map<std::string, std::string> offered;
  for (const quolmap::LabelName& name : quolmap::LabelNames()) offered[name.property] = name.letters;
  for (const auto& [property, letters] : drawn) {
    ASSERT_TRUE(offered.count(property)) << property;
    EXPECT_EQ(letters, offered[property]) << property;
  }
  // Beyond the text labels only the direction arrow's two properties.
  for (const auto& [property, letters] : offered)
    if (!drawn.count(property)) {
      EXPECT_TRUE(property == "Direction" || property == "DirectVis") << property;
    }
}

TEST(LabelNamesTest, NamesAndLettersResolveToProperties) {
  struct Case {
    std::vector<std::string> given;
    quolmap::Labels expected;
  };
  const Case cases[] = {
      {{"Name=A", "t2=x"}, {}},  // t2 is no field
      {{"name=A", "AA=HQ1", "c=3"}, {{"Name", "A"}, {"HQ", "HQ1"}, {"Quantity", "3"}}},
      {{"Q=-30.5"}, {{"Direction", "-30.5"}, {"DirectVis", "1"}}},
      {{"Direction=10", "directvis=0"}, {{"Direction", "10"}, {"DirectVis", "0"}}},
      {{"Info=a=b"}, {{"Info", "a=b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given.front());
    quolmap::Labels labels;
    std::string why;
    const bool read = quolmap::ReadLabels(c.given, &labels, &why);
    EXPECT_EQ(!c.expected.empty(), read) << why;
    if (read) {
      EXPECT_EQ(c.expected, labels);
    }
  }
}

}  // namespace
}  // namespace quolmaptest
