// Glyph outlines of the selected font through FreeType: the font file that the face name resolves to (for a
// letter it lacks, the installed font it falls back to), its glyphs loaded unscaled and unhinted in font
// units and divided by the units of its em square.
#include "platform/gdi/GlyphOutlines.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Kernel.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/gdi/TextLayout.h"

using namespace platform::gdi;

namespace {

constexpr float kDefaultDeviation = 1.0f / 128.0f;
constexpr int kMostPiecesPerCurve = 64;

std::atomic<platform::GlyphListCompiler> g_compiler{nullptr};

struct Point {
  double x, y;
};

// Collects the contours of one outline in em units, curves cut into pieces no further than the deviation
// from the curve.
struct ContourWriter {
  double unitsPerEm;
  double deviation;
  std::vector<std::vector<POINTFLOAT>> contours;
  Point last{0, 0};

  void Add(Point p) {
    contours.back().push_back({static_cast<FLOAT>(p.x / unitsPerEm), static_cast<FLOAT>(p.y / unitsPerEm)});
    last = p;
  }
  int Pieces(double bend) const {
    // A curve whose second difference is `bend` stays within bend * h^2 / 4 of its chords for steps h.
    const double n = std::ceil(std::sqrt(std::max(bend, 0.0) / (4.0 * deviation * unitsPerEm)));
    return std::clamp(static_cast<int>(n), 1, kMostPiecesPerCurve);
  }
  static double Length(double x, double y) { return std::sqrt(x * x + y * y); }
};

Point ToPoint(const FT_Vector* v) { return {static_cast<double>(v->x), static_cast<double>(v->y)}; }

int MoveTo(const FT_Vector* to, void* user) {
  auto* writer = static_cast<ContourWriter*>(user);
  writer->contours.emplace_back();
  writer->Add(ToPoint(to));
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  static_cast<ContourWriter*>(user)->Add(ToPoint(to));
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* writer = static_cast<ContourWriter*>(user);
  const Point p0 = writer->last, p1 = ToPoint(control), p2 = ToPoint(to);
  const int n = writer->Pieces(ContourWriter::Length(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y) * 2.0);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    writer->Add({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
  }
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* writer = static_cast<ContourWriter*>(user);
  const Point p0 = writer->last, p1 = ToPoint(c1), p2 = ToPoint(c2), p3 = ToPoint(to);
  const double bend = std::max(ContourWriter::Length(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                               ContourWriter::Length(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
  const int n = writer->Pieces(bend * 6.0);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    writer->Add({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
  return 0;
}

// The font selected into a device context, resolved to an installed face.
const ResolvedFont* SelectedFont(HDC dc) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  if (!context) return nullptr;
  if (!context->font) return &ResolveFont(L"", FW_NORMAL, false);
  const LOGFONTW& logFont = context->font->font;
  return &ResolveFont(context->font->FaceName(), logFont.lfWeight, logFont.lfItalic != 0);
}

// FreeType faces are not to be used on two threads at once; one lock serves all of them.
std::mutex& FaceLock() {
  static std::mutex lock;
  return lock;
}

// The outline of a glyph of the face: the glyph of `code` in its character map, or the glyph `index`.
bool FaceOutline(cairo_font_face_t* fontFace, bool byCode, unsigned long which, FLOAT deviation,
                 platform::GlyphOutline* glyph) {
  cairo_matrix_t unit, identity;
  cairo_matrix_init_identity(&unit);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(fontFace, &unit, &identity, options);
  cairo_font_options_destroy(options);
  bool done = false;
  if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS) {
    std::lock_guard<std::mutex> guard(FaceLock());
    FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
    const FT_UInt index = !face ? 0 : byCode ? FT_Get_Char_Index(face, which) : static_cast<FT_UInt>(which);
    if (face && face->units_per_EM > 0 && FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0 &&
        face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      const double em = face->units_per_EM;
      ContourWriter writer{em, deviation > 0 ? deviation : kDefaultDeviation, {}, {}};
      const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
      FT_Outline_Decompose(&face->glyph->outline, &funcs, &writer);
      // A contour that closes on its first point holds that point once.
      for (auto& contour : writer.contours)
        if (contour.size() > 1 && contour.front().x == contour.back().x && contour.front().y == contour.back().y)
          contour.pop_back();
      std::erase_if(writer.contours, [](const auto& contour) { return contour.size() < 3; });
      glyph->contours = std::move(writer.contours);
      FT_BBox box{};
      FT_Outline_Get_CBox(&face->glyph->outline, &box);
      GLYPHMETRICSFLOAT& m = glyph->metrics;
      m.gmfCellIncX = static_cast<FLOAT>(face->glyph->metrics.horiAdvance / em);
      if (!glyph->contours.empty()) {
        m.gmfBlackBoxX = static_cast<FLOAT>((box.xMax - box.xMin) / em);
        m.gmfBlackBoxY = static_cast<FLOAT>((box.yMax - box.yMin) / em);
        m.gmfptGlyphOrigin = {static_cast<FLOAT>(box.xMin / em), static_cast<FLOAT>(box.yMax / em)};
      }
      done = true;
    }
    if (face) cairo_ft_scaled_font_unlock_face(scaled);
  }
  cairo_scaled_font_destroy(scaled);
  return done;
}

// The outline of the code's glyph in the font, or in the first installed font that has the letter when the
// font lacks it (the font's missing-glyph box when none has it).
bool Outline(const ResolvedFont& asked, UINT code, FLOAT deviation, platform::GlyphOutline* glyph) {
  *glyph = platform::GlyphOutline{};
  if (code < 0x20) return true;
  const ResolvedFont* drawing = IsDrawnLetter(code) ? FontForLetter(asked, code) : &asked;
  return FaceOutline((drawing ? *drawing : asked).face, true, code, deviation, glyph);
}

// The glyphs of installed fonts that texts were placed with, each under its key (its place here, from 1);
// they are as many as the installed fonts have.
class GlyphKeys {
 public:
  // The laid-out text's glyphs under their keys, y upwards.
  void Place(const LaidText& laid, platform::PlacedText* placed) {
    placed->glyphs.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const LaidGlyph& glyph : laid.glyphs) {
      const auto [found, added] = m_keys.emplace(std::make_pair(glyph.face, glyph.index), m_glyphs.size() + 1);
      if (added) m_glyphs.push_back({glyph.face, glyph.index});
      placed->glyphs.push_back(
          {static_cast<platform::GlyphKey>(found->second), static_cast<FLOAT>(glyph.x), static_cast<FLOAT>(-glyph.y)});
    }
    placed->advance = static_cast<FLOAT>(laid.advance);
  }
  bool GlyphOf(platform::GlyphKey key, cairo_font_face_t** face, unsigned long* index) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (key == 0 || key > m_glyphs.size()) return false;
    std::tie(*face, *index) = m_glyphs[key - 1];
    return true;
  }

 private:
  struct Hash {
    size_t operator()(const std::pair<cairo_font_face_t*, unsigned long>& glyph) const {
      return std::hash<const void*>()(glyph.first) ^ (std::hash<unsigned long>()(glyph.second) * 0x9e3779b97f4a7c15ULL);
    }
  };
  std::mutex m_mutex;
  std::unordered_map<std::pair<cairo_font_face_t*, unsigned long>, size_t, Hash> m_keys;
  std::vector<std::pair<cairo_font_face_t*, unsigned long>> m_glyphs;
};

GlyphKeys& TheGlyphKeys() {
  static auto* keys = new GlyphKeys;  // lives until the process ends
  return *keys;
}

}  // namespace

PLATFORM_API BOOL wglUseFontOutlinesW(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation,
                                      FLOAT extrusion, int format, GLYPHMETRICSFLOAT* metrics) {
  const ResolvedFont* font = SelectedFont(dc);
  if (!font) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  platform::GlyphListCompiler compiler = g_compiler.load();
  if (count == 0 || !compiler) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  platform::GlyphOutline glyph;
  for (DWORD i = 0; i < count; ++i) {
    Outline(*font, first + i, deviation, &glyph);
    compiler(listBase + i, glyph, extrusion, format);
    if (metrics) metrics[i] = glyph.metrics;
  }
  return TRUE;
}

namespace platform {

PLATFORM_API bool GetGlyphOutline(HDC dc, UINT code, FLOAT deviation, GlyphOutline* glyph) {
  const ResolvedFont* font = SelectedFont(dc);
  if (!font || !glyph) return false;
  Outline(*font, code, deviation, glyph);
  return true;
}

PLATFORM_API bool PlaceGlyphs(HDC dc, std::wstring_view text, bool rightToLeft, PlacedText* placed) {
  const ResolvedFont* font = SelectedFont(dc);
  if (!font || !placed) return false;
  const Paragraph paragraph = rightToLeft ? Paragraph::kRightToLeft : Paragraph::kLeftToRight;
  const std::shared_ptr<const LaidText> laid = LayOutAsDrawn(*font, NarrowUtf8(std::wstring(text)), paragraph);
  TheGlyphKeys().Place(*laid, placed);
  return true;
}

PLATFORM_API bool GetPlacedGlyphOutline(GlyphKey key, FLOAT deviation, GlyphOutline* glyph) {
  cairo_font_face_t* face = nullptr;
  unsigned long index = 0;
  if (!glyph || !TheGlyphKeys().GlyphOf(key, &face, &index)) return false;
  *glyph = GlyphOutline{};
  return FaceOutline(face, false, index, deviation, glyph);
}

PLATFORM_API bool GetGlyphCellHeight(HDC dc, FLOAT* height) {
  const ResolvedFont* font = SelectedFont(dc);
  if (!font || !height) return false;
  *height = static_cast<FLOAT>(font->ascent + font->descent);
  return true;
}

PLATFORM_API GlyphListCompiler RegisterGlyphListCompiler(GlyphListCompiler compiler) {
  return g_compiler.exchange(compiler);
}

}  // namespace platform
