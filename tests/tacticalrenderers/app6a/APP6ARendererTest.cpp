// The all-graphics APP-6A renderer: identity, the catalogue (the children's rows, then the 52 graphics it draws
// itself), acceptance of its own codes with their geometry and point-count rules and refusal of others, the
// children reached for 2525B graphics, the translation memory, the drawing entry, the identifier search,
// settings handed to the children, the persisted forms and sample elements.
#include <cstring>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/core/style/StyleTestSupport.h"
#include "tests/support/ThreadError.h"
#include "tests/tacticalrenderers/app6a/APP6ATestSupport.h"

namespace c2generaltest {
namespace {

// Exercises the renderer from outside, through its COM interfaces: what it reports about itself,
// which identifiers and shapes it accepts, which renderer ends up drawing, and what it saves,
// loads and offers as samples. An identifier is built or picked, paired with a shape in an element
// or a feature, and put to the acceptance check, the drawing call or the identifier search. The
// class id of the renderer recorded in a drawn graphic tells whether it drew the graphic itself or
// a child did. Googletest builds a new fixture for each test, and tests that switch curved arrows
// on leave them on at their end.
class APP6ARendererTest : public APP6ATest {};

TEST_F(APP6ARendererTest, IdentityAndDefaults) {
  CComBSTR name, progId, description;
  renderer->get_Name(&name);
  renderer->get_Description(&description);
  IProgIDPtr(renderer)->get_ProgID(&progId);
  EXPECT_STREQ(L"All Tactical Graphics (APP-6A)", name);
  EXPECT_STREQ(L"vexoMarvenn.TacticalGraphicAPP6ARenderer", progId);
  EXPECT_STREQ(L"Renders all tactical graphics, regardless of classifcation or core geometry type.  Compliance with "
               L"APP-6A is required.",
               description);
  CLSID clsid{};
  // The class id must be the same from the persistence interface and from IClassID: the first is
  // what a saved stream would be recreated from, the second is what the drawing tests below
  // compare.
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_TacticalGraphicAPP6ARenderer, clsid);
  IClassIDPtr(renderer)->GetCLSID(&clsid);
  EXPECT_EQ(CLSID_TacticalGraphicAPP6ARenderer, clsid);
  IUIDPtr id;
  ASSERT_EQ(S_OK, IPersistVariantPtr(renderer)->get_ID(&id));
  CComVariant value;
  id->get_Value(&value);
  EXPECT_STREQ(L"{CA6C15E6-5BD7-47C3-9CEF-A6B871A66745}", value.bstrVal);
  EXPECT_EQ(E_POINTER, IPersistVariantPtr(renderer)->get_ID(nullptr));
  CComQIPtr<ISupportErrorInfo> errors(renderer.GetInterfacePtr());
  // Rich error information is promised for the renderer's own interface but denied for
  // ICacheRenderer, although the object implements that one too.
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_ITacticalGraphicAPP6ARenderer));
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  // Each variable starts at the opposite of the default expected below, so a getter that writes
  // nothing fails the test. The straight-arrow default matters elsewhere: the acceptance tests
  // count on it when they don't set the switch.
  VARIANT_BOOL enabled = VARIANT_FALSE, swoopy = VARIANT_TRUE, colours = VARIANT_TRUE;
  renderer->get_IsEnabled(&enabled);
  all->get_UseSwoopyArrows(&swoopy);
  ITacticalGraphicRendererPtr(renderer)->get_UsesAffiliationColor(&colours);
  EXPECT_EQ(VARIANT_TRUE, enabled);
  EXPECT_EQ(VARIANT_FALSE, swoopy);
  EXPECT_EQ(VARIANT_FALSE, colours);
}

