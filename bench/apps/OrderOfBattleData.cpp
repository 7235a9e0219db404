// The data of the map benchmarks, as a program: a GeoPackage of force elements of a real order of battle's
// variety (or of the few identifiers of a plain benchmark), written from a CSV file by GDAL's translator.
//
//   OrderOfBattleData UNITS realistic|few OUT.gpkg [LAYER]
//
// The units stand in the box 10° to 12° E, 50° to 52° N; prints the number of distinct identifiers.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/OrderOfBattle.h"

int main(int argc, char** argv) {
  const std::string variety = argc > 2 ? argv[2] : "";
  const long units = argc > 1 ? std::atol(argv[1]) : 0;
  if ((argc != 4 && argc != 5) || units <= 0 || (variety != "realistic" && variety != "few")) {
    std::fprintf(stderr, "usage: OrderOfBattleData UNITS realistic|few OUT.gpkg [LAYER]\n");
    return 2;
  }
  constexpr double kBox[4] = {10, 50, 12, 52};
  const std::vector<benchsupport::OrderOfBattleUnit> made = benchsupport::OrderOfBattle(
      static_cast<size_t>(units), variety == "few" ? benchsupport::IdentifierVariety::Few : benchsupport::IdentifierVariety::Realistic, kBox);
  const std::string out = argv[3];
  if (const std::string failed = benchsupport::WriteOrderOfBattle(made, out + ".csv", out, argc == 5 ? argv[4] : "units"); !failed.empty()) {
    std::fprintf(stderr, "OrderOfBattleData: %s\n", failed.c_str());
    return 1;
  }
  std::printf("%zu distinct identifiers\n", benchsupport::DistinctIdentifierCount(made));
  return 0;
}
