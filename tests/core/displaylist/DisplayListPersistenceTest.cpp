// The force-element display list's persisted leaders and rotation: round trips in both forms through the
// built library (which has loaded no layer: the rotation stays unread), the post-load phase in which graphics
// go back into their saved leaders, the record at the rotation's version gate, and damaged streams.
#include "core/displaylist/DisplayListRecord.h"
#include "tests/core/displaylist/DisplayListTestSupport.h"
#include "tests/core/style/StyleTestSupport.h"

namespace displaylisttest {
namespace {

// Each TEST_P below runs once per persistence form: false goes through IPersistStream, true
// through IPersistVariant. The variant stream is laid over the same plain IStream, so tests can
// rewind or cut the bytes in either form.
class DisplayListPersistenceTest : public DisplayListTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool VariantForm() const { return GetParam(); }
  HRESULT SaveInto(IUnknown* object, IStream* bytes) {
    if (VariantForm()) return IPersistVariantPtr(object)->Save(styletest::VariantStreamOver(bytes));
    return CComQIPtr<IPersistStream>(object)->Save(bytes, TRUE);
  }
  HRESULT LoadFrom(IUnknown* object, IStream* bytes) {
    if (VariantForm()) return IPersistVariantPtr(object)->Load(styletest::VariantStreamOver(bytes));
    return CComQIPtr<IPersistStream>(object)->Load(bytes);
  }
  // A list with two leaders, of features 7 and 9 (with 10) and of feature 11, turned by 30 degrees.
  IForceElementDisplayListPtr Saved() {
    IForceElementDisplayListPtr list = NewList();
    // The first identifier of a group starts a leader through the list, and the rest are added
    // straight to that leader: {7, 10} gives a leader of two, {11} a leader of one.
    for (auto group : {std::vector<LONG>{7, 10}, std::vector<LONG>{11}}) {
      IFEGraphicPtr first = FeatureUnit(group[0], 0, 0);
      IDisplayListPtr(list)->Add(ICachedGraphicPtr(first));
      ILeaderedGraphicsPtr(list)->Leader(ILeaderablePtr(first));
      // The new leader is fetched as the last one in the list's set, which relies on the set
      // keeping the order of insertion.
      IGraphicLeaderPtr leader(Leaders(list).back());
      for (size_t i = 1; i < group.size(); ++i) leader->Add(ILeaderablePtr(FeatureUnit(group[i], 0, 0)));
    }
    IDisplayListPtr(list)->put_Rotation(30);
    return list;
  }
  static bool Remembers(IUnknown* leader, LONG oid) {
    VARIANT_BOOL persisted = VARIANT_FALSE;
    IGraphicLeaderPtr(leader)->IsOIDPersisted(oid, &persisted);
    return persisted == VARIANT_TRUE;
  }
};

TEST_P(DisplayListPersistenceTest, LoadsMemberlessLeadersWithTheLoadingListsSettings) {
  IForceElementDisplayListPtr saved = Saved();
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  ASSERT_EQ(S_OK, SaveInto(saved, bytes));
  styletest::Rewind(bytes);

  IForceElementDisplayListPtr loaded = NewList();
  // Size, style and hull are set before the load because the loaded leaders are to take them from
  // the loading list. The saved list was never given them, so a match below points to the loading
  // list as the source.
  loaded->put_Size(6);
  IGraphicLeaderStylePtr style = NewStyle(CLSID_DogLegLeaderStyle);
  ILeaderingPropertiesPtr(loaded)->putref_LeaderStyle(style);
  ILeaderingPropertiesPtr(loaded)->put_ShouldDrawLeaderHull(VARIANT_TRUE);
  ASSERT_EQ(S_OK, LoadFrom(loaded, bytes));
  std::vector<IUnknownPtr> leaders = Leaders(loaded);
  ASSERT_EQ(2u, leaders.size());
  for (const IUnknownPtr& leader : leaders) {
    LONG members = -1;
    IGraphicLeaderPtr(leader)->get_Count(&members);
    EXPECT_EQ(0, members);
    IGraphicLeaderStylePtr given;
    IGraphicLeaderPtr(leader)->get_Style(&given);
    // Pointers are compared, so the leader must share the list's style object, not hold an equal
    // copy.
    EXPECT_EQ(style.GetInterfacePtr(), given.GetInterfacePtr());
    double size = 0;
    ICachedGraphicPtr(leader)->get_Size(&size);
    EXPECT_EQ(6, size);
    VARIANT_BOOL hull = VARIANT_FALSE;
    IGraphicGroupPtr(leader)->get_ShouldDrawHull(&hull);
    EXPECT_EQ(VARIANT_TRUE, hull);
  }
  // The leaders must also come back in the order in which they were saved: 7 and 10 in the first,
  // 11 in the second.
  EXPECT_TRUE(Remembers(leaders[0], 7) && Remembers(leaders[0], 10) && Remembers(leaders[1], 11));
  double rotation = -1;
  IDisplayListPtr(loaded)->get_Rotation(&rotation);
  EXPECT_EQ(0, rotation) << "the rotation waits for a layer newer than 9003";
}

TEST_P(DisplayListPersistenceTest, GraphicsGoBackIntoTheLeadersThatRememberThem) {
  IForceElementDisplayListPtr saved = Saved();
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  ASSERT_EQ(S_OK, SaveInto(saved, bytes));
  styletest::Rewind(bytes);
  IForceElementDisplayListPtr loaded = NewList();
  ASSERT_EQ(S_OK, LoadFrom(loaded, bytes));

  // Leadering is off and no rule exists: the first remembered graphic still goes back.
  IFEGraphicPtr seven = FeatureUnit(7, 0, 0), ten = FeatureUnit(10, 0, 0), stranger = FeatureUnit(99, 0, 0);
  // Feature 7 fills the empty first leader, 10 is remembered there too but finds it occupied with
  // no rule to admit it, and 99 is remembered by none. That leaves one member and two singletons.
  for (IFEGraphic* graphic : {seven.GetInterfacePtr(), ten.GetInterfacePtr(), stranger.GetInterfacePtr()})
    ASSERT_EQ(S_OK, IDisplayListPtr(loaded)->Add(ICachedGraphicPtr(graphic)));
  IGraphicLeaderPtr first(Leaders(loaded)[0]);
  LONG members = 0;
  first->get_Count(&members);
  EXPECT_EQ(1, members) << "a further member needs the leadering rules";
  EXPECT_EQ(2u, Singletons(loaded).size());

  // With a rule that accepts, the next remembered one joins.
  AddLeaderingRule(loaded, TestRule::Make());
  // This is a second graphic for feature 10; the first one stays a singleton. It matches by its
  // object identifier although it stands at (1, 1), and a TestRule made without a verdict accepts
  // the pair.
  IFEGraphicPtr tenAgain = FeatureUnit(10, 1, 1);
  IDisplayListPtr(loaded)->Add(ICachedGraphicPtr(tenAgain));
  first->get_Count(&members);
  EXPECT_EQ(2, members);

  // The next draw drops the leader nobody came back to and ends the post-load phase.
  testsupport::TestDisplay display(50, 50, -10, -10, 10, 10);
  display.Start();
  IDisplayListPtr(loaded)->Draw(display.Display(), nullptr, nullptr);
  display.Finish();
  EXPECT_EQ(1u, Leaders(loaded).size());
  // The leader that remembered 11 is gone by now, so this unit joins 10 and 99 as the third
  // singleton.
  IFEGraphicPtr eleven = FeatureUnit(11, 0, 0);
  IDisplayListPtr(loaded)->Add(ICachedGraphicPtr(eleven));
  EXPECT_EQ(3u, Singletons(loaded).size()) << "after the post-load phase graphics are placed by the rules alone";
}

// A loaded leader is placed by its one graphic's frame while it holds that alone, and by its start once more came
// back: drawn, its members stand in its column, and a unit there, beyond the rule's distance from the start,
// is no member of it.
TEST_P(DisplayListPersistenceTest, ALoadedLeaderOfThreeTakesNoUnitNearItsColumn) {
  IForceElementDisplayListPtr saved = NewList();
  IFEGraphicPtr first = FeatureUnit(1, 0, 0);
  IDisplayListPtr(saved)->Add(ICachedGraphicPtr(first));
  ILeaderedGraphicsPtr(saved)->Leader(ILeaderablePtr(first));
  for (LONG oid : {2, 3}) IGraphicLeaderPtr(Leaders(saved).back())->Add(ILeaderablePtr(FeatureUnit(oid, 0, 0)));
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  ASSERT_EQ(S_OK, SaveInto(saved, bytes));
  styletest::Rewind(bytes);
  IForceElementDisplayListPtr loaded = NewList();
  loaded->put_Size(1);
  ASSERT_EQ(S_OK, LoadFrom(loaded, bytes));
  CComPtr<TestRule> rule = TestRule::Make(PlacesWithin(1));
  // The promised reach equals the distance in the verdict. A smaller promise could let the list
  // pass over pairs that the verdict would accept.
  rule->placeReach = 1;
  AddLeaderingRule(loaded, rule);
  SwitchOn(loaded, false, true);

  testsupport::TestDisplay display(200, 200, -10, -10, 10, 10);
  display.Start();
  auto add = [&](LONG oid, double x, double y) {
    IFEGraphicPtr unit = FeatureUnit(oid, x, y);
    ICachedGraphicPtr(unit)->Refresh(display.Display());
    EXPECT_EQ(S_OK, IDisplayListPtr(loaded)->Add(ICachedGraphicPtr(unit)));
  };
  for (LONG oid : {1, 2, 3}) add(oid, 0.3 * (oid - 1), 0);
  ASSERT_EQ(1u, Leaders(loaded).size());
  IGraphicLeaderPtr leader(Leaders(loaded).front());
  auto members = [&] {
    LONG count = 0;
    leader->get_Count(&count);
    return count;
  };
  ASSERT_EQ(3, members());
  // The draw lays the members out, so the frame middles read below are those of the drawn column
  // rather than the points at which the units were added.
  IDisplayListPtr(loaded)->Draw(display.Display(), nullptr, nullptr);
  double sx = 0, sy = 0;
  IGroupLocationPtr(leader)->QueryLocation(&sx, &sy);
  for (LONG i = 0; i < 3; ++i) {
    ILeaderablePtr member;
    leader->Item(i, &member);
    double mx = 0, my = 0;
    ASSERT_EQ(S_OK, IGroupLocationPtr(member)->QueryFrameMiddle(&mx, &my));
    // The 1.2 leaves a margin over the rule's 1: the refusal checked afterwards must come from the
    // distance to the start, not from rounding at the limit.
    ASSERT_GT(std::hypot(mx - sx, my - sy), 1.2) << "member " << i << " is drawn in its column, beyond the rule";
    // Identifiers 10 to 12 were never saved, so no leader remembers these units and only the rule
    // could let them in.
    add(10 + i, mx, my);
  }
  display.Finish();
  EXPECT_EQ(3, members());
  EXPECT_EQ(3u, Singletons(loaded).size());
}

TEST_P(DisplayListPersistenceTest, AListWithoutLeadersStartsNoPostLoadPhase) {
  IForceElementDisplayListPtr saved = NewList();
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  ASSERT_EQ(S_OK, SaveInto(saved, bytes));
  styletest::Rewind(bytes);
  IForceElementDisplayListPtr loaded = NewList();
  ASSERT_EQ(S_OK, LoadFrom(loaded, bytes));
  EXPECT_TRUE(Leaders(loaded).empty());
}

TEST_P(DisplayListPersistenceTest, ACutOrDamagedStreamFailsAndChangesNothing) {
  IForceElementDisplayListPtr saved = Saved();
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  ASSERT_EQ(S_OK, SaveInto(saved, bytes));
  const std::vector<uint8_t> whole = styletest::StreamBytes(bytes);
  // Two bytes end inside the leader count, a four-byte LONG in the stream form. The saved list has
  // to fill more than 30 bytes, since an iterator past the end of `whole` is undefined and a full
  // copy would load.
  for (size_t keep : {size_t(2), size_t(30), whole.size() / 2}) {
    IForceElementDisplayListPtr target = NewList();
    CComPtr<IStream> cut = datatest::StreamOf(std::vector<uint8_t>(whole.begin(), whole.begin() + keep));
    EXPECT_TRUE(FAILED(LoadFrom(target, cut))) << keep << " bytes";
    // Leaders read before the cut must not stay behind in the list: a failed load leaves it
    // without any.
    EXPECT_TRUE(Leaders(target).empty()) << keep << " bytes";
  }
  IForceElementDisplayListPtr list = NewList();
  EXPECT_EQ(E_POINTER, VariantForm() ? IPersistVariantPtr(list)->Load(nullptr)
                                     : CComQIPtr<IPersistStream>(list.GetInterfacePtr())->Load(nullptr));
}

TEST_P(DisplayListPersistenceTest, TheRecordReadsTheRotationOnlyFromStreamsNewerThan9003) {
  DisplayListRecord written;
  written.leaders.push_back(IGraphicLeaderPtr(Create<IGraphicLeader>(CLSID_GraphicLeader)).GetInterfacePtr());
  written.rotation = 30;
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  if (VariantForm())
    written.Save(styletest::VariantStreamOver(bytes));
  else
    written.Save(bytes);
  // The same bytes, with 30 in them, are read three times, and only the version passed in changes.
  // 9003 is the last version that gets no rotation, 9004 the first that does.
  for (auto [version, takesRotation] : {std::pair{0, false}, std::pair{9003, false}, std::pair{9004, true}}) {
    styletest::Rewind(bytes);
    DisplayListRecord record;
    if (VariantForm())
      record.Load(styletest::VariantStreamOver(bytes), version);
    else
      record.Load(bytes, version);
    EXPECT_EQ(1, record.count);
    EXPECT_EQ(1u, record.leaders.size());
    EXPECT_EQ(takesRotation, record.hasRotation) << version;
    if (takesRotation) { EXPECT_EQ(30, record.rotation); }
  }
  // A writer older than 9004 wrote no rotation; a newer reader stops where it ends.
  DisplayListRecord old;
  CComPtr<IStream> older = styletest::NewMemoryStream();
  if (VariantForm()) {
    styletest::VariantStreamOver(older)->Write(CComVariant(0));
  } else {
    // A leader count of zero with nothing after it is the whole older stream.
    LONG none = 0;
    older->Write(&none, sizeof(none), nullptr);
  }
  styletest::Rewind(older);
  // 9300 lets the record look for a rotation; reaching the end there must be neither an error nor
  // a value.
  if (VariantForm())
    old.Load(styletest::VariantStreamOver(older), 9300);
  else
    old.Load(older, 9300);
  EXPECT_FALSE(old.hasRotation);
}

INSTANTIATE_TEST_SUITE_P(Forms, DisplayListPersistenceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Variant" : "Stream");
                         });

TEST_F(DisplayListTest, TheVariantRecordConvertsARotationItemThatIsNoDouble) {
  for (auto [item, good] : {std::pair{CComVariant(L"45"), true}, std::pair{CComVariant(45), true},
                            std::pair{CComVariant(L"forty-five"), false}}) {
    CComPtr<IStream> bytes = styletest::NewMemoryStream();
    CComPtr<IVariantStream> items = styletest::VariantStreamOver(bytes);
    // The zero leader count makes the very next item the rotation.
    items->Write(CComVariant(0));
    items->Write(item);
    styletest::Rewind(bytes);
    DisplayListRecord record;
    // The string "45" and the integer 45 both convert to 45, while "forty-five" does not convert,
    // and the load throws ComError instead of keeping a default.
    if (good) {
      record.Load(styletest::VariantStreamOver(bytes), 9300);
      EXPECT_EQ(45, record.rotation);
    } else {
      EXPECT_THROW(record.Load(styletest::VariantStreamOver(bytes), 9300), ComError);
    }
  }
}

}  // namespace
}  // namespace displaylisttest