TEST_F(APP6ARendererTest, CatalogueEndsWithItsOwnGraphicsAfterTheChildrensRows) {
  const std::vector<std::wstring> codes = CatalogueCodes(renderer);
  // Guards the next line, where the start of the tail is found by stepping back from the end: a
  // catalogue shorter than the list would put that iterator before the beginning.
  ASSERT_GT(codes.size(), kPrivateCodes.size());
  EXPECT_EQ(kPrivateCodes, std::vector<std::wstring>(codes.end() - kPrivateCodes.size(), codes.end()));
  // Every row before them is a child's very row.
  ISetPtr rows;
  IGraphicDefSetPtr(renderer)->get_GraphicDefSet(&rows);
  rows->Reset();
  IUnknownPtr member;
  size_t index = 0;
  // Walks the same set again in its own order and stops where the renderer's own rows begin. With
  // 60 rows and 52 of them its own, for example, only indexes 0 to 7 would be looked at.
  while (rows->Next(&member) == S_OK && index < codes.size() - kPrivateCodes.size()) {
    SCOPED_TRACE(index);
    CComBSTR code, scheme, category;
    IGraphicDefPtr(member)->get_FunctionCode(&code);
    IGraphicDef2Ptr(member)->get_CodingScheme(&scheme);
    IGraphicDef2Ptr(member)->get_Category(&category);
    // Rebuilds a 15-character identifier from the row: scheme, "F", category, "P", the
    // six-character function code and five dashes. Scheme G, category C and code ABCDE- would give
    // GFCPABCDE------. The scheme and category come from the row because the search looks only
    // among rows of the identifier's own scheme.
    const std::wstring id = std::wstring(scheme.m_str, scheme.Length()) + L"F" +
                            std::wstring(category.m_str, category.Length()) + L"P" +
                            std::wstring(code.m_str, code.Length()) + L"-----";
    Found found = Find(id);
    ASSERT_TRUE(found.renderer);
    EXPECT_FALSE(IsSelf(found.renderer));
    ++index;
  }
  // Expected geometry and point limits of a few rows. A limit of 0 means that the row sets none:
  // MOLAO- has 3 and 0, and the arrow rules further down accept it with 4 points.
  struct Limits {
    const wchar_t* code;
    SHORT type;
    LONG least, most;
    const wchar_t* category;
  };
  for (const Limits& row : {Limits{L"BOAIL-", vexoGeometryPolygon, 0, 0, L"C"}, {L"BOAIN-", vexoGeometryPoint, 0, 0, L"C"},
                            {L"GLT---", vexoGeometryPolyline, 4, 4, L"T"}, {L"MOLAO-", vexoGeometryPolyline, 3, 0, L"C"},
                            {L"MOLDT-", vexoGeometryPolyline, 3, 0, L"C"}, {L"MGLBL-", vexoGeometryPolyline, 0, 0, L"C"}}) {
    SCOPED_TRACE(std::wstring(row.code));
    IGraphicDefPtr definition = DefinitionOf(renderer, row.code);
    ASSERT_TRUE(definition);
    SHORT type = 0;
    // Starts at -1 because 0 is a legitimate expected value; a getter that left its output alone
    // would otherwise pass for the rows without limits.
    LONG least = -1, most = -1;
    IGeometryLimitsPtr(definition)->get_GeometryType(&type);
    IGeometryLimitsPtr(definition)->get_MinPointCount(&least);
    IGeometryLimitsPtr(definition)->get_MaxPointCount(&most);
    CComBSTR category, scheme;
    IGraphicDef2Ptr(definition)->get_Category(&category);
    IGraphicDef2Ptr(definition)->get_CodingScheme(&scheme);
    EXPECT_EQ(row.type, type);
    EXPECT_EQ(row.least, least);
    EXPECT_EQ(row.most, most);
    EXPECT_STREQ(row.category, category);
    EXPECT_STREQ(L"G", scheme);
  }
  CComBSTR description;
  DefinitionOf(renderer, L"BOATD-")->get_Description(&description);
  // The apostrophe is the typographic U+2019, not the ASCII one, and the comparison is exact, so
  // retyping the catalogue text with a plain quote breaks this check.
  EXPECT_STREQ(L"Antitank Obstacles, Tetrahedrons, Dragon\u2019s Teeth and Other Similar Obstacles.", description);
  // The identifier search finds the very rows of the catalogue.
  Found found = Find(L"GFCPMSGEY------");
  EXPECT_TRUE(IsSelf(found.renderer));
  EXPECT_EQ(vexoGeometryPolygon, found.type);
  // Both sides are converted to IUnknown before comparing, since COM guarantees a stable pointer
  // per object for that interface only. Equality therefore means the same row object, not an equal
  // copy.
  EXPECT_TRUE(IUnknownPtr(found.row).GetInterfacePtr() == IUnknownPtr(DefinitionOf(renderer, L"MSGEY-")).GetInterfacePtr());
}

