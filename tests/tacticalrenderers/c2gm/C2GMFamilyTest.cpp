// The command-and-control area and line renderers as a family: identity and catalogues, acceptance of every
// catalogue code and refusal of others with their status, the vertex rules, every catalogue row's sample
// element drawn, and the family reached through the all-graphics renderer.
#include <algorithm>
#include <cmath>

#include "host/data/StreamInterfaces.h"
#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2gm/C2GMTestSupport.h"

namespace c2gmtest {
namespace {

// One row for each renderer. The class and interface identifiers are held by pointer, as they are
// globals defined elsewhere, and are dereferenced when compared.
struct FamilyCase {
  const char* label;
  const CLSID* clsid;
  const IID* identity;
  const wchar_t* name;
  const wchar_t* progId;
  const wchar_t* extension;
  vexoGeometryType geometry;
  // Compared as a whole with the renderer's catalogue, so both completeness and order count. The
  // codes are six characters long, which IdFor relies on.
  std::vector<std::wstring> codes;
};

// GAY---, GAS--- and SLB--- stand in both families, so a code alone does not determine the
// renderer; the geometry type has to decide.
const FamilyCase kFamilies[] = {
    {"Areas", &CLSID_C2GMAreas2525B, &IID_IC2GMAreas2525B, L"C2&GM Area Graphics (2525B)",
     L"vexoMarvenn.C2GMAreas2525B", L"vexoMarvenn.TacticalAreas", vexoGeometryPolygon,
     {L"GAG---", L"GAS---", L"GAY---", L"GAZ---", L"GAF---", L"OAA---", L"OAK---", L"OAF---", L"OAS---", L"OAP---",
      L"AAR---", L"AAF---", L"AAH---", L"AAM---", L"AAML--", L"AAMH--", L"AAW---", L"SAA---", L"SAE---", L"SAN---",
      L"SAT---", L"PC----", L"SLB---"}},
    {"Lines", &CLSID_C2GMLines2525B, &IID_IC2GMLines2525B, L"C2&GM Line Graphics (2525B)",
     L"vexoMarvenn.C2GMLines2525B", L"vexoMarvenn.TacticalLines", vexoGeometryPolyline,
     {L"GAY---", L"GAS---", L"SLA---", L"OLF---", L"OLL---", L"OLT---", L"OLC---", L"OLP---", L"SLR---", L"DLF---",
      L"ALC---", L"ALM---", L"ALS---", L"ALU---", L"ALL---", L"PD----", L"DLP---", L"OLI---", L"SLH---", L"SLB---"}},
};

// The vertex counts a code accepts, by rows: a polygon's counts include the closing vertex.
struct VertexRule {
  const char* label;
  bool area;
  std::vector<std::wstring> codes;
  // The first accepted count has a second use: ShapeFor builds its sample line with it, so it must
  // be a count that suits all codes of a line rule.
  std::vector<int> accepted, refused;
  quolRendererStatusEnum refusal;
};

// A triangle counts 4 and a quadrilateral 5, because the ring repeats its first point. Where
// nothing is refused, the status in the last column is never compared.
const VertexRule kVertexRules[] = {
    {"AttackByFireTriangle", true, {L"OAF---"}, {4}, {5, 6}, quolRendererStatusPoint4},
    {"SupportByFireAndSearchQuadrilateral", true, {L"OAS---", L"GAS---"}, {5}, {4, 6}, quolRendererStatusPoint5},
    {"AnyArea", true, {L"GAG---", L"SAE---", L"SLB---"}, {4, 5, 9}, {}, quolRendererStatusOK},
    {"InfiltrationMoreThanTwo", false, {L"OLI---"}, {3, 4, 10}, {2}, quolRendererStatusPoint3},
    {"ExactlyThree", false, {L"SLA---", L"DLP---", L"PD----"}, {3}, {2, 4}, quolRendererStatusPoint3},
    {"SearchFour", false, {L"GAS---"}, {4}, {3, 5}, quolRendererStatusPoint4},
    {"ExactlyTwo", false, {L"ALC---", L"ALM---", L"ALL---", L"GAY---", L"ALS---", L"ALU---"}, {2}, {3},
     quolRendererStatusPoint2},
    {"AnyLine", false, {L"OLF---", L"OLP---", L"SLB---", L"DLF---"}, {2, 12}, {}, quolRendererStatusOK},
};

class C2GMFamilyTest : public C2GMTest, public ::testing::WithParamInterface<FamilyCase> {
 protected:
  void SetUp() override {
    C2GMTest::SetUp();
    renderer = Renderer(*GetParam().clsid);
  }
  bool IsArea() const { return GetParam().geometry == vexoGeometryPolygon; }
  // A shape every code of the family accepts at its vertex count.
  IGeometryPtr ShapeFor(const std::wstring& code) {
    // The attack-by-fire code needs a triangle. The quadrilateral suits the rest, including the
    // two codes that insist on it.
    if (IsArea()) {
      if (code == L"OAF---") return IGeometryPtr(Polygon({{5, -8}, {0, 0}, {10, 0}}));
      return IGeometryPtr(Polygon({{0, -8}, {0, 0}, {10, 0}, {10, -8}}));
    }
    // Area rules are skipped because GAS--- is in both kinds with different counts, 5 for the
    // polygon and 4 for the line.
    for (const VertexRule& rule : kVertexRules)
      if (!rule.area && std::count(rule.codes.begin(), rule.codes.end(), code)) return Line(rule.accepted.front());
    // Reached by line codes that have no rule in the table, such as SLR--- and OLC---.
    return Line(3);
  }
  // Takes n from 2 to 12, the number of points in the table; a smaller n still gives two points.
  IGeometryPtr Line(int n) {
    static const shapestest::XY kPoints[] = {{-20, 0}, {-8, 10}, {4, -6}, {14, 8}, {20, -4}, {26, 6},
                                             {32, -2}, {38, 9},  {44, 0}, {50, 5}, {56, -5}, {62, 4}};
    IPolylinePtr line = Polyline({kPoints[0], kPoints[1]});
    // This is another interface of the same line, so points added here lengthen the line that is
    // returned.
    IPointCollectionPtr points(line);
    for (int i = 2; i < n; ++i) points->AddPoint(Point(kPoints[i].x, kPoints[i].y));
    return IGeometryPtr(line);
  }
  std::wstring IdFor(const std::wstring& code, wchar_t affiliation = L'F') {
    return std::wstring(L"G") + affiliation + L"GP" + code + L"----X";
  }
  ICacheRendererPtr renderer;
};

TEST_P(C2GMFamilyTest, IdentityAndCatalogue) {
  const FamilyCase& family = GetParam();
  // Comparing the vectors catches a missing, extra or moved row alike.
  EXPECT_EQ(family.codes, c2generaltest::CatalogueCodes(renderer));
  CComBSTR name, progId, description;
  renderer->get_Name(&name);
  renderer->get_Description(&description);
  IProgIDPtr(renderer)->get_ProgID(&progId);
  EXPECT_STREQ(family.name, name);
  EXPECT_STREQ(family.progId, progId);
  EXPECT_NE(nullptr, wcsstr(description, L"General Maneuver"));
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(*family.clsid, clsid);
  IUIDPtr id;
  EXPECT_EQ(S_OK, IPersistVariantPtr(renderer)->get_ID(&id));
  CComVariant value;
  id->get_Value(&value);
  // A braced GUID takes 38 characters and a terminator, so 40 is enough.
  wchar_t braced[40] = {};
  StringFromGUID2(*family.clsid, braced, 40);
  EXPECT_STREQ(braced, value.bstrVal);
  CComQIPtr<ISupportErrorInfo> errors(renderer.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(*family.identity));
  // Rich error information is claimed for the family's own interface but denied for the general
  // one, and the denial is S_FALSE, not a failure code.
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  for (const std::wstring& code : family.codes) {
    IGraphicDefPtr row = c2generaltest::DefinitionOf(renderer, code);
    IUIDPtr extension;
    row->get_EXTCLSID(&extension);
    CComVariant progIdValue;
    // The identifier's value is compared with a ProgID here, unlike the renderer's own identifier
    // above, which is a braced GUID.
    extension->get_Value(&progIdValue);
    EXPECT_STREQ(family.extension, progIdValue.bstrVal);
    SHORT type = 0;
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    EXPECT_EQ(family.geometry, type);
    CComBSTR hierarchy;
    row->get_Hierarchy(&hierarchy);
    // The prefix is 39 characters long including the slash; change the number together with the
    // text.
    EXPECT_EQ(0, wcsncmp(hierarchy, L"Command & Control and General Maneuver/", 39));
  }
  // A row's values as the catalogue gives them.
  IGraphicDefPtr search = c2generaltest::DefinitionOf(renderer, L"GAS---");
  CComBSTR number, notes;
  search->get_Name(&number);
  search->get_ConstructionNotes(&notes);
  EXPECT_STREQ(L"2.X.2.1.3.9", number);
  EXPECT_STREQ(IsArea() ? L"Four point polygon." : L"Four point polyline.", notes);
  LONG minimum = 0, maximum = 0;
  IGeometryLimitsPtr(search)->get_MinPointCount(&minimum);
  IGeometryLimitsPtr(search)->get_MaxPointCount(&maximum);
  // The polygon's limits count the closing vertex, so a four-point shape has 5, in line with the
  // vertex rules above.
  EXPECT_EQ(IsArea() ? 5 : 4, minimum);
  EXPECT_EQ(IsArea() ? 5 : 4, maximum);
}

TEST_P(C2GMFamilyTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  // A valid shape of the other family's geometry type.
  const IGeometryPtr wrong = IsArea() ? IGeometryPtr(Line(3)) : IGeometryPtr(Polygon({{0, 0}, {0, 10}, {10, 10}}));
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // The pairs give a position in the identifier and the letter to put there. Position 9 is the
    // code's sixth character, code[5], and the conditional makes sure that the replacement differs
    // from what is there.
    ExpectCodeAcceptance(renderer, IdFor(code), ShapeFor(code), wrong,
                         {{0, L'S'}, {2, L'M'}, {9, code[5] == L'-' ? L'X' : L'-'}}, {IdFor(code, L'H')});
  }
  // Another family's code, and one of this catalogue's codes one letter off.
  ExpectRefused(renderer, {L"GFGPGAA----H--X", L"GFGPSAO-------X", L"GFGPOLG-------X"}, ShapeFor(L"GAG---"));
}

TEST_P(C2GMFamilyTest, ElementsWithoutAShapeFail) {
  // Starts as true so that the check below proves the call wrote false even though it failed.
  VARIANT_BOOL accepted = VARIANT_TRUE;
  EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(renderer)->CanRenderTacticalElement(
                           Element(IdFor(GetParam().codes.front()), nullptr), &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(renderer)->CanRenderTacticalElement(nullptr, nullptr));
  ICachedGraphicPtr graphic;
  // Asking for a graphic is more lenient than asking for acceptance: without a shape the call
  // succeeds and leaves the graphic null.
  EXPECT_EQ(S_OK, ITacticalGraphicRendererPtr(renderer)->GraphicByTacticalElement(
                      screen->Display(), Element(IdFor(GetParam().codes.front()), nullptr), &graphic));
  EXPECT_FALSE(graphic);
}

TEST_P(C2GMFamilyTest, EverySampleElementDraws) {
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    for (quol2525BAffiliationsEnum affiliation : {quolAffiliationFriend, quolAffiliationHostile}) {
      ITacticalElementPtr sample;
      ASSERT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                          affiliation, quolEchelonBattalion, c2generaltest::DefinitionOf(renderer, code), bounds,
                          Point(0, 0), VARIANT_TRUE, &sample));
      ASSERT_TRUE(sample);
      CComBSTR id;
      sample->get_MessageString(&id);
      // Checked before the first ten characters are copied out of the string.
      ASSERT_EQ(15u, id.Length());
      // The enumeration's values are the identifier letters themselves, so the cast yields the
      // second character directly.
      EXPECT_EQ(std::wstring(L"G") + static_cast<wchar_t>(affiliation) + L"GP" + code, std::wstring(id.m_str, 10));
      EXPECT_TRUE(Accepts(renderer, sample));
      IGeometryPtr shape;
      sample->get_Shape(&shape);
      IZAwarePtr aware(shape);
      VARIANT_BOOL zAware = VARIANT_FALSE;
      // If the shape lacks this interface the flag keeps its initial false, and the expectation
      // below fails as it should.
      if (aware) aware->get_ZAware(&zAware);
      EXPECT_EQ(VARIANT_TRUE, zAware);
      ExpectSampleDraws(renderer, sample);
    }
  }
  // The attack-by-fire sample is the triangle of side 0.2 of the reference height about the location.
  ITacticalElementPtr triangle;
  IConstructTacticalElementPtr(renderer)->ReturnSampleElement(quolAffiliationFriend, quolEchelonBattalion,
                                                              c2generaltest::DefinitionOf(renderer, L"OAF---"), bounds,
                                                              Point(0, 0), VARIANT_FALSE, &triangle);
  if (IsArea()) {
    IGeometryPtr shape;
    triangle->get_Shape(&shape);
    const Box box = EnvelopeOf(shape);
    // The bounds are 50 high, so a side of 0.2 is 10; the next line checks that it is centred on x
    // = 0.
    EXPECT_NEAR(10, box.xMax - box.xMin, 1e-9);
    EXPECT_NEAR(0, box.xMin + box.xMax, 1e-9);
  }
}

