// The ordinary build's run of the fuzz targets: every corpus file through the entry point the fuzzer
// calls, the saved form of a new object of every persistable class through the stream and XML targets, and
// the check that every persistable class of the built libraries is in the stream target's table.
//
// With QUOL_FUZZ_WRITE_SEEDS set to a folder (tests/fuzz/corpus), the new objects' inputs are also written
// there as seed files: stream/<class>-stream, stream/<class>-variant and xml/<class>.xml.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "host/data/XmlInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/Registry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/StreamFuzz.h"
#include "tests/fuzz/TacticalFuzz.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"

namespace {

namespace fs = std::filesystem;
using fuzzstreams::kPersistableClassCount;
using fuzzstreams::kPersistableClasses;
using fuzzstreams::PersistableClass;

using Entry = int (*)(const uint8_t*, size_t);

// Pairs a corpus folder with the entry point that takes its files. CorpusFile points at rows of
// the table below, so the table must outlive the parameterised tests.
struct Target {
  const char* name;  // the corpus folder
  Entry entry;
};

// A new fuzz target needs a row here and at least one file in its corpus folder, or
// EveryTargetHasSeeds fails. The name is also the start of each replay case's name.
constexpr Target kTargets[] = {
    {"identifier", FuzzIdentifier},
    {"stream", FuzzStreams},
    {"xml", FuzzXmlImport},
    {"sysdb", FuzzSystemDatabase},
    {"sysdbrows", FuzzSystemRows},
    {"tactical", FuzzTactical},
    {"listfile", FuzzListFile},
    {"jsonnumbers", FuzzJsonNumbers},
    {"connectionfile", FuzzConnectionFile},
    {"mapdocument", FuzzMapDocument},
};

// The libraries whose persistable classes must have a row, when they are built.
constexpr const char* kProductLibraries[] = {"hostdata.so",   "hostgeometry.so", "hostdisplay.so",
                                             "hostgeodatabase.so", "hostcarto.so", "quolcore2.so",
                                             "quoltacticalrenderers2.so", "quolsymbols.so", "halvocore.so",
                                             "quolddd.so"};

// One replay case: a corpus file and the row of kTargets whose entry point takes it.
struct CorpusFile {
  const Target* target;
  fs::path path;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const CorpusFile& c, std::ostream* out) { *out << c.path.filename().string(); }

// Runs while GoogleTest registers the parameterised tests, before any test body, so it works on
// the file system alone and needs no fixture.
std::vector<CorpusFile> CorpusFiles() {
  std::vector<CorpusFile> files;
  for (const Target& target : kTargets) {
    const fs::path folder = fs::path(QUOL_SOURCE_DIR) / "tests/fuzz/corpus" / target.name;
    // A missing folder only contributes no cases here, since directory_iterator would throw on it;
    // EveryTargetHasSeeds is what reports it.
    if (!fs::is_directory(folder)) continue;
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) paths.push_back(entry.path());
    // The order of directory iteration is unspecified. Sorting keeps the cases, and the index that
    // CaseName appends, the same from run to run while the corpus is unchanged.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) files.push_back({&target, path});
  }
  return files;
}

// GoogleTest takes only letters, digits and underscores in a case name, so other characters become
// underscores. That can make two file names alike, as with a-b and a.b, and the index keeps them
// apart: file kind0-damage2 of sysdbrows at index 12 gives sysdbrows_kind0_damage2_12.
std::string CaseName(const ::testing::TestParamInfo<CorpusFile>& info) {
  std::string name = std::string(info.param.target->name) + "_" + info.param.path.filename().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + "_" + std::to_string(info.index);
}

// Reads the bytes unchanged, in binary mode. A file that cannot be opened gives an empty vector,
// just as an empty file does.
std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes an input as a seed file when QUOL_FUZZ_WRITE_SEEDS names a folder.
void WriteSeed(const char* target, const std::string& name, const std::vector<uint8_t>& input) {
  // Unset and empty count alike as off, so an ordinary run leaves the source tree untouched.
  const char* folder = std::getenv("QUOL_FUZZ_WRITE_SEEDS");
  if (!folder || !*folder) return;
  const fs::path path = fs::path(folder) / target / name;
  // The target's folder is made on the first seed written to it; a seed of the same name from an
  // earlier run is replaced.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(input.data()),
                                               static_cast<std::streamsize>(input.size()));
}

