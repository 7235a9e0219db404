// The graphic leader's persisted forms through the built library (which has loaded no layer, so the angle
// stays unread), and its record at the version gate of the angle; damaged and cut streams.
#include <cstring>

#include "core/decluttering/LeaderRecord.h"
#include "tests/core/decluttering/DeclutterTestSupport.h"
#include "tests/core/style/StyleTestSupport.h"

namespace decluttertest {
namespace {

// Saves and loads leaders in both persisted forms, the plain stream and the variant stream, and
// compares what comes back. The parameter picks the form, and SaveInto, LoadFrom and RecordOf hide
// the difference from the tests. LoadFrom goes through the library's own leader, while RecordOf
// reads the same bytes as a bare record with a version given by the test, which is how the angle
// can be checked. Bytes have to be rewound between saving and LoadFrom; RecordOf does that itself.
// A separate test at the end pins the byte layout of the plain stream.
class LeaderPersistenceTest : public DeclutterTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool VariantForm() const { return GetParam(); }
  HRESULT SaveInto(IUnknown* leader, IStream* bytes) {
    if (VariantForm()) return IPersistVariantPtr(leader)->Save(styletest::VariantStreamOver(bytes));
    return CComQIPtr<IPersistStream>(leader)->Save(bytes, TRUE);
  }
  HRESULT LoadFrom(IUnknown* leader, IStream* bytes) {
    if (VariantForm()) return IPersistVariantPtr(leader)->Load(styletest::VariantStreamOver(bytes));
    return CComQIPtr<IPersistStream>(leader)->Load(bytes);
  }
  static bool Persisted(IGraphicLeader* leader, LONG oid) {
    VARIANT_BOOL persisted = VARIANT_FALSE;
    EXPECT_EQ(S_OK, leader->IsOIDPersisted(oid, &persisted));
    return persisted == VARIANT_TRUE;
  }
  // A leader of members with the object identifiers, its elbow at (40, 30), an angle and a custom value.
  IGraphicLeaderPtr Sample(std::vector<LONG> oids) {
    IGraphicLeaderPtr leader = NewLeader(10);
    for (LONG oid : oids) {
      m_members.push_back(FakeMember::Make("M", 2, 4));
      m_members.back()->oid = oid;
      leader->Add(m_members.back().p);
    }
    ICachedGraphicPtr(leader)->putref_Geometry(Point(40, 30));
    ICachedGraphicPtr(leader)->put_Angle(0.25);
    IPropertySetPtr own;
    ICustomPropertiesPtr(leader)->get_CustomPropertySet(&own);
    own->SetProperty(CComBSTR(L"Base"), CComVariant(2.5));
    return leader;
  }
  // The version is an argument here, so one saved stream can be read as if it came from different
  // versions. The rewind allows repeated calls on the same bytes.
  LeaderRecord RecordOf(IStream* bytes, LONG version) {
    LeaderRecord record;
    styletest::Rewind(bytes);
    if (VariantForm())
      record.Load(styletest::VariantStreamOver(bytes), version);
    else
      record.Load(bytes, version);
    return record;
  }

