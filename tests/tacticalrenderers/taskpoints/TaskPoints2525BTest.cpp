// The task points: the family (identity, catalogue, acceptance and refusal with their status, samples, the
// all-graphics renderer), and destroy, neutralize and interdict by hand-computed geometry in sizes about the
// point, dashes by code and status, the labels' anchors, affiliation colours and pixels.
#include <algorithm>
#include <cmath>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

// Symbol size and text size as passed to Build. They differ on purpose of the checks: lines and
// label anchors scale with kS, line spacing and text height with kT, so mixing them up shows in
// the numbers.
constexpr double kS = 2, kT = 1;
// The order matters: it is compared with the catalogue's own order, and its indexes select the
// expected names and paths in IdentityAndCatalogue.
const std::vector<std::wstring> kCodes = {L"D-----", L"I-----", L"N-----"};

class TaskPointsTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    // The base SetUp has to run first, so that whatever it prepares is in place when the renderer
    // is requested.
    points = Renderer(CLSID_TaskPoints2525B);
  }
  // Builds a 15-character identifier from a six-character code: IdFor(L"I-----", L'H', L'A') gives
  // GHTAI----------.
  static std::wstring IdFor(const std::wstring& code, wchar_t affiliation = L'F', wchar_t status = L'P') {
    return std::wstring(L"G") + affiliation + L"T" + status + code + L"-----";
  }
  // The point's x and y differ, so swapped coordinates would fail, and the three non-empty texts
  // are distinct, so a label can be found by its content.
  Built Draw(const std::wstring& id, const Texts& texts = {L"NAME", L"", L"DTG", L"LOC"}) {
    return Build(points, Element(id, IGeometryPtr(Point(10, 20)), texts), kS, kT, true);
  }
  ICacheRendererPtr points;
};

TEST_F(TaskPointsTest, IdentityAndCatalogue) {
  EXPECT_EQ(kCodes, CatalogueCodes(points));
  CComBSTR name, description, progId;
  points->get_Name(&name);
  points->get_Description(&description);
  IProgIDPtr(points)->get_ProgID(&progId);
  EXPECT_STREQ(L"Task Point Graphics (2525B)", name);
  EXPECT_STREQ(L"Task point graphics.  Compliant with 2525B", description);
  EXPECT_STREQ(L"vexoMarvenn.TaskPoints2525B", progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(points.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_TaskPoints2525B, clsid);
  CComQIPtr<ISupportErrorInfo> errors(points.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_ITaskPoints2525B));
  // S_FALSE is the regular answer for an interface without rich error information; the family
  // claims it for its own interface and not for ICacheRenderer.
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  const wchar_t* names[] = {L"2.X.1.9", L"2.X.1.13", L"2.X.1.15"};
  const wchar_t* paths[] = {L"Tasks/Destroy", L"Tasks/Interdict", L"Tasks/Neutralize"};
  for (size_t i = 0; i < kCodes.size(); ++i) {
    IGraphicDefPtr row = DefinitionOf(points, kCodes[i]);
    CComBSTR rowName, hierarchy;
    row->get_Name(&rowName);
    row->get_Hierarchy(&hierarchy);
    EXPECT_STREQ(names[i], rowName);
    EXPECT_STREQ(paths[i], hierarchy);
    SHORT type = 0;
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    EXPECT_EQ(vexoGeometryPoint, type);
  }
}

TEST_F(TaskPointsTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Scheme, category, and the code one letter off refused; hostile and anticipated accepted.
    ExpectCodeAcceptance(points, IdFor(code), IGeometryPtr(Point(1, 2)), IGeometryPtr(Polyline({{0, 0}, {10, 0}})),
                         {{0, L'S'}, {2, L'G'}, {5, L'X'}}, {IdFor(code, L'H', L'A')});
  }
  // A task line's code, and a point code of another family.
  ExpectRefused(points, {L"GFTPB----------", L"GFOPED-----F--X"}, IGeometryPtr(Point(1, 2)));
}

