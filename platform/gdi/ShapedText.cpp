#include "platform/gdi/ShapedText.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <mutex>
#include <unordered_set>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/GdiSurface.h"
#include "platform/gdi/TextLayout.h"

namespace platform::gdi {
namespace {

constexpr size_t kFonts = 64;      // scaled fonts kept
constexpr size_t kAscii = 0x80;    // characters of one byte, kept in a table of each font
constexpr size_t kOthers = 4096;   // longer characters kept per font

// A character of a scaled font: the glyph Cairo maps it to and the glyph's advance, that Cairo cannot map
// it (an invalid sequence, or a font in error), or that its text is to be laid out (a letter the font lacks,
// or one of a script that is shaped or written right to left).
struct Glyph {
  enum class State : uint8_t { kUnknown, kMapped, kUnmapped, kLaidOut };
  State state = State::kUnknown;
  unsigned long index = 0;
  double advanceX = 0, advanceY = 0;
};

// The characters of one scaled font met so far: one-byte characters by their byte, others by their bytes.
struct KeptFont {
  cairo_scaled_font_t* font;  // referenced while kept
  std::array<Glyph, kAscii> ascii{};
  std::unordered_map<uint32_t, Glyph> others;
};

// A face, size and options measured with, and the scaled font they make.
struct MeasuringFont {
  cairo_font_face_t* face;
  double size;
  cairo_font_options_t* options;  // a copy
  cairo_scaled_font_t* font;      // referenced by the kept font
};

// The bytes of the UTF-8 character at `at` by its lead byte (1 for a byte that cannot lead, which Cairo
// then refuses), none beyond the text's end.
size_t CharacterLength(std::string_view utf8, size_t at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
  return std::min(length, utf8.size() - at);
}

// How a text's glyphs were placed: one by one as Cairo maps them, not at all (Cairo cannot map a character),
// or not, since the text is to be laid out.
enum class Placing { kPlaced, kUnmapped, kLaidOut };

class Shaper {
 public:
  std::mutex mutex;

  // The scaled font for measuring in the face at the size with the options; null when Cairo cannot make it.
  cairo_scaled_font_t* Measuring(cairo_font_face_t* face, double size, const cairo_font_options_t* options) {
    for (const MeasuringFont& kept : m_measuring)
      if (kept.face == face && kept.size == size && cairo_font_options_equal(kept.options, options)) return kept.font;
    cairo_matrix_t scale, identity;
    cairo_matrix_init_scale(&scale, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &scale, &identity, options);
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
      cairo_scaled_font_destroy(font);
      return nullptr;
    }
    if (m_measuring.size() >= kFonts) Clear();
    Kept(font);
    m_measuring.push_back({face, size, cairo_font_options_copy(options), font});
    cairo_scaled_font_destroy(font);  // held by the kept font
    return font;
  }

  // Where the glyphs of a text stand, each advancing the next as Cairo's text calls place them.
  struct Placed {
    double endX = 0, endY = 0;            // where the last one's advance ends
    double lastAdvanceX = 0, lastAdvanceY = 0;
  };

  // Places the glyphs of the text from (x, y) into `glyphs`, unless Cairo cannot map a character of it or the
  // text is to be laid out.
  Placing Place(cairo_scaled_font_t* font, std::string_view utf8, double x, double y,
                std::vector<cairo_glyph_t>* glyphs, Placed* placed) {
    KeptFont& kept = Kept(font);
    glyphs->clear();
    Placing placing = Placing::kPlaced;
    for (size_t at = 0; at < utf8.size();) {
      const size_t length = CharacterLength(utf8, at);
      const Glyph& glyph = GlyphOf(kept, utf8.substr(at, length));
      if (glyph.state == Glyph::State::kUnmapped) return Placing::kUnmapped;
      if (glyph.state == Glyph::State::kLaidOut) placing = Placing::kLaidOut;
      at += length;
      if (placing != Placing::kPlaced) continue;  // on, to see whether Cairo can map every character
      glyphs->push_back({glyph.index, x, y});
      x += glyph.advanceX;
      y += glyph.advanceY;
      placed->lastAdvanceX = glyph.advanceX;
      placed->lastAdvanceY = glyph.advanceY;
    }
    placed->endX = x;
    placed->endY = y;
    return placing;
  }

