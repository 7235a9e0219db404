// Texts shaped once: measured and drawn as Cairo's own text calls measure and draw them, the first time and
// from what is kept, in every font, size, angle and place, and still so once more texts than are kept went by.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/gdi/GdiSurface.h"
#include "platform/gdi/GlyphOutlines.h"
#include "platform/gdi/ShapedText.h"

namespace {

using platform::gdi::ResolveFont;

struct DrawCase {
  const char* text;
  const wchar_t* face;
  double em;
  double degrees;
  double x, y;
};

class ShapedTextDrawTest : public ::testing::TestWithParam<DrawCase> {};

struct Drawn {
  std::vector<unsigned char> pixels;
  double x = 0, y = 0;  // the current point after the text
};

// The text drawn at the case's place and angle by Cairo's own call or as shaped once.
// With a halo of that width (a text's outlines stroked, round, in grey), the halo alone.
Drawn Draw(const DrawCase& c, bool shaped, const cairo_font_options_t* options = nullptr, double halo = 0) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 120);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, -c.degrees * std::numbers::pi / 180);
  cairo_set_source_rgb(cr, 0, 0, 0.5);
  cairo_set_font_face(cr, ResolveFont(c.face, 400, false).face);
  cairo_set_font_size(cr, c.em);
  if (options) cairo_set_font_options(cr, options);
  cairo_move_to(cr, 0.3, 0.7);
  if (halo > 0) {
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    if (shaped) {
      platform::gdi::ShowTextHalo(cr, c.text, halo);
    } else {
      cairo_text_path(cr, c.text);
      cairo_set_line_width(cr, halo);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  } else if (shaped) {
    platform::gdi::ShowText(cr, c.text);
  } else {
    cairo_show_text(cr, c.text);
  }
  Drawn drawn;
  cairo_get_current_point(cr, &drawn.x, &drawn.y);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  drawn.pixels.assign(data, data + cairo_image_surface_get_stride(surface) * 120);
  cairo_surface_destroy(surface);
  return drawn;
}

