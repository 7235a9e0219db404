/*
 * Checks a symbol database against the schema, its own links and geometry rules and, if given, the
 * identifier catalogue, and collects what it finds instead of stopping at the first breach.
 * Validate builds one Checker, whose Run calls the checks in a fixed order. CheckNames comes first
 * because a missing table ends the run. CheckPrimitives then fills the set of primitives and the
 * area rows that later checks of links, frames and icons read. The database and the catalogue are
 * only read, and must stay unchanged during the call.
 */
#include "sysdb/generator/Validator.h"

#include "sysdb/generator/IconFrames.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <cmath>
#include <map>
#include <set>

namespace sysdb {

namespace {

// Keys have 15 characters, with * at a position the key leaves open. This icon and the frame below
// must exist and be preloaded, which CheckDefault tests.
constexpr const char* kDefaultIcon = "S***??????*****";
constexpr const char* kDefaultFrame = "*UG*******-****";
// Affiliation letters before mapping. Frame keys use these, while echelon, mobility and icon keys
// use the mapped letters from MappedLetters.
constexpr const char* kAffiliations = "PUAFNSHJKOGWMDL";
constexpr const char* kDimensions = "PAGSUFZXVLOI";  // warfighting, and the categories of operations other than war
constexpr const char* kFrameModifiers = "-ABCDEFGHMN";
// Serves for Z values, for frame coordinates and for glyph heights, so differences below a
// millionth of a unit count as none.
constexpr double kTolerance = 1e-6;

// The Z values allowed for areas and, below, for lines. -10 is valid on an area but not on a line,
// -3 the other way round.
const double kAreaCodes[] = {0, -1, -10, -15, -20, -30};
const double kLineCodes[] = {0, -3};

// Numbers of the schema's core strings, which Name turns into table and field names. They must
// agree with the schema's numbering, or a check reads the wrong table or field. Tables can share a
// field name: area, line and glyph shape rows all hold their id under kShapeId.
enum : uint32_t {
  kPrimitives = 2, kPrimId = 7, kShapeId = 8, kGlyphCode = 9, kLines = 14, kAreas = 15, kGlyphLines = 16,
  kGlyphAreas = 17, kGlyphs = 18, kMobility = 19, kMobilityLinks = 20, kMobilityId = 21, kLinkPrim = 22,
  kMobilityLink = 23, kEchelonId = 24, kEchelonLinks = 25, kEchelonLink = 26, kEchelons = 27, kFrames = 28,
  kFrameId = 29, kFrameLinks = 31, kFrameLink = 32, kIcons = 33, kIconId = 34, kIconLinks = 36, kIconLink = 37,
  kAffiliationMap = 38, kAffiliationFrom = 39, kAffiliationTo = 40, kPreload = 41, kFrameFlag = 42,
  kLabels = 43, kLabelName = 45, kIconStandard = 109, kTranslation = 110, kTranslation2525B = 111,
  kTranslationAPP6A = 112,
};

class Checker {
 public:
  Checker(const Schema& schema, const Database& db, const SymbolCatalogue* catalogue) : s(schema), db(db), catalogue(catalogue) {}

  std::vector<Finding> Run() {
    CheckNames();
    // T dereferences the result of Find without a test, so the checks below need the schema's
    // tables to be there. Missing fields and differing types are reported but do not stop the run.
    if (!findings.empty() && HasKind(FindingKind::MissingTable)) return findings;
    CheckIndexes();
    CheckPrimitives();
    CheckComponents();
    CheckFrames();
    CheckIcons();
    CheckIconsInsideFrames();
    CheckLabels();
    CheckGlyphs();
    CheckStrings();
    CheckTranslation();
    if (catalogue) CheckCoverage();
    return findings;
  }

 private:
  const Schema& s;
  const Database& db;
  const SymbolCatalogue* catalogue;
  std::vector<Finding> findings;
  std::set<std::string> primitives;
  // The pointers go into the rows of the database and hold as long as it is not changed.
  std::map<std::string, std::vector<const Row*>> areasOf;  // primitive id -> area rows
  std::map<std::string, std::string> mapped;               // allowed mapped affiliation letters

  void Add(FindingKind kind, const std::string& message) { findings.push_back({kind, message}); }
  bool HasKind(FindingKind kind) const {
    return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) { return f.kind == kind; });
  }
  const std::string& Name(uint32_t n) const { return s.CoreString(n); }
  const Table& T(uint32_t n) const { return *db.Find(Name(n)); }