  std::vector<CComPtr<FakeMember>> m_members;
};

TEST_P(LeaderPersistenceTest, SavesTheMembersIdentifiersWithAStackFlatAndTheLeadersOwnData) {
  IGraphicLeaderPtr leader = NewLeader(10);
  CComPtr<FakeMember> a = FakeMember::Make("A", 0, 0), b = FakeMember::Make("B", 0, 0), c = FakeMember::Make("C", 0, 0),
                      d = FakeMember::Make("D", 0, 0), unbound = FakeMember::Make("U", 0, 0);
  // The identifiers are deliberately not in rising order, so a saved list that had been sorted
  // would show up.
  a->oid = 7, b->oid = 12, c->oid = 15, d->oid = 3;
  unbound->featureGraphic = false;  // a graphic of no feature has no identifier to save
  IGraphicStackPtr stack = NewStack(10);
  // The stack sits between two plain members. Its identifiers must appear at its own place in the
  // list, and the unbound graphic must leave no gap: 7, then 12 and 15, then 3.
  stack->Add(b.p);
  stack->Add(unbound.p);
  stack->Add(c.p);
  leader->Add(a.p);
  leader->Add(ILeaderablePtr(stack));
  leader->Add(d.p);
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  ASSERT_EQ(S_OK, SaveInto(leader, bytes));
  // 9300 lies above the gate of 9003, so the record takes the angle that the library wrote.
  LeaderRecord record = RecordOf(bytes, 9300);
  EXPECT_EQ((std::vector<LONG>{7, 12, 15, 3}), record.identifiers);
  EXPECT_DOUBLE_EQ(StartOf(leader).x, record.startX);
  EXPECT_DOUBLE_EQ(ElbowOf(leader).y, record.elbowY);
  EXPECT_TRUE(record.hasProperties);
  EXPECT_TRUE(record.hasAngle);
}

TEST_P(LeaderPersistenceTest, RoundTripsWithoutTheAngleBeforeAnyLayerWasLoaded) {
  IGraphicLeaderPtr saved = Sample({7, 9});
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  ASSERT_EQ(S_OK, SaveInto(saved, bytes));
  styletest::Rewind(bytes);
  IGraphicLeaderPtr loaded(Create<IGraphicLeader>(CLSID_GraphicLeader));
  ASSERT_EQ(S_OK, LoadFrom(loaded, bytes));
  EXPECT_DOUBLE_EQ(StartOf(saved).x, StartOf(loaded).x);
  EXPECT_DOUBLE_EQ(StartOf(saved).y, StartOf(loaded).y);
  EXPECT_DOUBLE_EQ(ElbowOf(saved).x, ElbowOf(loaded).x);
  EXPECT_DOUBLE_EQ(ElbowOf(saved).y, ElbowOf(loaded).y);
  EXPECT_TRUE(Persisted(loaded, 7));
  EXPECT_TRUE(Persisted(loaded, 9));
  EXPECT_FALSE(Persisted(loaded, 8));
  IPropertySetPtr own;
  ICustomPropertiesPtr(loaded)->get_CustomPropertySet(&own);
  CComVariant base;
  own->GetProperty(CComBSTR(L"Base"), &base);
  EXPECT_EQ(CComVariant(2.5), base);
  // Starts at a value the leader would not report, so the zero below has to come from get_Angle.
  // The count further down starts at 1 for the same reason.
  double angle = -1;
  ICachedGraphicPtr(loaded)->get_Angle(&angle);
  EXPECT_DOUBLE_EQ(0, angle) << "the angle waits for a layer newer than 9003";
  LONG count = 1;
  loaded->get_Count(&count);
  EXPECT_EQ(0, count) << "members are not saved";

  // A second load adds its identifiers to the first.
  IGraphicLeaderPtr other = Sample({21});
  CComPtr<IStream> more = styletest::NewMemoryStream();
  SaveInto(other, more);
  styletest::Rewind(more);
  ASSERT_EQ(S_OK, LoadFrom(loaded, more));
  EXPECT_TRUE(Persisted(loaded, 7));
  EXPECT_TRUE(Persisted(loaded, 21));
}

TEST_P(LeaderPersistenceTest, ReadsTheAngleOnlyFromStreamsNewerThan9003) {
  IGraphicLeaderPtr saved = Sample({7});
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  ASSERT_EQ(S_OK, SaveInto(saved, bytes));
  // The versions lie on both sides of the gate: 9003 itself still counts as old and 9004 is the
  // first to take the angle. The identifiers are the same in all three readings, since the gate
  // touches nothing before the angle.
  for (auto [version, takesAngle] : {std::pair{9001, false}, std::pair{9003, false}, std::pair{9004, true}}) {
    LeaderRecord record = RecordOf(bytes, version);
    EXPECT_EQ(takesAngle, record.hasAngle) << version;
    if (takesAngle) { EXPECT_DOUBLE_EQ(0.25, record.angle); }
    EXPECT_EQ((std::vector<LONG>{7}), record.identifiers);
  }
}

TEST_P(LeaderPersistenceTest, ANewerVersionReadsNothingPastWhatAnOlderWriterWrote) {
  // The items of a writer older than 9004: no angle after the property set.
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  IPropertySetPtr properties(Create<IPropertySet>(CLSID_PropertySet));
  if (VariantForm()) {
    CComPtr<IVariantStream> items = styletest::VariantStreamOver(bytes);
    // The items have to come in the order the reader expects: four coordinates, the identifiers,
    // the marker -9999 that ends them, then the property set. The list has no count, so without
    // the marker the reader could not tell where it stops.
    for (double coordinate : {1.0, 2.0, 3.0, 4.0}) items->Write(CComVariant(coordinate));
    items->Write(CComVariant(4));
    items->Write(CComVariant(-9999));
    items->Write(CComVariant(static_cast<IUnknown*>(properties)));
  } else {
    LeaderRecord old;
    old.identifiers = {4};
    old.properties = properties;
    old.Save(bytes);
    std::vector<uint8_t> whole = styletest::StreamBytes(bytes);
    // The angle is the last value in the stream, so dropping the final eight bytes gives exactly
    // what a writer without the angle would have left. Reading this at a newer version has to
    // succeed and report that no angle is there.
    bytes = datatest::StreamOf(std::vector<uint8_t>(whole.begin(), whole.end() - sizeof(double)));
  }
  LeaderRecord record = RecordOf(bytes, 9300);
  EXPECT_FALSE(record.hasAngle);
  EXPECT_TRUE(record.hasProperties);
  EXPECT_EQ((std::vector<LONG>{4}), record.identifiers);
}

TEST_P(LeaderPersistenceTest, KeepsTheFirstHundredIdentifiers) {
  LeaderRecord many;
  // Builds the record directly instead of adding 120 members to a leader. The identifiers equal
  // their positions, so 100 is the last one kept and 101 the first one dropped.
  for (LONG oid = 1; oid <= 120; ++oid) many.identifiers.push_back(oid);
  many.properties = IPropertySetPtr(Create<IPropertySet>(CLSID_PropertySet));
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  if (VariantForm())
    many.Save(styletest::VariantStreamOver(bytes));
  else
    many.Save(bytes);
  styletest::Rewind(bytes);
  IGraphicLeaderPtr loaded(Create<IGraphicLeader>(CLSID_GraphicLeader));
  ASSERT_EQ(S_OK, LoadFrom(loaded, bytes));
  EXPECT_TRUE(Persisted(loaded, 100));
  EXPECT_FALSE(Persisted(loaded, 101));
}

TEST_P(LeaderPersistenceTest, ACutOrDamagedStreamFailsAndChangesNothing) {
  IGraphicLeaderPtr saved = Sample({7, 9});
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  ASSERT_EQ(S_OK, SaveInto(saved, bytes));
  const std::vector<uint8_t> whole = styletest::StreamBytes(bytes);
  // The cuts fall at different depths. In the plain form 12 bytes end in the middle of the second
  // coordinate, and taking 30 off the end removes more than the eight bytes of the angle, so it is
  // not the accepted case of an older writer.
  for (size_t keep : {size_t(0), size_t(12), whole.size() / 3, whole.size() - 30}) {
    IGraphicLeaderPtr target = NewLeader(10);
    CComPtr<FakeMember> member = FakeMember::Make("A", 1, 1);
    target->Add(member.p);
    // The target already has an elbow and a member, so a load that stored values while still
    // reading would be caught. Everything has to be read before the leader takes over any of it.
    const Pt elbow = ElbowOf(target);
    CComPtr<IStream> cut = datatest::StreamOf(std::vector<uint8_t>(whole.begin(), whole.begin() + keep));
    EXPECT_TRUE(FAILED(LoadFrom(target, cut))) << keep << " bytes";
    EXPECT_FALSE(Persisted(target, 7)) << keep << " bytes";
    EXPECT_DOUBLE_EQ(elbow.x, ElbowOf(target).x) << keep << " bytes";
    EXPECT_DOUBLE_EQ(1, StartOf(target).x) << keep << " bytes";
  }
  // The plain stream carries no type with its values, so a wrong type can be written in the
  // variant form alone.
  if (!VariantForm()) return;
  // An item that is no number where a coordinate is expected.
  CComPtr<IStream> damaged = styletest::NewMemoryStream();
  CComPtr<IVariantStream> items = styletest::VariantStreamOver(damaged);
  items->Write(CComVariant(L"not a number"));
  styletest::Rewind(damaged);
  IGraphicLeaderPtr target = NewLeader(10);
  EXPECT_EQ(DISP_E_TYPEMISMATCH, LoadFrom(target, damaged));
}

TEST_P(LeaderPersistenceTest, AnswersItsClassAndRefusesMissingArguments) {
  IGraphicLeaderPtr leader = NewLeader(10);
  IUIDPtr id;
  ASSERT_EQ(S_OK, IPersistVariantPtr(leader)->get_ID(&id));
  CComVariant value;
  id->get_Value(&value);
  // A GUID in its braced text form takes 38 characters and a terminating zero, so 40 is enough.
  wchar_t text[40] = {};
  StringFromGUID2(CLSID_GraphicLeader, text, 40);
  EXPECT_EQ(CComVariant(text), value);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(leader.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_GraphicLeader, clsid);
  CComBSTR progId;
  IClassIDPtr(leader)->GetProgID(&progId);
  EXPECT_STREQ(L"vexoMarvenn.GraphicLeader", progId.m_str);
  EXPECT_EQ(E_NOTIMPL, CComQIPtr<IPersistStream>(leader.GetInterfacePtr())->IsDirty());
  EXPECT_EQ(E_POINTER, IPersistVariantPtr(leader)->Save(nullptr));
  EXPECT_EQ(E_POINTER, CComQIPtr<IPersistStream>(leader.GetInterfacePtr())->Load(nullptr));
  EXPECT_EQ(E_POINTER, leader->IsOIDPersisted(1, nullptr));
}

// Runs each TEST_P above twice, once for each form, and gives the runs readable names instead of 0
// and 1.
INSTANTIATE_TEST_SUITE_P(Forms, LeaderPersistenceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Variant" : "Stream");
                         });