TEST_P(ShapedTextDrawTest, DrawsAsCairoDoesFirstAndFromWhatIsKept) {
  const DrawCase& c = GetParam();
  const Drawn expected = Draw(c, false);
  const bool inked = std::any_of(expected.pixels.begin(), expected.pixels.end(), [](unsigned char v) { return v != 255; });
  EXPECT_EQ(std::strlen(c.text) > 0, inked);
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    const Drawn drawn = Draw(c, true);
    EXPECT_TRUE(expected.pixels == drawn.pixels);
    EXPECT_EQ(expected.x, drawn.x);
    EXPECT_EQ(expected.y, drawn.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ShapedTextDrawTest,
                         ::testing::Values(DrawCase{"1-23 INF", L"DejaVu Sans", 12, 0, 20.25, 40.5},
                                           DrawCase{"1-23 INF", L"DejaVu Sans", 12, 0, 20.6, 41.1},
                                           DrawCase{"1-23 INF", L"DejaVu Sans", 13.3, 0, 20.25, 40.5},
                                           DrawCase{"1-23 INF", L"DejaVu Serif", 12, 0, 20.25, 40.5},
                                           DrawCase{"Ärger Ω 5", L"DejaVu Sans", 17, 30, 30.1, 90.7},
                                           DrawCase{"WAVY AVAV", L"DejaVu Sans", 9.5, -90, 80.3, 10.2},
                                           DrawCase{"x", L"DejaVu Sans", 40, 12.5, 40, 60},
                                           DrawCase{"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xD0\x9C\xD0\xBE\xD1\x81"
                                                    "\xD0\xBA\xD0\xB2\xD0\xB0 \xF0\x9F\x98\x80",
                                                    L"DejaVu Sans", 14, 0, 10.5, 50.25},
                                           DrawCase{"", L"DejaVu Sans", 12, 0, 5, 50}));

// A text of metrics without hinting turned off the grid of angles is drawn in the font turned onto it: its
// glyphs stand where Cairo puts them and its ink differs from Cairo's by a trace, and so does its halo, laid
// down from each glyph's, the first time as from what is kept. With hinted metrics it is drawn as Cairo draws it.
TEST(ShapedTextTest, TextsTurnedBetweenTheGridsAnglesDrawAsCairosWithinATrace) {
  cairo_font_options_t* unhinted = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(unhinted, CAIRO_HINT_METRICS_OFF);
  for (const DrawCase& c : {DrawCase{"PL AMBER 17", L"DejaVu Sans", 12, 17.03, 20.25, 100.5},
                            DrawCase{"PL AMBER 17", L"DejaVu Sans", 12, 0, 20.25, 100.5},
                            DrawCase{"1-23 INF", L"DejaVu Sans", 14, 0.01, 20.6, 41.1},
                            DrawCase{"WAVY AVAV", L"DejaVu Serif", 9.5, -89.97, 80.3, 10.2},
                            DrawCase{"\xC3\x84rger \xCE\xA9 5", L"DejaVu Sans", 17, 151.3, 140.1, 90.7}}) {
    SCOPED_TRACE(c.degrees);
    EXPECT_TRUE(Draw(c, false).pixels == Draw(c, true).pixels);
    const Drawn cairos = Draw(c, false, unhinted), shaped = Draw(c, true, unhinted);
    EXPECT_NEAR(cairos.x, shaped.x, 1e-9);
    EXPECT_NEAR(cairos.y, shaped.y, 1e-9);
    long ink = 0, apart = 0;
    for (size_t i = 0; i < cairos.pixels.size(); ++i) {
      ink += 255 - cairos.pixels[i];
      apart += std::abs(cairos.pixels[i] - shaped.pixels[i]);
    }
    EXPECT_GT(ink, 0);
    EXPECT_LT(apart, ink / 10);

    const Drawn cairosHalo = Draw(c, false, unhinted, 3), haloed = Draw(c, true, unhinted, 3);
    EXPECT_TRUE(haloed.pixels == Draw(c, true, unhinted, 3).pixels);  // from the masks kept
    long haloInk = 0, haloApart = 0;
    for (size_t i = 0; i < cairosHalo.pixels.size(); ++i) {
      haloInk += 255 - cairosHalo.pixels[i];
      haloApart += std::abs(cairosHalo.pixels[i] - haloed.pixels[i]);
    }
    EXPECT_GT(haloInk, 2 * ink);
    EXPECT_LT(haloApart, haloInk / 20);
  }
  cairo_font_options_destroy(unhinted);
}

// The advance of a text in a face at a size with options, as Cairo measures it, for every face, size and
// option apart; so still after more texts than are kept.
TEST(ShapedTextTest, AdvancesAreCairosOwn) {
  cairo_font_options_t* plain = cairo_font_options_create();
  cairo_font_options_t* unhinted = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(unhinted, CAIRO_HINT_METRICS_OFF);
  auto cairos = [](cairo_font_face_t* face, double size, const cairo_font_options_t* options, const std::string& text) {
    cairo_matrix_t scale, identity;
    cairo_matrix_init_scale(&scale, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &scale, &identity, options);
    cairo_text_extents_t extents{};
    cairo_scaled_font_text_extents(font, text.c_str(), &extents);
    cairo_scaled_font_destroy(font);
    return extents.x_advance;
  };
  cairo_font_face_t* sans = ResolveFont(L"DejaVu Sans", 400, false).face;
  cairo_font_face_t* bold = ResolveFont(L"DejaVu Sans", 700, false).face;
  for (int round = 0; round < 2; ++round) {
    for (cairo_font_face_t* face : {sans, bold})
      for (double size : {7.0, 12.0, 12.5, 300.0})
        for (const cairo_font_options_t* options : {plain, unhinted})
          for (const char* text : {"1-23 INF", "WWW", "iii", "", "\xC3\x84rger \xCE\xA9", "\xD0\x96 \xF0\x9F\x98\x80"}) {
            SCOPED_TRACE(text);
            EXPECT_EQ(cairos(face, size, options, text), platform::gdi::TextAdvance(face, size, options, text));
          }
  }
  for (int i = 0; i < 12000; ++i) {
    const std::string text = std::to_string(i * 7919) + " W";
    ASSERT_EQ(cairos(sans, 11, plain, text), platform::gdi::TextAdvance(sans, 11, plain, text)) << text;
  }
  EXPECT_EQ(cairos(sans, 12, plain, "WWW"), platform::gdi::TextAdvance(sans, 12, plain, "WWW"));
  cairo_font_options_destroy(plain);
  cairo_font_options_destroy(unhinted);
}

// Texts of other scripts drawn as desktops draw them: a letter the font lacks in a font that has it, letters
// that join in their joined forms, right-to-left runs in their reading order.
class TextLayoutTest : public ::testing::Test {
 protected:
  using Drawing = std::function<void(cairo_t*)>;
  // What `draw` draws from (10.5, 60) in the face at 24 pixels an em, metrics unhinted.
  static std::vector<unsigned char> Pixels(const wchar_t* face, const Drawing& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 240, 90);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, ResolveFont(face, 400, false).face);
    cairo_set_font_size(cr, 24);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_move_to(cr, 10.5, 60);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> pixels(data, data + cairo_image_surface_get_stride(surface) * 90);
    cairo_surface_destroy(surface);
    return pixels;
  }
  static Drawing Text(const char* utf8) {
    return [utf8](cairo_t* cr) { platform::gdi::ShowText(cr, utf8); };
  }
  // The texts one after another, each from where the one before ended.
  static Drawing Texts(std::vector<const char*> parts) {
    return [parts](cairo_t* cr) {
      for (const char* part : parts) platform::gdi::ShowText(cr, part);
    };
  }
  // The font's missing-glyph box.
  static void MissingGlyph(cairo_t* cr) {
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    const cairo_glyph_t box{0, x, y};
    cairo_show_glyphs(cr, &box, 1);
  }
  static long Ink(const std::vector<unsigned char>& pixels) {
    long ink = 0;
    for (unsigned char v : pixels) ink += v;
    return ink;
  }
  static long Apart(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    long apart = 0;
    for (size_t i = 0; i < a.size(); ++i) apart += std::abs(a[i] - b[i]);
    return apart;
  }
};

