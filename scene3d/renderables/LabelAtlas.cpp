#include "scene3d/renderables/LabelAtlas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <unordered_map>

#include "scene3d/renderables/GlyphCoverage.h"

namespace halvo {

namespace {

constexpr int kPageLevels = 1;               // the smaller level below the page's own
constexpr int kCellStep = 1 << kPageLevels;  // cells start and end on whole texels of the smallest level
constexpr int kPictureMargin = kCellStep;    // clear texels around the ink, against the smaller level's bleeding
constexpr int kGlyphPhases = 4;              // places of a glyph between two pixels
constexpr int kStepsPerOctave = 4;
constexpr float kFewestPixelsPerEm = 16.0f;
constexpr float kKeptBelow = 0.95f;          // of the step below: how much smaller a picture's label may be shown
constexpr size_t kMostGlyphBytes = 4u << 20;  // of glyphs kept for texts to come

int RoundUpToCell(int value) { return (value + kCellStep - 1) / kCellStep * kCellStep; }

}  // namespace

// A glyph's coverage at one of the phases, rows from the top: its top left pixel lies `left` pixels right
// of and `top` pixels above the pixel the glyph's origin falls in.
struct LabelAtlas::PhasedGlyph {
  bool ink = false;
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> coverage;

  static PhasedGlyph Of(platform::GlyphKey glyph, int phase, float pixelsPerEm);
};

float LabelAtlas::PixelsPerEm(int step) {
  static const std::array<float, kSteps> ladder = [] {
    std::array<float, kSteps> made{};
    for (int i = 0; i < kSteps; ++i) made[i] = kFewestPixelsPerEm * std::exp2(static_cast<float>(i) / kStepsPerOctave);
    return made;
  }();
  return ladder[static_cast<size_t>(std::clamp(step, 0, kSteps - 1))];
}

int LabelAtlas::StepFor(float shown, int current) {
  if (!(shown > 0) || !std::isfinite(shown)) return current >= 0 ? current : kDefaultStep;
  // A thousandth more, so that a label shown at a step's size is not taken for a larger one.
  int least = 0;
  while (least < kSteps - 1 && PixelsPerEm(least) * 1.001f < shown) ++least;
  if (current < 0 || current >= kSteps || least >= current) return least;
  return shown >= kKeptBelow * PixelsPerEm(current - 1) ? current : least;
}

LabelAtlas::PhasedGlyph LabelAtlas::PhasedGlyph::Of(platform::GlyphKey glyph, int phase, float pixelsPerEm) {
  PhasedGlyph bitmap;
  platform::GlyphOutline outline;
  if (!platform::GetPlacedGlyphOutline(glyph, 0.0f, &outline)) return bitmap;
  const GLYPHMETRICSFLOAT& metrics = outline.metrics;
  if (outline.contours.empty() || !(metrics.gmfBlackBoxX > 0) || !(metrics.gmfBlackBoxY > 0)) return bitmap;
  const float D = pixelsPerEm, shift = static_cast<float>(phase) / kGlyphPhases;
  const float inkLeft = metrics.gmfptGlyphOrigin.x * D + shift, inkTop = metrics.gmfptGlyphOrigin.y * D;
  bitmap.left = static_cast<int>(std::floor(inkLeft)) - 1;
  bitmap.top = static_cast<int>(std::ceil(inkTop)) + 1;
  bitmap.width = static_cast<int>(std::ceil(inkLeft + metrics.gmfBlackBoxX * D)) + 1 - bitmap.left;
  bitmap.height = bitmap.top - (static_cast<int>(std::floor(inkTop - metrics.gmfBlackBoxY * D)) - 1);
  if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > LabelAtlas::kPageSide ||
      bitmap.height > LabelAtlas::kPageSide)
    return bitmap;
  const std::vector<float> coverage =
      GlyphCoverage(outline, D, (bitmap.left - shift) / D, bitmap.top / D, bitmap.width, bitmap.height);
  bitmap.coverage.resize(coverage.size());
  for (size_t i = 0; i < coverage.size(); ++i)
    bitmap.coverage[i] = static_cast<uint8_t>(std::lround(std::clamp(coverage[i], 0.0f, 1.0f) * 255.0f));
  bitmap.ink = true;
  return bitmap;
}

