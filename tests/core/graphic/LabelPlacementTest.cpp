// Label placement and attribute values of the core helper, compiled with their own source: one label placed
// as an attribute text about an offset (turned about the graphic's point for an unstacked headquarters), and
// a feature's attribute read as text through a field-name set.
#include <functional>
#include <numbers>

#include "core/graphic/LabelPlacement.h"
#include "host/data/DataInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComVariant.h"
#include "tests/core/services/RowFakes.h"
#include "tests/core/style/CoreObjectTest.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

namespace {

// Gives each test an empty set and one label at (2, -1) with height 0.5. Small unequal coordinates
// with different signs make a swapped axis, a lost sign or a missed scale show up in the placed
// position.
class LabelPlacementTest : public coreobjects::CoreObjectTest {
 protected:
  void SetUp() override {
    CoreObjectTest::SetUp();
    texts = Create<ISet>(CLSID_Set).p;
    label = Create<IAttributeLabel>(CLSID_AttributeLabel).p;
    label->putref_Location(Point(2, -1));
    label->put_Height(0.5);
    label->put_Justify(quolTextJustifyCenter);
    label->put_Name(CComBSTR(L"Name"));
    IAttributeLabel2Ptr(label)->put_FieldCode(CComBSTR(L"T"));
  }
  IPointPtr Point(double x, double y) {
    IPointPtr point(Create<IPoint>(CLSID_Point));
    point->PutCoords(x, y);
    return point;
  }
  // Places "ALPHA" by the label about (100, 50) at scale 3 and returns the text placed.
  IAttributeTextPtr Place(double angle, const wchar_t* modifier = L"-", VARIANT_BOOL stacked = VARIANT_FALSE,
                          VARIANT_BOOL leadered = VARIANT_FALSE) {
    // The set is shared by successive calls in a test, so it is emptied first; otherwise Next
    // could return a text from an earlier placement. If nothing is placed, member stays null and
    // so does the result.
    texts->RemoveAll();
    LabelPlacement::BuildTransformedText(CComBSTR(L"ALPHA"), Point(100, 50), 3, label, texts, CComBSTR(L"F"),
                                         CComBSTR(modifier), Point(0, 0), angle, stacked, leadered);
    texts->Reset();
    IUnknownPtr member;
    texts->Next(&member);
    return IAttributeTextPtr(member);
  }
  static std::pair<double, double> LocationOf(IAttributeText* text) {
    IPointPtr location;
    text->get_Location(&location);
    double x = 0, y = 0;
    location->QueryCoords(&x, &y);
    return {x, y};
  }
  // Turns a raised ComError into its HRESULT so that failures can be compared as values. S_OK
  // means that nothing was raised; exceptions of other types pass through.
  static HRESULT RaisedBy(const std::function<void()>& call) {
    try {
      call();
    } catch (const ComError& error) {
      return error.Error();
    }
    return S_OK;
  }
  ISetPtr texts;
  IAttributeLabelPtr label;
};

// The label's location is scaled and then added to the offset: 100 + 3 * 2 = 106 and 50 + 3 * -1 =
// 47. The height scales too, 3 * 0.5 = 1.5.
TEST_F(LabelPlacementTest, LabelsArePlacedAboutTheOffsetAtTheScale) {
  IAttributeTextPtr text = Place(0);
  ASSERT_TRUE(text);
  auto [x, y] = LocationOf(text);
  EXPECT_DOUBLE_EQ(106, x);
  EXPECT_DOUBLE_EQ(47, y);
  // The angle starts at -1, and the justification below at left, so that a getter that writes
  // nothing can't pass for the expected value.
  double height = 0, angle = -1;
  text->get_Height(&height);
  text->get_Angle(&angle);
  EXPECT_DOUBLE_EQ(1.5, height);
  EXPECT_EQ(0.0, angle);
  quolTextJustifyEnum justify = quolTextJustifyLeft;
  text->get_Justify(&justify);
  EXPECT_EQ(quolTextJustifyCenter, justify);
  CComBSTR value, name, code;
  text->get_Text(&value);
  text->get_Name(&name);
  IAttributeText2Ptr(text)->get_FieldCode(&code);
  EXPECT_EQ(L"ALPHA", value.View());
  EXPECT_EQ(L"Name", name.View());
  EXPECT_EQ(L"T", code.View());

  IPointPtr own;
  label->get_Location(&own);
  double lx = 0, ly = 0;
  own->QueryCoords(&lx, &ly);
  EXPECT_EQ(2.0, lx);  // the label is not changed
  EXPECT_EQ(-1.0, ly);
}

// (106, 47) turned a quarter about the offset (100, 50), or about the graphic's point (0, 0).
TEST_F(LabelPlacementTest, TurnedLabelsTurnAboutTheOffsetOrAHeadquartersPoint) {
  const double quarter = std::numbers::pi / 2;
  struct Case {
    const wchar_t* modifier;
    VARIANT_BOOL stacked, leadered;
    double x, y;
  };
  // About the offset, the scaled arm (6, -3) turns counterclockwise to (3, 6), giving (103, 56).
  // About (0, 0), the whole position (106, 47) turns to (-47, 106). B and D take the second path
  // only while unstacked; a leadered A and the modifier E, which is no headquarters letter, stay
  // with the offset.
  const Case cases[] = {{L"-", VARIANT_FALSE, VARIANT_FALSE, 103, 56},   {L"B", VARIANT_FALSE, VARIANT_FALSE, -47, 106},
                        {L"D", VARIANT_FALSE, VARIANT_FALSE, -47, 106},  {L"B", VARIANT_TRUE, VARIANT_FALSE, 103, 56},
                        {L"A", VARIANT_FALSE, VARIANT_TRUE, 103, 56},    {L"E", VARIANT_FALSE, VARIANT_FALSE, 103, 56}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.modifier << " " << c.stacked << " " << c.leadered);
    IAttributeTextPtr text = Place(quarter, c.modifier, c.stacked, c.leadered);
    auto [x, y] = LocationOf(text);
    // The cosine of the nearest double to a quarter turn is not exactly zero, so positions need a
    // tolerance. The angle is handed on in radians unchanged and is compared exactly.
    EXPECT_NEAR(c.x, x, 1e-9);
    EXPECT_NEAR(c.y, y, 1e-9);
    double angle = 0;
    text->get_Angle(&angle);
    EXPECT_EQ(quarter, angle);
  }
}

