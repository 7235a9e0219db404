// The GL fonts: glyph lists reserved at the first initialisation and built for the texts that need them,
// vertical offsets in line heights, aligned strings, right-to-left texts, and the device context and fonts
// a font object selects, released and deleted as they go.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ole/OleFont.h"
#include "scene3d/renderables/BillboardFont.h"
#include "scene3d/renderables/FlatGlobeFont.h"
#include "scene3d/renderables/FontHelper.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

using halvo::BillboardFont;
using halvo::FlatGlobeFont;
using halvo::FontBase;

class FontBaseTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Glyph units straight onto the window: x -2..2 and y -2..2, z -2..2.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    halvo::Bulloriri::LoadBillboardDisplayList();
    font.SetScale(1);
  }
  static double Glyph(double window) { return window / kSize * 4 - 2; }
  // The leftmost and rightmost ink of what the drawing sends to the window, glyph units.
  std::pair<double, double> InkSpan(const std::function<void()>& draw) {
    double left = 9, right = -9;
    for (const WindowVertex& v : AllVertices(Feedback(draw))) {
      left = std::min(left, Glyph(v.x));
      right = std::max(right, Glyph(v.x));
    }
    return {left, right};
  }
  BillboardFont font;
};

TEST_F(FontBaseTest, ListsAreReservedAtTheFirstInitialisationAndGlyphsBuiltForTheirTexts) {
  EXPECT_EQ(0u, font.GetListBase());
  EXPECT_TRUE(font.InitializeForText(CComBSTR(L"")) == false);
  const GLuint base = font.GetListBase();
  ASSERT_NE(0u, base);
  EXPECT_TRUE(font.HasGlyphs());
  EXPECT_EQ(0, font.GetGlyphMetrics(L'A').gmfCellIncX);
  font.InitializeForText(CComBSTR(L"AB"));
  EXPECT_GT(font.GetGlyphMetrics(L'B').gmfCellIncX, 0);
  EXPECT_EQ(0, font.GetGlyphMetrics(L'C').gmfCellIncX);
  EXPECT_EQ(base, font.GetListBase());
  EXPECT_NEAR(1366 / 2048.0, font.GetGlyphMetrics(L'A').gmfCellIncX, 0.002);
}

TEST_F(FontBaseTest, VerticalOffsetsAreMultiplesOfTheLineHeight) {
  font.FontBase::Initialize(0);
  const float H = font.GetFontHeight();
  ASSERT_GT(H, 1.0f);
  const float expected[] = {0, 1.35f, -1.35f, -0.5f, 0.85f, 2.1f, -1.85f, -3.1f, 0};
  for (int a = 0; a <= 8; ++a) {
    font.SetVerticalAlignment(static_cast<FontBase::VAlignment>(a));
    EXPECT_NEAR(expected[a] * H, font.VerticalOffset(), 1e-5) << a;
  }
}

TEST_F(FontBaseTest, AlignedStringsEndAtOrCentreOnTheirAnchor) {
  const auto left = InkSpan([&] { font.RenderString(L"HH", 0, 0, 0, false, false, false); });
  const auto right = InkSpan([&] { font.RenderStringRightAligned(L"HH", 0, 0, 0, false, false, false); });
  const auto centre = InkSpan([&] { font.RenderStringCenterAligned(L"HH", 0, 0, 0, false, false, false); });
  const double advance = 2 * font.GetGlyphMetrics(L'H').gmfCellIncX;
  EXPECT_NEAR(left.first - advance, right.first, 0.02);
  EXPECT_NEAR(left.first - advance / 2, centre.first, 0.02);
  // The pending shift is used up: the next string starts at its anchor again.
  EXPECT_NEAR(left.first, InkSpan([&] { font.RenderString(L"HH", 0, 0, 0, false, false, false); }).first, 1e-3);
}

TEST_F(FontBaseTest, WidthsOfCharactersBeyondEightBitsAreTheirOwn) {
  const auto left = InkSpan([&] { font.RenderString(L"\x0416\x0416", 0, 0, 0, false, false, false); });
  const auto right = InkSpan([&] { font.RenderStringRightAligned(L"\x0416\x0416", 0, 0, 0, false, false, false); });
  const double advance = 2 * font.GetGlyphMetrics(L'\x0416').gmfCellIncX;
  ASSERT_GT(advance, 1.0);
  EXPECT_NEAR(left.first - advance, right.first, 0.02);
}

