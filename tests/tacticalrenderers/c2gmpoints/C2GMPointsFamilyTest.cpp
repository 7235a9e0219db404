// The command-and-control point renderer as a family: identity and catalogue, acceptance of every catalogue
// code and refusal of others with their status, failures returned from the interface, every catalogue row's
// sample element drawn, and the family reached through the all-graphics renderer.
#include <algorithm>
#include <set>

#include "host/data/StreamInterfaces.h"
#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2gmpoints/C2GMPointsTestSupport.h"

namespace c2gmpointstest {
namespace {

using c2generaltest::CatalogueCodes;
using c2generaltest::DefinitionOf;

// The catalogue in its order.
const std::vector<std::wstring> kCodes = {
    L"GPUUD-", L"GPUUB-", L"GPUUL-", L"GPUUS-", L"GPUY--", L"GPUYP-", L"GPUYD-", L"GPUYL-", L"GPUYC-", L"GPUYS-",
    L"GPUYB-", L"GPUYA-", L"GPUYV-", L"GPUYT-", L"GPUYR-", L"GPUYK-", L"GPUS--", L"GPUSA-", L"GPUSD-", L"GPUSC-",
    L"GPRS--", L"GPRN--", L"GPRD--", L"GPRI--", L"GPWA--", L"GPWD--", L"GPWE--", L"GPWG--", L"GPWM--", L"GPWI--",
    L"GPWP--", L"GPF---", L"GPH---", L"GPHQ--", L"GPHA--", L"GPHY--", L"GPHX--", L"GPO---", L"GPOZ--", L"GPOD--",
    L"GPOW--", L"GPOP--", L"GPOR--", L"GPAP--", L"GPAW--", L"GPAT--", L"GPAK--", L"GPAA--", L"GPAH--", L"GPAO--",
    L"GPAR--", L"GPAL--", L"GPAM--", L"GPAS--", L"GPAC--", L"GPP---", L"GPPD--", L"GPPL--", L"GPPK--", L"GPPP--",
    L"GPPR--", L"GPPE--", L"GPPS--", L"GPPA--", L"DPT---", L"OPP---", L"GPPO--", L"GPPC--", L"GPPW--", L"APP---",
    L"APC---", L"APU---", L"APD---", L"PN----", L"DPOS--", L"DPON--"};

class C2GMPointsFamilyTest : public C2GMPointsTest {};

TEST_F(C2GMPointsFamilyTest, IdentityAndCatalogue) {
  // Comparing the vectors fixes the order of the catalogue as well as its contents. The set on the
  // next line drops duplicates, so its size of 76 shows that no code is listed twice.
  EXPECT_EQ(kCodes, CatalogueCodes(points));
  EXPECT_EQ(76u, std::set<std::wstring>(kCodes.begin(), kCodes.end()).size());
  CComBSTR name, description, progId;
  points->get_Name(&name);
  points->get_Description(&description);
  IProgIDPtr(points)->get_ProgID(&progId);
  EXPECT_STREQ(L"C2&GM Point Graphics (2525B)", name);
  EXPECT_STREQ(L"Command and Control (C2) and General Maneuver points.  Compliant with 2525B", description);
  EXPECT_STREQ(L"vexoMarvenn.C2GMPoints2525B", progId);
  VARIANT_BOOL enabled = VARIANT_FALSE;
  double textSize = 0, size = 0;
  points->get_IsEnabled(&enabled);
  ITacticalGraphicRendererPtr(points)->get_TextSize(&textSize);
  ITacticalGraphicRenderer2Ptr(points)->get_Size(&size);
  EXPECT_EQ(VARIANT_TRUE, enabled);
  EXPECT_EQ(1.0, textSize);
  EXPECT_EQ(1.0, size);
  CLSID clsid{};
  CComQIPtr<IPersistStream> stream(points.GetInterfacePtr());
  EXPECT_EQ(S_OK, stream->GetClassID(&clsid));
  EXPECT_EQ(CLSID_C2GMPoints2525B, clsid);
  EXPECT_EQ(E_POINTER, stream->GetClassID(nullptr));
  IUIDPtr id;
  EXPECT_EQ(S_OK, IPersistVariantPtr(points)->get_ID(&id));
  CComVariant value;
  id->get_Value(&value);
  EXPECT_STREQ(L"{B114C37E-6F4C-4FE9-A4BD-07831F8A50AF}", value.bstrVal);
  EXPECT_EQ(E_POINTER, IPersistVariantPtr(points)->get_ID(nullptr));
  CComQIPtr<ISupportErrorInfo> errors(points.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_IC2GMPoints2525B));
  // Rich error information is claimed for the renderer's own interface alone; other interfaces
  // answer S_FALSE even though the object implements them.
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  EXPECT_TRUE(CComQIPtr<IC2GMPoints2525B>(points.GetInterfacePtr()));
  // The rows: hierarchy number as name, the display text, the category path, points only.
  IGraphicDefPtr waypoint = DefinitionOf(points, L"GPOW--"), actionWaypoint = DefinitionOf(points, L"GPPW--");
  CComBSTR rowName, rowText, rowPath, otherText;
  waypoint->get_Name(&rowName);
  waypoint->get_Description(&rowText);
  actionWaypoint->get_Description(&otherText);
  EXPECT_STREQ(L"2.X.2.1.1.6.3", rowName);
  EXPECT_STREQ(L"Waypoint.", rowText);
  // Two different codes, GPOW-- and GPPW--, share this display text, so a row has to be identified
  // by its code and not by its description.
  EXPECT_STREQ(L"Waypoint.", otherText);
  DefinitionOf(points, L"PN----")->get_Hierarchy(&rowPath);
  EXPECT_STREQ(L"Command & Control and General Maneuver/Deception/Dummy Minefield - Static", rowPath);
  for (const std::wstring& code : kCodes) {
    IGraphicDefPtr row = DefinitionOf(points, code);
    SHORT type = 0;
    // Starting at -1 shows that the zeros expected below were really written by the calls.
    LONG fewest = -1, most = -1;
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    IGeometryLimitsPtr(row)->get_MinPointCount(&fewest);
    IGeometryLimitsPtr(row)->get_MaxPointCount(&most);
    EXPECT_EQ(vexoGeometryPoint, type);
    EXPECT_EQ(0, fewest);
    EXPECT_EQ(0, most);
    CComBSTR notes, scheme, category;
    row->get_ConstructionNotes(&notes);
    IGraphicDef2Ptr(row)->get_CodingScheme(&scheme);
    IGraphicDef2Ptr(row)->get_Category(&category);
    EXPECT_STREQ(L"Point feature.", notes);
    EXPECT_STREQ(L"G", scheme);
    EXPECT_STREQ(L"G", category);
  }
  // A line or area class is refused before its fields are looked at.
  VARIANT_BOOL accepted = VARIANT_TRUE;
  // The answer starts as true, so the refusal has to overwrite it.
  EXPECT_EQ(S_OK, points->CanRender(NewFeatureClass(vexoGeometryPolyline), &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusWrongGeometry, Status(points));
}

TEST_F(C2GMPointsFamilyTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  IGeometryPtr point(Point(1, 2));
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Any affiliation and status, upper or lower case, longer than 15 characters; lines and areas refused.
    ExpectCodeAcceptance(points, IdOf(code), point, IGeometryPtr(Polyline({{0, 0}, {10, 0}})), {{0, L'S'}, {2, L'S'}},
                         {IdOf(code, L'H', L'A')});
    EXPECT_TRUE(Accepts(points, Element(IdOf(code, L'K', L'A') + L"ZZ", point)));
    ExpectRefused(points, {IdOf(code)}, IGeometryPtr(Polygon({{0, 0}, {0, 1}, {1, 1}})),
                  quolRendererStatusWrongGeometry);
    // Positions 4 to 9 hold the six characters of the function code. Each is changed in turn, a
    // letter to a hyphen and a hyphen to Q, to show that the match covers the whole code and not
    // just its beginning.
    for (size_t position = 4; position < 10; ++position) {
      std::wstring other = IdOf(code);
      other[position] = other[position] == L'-' ? L'Q' : L'-';
      // A changed code can be another catalogue entry: GPPD-- with its D replaced becomes GPP---,
      // which is rightly accepted and so is passed over.
      if (std::find(kCodes.begin(), kCodes.end(), other.substr(4, 6)) != kCodes.end()) continue;
      EXPECT_FALSE(Accepts(points, Element(other, point), &status));
      EXPECT_EQ(quolRendererStatusSymbolID, status);
    }
  }
  // Codes of neighbouring families.
  ExpectRefused(points, {IdOf(L"DPO---"), IdOf(L"DPOC--"), IdOf(L"FPPDT-"), IdOf(L"GPOO--"), IdOf(L"MPOAD-")}, point);
  // An empty or missing identifier is too short.
  EXPECT_FALSE(Accepts(points, Element(L"", point), &status));
  // The two statuses differ: an identifier of full length with an unknown code gives SymbolID,
  // while one that is too short or absent gives SymbolIDField.
  EXPECT_EQ(quolRendererStatusSymbolIDField, status);
  ITacticalElementPtr unnamed = Create<ITacticalElement>(CLSID_TacticalElement).p;
  unnamed->putref_Shape(point);
  EXPECT_FALSE(Accepts(points, unnamed, &status));
  EXPECT_EQ(quolRendererStatusSymbolIDField, status);
  VARIANT_BOOL accepted = VARIANT_TRUE;
  EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(points)->CanRenderTacticalElement(unnamed, nullptr));
  // An element without a shape is refused by the failure, the answer already false.
  EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(points)->CanRenderTacticalElement(
                           Create<ITacticalElement>(CLSID_TacticalElement).p, &accepted));
  // The variable was set to true beforehand, so reading false shows that the answer is written
  // before the failure is returned.
  EXPECT_EQ(VARIANT_FALSE, accepted);
}