// Hangul, Han and Kana in the Latin faces are drawn from the installed font that has them, not as the face's
// box: their ink is apart from the box's by more than half of it.
TEST_F(TextLayoutTest, ALetterTheFontLacksIsDrawnByAFontThatHasIt) {
  for (const wchar_t* face : {L"Arial", L"DejaVu Sans", L"Times New Roman"})
    for (const char* letter : {"\xEC\x84\x9C", "\xEC\x9A\xB8", "\xE6\x9D\xB1", "\xE3\x82\xAB"}) {
      SCOPED_TRACE(letter);
      const std::vector<unsigned char> drawn = Pixels(face, Text(letter)), box = Pixels(face, MissingGlyph);
      EXPECT_GT(Ink(drawn), 0);
      EXPECT_GT(Apart(drawn, box), Ink(box) / 2);
    }
  // "서울 1": the letters, a space and the digit each where the one before ends.
  const auto whole = Pixels(L"Arial", Text("\xEC\x84\x9C\xEC\x9A\xB8 1"));
  EXPECT_LT(Apart(whole, Pixels(L"Arial", Texts({"\xEC\x84\x9C", "\xEC\x9A\xB8", " ", "1"}))), Ink(whole) / 50);
}

// Arabic letters join: three behs are drawn in their initial, medial and final forms, narrower than three
// behs standing alone and drawn otherwise; a lam and an alef become their ligature.
TEST_F(TextLayoutTest, JoiningLettersAreDrawnInTheirJoinedForms) {
  struct Case {
    const char* joined;
    std::vector<const char*> alone;
  };
  const char* beh = "\xD8\xA8";
  for (const Case& c : {Case{"\xD8\xA8\xD8\xA8\xD8\xA8", {beh, beh, beh}},
                        Case{"\xD9\x84\xD8\xA7", {"\xD8\xA7", "\xD9\x84"}}}) {
    SCOPED_TRACE(c.joined);
    const auto joined = Pixels(L"DejaVu Sans", Text(c.joined)), alone = Pixels(L"DejaVu Sans", Texts(c.alone));
    EXPECT_GT(Apart(joined, alone), Ink(alone) / 4);
    cairo_font_options_t* options = cairo_font_options_create();
    auto advance = [&](const char* text) {
      return platform::gdi::TextAdvance(ResolveFont(L"DejaVu Sans", 400, false).face, 24, options, text);
    };
    double apart = 0;
    for (const char* letter : c.alone) apart += advance(letter);
    EXPECT_LT(advance(c.joined), apart - 2);
    cairo_font_options_destroy(options);
  }
}

