// The validator on tiny fixture databases written and read back through the generator's own writer:
// a sound fixture has no finding, and each fault of a table of cases is reported with its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "sysdb/generator/ContentBuilder.h"
#include "sysdb/generator/GdbReader.h"
#include "sysdb/generator/GdbWriter.h"
#include "sysdb/generator/Validator.h"
#include "tests/support/TestEnvironment.h"

namespace sysdb {
namespace {

const Schema& TheSchema() {
  static const Schema schema = Schema::Load(QUOL_SOURCE_DIR "/sysdb/schema.txt");
  return schema;
}

Shape Polygon(std::vector<Vertex> ring) { return {GeometryKind::Polygon, {std::move(ring)}}; }
Shape Line(std::vector<Vertex> path) { return {GeometryKind::Polyline, {std::move(path)}}; }

// Clockwise square with its top as segment 1 (the order a neutral subsurface frame needs).
std::vector<Vertex> Square(double z = 0) { return {{-1, -1, z}, {-1, 1, z}, {1, 1, z}, {1, -1, z}, {-1, -1, z}}; }

// The smallest sound database: the default frame and icon, one glyph, one label, the echelon texts.
Database Fixture() {
  Database db = ContentBuilder::EmptyDatabase(TheSchema());
  db.Append("SymbolPrimitives", {{"PrimID", "P.FRAME"}, {"PrimName", "frame"}});
  db.Append("SymbolPrimitives", {{"PrimID", "P.DOT"}, {"PrimName", "dot"}});
  db.Append("SymbolAreas", {{"PrimID", "P.FRAME"}, {"IsFrameArea", int64_t{1}}}, Polygon(Square()));
  db.Append("SymbolAreas", {{"PrimID", "P.DOT"}, {"IsFrameArea", int64_t{0}}},
            Polygon({{-0.1, 0.1, -1}, {0.1, 0.1, -1}, {0.1, -0.1, -1}, {-0.1, -0.1, -1}, {-0.1, 0.1, -1}}));
  db.Append("SymbolLines", {{"PrimID", "P.DOT"}}, Line({{0, 0, -3}, {0, 1, -3}}));
  db.Append("FrameComponents", {{"SymbolID", "*UG*******-****"}, {"Preload", int64_t{1}}, {"Standard", int64_t{0}}});
  db.Append("FrameLinks", {{"SymbolID", "*UG*******-****"}, {"PrimID", "P.FRAME"}});
  db.Append("IconComponents", {{"SymbolID", "S***??????*****"}, {"Preload", int64_t{1}}, {"Standard", int64_t{0}}});
  db.Append("IconLinks", {{"SymbolID", "S***??????*****"}, {"PrimID", "P.DOT"}});
  db.Append("AffiliationMap", {{"FromAffil", "F"}, {"ToAffil", "F"}});
  db.Append("EchelonComponents", {{"SymbolID", "*F*********D***"}, {"Preload", int64_t{1}}});
  db.Append("EchelonLinks", {{"SymbolID", "*F*********D***"}, {"PrimID", "P.DOT"}});
  db.Append("Glyphs", {{"CharCode", "65"}, {"CharName", "A"}, {"Descender", 0.0}, {"LowerCaseHeight", 1.0}});
  db.Append("GlyphAreas", {{"PrimID", "65"}}, Polygon(Square()));
  db.Append("AttributeLabels", {{"LabelName", "Name"}, {"LabelField", "Name"}, {"Justify", int64_t{0}}}, Line({{0, 0, 0}, {0, 1, 0}}));
  db.Append("Strings", {{"strID", int64_t{22002}}, {"strCurrent", "Unspecified (-)"}});
  db.Append("Strings", {{"strID", int64_t{22006}}, {"strCurrent", "Platoon/Detachment (D)"}});
  db.Append("SymbolTranslation", {{"MILSTD2525B", "G*C*XXXXXX*****"}, {"APP6A", "G*C*BOAIL-*****"}});
  return db;
}

std::vector<FindingKind> Kinds(const std::vector<Finding>& findings) {
  std::vector<FindingKind> kinds;
  for (const Finding& f : findings) kinds.push_back(f.kind);
  return kinds;
}

Database RoundTrip(const Database& db) {
  testsupport::TempDirectory dir;
  std::string path = (dir.Path() / "fixture.gdb").string();
  GdbWriter::Write(db, path);
  return GdbReader::Read(path);
}

Row& RowOf(Database& db, const std::string& table, size_t index) { return db.Find(table)->rows.at(index); }
void Set(Database& db, const std::string& table, size_t row, const std::string& field, Value v) {
  Table* t = db.Find(table);
  RowOf(db, table, row).values.at(static_cast<size_t>(t->def.FieldIndex(field))) = std::move(v);
}

TEST(ValidatorTest, SoundFixtureHasNoFindingBeforeAndAfterTheFile) {
  Validator validator(TheSchema());
  Database db = Fixture();
  EXPECT_TRUE(validator.Validate(db).empty());
  Database stored = RoundTrip(db);
  for (const Finding& f : validator.Validate(stored)) ADD_FAILURE() << FindingKindName(f.kind) << ": " << f.message;
}

struct FaultCase {
  const char* name;
  std::function<void(Database&)> fault;
  FindingKind expected;
  bool throughFile;  // false: the file format would repair or hide it, so only the content is checked
};

class ValidatorFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ValidatorFaultTest, ReportsTheFault) {
  const FaultCase& c = GetParam();
  Database db = Fixture();
  c.fault(db);
  Validator validator(TheSchema());
  std::vector<FindingKind> kinds = Kinds(validator.Validate(c.throughFile ? RoundTrip(db) : db));
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), c.expected), kinds.end()) << "expected: " << FindingKindName(c.expected);
}