TEST_F(C2GMPointsFamilyTest, FeaturesAreTestedLikeElements) {
  IFeatureClassPtr featureClass = NewFeatureClass(vexoGeometryPoint).p;
  VARIANT_BOOL accepted = VARIANT_FALSE;
  EXPECT_EQ(S_OK, points->CanRender(featureClass, &accepted));
  EXPECT_EQ(VARIANT_TRUE, accepted);
  EXPECT_EQ(S_OK, points->CanRenderFeature(AddFeature(featureClass, IGeometryPtr(Point(0, 0)),
                                                      IdOf(L"GPRN--").c_str()), &accepted));
  EXPECT_EQ(VARIANT_TRUE, accepted);
  // A null field value is no identifier: too short, not a failure.
  IFeaturePtr blank = AddFeature(featureClass, IGeometryPtr(Point(0, 0)), IdOf(L"GPRN--").c_str()).p;
  LONG field = -1;
  IFieldsPtr fields;
  blank->get_Fields(&fields);
  fields->FindField(CComBSTR(L"Symbol_ID"), &field);
  // FindField reports a missing field as -1, which must not reach put_Value.
  ASSERT_GE(field, 0);
  CComVariant null;
  // A default CComVariant is empty, which is a different type from a database null, so the type is
  // set by hand.
  null.vt = VT_NULL;
  blank->put_Value(field, null);
  EXPECT_EQ(S_OK, points->CanRenderFeature(blank, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusSymbolIDField, Status(points));
  EXPECT_EQ(S_OK, points->CanRenderFeature(tactest::ShapeFeature::Make(IGeometryPtr(Point(0, 0)), 0), &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusWrongGeometry, Status(points));
  // A missing place for the answer is reported as a failure, unlike the refusals above, which
  // return S_OK and explain themselves through the status.
  EXPECT_EQ(E_POINTER, points->CanRenderFeature(nullptr, nullptr));
}

TEST_F(C2GMPointsFamilyTest, FeatureAndElementDrawAlike) {
  IFeatureClassPtr featureClass = NewFeatureClass(vexoGeometryPoint).p;
  IFeaturePtr feature = AddFeature(featureClass, IGeometryPtr(Point(0, 0)), IdOf(L"GPRD--").c_str()).p;
  const Built fromFeature = Build(points, feature, 10, 2, true);
  const Built fromElement = Draw(IdOf(L"GPRD--"));
  ASSERT_EQ(S_OK, fromFeature.result);
  // Equal counts are asserted first because the loop below reads both sets by the same index.
  ASSERT_EQ(fromElement.set.GeometryCount(), fromFeature.set.GeometryCount());
  for (LONG i = 0; i < fromElement.set.GeometryCount(); ++i)
    ExpectParts(PartsOf(fromElement.set.Geometry(i)), fromFeature.set.Geometry(i));
  ITacticalGraphicRendererPtr drawer;
  ITacticalGraphicPtr(fromFeature.graphic)->get_Renderer(&drawer);
  // The two pointers have different interface types, so comparing their raw values would prove
  // nothing; the helper compares the objects behind them.
  EXPECT_TRUE(platform::IsSameObject(drawer, points));
}

TEST_F(C2GMPointsFamilyTest, FailuresInsideADrawingAreReturned) {
  // A line given without acceptance: the construction refuses the anchor before appending anything.
  for (const wchar_t* code : {L"GPRN--", L"GPP---", L"PN----", L"GPWG--", L"DPON--"}) {
    SCOPED_TRACE(std::wstring(code).size());
    ICachedGraphicPtr graphic;
    // Calling the builder directly skips CanRenderTacticalElement, which would have refused the
    // polyline. The builder therefore has to catch the wrong shape itself and leave the output
    // null.
    EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(points)->GraphicByTacticalElement(
                             screen->Display(), Element(IdOf(code), IGeometryPtr(Polyline({{0, 0}, {5, 5}}))),
                             &graphic));
    EXPECT_FALSE(graphic);
  }
  EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(points)->GraphicByTacticalElement(
                           screen->Display(), PointElement(IdOf(L"GPRN--")), nullptr));
  // An empty shape draws nothing and is no failure.
  ICachedGraphicPtr none;
  EXPECT_EQ(S_OK, ITacticalGraphicRendererPtr(points)->GraphicByTacticalElement(
                      screen->Display(), Element(IdOf(L"GPRN--"), Create<IGeometry>(CLSID_Point).p), &none));
  EXPECT_FALSE(none);
  // A code the family does not draw builds an empty graphic.
  const Built other = Draw(IdOf(L"DPO---"));
  EXPECT_EQ(S_OK, other.result);
  ASSERT_TRUE(other.graphic);
  // The two quiet outcomes differ: an empty shape returns S_OK with no graphic, while an unknown
  // code returns S_OK with a graphic that holds no geometry. A caller has to test the pointer
  // before using it.
  EXPECT_EQ(0, other.set.GeometryCount());
}

