/*
 * Draws a fixed sample scene on a globe display, partly with ordinary display symbols and partly
 * with 3D graphics handed straight to the scene. Build binds a GL display to the globe display
 * first, since the scene that receives both sets comes from that GL display, then refreshes the
 * scene and counts its graphics. The helpers create their objects through Make, whose exception
 * Build turns into a false result with a reason. The bound display is kept in m_GLDisplay until
 * Release unbinds it. Positions are longitude, then latitude, and lie between -2 and 24 east and
 * 42 and 55 north.
 */
#include "apps/quolmap/globe/GlobeDemoScene.h"

#include <initializer_list>
#include <utility>

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/HalvoInterfaces.h"
#include "typelib/HalvoSceneInterfaces.h"

namespace quolmap {
// File-local, named apart from the other commands' (the program is built in unity batches).
namespace demoscene {

// Creation failed: the name of what could not be made.
struct Missing {
  // Not owned, and read only after the stack has unwound to Build, so it must point to a string
  // literal or something that lives as long.
  const char* what;
};

// Creates the object as IUnknown and then queries it for I, so a class that cannot be created and
// one that lacks the interface end alike, in Missing. The result is never null, which is why
// callers use it without a check.
template <class I>
CComPtr<I> Make(REFCLSID clsid, const char* what) {
  CComPtr<IUnknown> made;
  if (FAILED(platform::CreateAndRun(clsid, IID_IUnknown, reinterpret_cast<void**>(&made))) || !made) throw Missing{what};
  CComQIPtr<I> asked(made);
  if (!asked) throw Missing{what};
  return CComPtr<I>(asked.p);
}

CComPtr<IRgbColor> Colour(LONG r, LONG g, LONG b) {
  CComPtr<IRgbColor> colour = Make<IRgbColor>(CLSID_RgbColor, "a colour");
  colour->put_Red(r);
  colour->put_Green(g);
  colour->put_Blue(b);
  return colour;
}

CComPtr<IPoint> Point(double x, double y, double z = 0) {
  CComPtr<IPoint> point = Make<IPoint>(CLSID_Point, "a point");
  point->PutCoords(x, y);
  point->put_Z(z);
  return point;
}

// A closed ring of five points that starts and ends at the south-west corner. An outer ring takes
// the corners 0, 1, 2, 3, 0, which is clockwise; an inner one takes 0, 3, 2, 1, 0, so that a hole
// runs against the ring around it.
CComPtr<IGeometry> Ring(double west, double south, double east, double north, bool outer) {
  CComPtr<IPointCollection> ring = Make<IPointCollection>(CLSID_Ring, "a ring");
  const std::pair<double, double> corners[] = {{west, south}, {west, north}, {east, north}, {east, south}};
  for (int i = 0; i <= 4; ++i) {
    const auto& [x, y] = corners[outer ? i % 4 : (4 - i) % 4];
    ring->AddPoint(Point(x, y));
  }
  return CComPtr<IGeometry>(CComQIPtr<IGeometry>(ring).p);
}

CComPtr<IMaterial3D> Material(LONG r, LONG g, LONG b) {
  CComPtr<ISimpleMaterial3D> material = Make<ISimpleMaterial3D>(CLSID_SimpleMaterial3D, "a 3D material");
  material->putref_Color(Colour(r, g, b));
  return CComPtr<IMaterial3D>(CComQIPtr<IMaterial3D>(material).p);
}

// Host symbols drawn into the GL display: each becomes 3D graphics of its scene.
void DrawHostSymbols(IDisplay* display) {
  CComPtr<IMarkerSymbol> marker = Make<IMarkerSymbol>(CLSID_SimpleMarkerSymbol, "a marker symbol");
  marker->put_Color(CComQIPtr<IColor>(Colour(230, 40, 40)));
  marker->put_Size(1800);
  // The display draws with the symbol set last, so each SetSymbol has to come before the shape it
  // is meant for.
  display->SetSymbol(CComQIPtr<ISymbol>(marker));
  display->DrawPoint(CComQIPtr<IGeometry>(Point(3, 47)));

  CComPtr<ISimpleLineSymbol> line = Make<ISimpleLineSymbol>(CLSID_SimpleLineSymbol, "a line symbol");
  line->put_Color(CComQIPtr<IColor>(Colour(250, 220, 40)));
  line->put_Width(3);
  display->SetSymbol(CComQIPtr<ISymbol>(line));
  CComPtr<IPointCollection> path = Make<IPointCollection>(CLSID_Polyline, "a line");
  for (auto [x, y] : {std::pair{-2.0, 42.0}, {6.0, 43.5}, {14.0, 42.0}, {22.0, 43.5}}) path->AddPoint(Point(x, y));
  display->DrawPolyline(CComQIPtr<IGeometry>(path));

  CComPtr<IFillSymbol> fill = Make<IFillSymbol>(CLSID_SimpleFillSymbol, "a fill symbol");
  fill->put_Color(CComQIPtr<IColor>(Colour(40, 200, 90)));
  display->SetSymbol(CComQIPtr<ISymbol>(fill));
  CComPtr<IGeometryCollection> area = Make<IGeometryCollection>(CLSID_Polygon, "an area");
  area->AddGeometry(Ring(6, 47, 14, 53, true));
  // The hole leaves a band 2.5 degrees wide on the west and east (6 to 8.5, 11.5 to 14) and 2
  // degrees high on the south and north.
  area->AddGeometry(Ring(8.5, 49, 11.5, 51, false));
  display->DrawPolygon(CComQIPtr<IGeometry>(area));

  CComPtr<ITextSymbol> text = Make<ITextSymbol>(CLSID_TextSymbol, "a text symbol");
  CComPtr<IRgbColor> white = Colour(255, 255, 255);
  white->put_Transparency(255);
  text->put_Color(CComQIPtr<IColor>(white));
  text->put_Size(1.5);
  display->SetSymbol(CComQIPtr<ISymbol>(text));
  // The text takes a two-point line as its baseline, as long as the area below is wide and 2
  // degrees north of its edge.
  CComPtr<IPointCollection> baseline = Make<IPointCollection>(CLSID_Polyline, "a line");
  baseline->AddPoint(Point(6, 55));
  baseline->AddPoint(Point(14, 55));
  display->DrawText(CComQIPtr<IGeometry>(baseline), CComBSTR(L"GL DISPLAY"));
}

CComPtr<IBillboardLabel3D> Label(const wchar_t* text, double angle, vexoGLHAlignOption align) {
  CComPtr<IBillboardLabel3D> label = Make<IBillboardLabel3D>(CLSID_BillboardLabel3D, "a billboard label");
  label->put_Text(CComBSTR(text));
  label->put_Angle(angle);
  label->put_HAOption(align);
  return label;
}

CComPtr<IGraphic3D> Sphere(double x, double y, double size, LONG r, LONG g, LONG b) {
  CComPtr<IEllipsoid3D> sphere = Make<IEllipsoid3D>(CLSID_Ellipsoid3D, "an ellipsoid");
  // Equal sizes on the three axes make the ellipsoid a sphere.
  sphere->PutSize(size, size, size);
  sphere->put_EllipsoidOption(vexoGLEllipsoidFillOnly);
  CComQIPtr<IGraphic3D> graphic(sphere);
  graphic->putref_Material(Material(r, g, b));
  graphic->putref_Centroid(Point(x, y));
  return CComPtr<IGraphic3D>(graphic.p);
}

// COM 3D graphics added to the scene; the count of them.
long AddGraphics(ISceneManager3D* scene) {
  long count = 0;
  // Takes IUnknown because the graphics are held by differing interfaces; the scene wants
  // IGraphic3D, queried for here. A graphic the scene refuses is left uncounted and the rest still
  // go in.
  auto add = [&](IUnknown* graphic) {
    if (SUCCEEDED(scene->AddGraphic(CComQIPtr<IGraphic3D>(graphic)))) ++count;
  };

  CComPtr<ILabeledBillboard3D> unit = Make<ILabeledBillboard3D>(CLSID_LabeledBillboard3D, "a labelled billboard");
  CComQIPtr<IBillboard3D>(unit)->PutSize(0.05, 0.035);
  unit->putref_FontColor(Colour(255, 255, 120));
  unit->AddLabel(Label(L"1-A", 0, vexoGLHAlignLeft));
  unit->AddLabel(Label(L"HQ", 180, vexoGLHAlignRight));
  // The same object through another interface: material and position are set on IGraphic3D, labels
  // and font colour on ILabeledBillboard3D.
  CComQIPtr<IGraphic3D> board(unit);
  board->putref_Material(Material(60, 120, 250));
  board->putref_Centroid(Point(18, 50, 150000));
  add(unit);

  CComPtr<IPartialEllipsoid3D> dome = Make<IPartialEllipsoid3D>(CLSID_PartialEllipsoid3D, "a partial ellipsoid");
  dome->put_StartInclination(0);
  CComQIPtr<IEllipsoid3D>(dome)->PutSize(0.08, 0.08, 0.08);
  CComQIPtr<IGraphic3D> domeGraphic(dome);
  domeGraphic->putref_Material(Material(240, 140, 30));
  domeGraphic->putref_Centroid(Point(2, 53));
  add(dome);

  CComPtr<ITextPoint3D> name = Make<ITextPoint3D>(CLSID_TextPoint3D, "a text point");
  CComPtr<IFont3D> font = Make<IFont3D>(CLSID_BillboardFont3D, "a billboard font");
  name->putref_Font(font);
  name->put_TextScale(0.025);
  name->put_Text(CComBSTR(L"SCENE"));
  CComQIPtr<IGraphic3D> nameGraphic(name);
  nameGraphic->putref_Material(Material(255, 255, 255));
  nameGraphic->putref_Centroid(Point(18, 45, 100000));
  CComQIPtr<ICallout3D>(name)->put_EnableCallout(VARIANT_FALSE);
  add(name);

  // The two spheres enter the scene as one graphic, so the group adds one to the count, which
  // reaches 4 at most.
  CComPtr<IGroupGraphic3D> group = Make<IGroupGraphic3D>(CLSID_GroupGraphic3D, "a group graphic");
  group->AddGraphic(Sphere(22, 54, 0.03, 200, 60, 220));
  group->AddGraphic(Sphere(24, 52, 0.03, 200, 60, 220));
  add(group);
  return count;
}

}  // namespace demoscene

// Returns false with the reason in `why` when a step it checks fails; m_Count is set only on
// success.
bool GlobeDemoScene::Build(IGlobeDisplay* display, std::string* why) {
  using namespace demoscene;
  try {
    CComPtr<IGLDisplay3D> gl = Make<IGLDisplay3D>(CLSID_GLDisplay3D, "the GL display (halvocore)");
    if (FAILED(gl->InitializeContext(display))) {
      *why = "the GL display cannot be bound to the globe display";
      return false;
    }
    // Kept as soon as the context is bound, before anything that can throw, so that Release can
    // still unbind it when a later step fails.
    m_GLDisplay = gl;
    gl->put_FillOption(vexoGLDisplayFillSimple);
    CComPtr<ISceneManager3D> scene;
    gl->get_Scene(&scene);
    // Thrown by hand to share the catch below, giving "cannot create the GL display's scene".
    if (!scene) throw Missing{"the GL display's scene"};
    DrawHostSymbols(CComQIPtr<IDisplay>(gl));
    AddGraphics(scene);
    if (FAILED(scene->Refresh())) {
      *why = "the scene cannot be refreshed";
      return false;
    }
    // The count is asked of the scene, not taken from AddGraphics, so it also covers what the host
    // symbols became. If the list cannot be had, the count is 0 and the build still succeeds.
    CComPtr<IArray> built;
    LONG count = 0;
    if (SUCCEEDED(scene->get_Graphics(&built)) && built) built->get_Count(&count);
    m_Count = count;
    return true;
  } catch (const Missing& missing) {
    *why = std::string("cannot create ") + missing.what;
    return false;
  }
}

void GlobeDemoScene::Release() {
  // With nothing bound the query gives null and is skipped, so a call before Build or a second
  // call does nothing. Unbinding comes first because the next line drops the pointer it needs.
  if (CComQIPtr<IGLDisplay3D> gl{m_GLDisplay}) gl->UninitializeContext();
  m_GLDisplay.Release();
}

}  // namespace quolmap