int RunInput(Entry entry, const std::vector<uint8_t>& input) { return entry(input.data(), input.size()); }

// Turns what a target reports through the failure handler into a failure of the running test, so a
// target can return 0 and still fail it. A target that traps instead, as FuzzConnectionFile does,
// ends the whole test program.
class FuzzTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fuzzsupport::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  }
  // The handler is not tied to the fixture object, so it is taken away before a test that does not
  // expect it can run.
  void TearDown() override { fuzzsupport::SetFailureHandler(nullptr); }
};

class CorpusReplayTest : public FuzzTargetTest, public ::testing::WithParamInterface<CorpusFile> {};

// The return value is only half of the check: failures that the target reports reach the test
// through the handler set in SetUp.
TEST_P(CorpusReplayTest, TheTargetTakesTheFile) {
  EXPECT_EQ(0, RunInput(GetParam().target->entry, ReadFile(GetParam().path))) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplayTest, ::testing::ValuesIn(CorpusFiles()), CaseName);

// Runs no target and so needs no failure handler. The directory test comes first because is_empty
// throws on a folder that does not exist.
TEST(FuzzCorpus, EveryTargetHasSeeds) {
  for (const Target& target : kTargets) {
    const fs::path folder = fs::path(QUOL_SOURCE_DIR) / "tests/fuzz/corpus" / target.name;
    EXPECT_TRUE(fs::is_directory(folder) && !fs::is_empty(folder)) << folder;
  }
}

using StreamTargetTest = FuzzTargetTest;

// Walks the whole table and feeds each new object's saved form back through FuzzStreams, once for
// the stream form and once for the variant form.
TEST_F(StreamTargetTest, TheSavedFormOfEveryNewObjectRoundTrips) {
  for (const PersistableClass* row = kPersistableClasses; row != kPersistableClasses + kPersistableClassCount; ++row) {
    for (bool variantForm : {false, true}) {
      SCOPED_TRACE(std::string(row->name) + (variantForm ? " variant form" : " stream form"));
      std::vector<uint8_t> saved;
      // A false result passes over this form of the class without a failure, so a class with just
      // one of the two forms is still tested in that one.
      if (!fuzzstreams::SavedFormOfNewObject(*row, variantForm, &saved)) continue;
      // The target receives nothing but bytes, so the row and the form go into the input together
      // with the saved data.
      const std::vector<uint8_t> input = fuzzstreams::StreamInput(*row, variantForm, saved);
      WriteSeed("stream", std::string(row->name) + (variantForm ? "-variant" : "-stream"), input);
      EXPECT_EQ(0, RunInput(FuzzStreams, input));
    }
  }
}

// The same walk for XML: each new object is written by the serializer and the text is given to the
// import target. One serializer, made before the loop, serves every row.
TEST_F(StreamTargetTest, TheXmlOfEveryNewObjectRoundTrips) {
  CComPtr<IXMLSerializer> serializer;
  fuzzsupport::UseLibraries({});
  ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_XMLSerializer, IID_IXMLSerializer, reinterpret_cast<void**>(&serializer)));
  for (const PersistableClass* row = kPersistableClasses; row != kPersistableClasses + kPersistableClassCount; ++row) {
    SCOPED_TRACE(row->name);
    fuzzsupport::UseLibraries({row->library});
    CComPtr<IUnknown> object;
    // A class of the table that cannot be created ends the test here, leaving the later rows
    // unchecked; only the lack of an XML form is passed over.
    ASSERT_EQ(S_OK, platform::CreateAndRun(*row->clsid, IID_IUnknown, reinterpret_cast<void**>(&object)));
    if (!CComQIPtr<IXMLSerialize>(object)) continue;
    CComBSTR xml;
    ASSERT_EQ(S_OK, serializer->SaveToString(object, nullptr, &xml));
    // The serializer returns wide text while the target takes bytes, so the document is passed and
    // stored as UTF-8.
    const std::string text = platform::NarrowUtf8(std::wstring(xml.View()));
    const std::vector<uint8_t> input(text.begin(), text.end());
    WriteSeed("xml", std::string(row->name) + ".xml", input);
    EXPECT_EQ(0, RunInput(FuzzXmlImport, input));
  }
}

