// The mobility and survivability points: the family (identity, catalogue, acceptance and refusal with their
// status, an element without a shape, samples, the all-graphics renderer), the booby trap, fort, earthwork and
// shelters by hand-computed geometry and labels, the shared points' dispatch, green for black and the
// direction of movement.
#include <algorithm>
#include <cmath>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

// Drives one renderer through the shared fixture's helpers and compares the geometry, symbols,
// texts and status it gives back with values worked out by hand. SetUp makes a renderer for each
// test, IdFor composes the message string, At puts an element with that string and a set of label
// texts on a point, and Draw builds its graphic. Draw passes a size and a text size of 1 and
// leaves the point at the origin, so the expected coordinates read directly as multiples of the
// symbol size.
constexpr double kS = 1, kT = 1;
// Compared as a whole vector with what CatalogueCodes returns, so the order and the number count
// as well as the codes. The loops below run over the same list. Each code has six characters,
// padded with dashes.
const std::vector<std::wstring> kCodes = {L"OAOF--", L"OAOM--", L"OAOP--", L"OB----", L"BCP---", L"SE----", L"SF----",
                                          L"SS----", L"SU----", L"NZ----", L"NF----", L"NEB---", L"NEC---", L"NDP---",
                                          L"NDA---", L"NDT---", L"NDE---", L"NDB---", L"NDO---", L"NDD---"};
const COLORREF kGreen = RGB(0, 255, 0), kBlack = RGB(0, 0, 0);

class MSPointsTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    points = Renderer(CLSID_MSPoints2525B);
  }
  // Gives fifteen characters: counted from 0, position 1 is the affiliation, 3 the status and 4 to
  // 9 the code. Code SF---- with status A and affiliation H gives GHMASF---------.
  static std::wstring IdFor(const std::wstring& code, wchar_t status = L'P', wchar_t affiliation = L'F') {
    return std::wstring(L"G") + affiliation + L"M" + status + code + L"-----";
  }
  // Every label text is a different word, so a test can tell from the word which property was
  // drawn: a fort shows DTG1 and INFO where a booby trap shows DTG and LOC.
  ITacticalElementPtr At(const std::wstring& id, double x = 0, double y = 0) {
    ITacticalElementPtr element = Element(id, IGeometryPtr(Point(x, y)), {L"NAME", L"", L"DTG", L"LOC"});
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    properties->SetProperty(CComBSTR(L"DTG1"), CComVariant(L"DTG1"));
    properties->SetProperty(CComBSTR(L"Info"), CComVariant(L"INFO"));
    return element;
  }
  Built Draw(const std::wstring& id) { return Build(points, At(id), kS, kT, true); }
  ICacheRendererPtr points;
};

TEST_F(MSPointsTest, IdentityAndCatalogue) {
  EXPECT_EQ(kCodes, CatalogueCodes(points));
  CComBSTR name, description, progId;
  points->get_Name(&name);
  points->get_Description(&description);
  IProgIDPtr(points)->get_ProgID(&progId);
  EXPECT_STREQ(L"Mobility-Survivability Point Graphics (2525B)", name);
  EXPECT_STREQ(L"Mobility/survivability points.  Compliant with 2525B", description);
  EXPECT_STREQ(L"vexoMarvenn.MSPoints2525B", progId);
  // The class identifier reported for persistence is what a stream would use to create the object
  // again on loading, so it has to be the renderer's own.
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(points.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_MSPoints2525B, clsid);
  CComQIPtr<ISupportErrorInfo> errors(points.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_IMSPoints2525B));
  // S_FALSE is a success code, so the exact value is compared; a mere test for success would not
  // tell a supported interface from an unsupported one.
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  CComBSTR notes, hierarchy;
  DefinitionOf(points, L"NDD---")->get_ConstructionNotes(&notes);
  DefinitionOf(points, L"NDD---")->get_Hierarchy(&hierarchy);
  EXPECT_STREQ(L"Point feature.", notes);
  EXPECT_STREQ(L"Mobility-Survivability/Nuclear, Biological and Chemical/Decontamination Points/Decon Site-Point "
               L"(Thorough Decon.)",
               hierarchy);
}

