// The text modifiers a force-element graphic builds: texts from the bound element's string properties or
// the bound feature's fields (through the field-name set), several attributes joined with spaces, placed at
// the labels' positions scaled and turned with the symbol; vector outlines instead with fonts off.
#include <numbers>

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "platform/Kernel.h"

#include "tests/core/graphic/GraphicTestSupport.h"

namespace graphictest {
namespace {

// A feature over a field collection of the host (or any other), its values by position and a point shape.
class FieldsFeature : public CComObjectRootEx<CComSingleThreadModel>, public IFeature {
 public:
  DECLARE_NOT_AGGREGATABLE(FieldsFeature)
  BEGIN_COM_MAP(FieldsFeature)
    COM_INTERFACE_ENTRY(IFeature)
    COM_INTERFACE_ENTRY(IObject)
    COM_INTERFACE_ENTRY(IRow)
    COM_INTERFACE_ENTRY(IRowBuffer)
  END_COM_MAP()

  static IFeaturePtr Make(IFields* fields, IPoint* shape, std::vector<CComVariant> values) {
    CComObject<FieldsFeature>* feature = nullptr;
    CComObject<FieldsFeature>::CreateInstance(&feature);
    IFeaturePtr result(static_cast<IFeature*>(feature));
    feature->m_fields = fields;
    feature->m_shape = shape;
    feature->m_values = std::move(values);
    return result;
  }

  STDMETHOD(get_Value)(LONG index, VARIANT* value) override {
    if (index < 0 || static_cast<size_t>(index) >= m_values.size()) return E_INVALIDARG;
    return VariantCopy(value, &m_values[static_cast<size_t>(index)]);
  }
  STDMETHOD(put_Value)(LONG, VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_Fields)(IFields** fields) override { return m_fields.CopyTo(fields); }
  STDMETHOD(get_HasOID)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(get_OID)(LONG* oid) override { return *oid = 1, S_OK; }
  STDMETHOD(get_Table)(ITable**) override { return E_NOTIMPL; }
  STDMETHOD(Store)() override { return E_NOTIMPL; }
  STDMETHOD(Delete)() override { return E_NOTIMPL; }
  STDMETHOD(get_Class)(IObjectClass**) override { return E_NOTIMPL; }
  STDMETHOD(get_Shape)(IGeometry** shape) override { return CComPtr<IGeometry>(CComQIPtr<IGeometry>(m_shape)).CopyTo(shape); }
  STDMETHOD(putref_Shape)(IGeometry*) override { return E_NOTIMPL; }
  STDMETHOD(get_ShapeCopy)(IGeometry**) override { return E_NOTIMPL; }
  STDMETHOD(get_Extent)(IEnvelope**) override { return E_NOTIMPL; }
  STDMETHOD(get_FeatureType)(vexoFeatureType*) override { return E_NOTIMPL; }

 private:
  CComPtr<IFields> m_fields;
  CComPtr<IPoint> m_shape;
  std::vector<CComVariant> m_values;
};

// A field made outside the host library, renamed in place.
class ForeignField : public CComObjectRootEx<CComSingleThreadModel>, public IField {
 public:
  DECLARE_NOT_AGGREGATABLE(ForeignField)
  BEGIN_COM_MAP(ForeignField)
    COM_INTERFACE_ENTRY(IField)
  END_COM_MAP()