template <class I>
CComPtr<I> NewReplayObject(REFCLSID clsid) {
  // The interface identifier comes from the same type as the pointer, so the two cannot disagree
  // behind the cast to void**.
  CComPtr<I> object;
  EXPECT_EQ(S_OK, platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object)));
  return object;
}

CComPtr<IColor> ReplayColour(LONG rgb) {
  CComPtr<IColor> colour = NewReplayObject<IColor>(CLSID_RgbColor);
  colour->put_RGB(rgb);
  return colour;
}

// Objects with content of their own, for the targets and as seeds of what users save.
std::vector<std::pair<const char*, CComPtr<IUnknown>>> SampleObjects() {
  // Each name must be that of a row in kPersistableClasses: the test below looks the row up by it
  // and stops when there is none. The name also begins the seed's file name.
  std::vector<std::pair<const char*, CComPtr<IUnknown>>> samples;
  CComPtr<IPointCollection> ring = NewReplayObject<IPointCollection>(CLSID_Polygon);
  // The first vertex is repeated at the end to close the ring. With y up it runs clockwise: up the
  // left side, along the top, down the right side and back.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 4.0}, {3.0, 4.0}, {3.0, 0.0}, {0.0, 0.0}}) {
    CComPtr<IPoint> point = NewReplayObject<IPoint>(CLSID_Point);
    point->PutCoords(x, y);
    point->put_Z(2);
    ring->AddPoint(point);
  }
  samples.emplace_back("Polygon", CComQIPtr<IUnknown>(ring));
  CComPtr<IPropertySet> properties = NewReplayObject<IPropertySet>(CLSID_PropertySet);
  // The properties differ in type on purpose of coverage: text with a character outside ASCII, a
  // double, an integer and an object, which has to be saved inside the set.
  properties->SetProperty(CComBSTR(L"Name"), CComVariant(L"Alpha \u00e9"));
  properties->SetProperty(CComBSTR(L"Size"), CComVariant(12.5));
  properties->SetProperty(CComBSTR(L"Count"), CComVariant(3));
  properties->SetProperty(CComBSTR(L"Colour"), CComVariant(CComQIPtr<IUnknown>(ReplayColour(RGB(10, 20, 30)))));
  samples.emplace_back("PropertySet", CComQIPtr<IUnknown>(properties));
  CComPtr<IMultiLayerFillSymbol> fill = NewReplayObject<IMultiLayerFillSymbol>(CLSID_MultiLayerFillSymbol);
  // Two layers, each with a colour and an outline object of its own, so that the saved form nests
  // objects several levels deep.
  for (LONG rgb : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
    CComPtr<IFillSymbol> layer = NewReplayObject<IFillSymbol>(CLSID_SimpleFillSymbol);
    layer->put_Color(ReplayColour(rgb));
    layer->put_Outline(NewReplayObject<ILineSymbol>(CLSID_SimpleLineSymbol));
    fill->AddLayer(layer);
  }
  samples.emplace_back("MultiLayerFillSymbol", CComQIPtr<IUnknown>(fill));
  CComPtr<ITextSymbol> text = NewReplayObject<ITextSymbol>(CLSID_TextSymbol);
  text->put_Size(14);
  text->put_Angle(30);
  text->put_Color(ReplayColour(RGB(0, 128, 0)));
  CComQIPtr<ITextHalo>(text)->put_HaloSize(1.5);
  CComQIPtr<ITextHalo>(text)->put_HaloColor(ReplayColour(RGB(255, 255, 200)));
  samples.emplace_back("TextSymbol", CComQIPtr<IUnknown>(text));
  CComPtr<IFEGraphicStyle> style = NewReplayObject<IFEGraphicStyle>(CLSID_FEGraphicStyle);
  style->put_Name(CComBSTR(L"Night"));
  style->put_FillOption(quolStyleFillSemiTransparent);
  samples.emplace_back("FEGraphicStyle", CComQIPtr<IUnknown>(style));
  return samples;
}

