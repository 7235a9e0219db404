// Attribute labels loaded from label rows (anchor at the lower end of the line, height its length), their
// clones and equality, and the plain attribute text.
#include "tests/core/assembly/AssemblyTestSupport.h"
#include "typelib/CoreClassIds.h"

namespace assemblytest {
namespace {

// Loads attribute labels from rows of a fixture database and checks the values, clones, equality
// and accessors that result. The suite builds one home with four label rows, and the tests address
// them by their index in append order: 0 is Up, 1 is Down, 2 is Flat and 3 is a row with no
// values. SetUp activates that home before each test, so that the core classes a test creates come
// from this copy of the library and not from one another suite activated. Loaded turns a row into
// a label; LocationOf and Equal read results back.
class AttributeLabelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sysdb::Database db = EmptyDatabase();
    // Only name, justification, visibility and line vary between rows; field and code are fixed,
    // so the test compares them with constants. Visibility is passed as stored: -1 is
    // VARIANT_TRUE, 0 is VARIANT_FALSE.
    auto label = [&](const char* name, int64_t justify, int64_t visible, std::vector<sysdb::Vertex> line) {
      db.Append("AttributeLabels",
                {{"LabelName", name},
                 {"LabelField", "Field"},
                 {"FieldCode", "T"},
                 {"Justify", justify},
                 {"IsVisible", visible}},
                Line(std::move(line)));
    };
    label("Up", 1, -1, {{10, 5, 0}, {10, 9, 0}});
    // The line of Up drawn the other way: both must give the anchor (10, 5) and the height 9 - 5 =
    // 4, whatever the drawing direction.
    label("Down", 2, 0, {{10, 9, 0}, {10, 5, 0}});
    label("Flat", 0, -1, {{3, 2, 0}, {7, 2, 0}});
    // Neither values nor a shape, for the test of defaults. A row inserted before this one would
    // shift the indices the tests pass to Loaded.
    db.Append("AttributeLabels", {});
    s_home = new FixtureHome(&db);
  }
  static void TearDownTestSuite() {
    delete s_home;
    s_home = nullptr;
  }
  void SetUp() override { s_home->Activate(); }

  // Checks with EXPECT because the ASSERT macros of GoogleTest need a function returning void. An
  // index past the last row throws from at().
  static IAttributeLabelPtr Loaded(size_t row) {
    IAttributeLabelPtr label(CLSID_AttributeLabel);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    EXPECT_EQ(S_OK, IPersistedObjectPtr(label)->Load(s_home->Rows(L"AttributeLabels").at(row), &loaded));
    EXPECT_EQ(loaded, VARIANT_TRUE);
    return label;
  }
  static std::pair<double, double> LocationOf(IAttributeLabel* label) {
    IPointPtr location;
    label->get_Location(&location);
    double x = 0, y = 0;
    location->QueryCoords(&x, &y);
    return {x, y};
  }
  // Asks a about b. The order of arguments matters, since a label without a name answers
  // differently from its clone.
  static bool Equal(IUnknown* a, IUnknown* b) {
    VARIANT_BOOL equal = VARIANT_FALSE;
    EXPECT_EQ(S_OK, IClonePtr(a)->IsEqual(IClonePtr(b), &equal));
    return equal == VARIANT_TRUE;
  }

  static FixtureHome* s_home;
};

FixtureHome* AttributeLabelTest::s_home = nullptr;

struct LabelRowCase {
  size_t row;
  const wchar_t* name;
  quolTextJustifyEnum justify;
  VARIANT_BOOL visible;
  double x, y, height;
};

