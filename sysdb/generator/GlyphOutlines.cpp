/*
 * Turns a font's glyphs into closed rings of points. Get has FreeType walk an outline and call
 * MoveTo, LineTo, ConicTo and CubicTo, which append to one Collector; it then closes the rings and
 * adds the advance and name. The constructor loads the face and measures the letter H through Get.
 * Each Get overwrites the glyph slot of the one loaded face, so an object must not be used by two
 * threads at once.
 */
#include "sysdb/generator/GlyphOutlines.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <stdexcept>

namespace sysdb {

struct GlyphOutlines::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes first, because closing the library also frees its faces. The null checks cover a
  // constructor that threw halfway.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

constexpr int kConicSteps = 6;
constexpr int kCubicSteps = 8;

struct Collector {
  std::vector<std::vector<Vertex>> rings;
  double scale = 1;
  // End of the previous segment: FreeType passes a curve's control and end points, but not its
  // start.
  Vertex last;
  Vertex At(const FT_Vector* v) const { return {v->x * scale, v->y * scale, 0}; }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto* c = static_cast<Collector*>(user);
  c->rings.emplace_back();
  c->last = c->At(to);
  c->rings.back().push_back(c->last);
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto* c = static_cast<Collector*>(user);
  c->last = c->At(to);
  c->rings.back().push_back(c->last);
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* c = static_cast<Collector*>(user);
  Vertex p0 = c->last, p1 = c->At(control), p2 = c->At(to);
  // Starts at 1 because the start point is already in the ring. At i = 3 the weights are 0.25, 0.5
  // and 0.25; the last step lands on p2.
  for (int i = 1; i <= kConicSteps; ++i) {
    double t = static_cast<double>(i) / kConicSteps, u = 1 - t;
    c->rings.back().push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y, 0});
  }
  c->last = p2;
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* c = static_cast<Collector*>(user);
  Vertex p0 = c->last, p1 = c->At(c1), p2 = c->At(c2), p3 = c->At(to);
  for (int i = 1; i <= kCubicSteps; ++i) {
    double t = static_cast<double>(i) / kCubicSteps, u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    c->rings.back().push_back({a * p0.x + b * p1.x + d * p2.x + e * p3.x, a * p0.y + b * p1.y + d * p2.y + e * p3.y, 0});
  }
  c->last = p3;
  return 0;
}

}  // namespace

GlyphOutlines::GlyphOutlines(const std::string& fontPath) : m_face(std::make_unique<Face>()) {
  if (FT_Init_FreeType(&m_face->library) != 0) throw std::runtime_error("FreeType does not start");
  if (FT_New_Face(m_face->library, fontPath.c_str(), 0, &m_face->face) != 0)
    throw std::runtime_error("cannot load the font " + fontPath);
  Glyph h = Get(U'H');
  double top = 0;
  for (const auto& ring : h.rings)
    for (const Vertex& v : ring) top = std::max(top, v.y);
  // Without an H in the font, top stays 0 and the default height is kept.
  if (top > 0) m_capitalHeight = top;
}

GlyphOutlines::~GlyphOutlines() = default;

GlyphOutlines::Glyph GlyphOutlines::Get(char32_t code) const {
  Glyph glyph;
  FT_Face face = m_face->face;
  FT_UInt index = FT_Get_Char_Index(face, code);
  // Index 0 means the font lacks the character. Unscaled loading gives font units: with 2048 to
  // the em, 1024 becomes 0.5.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return glyph;
  Collector collector;
  collector.scale = 1.0 / face->units_per_EM;
  FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Decompose(&face->glyph->outline, &funcs, &collector);
  for (auto& ring : collector.rings) {
    if (ring.size() < 3) continue;
    if (ring.front().x != ring.back().x || ring.front().y != ring.back().y) ring.push_back(ring.front());
    glyph.rings.push_back(std::move(ring));
  }
  // A space has no rings but still gets its advance.
  glyph.advance = face->glyph->metrics.horiAdvance * collector.scale;
  char name[64] = {0};
  if (FT_HAS_GLYPH_NAMES(face) && FT_Get_Glyph_Name(face, index, name, sizeof name) == 0) glyph.name = name;
  return glyph;
}

}  // namespace sysdb