const FaultCase kFaults[] = {
    {"MissingTable", [](Database& db) { db.Tables().erase(db.Tables().begin() + 3); }, FindingKind::MissingTable, true},
    {"MissingField", [](Database& db) { db.Find("Strings")->def.fields[1].name = "strText"; }, FindingKind::MissingField, true},
    {"AreasWithoutZ", [](Database& db) { db.Find("SymbolAreas")->def.hasZ = false; }, FindingKind::SchemaMismatch, true},
    {"FrameFlagAsText", [](Database& db) { db.Find("SymbolAreas")->def.fields[1].type = FieldType::Text; }, FindingKind::SchemaMismatch, true},
    {"AliasMismatch", [](Database& db) { db.Find("Strings")->aliases = {"strID", "Current"}; }, FindingKind::AliasMismatch, false},
    {"NameWithBlank", [](Database& db) { db.AddTable({"Bad Name", GeometryKind::None, false, {{"x", FieldType::Integer, 0}}}); },
     FindingKind::NotBareName, false},
    {"KeyLowerCase", [](Database& db) { db.Append("FrameComponents", {{"SymbolID", "*fG*******-****"}, {"Preload", int64_t{0}}}); },
     FindingKind::BadKey, true},
    {"KeyTooShort", [](Database& db) { db.Append("EchelonComponents", {{"SymbolID", "*F********D***"}, {"Preload", int64_t{0}}}); },
     FindingKind::BadKey, true},
    {"FrameKeyWithFunction", [](Database& db) { Set(db, "FrameComponents", 0, "SymbolID", std::string("*UG*UCI----****")); },
     FindingKind::BadKey, true},
    {"EchelonOfUnmappedLetter", [](Database& db) { Set(db, "EchelonComponents", 0, "SymbolID", std::string("*Q*********D***")); },
     FindingKind::BadKey, true},
    {"DuplicateComponent", [](Database& db) { db.Append("EchelonComponents", {{"SymbolID", "*F*********D***"}, {"Preload", int64_t{1}}}); },
     FindingKind::DuplicateKey, true},
    {"LinkToUnknownPrimitive", [](Database& db) { db.Append("IconLinks", {{"SymbolID", "S***??????*****"}, {"PrimID", "P.NONE"}}); },
     FindingKind::UnknownPrimitive, true},
    {"LinkOfUnknownComponent", [](Database& db) { db.Append("EchelonLinks", {{"SymbolID", "*F*********E***"}, {"PrimID", "P.DOT"}}); },
     FindingKind::UnknownComponent, true},
    {"ShapeOfNoPrimitive", [](Database& db) { db.Append("SymbolLines", {{"PrimID", "P.NONE"}}, Line({{0, 0, 0}, {1, 0, 0}})); },
     FindingKind::OrphanShape, true},
    {"FrameWithoutFrameArea", [](Database& db) { Set(db, "FrameLinks", 0, "PrimID", std::string("P.DOT")); },
     FindingKind::FrameAreaCount, true},
    {"FrameWithTwoFrameAreas",
     [](Database& db) { db.Append("SymbolAreas", {{"PrimID", "P.FRAME"}, {"IsFrameArea", int64_t{1}}}, Polygon(Square())); },
     FindingKind::FrameAreaCount, true},
    {"FrameRingCounterClockwise",
     [](Database& db) {
       auto& ring = RowOf(db, "SymbolAreas", 0).shape->parts[0];
       std::reverse(ring.begin(), ring.end());
     },
     FindingKind::FrameRingOrientation, false},
    // A neutral subsurface frame needs its top as segment 1 of exactly four.
    {"SubsurfaceNeutralOpenSide",
     [](Database& db) {
       db.Append("FrameComponents", {{"SymbolID", "*NU*******-****"}, {"Preload", int64_t{0}}});
       db.Append("SymbolPrimitives", {{"PrimID", "P.SUBN"}});
       db.Append("SymbolAreas", {{"PrimID", "P.SUBN"}, {"IsFrameArea", int64_t{1}}},
                 Polygon({{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}}));  // top is segment 0
       db.Append("FrameLinks", {{"SymbolID", "*NU*******-****"}, {"PrimID", "P.SUBN"}});
     },
     FindingKind::FrameOpenSide, true},
    // Unknown air needs its bottom as segment 0; written counter-clockwise, the file stores it reversed
    // with the bottom last: found only in what was stored.
    {"AirUnknownReversedByTheFile",
     [](Database& db) {
       db.Append("FrameComponents", {{"SymbolID", "*UA*******-****"}, {"Preload", int64_t{0}}});
       db.Append("SymbolPrimitives", {{"PrimID", "P.AIRU"}});
       db.Append("SymbolAreas", {{"PrimID", "P.AIRU"}, {"IsFrameArea", int64_t{1}}},
                 Polygon({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}}));
       db.Append("FrameLinks", {{"SymbolID", "*UA*******-****"}, {"PrimID", "P.AIRU"}});
     },
     FindingKind::FrameOpenSide, true},
    {"HostileSubsurfaceNeedsFiveSegments",
     [](Database& db) {
       db.Append("FrameComponents", {{"SymbolID", "*HU*******-****"}, {"Preload", int64_t{0}}});
       db.Append("FrameLinks", {{"SymbolID", "*HU*******-****"}, {"PrimID", "P.FRAME"}});
     },
     FindingKind::FrameOpenSide, true},
    {"DefaultIconMissing", [](Database& db) { Set(db, "IconComponents", 0, "SymbolID", std::string("S*G*UCI---*****")); },
     FindingKind::MissingDefault, true},
    {"DefaultFrameNotPreloaded", [](Database& db) { Set(db, "FrameComponents", 0, "Preload", int64_t{0}); },
     FindingKind::DefaultNotPreloaded, true},
    {"DefaultIconPreloadNull", [](Database& db) { Set(db, "IconComponents", 0, "Preload", Value{}); },
     FindingKind::DefaultNotPreloaded, true},
    {"StandardSixWithoutTwin",
     [](Database& db) { db.Append("IconComponents", {{"SymbolID", "S*G*UCI---*****"}, {"Preload", int64_t{0}}, {"Standard", int64_t{6}}}); },
     FindingKind::MissingTwin, true},
    {"NullFrameFlag", [](Database& db) { Set(db, "SymbolAreas", 1, "IsFrameArea", Value{}); }, FindingKind::NullFrameFlag, true},
    {"AreaCodeOutsideTheTable", [](Database& db) {
       for (Vertex& v : RowOf(db, "SymbolAreas", 1).shape->parts[0]) v.z = -5;
     }, FindingKind::BadDrawingCode, true},
    {"LineCodeOutsideTheTable", [](Database& db) {
       for (Vertex& v : RowOf(db, "SymbolLines", 0).shape->parts[0]) v.z = -10;
     }, FindingKind::BadDrawingCode, true},
    {"CodeDiffersAlongThePart", [](Database& db) { RowOf(db, "SymbolLines", 0).shape->parts[0][1].z = 0; },
     FindingKind::BadDrawingCode, true},
    {"AreaCounterClockwise",
     [](Database& db) {
       auto& ring = RowOf(db, "SymbolAreas", 1).shape->parts[0];
       std::reverse(ring.begin(), ring.end());
     },
     FindingKind::RingOrientation, false},
    {"DuplicateLabelName",
     [](Database& db) { db.Append("AttributeLabels", {{"LabelName", "Name"}, {"LabelField", "EType"}}, Line({{0, 0, 0}, {0, 1, 0}})); },
     FindingKind::DuplicateLabel, true},
    {"GlyphCodeNotDecimal", [](Database& db) { Set(db, "Glyphs", 0, "CharCode", std::string("A")); }, FindingKind::BadGlyphId, true},
    {"GlyphAreaNotDecimal", [](Database& db) { db.Append("GlyphAreas", {{"PrimID", "x41"}}, Polygon(Square())); },
     FindingKind::BadGlyphId, true},
    {"GlyphWithoutArea", [](Database& db) { db.Find("GlyphAreas")->rows.clear(); }, FindingKind::EmptyGlyph, true},
    {"GlyphOfZeroHeight",
     [](Database& db) { RowOf(db, "GlyphAreas", 0).shape = Polygon({{0, 0, 0}, {0.5, 0, 0}, {1, 0, 0}, {0, 0, 0}}); },
     FindingKind::EmptyGlyph, false},
    {"EchelonTextWithoutLetter", [](Database& db) { Set(db, "Strings", 1, "strCurrent", std::string("Platoon")); },
     FindingKind::EchelonFilterText, true},
    {"EmptyDisplayString", [](Database& db) { db.Append("Strings", {{"strID", int64_t{1183}}, {"strCurrent", ""}}); },
     FindingKind::EmptyString, false},
    {"TranslationNotMasked", [](Database& db) { Set(db, "SymbolTranslation", 0, "APP6A", std::string("GFCPBOAIL--D--X")); },
     FindingKind::BadTranslationKey, true},
};

INSTANTIATE_TEST_SUITE_P(Faults, ValidatorFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(ValidatorTest, EveryFindingKindHasACase) {
  std::vector<FindingKind> covered;
  for (const FaultCase& c : kFaults) covered.push_back(c.expected);
  for (int k = 0; k <= static_cast<int>(FindingKind::BadTranslationKey); ++k)
    EXPECT_NE(std::find(covered.begin(), covered.end(), static_cast<FindingKind>(k)), covered.end())
        << FindingKindName(static_cast<FindingKind>(k));
}

}  // namespace
}  // namespace sysdb
