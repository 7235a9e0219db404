// Symbol identifiers made from the MIL-STD-2525B catalogue that the system database is built for.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace benchsupport {

// The distinct warfighting identifiers of the catalogue (coding scheme S): friend, present, no modifiers.
const std::vector<std::string>& WarfightingIdentifiers();

// `count` distinct identifiers: the warfighting ones in each affiliation and status in turn (friend present
// first), so that every one is new to a graphic factory.
std::vector<std::string> DistinctIdentifiers(size_t count);

}  // namespace benchsupport
