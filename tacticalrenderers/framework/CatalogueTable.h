// The catalogue table of a family renderer: one row per graphic it draws, in the order its catalogue is made,
// each row the values of one catalogue definition. The table is text compiled into the library from the
// family's ".catalogue" file: tab-separated fields, one row a line; blank lines and lines starting with "#"
// are skipped.
//   hierarchy number, description, construction notes, function code, category path, minimum points,
//   maximum points, coding scheme, category letter
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

struct CatalogueRow {
  std::string name;
  std::string description;
  std::string notes;
  std::string code;
  std::string hierarchy;
  LONG minPoints = 0;
  LONG maxPoints = 0;
  std::string scheme;
  std::string category;
};

// The rows of the table; raises E_INVALIDARG (a ComError) for a row that has not nine fields.
std::vector<CatalogueRow> ParseCatalogue(std::string_view table);
