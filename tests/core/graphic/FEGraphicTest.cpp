/*
 * Checks a force-element graphic through its COM interfaces: the state it starts with, which
 * setters mark it dirty, who owns the strings, points and references it hands out, and how it
 * follows the change event of its force element. Each test creates a fresh graphic, which starts
 * out dirty, so a test clears the flag first wherever a later check has to show that one call did
 * or did not set it. Reference counts and the number of connected sinks are read directly from the
 * objects, because lifetime is part of what is tested. A small stack-based factory stands in for
 * the real one where the symbol identifier is built.
 */
#include <cwctype>
#include <functional>
#include <set>

#include "host/carto/ElementInterfaces.h"
#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/ConnectionPoints.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "tests/core/records/RecordsTestSupport.h"
#include "tests/core/style/CoreObjectTest.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace {

// Treats the record as an array of nine BSTRs that starts at its first field, so that tests can
// loop over it. This relies on the nine strings lying next to each other in the record; a field of
// another type among them would break each loop that uses this.
BSTR* Fields(quolMessageStringType& record) { return &record.strCodingScheme1; }

// A factory whose encoding joins the nine fields of the record it is given.
class JoiningFactory final : public IFEGraphicFactory {
 public:
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Just these two interfaces are offered. The out-argument has already been nulled, so a
    // refused query leaves no stale pointer behind.
    if (iid != IID_IUnknown && iid != IID_IFEGraphicFactory) return E_NOINTERFACE;
    *object = static_cast<IFEGraphicFactory*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
  // Counts down without deleting, because the object lives on the test's stack. The count starts
  // at zero, so refs is exactly the number of references others still hold.
  STDMETHOD_(ULONG, Release)() override { return --refs; }
  STDMETHOD(DecodeMessageString)(BSTR, quolMessageStringType*) override { return E_NOTIMPL; }
  STDMETHOD(EncodeMessageString)(quolMessageStringType* record, BSTR* symbolId) override {
    std::wstring joined;
    // Appending needs a terminated string, so no field may be null. A new graphic meets this
    // because its unset fields hold asterisks.
    for (int i = 0; i < 9; ++i) joined += Fields(*record)[i];
    *symbolId = SysAllocString(joined.c_str());
    return S_FALSE;  // the graphic does not look at the result
  }
  // The remaining calls answer E_NOTIMPL, so a graphic that depended on one of them to build its
  // identifier would run into a failure here.
  STDMETHOD(Make)(BSTR, IFEGraphic**) override { return E_NOTIMPL; }
  STDMETHOD(get_IsValid)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(Attach)(IFEGraphic**, BSTR) override { return E_NOTIMPL; }
  STDMETHOD(CalculateScale)(double, double*) override { return E_NOTIMPL; }
  ULONG refs = 0;
};

// Common ground for the graphic tests: creating graphics and points, reading and clearing the
// dirty flag, and counting the sinks on an element.
class FEGraphicTest : public coreobjects::CoreObjectTest {
 protected:
  CComPtr<IFEGraphic> NewGraphic() { return Create<IFEGraphic>(CLSID_FEGraphic); }
  static VARIANT_BOOL Dirty(IUnknown* graphic) {
    VARIANT_BOOL dirty = 0;
    EXPECT_EQ(S_OK, CComQIPtr<ICachedGraphic>(graphic)->get_IsDirty(&dirty));
    return dirty;
  }
  // Sets the starting point for a dirty check. It returns void because ASSERT_EQ leaves its
  // function with a plain return; a failure here ends this helper, not the test that called it.
  static void Clean(IUnknown* graphic) {
    ASSERT_EQ(S_OK, CComQIPtr<ICachedGraphic>(graphic)->put_IsDirty(VARIANT_FALSE));
  }
  CComPtr<IPoint> NewPoint(double x, double y) {
    CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
    point->PutCoords(x, y);
    return point;
  }
  // The number of sinks connected to the element's change event.
  static int Connections(IForceElement* element) {
    // Walks the connection point's enumerator one entry at a time. The result shows whether a
    // graphic is connected once, twice or not at all, which the dirty flag alone cannot tell.
    CComPtr<IConnectionPoint> point;
    EXPECT_EQ(S_OK,
              CComQIPtr<IConnectionPointContainer>(element)->FindConnectionPoint(DIID_IForceElementEvents, &point));
    CComPtr<IEnumConnections> connections;
    EXPECT_EQ(S_OK, point->EnumConnections(&connections));
    int count = 0;
    CONNECTDATA data{};
    ULONG fetched = 0;
    // Both conditions are needed to count an entry: S_OK says the request was met in full, and
    // fetched confirms that one record was written.
    while (connections->Next(1, &data, &fetched) == S_OK && fetched == 1) {
      // The enumerator hands out each sink with a reference for the caller. Keeping it would
      // distort the lifetimes that the event tests measure.
      if (data.pUnk) data.pUnk->Release();
      ++count;
    }
    return count;
  }
};

