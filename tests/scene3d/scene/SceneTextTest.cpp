// Labelled billboards and text points through the scene: their labels, texts, fonts and alignments carried
// into the renderables, one native font per host font, and what they draw on the globe.
#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "platform/ole/OleFont.h"
#include "scene3d/renderables/RenderLabeledBillboard.h"
#include "scene3d/renderables/RenderTextPoint.h"
#include "tests/scene3d/scene/SceneTestSupport.h"
#include "typelib/HalvoClassIds.h"

namespace scenetest {
namespace {

using globetest::Create;
using halvo::RenderLabeledBillboard;
using halvo::RenderTextPoint;
using halvo::TextBase;

constexpr COLORREF kBlue = RGB(20, 20, 230);
// Red and green tie for strongest, so Shows cannot recognise it and InkOf has a rule of its own.
constexpr COLORREF kYellow = RGB(255, 255, 0);

// The size is a CY, a 64-bit integer counting ten-thousandths: 20 points are stored as 200000.
CComPtr<IFont> HostFont(const wchar_t* face, int points) {
  CComPtr<IFont> font = Create<IFont>(CLSID_StdFont);
  font->put_Name(CComBSTR(face));
  CY size;
  size.int64 = static_cast<LONGLONG>(points) * 10000;
  font->put_Size(size);
  return font;
}

// The class given as kind decides how the text is presented (billboard, upright or flat); the host
// font supplies the typeface and size.
CComPtr<IFont3D> Font3D(REFCLSID kind, IFont* host) {
  CComPtr<IFont3D> font = Create<IFont3D>(kind);
  font->putref_Font(host);
  return font;
}

CComPtr<IBillboardLabel3D> Label(const wchar_t* text, double angle, vexoGLHAlignOption align,
                                 VARIANT_BOOL autoArrange = VARIANT_TRUE, double radius = 0) {
  CComPtr<IBillboardLabel3D> label = Create<IBillboardLabel3D>(CLSID_BillboardLabel3D);
  label->put_Text(CComBSTR(text));
  label->put_Angle(angle);
  label->put_HAOption(align);
  label->put_AutoArrange(autoArrange);
  label->put_ManualRadius(radius);
  return label;
}

// Tests add a graphic with Build, fetch its renderable with Built to check what was carried over,
// then redraw and measure the coloured pixels with InkOf. Blue marks rectangles, yellow labels and
// red text points, so one frame can be measured for each separately.
class SceneTextTest : public SceneTest {
 protected:
  // A blue labelled billboard of the size (GL units) at the position, labels in yellow.
  CComPtr<ILabeledBillboard3D> Labelled(double longitude, double latitude, double size = 0.1) {
    CComPtr<ILabeledBillboard3D> billboard = Create<ILabeledBillboard3D>(CLSID_LabeledBillboard3D);
    CComQIPtr<IBillboard3D>(billboard)->PutSize(size, size);
    billboard->putref_FontColor(RgbOf(kYellow));
    CComQIPtr<IGraphic3D> graphic(billboard);
    graphic->putref_Material(MaterialOf(kBlue));
    graphic->putref_Centroid(PointAt(longitude, latitude));
    return billboard;
  }
  CComPtr<ITextPoint3D> Text(const wchar_t* text, double longitude, double latitude, IFont3D* font,
                             COLORREF colour = kRed) {
    CComPtr<ITextPoint3D> point = Create<ITextPoint3D>(CLSID_TextPoint3D);
    point->put_Text(CComBSTR(text));
    point->putref_Font(font);
    // A starting scale; tests that need larger letters set their own before Build.
    point->put_TextScale(0.02);
    CComQIPtr<IGraphic3D> graphic(point);
    graphic->putref_Material(MaterialOf(colour));
    graphic->putref_Centroid(PointAt(longitude, latitude));
    // With the callout off, the red ink measured later comes from the text.
    CComQIPtr<ICallout3D>(point)->put_EnableCallout(VARIANT_FALSE);
    return point;
  }
  // A failed ASSERT leaves this helper but not the test that called it, which is why tests check
  // the result of Built for null before using it.
  void Build(IUnknown* graphic) {
    ASSERT_EQ(S_OK, manager->AddGraphic(CComQIPtr<IGraphic3D>(graphic)));
    ASSERT_EQ(S_OK, manager->Refresh());
  }
  // Null means either that the scene holds no renderable for the graphic or that it is of another
  // class than T.
  template <class T>
  T* Built(IUnknown* graphic) {
    return dynamic_cast<T*>(RenderableOf(CComQIPtr<IGraphic3D>(graphic)));
  }
  // Pixels of the frame that show the colour, and their box.
  struct Ink {
    // The box starts inside out, so the first matching pixel sets all four sides. With a count of
    // 0 the sides mean nothing, so check the count first.
    int count = 0, left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
  };
  // Only clear blue, red or yellow counts: the globe itself is bluish.
  Ink InkOf(COLORREF colour) {
    Ink ink;
    for (LONG y = 0; y < size; ++y)
      for (LONG x = 0; x < size; ++x) {
        const COLORREF seen = Pixel(x, y);
        // Yellow has two strongest channels: red and green both well above blue.
        const int r = GetRValue(seen), g = GetGValue(seen), b = GetBValue(seen);
        // Blue has fixed limits because a lead of 40 would also take in the globe: (60, 100, 200)
        // passes Shows for blue but fails here, as its green is not below 90. Red has no such
        // rival and uses Shows.
        const bool shows = colour == kYellow ? r > 128 && g > 128 && b < 100
                           : colour == kBlue ? b > 180 && r < 90 && g < 90
                                             : Shows(seen, colour);
        if (!shows) continue;
        ++ink.count;
        ink.left = std::min<int>(ink.left, x);
        ink.right = std::max<int>(ink.right, x);
        ink.top = std::min<int>(ink.top, y);
        ink.bottom = std::max<int>(ink.bottom, y);
      }
    return ink;
  }
};

TEST_F(SceneTextTest, ALabelledBillboardDrawsItsLabelsInTheFontColourBesideItsRectangle) {
  CComPtr<ILabeledBillboard3D> billboard = Labelled(0, 0);
  billboard->AddLabel(Label(L"T1", 0, vexoGLHAlignLeft));
  Build(billboard);
  ASSERT_NE(nullptr, Built<RenderLabeledBillboard>(billboard));
  // Labelled billboards are filed in the billboard map, whereas text points go to the other one.
  EXPECT_EQ(1u, sceneObject->BillboardMap().size());
  EXPECT_TRUE(sceneObject->OtherMap().empty());
  Redraw();
  Dump("labelled-billboard");
  const Ink blue = InkOf(kBlue);
  const Ink yellow = InkOf(kYellow);
  // An ASSERT, since the box of the blue pixels is the measure for the label's position below.
  ASSERT_GT(blue.count, 100);
  EXPECT_GT(yellow.count, 15);
  // The label starts at the rectangle's right edge, within its height.
  EXPECT_GE(yellow.left, blue.right - 2);
  // Window rows count downwards, so the label lies within the rectangle when its top is not
  // smaller and its bottom not larger.
  EXPECT_GE(yellow.top, blue.top);
  EXPECT_LE(yellow.bottom, blue.bottom);

  // Disabled, the labels are still carried but not drawn.
  billboard->put_EnableLabels(VARIANT_FALSE);
  // Changing the COM object does not alter the scene by itself; the update carries the new setting
  // into the renderable.
  ASSERT_EQ(S_OK, manager->UpdateGraphic(CComQIPtr<IGraphic3D>(billboard)));
  Redraw();
  EXPECT_EQ(0, InkOf(kYellow).count);
  EXPECT_GT(InkOf(kBlue).count, 100);
  // The renderable still holds the label, so the missing yellow comes from the switch and not from
  // a lost label.
  EXPECT_EQ(1u, Built<RenderLabeledBillboard>(billboard)->GetLabels().size());
}

// In a group (drawn in one batch, its labels as pictures of their texts), a billboard given other labels shows
// its new text at the next frame, and its old one again when given it back, beside one that keeps the old.
TEST_F(SceneTextTest, ALabelledBillboardOfAGroupShowsItsNewText) {
  CComPtr<IGroupGraphic3D> group = Create<IGroupGraphic3D>(CLSID_GroupGraphic3D);
  // The kept billboard stands to the west, so the right edge of all yellow ink belongs to the one
  // whose text changes.
  CComPtr<ILabeledBillboard3D> kept = Labelled(-5, 0), billboard = Labelled(0, 0);
  for (ILabeledBillboard3D* labelled : {kept.p, billboard.p}) {
    // Replaces the plain blue material from Labelled with a texture of a picture, as symbols have.
    CComQIPtr<IGraphic3D>(labelled)->putref_Material(PictureMaterialOf(kBlue));
    labelled->AddLabel(Label(L"II", 0, vexoGLHAlignLeft));
    group->AddGraphic(CComQIPtr<IGraphic3D>(labelled));
  }
  Build(group);
  Redraw();
  // Measured over both billboards while both show II; this is the baseline for the two rounds
  // below.
  const Ink narrow = InkOf(kYellow);
  ASSERT_GT(narrow.count, 5);
  // The long text comes first and the old one second, so the last round shows that nothing of WWWW
  // is left behind.
  for (const wchar_t* text : {L"WWWW", L"II"}) {
    billboard->ClearAllLabels();
    billboard->AddLabel(Label(text, 0, vexoGLHAlignLeft));
    // The update is asked for the group, which is what the manager was given; the billboard is
    // merely its member.
    ASSERT_EQ(S_OK, manager->UpdateGraphic(CComQIPtr<IGraphic3D>(group)));
    Redraw();
    const Ink shown = InkOf(kYellow);
    if (text[0] == L'W') {
      EXPECT_GT(shown.right - narrow.right, 20) << "WWWW";
      // The kept label adds the same ink in both frames. If each II gave 10 pixels, the baseline
      // would be 20 and the total would have to pass 40, so WWWW alone would need more than 30.
      EXPECT_GT(shown.count, 2 * narrow.count) << "WWWW";
    } else {
      EXPECT_NEAR(narrow.right, shown.right, 1);
      // The slack grows with the ink: for 50 pixels it is 50 / 10 + 2 = 7.
      EXPECT_NEAR(narrow.count, shown.count, narrow.count / 10 + 2);
    }
  }
}

TEST_F(SceneTextTest, LabelsKeepTheirOrderAndSettingsAndWhatIsNoLabelIsSkipped) {
  CComPtr<ILabeledBillboard3D> billboard = Labelled(0, 0);
  billboard->AddLabel(Label(L"A", 30.4, vexoGLHAlignRight, VARIANT_TRUE));
  CComPtr<IArray> labels;
  billboard->get_Labels(&labels);
  // Goes straight into the label array, past AddLabel, to put an object there that is no label.
  labels->Add(CComPtr<IUnknown>(Create<IUnknown>(CLSID_Point)));  // no label
  // The 1 is passed for autoArrange. VARIANT_TRUE is -1, so a 1 counts as not arranged and the
  // radius of 2.5 matters.
  billboard->AddLabel(Label(L"B", 200, vexoGLHAlignCenter, 1, 2.5));  // only -1 arranges automatically
  // An alignment outside the known values is accepted by the label and becomes LEFT in the
  // renderable.
  billboard->AddLabel(Label(L"C", 0, static_cast<vexoGLHAlignOption>(7)));
  CComPtr<IBillboardLabel3D> empty = Create<IBillboardLabel3D>(CLSID_BillboardLabel3D);
  // A null BSTR is a valid empty text: the label still takes its place in the list.
  empty->put_Text(nullptr);
  billboard->AddLabel(empty);
  billboard->putref_FontColor(RgbOf(RGB(255, 0, 0)));
  Build(billboard);
  RenderLabeledBillboard* built = Built<RenderLabeledBillboard>(billboard);
  ASSERT_NE(nullptr, built);
  const auto& got = built->GetLabels();
  // Five objects went in and four labels came out; the point leaves no gap, so B follows A at
  // index 1.
  ASSERT_EQ(4u, got.size());
  EXPECT_EQ(L"A", got[0].Text);
  EXPECT_FLOAT_EQ(30.4f, got[0].Angle);
  EXPECT_EQ(RenderLabeledBillboard::RIGHT, got[0].Alignment);
  EXPECT_TRUE(got[0].AutoArrange);
  EXPECT_EQ(L"B", got[1].Text);
  EXPECT_EQ(RenderLabeledBillboard::CENTER, got[1].Alignment);
  EXPECT_FALSE(got[1].AutoArrange);
  EXPECT_FLOAT_EQ(2.5f, got[1].Radius);
  EXPECT_EQ(RenderLabeledBillboard::LEFT, got[2].Alignment);
  EXPECT_EQ(L"", got[3].Text);
  float r = 0, g = 0, b = 0;
  built->GetFontRGB(&r, &g, &b);
  // Channels of 255 and 0 map to exactly 1 and 0, which allows comparing floats without a
  // tolerance.
  EXPECT_EQ(1.0f, r);
  EXPECT_EQ(0.0f, g);
  EXPECT_EQ(0.0f, b);
}

TEST_F(SceneTextTest, WithoutAHostFontNoLabelIsCarriedAndTheColourStaysWhite) {
  CComPtr<ILabeledBillboard3D> billboard = Labelled(0, 0);
  billboard->AddLabel(Label(L"T1", 0, vexoGLHAlignLeft));
  CComPtr<IFont3D> font;
  // The billboard already has a font of its own; the test takes the host font out of that one
  // instead of setting another.
  billboard->get_Font(&font);
  font->putref_Font(nullptr);
  billboard->put_EnableLabels(VARIANT_FALSE);
  Build(billboard);
  RenderLabeledBillboard* built = Built<RenderLabeledBillboard>(billboard);
  ASSERT_NE(nullptr, built);
  EXPECT_TRUE(built->GetLabels().empty());
  float r = 0, g = 0, b = 0;
  built->GetFontRGB(&r, &g, &b);
  // Labelled asked for yellow, which would give a blue channel of 0. White shows that the font
  // colour is not passed on when there is no host font.
  EXPECT_EQ(1.0f, r);
  EXPECT_EQ(1.0f, g);
  EXPECT_EQ(1.0f, b);
  Redraw();
  // The missing font affects the labels alone: the rectangle is still drawn.
  EXPECT_GT(InkOf(kBlue).count, 100);
  EXPECT_EQ(0, InkOf(kYellow).count);
}

TEST_F(SceneTextTest, ATextPointInABillboardFontIsDrawnAtItsPoint) {
  CComPtr<IFont3D> font = Font3D(CLSID_BillboardFont3D, HostFont(L"Arial", 20));
  CComPtr<ITextPoint3D> text = Text(L"WWW", 4, 4, font);
  // Overrides the 0.02 set by Text, so that the letters cover enough pixels to measure.
  text->put_TextScale(0.05);
  Build(text);
  RenderTextPoint* built = Built<RenderTextPoint>(text);
  ASSERT_NE(nullptr, built);
  EXPECT_EQ(TextBase::BILLBOARD, built->GetMode());
  // Text points are filed with the other graphics, even when their font is a billboard one.
  EXPECT_EQ(1u, sceneObject->OtherMap().size());
  Redraw();
  Dump("text-point-billboard");
  const Ink red = InkOf(kRed);
  EXPECT_GT(red.count, 40);
  auto [x, y] = WindowOf(4, 4);
  // Centred on its point both ways.
  EXPECT_LT(red.left, x);
  EXPECT_GT(red.right, x);
  EXPECT_LT(red.top, y);
  EXPECT_GT(red.bottom, y);
  EXPECT_GT(red.right - red.left, red.bottom - red.top);  // a line of text is wider than high
}

// One row of the parameter table: the font class, the mode expected of the renderable, and whether
// extrusion is expected to be on.
struct FontKindCase {
  const CLSID* kind;
  TextBase::FontMode mode;
  bool extruded;
};

class SceneTextFontTest : public SceneTextTest, public ::testing::WithParamInterface<FontKindCase> {};

TEST_P(SceneTextFontTest, TheFontsKindChoosesThePresentationAndTheTextShows) {
  CComPtr<IFont3D> font = Font3D(*GetParam().kind, HostFont(L"Arial", 20));
  // Asks the font itself for the interface; the branch is skipped for a font that does not answer
  // to it.
  if (CComQIPtr<IExtrusion3D> extrusion = font; extrusion) {
    extrusion->put_EnableExtrusion(VARIANT_TRUE);
    // The extruded sides are made red too, so they count as ink of the text.
    extrusion->putref_ExtrusionMaterial(MaterialOf(kRed));
  }
  CComPtr<ITextPoint3D> text = Text(L"HHH", 0, 0, font);
  text->put_TextScale(0.15);
  // Upright text stands on the globe along the meridian: it shows seen at a slant from the west.
  Build(text);
  RenderTextPoint* built = Built<RenderTextPoint>(text);
  ASSERT_NE(nullptr, built);
  EXPECT_EQ(GetParam().mode, built->GetMode());
  EXPECT_EQ(GetParam().extruded, built->GetEnableExtrusion());
  // Looking straight down would show upright letters edge on. Moving the camera 8 degrees west
  // turns their faces into view.
  if (GetParam().mode == TextBase::UPRIGHT) LookDownAt(-8, 0, kCameraAltitude);
  Redraw();
  // The mode is part of the name, so the three cases do not overwrite each other's picture.
  Dump(("text-point-mode-" + std::to_string(GetParam().mode)).c_str());
  EXPECT_GT(InkOf(kRed).count, 30);
}

// To cover another font class, add a row here with the mode it should produce.
INSTANTIATE_TEST_SUITE_P(Kinds, SceneTextFontTest,
                         ::testing::Values(FontKindCase{&CLSID_BillboardFont3D, TextBase::BILLBOARD, false},
                                           FontKindCase{&CLSID_Font3D, TextBase::UPRIGHT, false},
                                           FontKindCase{&CLSID_ExtrudedFont3D, TextBase::FLAT, true}));

TEST_F(SceneTextTest, TextsAndLabelsOfOneHostFontShareOneNativeFont) {
  // All four graphics get separate IFont3D objects around this one host font, so whatever they
  // share must come from the host font.
  CComPtr<IFont> host = HostFont(L"Arial", 20);
  CComPtr<ITextPoint3D> first = Text(L"A", 4, 4, Font3D(CLSID_BillboardFont3D, host));
  CComPtr<ITextPoint3D> second = Text(L"B", -4, -4, Font3D(CLSID_BillboardFont3D, host));
  CComPtr<ITextPoint3D> flat = Text(L"C", -4, 4, Font3D(CLSID_ExtrudedFont3D, host));
  CComPtr<ILabeledBillboard3D> labelled = Labelled(4, -4);
  labelled->putref_Font(Font3D(CLSID_BillboardFont3D, host));
  labelled->AddLabel(Label(L"L", 0, vexoGLHAlignLeft));
  // The casts give the list one element type, as the graphics are held through two different
  // interfaces.
  for (IUnknown* graphic : {static_cast<IUnknown*>(first.p), static_cast<IUnknown*>(second.p),
                            static_cast<IUnknown*>(flat.p), static_cast<IUnknown*>(labelled.p)})
    manager->AddGraphic(CComQIPtr<IGraphic3D>(graphic));
  manager->Refresh();
  RenderTextPoint* a = Built<RenderTextPoint>(first);
  RenderTextPoint* b = Built<RenderTextPoint>(second);
  RenderTextPoint* c = Built<RenderTextPoint>(flat);
  // Stops the test before a null renderable is used below.
  ASSERT_TRUE(a && b && c);
  ASSERT_NE(nullptr, a->GetBillboardFont());
  // Compares the pointers: equal fonts made twice would fail.
  EXPECT_EQ(a->GetBillboardFont(), b->GetBillboardFont());
  // A renderable fills just the slot that fits its mode: the billboard text has no extrusion font,
  // and the flat text no billboard font.
  EXPECT_EQ(nullptr, a->GetFlatExtrusionFont());
  EXPECT_NE(nullptr, c->GetFlatExtrusionFont());
  EXPECT_EQ(nullptr, c->GetBillboardFont());
  // The labelled billboard's label font is the text points' billboard font.
  Redraw();
  EXPECT_GT(InkOf(kYellow).count, 5);
}

TEST_F(SceneTextTest, AlignmentsAndScalePassUnchangedAndAMissingTextIsEmpty) {
  // A null IFont3D is allowed and leaves the text point without a font.
  CComPtr<ITextPoint3D> text = Text(L"X", 0, 0, nullptr);
  text->put_HAOption(vexoGLHAlignRight);
  text->put_VAOption(vexoGLVAlignWayBelowCenter);
  text->put_Text(nullptr);
  Build(text);
  RenderTextPoint* built = Built<RenderTextPoint>(text);
  ASSERT_NE(nullptr, built);
  // The host's option values arrive as plain numbers here, unlike a label's alignment, which is
  // translated to the renderable's own enumeration.
  EXPECT_EQ(1, built->GetHOption());
  EXPECT_EQ(7, built->GetVOption());
  EXPECT_EQ(0u, built->GetText().Length());
  EXPECT_EQ(TextBase::UPRIGHT, built->GetMode());  // no font: upright, and nothing drawn
  EXPECT_FLOAT_EQ(0.02f, built->GetTextScale());
  Redraw();
  EXPECT_EQ(0, InkOf(kRed).count);
}

TEST_F(SceneTextTest, ARebuiltTextPointKeepsItsGLName) {
  CComPtr<ITextPoint3D> text = Text(L"WWW", 4, 4, Font3D(CLSID_BillboardFont3D, HostFont(L"Arial", 20)));
  Build(text);
  // The name is copied now, because the update below may replace the renderable it is read from.
  const GLuint name = Built<RenderTextPoint>(text)->GetGLName();
  text->put_Text(CComBSTR(L"W"));
  // A changed text counts as a major change, for which the scene builds the renderable anew; a
  // move or a turn is handled in place.
  ASSERT_EQ(vexoGLUpdateMajor, LevelOf(CComQIPtr<IGraphic3D>(text)));
  ASSERT_EQ(S_OK, manager->UpdateGraphic(CComQIPtr<IGraphic3D>(text)));
  // Looked up again after the update, since the earlier pointer may no longer be valid.
  RenderTextPoint* rebuilt = Built<RenderTextPoint>(text);
  ASSERT_NE(nullptr, rebuilt);
  EXPECT_EQ(name, rebuilt->GetGLName());
  // Wrapped in strings so that the characters are compared and not two pointers.
  EXPECT_EQ(std::wstring(L"W"), std::wstring(rebuilt->GetText().m_str));
}

TEST_F(SceneTextTest, ATextPointMovesTurnsAndHidesInPlace) {
  CComPtr<ITextPoint3D> text = Text(L"KEW", 4, 4, Font3D(CLSID_BillboardFont3D, HostFont(L"Arial", 20)));
  CComQIPtr<IGraphic3D> graphic(text);
  Build(text);
  RenderTextPoint* built = Built<RenderTextPoint>(text);
  ASSERT_NE(nullptr, built);
  graphic->putref_Centroid(PointAt(-6, -5));
  // Checks the level before updating, as the level is what tells the manager how much work the
  // change needs.
  ASSERT_EQ(vexoGLUpdateLocation, LevelOf(graphic));
  ASSERT_EQ(S_OK, manager->UpdateGraphic(graphic));
  // The same address as before shows that the renderable was moved and not rebuilt.
  EXPECT_EQ(built, Built<RenderTextPoint>(text));
  Redraw();
  const Ink moved = InkOf(kRed);
  auto [x, y] = WindowOf(-6, -5);
  EXPECT_GT(moved.count, 20);
  // The ink must surround the new point from both sides; text left at 4, 4 would lie wholly to its
  // right.
  EXPECT_LT(moved.left, x);
  EXPECT_GT(moved.right, x);

  CComPtr<IOrientation3D> turned = Create<IOrientation3D>(CLSID_Orientation3D);
  turned->put_Heading(30);
  graphic->putref_Orientation(turned);
  graphic->put_Visible(VARIANT_FALSE);
  // Turning and hiding together stay a minor change, which again keeps the renderable.
  ASSERT_EQ(vexoGLUpdateMinor, LevelOf(graphic));
  ASSERT_EQ(S_OK, manager->UpdateGraphic(graphic));
  EXPECT_EQ(built, Built<RenderTextPoint>(text));
  float heading = 0, pitch = 0, roll = 0;
  built->QueryOrientation(&heading, &pitch, &roll);
  // The new heading reaches the renderable although the graphic is hidden in the same update.
  EXPECT_FLOAT_EQ(30, heading);
  Redraw();
  EXPECT_EQ(0, InkOf(kRed).count);
}

}  // namespace
}  // namespace scenetest
