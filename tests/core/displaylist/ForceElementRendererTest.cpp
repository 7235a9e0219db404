// The force-element renderer: which feature classes and features it accepts, the graphics it makes from
// features and force elements, and how it adds them to a display list, down to the pixels drawn.
#include "tests/core/displaylist/RendererTestSupport.h"

namespace displaylisttest {
namespace {

// Adds nothing to the renderer fixture; it groups these tests and serves as base for the
// parameterized one below.
class ForceElementRendererTest : public RendererTest {};

// A display list that finds nothing and refuses every graphic with E_OUTOFMEMORY.
class RefusingList : public CComObjectRootEx<CComSingleThreadModel>,
                     public IDisplayList,
                     public IFeatureGraphicSet,
                     public IForceElementDisplayList {
 public:
  DECLARE_NOT_AGGREGATABLE(RefusingList)
  BEGIN_COM_MAP(RefusingList)
    COM_INTERFACE_ENTRY(IDisplayList)
    COM_INTERFACE_ENTRY(IFeatureGraphicSet)
    COM_INTERFACE_ENTRY(IForceElementDisplayList)
  END_COM_MAP()
  STDMETHOD(Add)(ICachedGraphic*) override { return E_OUTOFMEMORY; }
  // The interfaces are abstract, so their methods need bodies. Those answering E_NOTIMPL are not
  // expected to be needed: a renderer that came to depend on one would meet a failure here before
  // reaching Add.
  STDMETHOD(get_Count)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(Draw)(IDisplay*, ITrackCancel*, IEnvelope*) override { return E_NOTIMPL; }
  STDMETHOD(Refresh)(IDisplay*, IEnvelope*) override { return E_NOTIMPL; }
  STDMETHOD(Remove)(ICachedGraphic*) override { return E_NOTIMPL; }
  STDMETHOD(RemoveAll)() override { return E_NOTIMPL; }
  STDMETHOD(Locate)(IPoint*, double, ISet**) override { return E_NOTIMPL; }
  STDMETHOD(get_CallBack)(ICallBack**) override { return E_NOTIMPL; }
  STDMETHOD(putref_CallBack)(ICallBack*) override { return E_NOTIMPL; }
  STDMETHOD(QueryBounds)(IDisplay*, IEnvelope**) override { return E_NOTIMPL; }
  STDMETHOD(get_Rotation)(double*) override { return E_NOTIMPL; }
  STDMETHOD(put_Rotation)(double) override { return E_NOTIMPL; }
  // Reports success with no graphic, the answer of a list that does not hold the feature yet, so
  // the renderer goes on to make one and add it.
  STDMETHOD(Find)(VARIANT, IFeatureGraphic** graphic) override {
    *graphic = nullptr;
    return S_OK;
  }
  // Refresh and Remove exist twice, once for the display list and once by feature, with different
  // parameters. Both forms need a body, or the class stays abstract.
  STDMETHOD(Refresh)(IDisplay*, VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(Remove)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_FindEnabled)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_FindEnabled)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(putref_FieldNameSet)(IPropertySet*) override { return E_NOTIMPL; }
  // The renderer gives a new graphic the list's size, so this one must supply a usable number for
  // the call to get as far as Add.
  STDMETHOD(get_Size)(double* size) override {
    *size = 1;
    return S_OK;
  }
  STDMETHOD(put_Size)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_Leaders)(ISet**) override { return E_NOTIMPL; }
  STDMETHOD(get_Stacks)(ISet**) override { return E_NOTIMPL; }
  STDMETHOD(get_Graphics)(ISet**) override { return E_NOTIMPL; }
  STDMETHOD(get_AllForceElements)(ISet**) override { return E_NOTIMPL; }
  STDMETHOD(get_ShouldDrawCallouts)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_ShouldDrawCallouts)(VARIANT_BOOL) override { return E_NOTIMPL; }
};

// One feature class to offer the renderer and the answer expected for it. An empty column stands
// for the helper's default, a text field that is accepted under the name Symbol_ID.
struct ClassCase {
  const char* label;
  SymbolColumn column;
  // 1 makes a point class and 3 a polyline class.
  LONG geometryType;
  const wchar_t* mappedName;  // field-name set entry for the key; null: no set
  bool accepted;
};

// GoogleTest finds this through the argument's namespace and prints the label in its messages;
// without it, it would print the raw bytes of the struct. A null label prints as nothing.
void PrintTo(const ClassCase& c, std::ostream* out) { *out << (c.label ? c.label : ""); }

