// The database the build ships beside the core library: the keys and tables the core library relies on
// are there, geometry lands where the drawing rules put it, and the string tables name what it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <set>
#include <string>

#include "quolcore2_strings.h"
#include "quoltacticalrenderers2_strings.h"
#include "sysdb/generator/GdbReader.h"
#include "sysdb/generator/SourceText.h"
#include "sysdb/generator/StringTableWriter.h"
#include "sysdb/generator/SymbolCatalogue.h"
#include "sysdb/generator/Validator.h"

namespace sysdb {
namespace {

const Schema& TheSchema() {
  static const Schema schema = Schema::Load(QUOL_SOURCE_DIR "/sysdb/schema.txt");
  return schema;
}

const Database& Shipped() {
  static const Database db = GdbReader::Read(QUOL_LIB_DIR "/quolCore.gdb");
  return db;
}

std::string CoreString(UINT id) {
  for (uint32_t i = 0; i < quolcore2_strings::kEntryCount; ++i) {
    const platform::ResourceEntry& e = quolcore2_strings::kEntries[i];
    if (e.id == id) {
      std::wstring w(static_cast<const wchar_t*>(e.data), e.size);
      return std::string(w.begin(), w.end());
    }
  }
  return {};
}

const Table& TableOf(UINT id) {
  const Table* t = Shipped().Find(CoreString(id));
  if (!t) throw std::runtime_error("no table " + CoreString(id));
  return *t;
}

const Row* RowWith(const Table& t, const std::string& field, const std::string& value) {
  for (const Row& r : t.rows)
    if (t.Text(r, field) == value) return &r;
  return nullptr;
}

std::vector<const Row*> ShapesOf(const Table& t, const std::string& id) {
  std::vector<const Row*> rows;
  for (const Row& r : t.rows)
    if (t.Text(r, "PrimID") == id) rows.push_back(&r);
  return rows;
}

TEST(ShippedDatabaseTest, DefaultIconAndFrameArePreloadedAndDrawable) {
  using namespace quolcore2_strings;
  const Table& icons = TableOf(kIconTable);
  const Row* icon = RowWith(icons, CoreString(kIconSymbolIdField), "S***??????*****");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icons.Integer(*icon, CoreString(kPreloadField)), 1);
  const Table& frames = TableOf(kFrameTable);
  const Row* frame = RowWith(frames, CoreString(kFrameSymbolIdField), "*UG*******-****");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frames.Integer(*frame, CoreString(kPreloadField)), 1);
  EXPECT_EQ(frames.Integer(*frame, CoreString(kFrameStandardField)), 0);

  // The default frame links the unknown quatrefoil: four half circles of radius 0.35 on a 0.7 square.
  const Table& links = TableOf(kFrameLinkTable);
  const Row* link = RowWith(links, CoreString(kFrameSymbolLinkField), "*UG*******-****");
  ASSERT_NE(link, nullptr);
  std::vector<const Row*> areas = ShapesOf(TableOf(kPrimitiveAreasClass), links.Text(*link, CoreString(kLinkPrimitiveIdField)));
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(TableOf(kPrimitiveAreasClass).Integer(*areas[0], CoreString(kFrameAreaField)), 1);
  double top = -1, bottom = 1;
  for (const Vertex& v : areas[0]->shape->parts.at(0)) {
    top = std::max(top, v.y);
    bottom = std::min(bottom, v.y);
  }
  EXPECT_NEAR(top, 0.7, 1e-9);
  EXPECT_NEAR(bottom, -0.7, 1e-9);
}

TEST(ShippedDatabaseTest, EveryFrameKeyOfTheCrossProductIsThere) {
  // Ground: F, A, J, K take - A-H M (10), the other 11 letters also N (11); SOF only "-";
  // P, A, S, U, Z, X take - and A-G for all 15 letters.
  const Table& frames = TableOf(quolcore2_strings::kFrameTable);
  // The categories V, L, O and I of operations other than war take the ground frames with - and A-G.
  EXPECT_EQ(frames.rows.size(), 4u * 10 + 11u * 11 + 15u + 6u * 15 * 8 + 4u * 15 * 8);
  for (const char* key : {"*FG*******M****", "*DG*******N****", "*HG*******H****", "*KA*******D****", "*WU*******G****",
                          "*SF*******-****", "*LS*******E****", "*OX*******C****"})
    EXPECT_NE(RowWith(frames, "SymbolID", key), nullptr) << key;
  for (const char* key : {"*FG*******N****", "*FF*******A****", "*FA*******H****"})
    EXPECT_EQ(RowWith(frames, "SymbolID", key), nullptr) << key;
}