TEST_F(FEGraphicTest, NewGraphicIsDirtyVisibleAndReadyToBeDecluttered) {
  CComPtr<IFEGraphic> graphic = NewGraphic();
  ASSERT_TRUE(graphic);
  CComQIPtr<ICachedGraphic2> cached(graphic);
  CComQIPtr<ILeaderable> leaderable(graphic);
  CComQIPtr<IStackable> stackable(graphic);
  CComQIPtr<ILabeledGraphic> labeled(graphic);
  CComQIPtr<IDirectionAware> direction(graphic);
  CComQIPtr<IFeatureGraphic> feature(graphic);
  CComQIPtr<IGraphicCallout> callout(graphic);
  // Everything below calls through these pointers, so an interface that is not offered has to end
  // the test here.
  ASSERT_TRUE(cached && leaderable && stackable && labeled && direction && feature && callout);

  struct Flag {
    const char* name;
    std::function<HRESULT(VARIANT_BOOL*)> get;
    VARIANT_BOOL expected;
  };
  // Each entry wraps one getter, so the default value and the null-argument check run through the
  // same loop for all flags.
  const Flag flags[] = {
      {"IsDirty", [&](VARIANT_BOOL* v) { return cached->get_IsDirty(v); }, VARIANT_TRUE},
      {"IsVisible", [&](VARIANT_BOOL* v) { return cached->get_IsVisible(v); }, VARIANT_TRUE},
      {"IsLocked", [&](VARIANT_BOOL* v) { return cached->get_IsLocked(v); }, VARIANT_FALSE},
      {"IsLeaderable", [&](VARIANT_BOOL* v) { return leaderable->get_IsLeaderable(v); }, VARIANT_TRUE},
      {"IsLeadered", [&](VARIANT_BOOL* v) { return leaderable->get_IsLeadered(v); }, VARIANT_FALSE},
      {"IsStackable", [&](VARIANT_BOOL* v) { return stackable->get_IsStackable(v); }, VARIANT_TRUE},
      {"IsStacked", [&](VARIANT_BOOL* v) { return stackable->get_IsStacked(v); }, VARIANT_FALSE},
      {"ShowText", [&](VARIANT_BOOL* v) { return labeled->get_ShowText(v); }, VARIANT_TRUE},
      {"UseFonts", [&](VARIANT_BOOL* v) { return labeled->get_UseFonts(v); }, VARIANT_FALSE},
      {"ShowDirection", [&](VARIANT_BOOL* v) { return direction->get_ShowDirection(v); }, VARIANT_FALSE},
      {"FollowsFeature", [&](VARIANT_BOOL* v) { return feature->get_FollowsFeature(v); }, VARIANT_FALSE},
      {"ShouldDrawLine", [&](VARIANT_BOOL* v) { return callout->get_ShouldDrawLine(v); }, VARIANT_FALSE},
  };
  for (const Flag& flag : flags) {
    SCOPED_TRACE(flag.name);
    // Seven is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a getter that returns S_OK
    // without writing its result fails the comparison.
    VARIANT_BOOL value = 7;
    ASSERT_EQ(S_OK, flag.get(&value));
    EXPECT_EQ(flag.expected, value);
    EXPECT_EQ(E_POINTER, flag.get(nullptr));
  }

  // Starts from a value that is not the expected one, so the first read has to write its result.
  double value = -1.0;
  cached->get_Angle(&value);
  EXPECT_EQ(0.0, value);
  direction->get_Direction(&value);
  EXPECT_EQ(0.0, value);
  direction->get_TextSize(&value);
  EXPECT_EQ(0.0, value);
  cached->get_Size(&value);
  EXPECT_EQ(1.0, value);  // the reference height of the string table
  EXPECT_EQ(E_POINTER, cached->get_Size(nullptr));

  CComBSTR location;
  ASSERT_EQ(S_OK, direction->get_Location(&location));
  // An unset location is an allocated string of length zero, not a null pointer. The length alone
  // would not show this, so the pointer is checked first.
  ASSERT_TRUE(location.m_str);
  EXPECT_EQ(0u, location.Length());
  // Starts from the other standard, so the default is seen only if the getter writes it.
  quolSymbologyStandardEnum standard = quolSymbologyStandardAPP6A;
  ASSERT_EQ(S_OK, graphic->get_SymbologyStandard(&standard));
  EXPECT_EQ(quolSymbologyStandard2525B, standard);
  LONG oid = -1;
  ASSERT_EQ(S_OK, feature->get_OID(&oid));
  EXPECT_EQ(0, oid);

  CComPtr<ISet> labels;
  CComPtr<ISet> texts;
  ASSERT_EQ(S_OK, cached->get_AttributeLabels(&labels));
  ASSERT_EQ(S_OK, labeled->get_AttributeText(&texts));
  ASSERT_TRUE(labels && texts);
  // Labels and texts are kept in two separate sets; if they shared one, adding to either would
  // change both.
  EXPECT_NE(labels.p, texts.p);
  LONG count = -1;
  labels->get_Count(&count);
  EXPECT_EQ(0, count);
  CComPtr<ISet> labelsAgain;
  cached->get_AttributeLabels(&labelsAgain);
  EXPECT_EQ(labels.p, labelsAgain.p);  // the set itself, not a copy
}