TEST_F(TaskPointsTest, SamplesDrawAndReachTheAllGraphicsRenderer) {
  ExpectSamplesDraw(points, kCodes, {quolAffiliationFriend, quolAffiliationHostile, quolAffiliationNeutral});
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  ITacticalElementPtr sample;
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(points)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonNull, DefinitionOf(points, L"I-----"), bounds, Point(3, 4),
                      VARIANT_TRUE, &sample));
  CComBSTR id;
  sample->get_MessageString(&id);
  // The first ten characters hold everything up to the end of the code; the rest of the identifier
  // is left out of the comparison.
  EXPECT_EQ(std::wstring(L"GFTPI-----"), std::wstring(id).substr(0, 10));
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  // Starting at -1 makes the check fail if get_Z writes nothing; a NaN would fail too, since it
  // equals no number.
  double z = -1;
  IPointPtr(shape)->get_Z(&z);
  EXPECT_EQ(0, z);
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  // The trailing underscore is needed because union is a keyword. The loop looks for membership,
  // not equality, as this catalogue also holds codes of other families.
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    ExpectDrawnThrough(all, Element(IdFor(code), IGeometryPtr(Point(1, 2))), CLSID_TaskPoints2525B);
  }
}

// The two crossing lines, 3 sizes either side of the point (10, 20).
const Part kRising{{10 + 3 * kS * 0.8660254, 20 + 3 * kS * 0.5}, {10 - 3 * kS * 0.8660254, 20 - 3 * kS * 0.5}};
// The factors are the cosine and sine of 30 degrees. With 3 * kS = 6 the rising line runs from
// about (15.196, 23) to (4.804, 17), this one from (4.804, 23) to (15.196, 17). The cosine is
// rounded to seven decimals, which is why comparisons with these parts allow 1e-5.
const Part kFalling{{10 - 3 * kS * 0.8660254, 20 + 3 * kS * 0.5}, {10 + 3 * kS * 0.8660254, 20 - 3 * kS * 0.5}};

TEST_F(TaskPointsTest, DestroyAndNeutralize) {
  for (wchar_t status : {L'P', L'A'}) {
    const Built destroy = Draw(IdFor(L"D-----", L'F', status)), neutralize = Draw(IdFor(L"N-----", L'F', status));
    for (const Built* built : {&destroy, &neutralize}) {
      ASSERT_EQ(S_OK, built->result);
      ExpectParts({kRising}, built->set.Geometry(0), 1e-5);
      ExpectParts({kFalling}, built->set.Geometry(1), 1e-5);
      // Dashed for status P as well, where interdict is solid, so here the dash comes from the
      // code.
      EXPECT_TRUE(Dashed(built->set, 0));
    }
    // Destroy's second line dashed, neutralize's solid, whatever the status.
    EXPECT_TRUE(Dashed(destroy.set, 1));
    EXPECT_FALSE(Dashed(neutralize.set, 1));
  }
}

TEST_F(TaskPointsTest, Interdict) {
  const Built interdict = Draw(IdFor(L"I-----"));
  ASSERT_EQ(S_OK, interdict.result);
  // Both lines are parts of one geometry. The horizontal one reaches 3 sizes either way, from 10 +
  // 6 = 16 to 10 - 6 = 4.
  ExpectParts({kRising, {{16, 20}, {4, 20}}}, interdict.set.Geometry(0), 1e-5);
  // The heads at the 30-degree end (arms 0.5 sizes) and at the east end (0.75 sizes), arms 30 degrees off.
  const Part diagonal = VerticesOf(interdict.set.Geometry(1));
  // A head is one path of arm end, tip, arm end, so the tip is the middle vertex.
  ASSERT_EQ(3u, diagonal.size());
  EXPECT_NEAR(kRising[0].x, diagonal[1].x, 1e-5);
  EXPECT_NEAR(kRising[0].y, diagonal[1].y, 1e-5);
  // An arm of 0.75 sizes is 1.5 long; 30 degrees off the line it goes back by about 1.299 and
  // sideways by 0.75, ending at (14.701, 19.25) and (14.701, 20.75).
  ExpectParts({{{16 - 1.5 * 0.8660254, 20 - 0.75}, {16, 20}, {16 - 1.5 * 0.8660254, 20 + 0.75}}},
              interdict.set.Geometry(2), 1e-5);
  // Half a size of 2 gives an arm length of 1. Both points come from the built geometry and not
  // from the rounded cosine, so the tolerance can be tight.
  for (const XY arm : {diagonal[0], diagonal[2]})
    EXPECT_NEAR(1, std::hypot(arm.x - diagonal[1].x, arm.y - diagonal[1].y), 1e-9);
  for (LONG i = 0; i < 3; ++i) EXPECT_FALSE(Dashed(interdict.set, i));
  const Built planned = Draw(IdFor(L"I-----", L'F', L'A'));
  // Status A dashes the heads too, not just the geometry with the lines.
  for (LONG i = 0; i < 3; ++i) EXPECT_TRUE(Dashed(planned.set, i));
  // A lower-case identifier still dispatches by its code.
  const Built lower = Draw(L"gftpi----------");
  ExpectParts({kRising, {{16, 20}, {4, 20}}}, lower.set.Geometry(0), 1e-5);
}

