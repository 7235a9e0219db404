// The standard's table of tactical graphics against the built library: every function code of a row that is
// not a heading (remark "N/A") nor a group of further rows is known to the all-graphics renderer, unless the
// row stands below with the reason it is not.
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

struct TableRow {
  std::string hierarchy, scheme, dimension, function, name;
};

std::vector<TableRow> StandardRows() {
  std::ifstream in(std::string(QUOL_SOURCE_DIR) + "/tests/tacticalrenderers/catalogue/data/tactical-graphics.tsv");
  std::vector<TableRow> rows;
  std::string line;
  std::getline(in, line);  // the column names
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream split(line);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    cells.resize(9);
    if (cells[8] == "N/A") continue;  // a heading
    rows.push_back({cells[1], cells[2], cells[4], cells[6], cells[7]});
  }
  // A row that further rows refine is a group of them, not a graphic.
  std::vector<TableRow> graphics;
  for (const TableRow& row : rows)
    if (std::none_of(rows.begin(), rows.end(), [&](const TableRow& other) {
          return other.hierarchy.size() > row.hierarchy.size() && other.hierarchy.rfind(row.hierarchy + ".", 0) == 0;
        }))
      graphics.push_back(row);
  return graphics;
}

class StandardCoverageTest : public C2GeneralTest {};

TEST_F(StandardCoverageTest, EveryGraphicOfTheStandardsTableIsKnownToTheAllGraphicsRenderer) {
  const std::vector<TableRow> rows = StandardRows();
  ASSERT_GT(rows.size(), 300u) << "the table is read";
  std::vector<std::string> missing;
  {
    ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
    ASSERT_TRUE(all);
    for (const TableRow& row : rows) {
      std::wstring id = std::wstring(row.scheme.begin(), row.scheme.end()) + L"*" +
                        std::wstring(row.dimension.begin(), row.dimension.end()) + L"*" +
                        std::wstring(row.function.begin(), row.function.end()) + L"*****";
      SHORT type = 0;
      ITacticalGraphicRendererPtr child;
      IGraphicDefPtr found;
      VARIANT_BOOL known = VARIANT_FALSE;
      ITacticalGraphic2525BRendererPtr(all)->CanRenderSymbolID(CComBSTR(id.c_str()), &type, &child, &found, &known);
      if (known != VARIANT_TRUE || !child) missing.push_back(row.hierarchy + " " + row.function + " " + row.name);
    }
  }
  std::string list;
  for (const std::string& one : missing) list += "\n  " + one;
  EXPECT_TRUE(missing.empty()) << missing.size() << " rows of " << rows.size() << " unknown:" << list;
}

}  // namespace
}  // namespace c2generaltest
