/*
 * Packs antialiased glyph images into a texel array in memory, shelf by shelf, and copies the
 * whole array to the texture at the next bind after a change. A glyph found after Bind is
 * therefore not in the texture until Bind runs again. Horizontal coordinates are final because the
 * width is fixed, while rows stay in texels because the height grows; RowScale has to be read
 * after the last Find of a string.
 */
#include "scene3d/renderables/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/GlyphOutlines.h"
#include "scene3d/renderables/GlyphCoverage.h"

namespace halvo {

namespace {

constexpr float kPixelsPerEm = 32.0f;
constexpr int kMargin = 3;        // pixels around the ink, also against the bleeding of the smaller levels
constexpr int kFirstHeight = 256;
constexpr int kLargestHeight = 8192;
constexpr GLint kLevels = 2;      // the smaller levels below the texture's own

}  // namespace

GlyphAtlas::~GlyphAtlas() {
  if (m_Texture && glIsTexture(m_Texture)) glDeleteTextures(1, &m_Texture);
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(platform::GlyphKey key) {
  if (auto found = m_Glyphs.find(key); found != m_Glyphs.end()) return &found->second;
  platform::GlyphOutline outline;
  // A failure is not remembered, so the same key is tried again on the next call.
  if (!platform::GetPlacedGlyphOutline(key, 0.0f, &outline)) return nullptr;
  Glyph glyph;
  const GLYPHMETRICSFLOAT& metrics = outline.metrics;
  glyph.ink = !outline.contours.empty() && metrics.gmfBlackBoxX > 0 && metrics.gmfBlackBoxY > 0;
  if (glyph.ink) {
    // A box 0.5 em wide takes ceil(16) + 6 = 22 pixels.
    const int width = static_cast<int>(std::ceil(metrics.gmfBlackBoxX * kPixelsPerEm)) + 2 * kMargin;
    const int height = static_cast<int>(std::ceil(metrics.gmfBlackBoxY * kPixelsPerEm)) + 2 * kMargin;
    int x = 0, y = 0;
    if (!Place(width, height, &x, &y)) return nullptr;
    glyph.left = metrics.gmfptGlyphOrigin.x - kMargin / kPixelsPerEm;
    glyph.top = metrics.gmfptGlyphOrigin.y + kMargin / kPixelsPerEm;
    // Taken from the whole pixel count, not from the ink box, so that a texel stays exactly 1/32
    // em: 22 pixels make a quad 0.6875 em wide.
    glyph.right = glyph.left + width / kPixelsPerEm;
    glyph.bottom = glyph.top - height / kPixelsPerEm;
    const std::vector<float> coverage = GlyphCoverage(outline, kPixelsPerEm, glyph.left, glyph.top, width, height);
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column)
        m_Texels[static_cast<size_t>(y + row) * m_Width + x + column] = static_cast<uint8_t>(
            std::lround(std::clamp(coverage[static_cast<size_t>(row) * width + column], 0.0f, 1.0f) * 255.0f));
    // Texture rows run from t = 0: the cell's top row is its first.
    glyph.s0 = static_cast<float>(x) / m_Width;
    glyph.s1 = static_cast<float>(x + width) / m_Width;
    // Texel row 64 is coordinate 0.25 at height 256 but 0.125 once the atlas has grown to 512, so
    // no coordinate is stored.
    glyph.row1 = static_cast<float>(y);
    glyph.row0 = static_cast<float>(y + height);
    m_Changed = true;
  }
  // Glyphs without ink are kept too, sparing a second outline request. The pointer stays good as
  // more glyphs are added, since a rehash does not move the map's elements.
  return &m_Glyphs.emplace(key, glyph).first->second;
}

bool GlyphAtlas::Place(int width, int height, int* x, int* y) {
  if (width > m_Width) return false;
  // With 1010 columns used, a 22 pixel cell would end at 1032, past 1024, so a new shelf starts
  // under the tallest cell of this one.
  if (m_ShelfX + width > m_Width) {
    m_ShelfY += m_ShelfHeight;
    m_ShelfX = 0;
    m_ShelfHeight = 0;
  }
  while (m_ShelfY + height > m_Height) {
    if (m_Height >= kLargestHeight) return false;
    Grow();
  }
  *x = m_ShelfX;
  *y = m_ShelfY;
  m_ShelfX += width;
  m_ShelfHeight = std::max(m_ShelfHeight, height);
  return true;
}

void GlyphAtlas::Grow() {
  m_Height = m_Height == 0 ? kFirstHeight : 2 * m_Height;
  // The rows keep their width, so the old texels stay at the same row and column and the added
  // rows start transparent.
  m_Texels.resize(static_cast<size_t>(m_Width) * m_Height, 0);
  m_Changed = true;
}

void GlyphAtlas::Bind() {
  if (!m_Texture || !glIsTexture(m_Texture)) {
    glGenTextures(1, &m_Texture);
    m_Changed = true;
  }
  glBindTexture(GL_TEXTURE_2D, m_Texture);
  if (m_Changed && m_Height > 0) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLevels);
    // Has to be set before the upload, which is what makes GL derive the smaller levels.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, m_Width, m_Height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, m_Texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    m_Changed = false;
  }
}

}  // namespace halvo