  std::wstring name;
  STDMETHOD(get_Name)(BSTR* text) override { return CComBSTR(name.c_str()).CopyTo(text); }
  STDMETHOD(get_AliasName)(BSTR* text) override { return CComBSTR(name.c_str()).CopyTo(text); }
  STDMETHOD(get_Type)(vexoFieldType* type) override { return *type = vexoFieldTypeString, S_OK; }
  STDMETHOD(get_Length)(LONG* length) override { return *length = 0, S_OK; }
  STDMETHOD(get_IsNullable)(VARIANT_BOOL* nullable) override { return *nullable = VARIANT_TRUE, S_OK; }
  STDMETHOD(get_Editable)(VARIANT_BOOL* editable) override { return *editable = VARIANT_TRUE, S_OK; }
  STDMETHOD(get_GeometryDef)(IGeometryDef** definition) override { return *definition = nullptr, S_OK; }
};

class FEGraphicLabelsTest : public GraphicTest {
 protected:
  void SetUp() override {
    GraphicTest::SetUp();
    display = Create<IDisplay>(CLSID_SimpleDisplay).p;
  }
  // The text of the label of that name, "(none)" when the graphic placed none.
  std::wstring TextOf(IUnknown* graphic, const wchar_t* label) {
    for (auto& [name, text] : Texts(graphic)) {
      if (name != label) continue;
      CComBSTR value;
      text->get_Text(&value);
      return std::wstring(value.m_str, value.Length());
    }
    return L"(none)";
  }
  IAttributeTextPtr Placed(IUnknown* graphic, const wchar_t* label) {
    for (auto& [name, text] : Texts(graphic))
      if (name == label) return text;
    return nullptr;
  }
  IFEGraphicPtr Bound(IForceElement* element, double size = 1, IFEGraphicFactory* factory = nullptr) {
    IPointPtr shape;
    element->get_Shape(&shape);
    double x = 0, y = 0;
    shape->QueryCoords(&x, &y);
    CComBSTR symbolId;
    element->get_MessageString(&symbolId);
    IFEGraphicPtr graphic = Make(symbolId, x, y, size, factory);
    graphic->putref_ForceElement(element);
    Refresh(graphic, display);
    return graphic;
  }
  static void ExpectPlacement(IAttributeText* text, double x, double y, double height, quolTextJustifyEnum justify,
                              const wchar_t* fieldCode, double angle = 0) {
    ASSERT_TRUE(text);
    IPointPtr location;
    text->get_Location(&location);
    double lx = 0, ly = 0;
    location->QueryCoords(&lx, &ly);
    EXPECT_NEAR(x, lx, 1e-9);
    EXPECT_NEAR(y, ly, 1e-9);
    double h = 0, a = -1;
    text->get_Height(&h);
    text->get_Angle(&a);
    EXPECT_NEAR(height, h, 1e-9);
    EXPECT_EQ(angle, a);
    quolTextJustifyEnum j = quolTextJustifyCenter;
    text->get_Justify(&j);
    EXPECT_EQ(justify, j);
    CComBSTR code;
    IAttributeText2Ptr(text)->get_FieldCode(&code);
    EXPECT_EQ(fieldCode, code.View());
  }
  IDisplayPtr display;
};

// Labels are placed at their positions in symbol units about the origin, scaled with the symbol: the strength
// at (0.85, 0.3) left-justified, the name at (-0.85, -0.45) right-justified, both 0.25 high at size 1.
TEST_F(FEGraphicLabelsTest, LabelsArePlacedScaledWithTheSymbol) {
  IFEGraphicPtr graphic = Bound(Element(L"SFGPUCI--------", 10, 20, {{L"Name", CComVariant(L"ALPHA")},
                                                                      {L"Strength", CComVariant(L"RD")}}),
                                2);
  // Only labels with a text: none for labels of several attributes that are all empty.
  EXPECT_EQ(2u, Texts(graphic).size());
  EXPECT_EQ(L"(none)", TextOf(graphic, L"EvalEffSigIFF"));
  EXPECT_EQ(L"ALPHA", TextOf(graphic, L"Name"));
  ExpectPlacement(Placed(graphic, L"Strength"), 11.7, 20.6, 0.5, quolTextJustifyLeft, L"F");
  ExpectPlacement(Placed(graphic, L"Name"), 8.3, 19.1, 0.5, quolTextJustifyRight, L"T");
}

// Turned labels keep their angle; a headquarters turns them about its location, others about the origin.
TEST_F(FEGraphicLabelsTest, TurnedLabelsTurnAboutTheRotationPoint) {
  const double quarter = std::numbers::pi / 2;
  struct Case {
    const wchar_t* symbolId;
    double x, y;  // of the name's anchor
  };
  // The headquarters' origin is (0.75, 1.5): its name anchor (-0.1, 1.05) turns about (0, 0).
  const Case cases[] = {{L"SFGPUCI--------", 0.45, -0.85}, {L"SFGPUCI---A----", -1.05, -0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::NarrowUtf8(c.symbolId));
    IFEGraphicPtr graphic = Make(c.symbolId, 0, 0);
    graphic->putref_ForceElement(Element(c.symbolId, 0, 0, {{L"Name", CComVariant(L"ALPHA")}}));
    ICachedGraphicPtr(graphic)->put_Angle(quarter);
    Refresh(graphic, display);
    ExpectPlacement(Placed(graphic, L"Name"), c.x, c.y, 0.25, quolTextJustifyRight, L"T", quarter);
  }
}

// Several attributes are joined in order, each followed by a space: an element's missing or non-string
// values count as empty, a feature's missing fields are left out; letters beyond Latin-1 are kept.
TEST_F(FEGraphicLabelsTest, SeveralAttributesAreJoinedWithSpaces) {
  IFEGraphicPtr element = Bound(Element(L"SFGPUCI--------", 0, 0,
                                        {{L"EvalRating", CComVariant(L"A1")},
                                         {L"Signature", CComVariant(L"!")},
                                         {L"Quantity", CComVariant(5)},
                                         {L"Name", CComVariant(L"")}}));
  EXPECT_EQ(L"A1  !  ", TextOf(element, L"EvalEffSigIFF"));
  EXPECT_EQ(L"(none)", TextOf(element, L"Quantity"));  // a number is no text for an element
  EXPECT_EQ(L"(none)", TextOf(element, L"Name"));      // nor is an empty text

  IFEGraphicPtr feature = Make(L"SFGPUCI--------", 0, 0);
  IFeatureGraphicPtr(feature)->putref_Feature(ShapedFeature::Make(
      Point(0, 0), 1,
      {{L"EvalRating", L"", CComVariant(L"A1")}, {L"Signature", L"", CComVariant(L"!")}, {L"Quantity", L"", CComVariant(5)}}));
  Refresh(feature, display);
  EXPECT_EQ(L"A1 ! ", TextOf(feature, L"EvalEffSigIFF"));
  EXPECT_EQ(L"5", TextOf(feature, L"Quantity"));  // a feature's value in its text form
  // Letters of every script are joined as they are.
  IFeatureGraphicPtr(feature)->putref_Feature(ShapedFeature::Make(
      Point(0, 0), 1, {{L"EvalRating", L"", CComVariant(L"\uC11C1")}, {L"Signature", L"", CComVariant(L"\u05D0")}}));
  Refresh(feature, display);
  EXPECT_EQ(L"\uC11C1 \u05D0 ", TextOf(feature, L"EvalEffSigIFF"));
}

// With a field-name set, a feature's attribute is the field the set names, found by alias or by name; an
// attribute the set lacks finds nothing, even a field of its own name.
TEST_F(FEGraphicLabelsTest, FieldNameSetNamesTheFeaturesFields) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  IFeatureGraphicPtr feature(graphic);
  feature->putref_Feature(ShapedFeature::Make(Point(0, 0), 1,
                                              {{L"UNAME", L"Unit name", CComVariant(L"BRAVO")},
                                               {L"Name", L"", CComVariant(L"CHARLIE")},
                                               {L"STR", L"", CComVariant(L"R")},
                                               {L"Strength", L"", CComVariant(L"X")}}));
  Refresh(graphic, display);
  EXPECT_EQ(L"CHARLIE", TextOf(graphic, L"Name"));
  EXPECT_EQ(L"X", TextOf(graphic, L"Strength"));