  // Works in two passes. The first goes from the schema to the database and finds what is lacking
  // or of another type; fields are matched by name, so their order does not matter. The second
  // goes over the database's own tables, so it also tests names that the schema does not have.
  void CheckNames() {
    for (const TableDef& def : s.Tables()) {
      const Table* t = db.Find(def.name);
      if (!t) {
        Add(FindingKind::MissingTable, "no table " + def.name);
        continue;
      }
      if (t->def.geometry != def.geometry || t->def.hasZ != def.hasZ)
        Add(FindingKind::SchemaMismatch, "table " + def.name + " has another geometry type or Z flag than the schema's");
      for (const FieldDef& f : def.fields) {
        int index = t->def.FieldIndex(f.name);
        if (index < 0) Add(FindingKind::MissingField, "table " + def.name + " has no field " + f.name);
        else if (t->def.fields[static_cast<size_t>(index)].type != f.type)
          Add(FindingKind::SchemaMismatch, "field " + def.name + "." + f.name + " has another type than the schema's");
      }
    }
    for (const Table& t : db.Tables()) {
      if (!IsBareIdentifier(t.def.name)) Add(FindingKind::NotBareName, "table name '" + t.def.name + "'");
      for (size_t i = 0; i < t.def.fields.size(); ++i) {
        const std::string& f = t.def.fields[i].name;
        if (!IsBareIdentifier(f)) Add(FindingKind::NotBareName, "field name '" + t.def.name + "." + f + "'");
        // There may be fewer aliases than fields; a field without one is not tested.
        if (i < t.aliases.size() && t.aliases[i] != f)
          Add(FindingKind::AliasMismatch, t.def.name + "." + f + " has the alias '" + t.aliases[i] + "'");
      }
    }
  }