// The open side of each air and subsurface frame ring lies where the outline leaves it out.
TEST(ShippedDatabaseTest, OpenFrameRingsLeaveOutTheOpenSide) {
  struct Case {
    const char* key;
    int omitted;  // -1: the last segment
    double y;
  };
  const Case cases[] = {
      {"*FA*******-****", -1, -0.45},  // friend air: the bottom is last
      {"*UP*******-****", 0, -0.5},    // unknown space: the bottom is segment 0
      {"*WA*******-****", -1, -0.5},   // exercise unknown air: last
      {"*FU*******-****", 0, 0.5},     // friend subsurface: the top is segment 0
      {"*NU*******-****", 1, 0.6},     // neutral subsurface: segment 1 of four
      {"*HU*******-****", 1, 0.72},    // hostile subsurface: segment 1 of five
  };
  const Table& links = TableOf(quolcore2_strings::kFrameLinkTable);
  const Table& areas = TableOf(quolcore2_strings::kPrimitiveAreasClass);
  for (const Case& c : cases) {
    const Row* link = RowWith(links, "SymbolID", c.key);
    ASSERT_NE(link, nullptr) << c.key;
    const auto& ring = ShapesOf(areas, links.Text(*link, "PrimID")).at(0)->shape->parts.at(0);
    size_t n = ring.size() - 1;
    size_t s = c.omitted < 0 ? n - 1 : static_cast<size_t>(c.omitted);
    if (std::string(c.key) == "*NU*******-****") {
      EXPECT_EQ(n, 4u);
    }
    if (std::string(c.key) == "*HU*******-****") {
      EXPECT_EQ(n, 5u);
    }
    EXPECT_NEAR(ring[s].y, c.y, 1e-9) << c.key;
    EXPECT_NEAR(ring[s + 1].y, c.y, 1e-9) << c.key;
  }
}

TEST(ShippedDatabaseTest, EchelonsAreStoredForTheDoubledScale) {
  // Squad dot of the friend echelon: authored at (0, 0.14) above the top 0.5, stored at
  // u = 0, v = (0.64 + 0.5) / 2 = 0.57; the hostile one above 0.72 at v = (0.86 + 0.5) / 2 = 0.68.
  const Table& areas = TableOf(quolcore2_strings::kPrimitiveAreasClass);
  const std::pair<const char*, double> cases[] = {{"EC.SQUAD@F", 0.57}, {"EC.SQUAD@H", 0.68}};
  for (const auto& [id, v] : cases) {
    std::vector<const Row*> dot = ShapesOf(areas, id);
    ASSERT_EQ(dot.size(), 1u) << id;
    double low = 1, high = -1, left = 1, right = -1;
    for (const Vertex& p : dot[0]->shape->parts.at(0)) {
      low = std::min(low, p.y);
      high = std::max(high, p.y);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      EXPECT_EQ(p.z, -1);
    }
    EXPECT_NEAR((low + high) / 2, v, 1e-9) << id;
    EXPECT_NEAR(right - left, 0.05, 1e-9) << id;  // a 0.1-wide dot at half scale
  }
  EXPECT_EQ(TableOf(quolcore2_strings::kEchelonTable).rows.size(), 52u);
  EXPECT_EQ(TableOf(quolcore2_strings::kMobilityTable).rows.size(), 52u);
}

TEST(ShippedDatabaseTest, GlyphsCoverTheCharacterSetWithBaselineDescenders) {
  const Table& glyphs = TableOf(quolcore2_strings::kGlyphTable);
  std::set<std::string> codes;
  for (const Row& r : glyphs.rows) codes.insert(glyphs.Text(r, "CharCode"));
  for (int c = 33; c <= 126; ++c) EXPECT_TRUE(codes.count(std::to_string(c))) << c;
  EXPECT_TRUE(codes.count("254"));
  EXPECT_TRUE(codes.count("233"));  // e acute
  EXPECT_FALSE(codes.count("32"));
  auto descender = [&](const char* code) { return *std::get_if<double>(&glyphs.Get(*RowWith(glyphs, "CharCode", code), "Descender")); };
  EXPECT_NEAR(descender("72"), 0.0, 1e-9);  // H stands on the baseline
  EXPECT_GT(descender("103"), 0.2);         // g hangs below it
  EXPECT_LT(descender("45"), -1.0);         // the hyphen floats above it
  EXPECT_LT(descender("254"), 0.0);         // the echelon dot too
}