TEST_P(C2GMFamilyTest, TheAllGraphicsRendererDispatchesToIt) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  // The trailing underscore is needed because union is a keyword.
  const std::vector<std::wstring> union_ = c2generaltest::CatalogueCodes(all);
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    // For the codes found in both families the shape from ShapeFor is what leads to this family's
    // class.
    ExpectDrawnThrough(all, Element(IdFor(code), ShapeFor(code)), *GetParam().clsid);
  }
}

INSTANTIATE_TEST_SUITE_P(Families, C2GMFamilyTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.label); });

class C2GMVertexRuleTest : public C2GMTest, public ::testing::WithParamInterface<VertexRule> {
 protected:
  // A closed ring of n vertices or a line of n vertices.
  IGeometryPtr Shape(int n) {
    IPointCollectionPtr points;
    IGeometryPtr shape;
    if (GetParam().area) {
      IGeometryCollectionPtr polygon = Create<IGeometryCollection>(CLSID_Polygon).p;
      points = Create<IPointCollection>(CLSID_Ring).p;
      // Places n - 1 distinct points, so n = 4 gives a triangle with corners at 0, -120 and -240
      // degrees.
      for (int i = 0; i < n - 1; ++i) {
        const double a = -2 * 3.141592653589793 * i / (n - 1);  // clockwise
        points->AddPoint(Point(10 * std::cos(a), 10 * std::sin(a)));
      }
      // Written as a literal so that it equals the first point exactly; a sine computed for the
      // full turn would not be quite zero.
      points->AddPoint(Point(10, 0));
      polygon->AddGeometry(IGeometryPtr(points));
      shape = polygon;
    } else {
      IPolylinePtr line = Polyline({{0, 0}, {5, 5}});
      points = line;
      // A zigzag: (0, 0), (5, 5), (10, 0), (15, 5) and so on, so that no three neighbouring points
      // are in line.
      for (int i = 2; i < n; ++i) points->AddPoint(Point(5.0 * i, (i % 2) * 5.0));
      shape = line;
    }
    LONG count = 0;
    points->get_PointCount(&count);
    // Guards the helper itself: if a shape had another count than asked for, the acceptance
    // results would prove nothing.
    EXPECT_EQ(n, count);
    return shape;
  }
};

