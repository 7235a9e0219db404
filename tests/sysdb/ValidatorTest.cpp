// The validator on tiny fixture databases written and read back through the generator's own writer:
// a sound fixture has no finding, and each fault of a table of cases is reported with its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "sysdb/generator/ContentBuilder.h"
#include "sysdb/generator/GdbReader.h"
#include "sysdb/generator/GdbWriter.h"
#include "sysdb/generator/Validator.h"
#include "tests/support/TestEnvironment.h"

namespace sysdb {
namespace {

// Read once and shared by the fixtures and validators below; it must not be changed, and the
// reference is const for that reason. Tests that need a faulty schema change the copy held in
// their own database.
const Schema& TheSchema() {
  static const Schema schema = Schema::Load(QUOL_SOURCE_DIR "/sysdb/schema.txt");
  return schema;
}

// Makes a shape of a single ring. The ring is stored as given, neither closed nor turned, so a
// test can write a faulty one on purpose.
Shape Polygon(std::vector<Vertex> ring) { return {GeometryKind::Polygon, {std::move(ring)}}; }
Shape Line(std::vector<Vertex> path) { return {GeometryKind::Polyline, {std::move(path)}}; }

// Clockwise square with its top as segment 1 (the order a neutral subsurface frame needs).
std::vector<Vertex> Square(double z = 0) { return {{-1, -1, z}, {-1, 1, z}, {1, 1, z}, {1, -1, z}, {-1, -1, z}}; }

// The smallest sound database: the default frame and icon, one glyph, one label, the echelon texts.
Database Fixture() {
  // The faults below address these rows by position, so the order of the appends matters: among
  // the areas row 0 is the frame and row 1 the dot, and among the strings row 1 is the platoon.
  // New rows belong after the existing ones of their table.
  Database db = ContentBuilder::EmptyDatabase(TheSchema());
  db.Append("SymbolPrimitives", {{"PrimID", "P.FRAME"}, {"PrimName", "frame"}});
  db.Append("SymbolPrimitives", {{"PrimID", "P.DOT"}, {"PrimName", "dot"}});
  // The frame primitive carries exactly one area marked as frame area. Taking the mark away or
  // adding a second such area is a finding of its own.
  db.Append("SymbolAreas", {{"PrimID", "P.FRAME"}, {"IsFrameArea", int64_t{1}}}, Polygon(Square()));
  db.Append("SymbolAreas", {{"PrimID", "P.DOT"}, {"IsFrameArea", int64_t{0}}},
            Polygon({{-0.1, 0.1, -1}, {0.1, 0.1, -1}, {0.1, -0.1, -1}, {-0.1, -0.1, -1}, {-0.1, 0.1, -1}}));
  // The dot has an area with code -1 and a line with code -3, so the codes of both kinds of shape
  // are covered by the fixture.
  db.Append("SymbolLines", {{"PrimID", "P.DOT"}}, Line({{0, 0, -3}, {0, 1, -3}}));
  // The default frame and the default icon must exist under these keys and have Preload set;
  // several faults break just one of these conditions.
  db.Append("FrameComponents", {{"SymbolID", "*UG*******-****"}, {"Preload", int64_t{1}}, {"Standard", int64_t{0}}});
  db.Append("FrameLinks", {{"SymbolID", "*UG*******-****"}, {"PrimID", "P.FRAME"}});
  db.Append("IconComponents", {{"SymbolID", "S***??????*****"}, {"Preload", int64_t{1}}, {"Standard", int64_t{0}}});
  db.Append("IconLinks", {{"SymbolID", "S***??????*****"}, {"PrimID", "P.DOT"}});
  // F is the one letter mapped to itself. This decides which affiliations the coverage cases ask
  // for, and it is what makes the echelon key with F below acceptable.
  db.Append("AffiliationMap", {{"FromAffil", "F"}, {"ToAffil", "F"}});
  db.Append("EchelonComponents", {{"SymbolID", "*F*********D***"}, {"Preload", int64_t{1}}});
  db.Append("EchelonLinks", {{"SymbolID", "*F*********D***"}, {"PrimID", "P.DOT"}});
  // Glyph and outline are joined by the character code written as a decimal number, "65" for A.
  // The area has to repeat the same text as its PrimID.
  db.Append("Glyphs", {{"CharCode", "65"}, {"CharName", "A"}, {"Descender", 0.0}, {"LowerCaseHeight", 1.0}});
  db.Append("GlyphAreas", {{"PrimID", "65"}}, Polygon(Square()));
  db.Append("AttributeLabels", {{"LabelName", "Name"}, {"LabelField", "Name"}, {"Justify", int64_t{0}}}, Line({{0, 0, 0}, {0, 1, 0}}));
  db.Append("Strings", {{"strID", int64_t{22002}}, {"strCurrent", "Unspecified (-)"}});
  // The letter in brackets belongs to the echelon component with D above. A text without it is
  // reported, as the case with plain "Platoon" shows.
  db.Append("Strings", {{"strID", int64_t{22006}}, {"strCurrent", "Platoon/Detachment (D)"}});
  db.Append("SymbolTranslation", {{"MILSTD2525B", "G*C*XXXXXX*****"}, {"APP6A", "G*C*BOAIL-*****"}});
  return db;
}

// Reduces findings to their kinds and keeps order and repetition, so a check that reports the same
// thing twice does not go unnoticed.
std::vector<FindingKind> Kinds(const std::vector<Finding>& findings) {
  std::vector<FindingKind> kinds;
  for (const Finding& f : findings) kinds.push_back(f.kind);
  return kinds;
}

// Through a file geodatabase, or a personal database given its name.
Database RoundTrip(const Database& db, const char* name = "fixture.gdb") {
  // Writes into a directory made for this call and returns what was read back. That can differ
  // from db, since storing turns counter-clockwise rings round.
  testsupport::TempDirectory dir;
  std::string path = (dir.Path() / name).string();
  GdbWriter::Write(db, path);
  return GdbReader::Read(path);
}

// Gives direct access to a row for changing it in place. A position that does not exist throws, so
// a fault written for a row the fixture lost fails loudly. Use the reference before rows are added
// to the same table.
Row& RowOf(Database& db, const std::string& table, size_t index) { return db.Find(table)->rows.at(index); }
// Finds the column by the field's name and replaces the value. An empty Value{} stores a null,
// which some cases need as distinct from 0.
void Set(Database& db, const std::string& table, size_t row, const std::string& field, Value v) {
  Table* t = db.Find(table);
  RowOf(db, table, row).values.at(static_cast<size_t>(t->def.FieldIndex(field))) = std::move(v);
}

TEST(ValidatorTest, SoundFixtureHasNoFindingBeforeAndAfterTheFile) {
  Validator validator(TheSchema());
  Database db = Fixture();
  // The content is checked before it is written, so a finding further down must come from writing
  // or reading and not from the fixture.
  EXPECT_TRUE(validator.Validate(db).empty());
  for (const char* name : {"fixture.gdb", "quolCore.mdb"}) {
    Database stored = RoundTrip(db, name);
    // Reports the findings one by one with format, kind and message; a bare check for an empty
    // list would not tell what was wrong.
    for (const Finding& f : validator.Validate(stored)) ADD_FAILURE() << name << ": " << FindingKindName(f.kind) << ": " << f.message;
    const Table* links = stored.Find("IconLinks");
    // What is indexed is known for a table read from a file and is optional otherwise, so its
    // presence is asserted before it is dereferenced.
    ASSERT_TRUE(links->indexedFields) << name;
    EXPECT_EQ(std::vector<std::string>{"SymbolID"}, *links->indexedFields) << name;
  }
}

// One way to spoil the sound fixture and the kind of finding it must cause. The name also becomes
// part of the test's name and is the key into kFindingsAlongside, so renaming a case means
// renaming its entry there.
struct FaultCase {
  const char* name;
  std::function<void(Database&)> fault;
  FindingKind expected;
  // A counter-clockwise ring is an example: the file would store it turned round, and the
  // validator would then have nothing to report.
  bool throughFile;  // false: the file format would repair or hide it, so only the content is checked
};

// Catalogue coverage: a catalogue (header line, then rows of hierarchy, scheme, affiliation, dimension,
// status, function, name), a not-drawable list, a change to the fixture, and the findings expected.
struct CoverageCase {
  const char* name;
  const char* catalogue;
  const char* notDrawable;
  std::function<void(Database&)> change;
  // Compared in this order and with repetitions, unlike the fault cases, which are sorted first.
  std::vector<FindingKind> expected;
};

void PrintTo(const CoverageCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

// The rows of the cases follow these eight columns, separated by tabs. They end with a tab because
// the last column, remarks, is left empty.
const char kHeader[] = "hierarchy\tcodingscheme\taffiliation\tbattledimension\tstatus\tfunctionid\tname\tremarks\n";

// Adds an icon that is not preloaded and links it to the fixture's dot. With a null primitive the
// link is left out, which gives a component that exists but draws nothing.
void AddIcon(Database& db, const std::string& key, int64_t standard = 0, const char* primitive = "P.DOT") {
  db.Append("IconComponents", {{"SymbolID", key}, {"Preload", int64_t{0}}, {"Standard", standard}});
  if (primitive) db.Append("IconLinks", {{"SymbolID", key}, {"PrimID", std::string(primitive)}});
}

// The columns of a row make up the key to look for: S, *, G, * and UCI--- give "S*G*UCI---", and
// five more * complete the 15 characters. It counts as drawn if a generic icon has that key or if
// icons exist for the affiliation letters in use. An icon needs a linked primitive and the fitting
// Standard to count.
const CoverageCase kCoverage[] = {
    {"GenericIconDraws", "WAR.GRDTRK.UNT.CBT.INF\tS\t*\tG\t*\tUCI---\tINFANTRY\t\n", "",
     [](Database& db) { AddIcon(db, "S*G*UCI---*****"); }, {}},
    {"MissingIcon", "WAR.GRDTRK.UNT.CBT.INF\tS\t*\tG\t*\tUCI---\tINFANTRY\t\n", "", [](Database&) {},
     {FindingKind::UncoveredIdentifier}},
    {"MissingButListed", "WAR.GRDTRK.UNT.CBT.INF\tS\t*\tG\t*\tUCI---\tINFANTRY\t\n", "S*G*UCI---***** \"not yet\"\n",
     [](Database&) {}, {}},
    {"DrawnButListed", "WAR.GRDTRK.UNT.CBT.INF\tS\t*\tG\t*\tUCI---\tINFANTRY\t\n", "S*G*UCI---***** \"not yet\"\n",
     [](Database& db) { AddIcon(db, "S*G*UCI---*****"); }, {FindingKind::StaleNotDrawable}},
    {"ListedButNotCatalogued", "", "S*G*UCI---***** \"not yet\"\n", [](Database&) {}, {FindingKind::StaleNotDrawable}},
    // The fixture maps F to F and everything else to U: variants are needed for F and U.
    {"VariantsForEveryMappedLetter", "WAR.GRDTRK.UNT.CBT.INF\tS\t*\tG\t*\tUCI---\tINFANTRY\t\n", "",
     [](Database& db) {
       // Two icons without a generic one are enough, as F and U are the letters the fixture's map
       // leads to. The next case drops the second and is reported.
       AddIcon(db, "SFG*UCI---*****");
       AddIcon(db, "SUG*UCI---*****");
     },
     {}},
    {"VariantMissingForOneLetter", "WAR.GRDTRK.UNT.CBT.INF\tS\t*\tG\t*\tUCI---\tINFANTRY\t\n", "",
     [](Database& db) { AddIcon(db, "SFG*UCI---*****"); }, {FindingKind::UncoveredIdentifier}},
    {"IconWithoutShapes", "WAR.GRDTRK.UNT.CBT.INF\tS\t*\tG\t*\tUCI---\tINFANTRY\t\n", "",
     [](Database& db) { AddIcon(db, "S*G*UCI---*****", 0, nullptr); }, {FindingKind::UncoveredIdentifier}},
    {"IconOfTheOtherStandard", "WAR.GRDTRK.UNT.CBT.INF\tS\t*\tG\t*\tUCI---\tINFANTRY\t\n", "",
     [](Database& db) { AddIcon(db, "S*G*UCI---*****", 2); }, {FindingKind::UncoveredIdentifier}},
    // Signals intelligence and operations other than war are keyed by their own scheme letter.
    {"OtherSchemesAreTheirOwnKeys",
     "SIGINT.GRDTRK.SIGINC\tI\t*\tG\t*\tS-----\tSIGNAL INTERCEPT\t\nMOOTW.OPN.SPY\tO\t*\tO\t*\tS-----\tSPY\t\n", "",
     [](Database& db) { AddIcon(db, "S*G*S-----*****"); }, {FindingKind::UncoveredIdentifier, FindingKind::UncoveredIdentifier}},
    // Without a function no icon is asked for, except for special operations forces.
    {"NoFunctionAsksForNoIcon", "WAR.GRDTRK\tS\t*\tG\t*\t------\tGROUND TRACK\t\n", "", [](Database&) {}, {}},
    {"SpecialOperationsWithoutFunction", "WAR.SOFUNT\tS\t*\tF\t*\t------\tSOF UNIT\t\n", "", [](Database&) {},
     {FindingKind::UncoveredIdentifier}},
};

class ValidatorCoverageTest : public ::testing::TestWithParam<CoverageCase> {};

// Builds a fresh fixture, applies the change and validates it against a catalogue made of the
// case's rows and its list of icons known not to be drawable.
TEST_P(ValidatorCoverageTest, ReportsWhatIsNotDrawn) {
  const CoverageCase& c = GetParam();
  Database db = Fixture();
  c.change(db);
  SymbolCatalogue catalogue;
  // The header line is put in front here, so a case with an empty catalogue still loads a
  // well-formed table without rows.
  catalogue.Load(std::string(kHeader) + c.catalogue, "catalogue.tsv");
  catalogue.LoadNotDrawable(c.notDrawable, "not-drawable.txt");
  // The fixture itself is sound, so whatever is found comes from comparing the catalogue and the
  // list with the icons. Cases that expect nothing check that no other finding appears either.
  EXPECT_EQ(Kinds(Validator(TheSchema()).Validate(db, &catalogue)), c.expected);
}

// Google Test accepts only letters, digits and underscores in these names and needs them to be
// unique, so the names in the table have to keep to that.
INSTANTIATE_TEST_SUITE_P(Coverage, ValidatorCoverageTest, ::testing::ValuesIn(kCoverage),
                         [](const ::testing::TestParamInfo<CoverageCase>& info) { return std::string(info.param.name); });

TEST(ValidatorTest, NotDrawableListNeedsKeysAndReasons) {
  // The faults in turn: a key of 14 characters instead of 15, a key without a reason, and the same
  // key listed twice, even though the two reasons differ.
  const char* bad[] = {"S*G*UCI--***** \"short key\"\n", "S*G*UCI---*****\n",
                       "S*G*UCI---***** \"one\"\nS*G*UCI---***** \"twice\"\n"};
  for (const char* text : bad) {
    // A new catalogue for each text, so entries of an earlier one cannot cause the error expected
    // here.
    SymbolCatalogue catalogue;
    EXPECT_THROW(catalogue.LoadNotDrawable(text, "list.txt"), SourceError) << text;
  }
}

// Findings that a fault brings with it by its nature, beside its own: a renamed key leaves the old key's
// links without a component and the new key without a frame area, a lower-case key fails both the mask and
// the index check, a frame ring is an area ring too, and a flat glyph
// has no area of positive size.
const std::map<std::string, std::vector<FindingKind>> kFindingsAlongside = {
    {"KeyLowerCase", {FindingKind::LowerCaseKey, FindingKind::FrameAreaCount}},
    {"FrameKeyWithFunction", {FindingKind::UnknownComponent, FindingKind::FrameAreaCount, FindingKind::MissingDefault}},
    {"EchelonOfUnmappedLetter", {FindingKind::UnknownComponent}},
    {"FrameRingCounterClockwise", {FindingKind::RingOrientation}},
    {"DefaultIconMissing", {FindingKind::UnknownComponent}},
    {"GlyphCodeNotDecimal", {FindingKind::OrphanShape, FindingKind::EmptyGlyph}},
    {"GlyphOfZeroHeight", {FindingKind::RingOrientation}},
    {"IndexedKeyLowerCase", {FindingKind::UnknownComponent}},
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

class ValidatorFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Spoils a fresh fixture in one way and compares the kinds found with the expected kind and the
// ones listed beside it, as lists in which repetitions count.
TEST_P(ValidatorFaultTest, ReportsTheFault) {
  const FaultCase& c = GetParam();
  Database db = Fixture();
  c.fault(db);
  Validator validator(TheSchema());
  // Most cases are validated after being written and read, which also shows that the fault
  // survives storage. The others are checked as they stand in memory.
  const std::vector<Finding> findings = validator.Validate(c.throughFile ? RoundTrip(db) : db);
  // Exactly the fault's findings: a check that also reports what is not wrong is a fault too.
  std::vector<FindingKind> expected = {c.expected};
  // Most cases have no entry and expect a single finding. "KeyLowerCase", for instance, has one
  // and expects three: BadKey, LowerCaseKey and FrameAreaCount.
  if (auto alongside = kFindingsAlongside.find(c.name); alongside != kFindingsAlongside.end())
    expected.insert(expected.end(), alongside->second.begin(), alongside->second.end());
  std::vector<FindingKind> found = Kinds(findings);
  // Both lists are sorted because the order in which the validator runs its checks is of no
  // interest here. Equal lists still need the same number of findings of each kind.
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  // The messages are gathered for the failure text, since the kinds alone would not say which row
  // or key was meant.
  std::string told;
  for (const Finding& finding : findings) told += "  " + finding.message + "\n";
  EXPECT_EQ(expected, found) << "expected " << FindingKindName(c.expected) << ", found:\n" << told;
}

// Each function receives a fixture of its own, so the cases do not affect one another and can run
// in any order. Rows and tables are partly addressed by position, as in MissingTable, which
// removes the fourth table; a change to the fixture has to be checked against these positions.
const FaultCase kFaults[] = {
    {"MissingTable", [](Database& db) { db.Tables().erase(db.Tables().begin() + 3); }, FindingKind::MissingTable, true},
    {"MissingField",
     [](Database& db) {
       // The field is renamed, not removed, so the number of values in a row still matches the
       // number of fields and the database can be written.
       for (FieldDef& field : db.Find("AttributeLabels")->def.fields)
         if (field.name == "Justify") field.name = "Alignment";
     },
     FindingKind::MissingField, true},
    {"AreasWithoutZ", [](Database& db) { db.Find("SymbolAreas")->def.hasZ = false; }, FindingKind::SchemaMismatch, true},
    {"FrameFlagAsText", [](Database& db) { db.Find("SymbolAreas")->def.fields[1].type = FieldType::Text; }, FindingKind::SchemaMismatch, true},
    {"AliasMismatch", [](Database& db) { db.Find("Strings")->aliases = {"strID", "Current"}; }, FindingKind::AliasMismatch, false},
    {"NameWithBlank", [](Database& db) { db.AddTable({"Bad Name", GeometryKind::None, false, {{"x", FieldType::Integer, 0}}, {}}); },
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
       // This ring belongs to the frame, so it breaks two rules at once: the one for frame rings
       // and the general one for areas. The second is listed in kFindingsAlongside.
       auto& ring = RowOf(db, "SymbolAreas", 0).shape->parts[0];
       std::reverse(ring.begin(), ring.end());
     },
     FindingKind::FrameRingOrientation, false},
    // A neutral subsurface frame needs its top as segment 1 of exactly four.
    {"SubsurfaceNeutralOpenSide",
     [](Database& db) {
       // The new frame gets a component, a primitive, an area and a link, so it is complete and
       // the position of its open side is the one thing left to report.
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
       // Turned round, the ring reads (-1, -1), (-1, 1), (1, 1), (1, -1), (-1, -1). Its segments
       // are left, top, right and bottom, so the bottom has moved from segment 0 to segment 3.
       db.Append("FrameComponents", {{"SymbolID", "*UA*******-****"}, {"Preload", int64_t{0}}});
       db.Append("SymbolPrimitives", {{"PrimID", "P.AIRU"}});
       db.Append("SymbolAreas", {{"PrimID", "P.AIRU"}, {"IsFrameArea", int64_t{1}}},
                 Polygon({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}}));
       db.Append("FrameLinks", {{"SymbolID", "*UA*******-****"}, {"PrimID", "P.AIRU"}});
     },
     FindingKind::FrameOpenSide, true},
    {"HostileSubsurfaceNeedsFiveSegments",
     [](Database& db) {
       // Reuses the fixture's square, which has four segments. Frame area, direction and link are
       // in order, so the missing fifth segment is the sole finding.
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
       // The same code is set along the whole ring. Changing a single vertex would raise the
       // question of differing codes, which has a case of its own below.
       for (Vertex& v : RowOf(db, "SymbolAreas", 1).shape->parts[0]) v.z = -5;
     }, FindingKind::BadDrawingCode, true},
    {"LineCodeOutsideTheTable", [](Database& db) {
       // -10 is a code for areas, the one "white" produces, but not one for lines. The two kinds
       // of shape are checked against different sets of codes.
       for (Vertex& v : RowOf(db, "SymbolLines", 0).shape->parts[0]) v.z = -10;
     }, FindingKind::BadDrawingCode, true},
    {"CodeDiffersAlongThePart", [](Database& db) { RowOf(db, "SymbolLines", 0).shape->parts[0][1].z = 0; },
     FindingKind::BadDrawingCode, true},
    {"AreaCounterClockwise",
     [](Database& db) {
       // Row 1 is the dot, which is not a frame area, so the general direction rule is the only
       // one broken and no entry beside this case is needed.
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
    // The dot's line reaches x = 1.2, beyond the unknown ground frame (x up to 1) an infantry icon is drawn in.
    {"IconOutsideItsFrame",
     [](Database& db) {
       // The icon is complete and its line has a valid code, so reaching past the frame is its
       // only fault. The key names no affiliation, yet it is measured against the frame it would
       // be drawn in.
       db.Append("IconComponents", {{"SymbolID", "S*G*UCI---*****"}, {"Preload", int64_t{0}}, {"Standard", int64_t{0}}});
       db.Append("SymbolPrimitives", {{"PrimID", "P.WIDE"}});
       db.Append("SymbolLines", {{"PrimID", "P.WIDE"}}, Line({{0, 0, 0}, {1.2, 0, 0}}));
       db.Append("IconLinks", {{"SymbolID", "S*G*UCI---*****"}, {"PrimID", "P.WIDE"}});
     },
     FindingKind::IconOutsideFrame, true},
    {"IndexNotWritten", [](Database& db) { db.Find("IconLinks")->def.indexes.clear(); }, FindingKind::MissingIndex, true},
    {"IndexedKeyLowerCase",
     [](Database& db) { db.Append("IconLinks", {{"SymbolID", "s***??????*****"}, {"PrimID", "P.DOT"}}); },
     FindingKind::LowerCaseKey, true},
};

INSTANTIATE_TEST_SUITE_P(Faults, ValidatorFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Guards the tables themselves: a kind of finding without a case that expects it fails here. Kinds
// that merely accompany another fault in kFindingsAlongside do not count.
TEST(ValidatorTest, EveryFindingKindHasACase) {
  std::vector<FindingKind> covered;
  for (const FaultCase& c : kFaults) covered.push_back(c.expected);
  for (const CoverageCase& c : kCoverage) covered.insert(covered.end(), c.expected.begin(), c.expected.end());
  // Walks the enumeration by number from 0 to LowerCaseKey. This relies on consecutive values with
  // LowerCaseKey as the last; a kind added behind it would be passed over until this limit is
  // moved.
  for (int k = 0; k <= static_cast<int>(FindingKind::LowerCaseKey); ++k)
    EXPECT_NE(std::find(covered.begin(), covered.end(), static_cast<FindingKind>(k)), covered.end())
        << FindingKindName(static_cast<FindingKind>(k));
}

// A line on the frame's edge and the frame's own corners count as inside.
TEST(ValidatorTest, IconOnTheFrameEdgeIsInside) {
  Database db = Fixture();
  db.Append("IconComponents", {{"SymbolID", "S*G*UCI---*****"}, {"Preload", int64_t{0}}, {"Standard", int64_t{0}}});
  db.Append("SymbolPrimitives", {{"PrimID", "P.EDGE"}});
  // The line runs along the bottom and right sides of the fixture's square through three of its
  // corners. A strict comparison, or one without allowance for rounding on the edge, could report
  // it as outside.
  db.Append("SymbolLines", {{"PrimID", "P.EDGE"}}, Line({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}}));
  db.Append("IconLinks", {{"SymbolID", "S*G*UCI---*****"}, {"PrimID", "P.EDGE"}});
  // The icon is linked and its primitive has a shape, so an empty result shows that touching the
  // edge is accepted and not that the icon was skipped for another finding.
  EXPECT_TRUE(Kinds(Validator(TheSchema()).Validate(db)).empty());
}

}  // namespace
}  // namespace sysdb
