// The echelon ordering of a leader's graphics, on test-only leaders, stacks and units named through real
// force elements and through features.
#include <filesystem>

#include "core/services/InternalHelper.h"
#include "platform/ModuleLoader.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComVariant.h"
#include "tests/core/drawing/OrderingFakes.h"
#include "tests/core/services/RowFakes.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"

namespace drawingtest {
namespace {

using Labels = std::vector<std::string>;

// Each test builds test-only units with identifiers of its choice, puts them in an OrderLeader in
// a known order, sorts it through InternalHelper and compares the labels read back. Position 11 of
// an identifier carries the headquarters letter and position 12 the echelon, so SFGPUCI---AF--- is
// a headquarters of echelon F. The units are locals declared before the leader that holds them, so
// they outlive it.
class EchelonOrderingTest : public testsupport::RegistryTest {
 protected:
  // The force elements and property sets are created by class identifier, so their classes have to
  // be registered before a test body runs.
  void SetUp() override {
    RegistryTest::SetUp();
    Register({"hostdata.so", "hostgeometry.so", "quolcore2.so"});
  }
  // Done once for the suite, not for each test. Until the resource instance is set, the sort by
  // parents has no Name and Parent keys to look units up by.
  static void SetUpTestSuite() {
    // The name and parent keys are string resources of the core library.
    s_core = LoadLibraryW(testsupport::LibraryPath("quolcore2.so").wstring().c_str());
    platform::ThisModule().SetResourceInstance(s_core);
  }
  // The resource instance is reset before the library is freed, so that the module is not left
  // with the handle of an unloaded library.
  static void TearDownTestSuite() {
    platform::ThisModule().SetResourceInstance(nullptr);
    FreeLibrary(s_core);
  }

  // A force element whose properties name a unit and its parent (none given: left empty).
  static CComPtr<IForceElement> Element(const wchar_t* name, const wchar_t* parent) {
    IForceElementPtr element(CLSID_ForceElement);
    CComPtr<IPropertySet> properties;
    element->get_PropertySet(&properties);
    if (name) properties->SetProperty(CComBSTR(L"Name"), CComVariant(name));
    if (parent) properties->SetProperty(CComBSTR(L"Parent"), CComVariant(parent));
    // The returned pointer takes a reference of its own, so the element survives the release made
    // by the local smart pointer on return.
    return CComPtr<IForceElement>(element.GetInterfacePtr());
  }

  // Members go straight into the leader's list, not through its Add, so the clears and the line
  // end that a test checks afterwards come from the sort alone.
  static void Fill(OrderLeader& leader, std::initializer_list<ICachedGraphic*> graphics) {
    for (ICachedGraphic* graphic : graphics) {
      graphic->AddRef();
      leader.members.push_back(graphic);
    }
  }