TEST_F(FEGraphicTest, NameAndUidAreOneNewGuidText) {
  CComPtr<IFEGraphic> first = NewGraphic();
  CComPtr<IFEGraphic> second = NewGraphic();
  CComBSTR uid;
  CComBSTR name;
  ASSERT_EQ(S_OK, first->get_UID(&uid));
  ASSERT_EQ(S_OK, CComQIPtr<ICachedGraphic>(first)->get_Name(&name));
  EXPECT_EQ(uid.View(), name.View());
  // The text is a GUID without braces: 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12 plus
  // four hyphens make 36 characters, which puts the hyphens at 8, 13, 18 and 23.
  ASSERT_EQ(36u, uid.Length());
  for (unsigned i = 0; i < 36; ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(L'-', uid.m_str[i]);
    } else {
      // Requires a hexadecimal digit that is not lower case, so 0 to 9 and A to F pass while a to
      // f fail.
      EXPECT_TRUE(std::iswxdigit(uid.m_str[i]) && !std::iswlower(uid.m_str[i])) << i;
    }
  }
  CComBSTR other;
  second->get_UID(&other);
  // The text belongs to one graphic and is not shared by the class.
  EXPECT_NE(uid.View(), other.View());
  EXPECT_EQ(E_POINTER, first->get_UID(nullptr));
}

TEST_F(FEGraphicTest, MessageStringHandsOutAndTakesOverTheGraphicsOwnStrings) {
  CComPtr<IFEGraphic> graphic = NewGraphic();
  quolMessageStringType record{};
  ASSERT_EQ(S_OK, graphic->get_MessageString(&record));
  // One asterisk for each character a field takes up in the identifier, so the widths here are 1,
  // 1, 1, 1, 6, 1, 1, 2 and 1.
  const wchar_t* unset[] = {L"*", L"*", L"*", L"*", L"******", L"*", L"*", L"**", L"*"};
  for (int i = 0; i < 9; ++i) EXPECT_STREQ(unset[i], Fields(record)[i]) << i;
  quolMessageStringType again{};
  graphic->get_MessageString(&again);
  // Compares pointers, not text. The strings in a record that was read still belong to the
  // graphic, so the caller must not free them.
  EXPECT_EQ(record.strFunction5, again.strFunction5);  // no copies

  // The factory's way: rewrite the characters of the record read, then hand it back.
  record.strAffiliation2[0] = L'F';
  Clean(graphic);
  // The record holds the very strings the graphic already owns. A setter that freed its old
  // strings before taking the new ones would be left with dangling pointers, so this call and the
  // reads after it cover that case.
  ASSERT_EQ(S_OK, graphic->put_MessageString(&record));
  EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
  quolMessageStringType read{};
  graphic->get_MessageString(&read);
  EXPECT_EQ(record.strAffiliation2, read.strAffiliation2);
  EXPECT_STREQ(L"F", read.strAffiliation2);

  // New strings are taken over as they are.
  const wchar_t* fields[] = {L"S", L"H", L"G", L"P", L"UCI---", L"-", L"D", L"US", L"-"};
  quolMessageStringType given{};
  // These strings are allocated here and not freed here, because ownership passes to the graphic
  // with the put below.
  for (int i = 0; i < 9; ++i) Fields(given)[i] = SysAllocString(fields[i]);
  ASSERT_EQ(S_OK, graphic->put_MessageString(&given));
  graphic->get_MessageString(&read);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Fields(given)[i], Fields(read)[i]) << i;

  EXPECT_EQ(E_POINTER, graphic->get_MessageString(nullptr));
  Clean(graphic);
  // A null record is refused before anything changes, so the graphic stays clean.
  EXPECT_EQ(E_POINTER, graphic->put_MessageString(nullptr));
  EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));
}

