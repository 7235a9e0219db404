// The figures repeated along lines and round areas, built for a view: only those the view can reach are
// built, in the places and alternations they have in the whole graphic, so that the view shows the same
// picture; and their number is bounded whatever the view or the figures' size.
#include <cmath>
#include <functional>
#include <vector>

#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComError.h"
#include "tacticalrenderers/framework/DecorationWindow.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

// A long line bending at a few vertices, one of them in the view, and a long area along it; the view on a
// stretch in their middle, and one a little further on, where the figures' counts before it have another parity.
constexpr double kLength = 4000;
constexpr XY kBends[] = {{0, 0},      {437, 0.8},   {911, -0.5},  {1380, 0.6}, {2017, -0.3},
                         {2500, 0.5}, {3100, -0.7}, {3555, 0.2},  {kLength, 0}};
constexpr Box kViews[] = {{2000, -20, 2040, 20}, {2001.7, -20, 2041.7, 20}};

using Build = std::function<void(IPolyline* line, IPolygon* area, ShapeSet& set)>;

struct FigureCase {
  const char* name;
  Build build;
};

void PrintTo(const FigureCase& c, std::ostream* out) { *out << c.name; }

// Appends a construction's result, the members of a bag one by one, in black.
void AddBlack(ShapeSet& set, IGeometry* geometry) {
  if (IGeometryBagPtr{geometry}) {
    IGeometryCollectionPtr members(geometry);
    LONG count = 0;
    members->get_GeometryCount(&count);
    for (LONG i = 0; i < count; ++i) {
      IGeometryPtr member;
      members->get_Geometry(i, &member);
      AddBlack(set, member);
    }
    return;
  }
  vexoGeometryType type = vexoGeometryNull;
  geometry->get_GeometryType(&type);
  CComPtr<IUnknown> symbol = type == vexoGeometryPolygon
                                 ? CComPtr<IUnknown>(RendererHelper::FetchColorFillSymbol(0, 0, 0, nullptr).p)
                                 : CComPtr<IUnknown>(RendererHelper::FetchColorLineSymbol(0, 0, 0, 1).p);
  shapes::AppendShape(set.geometries, set.symbols, geometry, symbol);
}

Build Chain(LONG type) {
  return [type](IPolyline* line, IPolygon*, ShapeSet& set) {
    IPolylinePtr lines = NewObject<IPolyline>(CLSID_Polyline).p;
    IPolygonPtr ticks = NewObject<IPolygon>(CLSID_Polygon).p;
    RendererHelper::ConstructPolygonChain(line, lines, ticks, 1, 1, 3, type);
    AddBlack(set, lines);
    AddBlack(set, ticks);
  };
}

Build Returned(const std::function<CComPtr<IGeometry>(IPolyline*, IPolygon*)>& construct) {
  return [construct](IPolyline* line, IPolygon* area, ShapeSet& set) { AddBlack(set, construct(line, area)); };
}

Build Coded(void (*construct)(IGeometry*, IGeometryCollection*, IArray*, BSTR, BSTR, BSTR, double),
            const wchar_t* code) {
  return [construct, code](IPolyline* line, IPolygon*, ShapeSet& set) {
    construct(IGeometryPtr(line), set.geometries, set.symbols, CComBSTR(L""), CComBSTR(L""), CComBSTR(code), 3);
  };
}

Build Pressure(const wchar_t* code) {
  return [code](IPolyline* line, IPolygon*, ShapeSet& set) {
    RendererHelper::ConstructPressureLines(IGeometryPtr(line), nullptr, set.geometries, set.symbols, CComBSTR(L""),
                                           CComBSTR(L""), CComBSTR(code), 3);
  };
}

Build Hydrographic(void (*construct)(IGeometry*, IGeometryCollection*, IArray*, double)) {
  return [construct](IPolyline* line, IPolygon*, ShapeSet& set) {
    construct(IGeometryPtr(line), set.geometries, set.symbols, 3);
  };
}

CComPtr<IGeometry> AsGeometry(IUnknown* shape) { return CComPtr<IGeometry>(IGeometryPtr(shape).GetInterfacePtr()); }