// Does for filled objects what the two tests above do for new ones: both binary forms through
// FuzzStreams, then the XML through FuzzXmlImport.
TEST_F(StreamTargetTest, SampleObjectsRoundTripInEveryForm) {
  fuzzsupport::UseLibraries({"quolcore2.so"});
  CComPtr<IXMLSerializer> serializer = NewReplayObject<IXMLSerializer>(CLSID_XMLSerializer);
  for (const auto& [name, object] : SampleObjects()) {
    SCOPED_TRACE(name);
    const PersistableClass* row = fuzzstreams::FindPersistableClass(name);
    // Catches both a sample whose name has no row and one whose conversion to IUnknown gave null.
    ASSERT_TRUE(row && object);
    for (bool variantForm : {false, true}) {
      std::vector<uint8_t> saved;
      if (!fuzzstreams::SavedForm(*row, object, variantForm, &saved)) continue;
      const std::vector<uint8_t> input = fuzzstreams::StreamInput(*row, variantForm, saved);
      // The word sample in the name keeps these seeds from replacing those of the new objects,
      // which go to the same folder.
      WriteSeed("stream", std::string(name) + (variantForm ? "-sample-variant" : "-sample-stream"), input);
      EXPECT_EQ(0, RunInput(FuzzStreams, input));
    }
    if (!CComQIPtr<IXMLSerialize>(object)) continue;
    CComBSTR xml;
    ASSERT_EQ(S_OK, serializer->SaveToString(object, nullptr, &xml));
    const std::string document = platform::NarrowUtf8(std::wstring(xml.View()));
    const std::vector<uint8_t> input(document.begin(), document.end());
    WriteSeed("xml", std::string(name) + "-sample.xml", input);
    EXPECT_EQ(0, RunInput(FuzzXmlImport, input));
  }
  // The force element has an XML form only.
  CComPtr<IForceElement> element = NewReplayObject<IForceElement>(CLSID_ForceElement);
  CComPtr<IPoint> location = NewReplayObject<IPoint>(CLSID_Point);
  location->PutCoords(10, 20);
  element->put_MessageString(CComBSTR(L"SFGPUCI----D---"));
  element->putref_Shape(location);
  CComBSTR xml;
  ASSERT_EQ(S_OK, serializer->SaveToString(element, nullptr, &xml));
  const std::string document = platform::NarrowUtf8(std::wstring(xml.View()));
  WriteSeed("xml", "ForceElement-sample.xml", std::vector<uint8_t>(document.begin(), document.end()));
  // Replayed directly, without the stream target and without a row lookup.
  EXPECT_EQ(0, RunInput(FuzzXmlImport, std::vector<uint8_t>(document.begin(), document.end())));
}

using SystemRowsTargetTest = FuzzTargetTest;