TEST_P(C2GMVertexRuleTest, CountsDecide) {
  const VertexRule& rule = GetParam();
  ICacheRendererPtr renderer = rule.area ? areas : lines;
  // Starts as a value that no rule expects, so the first comparison fails unless the call really
  // writes a status.
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const std::wstring& code : rule.codes) {
    const std::wstring id = L"GFGP" + code + L"----X";
    for (int n : rule.accepted) {
      EXPECT_TRUE(Accepts(renderer, Element(id, Shape(n)), &status)) << n;
      EXPECT_EQ(quolRendererStatusOK, status);
    }
    for (int n : rule.refused) {
      EXPECT_FALSE(Accepts(renderer, Element(id, Shape(n)), &status)) << n;
      // The status must name the count the code needs, so a bare refusal is not enough.
      EXPECT_EQ(rule.refusal, status);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, C2GMVertexRuleTest, ::testing::ValuesIn(kVertexRules),
                         [](const ::testing::TestParamInfo<VertexRule>& info) { return std::string(info.param.label); });

TEST_F(C2GMTest, ALineThatStartsWithAnArcIsRefused) {
  IPolylinePtr line = Polyline({{0, 0}, {10, 0}});
  ISegmentCollectionPtr segments(line);
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc).p;
  // The arc keeps the end points of the segment it replaces, so the line still has two vertices
  // and just its first segment's type changes.
  arc->ConstructEndPointsAngle(Point(0, 0), Point(10, 0), VARIANT_TRUE, 1.0);
  segments->RemoveSegments(0, 1, VARIANT_FALSE);
  segments->AddSegment(ISegmentPtr(arc));
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  // OLF--- accepts any count in the vertex rules, so the refusal here comes from the arc and must
  // be reported as such.
  EXPECT_FALSE(Accepts(lines, Element(L"GFGPOLF-------X", IGeometryPtr(line)), &status));
  EXPECT_EQ(quolRendererStatusArc, status);
}

TEST_F(C2GMTest, TheSearchAreaGoesToTheRendererOfItsGeometry) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  // Both shapes have the same four points and go with the same identifier, which leaves polygon or
  // polyline as the sole difference.
  for (auto [shape, clsid] : {std::pair{IGeometryPtr(Polygon({{0, -8}, {0, 0}, {10, 0}, {10, -8}})), &CLSID_C2GMAreas2525B},
                              {IGeometryPtr(Polyline({{0, -8}, {0, 0}, {10, 0}, {10, -8}})), &CLSID_C2GMLines2525B}}) {
    const Built built = Build(all, Element(L"GFGPGAS-------X", shape), 1, 1);
    ASSERT_TRUE(built.graphic);
    ITacticalGraphicRendererPtr drawer;
    // The class is read from the renderer stored in the finished graphic, which shows who drew it
    // and not merely who accepted it.
    ITacticalGraphicPtr(built.graphic)->get_Renderer(&drawer);
    CLSID drawn{};
    IClassIDPtr(drawer)->GetCLSID(&drawn);
    EXPECT_EQ(*clsid, drawn);
  }
}

}  // namespace
}  // namespace c2gmtest
