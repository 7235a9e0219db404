// The core library's tactical-graphic layers on the globe through the tactical bridge, with the real renderer
// library, over GeoPackages that GDAL wrote from CSV: one group per layer in the scene, lines and areas as
// extrusions, point graphics as labelled billboards of their pictures, and what the globe's frame shows.
#include "host/carto/SceneInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "tests/bridge3d/tactical/TacticalBridgeTestSupport.h"

namespace tacticalbridgetest {
namespace {

constexpr char kLinesCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"LINESTRING (9.98 50.08,10.12 50.08)\",GFGPGLB----H--X,1 BDE\n"
    "\"LINESTRING (10.02 50.00,10.02 50.10)\",GFGPGLP-------X,AMBER\n";
constexpr char kAreasCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POLYGON ((10.06 50.01,10.11 50.01,10.11 50.04,10.06 50.04,10.06 50.01))\",GFGPGAA----F--X,OAK\n";
constexpr char kPointsCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.09 50.07)\",GFGPGPPC------X,7\n";

class TacticalBridgeGlobeTest : public TacticalBridgeTest {
 protected:
  // The layer on the globe's scene in the 3D mode, handed the globe display as the host does.
  CComPtr<ILayer> OnGlobe(const std::string& name, const std::string& csv, quol3DDisplayEnum mode) {
    CComPtr<ILayer> layer = TacticalLayer(GdalClass(name, csv), std::wstring(name.begin(), name.end()));
    CComQIPtr<I3DSettings> settings(layer);
    EXPECT_EQ(S_OK, settings->put_DisplayOption(mode));
    EXPECT_EQ(S_OK, scene->AddLayer(layer));
    EXPECT_EQ(S_OK, settings->putref_GlobeDisplay(display));
    DrawIn3D(layer);
    return layer;
  }
};

TEST_F(TacticalBridgeGlobeTest, EachLayerIsOneGroupOfExtrusionsAndBillboardsOnTheGlobe) {
  CComPtr<ILayer> lines = OnGlobe("lines", kLinesCsv, quol3DDisplayExtrude);
  CComPtr<ILayer> areas = OnGlobe("areas", kAreasCsv, quol3DDisplayExtrude);
  CComPtr<ILayer> points = OnGlobe("points", kPointsCsv, quol3DDisplayExtrude);
  Redraw();
  Redraw();
  Dump("tactical-layers");

  CComPtr<IGraphic3D> lineGroup = InScene(UidOf(lines));
  ASSERT_TRUE(CComQIPtr<IGroupGraphic3D>(lineGroup)) << "the line layer's group";
  const auto lineMembers = Members(lineGroup);
  EXPECT_GE(CountOf<IGeoExtrusion3D>(lineMembers), 2);
  EXPECT_EQ(0, CountOf<ILabeledBillboard3D>(lineMembers));
  for (const auto& member : lineMembers) {
    CComBSTR name;
    member->get_Name(&name);
    EXPECT_GT(name.Length(), 0u) << "every piece carries its graphic's UID";
  }

  const auto areaMembers = Members(InScene(UidOf(areas)));
  ASSERT_GE(CountOf<IGeoExtrusion3D>(areaMembers), 1);
  bool polygon = false;
  for (const auto& member : areaMembers)
    if (CComQIPtr<IGeoExtrusion3D> extrusion{member}) {
      vexoGLExtrusionTypeOption type = vexoGLExtrusionTypePolyline;
      extrusion->get_Type(&type);
      polygon |= type == vexoGLExtrusionTypePolygon;
    }
  EXPECT_TRUE(polygon) << "the area as a polygon extrusion";

  const auto pointMembers = Members(InScene(UidOf(points)));
  ASSERT_EQ(1, CountOf<ILabeledBillboard3D>(pointMembers));
  CComQIPtr<ILabeledBillboard3D> billboard;
  for (const auto& member : pointMembers)
    if (!billboard) billboard = member;
  CComPtr<IPoint> centre;
  CComQIPtr<IGraphic3D>(billboard)->get_Centroid(&centre);
  double x = 0, y = 0;
  ASSERT_TRUE(centre);
  centre->QueryCoords(&x, &y);
  EXPECT_NEAR(10.09, x, 1e-9);
  EXPECT_NEAR(50.07, y, 1e-9);
  CComPtr<IMaterial3D> material;
  CComQIPtr<IGraphic3D>(billboard)->get_Material(&material);
  VARIANT_BOOL textured = VARIANT_FALSE;
  ASSERT_TRUE(material);
  material->get_Textured(&textured);
  EXPECT_EQ(VARIANT_TRUE, textured) << "the picture of the graphic";

  // On the frame: along the boundary, the phase line and the area's outline, the point's billboard; not
  // elsewhere.
  EXPECT_GT(DrawnNear(10.09, 50.07, 4), 0) << "the billboard";
  EXPECT_GT(DrawnNear(10.05, 50.08), 0);
  EXPECT_GT(DrawnNear(10.02, 50.03), 0);
  EXPECT_GT(DrawnNear(10.085, 50.01, 5), 0) << "the outline stands a little off the ground";
  EXPECT_EQ(0, DrawnNear(9.99, 50.02));
}

}  // namespace
}  // namespace tacticalbridgetest
