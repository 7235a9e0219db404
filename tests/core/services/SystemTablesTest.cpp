/*
 * Checks how rows of the system tables become the services' shared renderers, rule lists and
 * callback names. Each test builds a database in memory, writes it to the home directory and then
 * calls the loading method of InternalHelper. The database has to be written before that call,
 * because the results are kept in static members and reused. Renderer tests count the objects made
 * through registered test classes, and rule and callback tests read the static members directly.
 */
#include "core/services/InternalHelper.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/Registrar.h"
#include "platform/atl/RegistryScript.h"
#include "quolcore2_strings.h"
#include "tests/core/services/RendererFakes.h"
#include "tests/core/services/ServicesTest.h"

// Renderer classes of this test program: one named by its class identifier, one by its ProgID.
#define BRACED_RENDERER_ID "{CC1687BC-9F78-45F1-85E9-0CE57A36FC51}"
#define PROGID_RENDERER_ID "{89EB6644-109A-4FA9-AABF-2863843BB9E3}"
// These digits repeat those of the braced macros above. The macros go into table rows and the
// script, these into the registrations, so both have to change together.
QUOL_CLASS_ID(BracedRenderer, "CC1687BC-9F78-45F1-85E9-0CE57A36FC51");
QUOL_CLASS_ID(ProgIdRenderer, "89EB6644-109A-4FA9-AABF-2863843BB9E3");

namespace {

using coretest::FakeRenderer;
using coretest::FixtureDatabase;
using coretest::RendererClass;
using namespace quolcore2_strings;

constexpr char kProgIdScript[] = QUOL_CLASS_SCRIPT("Areas2525B", PROGID_RENDERER_ID, "vexoMarvenn.Areas2525B");

class SystemTablesTest : public coretest::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // A skip in the base SetUp ends only that function, so it has to be asked for here before
    // going on.
    if (IsSkipped()) return;
    ASSERT_EQ(S_OK, platform::RunRegistryScript(kProgIdScript, true, {{L"Module", L"unused.so"}, {L"OLEMISC", L"0"}}));
  }
  void Write(const FixtureDatabase& db) { db.Write(Home() / "quolCore.gdb"); }

  // The renderers of the process-wide array, as test renderers (null for an empty element).
  std::vector<FakeRenderer*> Renderers() {
    CComPtr<IArray> array;
    EXPECT_EQ(S_OK, InternalHelper::GetTacticalGraphicRenderers(&array));
    std::vector<FakeRenderer*> result;
    LONG count = 0;
    array->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IUnknown> element;
      array->get_Element(i, &element);
      // Gives null both for an empty element and for an object without this interface.
      CComQIPtr<ICacheRenderer> renderer(element);
      // The downcast is valid only because the renderer classes that these tests register make
      // FakeRenderer objects; another class in the table would break it.
      result.push_back(renderer ? static_cast<FakeRenderer*>(renderer.p) : nullptr);
    }
    return result;
  }

  RendererClass m_braced{CLSID_BracedRenderer};
  RendererClass m_progId{CLSID_ProgIdRenderer};
};

TEST_F(SystemTablesTest, TheRendererArrayFollowsTheTableRows) {
  FixtureDatabase db;
  db.AddCoreTable(kRendererTable);
  // Four rows give four elements, so element and row numbers agree. Flag 0 becomes VARIANT_FALSE
  // and -1 becomes VARIANT_TRUE; the unregistered class and the row without a class leave null
  // elements instead of being dropped.
  db.Content().Append("TacticalRenderers", {{"RendererClass", BRACED_RENDERER_ID}, {"IsEnabled", int64_t{0}}});
  db.Content().Append("TacticalRenderers", {{"RendererClass", "vexoMarvenn.Areas2525B"}, {"IsEnabled", int64_t{-1}}});
  db.Content().Append("TacticalRenderers", {{"RendererClass", "vexoMarvenn.NotRegistered"}, {"IsEnabled", int64_t{-1}}});
  db.Content().Append("TacticalRenderers", {{"IsEnabled", int64_t{-1}}});
  Write(db);

  std::vector<FakeRenderer*> renderers = Renderers();
  ASSERT_EQ(4u, renderers.size());
  // Fatal on purpose, because both pointers are used below.
  ASSERT_TRUE(renderers[0] && renderers[1]);
  EXPECT_EQ(1, m_braced.Created());
  EXPECT_EQ(1, m_progId.Created());
  EXPECT_EQ(VARIANT_FALSE, renderers[0]->m_enabled);
  EXPECT_EQ(VARIANT_TRUE, renderers[1]->m_enabled);
  EXPECT_EQ(nullptr, renderers[2]);
  EXPECT_EQ(nullptr, renderers[3]);
}