TEST_F(MSPointsTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // The pairs are a position in the message string and a character other than the one IdFor puts
    // there: G at 0, M at 2 and the code's closing dash at 9. The last list keeps the code but
    // changes status and affiliation, which must not matter.
    ExpectCodeAcceptance(points, IdFor(code), IGeometryPtr(Point(1, 2)), IGeometryPtr(Polyline({{0, 0}, {1, 1}})),
                         {{0, L'W'}, {2, L'G'}, {9, L'X'}}, {IdFor(code, L'A', L'H')});
  }
  // A line and an area code of the category.
  ExpectRefused(points, {IdFor(L"OT----"), IdFor(L"SP----")}, IGeometryPtr(Point(1, 2)));
  // An element without a shape is refused, not failed.
  VARIANT_BOOL accepted = VARIANT_TRUE;
  EXPECT_EQ(S_OK, ITacticalGraphicRendererPtr(points)->CanRenderTacticalElement(
                      Element(IdFor(L"SF----"), nullptr), &accepted));
  // The flag started as true, so false here shows that the call wrote its answer.
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusWrongGeometry, Status(points));
}

TEST_F(MSPointsTest, SamplesDrawAndReachTheAllGraphicsRenderer) {
  ExpectSamplesDraw(points, kCodes, {quolAffiliationFriend, quolAffiliationHostile, quolAffiliationNeutral});
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  ITacticalElementPtr sample;
  // The bounds are centred on the origin while the point handed in is (3, 4), so the shape checks
  // below show that the point places the sample.
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(points)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonPlatoon, DefinitionOf(points, L"SF----"), bounds, Point(3, 4),
                      VARIANT_FALSE, &sample));
  CComBSTR id;
  sample->get_MessageString(&id);
  // Position 11 holds D for the platoon asked for and position 14 an X, where the strings of IdFor
  // have dashes.
  EXPECT_STREQ(L"GFMPSF-----D--X", id);
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  EXPECT_NEAR(3, CoordsOf(IPointPtr(shape)).x, 1e-12);
  EXPECT_NEAR(4, CoordsOf(IPointPtr(shape)).y, 1e-12);
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  // The trailing underscore is needed because union is a keyword.
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    // Being listed in the catalogue does not show who draws the code, so the drawing is traced to
    // the class as well.
    ExpectDrawnThrough(all, Element(IdFor(code), IGeometryPtr(Point(0, 0))), CLSID_MSPoints2525B);
  }
}

TEST_F(MSPointsTest, BoobyTrapIsAnEllipseUnderARoof) {
  const Built trap = Draw(IdFor(L"OB----"));
  ASSERT_EQ(S_OK, trap.result);
  ASSERT_EQ(2, trap.set.GeometryCount());
  // The ellipse has half-axes of 1.5 and 0.75 sizes about the point.
  ExpectBox({-1.5, -0.75, 1.5, 0.75}, EnvelopeOf(trap.set.Geometry(0)), 1e-6);
  const Part roof = VerticesOf(trap.set.Geometry(1));
  // Three vertices: the two ends and, between them, the apex 2.5 sizes above the point.
  ASSERT_EQ(3u, roof.size());
  EXPECT_NEAR(0, roof[1].x, 1e-12);
  EXPECT_NEAR(2.5, roof[1].y, 1e-12);
  // Its ends on the ellipse, either side of its top.
  EXPECT_NEAR(-roof[0].x, roof[2].x, 1e-6);
  EXPECT_NEAR(roof[0].y, roof[2].y, 1e-6);
  EXPECT_GT(roof[0].y, 0);
  // A point on the ellipse satisfies (x / 1.5)² + (y / 0.75)² = 1. The symmetry checked above
  // makes one end enough.
  EXPECT_NEAR(1, std::pow(roof[0].x / 1.5, 2) + std::pow(roof[0].y / 0.75, 2), 1e-6);
  const PlacedText dtg = TextOf(trap.texts, L"DTG"), name = TextOf(trap.texts, L"NAME"), loc = TextOf(trap.texts, L"LOC");
  // The labels stand 0.25 sizes beyond the ellipse: 1.5 + 0.25 = 1.75 on either side.
  EXPECT_NEAR(-1.75, dtg.x, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, dtg.justify);
  EXPECT_NEAR(1.75, name.x, 1e-9);
  EXPECT_NEAR(1.75, loc.x, 1e-9);
  EXPECT_LT(loc.y, name.y);
  EXPECT_TRUE(Dashed(Draw(IdFor(L"OB----", L'A')).set, 1));
  EXPECT_FALSE(Dashed(trap.set, 1));
}