TEST_F(AttributeLabelTest, RowsGiveAnchorAtTheLowerEndAndHeightFromLength) {
  const LabelRowCase cases[] = {
      {0, L"Up", quolTextJustifyCenter, VARIANT_TRUE, 10, 5, 4},
      {1, L"Down", quolTextJustifyRight, VARIANT_FALSE, 10, 5, 4},
      // Equal ends in Y: the to-point.
      {2, L"Flat", quolTextJustifyLeft, VARIANT_TRUE, 7, 2, 4},
  };
  for (const LabelRowCase& c : cases) {
    SCOPED_TRACE(c.row);
    IAttributeLabelPtr label = Loaded(c.row);
    CComBSTR name, field, code;
    label->get_Name(&name);
    label->get_Field(&field);
    IAttributeLabel2Ptr(label)->get_FieldCode(&code);
    EXPECT_EQ(Text(name), c.name);
    EXPECT_EQ(Text(field), L"Field");
    EXPECT_EQ(Text(code), L"T");
    quolTextJustifyEnum justify = quolTextJustifyLeft;
    label->get_Justify(&justify);
    EXPECT_EQ(justify, c.justify);
    // 1 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a getter that writes nothing fails
    // in every case.
    VARIANT_BOOL visible = 1;
    label->get_IsVisible(&visible);
    EXPECT_EQ(visible, c.visible);
    EXPECT_EQ(LocationOf(label), std::make_pair(c.x, c.y));
    double height = 0;
    label->get_Height(&height);
    EXPECT_DOUBLE_EQ(height, c.height);
  }
}

TEST_F(AttributeLabelTest, RowWithoutValuesLeavesDefaults) {
  IAttributeLabelPtr label = Loaded(3);
  CComBSTR name;
  label->get_Name(&name);
  EXPECT_EQ(Text(name), L"");
  // Visibility, height and emptiness all start at the opposite of what is expected or at an
  // impossible value, so each default must really be written.
  VARIANT_BOOL visible = VARIANT_TRUE;
  label->get_IsVisible(&visible);
  EXPECT_EQ(visible, VARIANT_FALSE);
  double height = -1;
  label->get_Height(&height);
  EXPECT_EQ(height, 0);
  IPointPtr location;
  label->get_Location(&location);
  VARIANT_BOOL empty = VARIANT_FALSE;
  location->get_IsEmpty(&empty);
  EXPECT_EQ(empty, VARIANT_TRUE);
  // Its name was never set: it equals nothing, not even its own clone, while the clone equals it.
  IClonePtr clone;
  ASSERT_EQ(S_OK, IClonePtr(label)->Clone(&clone));
  EXPECT_FALSE(Equal(label, clone));
  EXPECT_TRUE(Equal(clone, label));
}

TEST_F(AttributeLabelTest, ClonesShareTheAnchorAndCompareWithoutFieldCode) {
  IAttributeLabelPtr label = Loaded(0);
  IClonePtr copy;
  ASSERT_EQ(S_OK, IClonePtr(label)->Clone(&copy));
  IAttributeLabelPtr clone(copy);
  EXPECT_TRUE(Equal(clone, label));
  EXPECT_TRUE(Equal(label, clone));
  CComBSTR code;
  IAttributeLabel2Ptr(clone)->get_FieldCode(&code);
  EXPECT_EQ(Text(code), L"T");

  // The anchor is one point: moving the clone's moves the label's.
  IPointPtr anchor;
  clone->get_Location(&anchor);
  anchor->PutCoords(1, 1);
  EXPECT_EQ(LocationOf(label), std::make_pair(1.0, 1.0));

  // The codes now differ, T against other, yet the labels stay equal. The move above does not
  // disturb this, as both hold the same anchor.
  IAttributeLabel2Ptr(clone)->put_FieldCode(CComBSTR(L"other"));
  EXPECT_TRUE(Equal(label, clone));
  // Names compare with regard to case: up is not Up.
  clone->put_Name(CComBSTR(L"up"));
  EXPECT_FALSE(Equal(label, clone));
  // Puts the name back, so that the height alone, 4.5 against 4, makes the next comparison fail.
  clone->put_Name(CComBSTR(L"Up"));
  clone->put_Height(4.5);
  EXPECT_FALSE(Equal(label, clone));

  VARIANT_BOOL identical = VARIANT_FALSE;
  EXPECT_EQ(S_OK, IClonePtr(label)->IsIdentical(IClonePtr(label), &identical));
  EXPECT_EQ(identical, VARIANT_TRUE);
  // Being identical means being the same object, which a clone is not.
  EXPECT_EQ(S_OK, IClonePtr(label)->IsIdentical(copy, &identical));
  EXPECT_EQ(identical, VARIANT_FALSE);
  EXPECT_EQ(E_FAIL, IClonePtr(label)->Assign(IClonePtr(CLSID_Point)));
  EXPECT_EQ(E_POINTER, IClonePtr(label)->IsEqual(copy, nullptr));
}