TEST_F(FEGraphicTest, SymbolIdentifierComesFromTheFactorysEncoding) {
  CComPtr<IFEGraphic> graphic = NewGraphic();
  CComBSTR symbolId;
  // Without a factory there is nothing to encode the record, and the graphic reports this as
  // E_POINTER.
  EXPECT_EQ(E_POINTER, graphic->get_SymbolID(&symbolId));
  JoiningFactory factory;
  Clean(graphic);
  ASSERT_EQ(S_OK, graphic->putref_FEGraphicFactory(&factory));
  // Binding a factory does not count as a change to the drawing, unlike binding a force element or
  // a field-name set.
  EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));
  ASSERT_EQ(S_OK, graphic->get_SymbolID(&symbolId));
  // The nine placeholders joined: four single asterisks, six, two single ones, two and one more
  // make fifteen. The call returned S_OK although the factory's encoding returned S_FALSE.
  EXPECT_EQ(L"***************", symbolId.View());
  EXPECT_EQ(E_POINTER, graphic->get_SymbolID(nullptr));
  CComPtr<IFEGraphicFactory> held;
  graphic->get_FEGraphicFactory(&held);
  EXPECT_EQ(&factory, held.p);
  held = nullptr;
  // Destroys the graphic while the factory is still alive. The factory was declared later and
  // would otherwise leave scope first, and the graphic would then release an object that no longer
  // exists.
  graphic = nullptr;
  EXPECT_EQ(0u, factory.refs);
}