 private:
  KeptFont& Kept(cairo_scaled_font_t* font) {
    if (auto found = m_fonts.find(font); found != m_fonts.end()) return found->second;
    if (m_fonts.size() >= kFonts) Clear();
    cairo_scaled_font_reference(font);
    return m_fonts.emplace(font, KeptFont{font, {}, {}}).first->second;
  }

  // The glyph of one character (its bytes), mapped by Cairo the first time.
  static const Glyph& GlyphOf(KeptFont& kept, std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1 && first < kAscii) {
      Glyph& glyph = kept.ascii[first];
      if (glyph.state == Glyph::State::kUnknown) glyph = Map(kept.font, character);
      return glyph;
    }
    uint32_t key = 0;
    for (char byte : character) key = key << 8 | static_cast<unsigned char>(byte);
    if (auto found = kept.others.find(key); found != kept.others.end()) return found->second;
    if (kept.others.size() >= kOthers) kept.others.clear();
    return kept.others.emplace(key, Map(kept.font, character)).first->second;
  }

  static Glyph Map(cairo_scaled_font_t* font, std::string_view character) {
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    Glyph glyph;
    glyph.state = Glyph::State::kUnmapped;
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, character.data(), static_cast<int>(character.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
      return glyph;
    // Faces made by the resolver lay out texts that need it; other faces draw as Cairo draws them.
    const std::u32string letter = DecodeUtf8(character);
    if (count == 1 && letter.size() == 1 && FontOfFace(cairo_scaled_font_get_font_face(font)) &&
        (NeedsLayout(letter[0]) || (glyphs[0].index == 0 && IsDrawnLetter(letter[0])))) {
      cairo_glyph_free(glyphs);
      glyph.state = Glyph::State::kLaidOut;
      return glyph;
    }
    if (count == 1) {
      cairo_glyph_t alone{glyphs[0].index, 0, 0};
      cairo_text_extents_t extents;
      cairo_scaled_font_glyph_extents(font, &alone, 1, &extents);
      if (cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS)
        glyph = {Glyph::State::kMapped, glyphs[0].index, extents.x_advance, extents.y_advance};
    }
    cairo_glyph_free(glyphs);
    return glyph;
  }

  void Clear() {
    for (MeasuringFont& kept : m_measuring) cairo_font_options_destroy(kept.options);
    m_measuring.clear();
    for (auto& [key, kept] : m_fonts) cairo_scaled_font_destroy(kept.font);
    m_fonts.clear();
  }

  std::vector<MeasuringFont> m_measuring;
  std::unordered_map<cairo_scaled_font_t*, KeptFont> m_fonts;
};

// Lives until the process ends (its fonts with it).
Shaper& TheShaper() {
  static Shaper* shaper = new Shaper;
  return *shaper;
}

// The glyphs of one text being drawn; kept per thread so that drawing allocates nothing.
std::vector<cairo_glyph_t>& GlyphBuffer() {
  thread_local std::vector<cairo_glyph_t> glyphs;
  return glyphs;
}

// Cairo's own measure of the text.
double CairoAdvance(cairo_scaled_font_t* font, const std::string& text) {
  cairo_text_extents_t extents{};
  cairo_scaled_font_text_extents(font, text.c_str(), &extents);
  return extents.x_advance;
}

}  // namespace

