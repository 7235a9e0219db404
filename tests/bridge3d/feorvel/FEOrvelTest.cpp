// The force-element bridge with real core layers on a real globe display: a group per layer with a billboard
// per element at its place, one picture per image key, the layer's transparency at the next frame, the table
// of contents (hidden group layers, deleted and cleared layers) and the refusals of missing outputs.
#include "tests/bridge3d/feorvel/FEOrvelTestSupport.h"

#include <map>
#include <set>

#include "host/carto/CartoClassIds.h"
#include "host/carto/LayerInterfaces.h"
#include "host/data/DataInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/gdi/Gdi.h"
#include "bridge3d/feorvel/FEImageTable.h"
#include "tests/support/TestDisplay.h"

namespace feorveltest {
namespace {

using layertest::Create;
using layertest::FilterEchelon;
using layertest::UnitSpec;

const std::vector<UnitSpec> kThreeUnits = {{kWest, kSouth, L"SFGPUCI----D---", L"A Company"},
                                           {kWest + 0.1, kSouth + 0.04, L"SHGPUCA----E---", L"Enemy Tank"},
                                           {kWest + 0.05, kSouth + 0.02, L"SFGPUCI----D---", L"B Company"}};

// A mark among the handles the platform gives out, which only grow.
HBITMAP HandleMark() {
  const HBITMAP mark = CreateCompatibleBitmap(0, 1, 1);
  DeleteObject(mark);
  return mark;
}

// The bitmaps made since the mark and still alive.
std::set<HBITMAP> BitmapsAliveSince(HBITMAP mark) {
  std::set<HBITMAP> alive;
  for (HBITMAP handle = mark + 1, end = HandleMark(); handle < end; ++handle)
    if (GetObjectType(handle) == static_cast<DWORD>(OBJ_BITMAP)) alive.insert(handle);
  return alive;
}

// The bitmap of the texture a member's material draws.
HBITMAP TextureBitmapOf(IGraphic3D* member) {
  CComPtr<IMaterial3D> material;
  member->get_Material(&material);
  CComPtr<ITexture3D> texture;
  if (CComQIPtr<ITextureMaterial3D> textured{material}) textured->get_Texture(&texture);
  OLE_HANDLE bitmap = 0;
  if (texture) texture->get_BitmapHandle(&bitmap);
  return static_cast<HBITMAP>(bitmap);
}

// The hostile tank's billboard, larger than the layer's, shows its picture alone: its labels stand on a
// billboard of the layer's size beside it, of the same UID and place.
TEST_F(FEOrvelTest, ALayerBecomesOneGroupWithABillboardPerElementAtItsPlaceAndOnePicturePerKey) {
  CComPtr<ILayer> layer = UnitsLayer(kThreeUnits);
  EXPECT_EQ(VARIANT_FALSE, Present(layer));
  ASSERT_EQ(S_OK, bridge->AddForceElementLayer(layer));
  EXPECT_EQ(VARIANT_TRUE, Present(layer));
  std::vector<CComPtr<IGraphic3D>> members = MembersOf(layer);
  ASSERT_EQ(4u, members.size()) << "a billboard per element, and one of the hostile tank's labels";
  std::map<std::wstring, std::vector<CComPtr<IGraphic3D>>> byUid;
  for (const CComPtr<IGraphic3D>& member : members) {
    CComBSTR uid;
    member->get_UID(&uid);
    byUid[std::wstring(uid)].push_back(member);
  }
  ASSERT_EQ(3u, byUid.size());
  std::set<HBITMAP> pictures;
  for (const auto& [uid, billboards] : byUid) pictures.insert(TextureBitmapOf(billboards[0]));
  EXPECT_EQ(2u, pictures.size()) << "two friendly companies share one picture";
  EXPECT_EQ(0u, pictures.count(HBITMAP{}));
  std::vector<std::pair<double, double>> places;
  for (const auto& [uid, billboards] : byUid) {
    CComPtr<IPoint> centroid;
    billboards[0]->get_Centroid(&centroid);
    double x = 0, y = 0;
    centroid->QueryCoords(&x, &y);
    places.emplace_back(x, y);
    // A picture holds its frame with half a size above and below: a friendly frame's, 1 high, two sizes (the
    // layer's billboard); the hostile diamond's, 1.44 high, 2.44.
    const bool hostile = y > kSouth + 0.03;  // the enemy tank
    ASSERT_EQ(hostile ? 2u : 1u, billboards.size()) << "the labels of the larger billboard alone apart";
    for (size_t i = 0; i < billboards.size(); ++i) {
      const CComPtr<IGraphic3D>& member = billboards[i];
      CComQIPtr<ILabeledBillboard3D> billboard(member);
      ASSERT_TRUE(billboard);
      CComPtr<IPoint> at;
      member->get_Centroid(&at);
      double atX = 0, atY = 0;
      at->QueryCoords(&atX, &atY);
      EXPECT_EQ(x, atX);
      EXPECT_EQ(y, atY);
      EXPECT_EQ(255, TransparencyOf(member));
      double width = 0, height = 0;
      CComQIPtr<IBillboard3D>(member)->QuerySize(&width, &height);
      const bool picture = i == 0;
      EXPECT_NEAR(0.03 * 0.01 * (hostile && picture ? 1.22 : 1.0), height, 1e-6) << "absolute layer size times 0.03";
      CComPtr<IArray> labels;
      billboard->get_Labels(&labels);
      LONG labelCount = 0;
      labels->get_Count(&labelCount);
      if (hostile && picture) EXPECT_EQ(0, labelCount) << "its labels stand beside it";
      else EXPECT_GE(labelCount, 1) << "the name as label T";
    }
    EXPECT_NE(nullptr, bridgeObject->LookupFeature(uid).p) << "the feature table knows its feature";
  }
  for (const UnitSpec& unit : kThreeUnits)
    EXPECT_NE(places.end(), std::find_if(places.begin(), places.end(), [&](const auto& p) {
                return std::abs(p.first - unit.x) < 1e-9 && std::abs(p.second - unit.y) < 1e-9;
              }));
  ASSERT_EQ(S_OK, bridge->ClearLayer(CComBSTR(UidOf(layer).c_str())));
  EXPECT_EQ(VARIANT_FALSE, Present(layer));
}

// The side of the picture a layer's billboard shows.
LONG PictureSideOf(IGraphic3D* member) {
  const HBITMAP bitmap = TextureBitmapOf(member);
  BITMAP header{};
  return bitmap && GetObjectW(bitmap, sizeof(header), &header) ? header.bmWidth : 0;
}

// Each symbol's picture is kept once, by the texture its billboards share, and goes with the scene's contents.
TEST_F(FEOrvelTest, EachPictureIsKeptOnceByItsTexture) {
  CComPtr<ILayer> layer = UnitsLayer(kThreeUnits);
  const HBITMAP mark = HandleMark();
  ASSERT_EQ(S_OK, bridge->AddForceElementLayer(layer));
  std::set<HBITMAP> pictures;
  for (const CComPtr<IGraphic3D>& member : MembersOf(layer)) pictures.insert(TextureBitmapOf(member));
  EXPECT_EQ(3u, pictures.size()) << "the two symbols' and the blank one of the hostile tank's labels alone";
  EXPECT_EQ(pictures, BitmapsAliveSince(mark)) << "a bitmap for each of the three pictures and no other";
  ASSERT_EQ(S_OK, scene->ClearLayers());
  for (HBITMAP picture : pictures) EXPECT_EQ(0u, GetObjectType(picture)) << "the pictures go with the contents";
}

// Billboards that keep their size on the screen (a ratio of the view's height, 256 pixels here) show pictures
// drawn at the whole pixels that hold them as shown, at most the layer's image size; a layer sized in globe
// units, whose billboards grow as the camera comes close, keeps its image size.
TEST_F(FEOrvelTest, APictureIsDrawnAsLargeAsItsBillboardIsShown) {
  struct Case {
    const wchar_t* symbolId;
    double size;
    bool ratio;
    LONG side;
  } cases[] = {
      {L"SFGPUCI----D---", 0.05, true, 24},    // 23.04 pixels high
      {L"SHGPUCA----E---", 0.1, true, 57},     // 56.2 pixels: a hostile diamond's picture is 1.22 times as high
      {L"SFGPUCA----E---", 0.12, true, 56},    // 55.3 pixels
      {L"SNGPUCR----D---", 1.0, true, 128},    // 460 pixels: the image size
      {L"SUGPUCF----D---", 0.01, false, 128},  // sized in globe units
  };
  int made = 0;
  for (const Case& c : cases) {
    const std::wstring name = L"units" + std::to_wstring(++made);
    CComPtr<ILayer> layer = UnitsLayer({{kWest, kSouth, c.symbolId, L"A"}}, name.c_str());
    CComQIPtr<IForceElementLayer> force(layer);
    force->put_SizeIsRatio(c.ratio ? VARIANT_TRUE : VARIANT_FALSE);
    force->put_Size(c.size);
    ASSERT_EQ(S_OK, bridge->AddForceElementLayer(layer));
    // The first billboard shows the picture; a frame larger than a friendly's has its name beside it on one
    // of labels alone.
    std::vector<CComPtr<IGraphic3D>> members = MembersOf(layer);
    ASSERT_EQ(std::wstring(c.symbolId).substr(0, 2) == L"SF" ? 1u : 2u, members.size()) << c.symbolId;
    EXPECT_EQ(c.side, PictureSideOf(members[0])) << c.symbolId << " at " << c.size;
    ASSERT_EQ(S_OK, bridge->ClearLayer(CComBSTR(UidOf(layer).c_str())));
  }
}

TEST_F(FEOrvelTest, ATransparencyChangeReachesTheGroupAtTheNextFrame) {
  CComPtr<ILayer> layer = UnitsLayer(kThreeUnits);
  ASSERT_EQ(S_OK, bridge->AddForceElementLayer(layer));
  ASSERT_EQ(S_OK, CComQIPtr<ILayerEffects>(layer)->put_Transparency(50));
  EXPECT_EQ(255, TransparencyOf(MembersOf(layer)[0]));
  Frame();
  EXPECT_EQ(127, TransparencyOf(GroupOf(layer)));
  for (const CComPtr<IGraphic3D>& member : MembersOf(layer)) EXPECT_EQ(127, TransparencyOf(member));
  ASSERT_EQ(S_OK, CComQIPtr<ILayerEffects>(layer)->put_Transparency(52));
  Frame();
  EXPECT_EQ(127, TransparencyOf(MembersOf(layer)[0])) << "a move of 2 points is not applied";
}

// The filter shows and hides a unit's billboards alike (the hostile tank's picture and its labels beside it),
// and sizes them as the layer's size would: the tank's picture 1.22 times its labels'.
TEST_F(FEOrvelTest, TheEchelonFilterDecidesVisibilityAndSizeEveryEighthFrame) {
  CComPtr<ILayer> layer = UnitsLayer(kThreeUnits);
  ASSERT_EQ(S_OK, bridge->AddForceElementLayer(layer));
  // The units shown, each with all its billboards.
  auto shown = [&]() {
    std::map<std::wstring, std::set<VARIANT_BOOL>> states;
    for (const CComPtr<IGraphic3D>& member : MembersOf(layer)) {
      CComBSTR uid;
      member->get_UID(&uid);
      states[std::wstring(uid)].insert(VisibleOf(member));
    }
    int units = 0;
    for (const auto& [uid, seen] : states) {
      EXPECT_EQ(1u, seen.size()) << "the billboards of a unit shown alike";
      units += static_cast<int>(seen.count(VARIANT_TRUE));
    }
    return units;
  };
  EXPECT_EQ(3, shown());
  FilterEchelon(layer, L"D", 10);
  Frame();  // the first frame runs the step
  EXPECT_EQ(2, shown()) << "the tank company (E) is filtered out";
  for (const CComPtr<IGraphic3D>& member : MembersOf(layer)) {
    if (VisibleOf(member) != VARIANT_TRUE) continue;
    double height = 0;
    CComQIPtr<IBillboard3D>(member)->get_YSize(&height);
    EXPECT_DOUBLE_EQ(0.3, height) << "the filter's size times 0.03";
  }
  FilterEchelon(layer, L"E", 10);
  for (int frame = 2; frame <= 8; ++frame) {
    Frame();
    EXPECT_EQ(2, shown()) << "frame " << frame << " skips the step";
  }
  Frame();
  EXPECT_EQ(1, shown()) << "the ninth frame runs it again";
  std::vector<double> heights;
  for (const CComPtr<IGraphic3D>& member : MembersOf(layer)) {
    if (VisibleOf(member) != VARIANT_TRUE) continue;
    double height = 0;
    CComQIPtr<IBillboard3D>(member)->get_YSize(&height);
    heights.push_back(height);
  }
  ASSERT_EQ(2u, heights.size());
  EXPECT_NEAR(1.22 * 0.3, heights[0], 1e-6) << "the tank's picture, its share of the filter's size";
  EXPECT_NEAR(0.3, heights[1], 1e-9) << "its labels, the filter's size";
}

TEST_F(FEOrvelTest, AFeatureWithASensorRadiusGetsASphereOfItsColourAboutItsBillboard) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(gdbtest::Kind::GeoPackage, L"sensors");
  CComPtr<IFeatureClass> sensors = MakeFeatureClass(
      workspace, L"sensors", vexoGeometryPoint, false,
      {{L"NAME", vexoFieldTypeString, 40}, {L"Symbol_ID", vexoFieldTypeString, 15},
       {L"SenRadius", vexoFieldTypeDouble}, {L"SenColorR", vexoFieldTypeString, 8},
       {L"SenColorG", vexoFieldTypeString, 8}, {L"SenColorA", vexoFieldTypeString, 8}});
  struct Row {
    double latitude;
    double radius;
    const wchar_t* red;
    const wchar_t* alpha;
  };
  // At the equator 111132.874205 m is a degree of longitude: a sphere 2 x 2 sin(0.5 degrees) across.
  for (const Row& row : {Row{0, 111132.874205, L"255", L"12abc"}, Row{0.5, 0, L"1", L"1"}, Row{1, -5, L"1", L"1"}})
    gdbtest::AddRow(CComQIPtr<ITable>(sensors),
                    {{L"NAME", CComVariant(L"S")}, {L"Symbol_ID", CComVariant(L"SFGPUCI----D---")},
                     {L"SenRadius", CComVariant(row.radius)}, {L"SenColorR", CComVariant(row.red)},
                     {L"SenColorG", CComVariant(L"abc")}, {L"SenColorA", CComVariant(row.alpha)}},
                    gdbtest::MakeShape(CLSID_Point, {{{0, row.latitude, 0}}}));
  CComPtr<ILayer> layer = ForceLayer(CLSID_ForceElementLayer, HostLayer(sensors), 0.01);
  testsupport::TestDisplay drawn(200, 200, -1, -1, 2, 2);
  cartotest::DrawInto(MakeMap(-1, -1, 2, 2, 200, 200, {layer}), drawn);
  ASSERT_EQ(S_OK, bridge->AddForceElementLayer(layer));
  int spheres = 0;
  for (const CComPtr<IGraphic3D>& member : MembersOf(layer)) {
    CComPtr<IEllipsoid3D> sensor;
    CComQIPtr<IBillboard3D>(member)->get_SensorEllipsoid(&sensor);
    if (!sensor) continue;
    ++spheres;
    double x = 0, y = 0, z = 0;
    sensor->QuerySize(&x, &y, &z);
    EXPECT_NEAR(0.0349061, x, 1e-6);
    EXPECT_EQ(x, z);
    CComQIPtr<IGraphic3D> sphere(sensor);
    EXPECT_EQ(12, TransparencyOf(sphere)) << "SenColorA's leading digits";
    CComPtr<IPoint> centre, place;
    sphere->get_Centroid(&centre);
    member->get_Centroid(&place);
    EXPECT_EQ(place.p, centre.p) << "the billboard's own point";
    CComPtr<IMaterial3D> material;
    sphere->get_Material(&material);
    CComPtr<IRgbColor> colour;
    CComQIPtr<ISimpleMaterial3D>(material)->get_Color(&colour);
    LONG red = -1, green = -1, blue = -1;
    colour->get_Red(&red);
    colour->get_Green(&green);
    colour->get_Blue(&blue);
    EXPECT_EQ(255, red);
    EXPECT_EQ(0, green) << "no digits";
    EXPECT_EQ(0, blue) << "no field";
  }
  EXPECT_EQ(1, spheres) << "radii of 0 and below make none";
}

TEST_F(FEOrvelTest, ALayerInAHiddenGroupLayerIsHiddenOnTheGlobeAndShownWithIt) {
  CComPtr<ILayer> layer = UnitsLayer(kThreeUnits);
  ASSERT_EQ(S_OK, bridge->AddForceElementLayer(layer));
  CComPtr<IGroupLayer> outer = Create<IGroupLayer>(CLSID_GroupLayer);
  CComPtr<IGroupLayer> inner = Create<IGroupLayer>(CLSID_GroupLayer);
  ASSERT_EQ(S_OK, inner->Add(layer));
  ASSERT_EQ(S_OK, outer->Add(CComQIPtr<ILayer>(inner)));
  ASSERT_EQ(S_OK, scene->AddLayer(CComQIPtr<ILayer>(outer)));  // the scene tells the bridge its contents changed
  EXPECT_EQ(VARIANT_TRUE, VisibleOf(MembersOf(layer)[0]));
  CComQIPtr<ILayer>(inner)->put_Visible(VARIANT_FALSE);
  ASSERT_EQ(S_OK, bridgeObject->ContentsChanged());
  for (const CComPtr<IGraphic3D>& member : MembersOf(layer)) EXPECT_EQ(VARIANT_FALSE, VisibleOf(member));
  EXPECT_FALSE(bridgeObject->LayerSettings().LookupParentVisibility(UidOf(layer)));
  ASSERT_EQ(S_OK, bridge->ToggleLayerVisibility(CComBSTR(UidOf(layer).c_str()), VARIANT_TRUE));
  EXPECT_EQ(VARIANT_FALSE, VisibleOf(GroupOf(layer))) << "switched on inside a hidden group: stays hidden";
  CComQIPtr<ILayer>(inner)->put_Visible(VARIANT_TRUE);
  ASSERT_EQ(S_OK, bridgeObject->ContentsChanged());
  for (const CComPtr<IGraphic3D>& member : MembersOf(layer)) EXPECT_EQ(VARIANT_TRUE, VisibleOf(member));
}

TEST_F(FEOrvelTest, ALayerDeletedFromTheSceneLeavesTheGlobeAlsoInsideAGroupLayer) {
  CComPtr<ILayer> plain = UnitsLayer(kThreeUnits, L"plain");
  CComPtr<ILayer> grouped = UnitsLayer(kThreeUnits, L"grouped");
  ASSERT_EQ(S_OK, bridge->AddForceElementLayer(plain));
  ASSERT_EQ(S_OK, bridge->AddForceElementLayer(grouped));
  CComPtr<IGroupLayer> group = Create<IGroupLayer>(CLSID_GroupLayer);
  ASSERT_EQ(S_OK, group->Add(grouped));
  ASSERT_EQ(S_OK, scene->AddLayer(plain));
  ASSERT_EQ(S_OK, scene->AddLayer(CComQIPtr<ILayer>(group)));
  ASSERT_EQ(S_OK, scene->DeleteLayer(plain));
  EXPECT_EQ(VARIANT_FALSE, Present(plain));
  EXPECT_EQ(VARIANT_TRUE, Present(grouped));
  ASSERT_EQ(S_OK, scene->DeleteLayer(CComQIPtr<ILayer>(group)));
  EXPECT_EQ(VARIANT_FALSE, Present(grouped)) << "a group layer's only child goes with it";
}

TEST_F(FEOrvelTest, ClearedContentsTearTheSceneDownAndEmptyThePictures) {
  CComPtr<ILayer> layer = UnitsLayer(kThreeUnits);
  ASSERT_EQ(S_OK, bridge->AddForceElementLayer(layer));
  CComPtr<ISceneManager3D> before = quolddd::HalvoManager::GetHalvoSceneManager();
  const HBITMAP picture = TextureBitmapOf(MembersOf(layer).at(0));
  ASSERT_EQ(S_OK, scene->ClearLayers());
  EXPECT_EQ(0u, GetObjectType(picture)) << "the pictures go with the contents";
  EXPECT_EQ(0u, bridgeObject->LayerCount());
  EXPECT_EQ(VARIANT_FALSE, Present(layer));
  EXPECT_NE(before.p, quolddd::HalvoManager::GetHalvoSceneManager().p) << "made afresh on the next use";
}

TEST_F(FEOrvelTest, ClearedLayersKeepTheirSettingsUntilTheBridgeGoes) {
  CComPtr<ILayer> layer = UnitsLayer(kThreeUnits);
  const std::wstring uid = UidOf(layer);
  auto references = [&] {
    layer.p->AddRef();
    return layer.p->Release();
  };
  const ULONG before = references();
  ASSERT_EQ(S_OK, bridge->AddForceElementLayer(layer));
  ASSERT_EQ(S_OK, bridge->ClearAllLayers());
  EXPECT_EQ(VARIANT_FALSE, Present(layer));
  {
    CComPtr<IUnknown> settings;
    EXPECT_EQ(S_OK, bridge->LookupLayerSettings(CComBSTR(uid.c_str()), &settings));
    EXPECT_TRUE(settings.IsEqualObject(layer)) << "the settings table keeps the layer";
  }
  EXPECT_GT(references(), before);
  CComQIPtr<IGlobeSink>(bridge)->UnSinkGlobeEvents();
  bridge.Release();
  bridgeObject = nullptr;
  EXPECT_EQ(before, references()) << "and lets go of it with the bridge";
}

TEST_F(FEOrvelTest, AskingWhetherALayerIsPresentDoesNotLoadThe3DLibrary) {
  quolddd::HalvoManager::UnInitHalvo();
  VARIANT_BOOL present = VARIANT_TRUE;
  EXPECT_EQ(S_OK, bridge->GetLayerPresent(CComBSTR(L"any"), &present));
  EXPECT_EQ(VARIANT_FALSE, present);
  EXPECT_FALSE(quolddd::HalvoManager::IsInitialized());
}

TEST_F(FEOrvelTest, ATrackedRectangleIsMeasuredInGlobeUnits) {
  CComQIPtr<IOrvelGL> tracking(bridge);
  ASSERT_EQ(S_OK, tracking->StartOrthographicTrackRectangle(20, 20));
  ASSERT_EQ(S_OK, tracking->UpdateOrthographicTrackRectangle(120, 70));
  double width = -1, height = -1;
  ASSERT_EQ(S_OK, tracking->FinishOrthographicTrackRectangle(120, 70, &width, &height));
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  EXPECT_NEAR(2.0, width / height, 0.2) << "100 by 50 pixels seen from straight above";
}

TEST_F(FEOrvelTest, MissingOutputsAreRefused) {
  EXPECT_EQ(E_POINTER, bridge->GetLayerPresent(CComBSTR(L"L"), nullptr));
  EXPECT_EQ(E_POINTER, bridge->GetGlobeScaleRatio(nullptr));
  EXPECT_EQ(E_POINTER, bridge->get_Settings(nullptr));
  EXPECT_EQ(E_POINTER, bridge->LookupLayerSettings(CComBSTR(L"L"), nullptr));
  CComQIPtr<IOrvelGL> tracking(bridge);
  double width = 0;
  EXPECT_EQ(E_POINTER, tracking->FinishOrthographicTrackRectangle(1, 1, &width, nullptr));
  EXPECT_EQ(E_POINTER, tracking->FinishOrthographicTrackRectangle(1, 1, nullptr, &width));
  double radius = 7;
  EXPECT_EQ(E_NOTIMPL, tracking->FinishTrackCircle(1, 1, &radius));
  EXPECT_EQ(7, radius);
  EXPECT_EQ(E_FAIL, bridge->ToggleLayerVisibility(nullptr, VARIANT_TRUE));
  EXPECT_EQ(E_FAIL, bridge->ToggleLayerVisibilityByLayer(nullptr, VARIANT_TRUE));
  EXPECT_EQ(E_FAIL, bridge->put_Settings(nullptr));
  EXPECT_EQ(E_FAIL, bridge->UpdateLayerSettings(nullptr));
  double ratio = -1;
  EXPECT_EQ(S_OK, bridge->GetGlobeScaleRatio(&ratio));
  EXPECT_GT(ratio, 0) << "bound to the globe: the view's north-south size times 414053.088";
}

// A bitmap of the side, filled with one colour.
HBITMAP Bitmap(int side, COLORREF colour) {
  HDC screen = GetDC(0);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, side, side);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(colour);
  RECT all{0, 0, side, side};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(0, screen);
  return bitmap;
}