// One case per code of the renderer's own catalogue: the shape it needs.
TEST_F(APP6ARendererTest, AcceptsEachOfItsOwnCodesOnItsShapeAndRefusesTheOthers) {
  // Every code is first accepted on a good element and then refused with one property spoiled at a
  // time, so that a refusal can be put down to that property alone.
  for (const std::wstring& code : kPrivateCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    const vexoGeometryType type = GeometryOf(code);
    const std::wstring id = IdFor(code);
    quolRendererStatusEnum status = quolRendererStatusUnknownError;
    // Four points suit every line code in the list at once: the delay takes exactly four, and the
    // arrows need at least three while curved arrows are off.
    EXPECT_TRUE(Accepts(renderer, Element(id, ShapeFor(type, 4)), &status));
    EXPECT_EQ(quolRendererStatusOK, status);
    // Lower case is judged as upper case.
    std::wstring lower = id;
    for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
    EXPECT_TRUE(Accepts(renderer, Element(lower, ShapeFor(type, 4))));
    // Another geometry, 14 characters, a code one letter off, another category.
    const vexoGeometryType other = type == vexoGeometryPoint ? vexoGeometryPolygon : vexoGeometryPoint;
    // The wrong shape is a point for line and area codes and a polygon for point codes. The status
    // is read as well, because the refusal must replace the OK left by the acceptance above.
    EXPECT_FALSE(Accepts(renderer, Element(id, ShapeFor(other, 4)), &status));
    EXPECT_EQ(quolRendererStatusNoneCanRender, status);
    EXPECT_FALSE(Accepts(renderer, Element(id.substr(0, 14), ShapeFor(type, 4))));
    std::wstring off = id;
    // Index 9 is the last of the six function-code characters, which fill indexes 4 to 9. BOAIL-
    // becomes BOAILZ; a code already ending in Z would get Y, so the character changes in either
    // case.
    off[9] = off[9] == L'Z' ? L'Y' : L'Z';
    EXPECT_FALSE(Accepts(renderer, Element(off, ShapeFor(type, 4))));
    std::wstring category = id;
    // Index 2 holds the category letter. The code alone is not enough for a match; the category
    // has to be the one of its row.
    category[2] = L'X';
    EXPECT_FALSE(Accepts(renderer, Element(category, ShapeFor(type, 4))));
    std::wstring scheme = id;
    scheme[0] = L'S';
    EXPECT_FALSE(Accepts(renderer, Element(scheme, ShapeFor(type, 4))));
  }
}

// One row of the point-count table: a code, the number of points in the line, and whether the line
// is accepted in each position of the curved-arrow switch.
struct ArrowRule {
  const wchar_t* code;
  LONG points;
  bool straight, swooped;  // accepted with curved arrows off, on
};

class APP6AArrowRuleTest : public APP6ATest, public ::testing::WithParamInterface<ArrowRule> {};

// The same element is judged before and after the switch is thrown, with nothing else changed in
// between. The second answer must thus follow the new setting, not the result of the first check.
TEST_P(APP6AArrowRuleTest, PointCountsFollowTheCurvedArrowSwitch) {
  const ArrowRule& rule = GetParam();
  ITacticalElementPtr element = Element(IdFor(rule.code), ShapeFor(vexoGeometryPolyline, rule.points));
  EXPECT_EQ(rule.straight, Accepts(renderer, element));
  all->put_UseSwoopyArrows(VARIANT_TRUE);
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  EXPECT_EQ(rule.swooped, Accepts(renderer, element, &status));
  if (!rule.swooped) {
    EXPECT_EQ(quolRendererStatusNoneCanRender, status);
  }
}

// A curved axis needs its fourth point, so MOLAO- with 3 is lost when the switch goes on, and
// MOLDR- with 5 has one too many. MOLDY- and MOLDE- have no curved form and are refused whatever
// the count. MOLDG- with 2 is too short either way. GLT--- is no such arrow: exactly 4 points, and
// the switch makes no difference.
INSTANTIATE_TEST_SUITE_P(Rows, APP6AArrowRuleTest,
                         ::testing::Values(ArrowRule{L"MOLAO-", 3, true, false}, ArrowRule{L"MOLAO-", 4, true, true},
                                           ArrowRule{L"MOLDR-", 5, true, false}, ArrowRule{L"MOLDY-", 3, true, false},
                                           ArrowRule{L"MOLDE-", 4, true, false}, ArrowRule{L"MOLDG-", 2, false, false},
                                           ArrowRule{L"GLT---", 4, true, true}, ArrowRule{L"GLT---", 5, false, false},
                                           ArrowRule{L"GLT---", 3, false, false}));