TEST_F(SystemTablesTest, WithoutTheEnabledFieldRenderersKeepTheirDefault) {
  FixtureDatabase db;
  sysdb::TableDef def = db.Schema().CoreTable(kRendererTable);
  def.fields.pop_back();  // the enabled field
  db.Content().AddTable(def);
  db.Content().Append("TacticalRenderers", {{"RendererClass", BRACED_RENDERER_ID}});
  Write(db);
  std::vector<FakeRenderer*> renderers = Renderers();
  ASSERT_EQ(1u, renderers.size());
  ASSERT_TRUE(renderers[0]);
  // The value a fake starts with is still there, so no flag was set at all, which differs from
  // being set to off.
  EXPECT_EQ(FakeRenderer::kUnset, renderers[0]->m_enabled);
}

TEST_F(SystemTablesTest, WithoutTheClassFieldTheArrayIsEmpty) {
  FixtureDatabase db;
  sysdb::TableDef def = db.Schema().CoreTable(kRendererTable);
  def.fields.erase(def.fields.begin());  // the class field
  db.Content().AddTable(def);
  // The table does have a row. Without the class field it gives no element, whereas a row that
  // merely lacks a class value gives a null one.
  db.Content().Append("TacticalRenderers", {{"IsEnabled", int64_t{-1}}});
  Write(db);
  EXPECT_TRUE(Renderers().empty());
}

TEST_F(SystemTablesTest, ReleasedRenderersAreReadAgain) {
  FixtureDatabase db;
  db.AddCoreTable(kRendererTable);
  db.Content().Append("TacticalRenderers", {{"RendererClass", BRACED_RENDERER_ID}, {"IsEnabled", int64_t{-1}}});
  Write(db);
  CComPtr<IArray> first;
  InternalHelper::GetTacticalGraphicRenderers(&first);
  InternalHelper::ReleaseTacticalGraphicRenderers();
  CComPtr<IArray> second;
  InternalHelper::GetTacticalGraphicRenderers(&second);
  // `first` is still held here, so the second array cannot get the same address by chance and the
  // comparison is meaningful.
  EXPECT_NE(first, second);
  EXPECT_EQ(2, m_braced.Created());
  LONG count = 0;
  first->get_Count(&count);
  EXPECT_EQ(1, count);  // the array handed out before stays as it was
}

// Holds three stacking rules that differ in srLoad: RuleA has 1, RuleB has 0 and the braced class
// has 2. Only RuleB is expected to be left out, so any value but 0 among these loads the rule.
// Leaving out the leadering table gives a database on which LoadRules fails halfway.
FixtureDatabase RuleDatabase(bool withLeaderingTable) {
  FixtureDatabase db;
  db.AddCoreTable(kStackingRuleTable);
  db.Content().Append("StackingRules", {{"srClass", "vexoMarvenn.RuleA"}, {"srLoad", int64_t{1}}, {"srIsOn", int64_t{-1}}});
  db.Content().Append("StackingRules", {{"srClass", "vexoMarvenn.RuleB"}, {"srLoad", int64_t{0}}, {"srIsOn", int64_t{-1}}});
  db.Content().Append("StackingRules", {{"srClass", BRACED_RENDERER_ID}, {"srLoad", int64_t{2}}, {"srIsOn", int64_t{0}}});
  if (withLeaderingTable) {
    db.AddCoreTable(kLeaderingRuleTable);
    db.Content().Append("LeaderingRules",
                        {{"lrClass", "vexoMarvenn.LeaderRule"}, {"lrLoad", int64_t{1}}, {"lrIsOn", int64_t{-1}}});
  }
  return db;
}