  // Every index of the schema answers lookups of its field in a stored database, and the text values of an
  // indexed field are upper case: an index compares text with regard to case, where a scan ignores it.
  void CheckIndexes() {
    for (const TableDef& def : s.Tables()) {
      const Table* t = db.Find(def.name);
      if (!t) continue;
      for (const IndexDef& index : def.indexes) {
        // Without a list of indexed fields this test is skipped, but the test for lower-case keys
        // below still runs.
        if (t->indexedFields && std::find(t->indexedFields->begin(), t->indexedFields->end(), index.field) == t->indexedFields->end())
          Add(FindingKind::MissingIndex, "no index " + index.name + " answers lookups of " + def.name + "." + index.field);
        int field = t->def.FieldIndex(index.field);
        // An absent field has already been reported by CheckNames, and fields of other types have
        // no letter case.
        if (field < 0 || t->def.fields[static_cast<size_t>(field)].type != FieldType::Text) continue;
        size_t lower = 0;
        std::string first;
        // One finding sums up the index: the keys ab, AC and ad give a count of 2 and ab as the
        // first. Only the letters a to z count as lower case.
        for (const Row& r : t->rows) {
          std::string key = t->Text(r, index.field);
          if (std::none_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
          if (lower++ == 0) first = key;
        }
        if (lower > 0)
          Add(FindingKind::LowerCaseKey, def.name + "." + index.field + " holds " + std::to_string(lower) +
                                             " keys with lower-case letters, the first '" + first + "'");
      }
    }
  }

  // A shape has one drawing code, stored as the Z of its vertices. The first vertex sets the
  // value, the others must agree with it, and only then is it looked up in the table for areas or
  // lines. A shape gets one finding at most.
  void CheckCode(const std::string& where, const Shape& shape, bool isArea) {
    if (shape.parts.empty() || shape.parts[0].empty()) {
      Add(FindingKind::BadDrawingCode, where + ": empty shape");
      return;
    }
    double z = shape.parts[0][0].z;
    for (const auto& part : shape.parts)
      for (const Vertex& v : part)
        if (std::fabs(v.z - z) > kTolerance) {
          Add(FindingKind::BadDrawingCode, where + ": Z differs between vertices");
          return;
        }
    bool known = false;
    for (double c : isArea ? std::vector<double>(std::begin(kAreaCodes), std::end(kAreaCodes))
                           : std::vector<double>(std::begin(kLineCodes), std::end(kLineCodes)))
      known = known || std::fabs(z - c) < kTolerance;
    if (!known) Add(FindingKind::BadDrawingCode, where + ": Z " + std::to_string(z) + " is no drawing code");
  }

  // Outer rings clockwise with positive area, holes counter-clockwise.
  void CheckRings(const std::string& where, const Shape& shape) {
    if (shape.parts.empty()) Add(FindingKind::RingOrientation, where + ": no ring");
    for (size_t i = 0; i < shape.parts.size(); ++i) {
      // An even depth means an outer ring and an odd one a hole: an island inside a hole has depth
      // 2 and must run clockwise again.
      bool hole = NestingDepth(shape.parts, i) % 2 == 1;
      double area = ClockwiseArea2(shape.parts[i]);
      // An area of 0 fails in both cases, so a ring that has collapsed to a line is reported too.
      // The first bad ring ends the check of the shape.
      if (hole ? area >= 0 : area <= 0) {
        Add(FindingKind::RingOrientation, where + ": ring " + std::to_string(i) + (hole ? " (a hole) is not counter-clockwise" : " is not clockwise with positive area"));
        return;
      }
    }
  }

  void CheckPrimitives() {
    const Table& prims = T(kPrimitives);
    // The ids are collected in full first, since the area and line rows below are tested against
    // the set.
    for (const Row& r : prims.rows) {
      std::string id = prims.Text(r, Name(kPrimId));
      if (!primitives.insert(id).second) Add(FindingKind::DuplicateKey, "primitive " + id + " given twice");
    }
    const Table& areas = T(kAreas);
    for (const Row& r : areas.rows) {
      std::string id = areas.Text(r, Name(kShapeId));
      std::string where = "area of " + id;
      if (!primitives.count(id)) Add(FindingKind::OrphanShape, where + " names no primitive");
      if (!r.shape) {
        Add(FindingKind::BadDrawingCode, where + " has no shape");
        // A row without a shape does not enter areasOf, so the rows found there have one.
        continue;
      }
      CheckRings(where, *r.shape);
      std::optional<int64_t> flag = areas.Integer(r, Name(kFrameFlag));
      // Only rows with flag 0 have their Z checked as a drawing code. Frame areas, with flag 1,
      // are exempt, and a row with a bad flag gets the finding for the flag alone.
      if (!flag) Add(FindingKind::NullFrameFlag, where + " has a null frame flag");
      else if (*flag != 0 && *flag != 1) Add(FindingKind::NullFrameFlag, where + " has the frame flag " + std::to_string(*flag));
      else if (*flag == 0) CheckCode(where, *r.shape, true);
      // Rows with a bad flag or an unknown primitive are kept as well, so readers of areasOf must
      // test the flag themselves where it matters.
      areasOf[id].push_back(&r);
    }
    const Table& lines = T(kLines);
    for (const Row& r : lines.rows) {
      std::string id = lines.Text(r, Name(kShapeId));
      if (!primitives.count(id)) Add(FindingKind::OrphanShape, "line of " + id + " names no primitive");
      if (r.shape) CheckCode("line of " + id, *r.shape, false);
      else Add(FindingKind::BadDrawingCode, "line of " + id + " has no shape");
    }
  }

  // Mapped letters: the first characters of the map's targets, and U for letters the map lacks.
  std::string MappedLetters() const {
    // Targets F, H, N and U, in that order, give "UFHN": each letter once, with U first. An empty
    // map still gives "U".
    std::string letters = "U";
    const Table& map = T(kAffiliationMap);
    for (const Row& r : map.rows) {
      std::string to = map.Text(r, Name(kAffiliationTo));
      if (!to.empty() && letters.find(to[0]) == std::string::npos) letters += to[0];
    }
    return letters;
  }

  static bool In(char c, const char* set) { return c != 0 && std::string(set).find(c) != std::string::npos; }
  // Both ends are included, so the key must be longer than `to`; callers test the length of 15
  // first.
  static bool Stars(const std::string& k, size_t from, size_t to) {
    for (size_t i = from; i <= to; ++i)
      if (k[i] != '*') return false;
    return true;
  }

  // Tells whether a key fits the pattern of its table. The length is tested first, so the fixed
  // positions can then be read directly. Index i is position i + 1 of the identifier, so k[10] is
  // position 11.
  bool KeyShape(uint32_t table, const std::string& k) const {
    if (k.size() != 15) return false;
    // The ? is let through for the default icon; the patterns below refuse it in other keys.
    for (char c : k)
      if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '*' ||
            c == '-' || c == '?'))
        return false;
    std::string groups = MappedLetters();
    switch (table) {
      case kFrames:
        // For example *FG*******-****, with affiliation F, dimension G and - at position 11.
        return k[0] == '*' && In(k[1], kAffiliations) && In(k[2], kDimensions) && Stars(k, 3, 9) && In(k[10], kFrameModifiers) &&
               Stars(k, 11, 14);
      case kEchelons:
        // For example *F*********D***, if F is a mapped letter: the echelon letter stands at
        // position 12.
        return k[0] == '*' && In(k[1], groups.c_str()) && Stars(k, 2, 10) && k[11] >= 'A' && k[11] <= 'M' && Stars(k, 12, 14);
      case kMobility:
        // At positions 11 and 12, M goes with O to Y, and N goes with S or L.
        return k[0] == '*' && In(k[1], groups.c_str()) && Stars(k, 2, 9) &&
               ((k[10] == 'M' && In(k[11], "OPQRSTUVWXY")) || (k[10] == 'N' && In(k[11], "SL"))) && Stars(k, 12, 14);
      case kIcons:
        if (k == kDefaultIcon) return true;
        // For example S*G*UCI---*****. A letter at position 2 ties the icon to one mapped
        // affiliation, and a 6 at the end makes it the twin that CheckIcons looks for.
        return In(k[0], "SIO") && (k[1] == '*' || In(k[1], groups.c_str())) && std::isupper(static_cast<unsigned char>(k[2])) &&
               k[3] == '*' && k.substr(4, 6).find_first_of("*?") == std::string::npos && Stars(k, 10, 13) &&
               (k[14] == '*' || k[14] == '6');
    }
    return false;
  }

  // Checks one kind of component: its own keys first, then both ends of its link rows, so one link
  // row can give two findings.
  void CheckKind(uint32_t table, uint32_t idField, uint32_t linkTable, uint32_t linkField) {
    const Table& t = T(table);
    std::set<std::string> keys;
    for (const Row& r : t.rows) {
      std::string k = t.Text(r, Name(idField));
      if (!KeyShape(table, k)) Add(FindingKind::BadKey, t.def.name + " key '" + k + "' is not in its mask pattern");
      // Keys that failed the pattern enter the set too, so links to them are not reported as
      // unknown on top.
      if (!keys.insert(k).second) Add(FindingKind::DuplicateKey, t.def.name + " key " + k + " given twice");
    }
    const Table& links = T(linkTable);
    for (const Row& r : links.rows) {
      std::string k = links.Text(r, Name(linkField));
      std::string p = links.Text(r, Name(kLinkPrim));
      if (!keys.count(k)) Add(FindingKind::UnknownComponent, links.def.name + " row links the unknown component '" + k + "'");
      if (!primitives.count(p)) Add(FindingKind::UnknownPrimitive, links.def.name + " row of " + k + " links the unknown primitive '" + p + "'");
    }
  }

  void CheckComponents() {
    const Table& map = T(kAffiliationMap);
    for (const Row& r : map.rows) {
      std::string from = map.Text(r, Name(kAffiliationFrom)), to = map.Text(r, Name(kAffiliationTo));
      // MappedLetters takes just the first character of a target, so a longer one would lose the
      // rest.
      if (from.size() != 1 || to.size() != 1) Add(FindingKind::BadKey, "affiliation map row '" + from + "' -> '" + to + "'");
    }
    CheckKind(kFrames, kFrameId, kFrameLinks, kFrameLink);
    CheckKind(kIcons, kIconId, kIconLinks, kIconLink);
    CheckKind(kEchelons, kEchelonId, kEchelonLinks, kEchelonLink);
    CheckKind(kMobility, kMobilityId, kMobilityLinks, kMobilityLink);
  }

  void CheckDefault(uint32_t table, uint32_t idField, const std::string& key) {
    const Table& t = T(table);
    for (const Row& r : t.rows)
      if (t.Text(r, Name(idField)) == key) {
        // A null preload counts as not preloaded. The search stops at the first row with the key,
        // as CheckKind reports repeated ones.
        std::optional<int64_t> preload = t.Integer(r, Name(kPreload));
        if (!preload || *preload == 0) Add(FindingKind::DefaultNotPreloaded, key + " is not preloaded");
        return;
      }
    Add(FindingKind::MissingDefault, "no " + t.def.name + " row " + key);
  }

  // The segment that the open-frame outline leaves out, or -1 for a closed frame; -2 when the ring has
  // the wrong number of segments for its letter.
  static int OmittedSegment(char d, char a, size_t n) {
    // Segment i runs from vertex i to vertex i + 1, and n is the number of segments. Only the
    // dimensions P, A and U have an open side. Dimension P with affiliation F and 4 segments gives
    // the last one, 3; dimension U with affiliation H gives 1, but needs exactly 5 segments.
    if (d != 'P' && d != 'A' && d != 'U') return -1;
    if ((d == 'P' || d == 'A') && (a == 'U' || a == 'P')) return 0;
    if (d == 'U' && In(a, "AFJK")) return 0;
    if (d == 'U' && a == 'N') return n == 4 ? 1 : -2;
    if (d == 'U' && (a == 'H' || a == 'S')) return n == 5 ? 1 : -2;
    return static_cast<int>(n) - 1;
  }

  void CheckFrames() {
    const Table& frames = T(kFrames);
    const Table& links = T(kFrameLinks);
    std::map<std::string, std::vector<std::string>> linked;
    // Collects the primitives of each frame once, so that the loop below need not search the link
    // rows for every frame.
    for (const Row& r : links.rows) linked[links.Text(r, Name(kFrameLink))].push_back(links.Text(r, Name(kLinkPrim)));
    for (const Row& r : frames.rows) {
      std::string key = frames.Text(r, Name(kFrameId));
      const Row* areaRow = nullptr;
      int count = 0;
      // A frame without links gets an empty list here and so 0 frame areas. Looking up areasOf[p]
      // adds an empty entry for a primitive that has no areas, which CheckCoverage has to allow
      // for.
      for (const std::string& p : linked[key])
        for (const Row* a : areasOf[p])
          if (T(kAreas).Integer(*a, Name(kFrameFlag)) == 1) {
            ++count;
            areaRow = a;
          }
      if (count != 1) {
        Add(FindingKind::FrameAreaCount, "frame " + key + " has " + std::to_string(count) + " frame areas");
        continue;
      }
      // OmittedSegment needs the characters at positions 2 and 3; a key of the wrong length has
      // already been reported by CheckKind.
      if (key.size() != 15 || !areaRow->shape) continue;
      const Shape& shape = *areaRow->shape;
      if (shape.parts.size() != 1 || ClockwiseArea2(shape.parts[0]) <= 0) {
        Add(FindingKind::FrameRingOrientation, "frame " + key + ": the frame area is not one clockwise ring of positive area");
        continue;
      }
      const auto& ring = shape.parts[0];
      // The ring repeats its first vertex at the end, so 5 vertices make 4 segments, and vertex
      // omitted + 1 always exists.
      size_t n = ring.size() - 1;
      int omitted = OmittedSegment(key[2], key[1], n);
      if (omitted == -1) continue;
      if (omitted == -2) {
        Add(FindingKind::FrameOpenSide, "frame " + key + ": " + std::to_string(n) + " segments, not the number its outline needs");
        continue;
      }
      double low = 1e300, high = -1e300;
      for (const Vertex& v : ring) {
        low = std::min(low, v.y);
        high = std::max(high, v.y);
      }
      // Dimension U is open at the top, P and A at the bottom. Both ends of the omitted segment
      // must lie at that extreme y and apart in x. For a ring that starts (0, 1), (1, 1) and goes
      // down to y = 0, segment 0 is the top side, which fits dimension U with affiliation F.
      double side = key[2] == 'U' ? high : low;
      const Vertex& a = ring[static_cast<size_t>(omitted)];
      const Vertex& b = ring[static_cast<size_t>(omitted) + 1];
      if (std::fabs(a.y - side) > kTolerance || std::fabs(b.y - side) > kTolerance || std::fabs(a.x - b.x) < kTolerance)
        Add(FindingKind::FrameOpenSide, "frame " + key + ": segment " + std::to_string(omitted) + " is not the open " +
                                             (key[2] == 'U' ? "top" : "bottom"));
    }
    CheckDefault(kFrames, kFrameId, kDefaultFrame);
  }

  void CheckIcons() {
    CheckDefault(kIcons, kIconId, kDefaultIcon);
    const Table& icons = T(kIcons);
    std::set<std::string> keys;
    // The keys are gathered before the test, since a twin may come later in the table than the
    // icon that needs it.
    for (const Row& r : icons.rows) keys.insert(icons.Text(r, Name(kIconId)));
    for (const Row& r : icons.rows) {
      std::string key = icons.Text(r, Name(kIconId));
      // The twin has 6 at position 15: S*G*UCI---***** with standard 6 needs S*G*UCI---****6. A
      // key that already ends in 6 is its own twin.
      if (icons.Integer(r, Name(kIconStandard)) == 6 && key.size() == 15) {
        std::string twin = key;
        twin[14] = '6';
        if (!keys.count(twin)) Add(FindingKind::MissingTwin, "icon " + key + " has standard 6 but no " + twin);
      }
    }
  }

  // Each catalogue identifier that asks for an icon finds one of its own under 2525B: its generic key, or
  // its key for every mapped affiliation, with at least one shape; or the not-drawable list gives the
  // reason. A listed key that is drawn after all, or that no catalogue entry has, is a stale entry.
  void CheckCoverage() {
    const Table& icons = T(kIcons);
    std::map<std::string, const Row*> rows;
    for (const Row& r : icons.rows) rows[icons.Text(r, Name(kIconId))] = &r;
    std::map<std::string, bool> drawnPrimitive;
    // The list can be empty, because lookups in CheckFrames add entries, so an id found in areasOf
    // does not yet mean that there is a shape.
    for (const auto& [id, areas] : areasOf) drawnPrimitive[id] = drawnPrimitive[id] || !areas.empty();
    const Table& lines = T(kLines);
    for (const Row& r : lines.rows) drawnPrimitive[lines.Text(r, Name(kShapeId))] = true;
    std::map<std::string, bool> drawnIcon;
    const Table& links = T(kIconLinks);
    for (const Row& r : links.rows) {
      bool& d = drawnIcon[links.Text(r, Name(kIconLink))];
      // One linked primitive with an area or a line is enough; an id without shapes reads as
      // false.
      d = d || drawnPrimitive[links.Text(r, Name(kLinkPrim))];
    }
    auto drawnUnder = [&](const std::string& key) {
      auto row = rows.find(key);
      // A row with standard 2 does not count as drawn. A null standard is read as 0 and does
      // count.
      return row != rows.end() && icons.Integer(*row->second, Name(kIconStandard)).value_or(0) != 2 && drawnIcon[key];
    };
    const std::string groups = MappedLetters();
    std::set<std::string> catalogued;
    for (const CatalogueEntry& e : catalogue->Entries()) {
      std::string key = SymbolCatalogue::IconKey(e);
      // Catalogue entries that share a key are judged once, and a finding names the first of them.
      if (key.empty() || !catalogued.insert(key).second) continue;
      bool drawn = drawnUnder(key);
      // The keys for single affiliations are tried only when there is no generic row at all; a
      // generic row without shapes is not made good by them. With the mapped letters UFHN,
      // S*G*UCI---***** needs the four variants that start SUG, SFG, SHG and SNG, and one that is
      // not drawn leaves the identifier uncovered.
      if (!drawn && !rows.count(key)) {
        drawn = true;
        for (char g : groups) {
          std::string variant = key;
          variant[1] = g;
          drawn = drawn && drawnUnder(variant);
        }
      }
      auto listed = catalogue->NotDrawable().find(key);
      std::string what = key + " (" + e.hierarchy + ", " + e.name + ", " + e.file + ":" + std::to_string(e.line) + ")";
      // Exactly one of the two must hold: the icon is drawn, or it is listed as not drawable.
      if (drawn && listed != catalogue->NotDrawable().end())
        Add(FindingKind::StaleNotDrawable, what + " is listed as not drawable but draws an icon");
      else if (!drawn && listed == catalogue->NotDrawable().end())
        Add(FindingKind::UncoveredIdentifier, what + " draws no icon of its own");
    }
    for (const auto& [key, reason] : catalogue->NotDrawable())
      if (!catalogued.count(key)) Add(FindingKind::StaleNotDrawable, key + " is listed as not drawable but is no catalogue icon");
  }

  // Every shape of an icon lies inside the frame area of each frame it is drawn in (IconFrames tells
  // which); identifiers drawn without a frame are left out.
  void CheckIconsInsideFrames() {
    const IconFrames frames(s, db);
    const Table& areas = T(kAreas);
    // Takes lines and the areas with frame flag 0; frame areas are not part of what must fit
    // inside the frame.
    std::map<std::string, std::vector<const Shape*>> shapesOf;  // primitive id -> its shapes
    for (const auto& [id, rows] : areasOf)
      for (const Row* a : rows)
        if (a->shape && areas.Integer(*a, Name(kFrameFlag)) == 0) shapesOf[id].push_back(&*a->shape);
    const Table& lines = T(kLines);
    for (const Row& r : lines.rows)
      if (r.shape) shapesOf[lines.Text(r, Name(kShapeId))].push_back(&*r.shape);
    std::map<std::string, std::vector<std::string>> iconPrims;
    const Table& iconLinks = T(kIconLinks);
    // Grouped by icon key beforehand, as the loop below needs the list again for each frame ring
    // of the icon.
    for (const Row& r : iconLinks.rows) iconPrims[iconLinks.Text(r, Name(kIconLink))].push_back(iconLinks.Text(r, Name(kLinkPrim)));
    const Table& icons = T(kIcons);
    for (const Row& r : icons.rows) {
      const std::string key = icons.Text(r, Name(kIconId));
      // The default icon is exempt, and a key of the wrong length has been reported by CheckKind.
      if (key.size() != 15 || key == kDefaultIcon) continue;
      for (const IconFrames::Ring* ring : frames.RingsOf(key)) {
        // Keeps the first vertex that lies outside this ring, so an icon gets at most one finding
        // per frame ring, however many vertices stick out. The pointer goes into a database row
        // and stays valid after the loops.
        const Vertex* outside = nullptr;
        std::string part;
        for (const std::string& p : iconPrims[key]) {
          for (const Shape* shape : shapesOf[p])
            for (const auto& path : shape->parts)
              for (const Vertex& v : path)
                if (!outside && !IconFrames::Inside(*ring, v)) {
                  outside = &v;
                  part = p;
                }
        }
        if (outside)
          Add(FindingKind::IconOutsideFrame, "icon " + key + ": " + part + " reaches (" + std::to_string(outside->x) + ", " +
                                                 std::to_string(outside->y) + "), outside one of its frames");
      }
    }
  }



  void CheckLabels() {
    const Table& labels = T(kLabels);
    std::set<std::string> names;
    for (const Row& r : labels.rows) {
      std::string name = labels.Text(r, Name(kLabelName));
      if (!names.insert(name).second) Add(FindingKind::DuplicateLabel, "label name '" + name + "' given twice");
    }
  }

  // Digits only: 65 passes, while an empty text, -1 and 0x41 do not.
  static bool Decimal(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

  void CheckGlyphs() {
    const Table& glyphs = T(kGlyphs);
    std::set<std::string> codes;
    for (const Row& r : glyphs.rows) {
      std::string code = glyphs.Text(r, Name(kGlyphCode));
      if (!Decimal(code)) Add(FindingKind::BadGlyphId, "glyph code '" + code + "' is not a decimal character code");
      codes.insert(code);
    }
    // Holds, for each glyph id, the height of its tallest area row; rows are not added up.
    std::map<std::string, double> heights;
    const Table& areas = T(kGlyphAreas);
    for (const Row& r : areas.rows) {
      std::string id = areas.Text(r, Name(kShapeId));
      if (!Decimal(id)) Add(FindingKind::BadGlyphId, "glyph area id '" + id + "' is not a decimal character code");
      else if (!codes.count(id)) Add(FindingKind::OrphanShape, "glyph area " + id + " names no glyph");
      if (!r.shape) continue;
      CheckRings("glyph area " + id, *r.shape);
      // The limits start inverted, so a shape without vertices gives a negative height, and the
      // maximum below keeps the 0 that a new map entry starts with.
      double low = 1e300, high = -1e300;
      for (const auto& ring : r.shape->parts)
        for (const Vertex& v : ring) {
          low = std::min(low, v.y);
          high = std::max(high, v.y);
        }
      heights[id] = std::max(heights[id], high - low);
    }
    const Table& lines = T(kGlyphLines);
    for (const Row& r : lines.rows) {
      std::string id = lines.Text(r, Name(kShapeId));
      if (!Decimal(id)) Add(FindingKind::BadGlyphId, "glyph line id '" + id + "' is not a decimal character code");
      else if (!codes.count(id)) Add(FindingKind::OrphanShape, "glyph line " + id + " names no glyph");
    }
    // A code without area rows reads as height 0 here, so a glyph drawn with lines alone is
    // reported as well.
    for (const std::string& code : codes)
      if (heights[code] <= kTolerance) Add(FindingKind::EmptyGlyph, "glyph " + code + " has no area of non-zero height");
  }

  void CheckStrings() {
    const Table& strings = *db.Find("Strings");
    for (const Row& r : strings.rows) {
      std::optional<int64_t> id = strings.Integer(r, "strID");
      std::string text = strings.Text(r, "strCurrent");
      if (text.empty()) Add(FindingKind::EmptyString, "display string " + (id ? std::to_string(*id) : std::string("?")) + " is empty");
      // Texts in this range of ids must end in one upper-case letter or a - in parentheses, as
      // "Battalion (F)" does. The length is tested first, since n - 3 would wrap round for a
      // shorter text. An empty text gets this finding as well as the one above.
      if (id && *id >= 22002 && *id <= 22014) {
        size_t n = text.size();
        if (n < 3 || text[n - 1] != ')' || text[n - 3] != '(' ||
            (!std::isupper(static_cast<unsigned char>(text[n - 2])) && text[n - 2] != '-'))
          Add(FindingKind::EchelonFilterText, "display string " + std::to_string(*id) + " does not end in \"(X)\"");
      }
    }
  }

  void CheckTranslation() {
    const Table& t = T(kTranslation);
    for (const Row& r : t.rows)
      for (uint32_t field : {kTranslation2525B, kTranslationAPP6A}) {
        std::string k = t.Text(r, Name(field));
        // The size is tested before the characters are read. S*G*UCI---***** passes: positions 1
        // and 3 are filled, 2 and 4 are open, and so are the last five. Positions 5 to 10 may hold
        // a *, but a ? is refused by the loop below, unlike in the default icon's key.
        bool ok = k.size() == 15 && k[1] == '*' && k[3] == '*' && Stars(k, 10, 14) && k[0] != '*' && k[2] != '*';
        for (char c : k) ok = ok && (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '*' || c == '-');
        if (!ok) Add(FindingKind::BadTranslationKey, t.def.name + " value '" + k + "' is not a masked identifier");
      }
  }
};

}  // namespace