// The two identifiers differ only at index 2, T against C. Most other own codes tested here are in
// category C, so this pins the exception down.
TEST_F(APP6ARendererTest, TheDelayNeedsCategoryT) {
  EXPECT_TRUE(Accepts(renderer, Element(L"GFTPGLT----E--X", ShapeFor(vexoGeometryPolyline, 4))));
  EXPECT_FALSE(Accepts(renderer, Element(L"GFCPGLT----E--X", ShapeFor(vexoGeometryPolyline, 4))));
}

// These identifiers carry category G at index 2 and are answered by the line, point and area
// children, while BOAIN- in its own category stays with the renderer itself.
TEST_F(APP6ARendererTest, GraphicsOfBothStandardsGoToTheChildThatAcceptsThem) {
  ExpectDrawnThrough(renderer, Element(L"GFGPGLB----E--X", Polyline({{-30, 0}, {30, 0}})), CLSID_Boundaries2525B);
  ExpectDrawnThrough(renderer, Element(L"GFGPDPO----E--X", Point(0, 0)), CLSID_Points2525B);
  ExpectDrawnThrough(renderer, Element(L"GFGPGAA----E--X", Polygon({{-20, 10}, {20, 10}, {20, -10}, {-20, -10}, {-20, 10}})),
                     CLSID_Areas2525B);
  ExpectDrawnThrough(renderer, Element(IdFor(L"BOAIN-"), Point(0, 0)), CLSID_TacticalGraphicAPP6ARenderer);
  // A 2525B-only family code of the wrong shape, and a code nobody lists.
  EXPECT_FALSE(Accepts(renderer, Element(L"GFGPGLB----E--X", Point(0, 0))));
  // ZZZZZZ is a well-formed code that no catalogue row has, so neither the renderer nor a child
  // may claim it.
  EXPECT_FALSE(Accepts(renderer, Element(L"GFGPZZZZZZ-E--X", Point(0, 0))));
  ITacticalElementPtr empty;
  VARIANT_BOOL accepted = VARIANT_TRUE;
  // A null element is an ordinary refusal: the call succeeds, answers false and sets the status.
  // Only a missing output pointer is an error.
  EXPECT_EQ(S_OK, ITacticalGraphicRendererPtr(renderer)->CanRenderTacticalElement(empty, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusNoneCanRender, Status(renderer));
  EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(renderer)->CanRenderTacticalElement(empty, nullptr));
}

// An empty identifier has no 2525B counterpart (translation status -1): the renderer's own acceptance refuses
// it, and no child is asked about it (a child asked would hold the reason of its refusal).
TEST_F(APP6ARendererTest, AnEmptyIdentifierIsRefusedWithoutAskingTheChildren) {
  Found point = Find(L"GFGPDPO----E--X");
  ASSERT_TRUE(point.renderer);
  EXPECT_TRUE(Accepts(renderer, Element(L"GFGPDPO----E--X", Point(0, 0))));
  // The baseline for the whole test: the child has just accepted a point and holds OK. Any later
  // question that it refused would overwrite this status, which is how an unwanted call shows up.
  ASSERT_EQ(quolRendererStatusOK, Status(point.renderer));
  // Tried with a point and with a line, because a child might be chosen by geometry; neither shape
  // may lead to the point child when the identifier is empty.
  for (const IGeometryPtr& shape : {IGeometryPtr(Point(0, 0)), IGeometryPtr(Polyline({{-30, 0}, {30, 0}}))}) {
    EXPECT_FALSE(Accepts(renderer, Element(L"", shape)));
    EXPECT_EQ(quolRendererStatusNoneCanRender, Status(renderer));
    EXPECT_EQ(quolRendererStatusOK, Status(point.renderer)) << "the point child was not asked";
    VARIANT_BOOL accepted = VARIANT_TRUE;
    EXPECT_EQ(S_OK, renderer->CanRenderFeature(Feature(L"", shape), &accepted));
    EXPECT_EQ(VARIANT_FALSE, accepted);
    EXPECT_EQ(quolRendererStatusOK, Status(point.renderer));
  }
}