// Every kind of row (frame, icon, echelon and mobility components, primitives, glyphs) as shipped and with
// each of its first fields given each kind of damage; one of each kind of damage is a seed.
TEST_F(SystemRowsTargetTest, EveryKindOfRowTakesEveryKindOfDamage) {
  // The list of values below is indexed by the damage number, so it must keep kDamages entries.
  // The loops make 6 plain inputs and 6 × 7 × 6 = 252 damaged ones.
  constexpr uint8_t kKinds = 6, kDamages = 7, kFields = 6;
  // The bytes of each kind of damage after its kind byte.
  const std::vector<std::vector<uint8_t>> values = {
      {}, {}, {5, 'A', 0xC3, 0x28, 'Z', 0xFF}, {2, 0x00, 0xD8, 0x41, 0x00}, {'X', 0xFF, 0xFF},
      {0, 0, 0, 0, 0, 0, 0xF8, 0x7F}, {0xFF, 0xFF, 0xFF, 0x7F}};
  for (uint8_t kind = 0; kind < kKinds; ++kind) {
    // The shortest input for a kind; the damaged ones begin with the same three bytes.
    const std::vector<uint8_t> plain = {kind, 3, 0};
    EXPECT_EQ(0, RunInput(FuzzSystemRows, plain));
    WriteSeed("sysdbrows", "kind" + std::to_string(kind), plain);
    for (uint8_t damage = 0; damage < kDamages; ++damage)
      for (uint8_t field = 0; field < kFields; ++field) {
        // The field and the damage number follow the plain start, then the bytes of that damage.
        // Kind 2, field 1, damage 4 gives 2, 3, 0, 1, 4, 'X', 0xFF, 0xFF; damages 0 and 1 add
        // nothing and stay at five bytes.
        std::vector<uint8_t> input = {kind, 3, 0, field, damage};
        input.insert(input.end(), values[damage].begin(), values[damage].end());
        SCOPED_TRACE("kind " + std::to_string(kind) + " field " + std::to_string(field) + " damage " +
                     std::to_string(damage));
        EXPECT_EQ(0, RunInput(FuzzSystemRows, input));
        // Seeding a single field keeps the corpus small: 42 damaged seeds instead of 252.
        if (field == 1)
          WriteSeed("sysdbrows", "kind" + std::to_string(kind) + "-damage" + std::to_string(damage), input);
      }
  }
}

using TacticalTargetTest = FuzzTargetTest;

// Every entry's sample, as the input of the target makes it, is drawn as an element and as a stored feature
// by the same renderer of its family; the first entry each renderer draws is a seed.
TEST_F(TacticalTargetTest, EveryCatalogueSampleIsDrawnThroughTheTarget) {
  for (bool app6a : {false, true}) {
    // Kept per standard, so a renderer that draws in both gets a seed for each.
    std::set<std::wstring> seeded;
    const size_t count = fuzztactical::TacticalEntryCount(app6a);
    for (size_t i = 0; i < count; ++i) {
      fuzztactical::TacticalInput input;
      // The shift binds tighter than the bitwise or, so i % 4 is moved into the affiliation bits
      // before the standard's flag is joined to it. Successive entries thus cycle through four
      // values; entry 6 gets value 2.
      input.flags = static_cast<uint8_t>((app6a ? fuzztactical::kApp6a : 0) | (i % 4) << fuzztactical::kAffiliationShift);
      input.entry = static_cast<uint16_t>(i);
      // A wind plot needs its speed and direction.
      const auto keys = fuzztactical::TacticalFieldKeys();
      for (const char* key : {"Speed", "Direction", "Name"}) {
        fuzztactical::FieldValue field;
        // A field names its key by position in TacticalFieldKeys, so the distance from the start
        // of the list is the value to store.
        field.key = static_cast<uint8_t>(std::find(keys.begin(), keys.end(), platform::WidenUtf8(key)) - keys.begin());
        field.text = std::string(key) == "Speed" ? "25" : std::string(key) == "Direction" ? "270" : "ALPHA";
        input.fields.push_back(field);
      }
      SCOPED_TRACE(std::string(app6a ? "APP-6A" : "2525B") + " entry " + std::to_string(i));
      // Indexed by the loop's flag: 0 for the element, 1 for the feature.
      std::wstring drawers[2];
      for (bool feature : {false, true}) {
        SCOPED_TRACE(feature ? "feature" : "element");
        // The flag is set and not cleared within the loop, so the element has to be drawn before
        // the feature.
        if (feature) input.flags |= fuzztactical::kFeature;
        const fuzztactical::TacticalDrawing drawing = fuzztactical::DrawTactical(input);
        EXPECT_EQ(S_OK, drawing.built);
        EXPECT_TRUE(drawing.drawn);
        EXPECT_EQ(std::wstring::npos, drawing.drawer.find(L"DefaultRenderer"));
        drawers[feature] = drawing.drawer;
      }
      // Needed beside the comparison below, because two empty names would be equal as well.
      EXPECT_FALSE(drawers[0].empty());
      EXPECT_EQ(drawers[0], drawers[1]);
      // insert reports false for a renderer already seen, so only its first entry goes on to be
      // written.
      if (!seeded.insert(drawers[0]).second) continue;
      // The loop left the feature flag set; the seed is stored as the element input.
      input.flags = static_cast<uint8_t>(input.flags & ~fuzztactical::kFeature);
      // Keeps what follows the last dot, so A.B gives B. Without a dot, rfind gives npos, which
      // plus one wraps to 0 and keeps the whole name.
      const std::wstring drawer = drawers[0].substr(drawers[0].rfind(L'.') + 1);
      WriteSeed("tactical", std::string(app6a ? "app6a-" : "2525b-") + platform::NarrowUtf8(drawer), input.Bytes());
    }
  }
}

