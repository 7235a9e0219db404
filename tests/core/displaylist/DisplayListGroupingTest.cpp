// Stacking and leadering in the force-element display list: how the rules' answers combine, where a new
// graphic goes, the groups it forms, leadering on request, the groups' shared settings, the client's notices
// and that no sequence of changes loses a graphic or places one twice.
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include "tests/core/displaylist/DisplayListTestSupport.h"
#include "tests/support/ClassRegistration.h"

namespace displaylisttest {
namespace {

class DisplayListGroupingTest : public DisplayListTest {
 protected:
  // How often each graphic of the list stands in a place: singletons, stack members, leader members (also
  // in stacks inside leaders).
  static std::map<IUnknown*, int> Placements(IUnknown* list) {
    std::map<IUnknown*, int> placed;
    for (const IUnknownPtr& graphic : AllGraphics(list)) placed[IdentityOf(graphic)] = 0;
    for (const IUnknownPtr& graphic : Singletons(list)) ++placed[IdentityOf(graphic)];
    auto countStack = [&](IUnknown* stack) {
      LONG count = 0;
      IGraphicStackPtr(stack)->get_StackCount(&count);
      for (LONG i = 0; i < count; ++i) {
        IStackablePtr member;
        IGraphicStackPtr(stack)->Item(i, &member);
        ++placed[IdentityOf(member)];
      }
    };
    for (const IUnknownPtr& stack : Stacks(list)) countStack(stack);
    for (const IUnknownPtr& leader : Leaders(list)) {
      LONG count = 0;
      IGraphicLeaderPtr(leader)->get_Count(&count);
      for (LONG i = 0; i < count; ++i) {
        ILeaderablePtr member;
        IGraphicLeaderPtr(leader)->Item(i, &member);
        if (IGraphicStackPtr(member))
          countStack(member);
        else
          ++placed[IdentityOf(member)];
      }
    }
    return placed;
  }
  static IUnknown* IdentityOf(IUnknown* object) {
    IUnknownPtr identity;
    object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
    return identity.GetInterfacePtr();
  }
  static void ExpectEachPlacedOnce(IUnknown* list, const std::string& after) {
    for (auto [graphic, times] : Placements(list)) EXPECT_EQ(1, times) << NameOf(graphic) << " after " << after;
  }
  static void Add(IUnknown* list, IFEGraphic* graphic) {
    ASSERT_EQ(S_OK, IDisplayListPtr(list)->Add(ICachedGraphicPtr(graphic)));
  }
  static LONG StackSize(IUnknown* stack) {
    LONG count = 0;
    IGraphicStackPtr(stack)->get_StackCount(&count);
    return count;
  }
  static LONG LeaderSize(IUnknown* leader) {
    LONG count = 0;
    IGraphicLeaderPtr(leader)->get_Count(&count);
    return count;
  }
};

// A combination of switches and rules, and where three graphics added at one place end up.
struct RuleCase {
  const char* name;
  VARIANT_BOOL stacking, leadering;
  int stackRules;                  // rules in the stacking set, each answering `stackAnswer`
  VARIANT_BOOL stackAnswer, stackRuleOn;
  int leaderRules;
  VARIANT_BOOL leaderAnswer;
  bool refusingStackRuleToo;       // one more stacking rule that refuses
  size_t singletons, stacks, leaders;
};

void PrintTo(const RuleCase& sample, std::ostream* out) { *out << sample.name; }

class DisplayListRuleTest : public DisplayListGroupingTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DisplayListRuleTest, PlacesThreeGraphicsAsTheRulesDecide) {
  const RuleCase& sample = GetParam();
  IForceElementDisplayListPtr list = NewList();
  IStackingPropertiesPtr(list)->put_IsStackingEnabled(sample.stacking);
  ILeaderingPropertiesPtr(list)->put_IsLeaderingEnabled(sample.leadering);
  std::vector<CComPtr<TestRule>> rules;
  for (int i = 0; i < sample.stackRules; ++i) {
    rules.push_back(TestRule::Make([answer = sample.stackAnswer](IUnknown*, IUnknown*) { return answer; },
                                   sample.stackRuleOn));
    AddStackingRule(list, rules.back());
  }
  if (sample.refusingStackRuleToo) {
    rules.push_back(TestRule::Make([](IUnknown*, IUnknown*) { return VARIANT_FALSE; }));
    AddStackingRule(list, rules.back());
  }
  for (int i = 0; i < sample.leaderRules; ++i) {
    rules.push_back(TestRule::Make([answer = sample.leaderAnswer](IUnknown*, IUnknown*) { return answer; }));
    AddLeaderingRule(list, rules.back());
  }
  for (int i = 0; i < 3; ++i) Add(list, Unit(0, 0));
  EXPECT_EQ(sample.singletons, Singletons(list).size());
  EXPECT_EQ(sample.stacks, Stacks(list).size());
  EXPECT_EQ(sample.leaders, Leaders(list).size());
  EXPECT_EQ(3, CountOf(list));
  ExpectEachPlacedOnce(list, sample.name);
}

constexpr VARIANT_BOOL kOn = VARIANT_TRUE, kOff = VARIANT_FALSE;

INSTANTIATE_TEST_SUITE_P(
    Combinations, DisplayListRuleTest,
    ::testing::Values(RuleCase{"switched on without rules", kOn, kOn, 0, kOn, kOn, 0, kOn, false, 3, 0, 0},
                      RuleCase{"stacking rule off", kOn, kOff, 1, kOn, kOff, 0, kOn, false, 3, 0, 0},
                      RuleCase{"stacking rule on", kOn, kOff, 1, kOn, kOn, 0, kOn, false, 0, 1, 0},
                      RuleCase{"answer 1 accepts", kOn, kOff, 1, 1, kOn, 0, kOn, false, 0, 1, 0},
                      RuleCase{"one refusal refuses", kOn, kOff, 2, kOn, kOn, 0, kOn, true, 3, 0, 0},
                      RuleCase{"stacking switched on by 1 is off", 1, kOff, 1, kOn, kOn, 0, kOn, false, 3, 0, 0},
                      RuleCase{"stacking off", kOff, kOff, 1, kOn, kOn, 1, kOn, false, 3, 0, 0},
                      RuleCase{"leadering alone", kOff, kOn, 0, kOn, kOn, 1, kOn, false, 0, 0, 1},
                      RuleCase{"stacks before leaders", kOn, kOn, 1, kOn, kOn, 1, kOn, false, 0, 1, 0},
                      RuleCase{"leadering where stacking refuses", kOn, kOn, 1, kOff, kOn, 1, kOn, false, 0, 0, 1}),
    [](const ::testing::TestParamInfo<RuleCase>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(DisplayListGroupingTest, ARuleSetEndsAtAMemberItCannotGive) {
  IForceElementDisplayListPtr list = NewList();
  SwitchOn(list, true, false);
  ISetPtr rules;
  IStackingPropertiesPtr(list)->get_StackRuleSet(&rules);
  rules->Add(nullptr);
  CComPtr<TestRule> accepting = TestRule::Make();
  rules->Add(accepting->GetUnknown());
  Add(list, Unit(0, 0));
  Add(list, Unit(0, 0));
  EXPECT_EQ(0, accepting->asked) << "the walk ends at the member the set gives as none";
  EXPECT_EQ(2u, Singletons(list).size());
}

TEST_F(DisplayListGroupingTest, ASingletonThatIsNotStackableFormsNoStack) {
  IForceElementDisplayListPtr list = NewList();
  CComPtr<TestRule> accepting = TestRule::Make();
  AddStackingRule(list, accepting);
  SwitchOn(list, true, false);
  IFEGraphicPtr fixed = Unit(0, 0);
  Add(list, fixed);
  IStackablePtr(fixed)->put_IsStackable(VARIANT_FALSE);
  Add(list, Unit(0, 0));
  EXPECT_TRUE(Stacks(list).empty());
  EXPECT_EQ(2u, Singletons(list).size());
  EXPECT_EQ(0, accepting->asked) << "no rule is asked about a pair with a graphic that cannot stack";
  Add(list, Unit(0, 0));
  ASSERT_EQ(1u, Stacks(list).size()) << "the stackable ones still stack";
  EXPECT_EQ(1u, Singletons(list).size());
}

TEST_F(DisplayListGroupingTest, ANewStackHoldsTheSingletonFirstWithTheListsSizeAndRotation) {
  IForceElementDisplayListPtr list = NewList();
  list->put_Size(4);
  IDisplayListPtr(list)->put_Rotation(90);
  CComPtr<TestRule> near = TestRule::Make(Within(1));
  AddStackingRule(list, near);
  SwitchOn(list, true, false);
  IFEGraphicPtr first = Unit(0, 0), second = Unit(0, 0), far = Unit(50, 50), third = Unit(0, 0);
  Add(list, first);
  Add(list, far);
  Add(list, second);
  EXPECT_EQ(near.p->lastList, IDisplayListPtr(list).GetInterfacePtr()) << "rules are given the list";
  ASSERT_EQ(1u, Stacks(list).size());
  IGraphicStackPtr stack(Stacks(list)[0]);
  IStackablePtr member;
  stack->Item(0, &member);
  EXPECT_TRUE(platform::IsSameObject(member, first));
  stack->Item(1, &member);
  EXPECT_TRUE(platform::IsSameObject(member, second));
  double size = 0, angle = 0;
  ICachedGraphicPtr(stack)->get_Size(&size);
  ICachedGraphicPtr(stack)->get_Angle(&angle);
  EXPECT_EQ(4, size);
  EXPECT_DOUBLE_EQ(std::numbers::pi / 2, angle);
  ASSERT_EQ(1u, Singletons(list).size());
  EXPECT_TRUE(platform::IsSameObject(Singletons(list)[0], far));

  // An existing stack takes the next one; it is not examined for leadering again.
  ILeaderingPropertiesPtr(list)->put_IsLeaderingEnabled(VARIANT_TRUE);
  AddLeaderingRule(list, TestRule::Make());
  Add(list, third);
  EXPECT_EQ(3, StackSize(stack));
  EXPECT_TRUE(Leaders(list).empty());
}

TEST_F(DisplayListGroupingTest, ANewStackThatTheLeaderingRulesAcceptGoesIntoALeader) {
  IForceElementDisplayListPtr list = NewList();
  AddStackingRule(list, TestRule::Make(Within(1)));
  AddLeaderingRule(list, TestRule::Make(Within(5)));
  SwitchOn(list, true, true);
  IFEGraphicPtr a = Unit(3, 0), b = Unit(0, 0), c = Unit(0, 0);
  Add(list, a);  // a singleton at (3, 0)
  Add(list, b);  // leadered with a
  ASSERT_EQ(1u, Leaders(list).size());
  Add(list, c);  // stacked with b inside the leader
  EXPECT_TRUE(Stacks(list).empty()) << "the stack lives inside the leader";
  IGraphicLeaderPtr leader(Leaders(list)[0]);
  EXPECT_EQ(2, LeaderSize(leader));
  for (IFEGraphic* graphic : {b.GetInterfacePtr(), c.GetInterfacePtr()}) {
    VARIANT_BOOL leadered = VARIANT_FALSE;
    ILeaderablePtr(graphic)->get_IsLeadered(&leadered);
    EXPECT_EQ(VARIANT_TRUE, leadered) << "a graphic in a stack inside a leader is leadered";
  }
  ExpectEachPlacedOnce(list, "stacking inside a leader");

  // Removing a graphic of that stack takes it out of the list's drawing.
  ASSERT_EQ(S_OK, IDisplayListPtr(list)->Remove(ICachedGraphicPtr(c)));
  ILeaderablePtr member;
  leader->Item(1, &member);
  ASSERT_TRUE(IGraphicStackPtr(member));
  EXPECT_EQ(1, StackSize(member));
  EXPECT_EQ(2, CountOf(list));
  ExpectEachPlacedOnce(list, "removing from the stack inside the leader");
}

TEST_F(DisplayListGroupingTest, ExistingLeadersComeBeforeSingletonsWhichComeBeforeStacks) {
  IForceElementDisplayListPtr list = NewList();
  CComPtr<TestRule> stackNear = TestRule::Make(Within(0.5)), leaderAny = TestRule::Make(Within(100));
  AddStackingRule(list, stackNear);
  SwitchOn(list, true, false);
  IFEGraphicPtr s1 = Unit(10, 10), s2 = Unit(10, 10), single = Unit(20, 20);
  Add(list, s1);
  Add(list, s2);  // a stack at (10, 10)
  Add(list, single);
  ASSERT_EQ(1u, Stacks(list).size());
  AddLeaderingRule(list, leaderAny);
  ILeaderingPropertiesPtr(list)->put_IsLeaderingEnabled(VARIANT_TRUE);
  IFEGraphicPtr candidate = Unit(30, 30);
  Add(list, candidate);  // a singleton is taken before the stack
  ASSERT_EQ(1u, Leaders(list).size());
  EXPECT_EQ(1u, Stacks(list).size());
  EXPECT_TRUE(Singletons(list).empty());
  IFEGraphicPtr next = Unit(40, 40);
  Add(list, next);  // the existing leader first
  EXPECT_EQ(3, LeaderSize(Leaders(list)[0]));
  EXPECT_EQ(1u, Stacks(list).size());
  ExpectEachPlacedOnce(list, "leaders, singletons, stacks");
}

TEST_F(DisplayListGroupingTest, LeaderingOnRequestTakesTheGraphicOutOfWhereverItStood) {
  IForceElementDisplayListPtr list = NewList();
  CComPtr<RecordingCallBack> callBack = RecordingCallBack::Make();
  IDisplayListPtr(list)->putref_CallBack(callBack);
  AddStackingRule(list, TestRule::Make(Within(1)));
  SwitchOn(list, true, false);
  IFEGraphicPtr a = Unit(0, 0), b = Unit(0, 0), c = Unit(9, 9);
  Add(list, a);
  Add(list, b);
  Add(list, c);
  callBack->log.clear();

  ASSERT_EQ(S_OK, ILeaderedGraphicsPtr(list)->Leader(ILeaderablePtr(a)));
  ASSERT_EQ(1u, Leaders(list).size());
  EXPECT_EQ(1, StackSize(Stacks(list)[0])) << "out of its stack";
  EXPECT_EQ((std::vector<std::string>{"leader 1"}), callBack->log);
  ExpectEachPlacedOnce(list, "Leader on a stacked graphic");

  // A graphic that no leader holds stays where it is.
  ASSERT_EQ(S_OK, ILeaderedGraphicsPtr(list)->Unleader(ILeaderablePtr(c)));
  EXPECT_EQ(1u, Singletons(list).size());
  ASSERT_EQ(S_OK, ILeaderedGraphicsPtr(list)->Unleader(ILeaderablePtr(b)));
  EXPECT_EQ(1u, Singletons(list).size()) << "a stacked graphic stays in its stack";
  ExpectEachPlacedOnce(list, "Unleader of graphics in no leader");

  // The last member leaves, the leader goes without a notice and the graphic becomes a singleton.
  callBack->log.clear();
  ASSERT_EQ(S_OK, ILeaderedGraphicsPtr(list)->Unleader(ILeaderablePtr(a)));
  EXPECT_TRUE(Leaders(list).empty());
  EXPECT_TRUE(callBack->log.empty());
  EXPECT_EQ(2u, Singletons(list).size());
  EXPECT_EQ(VARIANT_TRUE, Dirty(a));
  ExpectEachPlacedOnce(list, "Unleader of a leader's last member");
}

TEST_F(DisplayListGroupingTest, AGraphicWhoseLeaderCannotBeMadeStaysWhereItStood) {
  IForceElementDisplayListPtr list = NewList();
  AddStackingRule(list, TestRule::Make(Within(1)));
  SwitchOn(list, true, false);
  IFEGraphicPtr a = Unit(0, 0), b = Unit(0, 0), c = Unit(9, 9);
  for (IFEGraphic* graphic : {a.GetInterfacePtr(), b.GetInterfacePtr(), c.GetInterfacePtr()}) Add(list, graphic);
  {
    testsupport::ClassRegistration noLeaders(CLSID_GraphicLeader, [](REFIID, void**) { return E_OUTOFMEMORY; });
    EXPECT_EQ(E_OUTOFMEMORY, ILeaderedGraphicsPtr(list)->Leader(ILeaderablePtr(c)));
    EXPECT_EQ(E_OUTOFMEMORY, ILeaderedGraphicsPtr(list)->Leader(ILeaderablePtr(a)));
  }
  EXPECT_TRUE(Leaders(list).empty());
  ASSERT_EQ(1u, Singletons(list).size());
  EXPECT_TRUE(platform::IsSameObject(Singletons(list)[0], c));
  ASSERT_EQ(1u, Stacks(list).size());
  EXPECT_EQ(2, StackSize(Stacks(list)[0]));
  ExpectEachPlacedOnce(list, "a failed Leader");

  ASSERT_EQ(S_OK, ILeaderedGraphicsPtr(list)->Leader(ILeaderablePtr(c)));
  EXPECT_EQ(1u, Leaders(list).size()) << "leaders are made again once the class is back";
  EXPECT_TRUE(Singletons(list).empty());
}

TEST_F(DisplayListGroupingTest, AGraphicJoiningALeaderIsStackedWithAMemberTheStackingRulesAccept) {
  IForceElementDisplayListPtr list = NewList();
  CComPtr<RecordingCallBack> callBack = RecordingCallBack::Make();
  IDisplayListPtr(list)->putref_CallBack(callBack);
  AddLeaderingRule(list, TestRule::Make(Within(5)));
  CComPtr<TestRule> stackingRule = TestRule::Make(Within(0.5));
  AddStackingRule(list, stackingRule);
  SwitchOn(list, false, true);
  IFEGraphicPtr a = Unit(0, 0), b = Unit(3, 0), c = Unit(3, 0);
  Add(list, a);
  Add(list, b);
  ASSERT_EQ(1u, Leaders(list).size());
  // With stacking off a new member joins the leader directly, though the stacking rule would take it.
  Add(list, c);
  EXPECT_EQ(3, LeaderSize(Leaders(list)[0]));
  EXPECT_EQ(0, stackingRule->asked);

  IForceElementDisplayListPtr stacking = NewList();
  stacking->put_Size(1);
  IDisplayListPtr(stacking)->putref_CallBack(callBack);
  AddLeaderingRule(stacking, TestRule::Make(Within(5)));
  AddStackingRule(stacking, TestRule::Make(Within(0.5)));
  SwitchOn(stacking, false, true);
  IFEGraphicPtr d = Unit(0, 0), e = Unit(3, 0);
  Add(stacking, d);
  Add(stacking, e);
  IStackingPropertiesPtr(stacking)->put_IsStackingEnabled(VARIANT_TRUE);
  callBack->log.clear();
  IFEGraphicPtr f = Unit(3, 0);
  Add(stacking, f);  // no stack or singleton takes it; the leader does and stacks it with e
  IGraphicLeaderPtr leader(Leaders(stacking)[0]);
  EXPECT_EQ(2, LeaderSize(leader));
  ILeaderablePtr member;
  leader->Item(1, &member);
  ASSERT_TRUE(IGraphicStackPtr(member));
  EXPECT_EQ(2, StackSize(member));
  EXPECT_EQ((std::vector<std::string>{"added " + NameOf(f) + " 2", "leader 2"}), callBack->log) << "told once";
  ExpectEachPlacedOnce(stacking, "stacking inside a leader");
}

TEST_F(DisplayListGroupingTest, HullAndStyleSettingsReachTheGroupsTheListNames) {
  IForceElementDisplayListPtr list = NewList();
  AddStackingRule(list, TestRule::Make(Within(0.5)));
  AddLeaderingRule(list, TestRule::Make(Within(5)));
  SwitchOn(list, true, false);
  Add(list, Unit(0, 0));
  Add(list, Unit(0, 0));
  IFEGraphicPtr lone = Unit(20, 20);
  Add(list, lone);
  ILeaderedGraphicsPtr(list)->Leader(ILeaderablePtr(lone));
  IUnknownPtr stack = Stacks(list)[0], leader = Leaders(list)[0];

  IStackingPropertiesPtr(list)->put_ShouldDrawStackHull(VARIANT_TRUE);
  VARIANT_BOOL flag = VARIANT_TRUE;
  IGraphicGroupPtr(stack)->get_ShouldDrawHull(&flag);
  EXPECT_EQ(VARIANT_FALSE, flag) << "only stacks made later";
  ILeaderingPropertiesPtr(list)->put_ShouldDrawLeaderHull(VARIANT_TRUE);
  IGraphicGroupPtr(leader)->get_ShouldDrawHull(&flag);
  EXPECT_EQ(VARIANT_TRUE, flag) << "existing leaders at once";
  IStackingPropertiesPtr(list)->put_StackHullBuffer(2.5);
  double buffer = 0;
  IGraphicGroupPtr(stack)->get_HullBufferDistance(&buffer);
  EXPECT_EQ(2.5, buffer);
  IFillSymbolPtr hull = SolidFill(RGB(1, 2, 3));
  ILeaderingPropertiesPtr(list)->putref_LeaderHullSymbol(hull);
  IFillSymbolPtr given;
  IGraphicGroupPtr(leader)->get_HullSymbol(&given);
  EXPECT_EQ(hull.GetInterfacePtr(), given.GetInterfacePtr());
  IGraphicLeaderStylePtr style = NewStyle(CLSID_HBarLeaderStyle);
  ILeaderingPropertiesPtr(list)->putref_LeaderStyle(style);
  IGraphicLeaderStylePtr leaderStyle;
  IGraphicLeaderPtr(leader)->get_Style(&leaderStyle);
  EXPECT_EQ(style.GetInterfacePtr(), leaderStyle.GetInterfacePtr()) << "the very style object";

  Add(list, Unit(30, 30));
  Add(list, Unit(30, 30));
  ASSERT_EQ(2u, Stacks(list).size());
  IGraphicGroupPtr(Stacks(list)[1])->get_ShouldDrawHull(&flag);
  EXPECT_EQ(VARIANT_TRUE, flag);
  EXPECT_EQ(S_OK, IDeclutterPtr(list)->Declutter(nullptr, nullptr, nullptr));
  EXPECT_EQ(2u, Stacks(list).size()) << "decluttering moves nothing";
}

TEST_F(DisplayListGroupingTest, NoSequenceOfChangesLosesAGraphicOrPlacesItTwice) {
  IForceElementDisplayListPtr list = NewList();
  AddStackingRule(list, TestRule::Make(Within(0.5)));
  AddLeaderingRule(list, TestRule::Make(Within(4)));
  SwitchOn(list, true, true);
  std::vector<IFEGraphicPtr> graphics;
  const double places[][2] = {{0, 0}, {0, 0}, {3, 0}, {3, 0}, {20, 0}, {20, 0}, {22, 0}, {40, 0}, {0, 0}, {41, 0}};
  for (auto [x, y] : places) {
    graphics.push_back(Unit(x, y));
    Add(list, graphics.back());
    ExpectEachPlacedOnce(list, "adding at " + std::to_string(x));
  }
  auto leaderable = [&](size_t i) { return ILeaderablePtr(graphics[i]); };
  ILeaderedGraphicsPtr leadering(list);
  leadering->Leader(leaderable(7));
  ExpectEachPlacedOnce(list, "Leader 7");
  leadering->Unleader(leaderable(0));
  ExpectEachPlacedOnce(list, "Unleader 0");
  IDisplayListPtr(list)->Remove(ICachedGraphicPtr(graphics[3]));
  ExpectEachPlacedOnce(list, "Remove 3");
  leadering->Leader(leaderable(1));
  ExpectEachPlacedOnce(list, "Leader 1");
  IDisplayListPtr(list)->Remove(ICachedGraphicPtr(graphics[8]));
  ExpectEachPlacedOnce(list, "Remove 8");
  leadering->Unleader(leaderable(9));
  ExpectEachPlacedOnce(list, "Unleader 9");
  IDisplayListPtr(list)->Refresh(nullptr, static_cast<IEnvelope*>(nullptr));
  ExpectEachPlacedOnce(list, "Refresh");
  EXPECT_EQ(8, CountOf(list));
}

// Layouts grouped twice, once by rules that promise their reach (the list asks only about the groups near a
// candidate) and once by the same rules without the promise (the list asks about every group in turn): every
// graphic ends in the same place, in the same order, and the promise saves questions.
struct IndexCase {
  const char* name;
  int units;
  double spread;  // the units stand around clusters within this square
  double stackWithin, leaderWithin;
  bool stacking, leadering;
  bool refusing;      // a second rule, without a promise, refuses some candidates
  bool reachRuleOff;  // the promising rule is switched off: the other decides alone
  bool moveHalfway;   // a singleton is moved onto another unit halfway
  bool places = false;  // the rules compare places (every other unit a headquarters, its frame a staff's
                        // height above its point) and promise their reach of places
};

// Groups the same steps twice, by rules that promise their reach and by the same rules without the promise.
class DisplayListPromiseTest : public DisplayListGroupingTest {
 public:
  // Adds a unit at (x, y), or moves a graphic to (x, y) through its own transform: the unit added `moved`-th,
  // or the list's first singleton; or turns the list's first leader by x radians, or scales it by x and y,
  // about the origin.
  static constexpr int kAdd = -1, kFirstSingleton = -2, kTurnFirstLeader = -3, kScaleFirstLeader = -4;
  struct Step {
    double x, y;
    int moved = kAdd;
  };

 protected:
  struct Grouped {
    IForceElementDisplayListPtr list;
    std::vector<IFEGraphicPtr> graphics;
    std::vector<CComPtr<TestRule>> rules;
    int Asked() const {
      int asked = 0;
      for (const CComPtr<TestRule>& rule : rules) asked += rule->asked;
      return asked;
    }
  };
  // `refuse`, when given, is a second rule of each set without a promise; `ruleOn` switches the promising ones;
  // `places`: see IndexCase.
  Grouped Group(const std::vector<Step>& steps, double stackWithin, double leaderWithin, bool stacking,
                bool leadering, bool promise, const TestRule::Decide& refuse = {}, bool ruleOn = true,
                bool places = false) {
    Grouped grouped{NewList(), {}, {}};
    // Places are those of frames built on a display.
    std::unique_ptr<testsupport::TestDisplay> display;
    if (places) display = std::make_unique<testsupport::TestDisplay>(200, 200, -100, -100, 100, 100);
    for (auto [within, stackRule] : {std::make_pair(stackWithin, true), std::make_pair(leaderWithin, false)}) {
      CComPtr<TestRule> rule =
          TestRule::Make(places ? PlacesWithin(within) : Within(within), ruleOn ? VARIANT_TRUE : VARIANT_FALSE);
      if (promise) (places ? rule->placeReach : rule->reach) = within;
      grouped.rules.push_back(rule);
      stackRule ? AddStackingRule(grouped.list, rule) : AddLeaderingRule(grouped.list, rule);
      if (!refuse) continue;
      CComPtr<TestRule> other = TestRule::Make(refuse);
      grouped.rules.push_back(other);
      stackRule ? AddStackingRule(grouped.list, other) : AddLeaderingRule(grouped.list, other);
    }
    SwitchOn(grouped.list, stacking, leadering);
    for (const Step& step : steps) {
      if (step.moved == kTurnFirstLeader || step.moved == kScaleFirstLeader) {
        const std::vector<IUnknownPtr> leaders = Leaders(grouped.list);
        EXPECT_FALSE(leaders.empty()) << "no leader to transform at step " << &step - steps.data();
        if (leaders.empty()) continue;
        ITransform2DPtr leader(leaders.front());
        EXPECT_EQ(S_OK, step.moved == kTurnFirstLeader ? leader->Rotate(Point(0, 0), step.x)
                                                       : leader->Scale(Point(0, 0), step.x, step.y));
        continue;
      }
      if (step.moved != kAdd) {
        IUnknownPtr moved;
        if (step.moved == kFirstSingleton) {
          std::vector<IUnknownPtr> singletons = Singletons(grouped.list);
          if (!singletons.empty()) moved = singletons.front();
        } else if (static_cast<size_t>(step.moved) < grouped.graphics.size()) {
          moved = grouped.graphics[static_cast<size_t>(step.moved)];
        }
        EXPECT_TRUE(moved != nullptr) << "nothing to move at step " << &step - steps.data();
        if (!moved) continue;
        const decluttertest::Pt from = LocationOf(moved);
        ITransform2DPtr(moved)->Move(step.x - from.x, step.y - from.y);
        continue;
      }
      if (places) {
        grouped.graphics.push_back(
            Unit(step.x, step.y, grouped.graphics.size() % 2 ? L"SFGPUCI---AE---" : L"SFGPUCI----D---"));
        ICachedGraphicPtr(grouped.graphics.back())->Refresh(display->Display());
      } else {
        grouped.graphics.push_back(Unit(step.x, step.y));
      }
      Add(grouped.list, grouped.graphics.back());
    }
    return grouped;
  }
  // Where each graphic stands, by its number: singletons, stacks, leaders (stacks inside in brackets).
  static std::string Layout(const Grouped& grouped) {
    std::map<IUnknown*, size_t> number;
    for (size_t i = 0; i < grouped.graphics.size(); ++i) number[IdentityOf(grouped.graphics[i])] = i;
    auto stackText = [&](IUnknown* stack) {
      std::string text = "[";
      for (LONG i = 0, n = StackSize(stack); i < n; ++i) {
        IStackablePtr member;
        IGraphicStackPtr(stack)->Item(i, &member);
        text += std::to_string(number[IdentityOf(member)]) + " ";
      }
      return text + "]";
    };
    std::string text = "singletons:";
    for (const IUnknownPtr& graphic : Singletons(grouped.list)) text += " " + std::to_string(number[IdentityOf(graphic)]);
    text += "\nstacks:";
    for (const IUnknownPtr& stack : Stacks(grouped.list)) text += " " + stackText(stack);
    text += "\nleaders:";
    for (const IUnknownPtr& leader : Leaders(grouped.list)) {
      text += " {";
      for (LONG i = 0, n = LeaderSize(leader); i < n; ++i) {
        ILeaderablePtr member;
        IGraphicLeaderPtr(leader)->Item(i, &member);
        text += IGraphicStackPtr(member) ? stackText(member) + " " : std::to_string(number[IdentityOf(member)]) + " ";
      }
      text += "}";
    }
    return text;
  }
};

class DisplayListIndexTest : public DisplayListPromiseTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(DisplayListIndexTest, GroupsAsTheRulesDecideOneByOne) {
  const IndexCase& row = GetParam();
  std::mt19937 random(static_cast<unsigned>(row.units * 31 + row.spread));
  std::uniform_real_distribution<double> centre(0, row.spread), near(-row.leaderWithin, row.leaderWithin);
  std::vector<std::pair<double, double>> clusters(static_cast<size_t>(row.units / 5 + 1));
  for (auto& [x, y] : clusters) x = centre(random), y = centre(random);
  std::vector<std::pair<double, double>> places;
  for (int i = 0; i < row.units; ++i) {
    const auto [cx, cy] = clusters[random() % clusters.size()];
    places.emplace_back(cx + near(random), cy + near(random));
  }
  // A unit far from the others, where a moved singleton waits for it.
  if (row.moveHalfway) places.insert(places.begin() + row.units / 2, {3 * row.spread, 3 * row.spread});
  TestRule::Decide refuse;
  if (row.refusing)
    refuse = [](IUnknown* candidate, IUnknown*) {
      return static_cast<int>(std::floor(LocationOf(candidate).x * 3)) % 4 == 0 ? VARIANT_FALSE : VARIANT_TRUE;
    };
  std::vector<Step> steps;
  for (size_t i = 0; i < places.size(); ++i) {
    // The first singleton moves, through the graphic's own transform, to where the next unit comes.
    if (row.moveHalfway && i == places.size() / 2) steps.push_back({places[i].first, places[i].second, kFirstSingleton});
    steps.push_back({places[i].first, places[i].second});
  }
  auto group = [&](bool promise) {
    return Group(steps, row.stackWithin, row.leaderWithin, row.stacking, row.leadering, promise, refuse,
                 !row.reachRuleOff, row.places);
  };
  Grouped scanned = group(false), indexed = group(true);
  EXPECT_EQ(Layout(scanned), Layout(indexed));
  ExpectEachPlacedOnce(indexed.list, "the last add");
  if (row.reachRuleOff || !(row.stacking || row.leadering))
    EXPECT_EQ(scanned.Asked(), indexed.Asked());
  else
    EXPECT_LT(indexed.Asked(), scanned.Asked());
}

// A rule that promises no bound (an infinite reach) is asked about every group, located or not.
TEST_F(DisplayListGroupingTest, ARuleReachingEverywhereStacksGraphicsFarApart) {
  IForceElementDisplayListPtr list = NewList();
  CComPtr<TestRule> rule = TestRule::Make(Within(HUGE_VAL));
  rule->reach = HUGE_VAL;
  AddStackingRule(list, rule);
  SwitchOn(list, true, false);
  for (double x : {0.0, 500.0, -3000.0}) Add(list, Unit(x, x / 2));
  ASSERT_EQ(1u, Stacks(list).size());
  EXPECT_EQ(3, StackSize(Stacks(list).front()));
  EXPECT_TRUE(Singletons(list).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DisplayListIndexTest,
    ::testing::Values(IndexCase{"StacksAndLeaders", 200, 60, 0.4, 1.2, true, true, false, false, false},
                      IndexCase{"StacksOnly", 200, 40, 0.5, 1.5, true, false, false, false, false},
                      IndexCase{"LeadersOnly", 200, 40, 0.5, 1.5, false, true, false, false, false},
                      IndexCase{"MostlySingletons", 150, 400, 0.3, 0.9, true, true, false, false, false},
                      IndexCase{"Crowded", 120, 4, 0.4, 1.2, true, true, false, false, false},
                      IndexCase{"WithARefusingRule", 200, 40, 0.4, 1.2, true, true, true, false, false},
                      IndexCase{"PromisingRuleOff", 60, 20, 0.4, 1.2, true, true, true, true, false},
                      IndexCase{"StackingOff", 60, 20, 0.4, 1.2, false, false, false, false, false},
                      IndexCase{"MoveHalfway", 200, 30, 0.4, 1.2, true, true, false, false, true},
                      IndexCase{"PlacesOfHeadquarters", 200, 30, 0.4, 1.2, true, true, false, false, false, true},
                      IndexCase{"PlacesWithARefusingRule", 200, 30, 0.4, 1.2, true, true, true, false, false, true},
                      IndexCase{"PlacesMoveHalfway", 200, 30, 0.4, 1.2, true, true, false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Placements that the reach of the rules bears on, grouped with and without its promise: the same singletons,
// stacks and leaders, member for member, in the same order; and the layout each is made for.
struct PlacementCase {
  const char* name;
  double stackWithin, leaderWithin;
  bool stacking, leadering;
  std::vector<DisplayListPromiseTest::Step> steps;
  const char* layout;
};

class DisplayListPlacementTest : public DisplayListPromiseTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(DisplayListPlacementTest, GroupsAsEveryGroupWereAsked) {
  const PlacementCase& row = GetParam();
  Grouped scanned = Group(row.steps, row.stackWithin, row.leaderWithin, row.stacking, row.leadering, false);
  Grouped indexed = Group(row.steps, row.stackWithin, row.leaderWithin, row.stacking, row.leadering, true);
  EXPECT_EQ(row.layout, Layout(scanned));
  EXPECT_EQ(Layout(scanned), Layout(indexed));
  ExpectEachPlacedOnce(indexed.list, row.name);
}

constexpr int kFirstSingleton = DisplayListPromiseTest::kFirstSingleton;
constexpr int kTurnFirstLeader = DisplayListPromiseTest::kTurnFirstLeader;
constexpr int kScaleFirstLeader = DisplayListPromiseTest::kScaleFirstLeader;

INSTANTIATE_TEST_SUITE_P(
    Placements, DisplayListPlacementTest,
    ::testing::Values(
        // Each unit within reach of the leader's start, the mean of its members, which walks along with them.
        PlacementCase{"AChainDraggingTheLeadersStart", 0.2, 1, true, true,
                      {{0, 0}, {0.5, 0}, {1, 0}, {1.5, 0}, {2, 0}, {2.5, 0}, {1.6, 0.1}},
                      "singletons:\nstacks:\nleaders: {0 1 2 [3 6 ] } {4 5 }"},
        // A unit on a member of a leader stacks with it there; the next one on the stack joins the stack, one
        // on the other member makes a second stack.
        PlacementCase{"ALeaderGainingStacks", 0.3, 2, true, true,
                      {{0, 0}, {1, 0}, {1.1, 0}, {1.05, 0.05}, {0.1, 0}},
                      "singletons:\nstacks:\nleaders: {[1 2 3 ] [0 4 ] }"},
        // Members of one leader beyond the stacking reach of a newcomer along either axis, and one within it;
        // then one beyond the reach of them all, which joins the leader by itself.
        PlacementCase{"MembersBeyondTheStackingReach", 0.25, 3, true, true,
                      {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.9, 0.8}, {0.3, 0.3}},
                      "singletons:\nstacks:\nleaders: {0 1 2 [3 4 ] 5 }"},
        // A stack in a leader moves toward each graphic it takes: the next one, beyond the reach of where the
        // stack stood before, is within it of where it stands now.
        PlacementCase{"AStackInALeaderDrawnTowardItsNewcomers", 0.3, 2, true, true,
                      {{0, 0}, {1, 0}, {1.25, 0}, {1.4, 0}, {1.5, 0}},
                      "singletons:\nstacks:\nleaders: {0 [1 2 3 4 ] }"},
        // A member moved inside its leader is found where it went.
        PlacementCase{"AMemberMovedInItsLeader", 0.3, 2, true, true,
                      {{0, 0}, {1, 0}, {-1, 0, 1}, {-1.1, 0}},
                      "singletons:\nstacks:\nleaders: {0 [1 2 ] }"},
        // A leader turned or scaled about the origin moves its members: a unit that comes on a member where it
        // went stacks with it.
        PlacementCase{"AMemberOfATurnedLeader", 0.3, 2, true, true,
                      {{0, 0}, {1, 0}, {std::numbers::pi / 2, 0, kTurnFirstLeader}, {0.05, 1.1}},
                      "singletons:\nstacks:\nleaders: {0 [1 2 ] }"},
        PlacementCase{"AMemberOfAScaledLeader", 0.3, 2, true, true,
                      {{0, 0}, {1, 0}, {-1, 1, kScaleFirstLeader}, {-1.1, 0}},
                      "singletons:\nstacks:\nleaders: {0 [1 2 ] }"},
        // A singleton moves; the next unit joins a group elsewhere, and the one after comes to the moved
        // singleton.
        PlacementCase{"ASingletonMovedBeforeAStackGrows", 0.5, 1, true, false,
                      {{0, 0}, {0, 0}, {10, 0}, {20, 0, 2}, {0, 0}, {20, 0}},
                      "singletons:\nstacks: [0 1 3 ] [2 4 ]\nleaders:"},
        PlacementCase{"ASingletonMovedBeforeALeaderGrows", 0.1, 1, false, true,
                      {{0, 0}, {0.5, 0}, {10, 0}, {20, 0, kFirstSingleton}, {0.2, 0}, {20.5, 0}},
                      "singletons:\nstacks:\nleaders: {0 1 3 } {2 4 }"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace displaylisttest
