// The catalogue tables: the text form read into rows, and every table of the source tree (the families' and the
// test families') checked against the MIL-STD-2525B catalogue of shared data: each row's coding scheme,
// category letter and function code name a tactical graphic of the standard, but for the system's own variants
// of a graphic, numbered 999 below the standard's entry (the custom boundary "2.X.2.1.2.1.999"), and for the
// meteorological and oceanographic graphics (coding scheme "W"), which the shared catalogue does not hold. The
// table of the APP-6A renderer (tacticalrenderers/app6a) names the graphics of APP-6A that MIL-STD-2525B lacks:
// none of its rows is a graphic of the 2525B catalogue.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/atl/ComError.h"
#include "tacticalrenderers/framework/CatalogueTable.h"

namespace frameworktest {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CatalogueTableTest, RowsInOrderSkippingCommentsAndBlankLines) {
  const std::vector<CatalogueRow> rows = ParseCatalogue(
      "# comment\n\n2.X.1\tOne.\tNote.\tAAA---\tA/B\t1\t2\tG\tG\r\n2.X.2\tTwo.\t\tBBB---\tC\t0\t0\tW\tA\n");
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("2.X.1", rows[0].name);
  EXPECT_EQ("AAA---", rows[0].code);
  EXPECT_EQ(2, rows[0].maxPoints);
  EXPECT_EQ("G", rows[0].category);
  EXPECT_EQ("", rows[1].notes);
  EXPECT_EQ("W", rows[1].scheme);
  EXPECT_THROW(ParseCatalogue("2.X.1\tOne.\tNote.\n"), ComError);
}

// (coding scheme, category letter, function code) of every tactical graphic of the standard.
std::set<std::tuple<std::string, std::string, std::string>> StandardGraphics(const std::filesystem::path& file) {
  std::set<std::tuple<std::string, std::string, std::string>> graphics;
  std::istringstream lines(ReadFile(file));
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> columns;
    std::stringstream fields(line);
    std::string field;
    while (std::getline(fields, field, '\t')) columns.push_back(field);
    if (columns.size() < 7) continue;  // geometry, hierarchy, scheme, affiliation, dimension, status, function
    graphics.emplace(columns[2], columns[4], columns[6]);
  }
  return graphics;
}

const std::set<std::string> kFirstEditionTables{"FSAreas2525B.catalogue", "FSLines2525B.catalogue",
                                                "FSPoints2525B.catalogue"};

TEST(CatalogueTableTest, EveryTableNamesGraphicsOfTheStandard) {
  const std::filesystem::path root(QUOL_SOURCE_DIR);
  const std::filesystem::path standard = root / "sysdb" / "catalogue" / "tactical-graphics.tsv";
  ASSERT_TRUE(std::filesystem::exists(standard)) << standard;
  const auto graphics = StandardGraphics(standard);
  ASSERT_GT(graphics.size(), 400u);
  int tables = 0;
  for (const char* folder : {"tacticalrenderers", "tests/tacticalrenderers"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".catalogue") continue;
      ++tables;
      const bool otherStandard = entry.path().parent_path().filename() == "app6a";
      std::set<std::string> names;
      for (const CatalogueRow& row : ParseCatalogue(ReadFile(entry.path()))) {
        EXPECT_EQ(6u, row.code.size()) << entry.path() << " " << row.name;
        const bool ownVariant = row.name.size() > 4 && row.name.compare(row.name.size() - 4, 4, ".999") == 0;
        // The first fire-support set keeps the function codes of the standard's first edition.
        const bool firstEdition = kFirstEditionTables.count(entry.path().filename().string()) > 0;
        const bool metoc = row.scheme == "W";
        if (otherStandard) {
          EXPECT_FALSE(graphics.count({row.scheme, row.category, row.code}))
              << entry.path() << ": " << row.scheme << row.category << row.code << " is a graphic of MIL-STD-2525B";
        } else {
          EXPECT_TRUE(ownVariant || firstEdition || metoc || graphics.count({row.scheme, row.category, row.code}))
              << entry.path() << ": " << row.scheme << row.category << row.code << " is no graphic of the standard";
        }
        EXPECT_TRUE(names.insert(row.name).second) << entry.path() << ": " << row.name << " twice";
        if (row.maxPoints > 0) {
          EXPECT_LE(row.minPoints, row.maxPoints) << entry.path() << " " << row.name;
        }
      }
    }
  }
  EXPECT_GT(tables, 0);
}

}  // namespace
}  // namespace frameworktest