// A page of cells in shelves of one height across it, each shelf with the spans freed inside what it has
// handed out.
class LabelAtlas::Page : public AlphaTexture {
 public:
  // A page whose levels are clear; null without a context or when its texture cannot be made.
  static std::unique_ptr<Page> Make();
  explicit Page(GLuint texture) : m_Texture(texture) {}
  ~Page() override {
    if (glIsTexture(m_Texture)) glDeleteTextures(1, &m_Texture);
  }
  void Bind() override {
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  float RowScale() const override { return 1.0f / LabelAtlas::kPageSide; }
  // The cell's texels (rows from the top) into the page at (x, y), each smaller level the mean of four texels
  // of the one above.
  void Upload(int x, int y, int width, int height, std::vector<uint8_t> texels);

  bool Take(int width, int height, int* x, int* y) {
    for (Shelf& shelf : m_Shelves) {
      if (shelf.height != height) continue;
      for (auto span = shelf.free.begin(); span != shelf.free.end(); ++span) {
        if (span->second < width) continue;
        *x = span->first;
        *y = shelf.y;
        span->first += width;
        span->second -= width;
        if (span->second == 0) shelf.free.erase(span);
        return true;
      }
      if (shelf.end + width <= LabelAtlas::kPageSide) {
        *x = shelf.end;
        *y = shelf.y;
        shelf.end += width;
        return true;
      }
    }
    if (m_Top + height > LabelAtlas::kPageSide) return false;
    m_Shelves.push_back(Shelf{m_Top, height, width, {}});
    *x = 0;
    *y = m_Top;
    m_Top += height;
    return true;
  }
  void Give(int x, int y, int width) {
    const auto shelf = std::find_if(m_Shelves.begin(), m_Shelves.end(), [&](const Shelf& s) { return s.y == y; });
    if (shelf == m_Shelves.end()) return;
    auto& spans = shelf->free;
    auto at = std::lower_bound(spans.begin(), spans.end(), std::make_pair(x, 0));
    at = spans.insert(at, {x, width});
    if (at + 1 != spans.end() && at->first + at->second == (at + 1)->first) {
      at->second += (at + 1)->second;
      spans.erase(at + 1);
    }
    if (at != spans.begin() && (at - 1)->first + (at - 1)->second == at->first) {
      (at - 1)->second += at->second;
      at = spans.erase(at) - 1;
    }
    if (at->first + at->second == shelf->end) {
      shelf->end = at->first;
      spans.erase(at);
    }
    // An empty shelf at the top gives its rows back to shelves of any height.
    while (!m_Shelves.empty() && m_Shelves.back().end == 0) {
      m_Top = m_Shelves.back().y;
      m_Shelves.pop_back();
    }
  }

 private:
  struct Shelf {
    int y, height, end = 0;
    std::vector<std::pair<int, int>> free;  // left, width; in order, apart
  };
  GLuint m_Texture;
  std::vector<Shelf> m_Shelves;
  int m_Top = 0;
};

std::unique_ptr<LabelAtlas::Page> LabelAtlas::Page::Make() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  if (!texture) return nullptr;
  GLint bound = 0, alignment = 4;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kPageLevels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const std::vector<uint8_t> clear(static_cast<size_t>(LabelAtlas::kPageSide) * LabelAtlas::kPageSide, 0);
  for (int level = 0; level <= kPageLevels; ++level)
    glTexImage2D(GL_TEXTURE_2D, level, GL_ALPHA8, LabelAtlas::kPageSide >> level, LabelAtlas::kPageSide >> level,
                 0, GL_ALPHA, GL_UNSIGNED_BYTE, clear.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &texture);
    return nullptr;
  }
  return std::make_unique<Page>(texture);
}