std::vector<std::wstring> Texts(const std::vector<CComBSTR>& texts) {
  std::vector<std::wstring> result;
  for (const CComBSTR& text : texts) result.push_back(coretest::Text(text));
  return result;
}

TEST_F(SystemTablesTest, TheRuleTablesAreReadOnce) {
  Write(RuleDatabase(true));
  EXPECT_EQ(S_OK, InternalHelper::LoadRules());
  EXPECT_EQ(VARIANT_TRUE, InternalHelper::s_bRulesLoaded);
  // The class and flag lists run in parallel. RuleB is missing from both, so the braced class in
  // second place still meets its own flag, VARIANT_FALSE.
  EXPECT_EQ((std::vector<std::wstring>{L"vexoMarvenn.RuleA", L"" BRACED_RENDERER_ID}),
            Texts(InternalHelper::s_saStackRuleProgIDs));
  EXPECT_EQ((std::vector<VARIANT_BOOL>{VARIANT_TRUE, VARIANT_FALSE}), InternalHelper::s_saStackRuleEnableds);
  EXPECT_EQ(std::vector<std::wstring>{L"vexoMarvenn.LeaderRule"}, Texts(InternalHelper::s_saLeaderRuleProgIDs));
  EXPECT_EQ(std::vector<VARIANT_BOOL>{VARIANT_TRUE}, InternalHelper::s_saLeaderRuleEnableds);

  // With the workspace released and the files deleted, the next LoadRules can return S_OK only by
  // keeping what it has already read.
  InternalHelper::s_ipWorkspace.Release();
  std::filesystem::remove_all(Home() / "quolCore.gdb");
  EXPECT_EQ(S_OK, InternalHelper::LoadRules());
  EXPECT_EQ(2u, InternalHelper::s_saStackRuleProgIDs.size());
}

TEST_F(SystemTablesTest, AMissingRuleTableFailsAndLeavesTheRulesUnread) {
  Write(RuleDatabase(false));
  EXPECT_EQ(E_POINTER, InternalHelper::LoadRules());
  EXPECT_EQ(VARIANT_FALSE, InternalHelper::s_bRulesLoaded);
  // The flag stayed off, so this call reads the stacking rules a second time before it fails
  // again.
  EXPECT_EQ(E_POINTER, InternalHelper::LoadRules());
  EXPECT_EQ(2u, InternalHelper::s_saStackRuleProgIDs.size());  // not appended twice
}

TEST_F(SystemTablesTest, WithoutADatabaseRulesAndCallbacksStayUnread) {
  // S_FALSE is a success code, so a caller that tests only for failure would take the rules as
  // read; the loaded flags tell the difference.
  EXPECT_EQ(S_FALSE, InternalHelper::LoadRules());
  EXPECT_EQ(VARIANT_FALSE, InternalHelper::s_bRulesLoaded);
  EXPECT_EQ(S_FALSE, InternalHelper::LoadCallbacks());
  EXPECT_EQ(VARIANT_FALSE, InternalHelper::s_bCallbacksLoaded);
}

TEST_F(SystemTablesTest, TheLastCallbackRowWins) {
  FixtureDatabase db;
  db.AddCoreTable(kCallbackTable);
  db.Content().Append("Callbacks", {{"FECallback", "vexoMarvenn.FirstFE"}, {"TGCallback", "vexoMarvenn.FirstTG"}});
  // This row has no TGCallback. The last row replaces both names, so the missing value clears
  // FirstTG instead of leaving it in place.
  db.Content().Append("Callbacks", {{"FECallback", "vexoMarvenn.LastFE"}});
  Write(db);
  EXPECT_EQ(S_OK, InternalHelper::LoadCallbacks());
  EXPECT_EQ(VARIANT_TRUE, InternalHelper::s_bCallbacksLoaded);
  EXPECT_EQ(L"vexoMarvenn.LastFE", coretest::Text(InternalHelper::s_sFECallbackProgID));
  EXPECT_EQ(L"", coretest::Text(InternalHelper::s_sTGCallbackProgID));
}

}  // namespace
