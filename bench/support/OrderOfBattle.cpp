#include "bench/support/OrderOfBattle.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string_view>

#include "bench/support/CatalogueIdentifiers.h"
#include "sysdb/generator/SymbolCatalogue.h"
#include "tests/support/UserData.h"

namespace benchsupport {
namespace {

constexpr size_t kFewIdentifiers = 200;
constexpr unsigned kSeed = 11;
// The common kinds of each list are chosen far more often than the rare ones: an entry's index is the list's
// length times a uniform number raised to this power.
constexpr double kSkew = 2.5;
// A theatre's units are of a limited number of kinds, some met often (a friendly mechanised infantry
// company) and most rarely: the units' identifiers are drawn from this many, the k-th most common one with
// a weight of 1/k.
constexpr size_t kKindsOfUnit = 25000;

// One kind of force element: where its function codes come from and how often it is met.
struct ElementKind {
  std::string_view scheme;     // coding scheme
  std::string_view dimension;  // battle dimension
  char functionStart;          // the function code's first letter, or 0 for any
  double weight;
  std::string_view abbreviation;  // for its names
};

enum Kind { kGroundUnit, kGroundEquipment, kInstallation, kAir, kSeaSurface, kSubsurface, kSof, kSpace, kMootw, kKinds };

constexpr ElementKind kElementKinds[kKinds] = {
    {"S", "G", 'U', 52, "BN"}, {"S", "G", 'E', 14, "EQ"}, {"S", "G", 'I', 6, "INST"}, {"S", "A", 0, 8, "SQN"},
    {"S", "S", 0, 7, "TG"},    {"S", "U", 0, 3, "SUB"},   {"S", "F", 0, 4, "SOF"},   {"S", "P", 0, 1, "SAT"},
    {"O", "", 0, 5, "ACT"},
};

template <size_t N>
struct Letters {
  std::string_view letters;
  double weights[N];
};

// Affiliations: mostly friend and hostile; neutral, unknown, and the exercise, joker, faker, suspect and
// pending ones now and then.
constexpr Letters<14> kAffiliations = {"FHNUPASGWMDLJK", {40, 34, 5, 6, 1.5, 1.5, 2, 1.5, 1, 1.5, 1.5, 1.5, 1.5, 1.5}};
constexpr Letters<2> kStatuses = {"PA", {82, 18}};
// Unit modifiers (position 11): none, headquarters, task-force headquarters, feint headquarters, feint
// task-force headquarters, task force, feint, feint task force.
constexpr Letters<8> kUnitModifiers = {"-ABCDEFG", {56, 12, 4, 2, 2, 15, 5, 4}};
// Echelons (position 12) from team to region, and none.
constexpr Letters<14> kEchelons = {"ABCDEFGHIJKLM-", {2, 5, 8, 18, 25, 20, 8, 7, 4, 2, 1, 0.5, 0.3, 5}};
// Equipment mobility (positions 11 and 12): none, or wheeled, cross-country, tracked, wheeled and tracked,
// towed, rail, over snow, sled, pack animals, barge, amphibious; towed and short towed arrays.
constexpr std::string_view kMobilities[] = {"--", "MO", "MP", "MQ", "MR", "MS", "MT", "MU",
                                            "MV", "MW", "MX", "MY", "NS", "NL"};
constexpr double kMobilityWeights[] = {50, 14, 8, 12, 4, 4, 1, 1, 0.5, 0.5, 0.5, 2, 1.5, 1};
// Installations (positions 11 and 12): plain, or feint.
constexpr Letters<2> kInstallations = {"-B", {82, 18}};
// Countries (positions 13 and 14), by affiliation: friends of several nations, the others mostly uncoded.
constexpr std::string_view kFriendCountries[] = {"--", "US", "UK", "GM"};
constexpr double kFriendCountryWeights[] = {55, 25, 10, 10};
constexpr std::string_view kOtherCountries[] = {"--", "RS"};
constexpr double kOtherCountryWeights[] = {85, 15};
// Orders of battle (position 15): mostly none, else the element's own.
constexpr double kOrderOfBattleShare = 0.05;

class Mixer {
 public:
  explicit Mixer(unsigned seed) : m_random(seed) {}

  template <size_t N>
  char Letter(const Letters<N>& choice) {
    return choice.letters[Pick(choice.weights, N)];
  }
  size_t Pick(const double* weights, size_t count) {
    std::discrete_distribution<size_t> pick(weights, weights + count);
    return pick(m_random);
  }
  // An index into a list of `count`, the first ones the most often.
  size_t Skewed(size_t count) {
    const size_t index = static_cast<size_t>(std::pow(Uniform(), kSkew) * static_cast<double>(count));
    return std::min(index, count - 1);
  }
  double Uniform() { return std::uniform_real_distribution<double>(0, 1)(m_random); }
  std::mt19937& Random() { return m_random; }

