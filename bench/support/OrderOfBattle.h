// Force elements as a real order of battle holds them, for the map benchmarks: units, equipment and
// installations of every battle dimension and affiliation, present and anticipated, of every echelon with
// headquarters, task force and feint modifiers, with mobility, country and order-of-battle letters mixed as
// in a theatre's data (the common kinds far more often than the rare ones), at random places of a box and
// each with a name; or the few identifiers of a plain benchmark. Written as a user writes them: a CSV file
// turned into a GeoPackage by GDAL's translator.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace benchsupport {

struct OrderOfBattleUnit {
  double longitude = 0, latitude = 0;
  std::string symbolId;
  std::string name;
};

enum class IdentifierVariety {
  Few,        // 200 distinct identifiers, every part of them plain (no modifiers)
  Realistic,  // the mix of a theatre's order of battle: thousands of distinct identifiers
};

// `count` units in the box {west, south, east, north} (degrees), the same for the same arguments.
std::vector<OrderOfBattleUnit> OrderOfBattle(size_t count, IdentifierVariety variety, const double box[4]);

// The number of distinct identifiers among the units.
size_t DistinctIdentifierCount(const std::vector<OrderOfBattleUnit>& units);

// Writes the units as `csv` (columns WKT, Symbol_ID, Name) and translates it into the layer of a new
// GeoPackage at `path` in WGS 84; "" when it worked, else why not.
std::string WriteOrderOfBattle(const std::vector<OrderOfBattleUnit>& units, const std::string& csv,
                               const std::string& path, const std::string& layer);

}  // namespace benchsupport