const FigureCase kFigureCases[] = {
    {"ColdFront", Chain(0)},
    {"OccludedFront", Chain(2)},
    {"StationaryFrontolysis", Chain(11)},
    {"Tics", Returned([](IPolyline* line, IPolygon*) {
       return RendererHelper::ConstructTics(ICurvePtr(line), kLength, 0.5, 1, 0);
     })},
    {"Teeth", Returned([](IPolyline* line, IPolygon*) {
       return RendererHelper::ConstructToothedShape(ICurvePtr(line), 2, 1, 1);
     })},
    {"CrenellatedLine", Returned([](IPolyline* line, IPolygon*) {
       return AsGeometry(RendererHelper::ConstructCrennelatedPolyline(line, 1, 1, 2, false));
     })},
    {"CrenellatedArea", Returned([](IPolyline*, IPolygon* area) {
       return AsGeometry(RendererHelper::ConstructCrennelatedPolygon(area, 1, 1, 2, false));
     })},
    {"JaggedLine", Returned([](IPolyline* line, IPolygon*) {
       return AsGeometry(RendererHelper::ConstructJaggedPolyline(line, 1, 1, 2, false));
     })},
    {"JaggedLineWithBases", Returned([](IPolyline* line, IPolygon*) {
       return AsGeometry(RendererHelper::ConstructJaggedPolyline2(line, 1, 1, 2));
     })},
    {"ScallopedLine", Returned([](IPolyline* line, IPolygon*) {
       return RendererHelper::ConstructScallopedLine(ICurvePtr(line), 1, 1, 0.5);
     })},
    {"AnchorageLine", Returned([](IPolyline* line, IPolygon*) {
       return RendererHelper::ConstructAnchorageLine(ICurvePtr(line), 1, 1, 0.333);
     })},
    {"IceCrackTicks", Coded(&RendererHelper::ConstructIceCracks, L"IOCS--")},
    {"FrozenLeadRungs", Coded(&RendererHelper::ConstructIceCracks, L"IOLF--")},
    {"RadarObservationLimit", Coded(&RendererHelper::ConstructIceSystemLine, L"ILOR--")},
    {"RadarIceEdge", Coded(&RendererHelper::ConstructIceSystemLine, L"ILIER-")},
    {"Reef", Hydrographic(&RendererHelper::ConstructReef)},
    {"RestrictedArea", Hydrographic(&RendererHelper::ConstructRestrictedArea)},
    {"Pipeline", Hydrographic(&RendererHelper::ConstructPipeline)},
    {"Ridge", Pressure(L"PXR---")},
    {"Squall", Pressure(L"PXSQ--")},
    {"Convergence", Pressure(L"PXCV--")},
    {"Discontinuity", Pressure(L"PXITD-")},
    {"JetStreamArrowheads", [](IPolyline* line, IPolygon*, ShapeSet& set) {
       RendererHelper::ConstructJetStream(IGeometryPtr(line), nullptr, set.geometries, set.symbols, nullptr, nullptr,
                                          CComBSTR(L"WJ----"), 5, 1);
     }},
    {"DottedArea", [](IPolyline*, IPolygon* area, ShapeSet& set) {
       RendererHelper::ConstructColorDottedArea(IGeometryPtr(area), set.geometries, set.symbols, CComBSTR(L""), 0, 0,
                                                0, 1, 1);
     }},
};

LONG VertexCount(const ShapeSet& set) {
  LONG total = 0;
  for (LONG i = 0; i < set.GeometryCount(); ++i)
    if (IPointCollectionPtr points{set.Geometry(i)}) {
      LONG count = 0;
      points->get_PointCount(&count);
      total += count;
    }
  return total;
}

class VisibleFiguresTest : public ShapesTest, public ::testing::WithParamInterface<FigureCase> {
 protected:
  IPolylinePtr BentLine() {
    IPointCollectionPtr path = Create<IPointCollection>(CLSID_Path).p;
    for (const XY& bend : kBends) path->AddPoint(shapes::NewPoint(bend.x, bend.y));
    IGeometryCollectionPtr line = Create<IGeometryCollection>(CLSID_Polyline).p;
    line->AddGeometry(IGeometryPtr(path));
    return IPolylinePtr(line);
  }
  // The bends 10 lower there and a straight edge 25 higher back.
  IPolygonPtr LongArea() {
    IPointCollectionPtr ring = Create<IPointCollection>(CLSID_Ring).p;
    for (const XY& bend : kBends) ring->AddPoint(shapes::NewPoint(bend.x, bend.y - 10));
    ring->AddPoint(shapes::NewPoint(kLength, 15));
    ring->AddPoint(shapes::NewPoint(0, 15));
    ring->AddPoint(shapes::NewPoint(kBends[0].x, kBends[0].y - 10));
    IGeometryCollectionPtr area = Create<IGeometryCollection>(CLSID_Polygon).p;
    area->AddGeometry(IGeometryPtr(ring));
    return IPolygonPtr(area);
  }
  // The picture of the set in the view, as colours row by row.
  std::vector<COLORREF> PictureInView(const ShapeSet& set, const Box& view, const std::string& name) {
    Draw(set, view.xMin, view.yMin, view.xMax, view.yMax, name);
    std::vector<COLORREF> pixels;
    for (LONG y = 0; y < canvas->Height(); ++y)
      for (LONG x = 0; x < canvas->Width(); ++x) pixels.push_back(canvas->Pixel(x, y));
    return pixels;
  }
};