// Reads the count by adding a reference and dropping it again, since Release returns what remains.
// The object's count is unchanged afterwards.
ULONG ReferencesOf(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

// A getter of an interface: a null out-argument gives S_OK; otherwise the out-argument receives the member (or
// null) with a reference for the caller, and what it held before is not read: a reference the caller kept in
// it stays the caller's.
template <class I>
void ExpectGetterHandsOutTheMember(const char* name, const std::function<HRESULT(I**)>& get, I* stale,
                                    IUnknown* member) {
  SCOPED_TRACE(name);
  EXPECT_EQ(S_OK, get(nullptr));
  const ULONG staleBefore = ReferencesOf(stale);
  const ULONG memberBefore = member ? ReferencesOf(member) : 0;
  // A raw pointer is used so that no smart pointer releases the stale value on its own and hides
  // what the getter does with it.
  I* out = stale;
  ASSERT_EQ(S_OK, get(&out));
  EXPECT_EQ(staleBefore, ReferencesOf(stale)) << "what the out-argument held is neither released nor kept";
  // Compares the objects' identity. For a member that is not set, the getter has to replace the
  // stale pointer with null.
  EXPECT_TRUE(platform::IsSameObject(member, out));
  if (out) {
    // Exactly one more than before the call; the Release that follows gives that reference back.
    EXPECT_EQ(memberBefore + 1, ReferencesOf(member)) << "the caller gets a reference of its own";
    out->Release();
  }
}

TEST_F(FEGraphicTest, InterfaceGettersHandOutTheirMemberWithAReference) {
  CComPtr<IFEGraphic> graphic = NewGraphic();
  CComQIPtr<ICachedGraphic> cached(graphic);
  CComQIPtr<IFeatureGraphic> feature(graphic);
  CComQIPtr<IGraphicCallout> callout(graphic);
  CComPtr<IForceElement> element = Create<IForceElement>(CLSID_ForceElement);
  CComPtr<IFEGraphicStyle> style = Create<IFEGraphicStyle>(CLSID_FEGraphicStyle);
  CComPtr<IPoint> anchor = NewPoint(1, 2);
  ASSERT_EQ(S_OK, graphic->putref_ForceElement(element));
  ASSERT_EQ(S_OK, graphic->putref_Style(style));
  ASSERT_EQ(S_OK, callout->putref_AnchorPoint(anchor));

  // One unrelated object of each type, to fill the out-arguments before the calls. They are
  // separate from the bound members, so a getter that wrote nothing would be noticed.
  CComPtr<IForceElement> staleElement = Create<IForceElement>(CLSID_ForceElement);
  CComPtr<IFEGraphicStyle> staleStyle = Create<IFEGraphicStyle>(CLSID_FEGraphicStyle);
  CComPtr<IPoint> stalePoint = NewPoint(0, 0);
  CComPtr<IPolygon> stalePolygon = Create<IPolygon>(CLSID_Polygon);
  CComPtr<IGeometry> staleGeometry = Create<IGeometry>(CLSID_Polygon);
  CComPtr<IPropertySet> staleSet = Create<IPropertySet>(CLSID_PropertySet);
  ExpectGetterHandsOutTheMember<IForceElement>(
      "force element", [&](IForceElement** out) { return graphic->get_ForceElement(out); }, staleElement, element);
  ExpectGetterHandsOutTheMember<IFEGraphicStyle>(
      "style", [&](IFEGraphicStyle** out) { return graphic->get_Style(out); }, staleStyle, style);
  ExpectGetterHandsOutTheMember<IPoint>(
      "anchor point", [&](IPoint** out) { return callout->get_AnchorPoint(out); }, stalePoint, anchor);
  // Nothing built yet: no frame area and no geometry; no field-name set.
  ExpectGetterHandsOutTheMember<IPolygon>(
      "frame area", [&](IPolygon** out) { return graphic->get_FrameArea(out); }, stalePolygon, nullptr);
  ExpectGetterHandsOutTheMember<IGeometry>(
      "geometry", [&](IGeometry** out) { return cached->get_Geometry(out); }, staleGeometry, nullptr);
  ExpectGetterHandsOutTheMember<IPropertySet>(
      "field-name set", [&](IPropertySet** out) { return feature->get_FieldNameSet(out); }, staleSet, nullptr);
}

TEST_F(FEGraphicTest, SimplePropertiesAreStoredWithoutMarkingTheGraphicDirty) {
  CComPtr<IFEGraphic> graphic = NewGraphic();
  CComQIPtr<ICachedGraphic2> cached(graphic);
  CComQIPtr<IDirectionAware> direction(graphic);
  CComQIPtr<ILabeledGraphic> labeled(graphic);
  CComQIPtr<ILeaderable> leaderable(graphic);
  CComQIPtr<IStackable> stackable(graphic);
  CComQIPtr<IFeatureGraphic> feature(graphic);
  CComQIPtr<IGraphicCallout> callout(graphic);
  CComQIPtr<IElement> element(graphic);
  // Cleared once for all the setters that follow: if a single one of them marked the graphic
  // dirty, the check after the last would fail.
  Clean(graphic);

  EXPECT_EQ(S_OK, cached->put_IsVisible(VARIANT_FALSE));
  EXPECT_EQ(S_OK, labeled->put_ShowText(VARIANT_FALSE));
  EXPECT_EQ(S_OK, direction->put_Direction(45.0));
  EXPECT_EQ(S_OK, direction->put_ShowDirection(VARIANT_TRUE));
  EXPECT_EQ(S_OK, direction->put_TextSize(9.5));
  EXPECT_EQ(S_OK, direction->put_Location(CComBSTR(L"32UMU1234")));
  EXPECT_EQ(S_OK, graphic->put_SymbologyStandard(quolSymbologyStandardAPP6A));
  EXPECT_EQ(S_OK, leaderable->put_IsLeadered(VARIANT_TRUE));
  EXPECT_EQ(S_OK, stackable->put_IsStacked(VARIANT_TRUE));
  EXPECT_EQ(S_OK, feature->put_FollowsFeature(VARIANT_TRUE));
  EXPECT_EQ(S_OK, callout->put_ShouldDrawLine(VARIANT_TRUE));
  // Set through the element interface and read back below through the cached-graphic interface, so
  // both have to share one lock flag.
  EXPECT_EQ(S_OK, element->put_Locked(VARIANT_TRUE));
  CComPtr<IPoint> anchor = NewPoint(1, 2);
  EXPECT_EQ(S_OK, callout->putref_AnchorPoint(anchor));
  EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));

  VARIANT_BOOL flag = 0;
  cached->get_IsVisible(&flag);
  EXPECT_EQ(VARIANT_FALSE, flag);
  cached->get_IsLocked(&flag);
  EXPECT_EQ(VARIANT_TRUE, flag);
  double value = 0.0;
  direction->get_Direction(&value);
  EXPECT_EQ(45.0, value);
  direction->get_TextSize(&value);
  EXPECT_EQ(9.5, value);
  CComBSTR location;
  direction->get_Location(&location);
  EXPECT_EQ(L"32UMU1234", location.View());
  // A null location is stored as an empty string, so the getter goes on handing out an allocated
  // string as it does for a new graphic.
  EXPECT_EQ(S_OK, direction->put_Location(nullptr));
  direction->get_Location(&location);
  ASSERT_TRUE(location.m_str);
  EXPECT_EQ(0u, location.Length());
  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
  graphic->get_SymbologyStandard(&standard);
  EXPECT_EQ(quolSymbologyStandardAPP6A, standard);
  CComPtr<IPoint> heldAnchor;
  callout->get_AnchorPoint(&heldAnchor);
  EXPECT_EQ(anchor.p, heldAnchor.p);  // the live point, not a copy

  // A clean graphic is activated without rebuilding.
  EXPECT_EQ(S_OK, element->Activate(nullptr));
  EXPECT_EQ(S_OK, element->Deactivate());
  EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));

  VARIANT_BOOL valid = 0;
  EXPECT_EQ(E_NOTIMPL, cached->get_IsValid(&valid));
  EXPECT_EQ(E_NOTIMPL, CComQIPtr<ITransform2D>(graphic)->Transform(vexoTransformForward, nullptr));
}