  IPropertySetPtr names(Create<IPropertySet>(CLSID_PropertySet));
  names->SetProperty(CComBSTR(L"Name"), CComVariant(L"Unit name"));
  names->SetProperty(CComBSTR(L"Strength"), CComVariant(L"STR"));
  feature->putref_FieldNameSet(names);
  Refresh(graphic, display);
  EXPECT_EQ(L"BRAVO", TextOf(graphic, L"Name"));
  EXPECT_EQ(L"R", TextOf(graphic, L"Strength"));
  EXPECT_EQ(L"(none)", TextOf(graphic, L"Quantity"));
}

// A label's field names one attribute or several, split at ";" when it holds one, else at ","; empty parts
// are dropped. An invisible label places nothing.
TEST_F(FEGraphicLabelsTest, FieldsNameOneOrSeveralAttributes) {
  IFEGraphicFactoryPtr factory = NewFactory();
  IAttributeLabelPtr label;
  IEnumAttributeLabelPtr(factory)->FindLabel(CComBSTR(L"Name"), &label);
  ASSERT_TRUE(label);
  struct Case {
    const wchar_t* field;
    const wchar_t* text;
  };
  const Case cases[] = {{L"A", L"1"},    {L"A;B,C", L"1 2 "}, {L"A,,B", L"1 3 "},
                        {L";A;", L"1 "}, {L"B,C", L"3  "},    {L",B,C;", L"1 2  "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::NarrowUtf8(c.field));
    label->put_Field(CComBSTR(c.field));
    IFEGraphicPtr graphic = Bound(Element(L"SFGPUCI--------", 0, 0,
                                          {{L"A", CComVariant(L"1")},
                                           {L"B,C", CComVariant(L"2")},
                                           {L"B", CComVariant(L"3")},
                                           {L",B,C", CComVariant(L"1 2 ")}}),
                                  1, factory);
    EXPECT_EQ(c.text, TextOf(graphic, L"Name"));
  }
  label->put_Field(CComBSTR(L"A"));
  label->put_IsVisible(VARIANT_FALSE);
  IFEGraphicPtr hidden = Bound(Element(L"SFGPUCI--------", 0, 0, {{L"A", CComVariant(L"1")}}), 1, factory);
  EXPECT_EQ(L"(none)", TextOf(hidden, L"Name"));
}

// A label's field set to more field texts in turn than are kept parsed: every graphic still takes each label's
// text from the attributes its field names, the label changed and the labels left as they were.
TEST_F(FEGraphicLabelsTest, LabelsKeepTheirAttributesThroughManyFieldTexts) {
  IFEGraphicFactoryPtr factory = NewFactory();
  IAttributeLabelPtr label;
  IEnumAttributeLabelPtr(factory)->FindLabel(CComBSTR(L"Name"), &label);
  ASSERT_TRUE(label);
  for (int i = 0; i <= 300; ++i) {
    const std::wstring field = L"A" + std::to_wstring(i % 300);
    label->put_Field(CComBSTR(field.c_str()));
    IFEGraphicPtr graphic = Bound(Element(L"SFGPUCI--------", 0, 0,
                                          {{field, CComVariant(std::to_wstring(i).c_str())},
                                           {L"Strength", CComVariant(L"KEPT")}}),
                                  1, factory);
    ASSERT_EQ(std::to_wstring(i), TextOf(graphic, L"Name")) << i;
    ASSERT_EQ(L"KEPT", TextOf(graphic, L"Strength")) << i;
  }
}

// Features of one class share what their labels' fields are found to be, and every change of the fields or of
// the field-name set is seen at the next build: a rename, an alias, an added field, the set's mappings, and a
// field made elsewhere; features of two classes with the same names keep their own fields.
TEST_F(FEGraphicLabelsTest, TextsFollowTheFieldsAsTheyChange) {
  CComPtr<IFieldsEdit> fields = Create<IFieldsEdit>(CLSID_Fields);
  auto add = [&](IFieldsEdit* to, const wchar_t* name, const wchar_t* alias) {
    CComPtr<IFieldEdit> field = Create<IFieldEdit>(CLSID_Field);
    field->put_Name(CComBSTR(name));
    if (alias) field->put_AliasName(CComBSTR(alias));
    EXPECT_EQ(S_OK, to->AddField(CComQIPtr<IField>(field)));
    return field;
  };
  CComPtr<IFieldEdit> unitName = add(fields, L"UNAME", L"Unit name");
  CComPtr<IFieldEdit> name = add(fields, L"Name", nullptr);
  CComPtr<IFieldEdit> strength = add(fields, L"STR", nullptr);
  std::vector<CComVariant> values{CComVariant(L"BRAVO"), CComVariant(L"CHARLIE"), CComVariant(L"R"),
                                  CComVariant(L"X"), CComVariant(L"Y")};
  auto labelled = [&](IFields* of, std::vector<CComVariant> with, IPropertySet* names = nullptr) {
    IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
    IFeatureGraphicPtr feature(graphic);
    feature->putref_Feature(FieldsFeature::Make(of, Point(0, 0), std::move(with)));
    if (names) feature->putref_FieldNameSet(names);
    Refresh(graphic, display);
    return graphic;
  };
  CComQIPtr<IFields> read(fields);
  EXPECT_EQ(L"CHARLIE", TextOf(labelled(read, values), L"Name"));
  EXPECT_EQ(L"DELTA", TextOf(labelled(read, {CComVariant(L""), CComVariant(L"DELTA")}), L"Name"));
  EXPECT_EQ(L"(none)", TextOf(labelled(read, values), L"Strength"));

  name->put_Name(CComBSTR(L"Old"));
  unitName->put_Name(CComBSTR(L"Name"));
  EXPECT_EQ(L"BRAVO", TextOf(labelled(read, values), L"Name"));
  strength->put_AliasName(CComBSTR(L"name"));  // aliases are searched first
  EXPECT_EQ(L"R", TextOf(labelled(read, values), L"Name"));
  add(fields, L"Strength", nullptr);
  EXPECT_EQ(L"X", TextOf(labelled(read, values), L"Strength"));

  // Another class of the same names in another order.
  CComPtr<IFieldsEdit> other = Create<IFieldsEdit>(CLSID_Fields);
  add(other, L"Strength", nullptr);
  add(other, L"Name", nullptr);
  EXPECT_EQ(L"2", TextOf(labelled(CComQIPtr<IFields>(other), {CComVariant(L"1"), CComVariant(L"2")}), L"Name"));
  EXPECT_EQ(L"R", TextOf(labelled(read, values), L"Name"));

  IPropertySetPtr names(Create<IPropertySet>(CLSID_PropertySet));
  names->SetProperty(CComBSTR(L"Name"), CComVariant(L"Old"));
  EXPECT_EQ(L"CHARLIE", TextOf(labelled(read, values, names), L"Name"));
  names->SetProperty(CComBSTR(L"Name"), CComVariant(L"Unit name"));
  EXPECT_EQ(L"BRAVO", TextOf(labelled(read, values, names), L"Name"));
  names->RemoveProperty(CComBSTR(L"Name"));
  EXPECT_EQ(L"(none)", TextOf(labelled(read, values, names), L"Name"));

  // A field made elsewhere, renamed without the collection's knowledge.
  CComObject<ForeignField>* foreign = nullptr;
  CComObject<ForeignField>::CreateInstance(&foreign);
  CComPtr<IField> held(foreign);
  foreign->name = L"Higher";
  EXPECT_EQ(S_OK, fields->AddField(held));
  values.back() = CComVariant(L"5");
  EXPECT_EQ(L"X", TextOf(labelled(read, values), L"Strength"));
  EXPECT_EQ(L"(none)", TextOf(labelled(read, values), L"Quantity"));
  foreign->name = L"Quantity";
  EXPECT_EQ(L"5", TextOf(labelled(read, values), L"Quantity"));
  foreign->name = L"Lower";
  EXPECT_EQ(L"(none)", TextOf(labelled(read, values), L"Quantity"));
}

// With fonts off the labels become glyph outlines, and no attribute text is placed.
TEST_F(FEGraphicLabelsTest, VectorTextPlacesOutlinesInsteadOfTexts) {
  IForceElementPtr element = Element(L"SFGPUCI--------", 0, 0, {{L"Name", CComVariant(L"ALPHA")}});
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  graphic->putref_ForceElement(element);
  graphic->putref_Style(VectorTextStyle());
  Refresh(graphic, display);
  EXPECT_TRUE(Texts(graphic).empty());
  // The name, right-justified at (-0.85, -0.45), widens the bounds to the left of the frame.
  const Box bounds = BoundsOn(graphic, display);
  EXPECT_LT(bounds[0], -1.2);
  EXPECT_GT(bounds[0], -3);
}

// Fonts turned off after a build with them: the labels become outlines from then on, and move with the graphic.
TEST_F(FEGraphicLabelsTest, LabelsBecomeOutlinesWhenFontsAreTurnedOffAfterABuild) {
  IForceElementPtr element = Element(L"SFGPUCI--------", 0, 0, {{L"Name", CComVariant(L"ALPHA")}});
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  graphic->putref_ForceElement(element);
  Refresh(graphic, display);
  ASSERT_EQ(L"ALPHA", TextOf(graphic, L"Name"));
  const Box withFonts = BoundsOn(graphic, display);

  graphic->putref_Style(VectorTextStyle());
  Refresh(graphic, display);
  EXPECT_TRUE(Texts(graphic).empty());
  const Box outlined = BoundsOn(graphic, display);
  EXPECT_LT(outlined[0], -1.2);
  EXPECT_GT(outlined[0], -3);
  EXPECT_NE(withFonts[0], outlined[0]);

  ASSERT_EQ(S_OK, ITransform2DPtr(graphic)->Move(10, 0));
  ASSERT_EQ(S_OK, ITransform2DPtr(graphic)->Rotate(Point(10, 0), 0));  // drops the kept bounds
  const Box moved = BoundsOn(graphic, display);
  EXPECT_NEAR(outlined[0] + 10, moved[0], 1e-9);
  EXPECT_NEAR(outlined[2] + 10, moved[2], 1e-9);
}

}  // namespace
}  // namespace graphictest
