// Where a built force-element graphic is and how it moves: hits inside its frame area, bounds kept until
// the next build (label boxes of font text among them), its outline, and moving, scaling and turning the
// built geometry in place.
#include <numbers>

#include "tests/core/graphic/GraphicTestSupport.h"

namespace graphictest {
namespace {

class FEGraphicHitTestTest : public GraphicTest {
 protected:
  void SetUp() override {
    GraphicTest::SetUp();
    display = Create<IDisplay>(CLSID_SimpleDisplay).p;
  }
  static void ExpectBox(const Box& expected, const Box& actual, double tolerance = 1e-9) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], actual[i], tolerance) << "coordinate " << i;
  }
  Box FrameOf(IFEGraphic* graphic) {
    IPolygonPtr area;
    graphic->get_FrameArea(&area);
    return BoxOf(area);
  }
  static std::vector<double> LabelValues(IUnknown* graphic, HRESULT (STDMETHODCALLTYPE IAttributeText::*get)(double*)) {
    std::vector<double> values;
    for (auto& [name, text] : Texts(graphic)) {
      double value = 0;
      (text.GetInterfacePtr()->*get)(&value);
      values.push_back(value);
    }
    return values;
  }
  IDisplayPtr display;
};

// Graphics of one identifier and size share one frame area, placed where each is asked about: each hits and
// bounds at its own place, whichever was asked last, and the frame area handed out is a copy of its own.
TEST_F(FEGraphicHitTestTest, GraphicsOfOneKindHitAtTheirOwnPlaces) {
  IFEGraphicPtr a = Make(L"SFGPUCI----D---", 0, 0), b = Make(L"SFGPUCI----D---", 10, 4);
  Refresh(a, display);
  Refresh(b, display);
  const Box atA = FrameOf(a), atB = FrameOf(b);
  ExpectBox({atA[0] + 10, atA[1] + 4, atA[2] + 10, atA[3] + 4}, atB);
  VARIANT_BOOL hit = VARIANT_FALSE;
  for (int round = 0; round < 2; ++round) {
    ICachedGraphicPtr(a)->HitTest(0, 0, 0, &hit);
    EXPECT_EQ(VARIANT_TRUE, hit);
    ICachedGraphicPtr(b)->HitTest(0, 0, 0, &hit);
    EXPECT_EQ(VARIANT_FALSE, hit);
    ICachedGraphicPtr(b)->HitTest(10, 4, 0, &hit);
    EXPECT_EQ(VARIANT_TRUE, hit);
  }
  IPolygonPtr handedOut;
  a->get_FrameArea(&handedOut);
  ITransform2DPtr(handedOut)->Move(100, 100);
  ExpectBox(atA, FrameOf(a));
  ICachedGraphicPtr(a)->HitTest(0, 0, 0, &hit);
  EXPECT_EQ(VARIANT_TRUE, hit);
  // Moved alone, a graphic takes its frame with it and leaves the other's.
  ITransform2DPtr(a)->Move(-5, 0);
  ExpectBox({atA[0] - 5, atA[1], atA[2] - 5, atA[3]}, FrameOf(a));
  ExpectBox(atB, FrameOf(b));
}

// Graphics of one kind share parts and frame, which stand where each was last asked about: each bounds at its
// own place (the echelon over the frame counted) whichever was asked last, as one with parts of its own would,
// and one resized alone changes only its own.
TEST_F(FEGraphicHitTestTest, GraphicsOfOneKindBoundAtTheirOwnPlaces) {
  const wchar_t kId[] = L"SFGPUCI----D---";
  IFEGraphicPtr a = Make(kId, 0, 0), b = Make(kId, 10, 4);
  Refresh(a, display);
  Refresh(b, display);
  VARIANT_BOOL hit = VARIANT_FALSE;
  ICachedGraphicPtr(a)->HitTest(0, 0, 0, &hit);  // the shared parts stand at a
  const Box atB = BoundsOn(b, display);
  const Box atA = BoundsOn(a, display);
  const Box frameA = FrameOf(a);
  ExpectBox({frameA[0], frameA[1], frameA[2], atA[3]}, atA);
  EXPECT_GT(atA[3], frameA[3] + 0.05) << "the echelon";
  ExpectBox({atA[0] + 10, atA[1] + 4, atA[2] + 10, atA[3] + 4}, atB);

  IFEGraphicPtr own = Make(kId, 0, 0);
  Refresh(own, display);
  ITransform2DPtr(own)->Move(10, 4);  // takes parts of its own
  ITransform2DPtr(own)->Rotate(Point(10, 4), 0);  // drops the kept bounds
  ExpectBox(atB, BoundsOn(own, display));

  ICachedGraphicPtr(b)->put_Size(2);
  Refresh(b, display);
  IFEGraphicPtr big = Make(kId, 10, 4, 2.0);
  Refresh(big, display);
  const Box bigBounds = BoundsOn(big, display);
  EXPECT_NEAR(2 * (atB[2] - atB[0]), bigBounds[2] - bigBounds[0], 1e-9);
  ExpectBox(bigBounds, BoundsOn(b, display));
  IFEGraphicPtr again = Make(kId, 0, 0);
  Refresh(again, display);
  ExpectBox(atA, BoundsOn(again, display));
}

