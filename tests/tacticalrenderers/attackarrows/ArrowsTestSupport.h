// Shared ground of the attack-arrow and task tests: the general renderers' test ground, polylines of any number
// of points, and the checks of a family's sample elements and of its drawing through the all-graphics renderer.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {

class ArrowsTest : public C2GeneralTest {
 protected:
  // A polyline of one path through the points.
  IGeometryPtr Line(const std::vector<XY>& points) {
    IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline).p;
    for (const XY& at : points) line->AddPoint(Point(at.x, at.y));
    return IGeometryPtr(line);
  }
  // The sample element of the family's catalogue row for `code`, of the affiliation, around the origin within
  // (-50,-25)-(50,25); its identifier is checked against `id` (the first ten letters, then "-F--X").
  ITacticalElementPtr SampleOf(IUnknown* renderer, const std::wstring& code, quol2525BAffiliationsEnum affiliation,
                               const std::wstring& id) {
    IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
    bounds->PutCoords(-50, -25, 50, 25);
    ITacticalElementPtr sample;
    EXPECT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                        affiliation, quolEchelonBattalion, DefinitionOf(renderer, code), bounds, Point(0, 0),
                        VARIANT_TRUE, &sample));
    if (!sample) return sample;
    CComBSTR made;
    sample->get_MessageString(&made);
    EXPECT_EQ(id.substr(0, 10) + L"-F--X", std::wstring(made.m_str));
    return sample;
  }
  // The element accepted and drawn, with a symbol for each part and bounds of some width and height.
  void ExpectDrawnWithBounds(const ICacheRendererPtr& renderer, const ITacticalElementPtr& element) {
    EXPECT_TRUE(Accepts(renderer, element));
    const Built built = Build(renderer, element, 2, 1.5);
    EXPECT_EQ(S_OK, built.result);
    ASSERT_TRUE(built.graphic);
    EXPECT_GT(built.set.GeometryCount(), 0);
    EXPECT_EQ(built.set.GeometryCount(), built.set.SymbolCount());
    IEnvelopePtr extent = Create<IEnvelope>(CLSID_Envelope).p;
    IEnvelope* filled = extent.GetInterfacePtr();
    EXPECT_EQ(S_OK, built.graphic->QueryBounds(screen->Display(), &filled));
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
    EXPECT_GT(xMax - xMin, 0);
    EXPECT_GT(yMax - yMin, 0);
  }
  // The all-graphics renderer lists the code, accepts the element and has the family `clsid` draw it.
  void ExpectDrawnThrough(const ICacheRendererPtr& all, const std::wstring& code, const ITacticalElementPtr& element,
                          const CLSID& clsid) {
    const std::vector<std::wstring> union_ = CatalogueCodes(all);
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    EXPECT_TRUE(Accepts(all, element));
    const Built built = Build(all, element, 1, 1);
    ASSERT_TRUE(built.graphic);
    EXPECT_GT(built.set.GeometryCount(), 0);
    ITacticalGraphicRendererPtr drawer;
    ITacticalGraphicPtr(built.graphic)->get_Renderer(&drawer);
    CLSID drawn{};
    IClassIDPtr(drawer)->GetCLSID(&drawn);
    EXPECT_EQ(clsid, drawn);
  }
};

}  // namespace c2generaltest