class RendererClassTest : public ForceElementRendererTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(RendererClassTest, AcceptsPointClassesWithATextFieldOfFifteenCharacters) {
  const ClassCase& c = GetParam();
  ICacheRendererPtr renderer = NewRenderer();
  // Installed before the class is offered, because the set decides which field name is searched
  // for.
  if (c.mappedName) renderer->putref_FieldNameSet(FieldNames(c.mappedName));
  IFeatureClassPtr featureClass = NewClass(c.column, c.geometryType);
  ASSERT_TRUE(featureClass);
  // Starts at 7, which is neither truth value, so both expected answers have to be written by the
  // renderer.
  VARIANT_BOOL accepted = 7;
  EXPECT_EQ(S_OK, renderer->CanRender(featureClass, &accepted));
  EXPECT_EQ(c.accepted ? VARIANT_TRUE : VARIANT_FALSE, accepted);
}

// A text field must be able to hold fifteen characters: 14 is refused, 15 and 20 are accepted, and
// a declared width of 0 counts as no limit. In the last case the set asks for "Code", and the
// field SIDC is found because that is its alias.
INSTANTIATE_TEST_SUITE_P(
    Classes, RendererClassTest,
    ::testing::Values(
        ClassCase{"StringOf15", {}, 1, nullptr, true},
        ClassCase{"StringOf20", {L"Symbol_ID", vexoFieldTypeString, 20}, 1, nullptr, true},
        ClassCase{"StringOf14", {L"Symbol_ID", vexoFieldTypeString, 14}, 1, nullptr, false},
        ClassCase{"StringOfNoDeclaredWidth", {L"Symbol_ID", vexoFieldTypeString, 0}, 1, nullptr, true},
        ClassCase{"Integer", {L"Symbol_ID", vexoFieldTypeInteger, 0}, 1, nullptr, false},
        ClassCase{"Polyline", {}, 3, nullptr, false},
        ClassCase{"NoSuchField", {L"Code", vexoFieldTypeString, 15}, 1, nullptr, false},
        ClassCase{"MappedName", {L"Code", vexoFieldTypeString, 15}, 1, L"Code", true},
        ClassCase{"MappedAlias", {L"SIDC", vexoFieldTypeString, 15, L"Code"}, 1, L"Code", true}),
    [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.label); });

TEST_F(ForceElementRendererTest, AcceptsEveryPointFeatureAndGivesShortIdentifiersTheDefault) {
  ICacheRendererPtr renderer = NewRenderer();
  IFeatureClassPtr featureClass = NewClass();
  struct Case {
    CComVariant value;
    const wchar_t* after;
  };
  // Null, empty, five and fourteen characters are replaced by the fifteen-character default. The
  // last value has the full length and is left as it is.
  const Case cases[] = {{CComVariant(), L"SPGP-----------"},
                        {CComVariant(L""), L"SPGP-----------"},
                        {CComVariant(L"SFGPU"), L"SPGP-----------"},
                        {CComVariant(L"SFGPUCI----D--"), L"SPGP-----------"},
                        {CComVariant(L"SHGPUCI----D---"), L"SHGPUCI----D---"}};
  for (const Case& c : cases) {
    IFeaturePtr feature = AddFeature(featureClass, 0, 0, c.value);
    VARIANT_BOOL accepted = 7;
    // This call is more than a question: it writes the default identifier into a feature whose own
    // is missing or too short. The field is therefore read after it, not before.
    EXPECT_EQ(S_OK, renderer->CanRenderFeature(feature, &accepted));
    EXPECT_EQ(VARIANT_TRUE, accepted);
    CComVariant value = ValueOf(feature);
    ASSERT_EQ(VT_BSTR, value.vt);
    EXPECT_STREQ(c.after, value.bstrVal);
  }
}

TEST_F(ForceElementRendererTest, AFieldThatCannotHoldAnIdentifierIsNotWrittenAndTheFeatureIsRefused) {
  ICacheRendererPtr renderer = NewRenderer();
  // One field is too narrow for the fifteen characters of the default, the other is no text at
  // all.
  for (SymbolColumn column : {SymbolColumn{L"Symbol_ID", vexoFieldTypeString, 10},
                              SymbolColumn{L"Symbol_ID", vexoFieldTypeInteger, 0}}) {
    IFeatureClassPtr featureClass = NewClass(column);
    IFeaturePtr feature = AddFeature(featureClass, 0, 0, CComVariant());
    VARIANT_BOOL accepted = 7;
    EXPECT_EQ(S_OK, renderer->CanRenderFeature(feature, &accepted));
    EXPECT_EQ(VARIANT_FALSE, accepted);
    // The value is still null, so the renderer tests the field before writing and leaves no
    // shortened identifier behind.
    EXPECT_EQ(VT_NULL, ValueOf(feature).vt);
  }
}