TEST_F(LabelPlacementTest, EmptyTextsAndMissingArgumentsPlaceNothing) {
  // A BSTR can be empty as a null pointer or as an allocated string of length zero, and both must
  // place nothing without raising. Detach passes ownership of the second to the loop, which frees
  // it; SysFreeString accepts the null one.
  for (BSTR empty : {static_cast<BSTR>(nullptr), CComBSTR(L"").Detach()}) {
    LabelPlacement::BuildTransformedText(empty, Point(0, 0), 1, label, texts, nullptr, nullptr, nullptr, 0,
                                         VARIANT_FALSE, VARIANT_FALSE);
    SysFreeString(empty);
  }
  IAttributeLabelPtr unplaced(Create<IAttributeLabel>(CLSID_AttributeLabel));
  // The location is cleared explicitly, so the case does not depend on what a new label starts
  // with.
  unplaced->putref_Location(nullptr);
  const CComBSTR text(L"ALPHA");
  auto place = [&](IPoint* offset, IAttributeLabel* which, ISet* set) {
    return RaisedBy([&] {
      LabelPlacement::BuildTransformedText(text, offset, 1, which, set, nullptr, nullptr, nullptr, 0, VARIANT_FALSE,
                                           VARIANT_FALSE);
    });
  };
  // Each call leaves out one thing: the offset, the label, the label's location, then the set. The
  // text is not empty here, since an empty one returns without an error.
  EXPECT_EQ(E_POINTER, place(nullptr, label, texts));
  EXPECT_EQ(E_POINTER, place(Point(0, 0), nullptr, texts));
  EXPECT_EQ(E_POINTER, place(Point(0, 0), unplaced, texts));
  EXPECT_EQ(E_POINTER, place(Point(0, 0), label, nullptr));
  // Covers the empty texts and the failed calls together, as all but the last were given this same
  // set.
  LONG count = -1;
  texts->get_Count(&count);
  EXPECT_EQ(0, count);
}

TEST_F(LabelPlacementTest, HeadquartersModifiersAreTheFourLetters) {
  // The match is exact: one capital letter from A to D. A lower-case letter, a longer string that
  // starts with a valid letter and an empty string are all refused, as is a null BSTR below.
  const std::pair<const wchar_t*, bool> cases[] = {{L"A", true},  {L"B", true},  {L"C", true},  {L"D", true},
                                                   {L"E", false}, {L"a", false}, {L"AB", false}, {L"", false}};
  for (auto [modifier, headquarters] : cases)
    EXPECT_EQ(headquarters, LabelPlacement::IsHeadquartersModifier(CComBSTR(modifier))) << modifier;
  EXPECT_FALSE(LabelPlacement::IsHeadquartersModifier(nullptr));
}

TEST_F(LabelPlacementTest, AttributeValuesAreReadAsText) {
  CComVariant null;
  // A default CComVariant is VT_EMPTY, so the type is set by hand to get a database null.
  null.vt = VT_NULL;
  CComPtr<IFeature> feature = coretest::FakeFeature::Make({{L"UNAME", L"Unit name", CComVariant(L"BRAVO")},
                                                           {L"STR", L"", CComVariant(L"R")},
                                                           {L"NUM", L"", CComVariant(7)},
                                                           {L"NUL", L"", null}});
  IPropertySetPtr names(Create<IPropertySet>(CLSID_PropertySet));
  // The set maps a label name to a field alias: "Name" leads to "Unit name", the alias of UNAME,
  // and so to BRAVO. STR, NUM and NUL have no entry and are found by the key itself as the field
  // name.
  names->SetProperty(CComBSTR(L"Name"), CComVariant(L"Unit name"));
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"Name", L"BRAVO"}, {L"STR", L"R"}, {L"NUM", L"7"}, {L"NUL", L""}, {L"Missing", L""}};
  for (auto [key, expected] : cases) {
    CComBSTR value = LabelPlacement::ReturnAttributeValue(names, feature, CComBSTR(key));
    // A null value or an unknown field must still give an allocated empty string, not a null BSTR;
    // comparing views alone might not tell the two apart.
    ASSERT_TRUE(value.m_str) << key;
    EXPECT_EQ(expected, value.View()) << key;
  }
  // Without a feature the result is empty text too, even though the key has an entry in the set.
  EXPECT_EQ(L"", LabelPlacement::ReturnAttributeValue(names, nullptr, CComBSTR(L"Name")).View());
}

}  // namespace