TEST_F(C2GMPointsFamilyTest, SampleElements) {
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  ISpatialReferenceFactoryPtr factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment).p;
  IProjectedCoordinateSystemPtr mercator;
  ASSERT_EQ(S_OK, factory->CreateProjectedCoordinateSystem(3857, &mercator));
  ISpatialReferencePtr reference(mercator);
  // The envelope alone carries a spatial reference and the location has none, so a reference found
  // on the sample's shape must have come from the envelope.
  bounds->putref_SpatialReference(reference);
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // The friendly sample is requested with z values and the hostile one without, so each code is
    // tried both ways.
    for (quol2525BAffiliationsEnum affiliation : {quolAffiliationFriend, quolAffiliationHostile}) {
      IPointPtr location = Point(3, 4);
      ITacticalElementPtr sample;
      ASSERT_EQ(S_OK, IConstructTacticalElementPtr(points)->ReturnSampleElement(
                          affiliation, quolEchelonNull, DefinitionOf(points, code), bounds, location,
                          affiliation == quolAffiliationFriend ? VARIANT_TRUE : VARIANT_FALSE, &sample));
      ASSERT_TRUE(sample);
      CComBSTR id;
      sample->get_MessageString(&id);
      // The affiliation's enumeration value is itself the letter used in the identifier, hence the
      // plain cast. Four leading characters, six of code and five at the end make the 15 that
      // acceptance needs.
      EXPECT_EQ(std::wstring(L"G") + static_cast<wchar_t>(affiliation) + L"GP" + code + L"----X",
                std::wstring(id.m_str, id.Length()));
      IGeometryPtr shape;
      sample->get_Shape(&shape);
      // The sample must hold its own copy of the location. The z-awareness and the spatial
      // reference are set on that copy, and the checks below confirm that the caller's point has
      // gained neither.
      EXPECT_FALSE(platform::IsSameObject(shape, location));
      EXPECT_NEAR(3, CoordsOf(IPointPtr(shape)).x, 1e-12);
      EXPECT_NEAR(4, CoordsOf(IPointPtr(shape)).y, 1e-12);
      VARIANT_BOOL aware = VARIANT_FALSE;
      IZAwarePtr(shape)->get_ZAware(&aware);
      EXPECT_EQ(affiliation == quolAffiliationFriend ? VARIANT_TRUE : VARIANT_FALSE, aware);
      IZAwarePtr(location)->get_ZAware(&aware);
      EXPECT_EQ(VARIANT_FALSE, aware);
      ISpatialReferencePtr held;
      shape->get_SpatialReference(&held);
      EXPECT_TRUE(platform::IsSameObject(held, reference));
      ISpatialReferencePtr callers;
      location->get_SpatialReference(&callers);
      EXPECT_FALSE(callers);
      EXPECT_TRUE(Accepts(points, sample));
      const Built built = Build(points, sample, 2, 1.5, false);
      EXPECT_EQ(S_OK, built.result);
      ASSERT_TRUE(built.graphic);
      EXPECT_GT(built.set.GeometryCount(), 0);
      EXPECT_EQ(built.set.GeometryCount(), built.set.SymbolCount());
      IEnvelopePtr extent = Create<IEnvelope>(CLSID_Envelope).p;
      // QueryBounds takes the address of a pointer to an envelope that already exists. Taking the
      // address of the smart pointer would release its envelope first, so a plain pointer is
      // passed and the smart pointer keeps ownership.
      IEnvelope* filled = extent.GetInterfacePtr();
      EXPECT_EQ(S_OK, built.graphic->QueryBounds(screen->Display(), &filled));
      double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
      extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
      // The anchor is a single point without extent, so a width and height above zero must come
      // from the figure drawn around it.
      EXPECT_GT(xMax - xMin, 0);
      EXPECT_GT(yMax - yMin, 0);
    }
  }
  // Without an echelon the identifier is 14 characters and refused.
  ITacticalElementPtr shortSample;
  // quolEchelonNull still fills its place in the identifier, while quolEchelonNone leaves it out.
  // The call itself succeeds in both cases, so a caller learns of the unusable identifier only
  // when the sample is tested for acceptance.
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(points)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonNone, DefinitionOf(points, L"GPRN--"), bounds, Point(0, 0),
                      VARIANT_FALSE, &shortSample));
  quolRendererStatusEnum status = quolRendererStatusOK;
  EXPECT_FALSE(Accepts(points, shortSample, &status));
  EXPECT_EQ(quolRendererStatusSymbolIDField, status);
  // Missing arguments are refused before anything is made.
  IConstructTacticalElementPtr maker(points);
  ITacticalElementPtr none;
  EXPECT_EQ(E_POINTER, maker->ReturnSampleElement(quolAffiliationFriend, quolEchelonNull, nullptr, bounds,
                                                  Point(0, 0), VARIANT_FALSE, &none));
  EXPECT_EQ(E_POINTER, maker->ReturnSampleElement(quolAffiliationFriend, quolEchelonNull,
                                                  DefinitionOf(points, L"GPRN--"), nullptr, Point(0, 0),
                                                  VARIANT_FALSE, &none));
  EXPECT_EQ(E_POINTER, maker->ReturnSampleElement(quolAffiliationFriend, quolEchelonNull,
                                                  DefinitionOf(points, L"GPRN--"), bounds, nullptr, VARIANT_FALSE,
                                                  &none));
  // The same pointer served the three refused calls above, so this one check covers them together.
  EXPECT_FALSE(none);
  EXPECT_EQ(E_POINTER, maker->ReturnSampleElement(quolAffiliationFriend, quolEchelonNull,
                                                  DefinitionOf(points, L"GPRN--"), bounds, Point(0, 0),
                                                  VARIANT_FALSE, nullptr));
}

TEST_F(C2GMPointsFamilyTest, TheAllGraphicsRendererDispatchesToIt) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  // The name carries an underscore because union is a keyword.
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    ITacticalElementPtr element = PointElement(IdOf(code));
    EXPECT_TRUE(Accepts(all, element));
    const Built built = Build(all, element, 1, 1);
    ASSERT_TRUE(built.graphic);
    EXPECT_GT(built.set.GeometryCount(), 0);
    ITacticalGraphicRendererPtr drawer;
    ITacticalGraphicPtr(built.graphic)->get_Renderer(&drawer);
    CLSID clsid{};
    IClassIDPtr(drawer)->GetCLSID(&clsid);
    // The graphic names the family's renderer as its drawer, not the all-graphics renderer that
    // was asked to build it. The comparison is by class because the drawer need not be the
    // fixture's own points object.
    EXPECT_EQ(CLSID_C2GMPoints2525B, clsid);
  }
}

}  // namespace
}  // namespace c2gmpointstest