using LeaderStreamLayout = DeclutterTest;

// Fixes the positions in the plain stream: coordinates at bytes 0 to 31, two identifiers and the
// marker at 32 to 43, the property set from 44 and the angle in the last eight bytes. Moving a
// field would make streams that were saved earlier unreadable.
TEST_F(LeaderStreamLayout, CoordinatesIdentifiersMarkerPropertiesAndAngleFollowOneAnother) {
  LeaderRecord record;
  record.startX = 1, record.startY = 2, record.elbowX = 3, record.elbowY = 4;
  record.identifiers = {7, 9};
  record.properties = IPropertySetPtr(CLSID_PropertySet);
  record.angle = 0.5;
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  record.Save(bytes);
  const std::vector<uint8_t> raw = styletest::StreamBytes(bytes);
  // Makes sure the fixed parts are there before they are copied out; the property set in between
  // must add at least one byte.
  ASSERT_GT(raw.size(), 32u + 12u + 8u);
  double coordinates[4];
  std::memcpy(coordinates, raw.data(), 32);
  EXPECT_EQ(1, coordinates[0]);
  EXPECT_EQ(4, coordinates[3]);
  LONG identifiers[3];
  std::memcpy(identifiers, raw.data() + 32, 12);
  EXPECT_EQ(7, identifiers[0]);
  EXPECT_EQ(9, identifiers[1]);
  EXPECT_EQ(-9999, identifiers[2]);
  GUID saved{};
  std::memcpy(&saved, raw.data() + 44, 16);
  EXPECT_EQ(CLSID_PropertySet, saved) << "the property set's object record";
  double angle = 0;
  // Read from the end, because the length of the property set's data depends on its contents.
  std::memcpy(&angle, raw.data() + raw.size() - 8, 8);
  EXPECT_EQ(0.5, angle);
}

}  // namespace
}  // namespace decluttertest