TEST(ShippedDatabaseTest, DisplayStringsAndTablesTheReadersOpen) {
  const Table* strings = Shipped().Find("Strings");
  ASSERT_NE(strings, nullptr);
  std::map<int64_t, std::string> texts;
  for (const Row& r : strings->rows) texts[*strings->Integer(r, "strID")] = strings->Text(r, "strCurrent");
  EXPECT_EQ(texts[1183], "Default Style");
  EXPECT_EQ(texts[22006], "Platoon/Detachment (D)");
  for (int64_t n : {10001, 10002, 10003, 10004, 10005, 21000, 21013, 22000, 22001, 22014}) EXPECT_FALSE(texts[n].empty()) << n;
  EXPECT_EQ(texts.count(0), 0u);  // status 0 reads as "0"

  using namespace quolcore2_strings;
  for (UINT table : {kStackingRuleTable, kLeaderingRuleTable, kCallbackTable, kAttributeLabelTable, kTranslationTable,
                     kAffiliationMapTable, kGlyphLinesClass})
    EXPECT_NE(Shipped().Find(CoreString(table)), nullptr) << CoreString(table);
  EXPECT_NE(Shipped().Find("FEGraphics"), nullptr);
  EXPECT_EQ(TableOf(kAttributeLabelTable).rows.size(), 12u);
  EXPECT_EQ(TableOf(kAffiliationMapTable).rows.size(), 15u);
  const Table& renderers = TableOf(kRendererTable);
  ASSERT_EQ(renderers.rows.size(), 2u);
  EXPECT_EQ(renderers.Text(renderers.rows[0], CoreString(kRendererClassField)), "vexoMarvenn.TacticalGraphic2525BRenderer");
}

// Every table and field name the string table gives is in the database, with an alias equal to it.
TEST(ShippedDatabaseTest, StringTablesNameWhatTheDatabaseHolds) {
  using namespace quolcore2_strings;
  const std::pair<UINT, std::vector<UINT>> tables[] = {
      {kPrimitivesTable, {kPrimitiveIdField, kPrimitiveNameField}},
      {kPrimitiveAreasClass, {kShapeIdField, kFrameAreaField}},
      {kGlyphTable, {kGlyphCodeField, kGlyphNameField, kGlyphDescenderField, kGlyphLowerCaseField}},
      {kFrameTable, {kFrameSymbolIdField, kPreloadField, kFrameStandardField}},
      {kIconTable, {kIconSymbolIdField, kIconHierarchyField, kIconStandardField}},
      {kEchelonLinkTable, {kEchelonSymbolLinkField, kLinkPrimitiveIdField}},
      {kMobilityLinkTable, {kMobilitySymbolLinkField, kLinkPrimitiveIdField}},
      {kAttributeLabelTable, {kLabelNameField, kLabelFieldField, kLabelFieldCodeField, kLabelJustifyField, kLabelVisibleField}},
      {kRendererTable, {kRendererClassField, kRendererEnabledField}},
      {kTranslationTable, {kTranslation2525BField, kTranslationAPP6AField}},
      {kStackingRuleTable, {kStackingClassField, kStackingSelectField}},
      {kCallbackTable, {kForceElementCallbackField, kTacticalCallbackField}},
  };
  for (const auto& [table, fields] : tables) {
    const Table& t = TableOf(table);
    for (UINT f : fields) {
      int index = t.def.FieldIndex(CoreString(f));
      ASSERT_GE(index, 0) << t.def.name << "." << CoreString(f);
      EXPECT_EQ(t.aliases.at(static_cast<size_t>(index)), CoreString(f));
    }
  }
  EXPECT_EQ(TableOf(kFrameTable).def.fields[static_cast<size_t>(TableOf(kFrameTable).def.FieldIndex("Standard"))].type,
            FieldType::SmallInteger);
  EXPECT_TRUE(TableOf(kPrimitiveAreasClass).def.hasZ);
  EXPECT_EQ(CoreString(kReferenceHeight), "1");
}