// The texts are literals, so the caller frees nothing. A kind added to the enum needs a case here,
// or it is shown as "?".
const char* FindingKindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::MissingTable: return "missing table";
    case FindingKind::MissingField: return "missing field";
    case FindingKind::SchemaMismatch: return "type differs from the schema";
    case FindingKind::NotBareName: return "name not a bare identifier";
    case FindingKind::AliasMismatch: return "alias differs from name";
    case FindingKind::BadKey: return "key not in its mask pattern";
    case FindingKind::DuplicateKey: return "duplicate key";
    case FindingKind::UnknownPrimitive: return "link to an unknown primitive";
    case FindingKind::UnknownComponent: return "link of an unknown component";
    case FindingKind::OrphanShape: return "shape of no primitive";
    case FindingKind::FrameAreaCount: return "frame without exactly one frame area";
    case FindingKind::FrameRingOrientation: return "frame ring not clockwise";
    case FindingKind::FrameOpenSide: return "frame open side at the wrong segment";
    case FindingKind::MissingDefault: return "default component missing";
    case FindingKind::DefaultNotPreloaded: return "default component not preloaded";
    case FindingKind::MissingTwin: return "standard-6 icon without twin";
    case FindingKind::NullFrameFlag: return "frame flag null or not 0/1";
    case FindingKind::BadDrawingCode: return "drawing code outside the table";
    case FindingKind::RingOrientation: return "area ring not clockwise";
    case FindingKind::DuplicateLabel: return "duplicate label name";
    case FindingKind::BadGlyphId: return "glyph id not a decimal code";
    case FindingKind::EmptyGlyph: return "glyph without area";
    case FindingKind::EchelonFilterText: return "echelon filter text not ending in (X)";
    case FindingKind::EmptyString: return "empty display string";
    case FindingKind::BadTranslationKey: return "translation value not a masked identifier";
    case FindingKind::UncoveredIdentifier: return "catalogue identifier without its own icon";
    case FindingKind::StaleNotDrawable: return "stale not-drawable entry";
    case FindingKind::IconOutsideFrame: return "icon outside its frame";
    case FindingKind::MissingIndex: return "missing index";
    case FindingKind::LowerCaseKey: return "indexed key not upper case";
  }
  return "?";
}

// Each call has its own Checker, so findings of one database do not mix with those of the next. A
// null catalogue leaves out the coverage check and nothing else.
std::vector<Finding> Validator::Validate(const Database& db, const SymbolCatalogue* catalogue) const {
  return Checker(m_schema, db, catalogue).Run();
}

}  // namespace sysdb