// A graphic the renderer draws itself fails on an empty shape with that reason, never with one an earlier call
// left on the thread; element and feature alike.
TEST_F(APP6ARendererTest, AnEmptyShapeFailsItsOwnGraphicWithTheReason) {
  for (const std::wstring code : {L"MOLDG-", L"BOAMC-"}) {
    // Both shapes exist but hold no coordinates, which is a different case from a null shape: a
    // point that was never placed and a polyline without vertices.
    const IGeometryPtr empty = code == L"BOAMC-" ? IGeometryPtr(Create<IPoint>(CLSID_Point).p)
                                                 : IGeometryPtr(Create<IPolyline>(CLSID_Polyline).p);
    for (const bool feature : {false, true}) {
      SCOPED_TRACE(std::string(code.begin(), code.end()) + (feature ? " feature" : " element"));
      // Plants an unrelated error text on the thread first. If drawing failed without reporting
      // its own reason, this text would still be there and the comparison below would catch it.
      platform::ReportErrorText(L"earlier", IID_NULL, E_FAIL, L"The property set holds no property \"Quantity\".");
      ICachedGraphicPtr graphic;
      const HRESULT hr =
          feature ? renderer->GraphicByFeature(screen->Display(), Feature(IdFor(code), empty), &graphic)
                  : ITacticalGraphicRendererPtr(renderer)->GraphicByTacticalElement(
                        screen->Display(), Element(IdFor(code), empty), &graphic);
      // The failure must come with a null graphic as well, so that a caller testing only the
      // output pointer draws nothing.
      EXPECT_EQ(E_FAIL, hr);
      EXPECT_FALSE(graphic);
      EXPECT_EQ(L"The graphic cannot be built from this shape: it has too few vertices, or lacks a part that the "
                L"graphic needs.",
                testsupport::TakeErrorText());
    }
  }
}

// With curved arrows on, the renderer offers a multipoint arrow to the curved child first. Four
// points are taken there; five are not, and the straight child takes over. This differs from the
// renderer's own arrows, which are refused outright when the curved form does not fit.
TEST_F(APP6ARendererTest, CurvedArrowsDrawAMultipointArrowTheyAccept) {
  all->put_UseSwoopyArrows(VARIANT_TRUE);
  ExpectDrawnThrough(renderer, Element(L"GFGPOLAGS--E--X", Polyline({{-30, 0}, {0, 10}, {30, 0}, {25, 8}})),
                     CLSID_SwoopArrows);
  // Five points the curved arrows refuse: drawn straight rather than lost.
  ExpectDrawnThrough(renderer,
                     Element(L"GFGPOLAGS--E--X", Polyline({{-30, 0}, {-10, 10}, {10, 10}, {30, 0}, {25, 8}})),
                     CLSID_MultipointArrows);
}

// The translation memory serves the call after a fresh translation once, for the same object id and
// identifier: an element of the same id with another identifier right after is translated afresh.
TEST_F(APP6ARendererTest, TheTranslationMemoryDoesNotCarryOverToAnotherIdentifier) {
  // Features of two classes: both the first of their class.
  IFeaturePtr own = Feature(IdFor(L"BOAIN-"), Point(0, 0));
  IFeaturePtr child = Feature(L"GFGPDPO----E--X", Point(0, 0));
  // Started unequal, so that the equality asserted below can only come from the ids actually read.
  LONG first = 0, second = 1;
  own->get_OID(&first);
  child->get_OID(&second);
  // A precondition rather than a result: if the two object ids differed, the memory could tell the
  // features apart by id alone and the test would prove nothing.
  ASSERT_EQ(first, second);
  VARIANT_BOOL accepted = VARIANT_FALSE;
  renderer->CanRenderFeature(own, &accepted);
  EXPECT_EQ(VARIANT_TRUE, accepted);
  // Comes directly after the check of the other feature, when the memory still holds that one's
  // translation. Taking it over because the id matches would lead to BOAIN- being judged here, and
  // the drawing below would name the APP-6A renderer instead of the point child.
  renderer->CanRenderFeature(child, &accepted);
  EXPECT_EQ(VARIANT_TRUE, accepted);
  ICachedGraphicPtr graphic;
  ASSERT_EQ(S_OK, renderer->GraphicByFeature(screen->Display(), child, &graphic));
  ITacticalGraphicRendererPtr drawer;
  ITacticalGraphicPtr(graphic)->get_Renderer(&drawer);
  CLSID clsid{};
  IClassIDPtr(drawer)->GetCLSID(&clsid);
  EXPECT_EQ(CLSID_Points2525B, clsid);
}

