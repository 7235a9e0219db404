// The ground units of the 2525B catalogue that the shipped system database has icons for, made and attached
// for each basic affiliation: every one gets its own icon (not the default), the frame of its affiliation
// (headquarters marked), its echelon where the database has one, no substitution, a frame area, and icon
// geometry exactly when the icon links primitives.
#include <fstream>
#include <set>
#include <sstream>

#include "sysdb/generator/GdbReader.h"
#include "tests/core/assembly/AssemblyTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ServiceInterfaces.h"

namespace assemblytest {
namespace {

const char kCatalogue[] = QUOL_SOURCE_DIR "/sysdb/catalogue/ground.tsv";

std::set<std::string> KeysOf(const sysdb::Database& db, const char* table) {
  std::set<std::string> keys;
  const sysdb::Table* t = db.Find(table);
  for (const sysdb::Row& row : t->rows) keys.insert(t->Text(row, "SymbolID"));
  return keys;
}

// Icons shown under MIL-STD-2525B: every icon but those whose standard value hides them there (2).
std::set<std::string> IconsOf2525B(const sysdb::Database& db) {
  std::set<std::string> keys;
  const sysdb::Table* t = db.Find("IconComponents");
  for (const sysdb::Row& row : t->rows)
    if (t->Integer(row, "Standard").value_or(0) != 2) keys.insert(t->Text(row, "SymbolID"));
  return keys;
}

// The function codes of the catalogue's ground units.
std::vector<std::string> GroundUnitFunctions() {
  std::vector<std::string> functions;
  std::ifstream in(kCatalogue);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::string hierarchy, scheme, affiliation, dimension, status, function;
    for (std::string* cell : {&hierarchy, &scheme, &affiliation, &dimension, &status, &function})
      std::getline(cells, *cell, '\t');
    if (hierarchy.rfind("WAR.GRDTRK.UNT.", 0) == 0) functions.push_back(function);
  }
  return functions;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The bounds of what a component places at the origin at scale 1; nothing placed gives no bounds.
std::optional<std::array<double, 4>> Placed(IGraphicComponent* component) {
  IGeometryCollectionPtr target(CLSID_GeometryBag);
  IGeometryCollection* argument = target;
  IPointPtr origin = MakePoint(0, 0);
  EXPECT_EQ(S_OK, component->Transform(origin, origin, 1, &argument));
  LONG count = 0;
  target->get_GeometryCount(&count);
  if (count == 0) return std::nullopt;
  return Bounds(IGeometryPtr(target));
}

TEST(SymbolSweepTest, CatalogueGroundUnitsAssembleFromTheShippedDatabase) {
  if (!std::filesystem::exists(kCatalogue)) GTEST_SKIP() << "no catalogue at " << kCatalogue;
  UseBuiltLibrary();
  const sysdb::Database shipped = sysdb::GdbReader::Read(QUOL_LIB_DIR "/quolCore.gdb");
  const std::set<std::string> icons = IconsOf2525B(shipped);
  const std::set<std::string> echelons = KeysOf(shipped, "EchelonComponents");
  const std::set<std::string> linkedIcons = KeysOf(shipped, "IconLinks");

  IFEGraphicFactoryPtr factory(CLSID_FEGraphicFactory);
  IEngineStatusPtr status(CLSID_QuolCoreHelper);
  const std::string echelonLetters = "-ABCDEFGHIJKLM";
  int checked = 0, covered = 0;
  for (const std::string& function : GroundUnitFunctions()) {
    const std::string generic = "S*G*" + function + "*****";
    ++checked;
    for (char affiliation : std::string("FHNU")) {
      std::string own = generic;
      own[1] = affiliation;
      const bool hasGeneric = icons.count(generic) > 0;
      if (!hasGeneric && !icons.count(own)) continue;
      const char echelon = echelonLetters[static_cast<size_t>(covered) % echelonLetters.size()];
      const std::string identifier = std::string("S") + affiliation + "GP" + function + "-" + echelon + "---";
      SCOPED_TRACE(identifier);
      const bool headquarters = function == "UH----";
      std::string attached = identifier;
      if (headquarters) attached[10] = 'A';
      ++covered;

      IFEGraphicPtr made;
      ASSERT_EQ(S_OK, factory->Make(CComBSTR(Wide(identifier).c_str()), &made));
      CComBSTR madeId;
      made->get_SymbolID(&madeId);
      EXPECT_EQ(Text(madeId), Wide(attached));
      LONG number = -1;
      status->get_Number(&number);
      EXPECT_EQ(number, 0);

      RecordingGraphic* record = nullptr;
      IFEGraphicPtr graphic = RecordingGraphic::Create(&record);
      IFEGraphic* argument = graphic;
      ASSERT_EQ(S_OK, factory->Attach(&argument, CComBSTR(Wide(identifier).c_str())));
      EXPECT_EQ(SymbolIdOf(record->icon), Wide(hasGeneric ? generic : own));
      EXPECT_EQ(SymbolIdOf(record->frame),
                Wide(std::string("*") + affiliation + "G*******" + (headquarters ? "A" : "-") + "****"));
      const std::string echelonKey = std::string("*") + affiliation + "*********" + echelon + "***";
      if (echelon != '-' && echelons.count(echelonKey)) {
        EXPECT_EQ(SymbolIdOf(record->echelon), Wide(echelonKey));
      } else {
        EXPECT_FALSE(record->echelon);
      }
      EXPECT_FALSE(record->mobility);

      IGeometryPtr frameArea;
      IFrameGraphicComponentPtr(record->frame)->get_FrameArea(&frameArea);
      ASSERT_TRUE(frameArea);
      const std::array<double, 4> frame = Bounds(frameArea);
      EXPECT_LT(frame[0], frame[2]);
      EXPECT_LT(frame[1], frame[3]);
      const std::string iconKey = hasGeneric ? generic : own;
      EXPECT_EQ(Placed(record->icon).has_value(), linkedIcons.count(iconKey) > 0);
    }
  }
  EXPECT_GT(checked, 0);
  // The shipped icons cover the branches down to two levels below each: at least that many units.
  EXPECT_GE(covered, 4 * 153);
}

}  // namespace
}  // namespace assemblytest