TEST_P(VisibleFiguresTest, AViewGetsItsOwnFiguresOfTheWholeGraphicAndFewOthers) {
  const FigureCase& sample = GetParam();
  IPolylinePtr line = BentLine();
  IPolygonPtr area = LongArea();
  ShapeSet whole = NewShapeSet();
  sample.build(line, area, whole);
  const LONG wholeVertices = VertexCount(whole);
  for (const Box& view : kViews) {
    SCOPED_TRACE(view.xMin);
    ShapeSet seen = NewShapeSet();
    {
      testsupport::TestDisplay display(200, 200, view.xMin, view.yMin, view.xMax, view.yMax);
      DecorationWindow::Scope scope(display.Display());
      sample.build(line, area, seen);
    }
    // The window reaches about 70 beyond the view's middle each way: under a tenth of the 4,000 long line.
    const LONG seenVertices = VertexCount(seen);
    EXPECT_LT(seenVertices * 10, wholeVertices) << seenVertices << " of " << wholeVertices;
    const std::vector<COLORREF> wholePicture = PictureInView(whole, view, std::string("visible-whole-") + sample.name);
    const LONG inked = canvas->CountNot(tactest::kWhite);
    const std::vector<COLORREF> seenPicture = PictureInView(seen, view, std::string("visible-seen-") + sample.name);
    EXPECT_GT(inked, 200);
    LONG differing = 0;
    for (size_t i = 0; i < wholePicture.size(); ++i)
      if (!testsupport::NearColour(wholePicture[i], seenPicture[i], 40)) ++differing;
    EXPECT_EQ(0, differing);
  }
}