TEST_F(TaskPointsTest, Labels) {
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    const Built built = Draw(IdFor(code));
    const PlacedText name = TextOf(built.texts, L"NAME"), location = TextOf(built.texts, L"LOC"),
                     dtg = TextOf(built.texts, L"DTG");
    // The anchors lie 3.1 sizes from the point, just beyond the line ends at 3. The name starts at
    // (16.2, 22) and runs right, the date group ends at (3.8, 22), and the location sits one line
    // lower at 22 - 1.1 = 20.9.
    EXPECT_NEAR(10 + 3.1 * kS, name.x, 1e-9);
    EXPECT_NEAR(20 + 1.0 * kS, name.y, 1e-9);
    EXPECT_EQ(quolTextJustifyLeft, name.justify);
    EXPECT_NEAR(name.x, location.x, 1e-9);
    EXPECT_NEAR(name.y - 1.1 * kT, location.y, 1e-9);
    EXPECT_NEAR(10 - 3.1 * kS, dtg.x, 1e-9);
    EXPECT_NEAR(20 + 1.0 * kS, dtg.y, 1e-9);
    EXPECT_EQ(quolTextJustifyRight, dtg.justify);
    EXPECT_NEAR(kT, dtg.height, 1e-9);
  }
  // Without a name the location takes its line.
  const Built noName = Draw(IdFor(L"D-----"), {L"", L"", L"", L"LOC"});
  // The location moves up from 20.9 to 22, so an empty name leaves no gap.
  EXPECT_NEAR(20 + 1.0 * kS, TextOf(noName.texts, L"LOC").y, 1e-9);
  EXPECT_EQ(0u, CountOf(noName.texts, L"DTG"));
}

TEST_F(TaskPointsTest, ByPixels) {
  const COLORREF red = RGB(255, 128, 128);
  // At size 10 around the origin the lines reach 30 units. The last argument switches the
  // affiliation colour on here and off in the second build below, which is otherwise the same.
  const Built interdict =
      Build(points, Element(IdFor(L"I-----", L'H'), IGeometryPtr(Point(0, 0)), {L"N"}), 10, 4, false, true);
  Picture(interdict, -50, -50, 50, 50, "task-point-interdict");
  EXPECT_TRUE(Near(29, 0, red));     // the horizontal line's east end
  EXPECT_TRUE(Near(-29, 0, red));
  // On a 30-degree slope, 20 units left means about 11.55 down.
  EXPECT_TRUE(Near(-20, -11.5, red));  // on the diagonal
  // Straight above the point there is neither a line nor a label, so a stray stroke would show
  // here.
  EXPECT_TRUE(Blank(0, 25));
  const Built black =
      Build(points, Element(IdFor(L"I-----", L'H'), IGeometryPtr(Point(0, 0)), {L"N"}), 10, 4, false, false);
  Picture(black, -50, -50, 50, 50, "task-point-interdict-black");
  EXPECT_TRUE(Near(-29, 0, RGB(0, 0, 0)));
  // Tested at the same spot as the black check, so a tolerance wide enough to match both colours
  // would be noticed.
  EXPECT_FALSE(Near(-29, 0, red));
}

}  // namespace
}  // namespace c2generaltest