// Every identifier of the catalogue that asks for an icon draws one of its own, inside every frame it is
// drawn in, unless the not-drawable list says why not; the list names nothing that is drawn.
TEST(ShippedDatabaseTest, CatalogueIdentifiersDrawTheirOwnIcons) {
  SymbolCatalogue catalogue;
  catalogue.LoadDirectory(QUOL_SOURCE_DIR "/sysdb/catalogue");
  const std::string list = QUOL_SOURCE_DIR "/sysdb/tables/not-drawable.txt";
  catalogue.LoadNotDrawable(ReadTextFile(list), list);
  std::set<std::string> keys;
  std::map<std::string, int> perScheme;
  for (const CatalogueEntry& e : catalogue.Entries()) {
    std::string key = SymbolCatalogue::IconKey(e);
    if (!key.empty() && keys.insert(key).second) ++perScheme[e.scheme];
  }
  // Catalogue rows with a function, and the special operations forces row without one.
  EXPECT_EQ(perScheme["S"], 817);
  EXPECT_EQ(perScheme["I"], 100);
  EXPECT_EQ(perScheme["O"], 42);
  EXPECT_EQ(catalogue.NotDrawable().size(), 26u);
  for (const Finding& f : Validator(TheSchema()).Validate(Shipped(), &catalogue)) ADD_FAILURE() << FindingKindName(f.kind) << ": " << f.message;
}

// Frame-touching icons are stored once per mapped affiliation, cut by the frame of their family, and so
// are icons too large for one of their frames (the ground radar intercepts, shrunk for the hostile
// diamond); text icons are the vector font's outlines at their place.
TEST(ShippedDatabaseTest, IconsSitInTheirFrames) {
  std::set<std::string> keys;
  const Table& icons = TableOf(quolcore2_strings::kIconTable);
  for (const Row& r : icons.rows) keys.insert(icons.Text(r, "SymbolID"));
  // A generic row, or one row for each mapped affiliation.
  auto stored = [&](std::string key) {
    if (keys.count(key)) return true;
    for (char group : std::string("FHNU")) {
      key[1] = group;
      if (!keys.count(key)) return false;
    }
    return true;
  };
  for (const char* key : {"SFG*UCI---*****", "SHG*UCI---*****", "SNG*UCI---*****", "SUG*UCI---*****", "IHG*SRAT--*****"})
    EXPECT_TRUE(keys.count(key)) << key;
  for (const char* key : {"S*A*MFB---*****", "S*G*EWRR--*****", "S*U*WMM---*****", "O*V*A-----*****"})
    EXPECT_TRUE(stored(key)) << key;
  EXPECT_FALSE(keys.count("S*G*UCI---*****"));
  EXPECT_FALSE(keys.count("I*G*SRAT--*****"));
  // The infantry cross, stroked, ends in the corners of each frame: at x = 0.75 in the friend
  // rectangle; in the hostile diamond where the lower edge of its rising stroke, y = 2x/3 - w sqrt(13)/6,
  // meets the side x + y = 0.72.
  const Table& areas = TableOf(quolcore2_strings::kPrimitiveAreasClass);
  auto reach = [&](const std::string& id) {
    double x = -1;
    for (const Row* r : ShapesOf(areas, id))
      for (const auto& p : r->shape->parts)
        for (const Vertex& v : p) x = std::max(x, v.x);
    return x;
  };
  const double w = 2 * reach("GR.VERTICAL@F");  // the motorized line: one stroke about x = 0
  EXPECT_NEAR(reach("GR.X@F"), 0.75, 1e-9);
  EXPECT_NEAR(reach("GR.X@H"), (0.72 + w * std::sqrt(13.0) / 6) * 3 / 5, 1e-6);
  // The bomber's "B": one capital 0.62 high, its middle a little above the origin of the air frame.
  double low = 1, high = -1;
  for (const Row* r : ShapesOf(areas, "TX.a.B"))
    for (const auto& ring : r->shape->parts)
      for (const Vertex& v : ring) {
        low = std::min(low, v.y);
        high = std::max(high, v.y);
      }
  EXPECT_NEAR(high - low, 0.62, 1e-9);
  EXPECT_NEAR((high + low) / 2, 0.05, 1e-9);
}

TEST(ShippedDatabaseTest, SharedNumbersHaveOneTextInBothLibraries) {
  for (uint32_t i = 0; i < quoltacticalrenderers2_strings::kEntryCount; ++i) {
    const platform::ResourceEntry& e = quoltacticalrenderers2_strings::kEntries[i];
    std::wstring w(static_cast<const wchar_t*>(e.data), e.size);
    std::string core = CoreString(e.id);
    if (!core.empty()) {
      EXPECT_EQ(std::string(w.begin(), w.end()), core) << e.id;
    }
  }
  EXPECT_EQ(quoltacticalrenderers2_strings::kSymbolIdFieldKey, 62u);
}

}  // namespace
}  // namespace sysdb