void LabelAtlas::Page::Upload(int x, int y, int width, int height, std::vector<uint8_t> texels) {
  GLint bound = 0, alignment = 4;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glBindTexture(GL_TEXTURE_2D, m_Texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int level = 0;; ++level) {
    glTexSubImage2D(GL_TEXTURE_2D, level, x >> level, y >> level, width, height, GL_ALPHA, GL_UNSIGNED_BYTE,
                    texels.data());
    if (level == kPageLevels) break;
    const int w = width / 2, h = height / 2;
    std::vector<uint8_t> smaller(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row)
      for (int column = 0; column < w; ++column) {
        const uint8_t* p = &texels[(static_cast<size_t>(row) * 2 * width) + column * 2];
        smaller[static_cast<size_t>(row) * w + column] =
            static_cast<uint8_t>((p[0] + p[1] + p[width] + p[width + 1] + 2) / 4);
      }
    texels = std::move(smaller);
    width = w;
    height = h;
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

struct LabelAtlas::State {
  std::vector<std::unique_ptr<Page>> pages;
  std::unordered_map<std::wstring, std::weak_ptr<const Picture>> pictures;  // by step, glyphs and pens
  std::unordered_map<unsigned, PhasedGlyph> glyphs;  // by glyph, phase and step
  size_t glyphBytes = 0;
};

// A text's glyphs drawn together, rows from the top: its top left texel lies `left` pixels right of and `top`
// pixels above the text's start.
struct LabelAtlas::Drawn {
  bool ink = false;
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> texels;
};

// A picture with the cell it holds, given back when the last holder lets it go.
struct LabelAtlas::Cell {
  Picture picture;
  Page* page;
  int x, y, width;
  std::wstring key;
};

LabelAtlas::LabelAtlas() : m_State(std::make_shared<State>()) {}

LabelAtlas::~LabelAtlas() = default;

size_t LabelAtlas::PictureCount() const {
  return static_cast<size_t>(std::count_if(m_State->pictures.begin(), m_State->pictures.end(),
                                           [](const auto& entry) { return !entry.second.expired(); }));
}

size_t LabelAtlas::PageCount() const { return m_State->pages.size(); }

LabelAtlas::Drawn LabelAtlas::Draw(const std::vector<platform::GlyphKey>& glyphs, const std::vector<POINTFLOAT>& pens,
                                   int step) {
  const float pixelsPerEm = PixelsPerEm(step);
  // Each glyph at its pixel and phase, y upwards from the baseline's pixel.
  struct Placed {
    const PhasedGlyph* bitmap;
    int x, y;
  };
  std::vector<Placed> placed;
  int left = 0, right = 0, top = 0, bottom = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const float quarters = std::round(pens[i].x * pixelsPerEm * kGlyphPhases);
    const int whole = static_cast<int>(std::floor(quarters / kGlyphPhases));
    const int phase = static_cast<int>(quarters) - whole * kGlyphPhases;
    const unsigned glyphKey = (glyphs[i] * kGlyphPhases + static_cast<unsigned>(phase)) * kSteps + step;
    auto glyph = m_State->glyphs.find(glyphKey);
    if (glyph == m_State->glyphs.end()) {
      glyph = m_State->glyphs.emplace(glyphKey, PhasedGlyph::Of(glyphs[i], phase, pixelsPerEm)).first;
      m_State->glyphBytes += sizeof(PhasedGlyph) + glyph->second.coverage.size();
    }
    if (!glyph->second.ink) continue;
    const PhasedGlyph& bitmap = glyph->second;
    const Placed at{&bitmap, whole + bitmap.left, static_cast<int>(std::lround(pens[i].y * pixelsPerEm)) + bitmap.top};
    if (placed.empty()) left = at.x, right = at.x + bitmap.width, top = at.y, bottom = at.y - bitmap.height;
    left = std::min(left, at.x);
    right = std::max(right, at.x + bitmap.width);
    top = std::max(top, at.y);
    bottom = std::min(bottom, at.y - bitmap.height);
    placed.push_back(at);
  }
  Drawn drawn;
  if (placed.empty()) return drawn;
  drawn.ink = true;
  drawn.left = left - kPictureMargin;
  drawn.top = top + kPictureMargin;
  drawn.width = RoundUpToCell(right + kPictureMargin - drawn.left);
  drawn.height = RoundUpToCell(drawn.top - bottom + kPictureMargin);
  if (drawn.width > kPageSide || drawn.height > kPageSide) return drawn;
  drawn.texels.assign(static_cast<size_t>(drawn.width) * drawn.height, 0);
  for (const Placed& at : placed) {
    const PhasedGlyph& bitmap = *at.bitmap;
    for (int row = 0; row < bitmap.height; ++row) {
      uint8_t* line = &drawn.texels[static_cast<size_t>(drawn.top - at.y + row) * drawn.width + (at.x - drawn.left)];
      const uint8_t* from = &bitmap.coverage[static_cast<size_t>(row) * bitmap.width];
      for (int column = 0; column < bitmap.width; ++column)
        line[column] = static_cast<uint8_t>(std::min(255, line[column] + from[column]));
    }
  }
  return drawn;
}

LabelAtlas::Held LabelAtlas::Find(const std::vector<platform::GlyphKey>& glyphs, const std::vector<POINTFLOAT>& pens,
                                  int step) {
  if (glyphs.empty() || glyphs.size() != pens.size()) return nullptr;
  step = std::clamp(step, 0, kSteps - 1);
  std::wstring key(1, static_cast<wchar_t>(step));
  key.append(glyphs.begin(), glyphs.end());
  for (const POINTFLOAT& pen : pens)
    for (float place : {pen.x, pen.y}) key.push_back(static_cast<wchar_t>(std::bit_cast<uint32_t>(place)));
  if (auto found = m_State->pictures.find(key); found != m_State->pictures.end())
    if (Held held = found->second.lock()) return held;
  if (m_State->glyphBytes > kMostGlyphBytes) {
    m_State->glyphs.clear();
    m_State->glyphBytes = 0;
  }
  // A text too wide for a page at its step is drawn an octave smaller, and again.
  Drawn drawn = Draw(glyphs, pens, step);
  while (drawn.ink && drawn.texels.empty() && step > 0) {
    step = std::max(0, step - kStepsPerOctave);
    drawn = Draw(glyphs, pens, step);
  }
  if (drawn.texels.empty()) return nullptr;
  const int width = drawn.width, height = drawn.height;
  Page* page = nullptr;
  int x = 0, y = 0;
  for (const auto& candidate : m_State->pages)
    if (candidate->Take(width, height, &x, &y)) {
      page = candidate.get();
      break;
    }
  if (!page) {
    if (m_State->pages.size() >= static_cast<size_t>(kMostPages)) return nullptr;
    std::unique_ptr<Page> made = Page::Make();
    if (!made) return nullptr;
    page = made.get();
    m_State->pages.push_back(std::move(made));
    if (!page->Take(width, height, &x, &y)) return nullptr;
  }
  page->Upload(x, y, width, height, std::move(drawn.texels));
  auto* cell = new Cell{{}, page, x, y, width, key};
  Picture& picture = cell->picture;
  const float pixelsPerEm = PixelsPerEm(step);
  picture.page = page;
  picture.pixelsPerEm = pixelsPerEm;
  picture.left = drawn.left / pixelsPerEm;
  picture.right = (drawn.left + width) / pixelsPerEm;
  picture.top = drawn.top / pixelsPerEm;
  picture.bottom = (drawn.top - height) / pixelsPerEm;
  picture.s0 = static_cast<float>(x) / kPageSide;
  picture.s1 = static_cast<float>(x + width) / kPageSide;
  picture.row1 = static_cast<float>(y);  // rows run from t = 0: the cell's top row is its first
  picture.row0 = static_cast<float>(y + height);
  std::shared_ptr<Cell> owner(cell, [state = std::weak_ptr<State>(m_State)](Cell* held) {
    if (std::shared_ptr<State> alive = state.lock()) {
      held->page->Give(held->x, held->y, held->width);
      if (auto entry = alive->pictures.find(held->key); entry != alive->pictures.end() && entry->second.expired())
        alive->pictures.erase(entry);
    }
    delete held;
  });
  Held held(owner, &owner->picture);
  m_State->pictures[key] = held;
  return held;
}

}  // namespace halvo