// Shapes and values that once took unbounded time or memory or were drawn as if they were sound, through
// both all-graphics renderers; each is a seed.
TEST_F(TacticalTargetTest, HostileShapesAreDrawnInBoundedTimeOrRefusedWithTheReason) {
  using fuzztactical::FieldValue;
  using fuzztactical::VertexEdit;
  // Minus and plus the largest double are each finite, but their difference overflows to infinity,
  // so testing the vertices one at a time for being finite would not reveal the flot case below.
  const double infinity = std::numeric_limits<double>::infinity(), largest = std::numeric_limits<double>::max();
  // The expected result is part of the case, because some of these shapes must be drawn and others
  // refused.
  struct Case {
    const char* name;
    const wchar_t* code;
    fuzztactical::TacticalInput input;
    HRESULT built;
  };
  // Makes an input whose later arguments default to no fields, no flags and a keep of 0, so that
  // each row of the table states only what is unusual about it.
  auto input = [](int8_t view, uint16_t repeat, std::vector<VertexEdit> edits, std::vector<FieldValue> fields = {},
                  uint8_t flags = 0, uint8_t keep = 0) {
    fuzztactical::TacticalInput made;
    made.flags = flags;
    made.view = view;
    made.repeat = repeat;
    made.keep = keep;
    made.edits = std::move(edits);
    made.fields = std::move(fields);
    return made;
  };
  auto text = [](const char* key, const char* value) {
    const auto keys = fuzztactical::TacticalFieldKeys();
    FieldValue field;
    field.key = static_cast<uint8_t>(std::find(keys.begin(), keys.end(), platform::WidenUtf8(key)) - keys.begin());
    field.text = value;
    return field;
  };
  // An edit gives the vertex, the ordinate (0 for x, 1 for y) and the new value. The long front
  // and the ditch without vertices are expected to succeed; the other four must come back as
  // E_INVALIDARG.
  const Case cases[] = {
      {"cold-front-long-tiny-view", L"PFC---", input(-80, 20000, {}), S_OK},
      {"jet-stream-infinite-vertex", L"WJ----", input(0, 0, {{1, 0, infinity}}), E_INVALIDARG},
      {"flot-across-the-largest-numbers", L"GLF---", input(0, 0, {{0, 0, -largest}, {1, 0, largest}}), E_INVALIDARG},
      {"range-fans-infinite-point", L"AXC---", input(0, 0, {{0, 2, infinity}}), E_INVALIDARG},
      // Neither range can be drawn: one reaches beyond half round the earth, the other is no number.
      {"range-fans-huge-ranges", L"AXC---", input(0, 0, {}, {text("Info", "1e308"), text("Info1", "inf")}),
       E_INVALIDARG},
      {"ditch-without-vertices", L"OADC--", input(0, 0, {}, {}, 0, 1), S_OK},
  };
  for (const Case& c : cases) {
    for (bool app6a : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (app6a ? " APP-6A" : " 2525B"));
      // Copied because the table is const and the flags and entry differ between the two
      // standards.
      fuzztactical::TacticalInput in = c.input;
      in.flags = static_cast<uint8_t>(in.flags | (app6a ? fuzztactical::kApp6a : 0));
      // TacticalEntryOf answers the entry count for a code that the catalogue lacks. That is
      // accepted for APP-6A alone; for 2525B the assertion below stops the test.
      const size_t entry = fuzztactical::TacticalEntryOf(app6a, c.code);
      if (app6a && entry == fuzztactical::TacticalEntryCount(app6a)) continue;  // of MIL-STD-2525B alone
      ASSERT_LT(entry, fuzztactical::TacticalEntryCount(app6a));
      in.entry = static_cast<uint16_t>(entry);
      EXPECT_EQ(c.built, fuzztactical::DrawTactical(in).built);
      // Written for one standard only, so the case name needs no prefix to be unique.
      if (!app6a) WriteSeed("tactical", c.name, in.Bytes());
    }
  }
}

