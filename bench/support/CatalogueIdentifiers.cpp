/*
 * Turns catalogue entries into 15-character identifiers and multiplies them by rewriting the
 * affiliation and status letters in place, from a base list that is loaded once and then shared.
 */
#include "bench/support/CatalogueIdentifiers.h"

#include <set>
#include <string_view>

#include "sysdb/generator/SymbolCatalogue.h"

namespace benchsupport {

namespace {

constexpr std::string_view kAffiliations = "FHNUPASGWMDLJK";
constexpr std::string_view kStatuses = "PA";

}  // namespace

const std::vector<std::string>& WarfightingIdentifiers() {
  static const std::vector<std::string> identifiers = [] {
    sysdb::SymbolCatalogue catalogue;
    catalogue.LoadDirectory(QUOL_CATALOGUE_DIR);
    std::set<std::string> seen;
    std::vector<std::string> found;
    for (const sysdb::CatalogueEntry& entry : catalogue.Entries()) {
      if (entry.scheme != "S") continue;
      std::string sidc = "SF" + entry.dimension + "P" + entry.function + "-----";
      // The set only detects repeats; the vector keeps the catalogue's order.
      if (seen.insert(sidc).second) found.push_back(sidc);
    }
    return found;
  }();
  return identifiers;
}

std::vector<std::string> DistinctIdentifiers(size_t count) {
  const std::vector<std::string>& base = WarfightingIdentifiers();
  std::vector<std::string> identifiers;
  for (size_t i = 0; i < count && !base.empty(); ++i) {
    // With 100 base identifiers, i = 1500 is round 15: affiliation 15 % 14 = 1 (H), status 15 / 14
    // = 1 (A). Results stay distinct for 14 x 2 = 28 rounds.
    const size_t round = i / base.size();
    std::string sidc = base[i % base.size()];
    sidc[1] = kAffiliations[round % kAffiliations.size()];
    sidc[3] = kStatuses[(round / kAffiliations.size()) % kStatuses.size()];
    identifiers.push_back(sidc);
  }
  return identifiers;
}

}  // namespace benchsupport
