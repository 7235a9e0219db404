#include "platform/gdi/ShapedText.h"

#include <cairo.h>

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::gdi {
namespace {

constexpr size_t kFonts = 64;     // scaled fonts kept
constexpr size_t kTexts = 8192;   // texts kept over all fonts

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A text in one scaled font: its glyphs with the advance of each, and its advance as a whole.
struct Shaped {
  bool measured = false;
  double advance = 0;
  bool hasGlyphs = false;
  std::vector<cairo_glyph_t> glyphs;  // x and y hold each glyph's advance
};

struct KeptFont {
  cairo_scaled_font_t* font;  // referenced while kept
  std::unordered_map<std::string, Shaped, TextHash, std::equal_to<>> texts;
};

// A face, size and options measured with, and the scaled font they make.
struct MeasuringFont {
  cairo_font_face_t* face;
  double size;
  cairo_font_options_t* options;  // a copy
  cairo_scaled_font_t* font;      // referenced by the kept font
};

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

  // The entry of the text in the font, kept from now on.
  Shaped& Entry(cairo_scaled_font_t* font, std::string_view utf8) {
    KeptFont& kept = Kept(font);
    if (auto found = kept.texts.find(utf8); found != kept.texts.end()) return found->second;
    if (m_textCount >= kTexts) {
      for (auto& [key, each] : m_fonts) each.texts.clear();
      m_textCount = 0;
    }
    ++m_textCount;
    return kept.texts.emplace(std::string(utf8), Shaped{}).first->second;
  }

 private:
  KeptFont& Kept(cairo_scaled_font_t* font) {
    if (auto found = m_fonts.find(font); found != m_fonts.end()) return found->second;
    if (m_fonts.size() >= kFonts) Clear();
    cairo_scaled_font_reference(font);
    return m_fonts.emplace(font, KeptFont{font, {}}).first->second;
  }

  void Clear() {
    for (MeasuringFont& kept : m_measuring) cairo_font_options_destroy(kept.options);
    m_measuring.clear();
    for (auto& [key, kept] : m_fonts) cairo_scaled_font_destroy(kept.font);
    m_fonts.clear();
    m_textCount = 0;
  }

  std::vector<MeasuringFont> m_measuring;
  std::unordered_map<cairo_scaled_font_t*, KeptFont> m_fonts;
  size_t m_textCount = 0;
};

// Lives until the process ends (its fonts with it).
Shaper& TheShaper() {
  static Shaper* shaper = new Shaper;
  return *shaper;
}

// The glyphs of the text with their advances; false when Cairo cannot map it.
bool ShapeGlyphs(cairo_scaled_font_t* font, std::string_view utf8, std::vector<cairo_glyph_t>* shaped) {
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count,
                                       nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
    return false;
  shaped->resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    cairo_glyph_t alone{glyphs[i].index, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font, &alone, 1, &extents);
    (*shaped)[static_cast<size_t>(i)] = {glyphs[i].index, extents.x_advance, extents.y_advance};
  }
  cairo_glyph_free(glyphs);
  return cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

double TextAdvance(cairo_font_face_t* face, double size, const cairo_font_options_t* options, std::string_view utf8) {
  const std::string text(utf8);  // Cairo reads up to a NUL
  Shaper& shaper = TheShaper();
  std::lock_guard lock(shaper.mutex);
  cairo_scaled_font_t* font = shaper.Measuring(face, size, options);
  cairo_text_extents_t extents{};
  if (!font) {
    cairo_matrix_t scale, identity;
    cairo_matrix_init_scale(&scale, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* failed = cairo_scaled_font_create(face, &scale, &identity, options);
    cairo_scaled_font_text_extents(failed, text.c_str(), &extents);
    cairo_scaled_font_destroy(failed);
    return extents.x_advance;
  }
  Shaped& entry = shaper.Entry(font, text.c_str());
  if (!entry.measured) {
    cairo_scaled_font_text_extents(font, text.c_str(), &extents);
    entry.advance = extents.x_advance;
    entry.measured = true;
  }
  return entry.advance;
}

void ShowText(cairo_t* cr, std::string_view utf8) {
  const std::string text(utf8.substr(0, utf8.find('\0')));  // Cairo reads up to a NUL
  // Surfaces that keep the text with its glyphs (documents) take it from Cairo's own call.
  if (text.empty() || cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_has_show_text_glyphs(cairo_get_target(cr)))
    return cairo_show_text(cr, text.c_str());
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return cairo_show_text(cr, text.c_str());
  std::vector<cairo_glyph_t> glyphs;
  {
    Shaper& shaper = TheShaper();
    std::lock_guard lock(shaper.mutex);
    Shaped& entry = shaper.Entry(font, text);
    if (!entry.hasGlyphs) {
      if (!ShapeGlyphs(font, text, &entry.glyphs)) {
        entry.glyphs.clear();
        return cairo_show_text(cr, text.c_str());
      }
      entry.hasGlyphs = true;
    }
    glyphs = entry.glyphs;
  }
  if (glyphs.empty()) return;
  // Placed from the current point, each glyph advancing the next as Cairo places them; the current point
  // ends after the last glyph as Cairo leaves it.
  const double lastAdvanceX = glyphs.back().x, lastAdvanceY = glyphs.back().y;
  double x = 0, y = 0;
  cairo_get_current_point(cr, &x, &y);
  for (cairo_glyph_t& glyph : glyphs) {
    const double advanceX = glyph.x, advanceY = glyph.y;
    glyph.x = x;
    glyph.y = y;
    x += advanceX;
    y += advanceY;
  }
  cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  const cairo_glyph_t& last = glyphs.back();
  cairo_move_to(cr, last.x + ((last.x + lastAdvanceX) - last.x), last.y + ((last.y + lastAdvanceY) - last.y));
}

}  // namespace platform::gdi
