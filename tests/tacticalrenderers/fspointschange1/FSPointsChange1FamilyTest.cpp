// The second-set fire-support point renderer as a family: identity and catalogue, acceptance of every catalogue
// code and refusal of others with their status, every catalogue row's sample element drawn (the metric ones
// with sizes that fit the reference bounds), and the family reached through the all-graphics renderer.
#include <algorithm>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2gm/C2GMTestSupport.h"

namespace c2gmtest {
namespace {

// Lists the point codes in catalogue order, which the identity test compares as a whole, so a code
// moved, missing or repeated fails there. The same list then drives the acceptance, sample and
// dispatch tests. Each code is six characters long, padded with dashes, because the ids built from
// it depend on fixed positions.
const std::vector<std::wstring> kFsPointCodes{
    L"PTS---", L"PTN---", L"PCF---", L"PCS---", L"PCB---", L"PCR---", L"PCH---", L"PCL---", L"ATR---",
    L"ATC---", L"ACSC--", L"ACAC--", L"ACFC--", L"ACNC--", L"ACRC--", L"ACPC--", L"AZIC--", L"AZXC--",
    L"AZSC--", L"AZCC--", L"AZDC--", L"AZFC--", L"AZZC--", L"AZBC--", L"AZVC--", L"AXC---", L"AXS---"};

class FSPointsChange1FamilyTest : public C2GMTest {
 protected:
  void SetUp() override {
    C2GMTest::SetUp();
    renderer = Renderer(CLSID_FSPointsChange1);
  }
  // The code fills positions 4 to 9 of a 15-character id: AXC--- gives GFFPAXC-------X.
  static std::wstring IdFor(const std::wstring& code, wchar_t affiliation = L'F') {
    return std::wstring(L"G") + affiliation + L"FP" + code + L"----X";
  }
  // An element of the code with the sizes its drawing needs: a radius, ranges and limits.
  ITacticalElementPtr Sized(const std::wstring& id) {
    // One set of values serves all the codes, so the dispatch loop needs no cases. The sizes are
    // given as text, not as numbers, and the drawing has to read them as numbers. Info2, at
    // 200000, stays below Direction at 400000, and that below Location at 500000; keep this order
    // when changing one of them.
    return Element(id, IGeometryPtr(Point(1, 2)),
                   {{L"Direction", L"400000"}, {L"Info", L"30"}, {L"Info1", L"30"}, {L"Info2", L"200000"},
                    {L"Location", L"500000"}, {L"Name", L"N1"}});
  }
  ICacheRendererPtr renderer;
};

TEST_F(FSPointsChange1FamilyTest, IdentityAndCatalogue) {
  EXPECT_EQ(kFsPointCodes, c2generaltest::CatalogueCodes(renderer));
  CComBSTR name, description, progId;
  renderer->get_Name(&name);
  renderer->get_Description(&description);
  IProgIDPtr(renderer)->get_ProgID(&progId);
  EXPECT_STREQ(L"Fire Support Point Graphics 2", name);
  EXPECT_STREQ(L"Additional Fire support points.  Compliant with the latest version of 2525B.", description);
  EXPECT_STREQ(L"vexoMarvenn.FSPointsChange1", progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_FSPointsChange1, clsid);
  CComQIPtr<ISupportErrorInfo> errors(renderer.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_IFSPointsChange1));
  // The line renderer's interface must be answered with S_FALSE, a success code too, hence the
  // comparison with the exact value.
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_IFSLinesChange1));
  for (const std::wstring& code : kFsPointCodes) {
    IGraphicDefPtr definition = c2generaltest::DefinitionOf(renderer, code);
    SHORT type = 0;
    IGeometryLimitsPtr(definition)->get_GeometryType(&type);
    EXPECT_EQ(vexoGeometryPoint, type);
  }
}

TEST_F(FSPointsChange1FamilyTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  IGeometryPtr point(Point(1, 2));
  for (const std::wstring& code : kFsPointCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // No sizes are set here, since acceptance is asked with the id and the geometry alone.
    // Position 9 is code[5], and its replacement is chosen to differ from it: PTS--- turns
    // GFFPPTS-------X into GFFPPTS--X----X.
    ExpectCodeAcceptance(renderer, IdFor(code), point, IGeometryPtr(Polyline({{0, 0}, {10, 0}})),
                         {{0, L'S'}, {2, L'G'}, {9, code[5] == L'-' ? L'X' : L'-'}}, {IdFor(code, L'H')});
    // The call above takes a line as the wrong shape; an area has to be refused with the same
    // status.
    ExpectRefused(renderer, {IdFor(code)}, IGeometryPtr(Polygon({{0, 0}, {0, 9}, {9, 9}})),
                  quolRendererStatusWrongGeometry);
  }
  // The first set's point codes and the line renderer's.
  ExpectRefused(renderer, {IdFor(L"PTC---"), IdFor(L"PTR---"), IdFor(L"PS----"), IdFor(L"ACSR--")}, point);
}

TEST_F(FSPointsChange1FamilyTest, EverySampleElementDraws) {
  ExpectSamplesDraw(renderer, kFsPointCodes,
                    {quolAffiliationFriend, quolAffiliationHostile, quolAffiliationNeutral, quolAffiliationUnknown});
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  // The width of 100 is what the circle's expected size at the end of this test rests on.
  bounds->PutCoords(-50, -25, 50, 25);
  ITacticalElementPtr sample;
  // The point lies off the origin, so a sample left at a default place would fail the coordinate
  // checks below. The assertion stops the test on failure, because the sample is used at once.
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonPlatoon, c2generaltest::DefinitionOf(renderer, L"PCS---"),
                      bounds, Point(3, 4), VARIANT_TRUE, &sample));
  CComBSTR id;
  sample->get_MessageString(&id);
  // The whole id is compared here: the platoon echelon appears as D at position 11, one dash after
  // the code.
  EXPECT_STREQ(L"GFFPPCS----D--X", id);
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  const c2generaltest::XY at = CoordsOf(IPointPtr(shape));
  // Compared without a tolerance, as the sample must stand exactly on the point that was passed
  // in.
  EXPECT_EQ(3, at.x);
  EXPECT_EQ(4, at.y);
  // A circle's sample is 0.3 W across on a map in the bounds' reference.
  ITacticalElementPtr circle;
  IConstructTacticalElementPtr(renderer)->ReturnSampleElement(quolAffiliationFriend, quolEchelonNull,
                                                              c2generaltest::DefinitionOf(renderer, L"ACSC--"), bounds,
                                                              Point(0, 0), VARIANT_FALSE, &circle);
  // The circle gets no sizes from the test, so the sample must bring its own. With W = 100 it is
  // 0.3 * 100 = 30 across, which about the origin gives -15 to 15 both ways.
  const Built built = Build(renderer, circle, 2, 1.5);
  ExpectBox({-15, -15, 15, 15}, EnvelopeOf(built.set.Geometry(0)), 1e-6);
}

TEST_F(FSPointsChange1FamilyTest, TheAllGraphicsRendererDispatchesToIt) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  const std::vector<std::wstring> union_ = c2generaltest::CatalogueCodes(all);
  for (const std::wstring& code : kFsPointCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    // Uses the sized element, unlike the acceptance test, because here the graphic is really drawn
    // and a bare id and point would lack the radius or ranges.
    ExpectDrawnThrough(all, Sized(IdFor(code)), CLSID_FSPointsChange1);
  }
}

}  // namespace
}  // namespace c2gmtest