TEST_F(ForceElementRendererTest, RefusesFeaturesWithoutShapeOrFieldAndLinesWithoutLookingAtTheirValue) {
  ICacheRendererPtr renderer = NewRenderer();
  VARIANT_BOOL accepted = 7;
  IFeatureClassPtr points = NewClass();
  CComPtr<IFeature> shapeless;  // its shape is an empty point
  points->CreateFeature(&shapeless);
  // A missing location is an error, unlike the refusals below, which return S_OK. The answer is
  // still set to false, so a caller who reads only the flag is told no.
  EXPECT_EQ(E_POINTER, renderer->CanRenderFeature(shapeless, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(E_POINTER, renderer->CanRenderFeature(AddFeature(points, 0, 0, CComVariant()), nullptr));

  // This class has no Symbol_ID field and no set maps the name, so the feature is refused without
  // an error.
  IFeatureClassPtr other = NewClass({L"Code", vexoFieldTypeString, 15});
  accepted = 7;
  EXPECT_EQ(S_OK, renderer->CanRenderFeature(AddFeature(other, 0, 0, CComVariant()), &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);

  IFeatureClassPtr lines = NewClass({}, 3);
  CComPtr<IFeature> line;
  lines->CreateFeature(&line);
  // The line gets a real shape of two points, so it is refused for its geometry type and not for
  // being empty, as the shapeless point was.
  IPolylinePtr path(Create<IPolyline>(CLSID_Polyline));
  IPointCollectionPtr(path)->AddPoint(Point(0, 0));
  IPointCollectionPtr(path)->AddPoint(Point(1, 1));
  line->putref_Shape(IGeometryPtr(path));
  accepted = 7;
  EXPECT_EQ(S_OK, renderer->CanRenderFeature(line, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  // No default was written, although the value was null: the geometry type is checked before the
  // value is looked at.
  EXPECT_EQ(VT_NULL, ValueOf(line).vt);
}

TEST_F(ForceElementRendererTest, MakesAGraphicBoundToTheFeatureWithTheRenderersStyleAndFieldNames) {
  ICacheRendererPtr renderer = NewRenderer();
  IFeatureClassPtr featureClass = NewClass({L"Code", vexoFieldTypeString, 15});
  IPropertySetPtr names = FieldNames(L"Code");
  // The set and the style are given to the renderer before the graphic is made, because a graphic
  // is bound to what the renderer holds at that time.
  renderer->putref_FieldNameSet(names);
  IFEGraphicStylePtr style(Create<IFEGraphicStyle>(CLSID_FEGraphicStyle));
  IForceElementRendererPtr(renderer)->putref_Style(style);

  // The identifier is in lower case here and comes out of the graphic in upper case.
  IFeaturePtr feature = AddFeature(featureClass, 3, 4, CComVariant(L"shgpuci----d---"));
  ICachedGraphicPtr graphic;
  // Making a graphic takes no display; a null one is enough.
  EXPECT_EQ(S_OK, renderer->GraphicByFeature(nullptr, feature, &graphic));
  ASSERT_TRUE(graphic);
  EXPECT_STREQ(L"SHGPUCI----D---", SymbolIdOf(graphic));
  IFeatureGraphicPtr featureGraphic(graphic);
  IFeaturePtr bound;
  featureGraphic->get_Feature(&bound);
  // The graphic holds the feature itself, and below it the renderer's own name set and style, so
  // later changes to those objects are shared and not copied.
  EXPECT_TRUE(platform::IsSameObject(bound, feature));
  IPropertySetPtr boundNames;
  featureGraphic->get_FieldNameSet(&boundNames);
  EXPECT_TRUE(platform::IsSameObject(boundNames, names));
  IFEGraphicStylePtr boundStyle;
  IFEGraphicPtr(graphic)->get_Style(&boundStyle);
  EXPECT_TRUE(platform::IsSameObject(boundStyle, style));

  // A null value never offered for acceptance draws the default identifier.
  ICachedGraphicPtr fallback;
  // This feature never went through CanRenderFeature, so its field is still empty. The default is
  // then supplied while the graphic is made.
  EXPECT_EQ(S_OK, renderer->GraphicByFeature(nullptr, AddFeature(featureClass, 0, 0, CComVariant()), &fallback));
  EXPECT_STREQ(L"SPGP-----------", SymbolIdOf(fallback));
  // A class without the field gives no graphic.
  ICachedGraphicPtr none;
  // Without the set the renderer looks for Symbol_ID again, which this class lacks. The result is
  // success with no graphic, so callers must test the pointer and not just the return value.
  renderer->putref_FieldNameSet(nullptr);
  EXPECT_EQ(S_OK, renderer->GraphicByFeature(nullptr, feature, &none));
  EXPECT_FALSE(none);
  EXPECT_EQ(E_POINTER, renderer->GraphicByFeature(nullptr, feature, nullptr));
}

TEST_F(ForceElementRendererTest, MakesAGraphicOfAForceElement) {
  IForceElementRendererPtr renderer(NewRenderer());
  IForceElementPtr element = Element(L"SFGPUCA----E---", 1, 2);
  ICachedGraphicPtr graphic;
  EXPECT_EQ(S_OK, renderer->GraphicByForceElement(element, &graphic));
  ASSERT_TRUE(graphic);
  EXPECT_STREQ(L"SFGPUCA----E---", SymbolIdOf(graphic));
  IForceElementPtr bound;
  IFEGraphicPtr(graphic)->get_ForceElement(&bound);
  EXPECT_TRUE(platform::IsSameObject(bound, element));
  IFeaturePtr feature;
  IFeatureGraphicPtr(graphic)->get_Feature(&feature);
  // A graphic made from an element has no feature behind it, so code that reads the feature of a
  // graphic must expect null.
  EXPECT_FALSE(feature);
  // A missing element gives E_FAIL, while a missing place for the result gives E_POINTER.
  EXPECT_EQ(E_FAIL, renderer->GraphicByForceElement(nullptr, &graphic));
  EXPECT_EQ(E_POINTER, renderer->GraphicByForceElement(element, nullptr));
}

TEST_F(ForceElementRendererTest, RendersAFeatureOnceWhileFindingIsOnAndAgainWhileItIsOff) {
  ICacheRendererPtr renderer = NewRenderer();
  IFeatureClassPtr featureClass = NewClass();
  IFeaturePtr feature = AddFeature(featureClass, 0, 0, CComVariant(L"SFGPUCI----D---"));
  testsupport::TestDisplay display(100, 100, -10, -10, 10, 10);
  for (VARIANT_BOOL finding : {VARIANT_TRUE, VARIANT_FALSE}) {
    // A new list for each setting, so the counts start from zero both times.
    IForceElementDisplayListPtr list = NewList();
    IFeatureGraphicSetPtr(list)->put_FindEnabled(finding);
    // Set before rendering, because the new graphic takes its size from the list at that moment.
    list->put_Size(3);
    EXPECT_EQ(S_OK, renderer->RenderFeature(display.Display(), feature, IDisplayListPtr(list)));
    std::vector<IUnknownPtr> first = AllGraphics(list);
    ASSERT_EQ(1u, first.size());
    double size = 0;
    ICachedGraphicPtr(first[0])->get_Size(&size);
    EXPECT_DOUBLE_EQ(3, size);
    // With finding on, the list returns the graphic of the first call and the count stays 1. With
    // finding off it finds nothing, so a second graphic for the same feature is added and the
    // count is 2.
    EXPECT_EQ(S_OK, renderer->RenderFeature(display.Display(), feature, IDisplayListPtr(list)));
    std::vector<IUnknownPtr> second = AllGraphics(list);
    ASSERT_EQ(finding == VARIANT_TRUE ? 1u : 2u, second.size());
    // In both settings the first graphic is still the same object: it is neither replaced nor
    // moved behind the new one.
    EXPECT_TRUE(platform::IsSameObject(first[0], second[0]));
  }
}

TEST_F(ForceElementRendererTest, PassesOnTheDisplayListsRefusalAndNeedsAForceElementList) {
  ICacheRendererPtr renderer = NewRenderer();
  IFeaturePtr feature = AddFeature(NewClass(), 0, 0, CComVariant(L"SFGPUCI----D---"));
  CComObject<RefusingList>* refusing = nullptr;
  // CreateInstance returns the object with a reference count of zero. The smart pointer below
  // takes the first reference and deletes the object when it lets go.
  CComObject<RefusingList>::CreateInstance(&refusing);
  CComPtr<IDisplayList> list(refusing);
  testsupport::TestDisplay display(50, 50, -10, -10, 10, 10);
  // The list's own error code must come through unchanged, not turned into a general failure.
  EXPECT_EQ(E_OUTOFMEMORY, renderer->RenderFeature(display.Display(), feature, list));
  EXPECT_EQ(E_POINTER, renderer->RenderFeature(nullptr, feature, nullptr));
  // This is a valid display list, but not one for force elements, so it is treated like a missing
  // list.
  EXPECT_EQ(E_POINTER, renderer->RenderFeature(nullptr, feature, IDisplayListPtr(Create<IDisplayList>(
                                                                        CLSID_TacticalGraphicDisplayList))));
}

TEST_F(ForceElementRendererTest, ANewGraphicHasTheRenderersFrameOutlineOrNone) {
  IForceElementRendererPtr renderer(NewRenderer());
  ILineSymbolPtr outline;
  // Just the width is set, and the symbol read back carries it, so no outline symbol has to be
  // supplied first.
  EXPECT_EQ(S_OK, renderer->put_FrameOutlineWidth(2.5));
  renderer->get_FrameOutlineSymbol(&outline);
  ASSERT_TRUE(outline);
  double width = 0;
  outline->get_Width(&width);
  EXPECT_DOUBLE_EQ(2.5, width);
  // Null is a permitted value and means no outline; the getter then returns null as well.
  EXPECT_EQ(S_OK, renderer->putref_FrameOutlineSymbol(nullptr));
  ILineSymbolPtr cleared;
  renderer->get_FrameOutlineSymbol(&cleared);
  EXPECT_FALSE(cleared);
}

TEST_F(ForceElementRendererTest, RendersEveryFeatureOfACursorWithTheFieldFoundOnce) {
  ICacheRendererPtr renderer = NewRenderer();
  IFeatureClassPtr featureClass = NewClass();
  for (int i = 0; i < 4; ++i) AddFeature(featureClass, i, i, CComVariant(L"SFGPUCI----D---"));
  IForceElementDisplayListPtr list = NewList();
  IFeatureCursorPtr cursor;
  featureClass->Search(nullptr, VARIANT_FALSE, &cursor);
  testsupport::TestDisplay display(50, 50, -10, -10, 10, 10);
  // The cursor's four features go through one call, which finds the field once for them.
  EXPECT_EQ(S_OK, renderer->RenderCursor(display.Display(), cursor, IDisplayListPtr(list)));
  EXPECT_EQ(4, CountOf(list));
  // Afterwards the field is looked up per feature again: a class with another layout still works.
  IFeatureClassPtr mapped = NewClass({L"Code", vexoFieldTypeString, 15});
  // Points the renderer at another field straight after the cursor. A field position remembered
  // from that run would be wrong for the class used next.
  renderer->putref_FieldNameSet(FieldNames(L"Code"));
  ICachedGraphicPtr graphic;
  renderer->GraphicByFeature(nullptr, AddFeature(mapped, 0, 0, CComVariant(L"SHGPUCI----D---")), &graphic);
  EXPECT_STREQ(L"SHGPUCI----D---", SymbolIdOf(graphic));
  // A cursor without the field renders nothing.
  IFeatureCursorPtr unmapped;
  // The set still names "Code", which the first class does not have. The whole cursor is passed
  // over with S_OK and the list stays empty.
  featureClass->Search(nullptr, VARIANT_FALSE, &unmapped);
  IForceElementDisplayListPtr empty = NewList();
  EXPECT_EQ(S_OK, renderer->RenderCursor(display.Display(), unmapped, IDisplayListPtr(empty)));
  EXPECT_EQ(0, CountOf(empty));
}

// The symbol-identifier field is found again when the class's fields or the field-name set change: renames,
// aliases and a mapping of the set changed in place are followed feature by feature.
TEST_F(ForceElementRendererTest, TheSymbolIdentifierFieldFollowsRenamesAliasesAndTheFieldNameSet) {
  ICacheRendererPtr renderer = NewRenderer();
  IFeatureClassPtr featureClass = NewClass();
  IFeaturePtr feature = AddFeature(featureClass, 0, 0, CComVariant(L"SHGPUCI----D---"));
  // Asks the renderer afresh at each call, so every edit below is checked against the field as it
  // is then.
  auto accepted = [&] {
    VARIANT_BOOL accepts = 7;
    EXPECT_EQ(S_OK, renderer->CanRenderFeature(feature, &accepts));
    return accepts == VARIANT_TRUE;
  };
  // Gives an empty string when no graphic was made, so a missing graphic fails the comparison
  // without a null pointer being used.
  auto made = [&] {
    ICachedGraphicPtr graphic;
    renderer->GraphicByFeature(nullptr, feature, &graphic);
    return graphic ? std::wstring(SymbolIdOf(graphic)) : std::wstring();
  };
  ASSERT_TRUE(accepted());
  EXPECT_EQ(L"SHGPUCI----D---", made());
  IFieldsPtr fields;
  // The field is taken from the feature's own fields, so the edits change the very object the
  // renderer searches.
  feature->get_Fields(&fields);
  LONG index = -1;
  fields->FindField(CComBSTR(L"Symbol_ID"), &index);
  // Asserted because the index is used directly on the next lines.
  ASSERT_GE(index, 0);
  IFieldPtr field;
  fields->get_Field(index, &field);
  IFieldEditPtr edit(field);
  ASSERT_TRUE(edit);

  // The name no longer matches, but the alias is still Symbol_ID. The search must therefore try
  // both.
  edit->put_Name(CComBSTR(L"Code"));
  EXPECT_TRUE(accepted()) << "renamed, found by the alias it kept";
  edit->put_AliasName(CComBSTR(L"Other"));
  EXPECT_FALSE(accepted()) << "neither its name nor its alias";
  // The alias alone is enough again, although the name is still "Code". The value itself was never
  // touched, as the graphic made next shows.
  edit->put_AliasName(CComBSTR(L"Symbol_ID"));
  EXPECT_TRUE(accepted()) << "found by its new alias";
  EXPECT_EQ(L"SHGPUCI----D---", made());
  // Removes the alias match first, so the acceptance that follows can come only from the set
  // naming "Code".
  edit->put_AliasName(CComBSTR(L"Other"));
  IPropertySetPtr names = FieldNames(L"Code");
  renderer->putref_FieldNameSet(names);
  EXPECT_TRUE(accepted()) << "named by the set";
  // The set is changed without being handed to the renderer again, so the renderer has to read the
  // mapping each time and may not keep the name from before.
  names->SetProperty(CComBSTR(L"Symbol_ID"), CComVariant(L"Nothing"));
  EXPECT_FALSE(accepted()) << "the set changed in place";
  // Restoring the mapping brings the field back, so the failed search was not remembered either.
  names->SetProperty(CComBSTR(L"Symbol_ID"), CComVariant(L"Code"));
  EXPECT_EQ(L"SHGPUCI----D---", made());
}

TEST_F(ForceElementRendererTest, AFeatureIsDrawnAtItsLocation) {
  ICacheRendererPtr renderer = NewRenderer();
  IFeatureClassPtr featureClass = NewClass();
  IFeaturePtr feature = AddFeature(featureClass, 5, -5, CComVariant(L"SFGPUCI--------"));
  IForceElementDisplayListPtr list = NewList();
  list->put_Size(4);
  // 200 pixels span 20 map units, ten pixels to the unit. The point (5, -5) lies 15 units from the
  // left edge and 15 below the top, which is pixel (150, 150).
  testsupport::TestDisplay display(200, 200, -10, -10, 10, 10);
  ASSERT_EQ(S_OK, renderer->RenderFeature(display.Display(), feature, IDisplayListPtr(list)));
  // Drawing has to happen between Start and Finish, and the pixels are read after Finish.
  display.Start();
  ASSERT_EQ(S_OK, IDisplayListPtr(list)->Draw(display.Display(), nullptr, nullptr));
  display.Finish();
  display.Dump("renderer-feature-at-location");
  RECT drawn{};
  // Counts the pixels in the fill colour and also returns the rectangle around them, which the
  // centre checks below use. The minimum of 100 keeps a few stray pixels from passing as a symbol.
  EXPECT_GT(display.CountOf(graphictest::kFriendFill, &drawn), 100);
  // The friend's frame is centred on the feature's point (pixel 150, 150), the infantry cross over it.
  EXPECT_TRUE(testsupport::NearColour(graphictest::kFriendFill, display.PixelAtMap(5, -4)));
  // The middle of the filled rectangle must match the feature's point, with two pixels allowed for
  // rounding and edges.
  EXPECT_NEAR(150, 0.5 * (drawn.left + drawn.right), 2);
  EXPECT_NEAR(150, 0.5 * (drawn.top + drawn.bottom), 2);
}

}  // namespace
}  // namespace displaylisttest
