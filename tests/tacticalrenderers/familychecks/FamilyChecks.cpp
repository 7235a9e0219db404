/*
 * Builds identifiers and shapes from a FamilyCase and runs the same checks on whichever renderer
 * that case names. SetUp creates the renderer, IdFor and ShapeFor turn a catalogue code into input
 * it should accept, and WrongShape gives a geometry it should refuse. The tests loop over the
 * codes of the case, so a new code is covered once it is listed there. The checks on vertex counts
 * and zero-length lines skip themselves for families that are not lines, and the dispatch check
 * does so when no all-graphics renderer is given.
 */
#include "tests/tacticalrenderers/familychecks/FamilyChecks.h"

#include "platform/atl/SupportErrorInfo.h"

namespace familychecks {

void PrintTo(const FamilyCase& family, std::ostream* out) { *out << family.label; }

// Changes the element it is given and returns that same element, so the call can be nested inside
// Build; no copy is made.
ITacticalElementPtr WithTexts(ITacticalElementPtr element, const TextPairs& texts) {
  IPropertySetPtr properties;
  element->get_PropertySet(&properties);
  for (auto [key, value] : texts) properties->SetProperty(CComBSTR(key), CComVariant(value));
  return element;
}

void FamilyChecksTest::SetUp() {
  C2GeneralTest::SetUp();
  renderer = Renderer(*GetParam().clsid);
}

// The code must have six letters for the result to have 15: PX---- with the defaults gives
// GFSPPX--------X. Other tests rely on the positions: 0 is the scheme, 2 the category, 3 the
// status and 4 to 9 the code.
std::wstring FamilyChecksTest::IdFor(const std::wstring& code, wchar_t affiliation) const {
  return std::wstring(L"G") + affiliation + GetParam().category + L"P" + code + L"----X";
}

IGeometryPtr FamilyChecksTest::ShapeFor(const std::wstring& code, LONG vertices) {
  switch (GetParam().geometry) {
    case vexoGeometryPoint:
      return IGeometryPtr(Point(1, 2));
    case vexoGeometryPolygon:
      return IGeometryPtr(Polygon({{-20, -10}, {-20, 10}, {20, 10}, {20, -10}}));
    default:
      break;
  }
  // Zero stands for "not given": the code's fixed count is used if it has one, otherwise four
  // vertices.
  if (vertices == 0) {
    const auto fixed = GetParam().counts.find(code);
    vertices = fixed == GetParam().counts.end() ? 4 : fixed->second;
  }
  const XY path[] = {{-30, -5}, {0, -20}, {10, 0}, {30, 10}, {40, 5}};
  IPointCollectionPtr line = Polyline({path[0], path[1]});
  // Beyond five vertices the path repeats, moved 10 to the right on each round, so no two vertices
  // coincide. Vertex 7 takes path[2], (10, 0), and becomes (20, 0).
  for (LONG i = 2; i < vertices; ++i) line->AddPoint(Point(path[i % 5].x + 10 * (i / 5), path[i % 5].y));
  // The line above starts with two vertices, so a count of one needs a line of its own.
  if (vertices == 1) line = Polyline({path[0]});
  return IGeometryPtr(line);
}

IGeometryPtr FamilyChecksTest::WrongShape() {
  // Line and area families both get a point, which neither can accept; point families get a line.
  return GetParam().geometry == vexoGeometryPoint ? IGeometryPtr(Polyline({{0, 0}, {10, 0}})) : IGeometryPtr(Point(1, 2));
}

TEST_P(FamilyChecksTest, IdentityAndCatalogue) {
  const FamilyCase& family = GetParam();
  // Compares order as well as content, so moving a row in the catalogue also means moving it in
  // the FamilyCase.
  EXPECT_EQ(family.codes, c2generaltest::CatalogueCodes(renderer));
  CComBSTR name, description, progId;
  renderer->get_Name(&name);
  renderer->get_Description(&description);
  IProgIDPtr(renderer)->get_ProgID(&progId);
  EXPECT_STREQ(family.name, name);
  EXPECT_STREQ(family.description, description);
  EXPECT_STREQ(family.progId, progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(*family.clsid, clsid);
  CComQIPtr<ISupportErrorInfo> errors(renderer.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(*family.identity));
  // Error information is claimed for the family's own interface only; the shared renderer
  // interface must answer S_FALSE.
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  for (const std::wstring& code : family.codes) {
    IGraphicDefPtr row = c2generaltest::DefinitionOf(renderer, code);
    ASSERT_TRUE(row);
    SHORT type = 0;
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    EXPECT_EQ(family.geometry, type);
    // Starting from -1 keeps a getter that writes nothing from passing as the 0 expected of a code
    // without a fixed count.
    LONG least = -1, most = -1;
    IGeometryLimitsPtr(row)->get_MinPointCount(&least);
    IGeometryLimitsPtr(row)->get_MaxPointCount(&most);
    const auto fixed = family.counts.find(code);
    // A fixed count must be both the least and the most, while a code missing from the map has 0
    // for both.
    EXPECT_EQ(fixed == family.counts.end() ? 0 : fixed->second, least);
    EXPECT_EQ(least, most);
    CComBSTR scheme, category;
    IGraphicDef2Ptr(row)->get_CodingScheme(&scheme);
    IGraphicDef2Ptr(row)->get_Category(&category);
    EXPECT_STREQ(L"G", scheme);
    EXPECT_EQ(std::wstring(1, family.category), std::wstring(category.m_str, category.Length()));
  }
}

TEST_P(FamilyChecksTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  const FamilyCase& family = GetParam();
  const wchar_t otherCategory = family.category == L'S' ? L'F' : L'S';
  for (const std::wstring& code : family.codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Each pair is a position and the letter put there: another scheme, the other category, and a
    // changed last letter of the code. PX---- becomes PX---X, and a code that ends in a letter
    // gets a dash instead.
    ExpectCodeAcceptance(renderer, IdFor(code), ShapeFor(code), WrongShape(),
                         {{0, L'W'}, {2, otherCategory}, {9, code[5] == L'-' ? L'X' : L'-'}}, {IdFor(code, L'H')});
    // Any affiliation and status; an element's longer identifier is tested by its first 15 letters.
    std::wstring planned = IdFor(code, L'N');
    planned[3] = L'A';
    EXPECT_TRUE(Accepts(renderer, Element(planned + L"XYZ", ShapeFor(code))));
  }
  // The identifier is well formed and the shape fits the family, so only the code can be the
  // reason for refusal.
  ExpectRefused(renderer, {IdFor(family.foreignCode)}, ShapeFor(family.foreignCode));
}

// A code of fixed vertex count refuses one more and one fewer; the other codes take any count of two or more.
TEST_P(FamilyChecksTest, VertexCountsOfLines) {
  const FamilyCase& family = GetParam();
  if (family.geometry != vexoGeometryPolyline) GTEST_SKIP() << "not a line family";
  // Starts from a value that none of the checks below expects, so a refusal that reports no status
  // is noticed.
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const std::wstring& code : family.codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    const auto fixed = family.counts.find(code);
    if (fixed == family.counts.end()) {
      for (LONG vertices : {2, 3, 50}) EXPECT_TRUE(Accepts(renderer, Element(IdFor(code), ShapeFor(code, vertices))));
      continue;
    }
    EXPECT_TRUE(Accepts(renderer, Element(IdFor(code), ShapeFor(code, fixed->second))));
    for (LONG vertices : {fixed->second - 1, fixed->second + 1}) {
      // A line needs two vertices, so for a fixed count of 2 only 3 is tried.
      if (vertices < 2) continue;
      EXPECT_FALSE(Accepts(renderer, Element(IdFor(code), ShapeFor(code, vertices)), &status)) << vertices;
      const auto own = family.countStatuses.find(code);
      // An entry in countStatuses overrides the family's common countStatus for that one code.
      EXPECT_EQ(own == family.countStatuses.end() ? family.countStatus : own->second, status);
    }
  }
  // An arc as the first segment is refused before anything else is looked at.
  IGeometryCollectionPtr arcLine = Create<IGeometryCollection>(CLSID_Polyline).p;
  ISegmentCollectionPtr path = Create<ISegmentCollection>(CLSID_Path).p;
  ICircularArcPtr arc = Create<ICircularArc>(CLSID_CircularArc).p;
  IConstructCircularArcPtr(arc)->ConstructThreePoints(Point(0, 0), Point(5, 5), Point(10, 0), VARIANT_FALSE);
  path->AddSegment(ISegmentPtr(arc));
  arcLine->AddGeometry(IGeometryPtr(path));
  // The identifier is bad as well, with ten letters and a foreign scheme. Getting the arc status
  // all the same shows that the shape is looked at first.
  EXPECT_FALSE(Accepts(renderer, Element(L"WWWWWWWWWW", IGeometryPtr(arcLine)), &status));
  EXPECT_EQ(quolRendererStatusArc, status);
}

// A line whose vertices all stand on one point has nothing to draw along: no figure, no label, whatever the code.
TEST_P(FamilyChecksTest, ALineOfNoLengthDrawsNothing) {
  const FamilyCase& family = GetParam();
  if (family.geometry != vexoGeometryPolyline) GTEST_SKIP() << "not a line family";
  for (const std::wstring& code : family.codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    const auto fixed = family.counts.find(code);
    IPointCollectionPtr line = Polyline({{3, 4}, {3, 4}});
    // Adds coincident points up to the code's fixed count, so a wrong count cannot be the reason
    // nothing is drawn. A count of 4 gives four points at (3, 4).
    for (LONG i = 2; i < (fixed == family.counts.end() ? 2 : fixed->second); ++i) line->AddPoint(Point(3, 4));
    // A name is set and labels are on, since otherwise the check for no texts would prove nothing.
    const Built built = Build(renderer, WithTexts(Element(IdFor(code), IGeometryPtr(line)), {{L"Name", L"N"}}), 2, 1.5,
                              true);
    EXPECT_EQ(S_OK, built.result);
    EXPECT_EQ(0, built.set.GeometryCount());
    EXPECT_TRUE(built.texts.empty());
  }
}

// The same identifier, shape and texts give the same parts in the same order from a feature and an element.
TEST_P(FamilyChecksTest, FeatureAndElementDrawAlike) {
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    const Built fromElement = Build(renderer, Element(IdFor(code), ShapeFor(code)), 2, 1.5);
    const Built fromFeature = Build(renderer, Feature(IdFor(code), ShapeFor(code)), 2, 1.5);
    ASSERT_EQ(S_OK, fromElement.result);
    ASSERT_EQ(S_OK, fromFeature.result);
    // Must be an ASSERT, because the loop below uses one index for both sets.
    ASSERT_EQ(fromElement.set.GeometryCount(), fromFeature.set.GeometryCount());
    // Without this, two empty drawings would count as alike.
    EXPECT_GT(fromElement.set.GeometryCount(), 0);
    for (LONG i = 0; i < fromElement.set.GeometryCount(); ++i)
      ExpectBox(EnvelopeOf(fromElement.set.Geometry(i)), EnvelopeOf(fromFeature.set.Geometry(i)), 1e-9);
  }
  // A code outside the catalogue, drawn without asking first, gives an empty graphic.
  const Built stranger = Build(renderer, Element(IdFor(GetParam().foreignCode), ShapeFor(GetParam().codes[0])), 2, 1.5);
  EXPECT_EQ(S_OK, stranger.result);
  ASSERT_TRUE(stranger.graphic);
  EXPECT_EQ(0, stranger.set.GeometryCount());
}