TEST_F(APP6ARendererTest, DrawingConsumesTheCheckAndChecksByItselfWithoutOne) {
  ITacticalElementPtr element = Element(IdFor(L"MGAUAF"), Polygon({{-20, 10}, {20, 10}, {20, -10}, {-20, -10}, {-20, 10}}));
  // The check stores which renderer will draw. The calls below depend on this order: a failed draw
  // first, then the draw that uses the choice up, then one that finds none.
  EXPECT_TRUE(Accepts(renderer, element));
  ICachedGraphicPtr graphic;
  // A missing output leaves the choice of the check in place.
  EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(renderer)->GraphicByTacticalElement(screen->Display(), element, nullptr));
  ASSERT_EQ(S_OK, ITacticalGraphicRendererPtr(renderer)->GraphicByTacticalElement(screen->Display(), element, &graphic));
  ASSERT_TRUE(graphic);
  // The second draw, finding no choice, checks again.
  ICachedGraphicPtr again;
  ASSERT_EQ(S_OK, ITacticalGraphicRendererPtr(renderer)->GraphicByTacticalElement(screen->Display(), element, &again));
  EXPECT_TRUE(again);
  CComBSTR id;
  // The identifier must read back exactly as it was given after a check and two draws, so any
  // translation made on the way may not remain in the caller's element.
  element->get_MessageString(&id);
  EXPECT_STREQ(IdFor(L"MGAUAF").c_str(), id);
  // A feature the same way, through the drawing of the render pipeline (no check first).
  IFeaturePtr feature = Feature(IdFor(L"BOAMC-"), Point(0, 0));
  ICachedGraphicPtr drawn;
  ASSERT_EQ(S_OK, renderer->GraphicByFeature(screen->Display(), feature, &drawn));
  ASSERT_TRUE(drawn);
  ITacticalGraphicRendererPtr drawer;
  ITacticalGraphicPtr(drawn)->get_Renderer(&drawer);
  CLSID clsid{};
  // A graphic without a renderer leaves the class id all zero, so the comparison below fails
  // cleanly instead of the test calling through a null pointer.
  if (drawer) IClassIDPtr(drawer)->GetCLSID(&clsid);
  EXPECT_EQ(CLSID_TacticalGraphicAPP6ARenderer, clsid);
  // Element and feature of the same identifier and shape draw the same parts.
  const Built fromElement = Build(renderer, Element(IdFor(L"BOAMC-"), Point(0, 0)), 2, 1);
  const Built fromFeature = Build(renderer, feature, 2, 1);
  // The number of parts and the extent of the first one are compared, not each vertex; it is
  // enough to show that both entries lead to the same construction.
  EXPECT_EQ(fromElement.set.GeometryCount(), fromFeature.set.GeometryCount());
  ExpectBox(BoxOf(fromElement.set, 0), BoxOf(fromFeature.set, 0));
}

TEST_F(APP6ARendererTest, IdentifierSearch) {
  Found point = Find(L"GFGPDPO----E--X");
  ASSERT_TRUE(point.renderer);
  EXPECT_EQ(vexoGeometryPoint, point.type);
  CLSID clsid{};
  IClassIDPtr(point.renderer)->GetCLSID(&clsid);
  EXPECT_EQ(CLSID_Points2525B, clsid);
  // Scheme "W" is searched like "G", among the rows of its own scheme; lower case and other schemes are not
  // searched.
  EXPECT_TRUE(Find(L"WA--PL---------").renderer);
  // A point code that is found under scheme G is not found under W, and neither is one of the
  // renderer's own codes in the next line: the scheme letter selects the rows and is not just let
  // through.
  EXPECT_FALSE(Find(L"WFGPDPO----E--X").renderer);
  EXPECT_FALSE(Find(L"WFGPBOAIN-----X").renderer);
  // The search is stricter than acceptance, which judges a lower-case identifier like an
  // upper-case one. A caller has to raise the case before searching.
  EXPECT_FALSE(Find(L"gFGPDPO----E--X").renderer);
  EXPECT_FALSE(Find(L"SFGPDPO----E--X").renderer);
  EXPECT_FALSE(Find(L"").renderer);
  // Four characters end before the function code begins at index 4, so there is nothing to look
  // up; like the empty identifier, this gives no renderer rather than an error.
  EXPECT_FALSE(Find(L"GFGP").renderer);
  SHORT type = 0;
  ITacticalGraphicRenderer* child = nullptr;
  IGraphicDef* row = nullptr;
  EXPECT_EQ(E_POINTER, all->CanRenderSymbolID(CComBSTR(L"GFGPDPO----E--X"), &type, &child, &row, nullptr));
}

