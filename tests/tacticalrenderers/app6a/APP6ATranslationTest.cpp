// The APP-6A renderer over a translation table of the test's own, in which a graphic of a child has an APP-6A
// counterpart of another coding scheme, category and function code: the child's catalogue row is shown in
// its APP-6A form, an APP-6A identifier of it finds the child, its sample element is made by the child in
// 2525B and handed out in APP-6A, and an element of it is drawn by the child as the 2525B graphic.
#include <filesystem>
#include <string>

#include "sysdb/generator/Database.h"
#include "sysdb/generator/GdbWriter.h"
#include "sysdb/generator/Schema.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tacticalrenderers/app6a/APP6ATestSupport.h"

namespace c2generaltest {
namespace {

// The test's translation row: the phase line of the general command-and-control lines and its APP-6A form.
constexpr char kMILSTDRow[] = "G*G*GLP---*****";
constexpr char kAPP6ARow[] = "W*Q*PHASEL*****";

// A home of its own for the core library: a copy of the built library with a system database holding only the
// test's translation row, registered with the renderer library and the host in a registry of its own. The
// copy is a module of its own, so its translation tables are its own. Made once per program.
class TranslationHome {
 public:
  TranslationHome() {
    const std::filesystem::path home = m_directory.Path() / "home";
    std::filesystem::create_directory(home);
    std::filesystem::copy_file(testsupport::LibraryPath("quolcore2.so"), home / "quolcore2.so");
    const sysdb::Schema schema = sysdb::Schema::Load(QUOL_SOURCE_DIR "/sysdb/schema.txt");
    sysdb::Database database;
    const sysdb::TableDef& table = schema.CoreTable(110);
    database.AddTable(table);
    database.Append(table.name, {{schema.CoreString(111).c_str(), kMILSTDRow}, {schema.CoreString(112).c_str(), kAPP6ARow}});
    sysdb::GdbWriter::Write(database, (home / "quolCore.gdb").string());
    m_registry = m_directory.Path() / "registry";
    Use();
    for (const char* library : {"hostdata.so", "hostgeometry.so", "hostdisplay.so", "hostgeodatabase.so",
                                "quoltacticalrenderers2.so"})
      EXPECT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath(library))) << library;
    EXPECT_EQ(S_OK, testsupport::RegisterLibrary(home / "quolcore2.so"));
  }
  void Use() const { setenv("QUOL_REGISTRY", m_registry.c_str(), 1); }

 private:
  testsupport::TempDirectory m_directory;
  std::filesystem::path m_registry;
};

class APP6ATranslationTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    static const TranslationHome home;
    home.Use();
    renderer = Renderer(CLSID_TacticalGraphicAPP6ARenderer);
    all = renderer;
    ASSERT_TRUE(all);
  }
  static std::wstring SchemeOf(IGraphicDef* row) {
    CComBSTR scheme;
    IGraphicDef2Ptr(row)->get_CodingScheme(&scheme);
    return std::wstring(scheme.m_str, scheme.Length());
  }
  static std::wstring CategoryOf(IGraphicDef* row) {
    CComBSTR category;
    IGraphicDef2Ptr(row)->get_Category(&category);
    return std::wstring(category.m_str, category.Length());
  }

  ICacheRendererPtr renderer;
  ITacticalGraphicAPP6ARendererPtr all;
};

TEST_F(APP6ATranslationTest, AChildsRowIsShownInItsAPP6AForm) {
  EXPECT_FALSE(DefinitionOf(renderer, L"GLP---")) << "no row in the 2525B form";
  IGraphicDefPtr row = DefinitionOf(renderer, L"PHASEL");
  ASSERT_TRUE(row);
  EXPECT_EQ(L"W", SchemeOf(row));
  EXPECT_EQ(L"Q", CategoryOf(row));
  // The child's own row object, rewritten: the identifier search finds the child with it.
  ITacticalGraphicRenderer* child = nullptr;
  IGraphicDef* found = nullptr;
  SHORT type = 0;
  VARIANT_BOOL known = VARIANT_FALSE;
  ASSERT_EQ(S_OK, all->CanRenderSymbolID(CComBSTR(L"WFQPPHASEL----X"), &type, &child, &found, &known));
  ITacticalGraphicRendererPtr holder(child, false);
  IGraphicDefPtr held(found, false);
  EXPECT_EQ(VARIANT_TRUE, known);
  ASSERT_TRUE(holder);
  EXPECT_FALSE(platform::IsSameObject(holder, renderer)) << "a child draws it";
  EXPECT_TRUE(platform::IsSameObject(held, row));
  EXPECT_EQ(vexoGeometryPolyline, type);
}

TEST_F(APP6ATranslationTest, AChildsSampleIsMadeIn2525BAndHandedOutInAPP6A) {
  const auto [identifier, shape] = SampleOf(renderer, L"PHASEL");
  ASSERT_EQ(15u, identifier.size());
  EXPECT_EQ(L'W', identifier[0]);
  EXPECT_EQ(L'F', identifier[1]) << "the affiliation asked for";
  EXPECT_EQ(L'Q', identifier[2]);
  EXPECT_EQ(L"PHASEL", identifier.substr(4, 6));
  // The child's sample of a phase line.
  ASSERT_TRUE(shape);
  vexoGeometryType kind = vexoGeometryNull;
  shape->get_GeometryType(&kind);
  EXPECT_EQ(vexoGeometryPolyline, kind);
  EXPECT_LE(2u, VerticesOf(shape).size());
  // The row itself keeps its APP-6A form.
  EXPECT_EQ(L"W", SchemeOf(DefinitionOf(renderer, L"PHASEL")));
}

TEST_F(APP6ATranslationTest, AnAPP6AElementIsDrawnByTheChildAsItsCounterpartAndKeepsItsIdentifier) {
  const std::wstring id = L"WHQPPHASEL----X";
  ITacticalElementPtr element = Element(id, Polyline({{-20, 0}, {20, 0}}), Texts(L"BLUE"));
  EXPECT_TRUE(Accepts(renderer, element));
  // Labels as attribute texts: the test's database has no glyphs.
  const Built built = Build(renderer, element, 2, 1, true);
  ASSERT_EQ(S_OK, built.result);
  ITacticalGraphicRendererPtr drawer;
  ITacticalGraphicPtr(built.graphic)->get_Renderer(&drawer);
  CLSID clsid{};
  IClassIDPtr(drawer)->GetCLSID(&clsid);
  EXPECT_EQ(CLSID_Lines2525B, clsid) << "the general lines draw it";
  ASSERT_EQ(1, built.set.GeometryCount());
  ExpectParts({{{-20, 0}, {20, 0}}}, built.set.Geometry(0));
  EXPECT_EQ(2u, CountOf(built.texts, L"PL BLUE")) << "labelled as a phase line";
  CComBSTR held;
  element->get_MessageString(&held);
  EXPECT_EQ(id, std::wstring(held.m_str, held.Length())) << "the element holds its APP-6A identifier again";
}

}  // namespace
}  // namespace c2generaltest