TEST_P(FamilyChecksTest, EverySampleElementDraws) {
  const FamilyCase& family = GetParam();
  ExpectSamplesDraw(renderer, family.codes,
                    {quolAffiliationFriend, quolAffiliationHostile, quolAffiliationNeutral, quolAffiliationUnknown});
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  for (const std::wstring& code : family.codes) {
    ITacticalElementPtr sample;
    ASSERT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                        quolAffiliationFriend, quolEchelonBrigade, c2generaltest::DefinitionOf(renderer, code), bounds,
                        Point(0, 0), VARIANT_FALSE, &sample));
    CComBSTR id;
    sample->get_MessageString(&id);
    // The brigade echelon shows up as the H in position 11: PX---- gives GFSPPX-----H--X.
    EXPECT_EQ(std::wstring(L"GF") + family.category + L"P" + code + L"-H--X", std::wstring(id.m_str, id.Length()));
    IGeometryPtr shape;
    sample->get_Shape(&shape);
    const auto fixed = family.counts.find(code);
    // A sample of a fixed-count code must have exactly that many vertices, as the renderer refuses
    // its neighbours; the other codes are not checked for a count.
    if (fixed != family.counts.end()) {
      LONG count = 0;
      IPointCollectionPtr(shape)->get_PointCount(&count);
      EXPECT_EQ(fixed->second, count) << std::string(code.begin(), code.end());
    }
  }
}

TEST_P(FamilyChecksTest, TheAllGraphicsRendererDispatchesToIt) {
  const FamilyCase& family = GetParam();
  // The skip leaves the test before the null pointer would be dereferenced below.
  if (!family.allGraphics) GTEST_SKIP() << "no all-graphics renderer holds the family yet";
  ICacheRendererPtr all = Renderer(*family.allGraphics);
  for (const std::wstring& code : family.codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Uses the same input the family renderer accepts directly, and names the family's class as
    // the one that must be reached through the all-graphics renderer.
    ExpectDrawnThrough(all, Element(IdFor(code), ShapeFor(code)), *family.clsid);
  }
}

}  // namespace familychecks