TEST_F(FEGraphicTest, FieldNameSetMarksTheGraphicDirtyEveryTime) {
  CComPtr<IFEGraphic> graphic = NewGraphic();
  CComQIPtr<IFeatureGraphic> feature(graphic);
  CComPtr<IPropertySet> fields = Create<IPropertySet>(CLSID_PropertySet);
  // The second pass binds the set that is already held and still expects the graphic to become
  // dirty. A force element behaves differently: binding the one already held changes nothing.
  for (int pass = 0; pass < 2; ++pass) {
    Clean(graphic);
    ASSERT_EQ(S_OK, feature->putref_FieldNameSet(fields));
    EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
  }
  CComPtr<IPropertySet> held;
  feature->get_FieldNameSet(&held);
  EXPECT_EQ(fields.p, held.p);
}

TEST_F(FEGraphicTest, LocationIsHandedOutAsACopy) {
  CComPtr<IFEGraphic> graphic = NewGraphic();
  CComQIPtr<ICachedGraphic> cached(graphic);
  Clean(graphic);
  CComPtr<IPoint> point = NewPoint(5, 6);
  ASSERT_EQ(S_OK, cached->putref_Geometry(point));
  EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
  CComPtr<IGeometry> copy;
  ASSERT_EQ(S_OK, cached->get_Geometry(&copy));
  CComQIPtr<IPoint> copiedPoint(copy);
  ASSERT_TRUE(copiedPoint);
  EXPECT_NE(point.p, copiedPoint.p);
  // Moves the copy that was handed out. The next read, through the element interface, must still
  // give 5 and 6 and not 50 and 60.
  copiedPoint->PutCoords(50, 60);
  CComPtr<IGeometry> again;
  CComQIPtr<IElement>(graphic)->get_Geometry(&again);
  double x = 0;
  double y = 0;
  CComQIPtr<IPoint>(again)->QueryCoords(&x, &y);
  EXPECT_EQ(5.0, x);
  EXPECT_EQ(6.0, y);

  // Placing through the element interface takes a copy of the point.
  CComPtr<IFEGraphic> placed = NewGraphic();
  CComPtr<IPoint> given = NewPoint(7, 8);
  ASSERT_EQ(S_OK, CComQIPtr<IElement>(placed)->put_Geometry(given));
  // Moves the caller's point after placing. The graphic must keep 7 and 8, which shows that it
  // took its own copy.
  given->PutCoords(70, 80);
  CComPtr<IGeometry> location;
  CComQIPtr<ICachedGraphic>(placed)->get_Geometry(&location);
  ASSERT_TRUE(location);
  CComQIPtr<IPoint>(location)->QueryCoords(&x, &y);
  EXPECT_EQ(7.0, x);
  EXPECT_EQ(8.0, y);

  CComPtr<IGeometry> polygon = Create<IGeometry>(CLSID_Polygon);
  // Only a point can be a location: a polygon and a null are both refused with E_FAIL, and the
  // location held before stays in place.
  EXPECT_EQ(E_FAIL, CComQIPtr<IElement>(graphic)->put_Geometry(polygon));
  EXPECT_EQ(E_FAIL, CComQIPtr<IElement>(graphic)->put_Geometry(nullptr));
  // Emptied first, so the last check depends on what this read returns and not on the earlier
  // result.
  again = nullptr;
  cached->get_Geometry(&again);
  EXPECT_TRUE(again);
}

