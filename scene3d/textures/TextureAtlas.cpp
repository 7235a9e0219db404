#include "scene3d/textures/TextureAtlas.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/gdi/UserApi.h"

namespace halvo {

namespace {

// A page is about this many texels square.
constexpr int kPageTexels = 1024;

struct Page {
  const void* context;
  GLuint texture;
  int side, perRow;
  std::vector<bool> used;
  int usedCount;
};

struct Pages {
  std::mutex mutex;
  std::vector<Page> pages;
};

Pages& ThePages() {
  static Pages* pages = new Pages;  // used until the process ends
  return *pages;
}

int Stride(int side) { return side + 2; }

// The picture with its border: each border texel repeats the texel of the opposite edge.
std::vector<uint8_t> Bordered(const uint8_t* rgba, int side) {
  const int stride = Stride(side);
  std::vector<uint8_t> out(static_cast<size_t>(stride) * stride * 4);
  for (int y = 0; y < stride; ++y) {
    const int from = (y - 1 + side) % side;
    for (int x = 0; x < stride; ++x) {
      const int column = (x - 1 + side) % side;
      std::copy_n(rgba + (static_cast<size_t>(from) * side + column) * 4, 4,
                  out.data() + (static_cast<size_t>(y) * stride + x) * 4);
    }
  }
  return out;
}

// Whether the page's texture is still the one made for it in the current context: a context that went takes
// its textures with it, and a new one may reuse both its handle and the names.
bool Alive(const Page& page) {
  if (!glIsTexture(page.texture)) return false;
  GLint bound = 0, width = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, page.texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return width == page.perRow * Stride(page.side);
}

bool MakePage(const void* context, int side, Page* page) {
  const int perRow = std::max(1, kPageTexels / Stride(side));
  const int texels = perRow * Stride(side);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  if (!texture) return false;
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texels, texels, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  if (glGetError() != GL_NO_ERROR || !glIsTexture(texture)) {
    glDeleteTextures(1, &texture);
    return false;
  }
  *page = Page{context, texture, side, perRow, std::vector<bool>(static_cast<size_t>(perRow) * perRow), 0};
  return true;
}

}  // namespace

bool TextureAtlas::Place(const uint8_t* rgba, int side, Cell* cell) {
  *cell = Cell{};
  const void* context = wglGetCurrentContext();
  if (!rgba || side < 1 || side > kLargestSide || !context) return false;
  Pages& all = ThePages();
  std::lock_guard<std::mutex> lock(all.mutex);
  std::erase_if(all.pages, [&](const Page& p) { return p.context == context && !Alive(p); });
  auto open = std::find_if(all.pages.begin(), all.pages.end(), [&](const Page& p) {
    return p.context == context && p.side == side && p.usedCount < static_cast<int>(p.used.size());
  });
  if (open == all.pages.end()) {
    Page made;
    if (!MakePage(context, side, &made)) return false;
    all.pages.push_back(std::move(made));
    open = all.pages.end() - 1;
  }
  Page& page = *open;
  const int index = static_cast<int>(std::find(page.used.begin(), page.used.end(), false) - page.used.begin());
  const int stride = Stride(side), texels = page.perRow * stride;
  const int x = index % page.perRow * stride, y = index / page.perRow * stride;
  const std::vector<uint8_t> bordered = Bordered(rgba, side);
  glBindTexture(GL_TEXTURE_2D, page.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, stride, stride, GL_BGRA, GL_UNSIGNED_BYTE, bordered.data());
  page.used[static_cast<size_t>(index)] = true;
  ++page.usedCount;
  const float extent = static_cast<float>(texels);
  cell->page = page.texture;
  cell->box = {(x + 1) / extent, (y + 1) / extent, (x + 1 + side) / extent, (y + 1 + side) / extent};
  cell->ink = TextureInk::Of(rgba, side, side);
  cell->context = context;
  cell->side = side;
  cell->index = index;
  return true;
}

void TextureAtlas::Release(Cell* cell) {
  if (!cell->page || cell->context != wglGetCurrentContext()) {
    *cell = Cell{};
    return;
  }
  Pages& all = ThePages();
  std::lock_guard<std::mutex> lock(all.mutex);
  for (auto page = all.pages.begin(); page != all.pages.end(); ++page) {
    if (page->context != cell->context || page->texture != cell->page || page->side != cell->side) continue;
    if (cell->index >= 0 && cell->index < static_cast<int>(page->used.size()) && page->used[cell->index]) {
      page->used[static_cast<size_t>(cell->index)] = false;
      --page->usedCount;
    }
    if (page->usedCount == 0) {
      if (glIsTexture(page->texture)) glDeleteTextures(1, &page->texture);
      all.pages.erase(page);
    }
    break;
  }
  *cell = Cell{};
}

bool TextureAtlas::Holds(const Cell& cell) {
  if (!cell.page || cell.context != wglGetCurrentContext()) return false;
  Pages& all = ThePages();
  std::lock_guard<std::mutex> lock(all.mutex);
  return std::any_of(all.pages.begin(), all.pages.end(), [&](const Page& p) {
    return p.context == cell.context && p.texture == cell.page && p.side == cell.side && cell.index >= 0 &&
           cell.index < static_cast<int>(p.used.size()) && p.used[static_cast<size_t>(cell.index)] && Alive(p);
  });
}

}  // namespace halvo