// A right-to-left run stands in its reading order, the paragraph running the way asked: "א W" from the right is
// W then alef, from the left alef then W; Latin letters alone stay as they are either way. Arabic letters join:
// three behs in their initial, medial and final forms are far narrower than three standing alone.
TEST_F(FontBaseTest, RightToLeftRunsStandInTheirReadingOrderAndArabicLettersJoin) {
  const auto w = InkSpan([&] { font.RenderString(L"W", 0, 0, 0, false, false, false); });
  const auto alef = InkSpan([&] { font.RenderString(L"\x05D0", 0, 0, 0, false, false, false); });
  const auto fromTheRight = InkSpan([&] { font.RenderString(L"\x05D0 W", 0, 0, 0, false, false, true); });
  const auto fromTheLeft = InkSpan([&] { font.RenderString(L"\x05D0 W", 0, 0, 0, false, false, false); });
  EXPECT_NEAR(w.first, fromTheRight.first, 1e-3);
  EXPECT_NEAR(alef.first, fromTheLeft.first, 1e-3);
  EXPECT_GT(std::abs(w.first - alef.first), 0.01);
  const auto latin = InkSpan([&] { font.RenderString(L"lW", 0, 0, 0, false, false, true); });
  EXPECT_NEAR(InkSpan([&] { font.RenderString(L"lW", 0, 0, 0, false, false, false); }).first, latin.first, 1e-3);

  const auto beh = InkSpan([&] { font.RenderString(L"\x0628", 0, 0, 0, false, false, true); });
  const double alone = beh.second - beh.first;
  ASSERT_GT(alone, 0.5);
  const auto joined = InkSpan([&] { font.RenderString(L"\x0628\x0628\x0628", 0, 0, 0, false, false, true); });
  EXPECT_LT(joined.second - joined.first, 0.75 * 3 * alone);
  EXPECT_GT(joined.second - joined.first, alone);
}

// Texts are drawn with the glyphs the map's text drawing lays them out with: a lam and an alef as their
// ligature alone (it had a box beside it), a pointed Hebrew word as wide as the word without its points (each
// point stood apart), a letter written decomposed as written composed, and each the same laid out for a batch.
TEST_F(FontBaseTest, TextsAreDrawnWithTheGlyphsTheMapLaysThemOutWith) {
  struct Case {
    const wchar_t* text;
    const wchar_t* drawnAs;
  };
  for (const Case& c : {Case{L"\x0644\x0627", L"\xFEFB"}, Case{L"\x0644\x0627 \x0644\x0627", L"\xFEFB \xFEFB"},
                        Case{L"\x05E9\x05B8\x05C1\x05DC\x05D5\x05B9\x05DD", L"\x05E9\x05DC\x05D5\x05DD"},
                        Case{L"Bo\x0323\x0302", L"B\x1ED9"}}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    const bool rightToLeft = FontBase::IsRightToLeft(c.text, std::wcslen(c.text));
    const auto drawn = InkSpan([&] { font.RenderString(c.text, 0, 0, 0, false, false, rightToLeft); });
    const auto expected = InkSpan([&] { font.RenderString(c.drawnAs, 0, 0, 0, false, false, rightToLeft); });
    ASSERT_GT(expected.second - expected.first, 0.3);
    EXPECT_NEAR(expected.first, drawn.first, 0.02);
    EXPECT_NEAR(expected.second, drawn.second, 0.02);
    std::vector<halvo::BillboardBatch::GlyphQuad> quads, expectedQuads;
    font.LayOutString(c.text, 0, 0, BillboardFont::ALIGN_RIGHT, rightToLeft, &quads);
    font.LayOutString(c.drawnAs, 0, 0, BillboardFont::ALIGN_RIGHT, rightToLeft, &expectedQuads);
    ASSERT_FALSE(quads.empty());
    auto left = [](const std::vector<halvo::BillboardBatch::GlyphQuad>& all) {
      float least = all.front().left;
      for (const auto& quad : all) least = std::min(least, quad.left);
      return least;
    };
    EXPECT_NEAR(left(expectedQuads), left(quads), 0.02);
  }
}

struct ScriptCase {
  const wchar_t* text;
  bool rightToLeft;
};

