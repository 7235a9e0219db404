// The schema file's index statements: the indexes of a table by name and field, and the lines refused.
#include <gtest/gtest.h>

#include "sysdb/generator/Schema.h"

namespace sysdb {
namespace {

constexpr const char* kStrings = "string quolcore2 33 kIconTable IconComponents\nstring quolcore2 34 kIconSymbolIdField SymbolID\n";

TEST(SchemaTest, IndexesNameTheirFieldsByResourceOrLiteral) {
  // IconKey names its field before the field line is read, so an index may precede its field
  // within the table. @34 becomes SymbolID through the string line numbered 34, while Preload is
  // taken as written.
  const Schema schema = Schema::Parse(std::string(kStrings) +
                                          "table @33\n  index IconKey @34\n  field @34 text 15\n  field Preload integer\n"
                                          "  index IconPreload Preload\n",
                                      "schema.txt");
  const TableDef& icons = schema.CoreTable(33);
  ASSERT_EQ(2u, icons.indexes.size());
  EXPECT_EQ("IconKey", icons.IndexOn("SymbolID")->name);
  EXPECT_EQ("IconPreload", icons.IndexOn("Preload")->name);
  EXPECT_EQ(nullptr, icons.IndexOn("Hierarchy"));
}

TEST(SchemaTest, BadIndexLinesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"index Early SymbolID\n", "schema.txt:3: index outside a table"},
      {"table T\n  field K text 15\n  index TooLongForAnIndex K\n", "schema.txt:5: index name 'TooLongForAnIndex'"},
      {"table T\n  field K text 15\n  index Bad-Name K\n", "schema.txt:5: index name 'Bad-Name'"},
      {"table T\n  field K text 15\n  index TK\n", "schema.txt:5: index needs a name and a field"},
      {"table T\n  field K text 15\n  index TK Missing\n", "schema.txt:5: index TK: the table has no field Missing"},
      {"table T\n  field K text 15\n  index TK K\ntable U\n  field K text 15\n  index TK K\n", "schema.txt:8: index TK given twice"},
      {"table T\n  field K text 15\n  index TK K\n  index TK2 K\n", "schema.txt:6: field K is indexed twice"},
  };
  for (const Case& c : cases) {
    try {
      Schema::Parse(std::string(kStrings) + c.text, "schema.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SourceError& e) {
      // Position 0 means the message begins with the expected text; what follows it is not
      // checked.
      EXPECT_EQ(0u, std::string(e.what()).find(c.message)) << e.what();
    }
  }
}

}  // namespace
}  // namespace sysdb