double TextAdvance(cairo_font_face_t* face, double size, const cairo_font_options_t* options, std::string_view utf8) {
  utf8 = utf8.substr(0, utf8.find('\0'));  // Cairo reads up to a NUL
  Shaper& shaper = TheShaper();
  std::lock_guard lock(shaper.mutex);
  cairo_scaled_font_t* font = shaper.Measuring(face, size, options);
  if (!font) {
    cairo_matrix_t scale, identity;
    cairo_matrix_init_scale(&scale, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* failed = cairo_scaled_font_create(face, &scale, &identity, options);
    const double advance = CairoAdvance(failed, std::string(utf8));
    cairo_scaled_font_destroy(failed);
    return advance;
  }
  Shaper::Placed placed;
  switch (shaper.Place(font, utf8, 0, 0, &GlyphBuffer(), &placed)) {
    case Placing::kPlaced: return placed.endX;
    case Placing::kLaidOut: return LayOut(*FontOfFace(face), utf8)->advance * size;
    case Placing::kUnmapped: break;
  }
  return CairoAdvance(font, std::string(utf8));
}

namespace {

// Texts turned by angles between the same two grid steps are drawn in the font turned to the middle of them:
// Cairo makes a scaled font, and renders its glyphs anew, for every matrix, so that labels along lines, every
// one at an angle of its own, would each make one. The glyphs keep their places; their shapes turn by at most
// half a step (1/16 degree: a fiftieth of a pixel at the edge of a 20-pixel letter).
constexpr double kTurnStep = std::numbers::pi / 1440;

// The device matrix with its turn moved onto the grid, when it is a turned, evenly scaled one off the grid.
bool TurnedOntoGrid(const cairo_matrix_t& m, cairo_matrix_t* grid) {
  const double scale = std::hypot(m.xx, m.yx);
  if (!(scale > 0) || std::abs(m.xx - m.yy) > 1e-9 * scale || std::abs(m.xy + m.yx) > 1e-9 * scale) return false;
  // Turns on the steps are drawn as they are (the quarter turns among them, whose glyphs Cairo fits to the
  // pixels); the others take the middle between the steps round them, which is never a quarter turn.
  const double turn = std::atan2(m.yx, m.xx);
  if (std::abs(turn - std::round(turn / kTurnStep) * kTurnStep) < 1e-9) return false;
  const double onGrid = (std::floor(turn / kTurnStep) + 0.5) * kTurnStep;
  const double c = scale * std::cos(onGrid), s = scale * std::sin(onGrid);
  cairo_matrix_init(grid, c, s, -s, c, m.x0, m.y0);
  return true;
}

// The glyphs of the text placed from the current point as Cairo's text calls place them, in the coordinates
// of the context's matrix, which is left turned onto the grid when it was off it (`turned`; then `exact` holds
// the matrix to restore). When Cairo cannot map a character of the text, or the text is to be laid out, the
// matrix is as it was and no glyph is placed.
Placing PlaceGlyphs(cairo_t* cr, std::string_view utf8, std::vector<cairo_glyph_t>* glyphs, double* endX,
                    double* endY, cairo_matrix_t* exact, bool* turned) {
  double x = 0, y = 0;
  cairo_get_current_point(cr, &x, &y);
  cairo_matrix_t grid;
  cairo_get_matrix(cr, exact);
  // Metrics hinted on the device move the glyphs by the angle; only those without are the same at every one.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_get_font_options(cr, options);
  *turned = cairo_font_options_get_hint_metrics(options) == CAIRO_HINT_METRICS_OFF && TurnedOntoGrid(*exact, &grid);
  cairo_font_options_destroy(options);
  if (*turned) cairo_set_matrix(cr, &grid);
  Shaper::Placed placed;
  Placing placing = Placing::kUnmapped;
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  if (cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS) {
    Shaper& shaper = TheShaper();
    std::lock_guard lock(shaper.mutex);
    placing = shaper.Place(font, utf8, x, y, glyphs, &placed);
  }
  if (placing != Placing::kPlaced) {
    if (*turned) cairo_set_matrix(cr, exact);
    *turned = false;
    glyphs->clear();
    return placing;
  }
  // The current point ends after the last glyph as Cairo leaves it.
  *endX = x, *endY = y;
  if (!glyphs->empty()) {
    const cairo_glyph_t& last = glyphs->back();
    *endX = last.x + ((last.x + placed.lastAdvanceX) - last.x);
    *endY = last.y + ((last.y + placed.lastAdvanceY) - last.y);
  }
  if (*turned) {
    // Each glyph where the exact matrix puts it, in the coordinates of the grid's.
    cairo_matrix_t back = grid;
    cairo_matrix_invert(&back);
    for (cairo_glyph_t& glyph : *glyphs) {
      cairo_matrix_transform_point(exact, &glyph.x, &glyph.y);
      cairo_matrix_transform_point(&back, &glyph.x, &glyph.y);
    }
  }
  return Placing::kPlaced;
}

// Whether the text is to be laid out in the context's font, which the resolver made.
bool ToLayOut(cairo_t* cr, std::string_view utf8) {
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return false;
  Shaper& shaper = TheShaper();
  std::lock_guard lock(shaper.mutex);
  Shaper::Placed placed;
  return shaper.Place(font, utf8, 0, 0, &GlyphBuffer(), &placed) == Placing::kLaidOut;
}

// Whether the text is drawn through Cairo's own call: surfaces that keep the text with its glyphs
// (documents) unless the text is to be laid out, a context in error, or an empty text.
bool ThroughCairo(cairo_t* cr, std::string_view utf8) {
  return utf8.empty() || cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
         (cairo_surface_has_show_text_glyphs(cairo_get_target(cr)) && !ToLayOut(cr, utf8));
}

// Draws the laid-out text from the current point in the context's font size and matrix, each run of glyphs of
// one face in that face (`glyphCall`: shown, or added to the path), and leaves the current point after it and
// the context's face as it was.
void WithLaidGlyphs(cairo_t* cr, std::string_view utf8, void (*glyphCall)(cairo_t*, const cairo_glyph_t*, int)) {
  cairo_font_face_t* own = cairo_get_font_face(cr);
  const ResolvedFont* font = FontOfFace(own);
  if (!font) return;
  const std::shared_ptr<const LaidText> laid = LayOut(*font, utf8);
  double x = 0, y = 0;
  cairo_get_current_point(cr, &x, &y);
  cairo_matrix_t size;
  cairo_get_font_matrix(cr, &size);
  cairo_font_face_reference(own);
  std::vector<cairo_glyph_t>& glyphs = GlyphBuffer();
  for (size_t i = 0; i < laid->glyphs.size();) {
    cairo_font_face_t* face = laid->glyphs[i].face;
    glyphs.clear();
    for (; i < laid->glyphs.size() && laid->glyphs[i].face == face; ++i) {
      double dx = laid->glyphs[i].x, dy = laid->glyphs[i].y;
      cairo_matrix_transform_distance(&size, &dx, &dy);
      glyphs.push_back({laid->glyphs[i].index, x + dx, y + dy});
    }
    cairo_set_font_face(cr, face);
    glyphCall(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  }
  cairo_set_font_face(cr, own);
  cairo_font_face_destroy(own);
  double dx = laid->advance, dy = 0;
  cairo_matrix_transform_distance(&size, &dx, &dy);
  if (glyphCall == cairo_show_glyphs) cairo_move_to(cr, x + dx, y + dy);
}

// The halos of glyphs: each glyph's outlines stroked with round joins and caps, as an alpha mask, kept for a
// scaled font, glyph, width and place within a pixel (a quarter of a pixel each way), so that the halos of many
// labels are laid down without stroking their letters again.
constexpr size_t kHaloMasks = 16384;
constexpr int kHaloPlaces = 4;

struct HaloKey {
  cairo_scaled_font_t* font;
  unsigned long index;
  double width;
  int placeX, placeY;
  bool operator==(const HaloKey&) const = default;
};

struct HaloKeyHash {
  size_t operator()(const HaloKey& key) const {
    size_t hash = std::hash<const void*>()(key.font);
    for (size_t part : {std::hash<unsigned long>()(key.index), std::hash<double>()(key.width),
                        static_cast<size_t>(key.placeX * kHaloPlaces + key.placeY)})
      hash ^= part + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
  }
};

// A glyph's halo: the mask's top left pixel stands (left, top) from the pixel of the glyph's origin.
struct HaloMask {
  cairo_surface_t* mask = nullptr;  // referenced while kept
  int left = 0, top = 0;
};

class HaloMasks {
 public:
  // The glyph's halo in the font under the matrix's turn and scale, its origin `place` quarters of a pixel
  // into its pixel each way, referenced for the caller; no mask when Cairo cannot make it.
  HaloMask Of(cairo_scaled_font_t* font, const cairo_matrix_t& matrix, unsigned long index, double width,
              int placeX, int placeY) {
    std::lock_guard lock(m_mutex);
    const HaloKey key{font, index, width, placeX, placeY};
    auto found = m_masks.find(key);
    if (found == m_masks.end()) {
      if (m_masks.size() >= kHaloMasks) Clear();
      if (m_fonts.insert(font).second) cairo_scaled_font_reference(font);
      found = m_masks.emplace(key, Make(font, matrix, index, width, placeX, placeY)).first;
    }
    HaloMask mask = found->second;
    if (mask.mask) cairo_surface_reference(mask.mask);
    return mask;
  }

 private:
  static HaloMask Make(cairo_scaled_font_t* font, cairo_matrix_t matrix, unsigned long index, double width,
                       int placeX, int placeY) {
    matrix.x0 = static_cast<double>(placeX) / kHaloPlaces;
    matrix.y0 = static_cast<double>(placeY) / kHaloPlaces;
    const cairo_glyph_t glyph{index, 0, 0};
    auto outline = [&](cairo_t* cr, const cairo_matrix_t& at) {
      cairo_set_matrix(cr, &at);
      cairo_set_scaled_font(cr, font);
      cairo_glyph_path(cr, &glyph, 1);
      cairo_set_line_width(cr, width);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    };
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    outline(cr, matrix);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    const bool made = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    HaloMask halo;
    if (!made || !(x2 > x1) || !(y2 > y1)) return halo;
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (double x : {x1, x2})
      for (double y : {y1, y2}) {
        double dx = x, dy = y;
        cairo_matrix_transform_point(&matrix, &dx, &dy);
        left = std::min(left, dx), right = std::max(right, dx);
        top = std::min(top, dy), bottom = std::max(bottom, dy);
      }
    if (!(right - left < 4096) || !(bottom - top < 4096)) return halo;
    halo.left = static_cast<int>(std::floor(left)) - 1;
    halo.top = static_cast<int>(std::floor(top)) - 1;
    const int across = static_cast<int>(std::ceil(right)) + 1 - halo.left;
    const int down = static_cast<int>(std::ceil(bottom)) + 1 - halo.top;
    halo.mask = cairo_image_surface_create(CAIRO_FORMAT_A8, across, down);
    cr = cairo_create(halo.mask);
    matrix.x0 -= halo.left;
    matrix.y0 -= halo.top;
    outline(cr, matrix);
    cairo_stroke(cr);
    const bool stroked = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(halo.mask);
    if (!stroked) {
      cairo_surface_destroy(halo.mask);
      halo.mask = nullptr;
    }
    return halo;
  }

  void Clear() {
    for (auto& [key, halo] : m_masks)
      if (halo.mask) cairo_surface_destroy(halo.mask);
    m_masks.clear();
    for (cairo_scaled_font_t* font : m_fonts) cairo_scaled_font_destroy(font);
    m_fonts.clear();
  }

  std::mutex m_mutex;
  std::unordered_map<HaloKey, HaloMask, HaloKeyHash> m_masks;
  std::unordered_set<cairo_scaled_font_t*> m_fonts;  // referenced while masks of theirs are kept
};

// Lives until the process ends (its masks with it).
HaloMasks& TheHaloMasks() {
  static HaloMasks* masks = new HaloMasks;
  return *masks;
}

// Lays the halos of the glyphs, placed in the coordinates of the context's matrix, down in the source.
bool LayHalos(cairo_t* cr, const std::vector<cairo_glyph_t>& glyphs, double width) {
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return false;
  std::vector<std::pair<HaloMask, std::array<double, 2>>> halos;
  halos.reserve(glyphs.size());
  for (const cairo_glyph_t& glyph : glyphs) {
    double x = glyph.x, y = glyph.y;
    cairo_matrix_transform_point(&matrix, &x, &y);
    if (!(std::abs(x) < 1e7) || !(std::abs(y) < 1e7)) continue;
    double pixelX = std::floor(x), pixelY = std::floor(y);
    int placeX = static_cast<int>(std::lround((x - pixelX) * kHaloPlaces));
    int placeY = static_cast<int>(std::lround((y - pixelY) * kHaloPlaces));
    if (placeX == kHaloPlaces) placeX = 0, pixelX += 1;
    if (placeY == kHaloPlaces) placeY = 0, pixelY += 1;
    const HaloMask halo = TheHaloMasks().Of(font, matrix, glyph.index, width, placeX, placeY);
    if (halo.mask) halos.push_back({halo, {pixelX + halo.left, pixelY + halo.top}});
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  for (const auto& [halo, at] : halos) {
    cairo_mask_surface(cr, halo.mask, at[0], at[1]);
    cairo_surface_destroy(halo.mask);
  }
  cairo_restore(cr);
  return true;
}

// Lays the halos of a run of glyphs in the context's font, the line width the halo's; where the masks cannot be
// made, strokes the run's outlines.
void LayHalosOfRun(cairo_t* cr, const cairo_glyph_t* glyphs, int count) {
  if (count <= 0 || LayHalos(cr, std::vector<cairo_glyph_t>(glyphs, glyphs + count), cairo_get_line_width(cr)))
    return;
  cairo_glyph_path(cr, glyphs, count);
  cairo_stroke(cr);
}

// Hands the text's glyphs, placed as PlaceGlyphs places them, to `glyphCall`, or the text to Cairo's own
// `textCall` where Cairo takes it itself or cannot map it; the current point ends after the text.
void WithGlyphs(cairo_t* cr, std::string_view utf8, void (*textCall)(cairo_t*, const char*),
                void (*glyphCall)(cairo_t*, const cairo_glyph_t*, int)) {
  utf8 = utf8.substr(0, utf8.find('\0'));  // Cairo reads up to a NUL
  if (ThroughCairo(cr, utf8)) return textCall(cr, std::string(utf8).c_str());
  std::vector<cairo_glyph_t>& glyphs = GlyphBuffer();
  double endX = 0, endY = 0;
  cairo_matrix_t exact;
  bool turned = false;
  const Placing placing = PlaceGlyphs(cr, utf8, &glyphs, &endX, &endY, &exact, &turned);
  if (placing == Placing::kLaidOut) return WithLaidGlyphs(cr, utf8, glyphCall);
  if (placing == Placing::kUnmapped) return textCall(cr, std::string(utf8).c_str());
  if (!glyphs.empty()) glyphCall(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  if (turned) cairo_set_matrix(cr, &exact);
  if (!glyphs.empty()) cairo_move_to(cr, endX, endY);
}

}  // namespace

void ShowText(cairo_t* cr, std::string_view utf8) { WithGlyphs(cr, utf8, cairo_show_text, cairo_show_glyphs); }


void ShowTextHalo(cairo_t* cr, std::string_view utf8, double width) {
  utf8 = utf8.substr(0, utf8.find('\0'));
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  double x = 0, y = 0;
  cairo_get_current_point(cr, &x, &y);
  auto stroked = [&] {
    cairo_text_path(cr, std::string(utf8).c_str());
    cairo_stroke(cr);
  };
  if (ThroughCairo(cr, utf8) || !(width > 0) || !std::isfinite(width)) return stroked();
  std::vector<cairo_glyph_t>& glyphs = GlyphBuffer();
  double endX = 0, endY = 0;
  cairo_matrix_t exact;
  bool turned = false;
  const Placing placing = PlaceGlyphs(cr, utf8, &glyphs, &endX, &endY, &exact, &turned);
  if (placing == Placing::kLaidOut) {
    // Run by run of a face, as the text is shown; stroked whole, a letter of thousands of marks took time as
    // the square of them.
    WithLaidGlyphs(cr, utf8, LayHalosOfRun);
    cairo_new_path(cr);
    return;
  }
  if (placing == Placing::kUnmapped) return stroked();
  const bool laid = LayHalos(cr, glyphs, width);
  if (turned) cairo_set_matrix(cr, &exact);
  if (!laid) return stroked();
  cairo_new_path(cr);
}

}  // namespace platform::gdi