TEST_F(AttributeLabelTest, NewRecordsAndTheirAccessors) {
  IAttributeLabelPtr label(CLSID_AttributeLabel);
  IAttributeTextPtr text(CLSID_AttributeText);
  VARIANT_BOOL visible = 0;
  label->get_IsVisible(&visible);
  EXPECT_EQ(visible, VARIANT_FALSE);
  // The variable still holds VARIANT_FALSE from the label, so VARIANT_TRUE can only come from the
  // text.
  text->get_IsVisible(&visible);
  EXPECT_EQ(visible, VARIANT_TRUE);

  CComBSTR unset;
  EXPECT_EQ(S_OK, text->get_Text(&unset));
  EXPECT_EQ(Text(unset), L"");
  EXPECT_EQ(E_POINTER, text->get_Text(nullptr));
  EXPECT_EQ(E_POINTER, text->get_Angle(nullptr));
  // Unlike the two getters above, this one accepts a null result pointer and returns S_OK.
  EXPECT_EQ(S_OK, text->get_Location(nullptr));
  // A new text stands at an empty point of its own, the same each time asked.
  IPointPtr empty, again;
  text->get_Location(&empty);
  text->get_Location(&again);
  ASSERT_TRUE(empty);
  VARIANT_BOOL isEmpty = VARIANT_FALSE;
  empty->get_IsEmpty(&isEmpty);
  EXPECT_EQ(VARIANT_TRUE, isEmpty);
  // Compares the pointers, since two separate empty points would look alike by their content.
  EXPECT_EQ(empty.GetInterfacePtr(), again.GetInterfacePtr());
  IAttributeTextPtr unplaced(CLSID_AttributeText);
  // Setting null takes the initial point away, and the getter then gives null instead of making a
  // new point.
  unplaced->putref_Location(nullptr);
  IPointPtr none;
  unplaced->get_Location(&none);
  EXPECT_FALSE(none);
  text->put_Angle(0.5);
  text->put_Justify(quolTextJustifyRight);
  IAttributeText2Ptr(text)->put_FieldCode(CComBSTR(L"H"));
  double angle = 0;
  text->get_Angle(&angle);
  EXPECT_EQ(angle, 0.5);
  IPointPtr shared = MakePoint(2, 3);
  text->putref_Location(shared);
  IPointPtr location;
  text->get_Location(&location);
  // The text keeps the very point it was given, not a copy, so the caller's later changes to it
  // show in the text.
  EXPECT_EQ(location.GetInterfacePtr(), shared.GetInterfacePtr());
  CComBSTR code;
  IAttributeText2Ptr(text)->get_FieldCode(&code);
  EXPECT_EQ(Text(code), L"H");

  CLSID clsid = GUID_NULL;
  CComBSTR progId;
  IClassIDPtr(text)->GetCLSID(&clsid);
  IClassIDPtr(text)->GetProgID(&progId);
  EXPECT_EQ(clsid, CLSID_AttributeText);
  EXPECT_EQ(Text(progId), L"vexoMarvenn.AttributeText");
  IClassIDPtr(label)->GetProgID(&progId);
  EXPECT_EQ(Text(progId), L"vexoMarvenn.AttributeLabel");
}

}  // namespace
}  // namespace assemblytest