TEST_F(MSPointsTest, FortEarthworkAndShelters) {
  const Built fort = Draw(IdFor(L"SF----"));
  ASSERT_EQ(S_OK, fort.result);
  // The square has a half-side of 1.25 sizes; its ring repeats the first vertex to close.
  ExpectParts({{{-1.25, -1.25}, {-1.25, 1.25}, {1.25, 1.25}, {1.25, -1.25}, {-1.25, -1.25}}}, fort.set.Geometry(0));
  // Each corner has a spur one size long running outwards on the diagonal, which is 1/√2 ≈ 0.707
  // on each axis, so it ends at about 1.957.
  const double e = 1.25 + 1 / std::sqrt(2.0);
  ExpectParts({{{-1.25, -1.25}, {-e, -e}}, {{-1.25, 1.25}, {-e, e}}, {{1.25, 1.25}, {e, e}}, {{1.25, -1.25}, {e, -e}}},
              fort.set.Geometry(1));
  // The information stands where the location would, under the name.
  EXPECT_NEAR(2, TextOf(fort.texts, L"INFO").x, 1e-9);
  EXPECT_NEAR(-2, TextOf(fort.texts, L"DTG1").x, 1e-9);
  // The element does carry LOC, so a count of zero means that the fort leaves it out, not that
  // there was nothing to write.
  EXPECT_EQ(0u, CountOf(fort.texts, L"LOC"));
  const Built plannedFort = Draw(IdFor(L"SF----", L'A'));
  EXPECT_TRUE(Dashed(plannedFort.set, 0));
  EXPECT_TRUE(Dashed(plannedFort.set, 1));
  const Built earthwork = Draw(IdFor(L"SE----", L'A'));
  ExpectParts({{{-1.5, -1.5}, {-1.5, 1.5}, {1.5, 1.5}, {1.5, -1.5}, {-1.5, -1.5}}}, earthwork.set.Geometry(0));
  // The fill stays solid even though the status is A.
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(earthwork.set.Symbol(0)));
  EXPECT_NEAR(2.5, TextOf(earthwork.texts, L"NAME").x, 1e-9);
  // The first pair fixes the element type of the list and the braces after it convert to that
  // type. The shelters differ in where their bar lies: 1.5 sizes below the point for SS----, 1.5
  // above for SU----.
  for (auto [code, y] : {std::pair{L"SS----", -1.5}, {L"SU----", 1.5}}) {
    const Built shelter = Draw(IdFor(code, L'A'));
    ASSERT_EQ(2, shelter.set.GeometryCount());
    EXPECT_EQ(vexoSFSSolid, FillStyleOf(shelter.set.Symbol(0)));
    ExpectParts({{{-2, y}, {2, y}}}, shelter.set.Geometry(1));
    EXPECT_TRUE(Dashed(shelter.set, 1));
  }
}

TEST_F(MSPointsTest, SharedPointsByTheirCodes) {
  // The action points write their inner lines; the event points their letters.
  const Built decon = Draw(IdFor(L"NDD---"));
  EXPECT_EQ(1u, CountOf(decon.texts, L"DCN"));
  EXPECT_EQ(1u, CountOf(decon.texts, L"TH"));
  EXPECT_EQ(1u, CountOf(Draw(IdFor(L"BCP---")).texts, L"ERP"));
  EXPECT_EQ(1u, CountOf(Draw(IdFor(L"NEC---")).texts, L"CML"));
  EXPECT_EQ(1u, CountOf(Draw(IdFor(L"NEB---")).texts, L"BIO"));
  EXPECT_EQ(1u, CountOf(Draw(IdFor(L"NZ----", L'P', L'H')).texts, L"N"));
  // The fixed obstacle is a solid triangle of side 3 standing on the point.
  const Built fixed = Draw(IdFor(L"OAOF--"));
  // An equilateral triangle of side 3 is 3·√3/2 = 1.5·√3 ≈ 2.598 high, and its base lies on the
  // point's own y.
  ExpectBox({-1.5, 0, 1.5, 1.5 * std::sqrt(3.0)}, EnvelopeOf(fixed.set.Geometry(0)), 1e-6);
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(fixed.set.Symbol(0)));
  // Every graphic takes the renderer's size.
  double size = 0;
  // Size 3 differs from the 1 that Draw passes, so the value read back can only match if this
  // build's size reached the graphic.
  Build(points, At(IdFor(L"SE----")), 3, kT, true).graphic->get_Size(&size);
  EXPECT_EQ(3, size);
}

