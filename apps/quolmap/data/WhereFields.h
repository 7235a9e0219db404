// The fields a where clause names, as far as its words tell: identifiers and quoted identifiers outside text
// literals, but not SQL's keywords, function names (a word before "("), nor type names after AS.
#pragma once

#include <string>
#include <vector>

namespace quolmap {

// The field names of the clause, each once, in the order met (as written; fields match in any case).
std::vector<std::string> FieldsNamedIn(const std::string& clause);

// The field's name as a where clause names it: as it stands when it is a plain identifier, else quoted.
std::string FieldInClause(const std::string& field);

}  // namespace quolmap