// Only the frame area hits, exactly, whatever the tolerance.
TEST_F(FEGraphicHitTestTest, PointsInsideTheFrameAreaHit) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI----D---", 0, 0);
  ICachedGraphicPtr cached(graphic);
  VARIANT_BOOL hit = VARIANT_TRUE;
  EXPECT_EQ(S_OK, cached->HitTest(0, 0, 1, &hit));
  EXPECT_EQ(VARIANT_FALSE, hit);  // nothing built yet
  IDirectionAwarePtr(graphic)->put_ShowDirection(VARIANT_TRUE);
  Refresh(graphic, display);
  struct Case {
    double x, y;
    VARIANT_BOOL hit;
  };
  const Case cases[] = {{0, 0, VARIANT_TRUE},       {0.7, 0.45, VARIANT_TRUE},   {-0.7, -0.45, VARIANT_TRUE},
                        {0.76, 0, VARIANT_FALSE},   {0, 0.51, VARIANT_FALSE},     {0, 0.6, VARIANT_FALSE},  // echelon
                        {0, -1.2, VARIANT_FALSE}};  // staff of the arrow
  for (const Case& c : cases) {
    for (double tolerance : {0.0, 10.0}) {
      EXPECT_EQ(S_OK, cached->HitTest(c.x, c.y, tolerance, &hit));
      EXPECT_EQ(c.hit, hit) << c.x << ", " << c.y;
      EXPECT_EQ(S_OK, IElementPtr(graphic)->HitTest(c.x, c.y, tolerance, &hit));
      EXPECT_EQ(c.hit, hit) << c.x << ", " << c.y;
    }
  }
  EXPECT_EQ(E_POINTER, cached->HitTest(0, 0, 0, nullptr));
}

// Bounds are computed once per build; moves and scales carry them along, a rotation drops them.
TEST_F(FEGraphicHitTestTest, BoundsAreKeptAndFollowTheTransforms) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  ICachedGraphicPtr cached(graphic);
  Refresh(graphic, display);
  const Box first = BoundsOn(graphic, display);
  ExpectBox({-0.75, -0.5, 0.75, 0.5}, first);
  ExpectBox(first, BoundsOn(graphic, display));

  IDirectionAwarePtr direction(graphic);
  direction->put_Direction(180);
  direction->put_ShowDirection(VARIANT_TRUE);  // an arrow from now on, unknown to the kept bounds
  ExpectBox(first, BoundsOn(graphic, display));
  EXPECT_EQ(S_OK, ITransform2DPtr(graphic)->Move(5, -2));
  ExpectBox({4.25, -2.5, 5.75, -1.5}, BoundsOn(graphic, display));
  ExpectBox({4.25, -2.5, 5.75, -1.5}, FrameOf(graphic));
  EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));

  EXPECT_EQ(S_OK, ITransform2DPtr(graphic)->Scale(Point(5, -2), 2, 3));
  ExpectBox({3.5, -3.5, 6.5, -0.5}, BoundsOn(graphic, display));
  double size = 0;
  cached->get_Size(&size);
  EXPECT_EQ(3.0, size);

  // The rotation drops the bounds: computed again, the arrow (3 sizes down the staff, 2.25 in all) counts.
  EXPECT_EQ(S_OK, ITransform2DPtr(graphic)->Rotate(Point(5, -2), std::numbers::pi));
  ExpectBox({3.5, -2 - 2.25 * 3, 6.5, -0.5}, BoundsOn(graphic, display), 1e-9);
  double angle = -1;
  cached->get_Angle(&angle);
  EXPECT_EQ(0.0, angle);  // the transform does not change the angle

  EXPECT_EQ(E_NOTIMPL, ITransform2DPtr(graphic)->Transform(vexoTransformForward, nullptr));
  IEnvelope* none = nullptr;
  EXPECT_EQ(E_POINTER, cached->QueryBounds(display, &none));
  EXPECT_EQ(E_POINTER, cached->QueryEnvelope(display, nullptr));
  EXPECT_EQ(E_POINTER, IElementPtr(graphic)->QueryBounds(display, nullptr));

  IFEGraphicPtr unplaced(Create<IFEGraphic>(CLSID_FEGraphic));
  EXPECT_EQ(E_POINTER, ITransform2DPtr(unplaced)->Move(1, 1));
}