// Whichever interface a host holds, it reaches the one graphic: each interface leads to every other and to
// the same identity, and state set through one is seen through the others; what the graphic does not offer
// is refused with a null result.
TEST_F(FEGraphicTest, EveryInterfaceReachesTheSameGraphic) {
  CComPtr<IFEGraphic> graphic = NewGraphic();
  const IID* interfaces[] = {&IID_IFEGraphic,      &IID_ISupportErrorInfo, &IID_ICachedGraphic, &IID_IFeatureGraphic,
                             &IID_IGraphicCallout, &IID_ILeaderable,       &IID_IStackable,     &IID_IExportGraphic,
                             &IID_ILabeledGraphic, &IID_ICreateBitmap,     &IID_ICreateBitmap2, &IID_IDirectionAware,
                             &IID_IClassID,        &IID_ICachedGraphic2,   &IID_ITransform2D,   &IID_IElement};
  CComPtr<IUnknown> identity;
  // COM requires every interface of one object to return the same IUnknown pointer, so this
  // pointer serves as the object's identity in the loop.
  ASSERT_EQ(S_OK, graphic->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)));
  for (const IID* from : interfaces) {
    CComPtr<IUnknown> face;
    ASSERT_EQ(S_OK, graphic->QueryInterface(*from, reinterpret_cast<void**>(&face)));
    CComPtr<IUnknown> back;
    ASSERT_EQ(S_OK, face->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&back)));
    EXPECT_EQ(identity.p, back.p);
    // Tries each of the 16 interfaces from each of the 16, 256 pairs in all, because a query that
    // works from the main interface can still fail from another one.
    for (const IID* to : interfaces) {
      CComPtr<IUnknown> other;
      EXPECT_EQ(S_OK, face->QueryInterface(*to, reinterpret_cast<void**>(&other)));
    }
  }
  // The value goes in through the older interface and comes out through the newer one, so both
  // must use the same size.
  CComQIPtr<ICachedGraphic>(graphic)->put_Size(3.5);
  double size = 0;
  CComQIPtr<ICachedGraphic2>(graphic)->get_Size(&size);
  EXPECT_EQ(3.5, size);
  CComQIPtr<IStackable>(graphic)->put_IsStacked(VARIANT_TRUE);
  VARIANT_BOOL stacked = VARIANT_FALSE;
  CComQIPtr<IStackable>(CComQIPtr<IGraphicCallout>(graphic).p)->get_IsStacked(&stacked);
  EXPECT_EQ(VARIANT_TRUE, stacked);

  // Starts as a non-null pointer that is never followed, so the null seen afterwards must have
  // been written by the refused query.
  IUnknown* refused = reinterpret_cast<IUnknown*>(&size);
  EXPECT_EQ(E_NOINTERFACE, graphic->QueryInterface(IID_IFEGraphicFactory, reinterpret_cast<void**>(&refused)));
  EXPECT_EQ(nullptr, refused);
  recordstest::ExpectClassIdentity(graphic, CLSID_FEGraphic, L"vexoMarvenn.FEGraphic", IID_IFEGraphic,
                                   IID_ICachedGraphic);
}

// The graphic and the force element's change event.
class FEGraphicEventTest : public FEGraphicTest {
 protected:
  CComPtr<IForceElement> NewElement() { return Create<IForceElement>(CLSID_ForceElement); }
};