TEST_F(MSPointsTest, ObstaclesAndBoobyTrapDrawGreenForBlack) {
  for (const wchar_t* code : {L"OAOF--", L"OAOM--", L"OAOP--", L"OB----"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    // The body's symbol: a solid fill's own colour, or the line's or outline's.
    const auto body = [&](const Built& built) {
      // The pointer stays null when the symbol is not a simple fill, as for a line. The style then
      // keeps its hollow preset and the colour is taken from the line.
      ISimpleFillSymbolPtr fill(built.set.Symbol(0));
      vexoSimpleFillStyle style = vexoSFSHollow;
      if (fill) fill->get_Style(&style);
      return style == vexoSFSSolid ? static_cast<COLORREF>(ColorOf(fill)) : ColourAt(built.set, 0);
    };
    EXPECT_EQ(kGreen, body(Build(points, At(IdFor(code)), kS, kT, true)));
    // Affiliation colours keep their colour.
    EXPECT_EQ(RGB(255, 128, 128), body(Build(points, At(IdFor(code, L'P', L'H')), kS, kT, true, true)));
  }
  // The others, and the next drawing after a green one, are black.
  EXPECT_EQ(kBlack, ColourAt(Build(points, At(IdFor(L"BCP---")), kS, kT, true).set, 0));
  EXPECT_EQ(kBlack, ColourAt(Build(points, At(IdFor(L"SF----")), kS, kT, true).set, 1));
  // At size 12 the roof's apex lies at 2.5 x 12 = 30 and the ellipse's right end at 1.5 x 12 = 18,
  // the two places looked at below. The centre is blank because the ellipse is not filled.
  const Built trap = Build(points, Element(L"GFMPOB---------", IGeometryPtr(Point(0, 0))), 12, 4, false);
  // Near and Blank are given coordinates only, so the picture has to be drawn before they are
  // asked.
  Picture(trap, -50, -50, 50, 50, "ms-point-booby-trap");
  EXPECT_TRUE(Near(0, 30, kGreen));
  EXPECT_TRUE(Near(18, 0, kGreen));
  EXPECT_TRUE(Blank(0, 0));
}

TEST_F(MSPointsTest, EventPointsShowTheDirectionOfMovement) {
  const auto moving = [&](const std::wstring& code, const CComVariant& direction = CComVariant(45.0)) {
    ITacticalElementPtr element = At(IdFor(code));
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    properties->SetProperty(CComBSTR(L"Direction"), direction);
    CComVariant shown;
    // The flag goes in as a 16-bit integer 1, not as a VARIANT_BOOL, whose true is -1; the graphic
    // must still read it as shown.
    shown.vt = VT_I2;
    shown.iVal = 1;
    properties->SetProperty(CComBSTR(L"DirectVis"), shown);
    return Build(points, element, kS, 2, true);
  };
  for (const wchar_t* code : {L"NZ----", L"NEB---", L"NEC---", L"NF----"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    // The smart pointer holds its own reference, so the graphic outlives the temporary Built it
    // came from.
    IDirectionAwarePtr aware(moving(code).graphic);
    double direction = 0, textSize = 0;
    VARIANT_BOOL show = VARIANT_FALSE;
    CComBSTR location;
    aware->get_Direction(&direction);
    aware->get_ShowDirection(&show);
    aware->get_Location(&location);
    aware->get_TextSize(&textSize);
    EXPECT_EQ(45, direction);
    EXPECT_EQ(VARIANT_TRUE, show);
    // The fallout point keeps the graphic's own (empty) location and text size.
    const bool fallout = std::wstring(code) == L"NF----";
    // A null BSTR counts as an empty string by convention, but EXPECT_STREQ tells the two apart,
    // so null is mapped to empty first.
    EXPECT_STREQ(fallout ? L"" : L"LOC", location.m_str ? location.m_str : L"");
    if (!fallout) {
      EXPECT_EQ(2, textSize);
    }
  }
  VARIANT_BOOL show = VARIANT_TRUE;
  // The booby trap gets the same two properties and its graphic answers the same interface, yet it
  // shows no arrow.
  IDirectionAwarePtr(moving(L"OB----").graphic)->get_ShowDirection(&show);
  EXPECT_EQ(VARIANT_FALSE, show);
  // A direction that is no number as numbers are read shows no arrow, told (it pointed north).
  for (const wchar_t* text : {L"NE", L"45 deg", L"0x2D"}) {
    // 0x2D would be 45 in hexadecimal and 45 deg begins with a number, so neither reading may be
    // accepted.
    const Built event = moving(L"NZ----", CComVariant(text));
    show = VARIANT_TRUE;
    IDirectionAwarePtr(event.graphic)->get_ShowDirection(&show);
    EXPECT_EQ(VARIANT_FALSE, show);
    // The event itself is still drawn; inPart and reason report what was left out.
    EXPECT_TRUE(event.inPart);
    EXPECT_EQ(L"The direction of movement (Direction) is not a number; its arrow is left out.", event.reason);
  }
}

}  // namespace
}  // namespace c2generaltest