class FontScriptTest : public RenderTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(FontScriptTest, TheFirstStrongCharacterDecidesTheDirection) {
  EXPECT_EQ(GetParam().rightToLeft, FontBase::IsRightToLeft(GetParam().text, std::wcslen(GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(Scripts, FontScriptTest,
                         ::testing::Values(ScriptCase{L"abc", false}, ScriptCase{L"\x05D0\x05D1", true},
                                           ScriptCase{L"\x0627\x0644", true}, ScriptCase{L"12 \x05D0", true},
                                           ScriptCase{L"a\x05D0", false}, ScriptCase{L"", false},
                                           ScriptCase{L"\x0416", false}));

TEST_F(FontBaseTest, AnEmptyTextDrawsNothing) {
  EXPECT_TRUE(Feedback([&] { font.RenderString(L"", 0, 0, 0, false, false, false); }).empty());
  EXPECT_TRUE(Feedback([&] { font.RenderString(nullptr, 0, 0, 0, false, false, false); }).empty());
}

TEST_F(FontBaseTest, AFlatFontsExtrusionScalesTheGlyphsDepth) {
  FlatGlobeFont flat(1.0f);
  flat.SetScale(1);
  flat.SetGLExtrusion(-0.5f);  // |1.1 x -0.5| = 0.55
  double nearest = 1, farthest = 0;
  for (const WindowVertex& v : AllVertices(Feedback([&] { flat.RenderString(L"I", 0, 0, 0, false); }))) {
    nearest = std::min(nearest, v.z);
    farthest = std::max(farthest, v.z);
  }
  // Depth 0.5 at z 0; the back face at z -0.55 lies at 0.5 + 0.55 / 4.
  EXPECT_NEAR(0.5, nearest, 1e-4);
  EXPECT_NEAR(0.5 + 0.55 / 4, farthest, 1e-4);
}

TEST_F(FontBaseTest, AnotherFontDeselectsAndDeletesTheDefaultFontAndTheContextGoesWithTheObject) {
  auto own = std::make_unique<BillboardFont>();
  own->FontBase::Initialize(0);
  const HDC dc = own->GetDeviceContext();
  const HFONT defaultFont = own->GetFont();
  ASSERT_NE(0u, defaultFont);
  EXPECT_EQ(static_cast<HGDIOBJ>(defaultFont), GetCurrentObject(dc, OBJ_FONT));
  const HFONT other = CreateFontW(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, 4, 0, 4, 0, L"Arial");
  own->SetFont(other);
  EXPECT_EQ(0u, GetObjectType(defaultFont));
  EXPECT_NE(static_cast<HGDIOBJ>(defaultFont), GetCurrentObject(dc, OBJ_FONT));
  own->FontBase::Initialize(0);
  EXPECT_EQ(dc, own->GetDeviceContext());
  EXPECT_EQ(static_cast<HGDIOBJ>(other), GetCurrentObject(dc, OBJ_FONT));
  own.reset();
  EXPECT_EQ(0u, GetObjectType(dc));
  EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(other));  // the caller's
  DeleteObject(other);
}

TEST_F(FontBaseTest, TheCacheKeepsOneFontOfEachKindPerHandle) {
  CComPtr<IFont> a, b;
  FONTDESC description{sizeof(FONTDESC), const_cast<LPOLESTR>(L"Arial"), {}, FW_NORMAL, 0, FALSE, FALSE, FALSE};
  description.cySize.int64 = 100000;
  ASSERT_EQ(S_OK, OleCreateFontIndirect(&description, IID_IFont, reinterpret_cast<void**>(&a)));
  ASSERT_EQ(S_OK, OleCreateFontIndirect(&description, IID_IFont, reinterpret_cast<void**>(&b)));
  halvo::FontHelper helper;
  BillboardFont* first = helper.LookupBillboardFont(a);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, helper.LookupBillboardFont(a));
  HFONT ha = 0, hb = 0;
  a->get_hFont(&ha);
  b->get_hFont(&hb);
  EXPECT_EQ(ha == hb, first == helper.LookupBillboardFont(b));
  FlatGlobeFont* flat = helper.LookupExtrusionFlatFont(a);
  ASSERT_NE(nullptr, flat);
  EXPECT_NE(static_cast<void*>(first), static_cast<void*>(flat));
  EXPECT_EQ(nullptr, helper.LookupBillboardFont(nullptr));
}

}  // namespace
}  // namespace scene3dtest