// Hebrew and Arabic stand from right to left, digits and Latin among them from left to right, the paragraph
// running the way of its first strong letter: each text draws as its parts drawn from left to right.
TEST_F(TextLayoutTest, RightToLeftTextsStandInTheirReadingOrder) {
  struct Case {
    const char* text;
    std::vector<const char*> fromTheLeft;
  };
  const char *alef = "\xD7\x90", *bet = "\xD7\x91", *gimel = "\xD7\x92";
  for (const Case& c : {Case{"\xD7\x90\xD7\x91\xD7\x92", {gimel, bet, alef}},
                        Case{"\xD7\x90 12", {"12", " ", alef}},
                        Case{"AB \xD7\x90\xD7\x91 7", {"AB", " ", "7", " ", bet, alef}},  // the digit follows the Hebrew
                        Case{"AB \xD7\x90\xD7\x91 C", {"AB", " ", bet, alef, " ", "C"}},
                        Case{"\xD8\xB1 5", {"5", " ", "\xD8\xB1"}}}) {
    SCOPED_TRACE(c.text);
    const auto drawn = Pixels(L"Arial", Text(c.text));
    EXPECT_GT(Ink(drawn), 0);
    EXPECT_LT(Apart(drawn, Pixels(L"Arial", Texts(c.fromTheLeft))), Ink(drawn) / 50);
  }
}

// A text written decomposed (each mark after its letter, as macOS and GeoJSON sources write Vietnamese) draws
// as the one written composed, its marks on their letters in their letters' fonts, and is as wide; the marks
// stood beside and after their letters ("Bộ" read as "Bợ").
TEST_F(TextLayoutTest, ATextWrittenDecomposedDrawsAsWrittenComposed) {
  struct Case {
    const char* composed;
    const char* decomposed;
  };
  for (const Case& c : {Case{"B\xE1\xBB\x99 T\xC6\xB0 l\xE1\xBB\x87nh",
                             "Bo\xCC\xA3\xCC\x82 Tu\xCC\x9B le\xCC\xA3\xCC\x82nh"},
                        Case{"\xC3\x89t\xC3\xA9 \xC3\xB1", "E\xCC\x81te\xCC\x81 n\xCC\x83"}})
    for (const wchar_t* face : {L"Arial", L"DejaVu Sans", L"Times New Roman"}) {
      SCOPED_TRACE(c.composed);
      const auto composed = Pixels(face, Text(c.composed));
      EXPECT_LT(Apart(composed, Pixels(face, Text(c.decomposed))), Ink(composed) / 50);
      cairo_font_options_t* options = cairo_font_options_create();
      cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
      cairo_font_face_t* font = ResolveFont(face, 400, false).face;
      EXPECT_NEAR(platform::gdi::TextAdvance(font, 24, options, c.composed),
                  platform::gdi::TextAdvance(font, 24, options, c.decomposed), 0.01);
      cairo_font_options_destroy(options);
    }
}

// Letters and the marks after them that Unicode composes are one letter, the marks taken in their canonical
// order; marks without a composed letter (or excluded from composition), and texts without marks, stay.
TEST(ComposedLettersTest, LettersAndTheirMarksAreComposedAsUnicodeComposesThem) {
  struct Case {
    std::wstring text, composed;
  };
  const Case cases[] = {
      {L"Bo\u0323\u0302 Tu\u031B le\u0323\u0302nh", L"B\u1ED9 T\u01B0 l\u1EC7nh"},
      {L"a\u0302\u0323", L"\u1EAD"},            // the dot below (class 220) before the circumflex (230)
      {L"e\u0301\u0301", L"\u00E9\u0301"},     // a second acute has no letter to join
      {L"q\u0303 \u0301x", L"q\u0303 \u0301x"},  // no q with tilde; a mark at a word's start
      {L"\u05E9\u05C1\u05B8", L"\u05E9\u05B8\u05C1"},  // Hebrew points: ordered, excluded from composition
      {L"ABC 12", L"ABC 12"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.composed, platform::ComposedLetters(c.text));
}

// A letter that no installed font has is told, once, and drawn as the font's box; letters some font has are not.
TEST_F(TextLayoutTest, ALetterNoInstalledFontHasIsToldAndDrawnAsTheBox) {
  EXPECT_EQ(U"\u0378\u0379", platform::gdi::LettersWithoutFont("A\xCD\xB8 \xEC\x84\x9C\xCD\xB8\xCD\xB9"));
  EXPECT_EQ(U"", platform::gdi::LettersWithoutFont("\xEC\x84\x9C\xEC\x9A\xB8 1 \xCE\xA9\xD0\x96 \xD8\xB1\xD7\x90\t"));
  EXPECT_EQ(Pixels(L"Arial", MissingGlyph), Pixels(L"Arial", Text("\xCD\xB8")));
}

}  // namespace