TEST_F(APP6ARendererTest, SettingsReachTheChildren) {
  // The values are unlike each other, so text size and size cannot be swapped unnoticed, and both
  // are exact in binary, which allows plain equality below.
  ITacticalGraphicRendererPtr(renderer)->put_TextSize(2.5);
  ITacticalGraphicRenderer2Ptr(renderer)->put_Size(3.5);
  ITacticalGraphicRendererPtr(renderer)->put_UsesAffiliationColor(VARIANT_TRUE);
  ITacticalGraphicStylePtr style = NewStyle();
  ITacticalGraphicRendererPtr(renderer)->putref_Style(style);
  // Disabling is the one setting here that is not handed down. The children must still report
  // enabled below, while everything set before this line must have reached them.
  renderer->put_IsEnabled(VARIANT_FALSE);
  for (const wchar_t* id : {L"GFGPDPO----E--X", L"GFGPGLB----E--X", L"GFGPGAA----E--X"}) {
    ITacticalGraphicRendererPtr child = Find(id).renderer;
    ASSERT_TRUE(child);
    double textSize = 0, size = 0;
    VARIANT_BOOL colours = VARIANT_FALSE, enabled = VARIANT_FALSE;
    ITacticalGraphicStylePtr held;
    child->get_TextSize(&textSize);
    ITacticalGraphicRenderer2Ptr(child)->get_Size(&size);
    child->get_UsesAffiliationColor(&colours);
    child->get_Style(&held);
    ICacheRendererPtr(child)->get_IsEnabled(&enabled);
    EXPECT_EQ(2.5, textSize);
    EXPECT_EQ(3.5, size);
    EXPECT_EQ(VARIANT_TRUE, colours);
    // Pointer equality: the children hold the caller's style object itself, so a later change to
    // that style is seen by all of them.
    EXPECT_TRUE(held.GetInterfacePtr() == style.GetInterfacePtr());
    EXPECT_EQ(VARIANT_TRUE, enabled);
  }
}

TEST_F(APP6ARendererTest, PersistedFormsHoldTheSixSettings) {
  CComPtr<IStream> bytes = datatest::NewMemoryStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->Save(bytes, TRUE));
  const std::vector<uint8_t> written = datatest::StreamBytes(bytes);
  // Keeps the 14-byte comparison below inside the buffer, and also demands that something follows
  // those bytes; what follows is not compared.
  ASSERT_GT(written.size(), 14u);
  EXPECT_EQ((std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}),
            std::vector<uint8_t>(written.begin(), written.begin() + 14));
  // Moves the settings away from their defaults before saving. A load that did nothing would leave
  // the new renderer with straight arrows and be noticed.
  all->put_UseSwoopyArrows(VARIANT_TRUE);
  ITacticalGraphicRendererPtr(renderer)->put_TextSize(1.5);
  ITacticalGraphicRenderer2Ptr(renderer)->put_Size(6);
  // The byte stream form and the variant form are written by separate interfaces, so each makes
  // its own round trip into a newly created renderer.
  for (bool variantForm : {false, true}) {
    CComPtr<IStream> stream = datatest::NewMemoryStream();
    if (variantForm)
      ASSERT_EQ(S_OK, IPersistVariantPtr(renderer)->Save(styletest::VariantStreamOver(stream)));
    else
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->Save(stream, TRUE));
    // Saving leaves the stream position at the end; without going back to the start the load would
    // find no data.
    datatest::Rewind(stream);
    ICacheRendererPtr loaded = Renderer(CLSID_TacticalGraphicAPP6ARenderer);
    if (variantForm)
      ASSERT_EQ(S_OK, IPersistVariantPtr(loaded)->Load(styletest::VariantStreamOver(stream)));
    else
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded.GetInterfacePtr())->Load(stream));
    VARIANT_BOOL swoopy = VARIANT_FALSE;
    ITacticalGraphicAPP6ARendererPtr(loaded)->get_UseSwoopyArrows(&swoopy);
    EXPECT_EQ(VARIANT_TRUE, swoopy);
    double size = 0;
    ITacticalGraphicRenderer2Ptr(loaded)->get_Size(&size);
    EXPECT_EQ(6.0, size);
  }
}