// A graphic placed but not built yet takes the transforms on its location, and is built where they left it.
TEST_F(FEGraphicHitTestTest, TransformsBeforeTheFirstBuildMoveTheLocation) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  ASSERT_EQ(VARIANT_TRUE, Dirty(graphic));
  EXPECT_EQ(S_OK, ITransform2DPtr(graphic)->Move(5, -2));
  EXPECT_EQ(S_OK, ITransform2DPtr(graphic)->Rotate(Point(5, -2), std::numbers::pi));
  Refresh(graphic, display);
  ExpectBox({4.25, -2.5, 5.75, -1.5}, BoundsOn(graphic, display), 1e-9);
}

// Font labels count with their measured boxes: from the anchor up by the height, and left, about or right of
// the anchor by the justification; another justification adds no box. They scale and turn with the graphic.
TEST_F(FEGraphicHitTestTest, FontLabelBoxesCountInTheBounds) {
  IFEGraphicFactoryPtr factory = NewFactory();
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0, 1, factory);
  graphic->putref_ForceElement(Element(L"SFGPUCI--------", 0, 0, {{L"Quantity", CComVariant(L"1234567890123")}}));
  IFEGraphicStylePtr style(Create<IFEGraphicStyle>(CLSID_FEGraphicStyle));
  ICachedGraphicStylePtr(style)->put_UseGDI(VARIANT_FALSE);
  graphic->putref_Style(style);
  Refresh(graphic, display);
  // The quantity: centred at (0, 0.95), 0.25 high, wider than the frame.
  Box bounds = BoundsOn(graphic, display);
  EXPECT_NEAR(1.2, bounds[3], 1e-9);
  EXPECT_LT(bounds[0], -0.75);
  EXPECT_NEAR(-bounds[0], bounds[2], 1e-9);

  IEnvelopePtr elementBounds(Create<IEnvelope>(CLSID_Envelope));
  EXPECT_EQ(S_OK, IElementPtr(graphic)->QueryBounds(display, elementBounds));
  double top = 0;
  elementBounds->get_YMax(&top);
  EXPECT_NEAR(1.2, top, 1e-9);
  EXPECT_EQ(E_POINTER, ICachedGraphicPtr(Make(L"SFGPUCI--------", 0, 0))->QueryEnvelope(display, nullptr));

  ITransform2DPtr(graphic)->Scale(Point(0, 0), 2, 3);
  EXPECT_EQ(std::vector<double>{0.75}, LabelValues(graphic, &IAttributeText::get_Height));
  ITransform2DPtr(graphic)->Rotate(Point(0, 0), 0.5);
  EXPECT_EQ(std::vector<double>{0.5}, LabelValues(graphic, &IAttributeText::get_Angle));

  IAttributeLabelPtr label;
  IEnumAttributeLabelPtr(factory)->FindLabel(CComBSTR(L"Quantity"), &label);
  label->put_Justify(static_cast<quolTextJustifyEnum>(3));
  ICachedGraphicPtr(graphic)->put_IsDirty(VARIANT_TRUE);
  Refresh(graphic, display);
  // Measuring font labels needs a display.
  EXPECT_EQ(E_POINTER, ICachedGraphicPtr(graphic)->QueryEnvelope(nullptr, IEnvelopePtr(Create<IEnvelope>(CLSID_Envelope))));
  ExpectBox({-2.25, -1.5, 2.25, 1.5}, BoundsOn(graphic, display));  // rebuilt at the scaled size 3
}