 private:
  std::mt19937 m_random;
};

// The catalogue's function codes of each kind, in the catalogue's order.
const std::vector<std::vector<std::string>>& FunctionsByKind() {
  static const std::vector<std::vector<std::string>> functions = [] {
    sysdb::SymbolCatalogue catalogue;
    catalogue.LoadDirectory(QUOL_CATALOGUE_DIR);
    std::vector<std::vector<std::string>> found(kKinds);
    std::vector<std::set<std::string>> seen(kKinds);
    for (const sysdb::CatalogueEntry& entry : catalogue.Entries())
      for (int kind = 0; kind < kKinds; ++kind) {
        const ElementKind& k = kElementKinds[kind];
        if (entry.scheme != k.scheme || (!k.dimension.empty() && entry.dimension != k.dimension)) continue;
        if (k.functionStart && entry.function[0] != k.functionStart) continue;
        if (k.dimension.empty() && entry.dimension == "-") continue;  // the scheme's own root entry
        const std::string code = entry.dimension + entry.function;
        if (seen[kind].insert(code).second) found[kind].push_back(code);
      }
    return found;
  }();
  return functions;
}

std::string RealisticIdentifier(Mixer& mix, int* kindOut) {
  const std::vector<std::vector<std::string>>& functions = FunctionsByKind();
  double weights[kKinds];
  for (int kind = 0; kind < kKinds; ++kind) weights[kind] = functions[kind].empty() ? 0 : kElementKinds[kind].weight;
  const int kind = static_cast<int>(mix.Pick(weights, kKinds));
  *kindOut = kind;
  const std::string& code = functions[kind][mix.Skewed(functions[kind].size())];
  std::string sidc(15, '-');
  sidc[0] = kElementKinds[kind].scheme[0];
  sidc[1] = mix.Letter(kAffiliations);
  sidc[2] = code[0];
  sidc[3] = mix.Letter(kStatuses);
  sidc.replace(4, 6, code.substr(1, 6));
  switch (kind) {
    case kGroundUnit: sidc[10] = mix.Letter(kUnitModifiers); [[fallthrough]];
    case kSof: sidc[11] = mix.Letter(kEchelons); break;  // special operations forces take no unit modifier
    case kGroundEquipment: sidc.replace(10, 2, kMobilities[mix.Pick(kMobilityWeights, std::size(kMobilityWeights))]); break;
    case kInstallation:
      sidc[10] = 'H';
      sidc[11] = mix.Letter(kInstallations);
      break;
    default: break;
  }
  if (sidc[0] == 'S') {
    if (sidc[1] == 'F' || sidc[1] == 'A' || sidc[1] == 'D' || sidc[1] == 'M')
      sidc.replace(12, 2, kFriendCountries[mix.Pick(kFriendCountryWeights, std::size(kFriendCountryWeights))]);
    else
      sidc.replace(12, 2, kOtherCountries[mix.Pick(kOtherCountryWeights, std::size(kOtherCountryWeights))]);
    if (mix.Uniform() < kOrderOfBattleShare) {
      static constexpr char kOwnOrder[kKinds] = {'G', 'G', 'G', 'A', 'N', 'N', 'G', 'S', 'C'};
      sidc[14] = kOwnOrder[kind];
    }
  }
  return sidc;
}

std::string UnitName(size_t index, std::string_view abbreviation) {
  return std::to_string(index % 9 + 1) + "-" + std::to_string(index % 97 + 1) + " " + std::string(abbreviation);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// The kinds of unit of the realistic variety with their kinds of element, and the cumulative weights of
// choosing them.
struct KindsOfUnit {
  std::vector<std::string> identifiers;
  std::vector<int> kinds;
  std::vector<double> cumulative;
};

const KindsOfUnit& RealisticKinds() {
  static const KindsOfUnit kinds = [] {
    Mixer mix(kSeed);
    KindsOfUnit made;
    double total = 0;
    for (size_t k = 0; k < kKindsOfUnit; ++k) {
      int kind = kGroundUnit;
      made.identifiers.push_back(RealisticIdentifier(mix, &kind));
      made.kinds.push_back(kind);
      made.cumulative.push_back(total += 1.0 / static_cast<double>(k + 1));
    }
    return made;
  }();
  return kinds;
}

std::vector<OrderOfBattleUnit> OrderOfBattle(size_t count, IdentifierVariety variety, const double box[4]) {
  Mixer mix(kSeed);
  const KindsOfUnit& kinds = RealisticKinds();
  std::uniform_real_distribution<double> x(box[0], box[2]), y(box[1], box[3]);
  const std::vector<std::string> few = variety == IdentifierVariety::Few ? benchsupport::DistinctIdentifiers(kFewIdentifiers)
                                                                         : std::vector<std::string>();
  std::vector<OrderOfBattleUnit> units(count);
  for (size_t i = 0; i < count; ++i) {
    OrderOfBattleUnit& unit = units[i];
    unit.longitude = x(mix.Random());
    unit.latitude = y(mix.Random());
    if (few.empty()) {
      const double chosen = mix.Uniform() * kinds.cumulative.back();
      const size_t k = std::min<size_t>(std::lower_bound(kinds.cumulative.begin(), kinds.cumulative.end(), chosen) -
                                            kinds.cumulative.begin(),
                                        kKindsOfUnit - 1);
      unit.symbolId = kinds.identifiers[k];
      unit.name = UnitName(i, kElementKinds[kinds.kinds[k]].abbreviation);
    } else {
      unit.symbolId = few[mix.Random()() % few.size()];
      unit.name = UnitName(i, "INF");
    }
  }
  return units;
}

size_t DistinctIdentifierCount(const std::vector<OrderOfBattleUnit>& units) {
  std::set<std::string_view> distinct;
  for (const OrderOfBattleUnit& unit : units) distinct.insert(unit.symbolId);
  return distinct.size();
}

std::string WriteOrderOfBattle(const std::vector<OrderOfBattleUnit>& units, const std::string& csv,
                               const std::string& path, const std::string& layer) {
  {
    std::ofstream out(csv, std::ios::binary);
    out.precision(10);
    out << "WKT,Symbol_ID,Name\n";
    for (const OrderOfBattleUnit& unit : units)
      out << "\"POINT (" << unit.longitude << " " << unit.latitude << ")\"," << unit.symbolId << "," << Quoted(unit.name)
          << "\n";
    if (!out) return "cannot write " + csv;
  }
  return testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", layer}, path, csv);
}

}  // namespace benchsupport
