// Groups: their billboards drawn first in one billboard pass, settings, orientation, material and name handed
// down, children moved with the group, found by UID, and owned.
#include "scene3d/renderables/RenderBillboard.h"
#include "scene3d/renderables/RenderEllipsoid.h"
#include "scene3d/renderables/RenderGroup.h"
#include "scene3d/renderables/RenderLine.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

using halvo::Geopunctus;
using halvo::RenderBillboard;
using halvo::RenderEllipsoid;
using halvo::RenderGroup;
using halvo::RenderLine;
using halvo::RenderMaterial;

// Both colours are set alike, so a vertex has the same colour whichever of the two it is drawn
// with and can be traced to its renderable.
RenderMaterial Coloured(float r, float g, float b) {
  RenderMaterial m;
  m.SetColor1RGB(r, g, b);
  m.SetColor2RGB(r, g, b);
  return m;
}

// Adds one to the caller's counter when it is destroyed, which lets a test see the group delete a
// child it holds only by a base class pointer.
class CountedBillboard : public RenderBillboard {
 public:
  explicit CountedBillboard(int* deleted) : RenderBillboard(1), m_deleted(deleted) {}
  ~CountedBillboard() override { ++*m_deleted; }

 private:
  int* m_deleted;
};

class RenderGroupTest : public RenderTest {
 protected:
  // The ellipsoid and the billboard stand side by side, 0.01 degrees east and west of the origin,
  // with the line well away from both. The ellipsoid is added before the billboard, so drawing in
  // order of addition would put the billboard second. The group owns all three from AddGraphic on;
  // the fixture's pointers are for looking only and dangle once the group clears its children.
  void SetUp() override {
    RenderTest::SetUp();
    group = std::make_unique<RenderGroup>(40);
    ellipsoid = new RenderEllipsoid(1);
    ellipsoid->SetOption(RenderEllipsoid::kFillOnly);
    ellipsoid->SetCentroidLocation(Geopunctus(0, 0.01f, 0), false);
    ellipsoid->SetSize(0.005f, 0.005f, 0.005f);
    ellipsoid->SetCalloutLocation(Geopunctus(0.5f, 0.5f, 100));
    billboard = new CountedBillboard(&deleted);
    billboard->SetCentroidLocation(Geopunctus(0, -0.01f, 0), false);
    billboard->SetSize(0.005f, 0.005f);
    billboard->SetUID(CComBSTR(L"B"));
    line = new RenderLine(1);
    line->AddGeographicLocation(0.1f, 0.1f, 0);
    line->AddGeographicLocation(0.2f, 0.2f, 0);
    // The centroid is put at the line's own centre without moving its points, so a later move of
    // the group starts from a matching centroid.
    line->SetCentroidLocation(line->GetGeoCentre(), false);
    line->SetUID(nullptr);
    group->AddGraphic(ellipsoid);
    group->AddGraphic(billboard);
    group->AddGraphic(line);
  }
  std::unique_ptr<RenderGroup> group;
  RenderEllipsoid* ellipsoid = nullptr;
  CountedBillboard* billboard = nullptr;
  RenderLine* line = nullptr;
  int deleted = 0;
};

TEST_F(RenderGroupTest, BillboardsAddedLaterAreDrawnFirst) {
  // The group's material goes first because setting it overwrites that of every child; set last,
  // it would turn all of them green.
  group->SetRenderMaterial(Coloured(0, 1, 0));
  billboard->SetRenderMaterial(Coloured(1, 0, 0));
  ellipsoid->SetRenderMaterial(Coloured(0, 0, 1));
  const auto primitives = Feedback([&] { group->Render(View()); });
  ASSERT_FALSE(primitives.empty());
  EXPECT_FLOAT_EQ(1, primitives.front().vertices.front().colour[0]);
  // The starting values would satisfy the order check even if nothing blue were drawn, so the
  // final check that firstBlue lies inside the list is needed too.
  size_t lastRed = 0, firstBlue = primitives.size();
  for (size_t i = 0; i < primitives.size(); ++i) {
    const auto& c = primitives[i].vertices.front().colour;
    if (c[0] == 1 && c[1] == 0 && c[2] == 0) lastRed = i;
    if (c[0] == 0 && c[1] == 0 && c[2] == 1) firstBlue = std::min(firstBlue, i);
  }
  EXPECT_LT(lastRed, firstBlue);
  EXPECT_LT(firstBlue, primitives.size());
}