// A label drawn through the device context is drawn in a font as large as the text symbol's, and bounds alike.
TEST_F(FEGraphicHitTestTest, DeviceContextLabelsBoundAsWideAsSymbolLabels) {
  Box bounds[2];
  for (const VARIANT_BOOL gdi : {VARIANT_TRUE, VARIANT_FALSE}) {
    IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
    graphic->putref_ForceElement(Element(L"SFGPUCI--------", 0, 0, {{L"Quantity", CComVariant(L"1234567890123")}}));
    IFEGraphicStylePtr style(Create<IFEGraphicStyle>(CLSID_FEGraphicStyle));
    ICachedGraphicStylePtr(style)->put_UseGDI(gdi);
    graphic->putref_Style(style);
    Refresh(graphic, display);
    bounds[gdi ? 0 : 1] = BoundsOn(graphic, display);
  }
  EXPECT_LT(bounds[0][0], -0.75) << "the label is wider than the frame";
  ExpectBox(bounds[1], bounds[0], 1e-9);
}

// Through the device context labels keep their angle when the graphic turns.
TEST_F(FEGraphicHitTestTest, DeviceContextLabelsKeepTheirAngle) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  graphic->putref_ForceElement(Element(L"SFGPUCI--------", 0, 0, {{L"Name", CComVariant(L"ALPHA")}}));
  Refresh(graphic, display);
  ITransform2DPtr(graphic)->Rotate(Point(0, 0), 0.5);
  EXPECT_EQ(std::vector<double>{0.0}, LabelValues(graphic, &IAttributeText::get_Angle));
}

// The outline is a copy of the frame area.
TEST_F(FEGraphicHitTestTest, OutlineIsACopyOfTheFrameArea) {
  IFEGraphicPtr graphic = Make(L"SHGPUCI----E---", 1, 1);
  Refresh(graphic, display);
  IPolygonPtr outline(Create<IPolygon>(CLSID_Polygon));
  IPointCollectionPtr(outline)->AddPoint(Point(50, 50));
  EXPECT_EQ(S_OK, IElementPtr(graphic)->QueryOutline(display, outline));
  ExpectBox({0.28, 0.28, 1.72, 1.72}, BoxOf(outline));
  IPolygonPtr area;
  graphic->get_FrameArea(&area);
  VARIANT_BOOL equal = VARIANT_FALSE;
  IRelationalOperatorPtr(outline)->Equals(area, &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
  ITransform2DPtr(outline)->Move(10, 10);
  ExpectBox({0.28, 0.28, 1.72, 1.72}, FrameOf(graphic));
  EXPECT_EQ(E_POINTER, IElementPtr(graphic)->QueryOutline(display, nullptr));

}

// The selection tracker follows the graphic's own location point and locked state.
TEST_F(FEGraphicHitTestTest, SelectionTrackerSharesTheLocationPoint) {
  IFEGraphicPtr graphic = Make(L"SHGPUCI----E---", 1, 1);
  IElementPtr element(graphic);
  element->put_Locked(VARIANT_TRUE);
  EXPECT_EQ(E_POINTER, element->get_SelectionTracker(nullptr));
  ISelectionTracker* tracker = nullptr;
  ASSERT_EQ(S_OK, element->get_SelectionTracker(&tracker));
  ASSERT_TRUE(tracker);
  IGeometryPtr tracked;
  tracker->get_Geometry(&tracked);
  IPointPtr point(tracked);
  ASSERT_TRUE(point);
  double x = 0, y = 0;
  point->QueryCoords(&x, &y);
  EXPECT_DOUBLE_EQ(1, x);
  EXPECT_DOUBLE_EQ(1, y);
  VARIANT_BOOL locked = VARIANT_FALSE;
  tracker->get_Locked(&locked);
  EXPECT_EQ(VARIANT_TRUE, locked);
  tracker->Release();
}

}  // namespace
}  // namespace graphictest