TEST_F(FEOrvelTest, EveryBitmapHasOneOwner) {
  // A replaced picture is deleted by the table that owned it.
  auto table = std::make_unique<quolddd::FEImageTable>();
  HBITMAP first = Bitmap(16, RGB(1, 2, 3)), second = Bitmap(16, RGB(4, 5, 6));
  table->AddImage(L"K", first);
  table->AddImage(L"K", second);
  EXPECT_EQ(0u, GetObjectType(first));
  EXPECT_EQ(second, table->LookupImage(L"K"));
  // The texture holds a copy of the table's picture: it outlives the table, which deletes its own.
  CComPtr<IMaterial3D> material = quolddd::HalvoManager::GetTextureMaterial(L"K", second, 254, 254, 254);
  CComPtr<ITexture3D> texture;
  CComQIPtr<ITextureMaterial3D>(material)->get_Texture(&texture);
  OLE_HANDLE held = 0;
  texture->get_BitmapHandle(&held);
  EXPECT_NE(0u, held);
  EXPECT_NE(second, held);
  table.reset();
  EXPECT_EQ(0u, GetObjectType(second));
  EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(static_cast<HBITMAP>(held)));
  EXPECT_EQ(material.p, quolddd::HalvoManager::GetTextureMaterial(L"K", 0, 254, 254, 254).p) << "cached by key";
}

}  // namespace
}  // namespace feorveltest