// Areas whose vertices have roles, stored as features whose ring runs counter-clockwise (read back turned
// round, remembering the order they were digitised in), by every kind of role; each is a seed.
TEST_F(TacticalTargetTest, AreasStoredCounterClockwiseAreDrawnAsDigitised) {
  using fuzztactical::VertexEdit;
  using Ring = std::vector<std::pair<double, double>>;
  // With y up all three rings run counter-clockwise; the triangle's signed area is +600.
  // Reordering the vertices could make a ring clockwise, and the test would then no longer cover
  // rings that are turned round when read.
  const Ring triangle = {{-20, 15}, {-20, -15}, {20, 0}};
  const Ring fourSided = {{-20, 15}, {-25, -15}, {20, -10}, {15, 15}};
  const Ring fiveSided = {{-20, 15}, {-25, -5}, {0, -15}, {25, -5}, {20, 15}};
  // The ring is held by reference, so the rings above must be declared before the table and live
  // as long as it does.
  struct Case {
    const char* name;
    const wchar_t* code;
    const Ring& ring;
  };
  const Case cases[] = {
      {"breach-counter-clockwise", L"H-----", triangle},
      {"easy-bypass-counter-clockwise", L"BDE---", triangle},
      {"support-by-fire-counter-clockwise", L"OAS---", fourSided},
      {"minefield-gap-counter-clockwise", L"OFG---", fourSided},
      {"bridgehead-counter-clockwise", L"SLB---", fiveSided},
      {"battle-position-counter-clockwise", L"DAB---", fiveSided},
      {"group-of-targets-counter-clockwise", L"AS----", fiveSided},
      {"uxo-area-counter-clockwise", L"OU----", fiveSided},
      {"storm-wind-area-counter-clockwise", L"WSTSWA", fiveSided},
  };
  const auto keys = fuzztactical::TacticalFieldKeys();
  fuzztactical::FieldValue name;
  name.key = static_cast<uint8_t>(std::find(keys.begin(), keys.end(), std::wstring(L"Name")) - keys.begin());
  name.text = "ALPHA";
  for (const Case& c : cases) {
    for (bool app6a : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (app6a ? " APP-6A" : " 2525B"));
      const size_t entry = fuzztactical::TacticalEntryOf(app6a, c.code);
      if (entry == fuzztactical::TacticalEntryCount(app6a)) continue;  // of one standard alone
      fuzztactical::TacticalInput input;
      input.flags = static_cast<uint8_t>(fuzztactical::kFeature | (app6a ? fuzztactical::kApp6a : 0));
      input.entry = static_cast<uint16_t>(entry);
      // keep holds the number of vertices plus one: the triangle gives 4, and the 1 of
      // ditch-without-vertices above means none.
      input.keep = static_cast<uint8_t>(c.ring.size() + 1);
      // Two edits for each vertex, x then y, replace the sample's position by the ring's; the
      // triangle makes six.
      for (size_t i = 0; i < c.ring.size(); ++i) {
        input.edits.push_back(VertexEdit{static_cast<uint16_t>(i), 0, c.ring[i].first});
        input.edits.push_back(VertexEdit{static_cast<uint16_t>(i), 1, c.ring[i].second});
      }
      input.fields.push_back(name);
      const fuzztactical::TacticalDrawing drawing = fuzztactical::DrawTactical(input);
      EXPECT_EQ(S_OK, drawing.built);
      EXPECT_TRUE(drawing.drawn);
      // Both standards can write a seed for the same case here, so the prefix keeps one from
      // replacing the other.
      WriteSeed("tactical", std::string(app6a ? "app6a-" : "2525b-") + c.name, input.Bytes());
    }
  }
}