TEST_F(FEGraphicEventTest, EveryChangeOfTheElementMarksTheGraphicDirty) {
  CComPtr<IForceElement> element = NewElement();
  CComPtr<IFEGraphic> graphic = NewGraphic();
  // Clears the flag a new graphic starts with, so the check after binding shows that the binding
  // itself set it.
  Clean(graphic);
  ASSERT_EQ(S_OK, graphic->putref_ForceElement(element));
  EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
  EXPECT_EQ(1, Connections(element));

  CComPtr<IPoint> point = NewPoint(1, 2);
  CComPtr<IPropertySet> properties;
  // Fetches the element's own attribute set, so putting it back below replaces the set with itself
  // and still has to raise the event.
  element->get_PropertySet(&properties);
  // Two entries repeat the value set just before them. The event follows each put, whether or not
  // the value differs, and the graphic must not filter out repeats.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"identifier", [&] { element->put_MessageString(CComBSTR(L"SFGPUCI----D---")); }},
      {"the same identifier", [&] { element->put_MessageString(CComBSTR(L"SFGPUCI----D---")); }},
      {"attribute set", [&] { element->putref_PropertySet(properties); }},
      {"location", [&] { element->putref_Shape(point); }},
      {"the same location", [&] { element->putref_Shape(point); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Without clearing before each change, the flag left by the previous one would make this check
    // pass by itself.
    Clean(graphic);
    change();
    EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
  }
  CComPtr<IForceElement> held;
  graphic->get_ForceElement(&held);
  EXPECT_EQ(element.p, held.p);
}

TEST_F(FEGraphicEventTest, OneElementReachesEveryGraphicThatHoldsIt) {
  CComPtr<IForceElement> element = NewElement();
  CComPtr<IFEGraphic> first = NewGraphic();
  CComPtr<IFEGraphic> second = NewGraphic();
  first->putref_ForceElement(element);
  second->putref_ForceElement(element);
  // Each graphic makes its own connection, so one change of the element reaches both.
  EXPECT_EQ(2, Connections(element));
  Clean(first);
  Clean(second);
  element->put_MessageString(CComBSTR(L"SHGP"));
  EXPECT_EQ(VARIANT_TRUE, Dirty(first));
  EXPECT_EQ(VARIANT_TRUE, Dirty(second));
}

TEST_F(FEGraphicEventTest, BindingTheHeldElementAgainChangesNothing) {
  CComPtr<IForceElement> element = NewElement();
  CComPtr<IFEGraphic> graphic = NewGraphic();
  graphic->putref_ForceElement(element);
  Clean(graphic);
  // Hands in the same element by way of another of its interfaces. The graphic must recognise it,
  // stay clean and keep its single connection; a second one would deliver each change twice.
  ASSERT_EQ(S_OK, graphic->putref_ForceElement(CComQIPtr<IForceElement>(CComQIPtr<IClassID>(element))));
  EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));
  EXPECT_EQ(1, Connections(element));
}

TEST_F(FEGraphicEventTest, RebindingDisconnectsTheFormerElement) {
  CComPtr<IForceElement> former = NewElement();
  CComPtr<IForceElement> latter = NewElement();
  CComPtr<IFEGraphic> graphic = NewGraphic();
  graphic->putref_ForceElement(former);
  Clean(graphic);
  ASSERT_EQ(S_OK, graphic->putref_ForceElement(latter));
  EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
  EXPECT_EQ(0, Connections(former));
  EXPECT_EQ(1, Connections(latter));
  Clean(graphic);
  // The former element can still change, but its event must no longer reach this graphic.
  former->put_MessageString(CComBSTR(L"SFGP"));
  EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));
  latter->put_MessageString(CComBSTR(L"SFGP"));
  EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));

  Clean(graphic);
  // Binding null releases the element and its connection, and it marks the graphic dirty like any
  // other change of element.
  ASSERT_EQ(S_OK, graphic->putref_ForceElement(nullptr));
  EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
  EXPECT_EQ(0, Connections(latter));
  CComPtr<IForceElement> held;
  graphic->get_ForceElement(&held);
  EXPECT_FALSE(held);
}

// The connection holds no reference on the graphic, and a destroyed graphic leaves no sink behind.
TEST_F(FEGraphicEventTest, DestroyingTheGraphicDisconnectsIt) {
  CComPtr<IForceElement> element = NewElement();
  CComPtr<IFEGraphic> graphic = NewGraphic();
  graphic->putref_ForceElement(element);
  // AddRef returns the count including the reference it just added, so subtracting one gives the
  // count before it. The expected 1 is the test's own pointer; a connection that held the graphic
  // would make it 2, and clearing that pointer would not destroy the graphic.
  ULONG remaining = graphic.p->AddRef() - 1;
  graphic.p->Release();
  EXPECT_EQ(1u, remaining);
  graphic = nullptr;
  EXPECT_EQ(0, Connections(element));
  // Raises the event once more after the graphic is gone; with no sink left, the change has to
  // succeed without calling into the destroyed object.
  EXPECT_EQ(S_OK, element->put_MessageString(CComBSTR(L"SFGP")));
}

}  // namespace