TEST_F(APP6ARendererTest, EveryOwnCatalogueRowsSampleDraws) {
  ExpectSamplesDraw(renderer, kPrivateCodes, {quolAffiliationFriend, quolAffiliationHostile});
}

TEST_F(APP6ARendererTest, SampleElementsOfOwnAndChildRows) {
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  // The envelope is 1000 wide and 500 high and its middle is (100, 200), the same point that is
  // passed as the position in the calls below.
  bounds->PutCoords(-400, -50, 600, 450);
  ITacticalElementPtr sample;
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                      quolAffiliationHostile, quolEchelonBattalion, DefinitionOf(renderer, L"MSGEY-"), bounds,
                      Point(100, 200), VARIANT_FALSE, &sample));
  ASSERT_TRUE(sample);
  CComBSTR id;
  sample->get_MessageString(&id);
  // The arguments show up in the identifier: H for hostile at index 1, the category C and the code
  // from the row, and F at index 11 for the battalion.
  EXPECT_STREQ(L"GHCPMSGEY--F--X", id);
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  // The area measures 400 by 200, which is 0.4 of the envelope each way, about (100, 200): x from
  // 100 - 200 to 100 + 200, y from 200 - 100 to 200 + 100. The first vertex is repeated to close
  // the ring, hence five.
  ExpectParts({{{-100, 300}, {300, 300}, {300, 100}, {-100, 100}, {-100, 300}}}, shape);

  ITacticalElementPtr arrow;
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonPlatoon, DefinitionOf(renderer, L"MOLAO-"), bounds,
                      Point(100, 200), VARIANT_FALSE, &arrow));
  arrow->get_Shape(&shape);
  const Part vertices = VerticesOf(shape);
  // The row asks for only three points, but the sample has four, the count that MOLAO- accepts
  // with curved arrows off and on. One sample thus serves both settings.
  ASSERT_EQ(4u, vertices.size());
  // The second vertex lies halfway between the first and the third, so the arrow's centre line is
  // straight.
  EXPECT_NEAR(0.5 * (vertices[0].x + vertices[2].x), vertices[1].x, 1e-9);
  EXPECT_NEAR(0.5 * (vertices[0].y + vertices[2].y), vertices[1].y, 1e-9);

  ITacticalElementPtr nuclear;
  // The last flag is true here, unlike in the calls before, and the returned point must then be
  // Z-aware.
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonPlatoon, DefinitionOf(renderer, L"BWE---"), bounds,
                      Point(100, 200), VARIANT_TRUE, &nuclear));
  nuclear->get_Shape(&shape);
  VARIANT_BOOL zAware = VARIANT_FALSE;
  IZAwarePtr(shape)->get_ZAware(&zAware);
  EXPECT_EQ(VARIANT_TRUE, zAware);

  // A child's row is answered by the child, in the renderer's standard.
  ITacticalElementPtr boundary;
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonPlatoon, DefinitionOf(renderer, L"GLB---"), bounds,
                      Point(100, 200), VARIANT_FALSE, &boundary));
  ASSERT_TRUE(boundary);
  boundary->get_MessageString(&id);
  // Indexes 4 to 9 hold the function code, which must be the one in the renderer's row although a
  // child made the sample.
  EXPECT_EQ(L"GLB---", std::wstring(id.m_str + 4, 6));
  // Closes the loop: the identifier and shape returned for a child's row must pass the renderer's
  // own acceptance check.
  EXPECT_TRUE(Accepts(renderer, boundary));
  EXPECT_EQ(E_POINTER, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                           quolAffiliationFriend, quolEchelonPlatoon, DefinitionOf(renderer, L"GLB---"), bounds,
                           Point(0, 0), VARIANT_FALSE, nullptr));
}

}  // namespace
}  // namespace c2generaltest