INSTANTIATE_TEST_SUITE_P(Constructions, VisibleFiguresTest, ::testing::ValuesIn(kFigureCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FigureLimitTest : public ShapesTest {
 protected:
  // The HRESULT the build raises within a scope of a display on the box (none: outside any scope), and the
  // error's description.
  static HRESULT BuildIn(const Box* view, const std::function<void()>& build, std::wstring* description = nullptr) {
    std::unique_ptr<testsupport::TestDisplay> display;
    std::unique_ptr<DecorationWindow::Scope> scope;
    if (view) {
      display = std::make_unique<testsupport::TestDisplay>(200, 200, view->xMin, view->yMin, view->xMax, view->yMax);
      scope = std::make_unique<DecorationWindow::Scope>(display->Display());
    }
    try {
      build();
    } catch (const ComError& error) {
      if (description) *description = error.Description();
      return error.Error();
    }
    return S_OK;
  }
  static LONG PartCount(IUnknown* geometry) {
    LONG count = 0;
    IGeometryCollectionPtr(geometry)->get_GeometryCount(&count);
    return count;
  }
};

// A view far smaller than the figures' spacing along a line a thousand million long (a view in degrees on
// data in metres): the few figures about the view are built, at once; also on a line of more cells than an
// int counts (whose count of cells once overflowed, and nothing was built).
TEST_F(FigureLimitTest, ATinyViewOnAHugeLineBuildsTheFiguresAboutIt) {
  for (double length : {1e9, 1e13}) {
    SCOPED_TRACE(length);
    IPolylinePtr line = Polyline({{0, 0}, {length, 0}});
    IPolylinePtr lines = Create<IPolyline>(CLSID_Polyline).p;
    IPolygonPtr ticks = Create<IPolygon>(CLSID_Polygon).p;
    const Box tiny = {5e8, -5e-4, 5e8 + 1e-3, 5e-4};
    EXPECT_EQ(S_OK, BuildIn(&tiny, [&] { RendererHelper::ConstructPolygonChain(line, lines, ticks, 1, 1, 3, 0); }));
    EXPECT_GE(PartCount(ticks), 1);
    EXPECT_LE(PartCount(ticks), 10);
  }
  ShapeSet discs = NewShapeSet();
  IGeometryPtr area(Polygon({{0, 0}, {0, 1e17}, {1e17, 1e17}, {1e17, 0}}));
  const Box onTheEdge = {-5e-4, 1000, 5e-4, 1000 + 1e-3};
  std::wstring why;
  EXPECT_EQ(S_OK, BuildIn(&onTheEdge, [&] {
              RendererHelper::ConstructColorDottedArea(area, discs.geometries, discs.symbols, CComBSTR(L""), 0, 0, 0,
                                                       1, 1);
            }, &why)) << std::string(why.begin(), why.end());
  EXPECT_GE(discs.GeometryCount(), 1);  // the discs about the view
  EXPECT_LE(discs.GeometryCount(), 3);
}

// More figures than the limit in view, or without a view at all (where the dotted boundary used to step
// by a disc that no longer moved its distance, for ever): refused with the reason, before any is built.
TEST_F(FigureLimitTest, MoreFiguresThanTheLimitAreRefusedWithTheReason) {
  IPolylinePtr line = Polyline({{0, 0}, {1000, 0}});
  std::wstring why;
  const Box whole = {-10, -510, 1010, 510};
  EXPECT_EQ(E_INVALIDARG,
            BuildIn(&whole, [&] { RendererHelper::ConstructTics(ICurvePtr(line), 1e7, 1, 1, 0); }, &why));
  EXPECT_NE(std::wstring::npos, why.find(L"more than 50000 figures")) << std::string(why.begin(), why.end());
  // A front of 100,000 ticks in view is refused before it is built (it took 2 s to build and draw, 20 s and
  // more under the sanitizers); one of 40,000 is built.
  for (const auto& [ticksInView, built] : {std::pair{100000, false}, {40000, true}}) {
    SCOPED_TRACE(ticksInView);
    IPolylinePtr lines = Create<IPolyline>(CLSID_Polyline).p;
    IPolygonPtr ticks = Create<IPolygon>(CLSID_Polygon).p;
    const double length = 3.0 * ticksInView;
    const Box view = {-10, -0.5 * length, length + 10, 0.5 * length};
    EXPECT_EQ(built ? S_OK : E_INVALIDARG, BuildIn(&view, [&] {
                RendererHelper::ConstructPolygonChain(Polyline({{0, 0}, {length, 0}}), lines, ticks, 1, 1, 3, 0);
              }));
    EXPECT_NEAR(built ? ticksInView : 0, PartCount(ticks), 1);  // the final piece a cell of its own
  }
  ShapeSet discs = NewShapeSet();
  IGeometryPtr area(Polygon({{0, 0}, {0, 1e17}, {1e17, 1e17}, {1e17, 0}}));
  EXPECT_EQ(E_INVALIDARG, BuildIn(nullptr, [&] {
              RendererHelper::ConstructColorDottedArea(area, discs.geometries, discs.symbols, CComBSTR(L""), 0, 0, 0,
                                                       1, 1);
            }));
  IPolylinePtr lines = Create<IPolyline>(CLSID_Polyline).p;
  IPolygonPtr ticks = Create<IPolygon>(CLSID_Polygon).p;
  EXPECT_EQ(E_INVALIDARG, BuildIn(nullptr, [&] {
              RendererHelper::ConstructPolygonChain(Polyline({{0, 0}, {1e9, 0}}), lines, ticks, 1, 1, 3, 0);
            }));
}

// Figures over the limit only together, a few in a first segment or stretch and the rest in the next: the
// graphic is refused before any figure is built, not after the first ones.
TEST_F(FigureLimitTest, BeyondTheLimitNothingIsBuilt) {
  IPolylinePtr lines = Create<IPolyline>(CLSID_Polyline).p;
  IPolygonPtr ticks = Create<IPolygon>(CLSID_Polygon).p;
  const double cells = DecorationWindow::kMostFigures;
  const Box whole = {-10, -2e6, 3 * cells + 10, 2e6};
  EXPECT_EQ(E_INVALIDARG, BuildIn(&whole, [&] {
              RendererHelper::ConstructPolygonChain(Polyline({{0, 0}, {3, 0}, {3 + 3 * cells, 0}}), lines, ticks, 1,
                                                    1, 3, 0);
            }));
  EXPECT_EQ(0, PartCount(lines));
  EXPECT_EQ(0, PartCount(ticks));
  long long visited = 0;
  const std::vector<shapes::Stretch> apart = {{0, 1}, {10, 10 + cells}};
  EXPECT_EQ(E_INVALIDARG, BuildIn(&whole, [&] {
              shapes::VisitVisibleSteps(apart, 1, 0, shapes::LastStep(1e9), [&](long long) { ++visited; });
            }));
  EXPECT_EQ(0, visited);
}

}  // namespace
}  // namespace shapestest
