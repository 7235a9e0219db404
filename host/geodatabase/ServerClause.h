// Where clauses for a database server, which folds bare names to lower case while the host's field names
// keep theirs: every bare word that names a field (compared without regard to ASCII case) goes in double
// quotes as the field is named. Text in single or double quotes is left as written.
#pragma once

#include <string>
#include <vector>

namespace hostgeodatabase {

std::string QuoteFieldNames(const std::string& where, const std::vector<std::string>& fieldNames);

}  // namespace hostgeodatabase