  // Static because the suite-wide set-up and tear-down, which have no fixture object, share it.
  static HMODULE s_core;
};

HMODULE EchelonOrderingTest::s_core = nullptr;

TEST_F(EchelonOrderingTest, HeadquartersAndEchelonAreReadFromTheIdentifier) {
  struct Case {
    const wchar_t* identifier;
    bool headquarters;
    int echelon;
  };
  // A to D mark a headquarters; E, F, the asterisk, the dash and a lower-case a do not. The
  // echelon is returned as the bare character, so a dash gives '-'. An identifier of ten
  // characters ends before both positions and gives false and 0.
  const Case cases[] = {
      {L"SFGPUCI---A----", true, '-'},  {L"SFGPUCI---BF---", true, 'F'}, {L"SFGPUCI---CE---", true, 'E'},
      {L"SFGPUCI---DM---", true, 'M'},  {L"SFGPUCI---EF---", false, 'F'}, {L"SFGPUCI---FA---", false, 'A'},
      {L"SFGPUCI----*---", false, '*'}, {L"SFGPUCI---", false, 0},         {L"SFGPUCI---a----", false, '-'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.identifier).c_str());
    OrderUnit unit("unit", c.identifier);
    EXPECT_EQ(c.headquarters, InternalHelper::IsHQ(&unit));
    EXPECT_EQ(c.echelon, InternalHelper::EchelonType(&unit));
  }
  // A missing graphic is answered like an identifier that is too short, without an error.
  EXPECT_FALSE(InternalHelper::IsHQ(nullptr));
  EXPECT_EQ(0, InternalHelper::EchelonType(nullptr));
}

// A larger echelon has a higher character code, and the expected order follows the codes
// downwards: A is 65, - is 45, * is 42 and a missing echelon is 0. The headquarters mark outranks
// the echelon, so a headquarters of echelon D comes before a plain unit of echelon I.
TEST_F(EchelonOrderingTest, HeadquartersComeFirstThenLargerEchelons) {
  OrderUnit team("team", L"SFGPUCI----A---"), battalion("battalion", L"SFGPUCI----F---");
  OrderUnit platoon("platoon", L"SFGPUCI----D---"), platoonHQ("platoon HQ", L"SFGPUCI---AD---");
  OrderUnit division("division", L"SFGPUCI----I---"), none("no echelon", L"SFGPUCI---");
  OrderUnit dash("dash", L"SFGPUCI--------"), star("star", L"SFGPUCI----*---");
  struct Case {
    const char* name;
    std::vector<ICachedGraphic*> group;
    bool ascending;
    Labels expected;
  };
  const Case cases[] = {
      {"by echelon", {&team, &battalion, &platoon}, true, {"battalion", "platoon", "team"}},
      {"reversed", {&team, &battalion, &platoon}, false, {"team", "platoon", "battalion"}},
      {"a headquarters before a larger unit", {&division, &platoonHQ}, true, {"platoon HQ", "division"}},
      {"letters, then - and *, then nothing", {&none, &star, &team, &dash}, true, {"team", "dash", "star", "no echelon"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderLeader leader;
    // Fill takes an initializer list, which a vector cannot become, so the members are added one
    // at a time.
    for (ICachedGraphic* graphic : c.group) Fill(leader, {graphic});
    InternalHelper::SortGroupByEchelons(static_cast<IGraphicGroup*>(&leader), c.ascending);
    EXPECT_EQ(c.expected, leader.Labels());
    // The sort empties the group once and refills it, and does not move members within it.
    EXPECT_EQ(1, leader.clears);
  }
}

// Members of equal rank come out in the reverse of the order the group held them in, whichever that was; a
// descending sort gives them back in group order.
TEST_F(EchelonOrderingTest, MembersOfEqualRankComeInTheReverseOfTheirGroupOrder) {
  // The two identifiers differ in other characters, but neither marks a headquarters and both have
  // echelon E, so they tie.
  OrderUnit first("first", L"SFGPUCI----E---"), second("second", L"SHGPUCA----E---");
  OrderUnit larger("larger", L"SFGPUCI----G---");
  struct Case {
    const char* name;
    std::vector<ICachedGraphic*> group;
    bool ascending;
    Labels expected;
  };
  // In the first case G ranks above E, so larger leads, and the tied pair held as first, second
  // comes out as second, first. The descending case is the exact mirror of that result, which puts
  // the tied pair back in group order.
  const Case cases[] = {
      {"first before second", {&first, &larger, &second}, true, {"larger", "second", "first"}},
      {"second before first", {&second, &first, &larger}, true, {"larger", "first", "second"}},
      {"descending", {&first, &larger, &second}, false, {"first", "second", "larger"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderLeader leader;
    for (ICachedGraphic* graphic : c.group) Fill(leader, {graphic});
    InternalHelper::SortGroupByEchelons(static_cast<IGraphicGroup*>(&leader), c.ascending);
    EXPECT_EQ(c.expected, leader.Labels());
  }
}

// The stack takes the rank of the brigade it currently shows, H, and so passes the company (E) and
// the team (A). The empty stack has no current graphic to take a rank from and falls behind even
// the lowest letter.
TEST_F(EchelonOrderingTest, AStackSortsByItsCurrentGraphicAndAnEmptyStackLast) {
  OrderUnit company("company", L"SFGPUCI----E---"), brigade("brigade", L"SFGPUCI----H---");
  OrderUnit team("team", L"SFGPUCI----A---");
  OrderStack stack("stack of a brigade", &brigade), empty("empty stack");
  OrderLeader leader;
  Fill(leader, {&empty, &company, &stack, &team});
  InternalHelper::SortGroupByEchelons(static_cast<IGraphicGroup*>(&leader), true);
  EXPECT_EQ((Labels{"stack of a brigade", "company", "team", "empty stack"}), leader.Labels());
}

TEST_F(EchelonOrderingTest, TheLeaderLineKeepsItsEndAndAnEmptyLeaderStaysEmpty) {
  OrderUnit a("a", L"SFGPUCI----A---"), b("b", L"SFGPUCI----B---");
  for (bool parents : {false, true}) {
    SCOPED_TRACE(parents ? "by parents" : "by echelons");
    OrderLeader leader;
    Fill(leader, {&a, &b});
    if (parents) InternalHelper::SortGroupByParentEchelons(static_cast<IGraphicGroup*>(&leader), true);
    else InternalHelper::SortGroupByEchelons(static_cast<IGraphicGroup*>(&leader), true);
    // Refilling the group goes through Add, which can move the end of the leader line. The sort
    // therefore has to keep the end from before the clearing and put it back after the last member
    // is added.
    EXPECT_EQ((std::array<double, 2>{10, 20}), leader.End()) << "not the (2, 2) of the first Add";

    // With no members there is nothing to add back, yet the end must still come through unchanged,
    // here in descending order.
    OrderLeader empty;
    if (parents) InternalHelper::SortGroupByParentEchelons(static_cast<IGraphicGroup*>(&empty), false);
    else InternalHelper::SortGroupByEchelons(static_cast<IGraphicGroup*>(&empty), false);
    EXPECT_TRUE(empty.members.empty());
    EXPECT_EQ((std::array<double, 2>{10, 20}), empty.End());
  }
}

TEST_F(EchelonOrderingTest, AGroupThatIsNoLeaderRaisesAndStaysAsItWas) {
  OrderUnit a("a", L"SFGPUCI----A---"), b("b", L"SFGPUCI----F---");
  // The false argument gives this leader a geometry that is no line, so there is no line end for
  // the sort to keep.
  OrderLeader pointed(false);
  Fill(pointed, {&a, &b});
  drawingtest::TestGraphic plain(0, 0, 1, 1);  // a cached graphic, no group
  struct Case {
    const char* name;
    IUnknown* group;
  };
  // Each case fails a different precondition: a pointer at all, the group interface, and a line as
  // geometry. All three are raised as E_POINTER.
  const Case cases[] = {
      {"no group", nullptr},
      {"no graphic group", static_cast<ICachedGraphic*>(&plain)},
      {"geometry that is no line", static_cast<IGraphicGroup*>(&pointed)},
  };
  for (const Case& c : cases) {
    for (bool parents : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (parents ? ", by parents" : ""));
      try {
        if (parents) InternalHelper::SortGroupByParentEchelons(c.group, true);
        else InternalHelper::SortGroupByEchelons(c.group, true);
        ADD_FAILURE() << "nothing raised";
      } catch (const ComError& error) {
        EXPECT_EQ(E_POINTER, error.Error());
      }
    }
  }
  // The preconditions are checked before the group is cleared. Were the order the other way round,
  // a refused sort would leave the leader without its members.
  EXPECT_EQ(0, pointed.clears);
  EXPECT_EQ((Labels{"a", "b"}), pointed.Labels());
}

// By echelon alone the order is 1, 2, 4, 3: headquarters first, H before F, then the tied
// companies reversed. Regrouping by parent puts company 4 directly behind its brigade, ahead of
// battalion 2, which is followed by its own company 3.
TEST_F(EchelonOrderingTest, EachHeadquartersIsFollowedByItsUnitsAndSubordinateHeadquarters) {
  // Brigade HQ 1; battalion HQ 2 under 1; company 3 under 2; company 4 under 1.
  OrderUnit brigade("1", L"SFGPUCI---AH---"), battalion("2", L"SFGPUCI---AF---");
  OrderUnit company3("3", L"SFGPUCI----E---"), company4("4", L"SFGPUCI----E---");
  brigade.NameByElement(Element(L"1", L""));
  battalion.NameByElement(Element(L"2", L"1"));
  company3.NameByElement(Element(L"3", L"2"));
  company4.NameByElement(Element(L"4", L"1"));
  OrderLeader leader;
  Fill(leader, {&company3, &battalion, &company4, &brigade});
  InternalHelper::SortGroupByParentEchelons(static_cast<IGraphicGroup*>(&leader), true);
  EXPECT_EQ((Labels{"1", "4", "2", "3"}), leader.Labels());
  // This sorts the leader that the first call has already ordered. Descending is the full mirror
  // of the ascending result, so units now stand before their headquarters.
  InternalHelper::SortGroupByParentEchelons(static_cast<IGraphicGroup*>(&leader), false);
  EXPECT_EQ((Labels{"3", "2", "4", "1"}), leader.Labels());
  EXPECT_EQ((std::array<double, 2>{10, 20}), leader.End());
}

TEST_F(EchelonOrderingTest, NamesComeFromTheFeatureThroughTheFieldNameSet) {
  // The keys map to the fields UNIT and HIGHER of the features.
  IPropertySetPtr fieldNames(CLSID_PropertySet);
  // The features have no columns called Name or Parent, so a unit's names can be found only
  // through this mapping.
  fieldNames->SetProperty(CComBSTR(L"Name"), CComVariant(L"UNIT"));
  fieldNames->SetProperty(CComBSTR(L"Parent"), CComVariant(L"HIGHER"));
  auto feature = [](const wchar_t* unit, const wchar_t* higher) {
    return coretest::FakeFeature::Make({{L"UNIT", L"", CComVariant(unit)}, {L"HIGHER", L"", CComVariant(higher)}});
  };
  OrderUnit headquarters("A", L"SFGPUCI---AF---"), other("B", L"SFGPUCI---AG---");
  OrderUnit child("a1", L"SFGPUCI----D---"), stranger("b1", L"SFGPUCI----E---");
  headquarters.NameByFeature(feature(L"A", L""), fieldNames);
  other.NameByFeature(feature(L"B", L""), fieldNames);
  child.NameByFeature(feature(L"a1", L"A"), fieldNames);
  stranger.NameByFeature(feature(L"b1", L"B"), fieldNames);
  OrderLeader leader;
  // The children are placed before both headquarters, so the expected order cannot come from
  // leaving the group alone.
  Fill(leader, {&child, &stranger, &headquarters, &other});
  InternalHelper::SortGroupByParentEchelons(static_cast<IGraphicGroup*>(&leader), true);
  // Echelon order B, A, b1, a1; regrouped B, b1, A, a1.
  EXPECT_EQ((Labels{"B", "b1", "A", "a1"}), leader.Labels());
}

TEST_F(EchelonOrderingTest, EmptyParentsRepeatedNamesStacksAndNamelessUnits) {
  {
    SCOPED_TRACE("an empty parent is no parent, even of an unnamed headquarters");
    OrderUnit headquarters("HQ", L"SFGPUCI---AI---"), larger("larger", L"SFGPUCI----F---");
    OrderUnit orphan("orphan", L"SFGPUCI----E---");
    // The headquarters' name and the orphan's parent are both empty. Matching them as equal texts
    // would pull the orphan up behind HQ, ahead of the larger unit, giving HQ, orphan, larger.
    headquarters.NameByElement(Element(L"", L""));
    larger.NameByElement(Element(L"x", L"y"));
    orphan.NameByElement(Element(L"o", L""));
    OrderLeader leader;
    Fill(leader, {&orphan, &larger, &headquarters});
    InternalHelper::SortGroupByParentEchelons(static_cast<IGraphicGroup*>(&leader), true);
    EXPECT_EQ((Labels{"HQ", "larger", "orphan"}), leader.Labels());
  }
  {
    SCOPED_TRACE("headquarters naming each other as parents end");
    OrderUnit x("X", L"SFGPUCI---AH---"), y("Y", L"SFGPUCI---AG---"), w("W", L"SFGPUCI---AF---");
    // X and Y are each other's parent, and W repeats the name and parent of X. Following parents
    // without noting who is already placed would go round for ever or list a unit twice; each must
    // appear once, here in echelon order H, G, F.
    x.NameByElement(Element(L"1", L"2"));
    y.NameByElement(Element(L"2", L"1"));
    w.NameByElement(Element(L"1", L"2"));
    OrderLeader leader;
    Fill(leader, {&w, &y, &x});
    InternalHelper::SortGroupByParentEchelons(static_cast<IGraphicGroup*>(&leader), true);
    EXPECT_EQ((Labels{"X", "Y", "W"}), leader.Labels());
  }
  {
    SCOPED_TRACE("a stack is never a child; a unit without names ends the search for children");
    OrderUnit headquarters("HQ", L"SFGPUCI---AI---"), current("in stack", L"SFGPUCI----E---");
    OrderUnit stranger("stranger", L"SFGPUCI----F---"), nameless("nameless", L"SFGPUCI----C---");
    OrderUnit child("child", L"SFGPUCI----B---");
    OrderStack stack("stack", &current);
    headquarters.NameByElement(Element(L"1", L""));
    // The graphic inside the stack names the headquarters as its parent, so the stack would move
    // up behind HQ if the search looked through it.
    current.NameByElement(Element(L"s", L"1"));
    stranger.NameByElement(Element(L"z", L"9"));
    child.NameByElement(Element(L"c", L"1"));
    OrderLeader leader;
    Fill(leader, {&child, &nameless, &stack, &stranger, &headquarters});
    InternalHelper::SortGroupByParentEchelons(static_cast<IGraphicGroup*>(&leader), true);
    // Echelon order HQ, stranger, stack, nameless, child: the search stops at the nameless unit, so the child
    // keeps its place.
    EXPECT_EQ((Labels{"HQ", "stranger", "stack", "nameless", "child"}), leader.Labels());
  }
}

}  // namespace
}  // namespace drawingtest