TEST_F(RenderGroupTest, ChildrenTakeTheGroupsNameMaterialAndSettings) {
  // The children were built with the name 1 and take 40 merely by being added. A later change of
  // the group's name or material reaches them at once.
  EXPECT_EQ(40u, billboard->GetGLName());
  EXPECT_EQ(40u, ellipsoid->GetGLName());
  group->SetGLName(41);
  EXPECT_EQ(41u, line->GetGLName());
  group->SetRenderMaterial(Coloured(0, 1, 0));
  float r, g, b;
  billboard->GetRenderMaterial().GetColor1RGB(&r, &g, &b);
  EXPECT_EQ(1, g);
  group->SetSelected(true);
  group->SetSelectOutline();
  group->SetAlpha(0.5f);
  group->SetVisible(false);
  // Selection, outline, alpha and visibility are looked at in the children only after this call,
  // which hands them down.
  group->CascadeGraphicProperties();
  EXPECT_TRUE(line->GetSelected());
  EXPECT_TRUE(ellipsoid->GetSelectOutline());
  EXPECT_EQ(0.5f, billboard->GetAlpha());
  EXPECT_FALSE(billboard->GetVisible());
  EXPECT_TRUE(Feedback([&] { group->Render(View()); }).empty());
}

// Each call turns the children by 30 more, so two calls bring them from 0 to 60, while the group
// keeps the last value, 30. Repeating a call with the same heading is therefore not harmless to
// the children.
TEST_F(RenderGroupTest, TheGroupsHeadingIsAddedToEveryChilds) {
  group->SetHeading(30, false);
  group->SetHeading(30, false);
  float heading, pitch, roll;
  group->QueryOrientation(&heading, &pitch, &roll);
  EXPECT_EQ(30, heading);
  billboard->QueryOrientation(&heading, &pitch, &roll);
  EXPECT_EQ(60, heading);
  line->QueryOrientation(&heading, &pitch, &roll);
  EXPECT_EQ(60, heading);
}

TEST_F(RenderGroupTest, MovingTheGroupMovesChildrenPointsAndCallouts) {
  group->SetThresholdElevation(50);
  // With false the group is only placed and its children stay where they are. The next call, with
  // true, moves them by the difference of one degree of latitude: the callout goes from 0.5 to 1.5
  // and the line's ends from 0.1 and 0.2 to 1.1 and 1.2.
  group->SetCentroidLocation(Geopunctus(0, 0, 0), false);
  group->SetCentroidLocation(Geopunctus(1, 0, 0), true);
  EXPECT_NEAR(1, billboard->GetCentroidLocation().GetLat(), 1e-6);
  EXPECT_NEAR(-0.01f, billboard->GetCentroidLocation().GetLon(), 1e-6);
  EXPECT_NEAR(1.5f, ellipsoid->GetCalloutLocation().GetLat(), 1e-6);
  EXPECT_NEAR(1.1f, line->GetFirstPoint().GetLat(), 1e-5);
  EXPECT_NEAR(1.2f, line->GetLastPoint().GetLat(), 1e-5);
  EXPECT_EQ(50, billboard->GetThresholdElevation());
  EXPECT_EQ(50, line->GetThresholdElevation());
}

// The search respects case, so "B" and "b" name two different children. A null UID can be searched
// for as well and finds the line, whose UID was set to null.
TEST_F(RenderGroupTest, ChildrenAreFoundByTheirExactUID) {
  ellipsoid->SetUID(CComBSTR(L"b"));
  EXPECT_EQ(billboard, group->FindGraphic(CComBSTR(L"B")));
  EXPECT_EQ(ellipsoid, group->FindGraphic(CComBSTR(L"b")));
  EXPECT_EQ(line, group->FindGraphic(CComBSTR()));
  EXPECT_EQ(nullptr, group->FindGraphic(CComBSTR(L"")));
}

// Clearing deletes the first billboard, and destroying the group deletes the one added afterwards,
// which makes two. The fixture's child pointers are dangling after the clear.
TEST_F(RenderGroupTest, TheGroupOwnsItsChildren) {
  group->ClearGraphics();
  EXPECT_EQ(1, deleted);
  EXPECT_TRUE(group->GetBillboardGraphics().empty());
  EXPECT_TRUE(group->GetOtherGraphics().empty());
  group->AddGraphic(new CountedBillboard(&deleted));
  group.reset();
  EXPECT_EQ(2, deleted);
}

TEST_F(RenderGroupTest, PickingASelectedAsGroupChildReportsTheGroup) {
  const auto w = WindowOfGeo(0, -0.01f, 0);
  const auto names = Pick([&] { group->Render(View()); }, static_cast<int>(w[0]), static_cast<int>(w[1]));
  // The loop below would pass on an empty list, so a hit has to be established first. The name
  // found is 40, not the billboard's own 1, because it took the group's when added.
  ASSERT_FALSE(names.empty());
  for (GLuint name : names) EXPECT_EQ(40u, name);
}

}  // namespace
}  // namespace scene3dtest
