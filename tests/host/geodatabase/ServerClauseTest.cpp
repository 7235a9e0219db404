// Where clauses for a server: field names quoted as the fields are named, nothing else touched.
#include <gtest/gtest.h>

#include "host/geodatabase/ServerClause.h"

namespace gdbtest {
namespace {

TEST(ServerClauseTest, BareFieldNamesAreQuotedAsTheFieldsAreNamed) {
  const std::vector<std::string> fields = {"strID", "Preload", "Symbol_ID", "NAME"};
  struct Case {
    const char* where;
    const char* expected;
  };
  const Case cases[] = {
      {"strID = 1183", "\"strID\" = 1183"},
      {"STRID = 1 OR preload <> 0", "\"strID\" = 1 OR \"Preload\" <> 0"},
      {"Symbol_ID LIKE 'SF%'", "\"Symbol_ID\" LIKE 'SF%'"},
      // Text in quotes stays, doubled quotes included.
      {"NAME = 'strID' AND NAME <> 'it''s NAME'", "\"NAME\" = 'strID' AND \"NAME\" <> 'it''s NAME'"},
      {"\"Preload\" = 1", "\"Preload\" = 1"},
      // Words that are no field, and words that merely hold a field's name, stay as written.
      {"Preloaded IS NOT NULL AND x_NAME = 2", "Preloaded IS NOT NULL AND x_NAME = 2"},
      {"NAME IN ('a', 'b')", "\"NAME\" IN ('a', 'b')"},
      {"NAME = 'unclosed", "\"NAME\" = 'unclosed"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, hostgeodatabase::QuoteFieldNames(c.where, fields)) << c.where;
}

}  // namespace
}  // namespace gdbtest