// The class identifiers that the registry names with the library's file.
std::vector<CLSID> ClassesOf(const fs::path& library) {
  // Finds the classes by walking the keys under CLSID and comparing each one's in-process server
  // with the library. If the CLSID key cannot be opened, the list is empty.
  std::vector<CLSID> classes;
  HKEY root = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID", 0, KEY_READ, &root) != ERROR_SUCCESS) return classes;
  for (DWORD i = 0;; ++i) {
    wchar_t name[64];
    // RegEnumKeyExW replaces the length with that of the name it returned, so it is set again on
    // every round. The buffer has ample room for the 38 characters of a braced identifier.
    DWORD length = 64;
    if (RegEnumKeyExW(root, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    std::wstring server;
    if (!platform::ReadRegistryText(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + name + L"\\InprocServer32").c_str(),
                                    nullptr, &server))
      continue;
    std::error_code ec;
    CLSID clsid{};
    // equivalent compares the files and not the spelling of their paths, so a link or a relative
    // path still matches. With the error code it answers false for a server file that does not
    // exist, where the other overload would throw.
    if (fs::equivalent(fs::path(platform::NarrowUtf8(server)), library, ec) && SUCCEEDED(CLSIDFromString(name, &clsid)))
      classes.push_back(clsid);
  }
  RegCloseKey(root);
  return classes;
}

// Works from the registry towards the table, the opposite way to the round-trip tests, which see
// only classes already listed.
TEST_F(StreamTargetTest, EveryPersistableClassOfTheBuiltLibrariesHasARow) {
  for (const char* library : kProductLibraries) {
    if (!fs::exists(testsupport::LibraryPath(library))) continue;
    fuzzsupport::UseLibraries({library});
    for (const CLSID& clsid : ClassesOf(testsupport::LibraryPath(library))) {
      CComPtr<IUnknown> object;
      // Classes that cannot be created on their own are passed over, as are those below with
      // neither persistence interface; the rest must be listed.
      if (FAILED(platform::CreateAndRun(clsid, IID_IUnknown, reinterpret_cast<void**>(&object))) || !object) continue;
      if (!CComQIPtr<IPersistStream>(object) && !CComQIPtr<IPersistVariant>(object)) continue;
      const bool listed = std::any_of(kPersistableClasses, kPersistableClasses + kPersistableClassCount,
                                      [&](const PersistableClass& row) { return *row.clsid == clsid; });
      wchar_t text[40];
      StringFromGUID2(clsid, text, 40);
      // ProgIDFromCLSID allocates the text and the caller frees it, so it is copied into name
      // first. CoTaskMemFree accepts the null left when a class has no such name.
      LPOLESTR progId = nullptr;
      std::wstring name = SUCCEEDED(ProgIDFromCLSID(clsid, &progId)) && progId ? progId : L"";
      CoTaskMemFree(progId);
      EXPECT_TRUE(listed) << library << " class " << platform::NarrowUtf8(text) << " " << platform::NarrowUtf8(name)
                          << " persists itself: add its row to tests/fuzz/PersistableClasses.cpp";
    }
  }
  // Drops any error object that the failed creations left on this thread, so that a later test
  // does not find it.
  SetErrorInfo(0, nullptr);
}

}  // namespace
