#include "scene3d/textures/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/gdi/UserApi.h"

namespace halvo {

namespace {

// A page is this many texels square.
constexpr int kPageTexels = 1024;
// Cells take whole steps of texels across and up, so that a shelf holds cells a few texels apart in height
// and a freed cell takes a picture a little different from its own.
constexpr int kCellStep = 8;

int Steps(int texels) { return (texels + kCellStep - 1) / kCellStep * kCellStep; }

// A run of a shelf's texels across, used by a cell or free.
struct Span {
  int x, width;
  bool used;
};

struct Shelf {
  int y, height;
  std::vector<Span> spans;  // in order across, covering the page's width
};

struct Page {
  const void* context;
  GLuint texture;
  std::vector<Shelf> shelves;
  int top;  // the page's texels from here up hold no shelf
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

// The picture's texels a cell keeps, along one axis: those that linear filtering over the ink's coordinates
// [from, to] reads (a sample at c reads the texels at c x side - 0.5 rounded down and the next), and one more
// on either side, from -1 to `side` (the texels past the edges repeat the opposite ones). Only the clear texel
// beside the ink shows in a pixel: past it filtering blends clear texels alone, which the alpha test drops.
void KeptTexels(float from, float to, int side, int* first, int* last) {
  *first = std::max(-1, static_cast<int>(std::floor(from * side - 0.5f)) - 1);
  *last = std::min(side, static_cast<int>(std::floor(to * side - 0.5f)) + 2);
  if (*last < *first) *last = *first;
}

// The cell's texels, `width` by `height` from the picture's texel (left, bottom) on, each past the picture's
// edges repeating the texel of the opposite edge; clear past `kept` across and up.
std::vector<uint8_t> CellTexels(const uint8_t* rgba, int side, int left, int bottom, int keptAcross, int keptUp,
                                int width, int height) {
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4, 0);
  for (int y = 0; y < keptUp; ++y) {
    const int from = ((bottom + y) % side + side) % side;
    for (int x = 0; x < keptAcross; ++x) {
      const int column = ((left + x) % side + side) % side;
      std::copy_n(rgba + (static_cast<size_t>(from) * side + column) * 4, 4,
                  out.data() + (static_cast<size_t>(y) * width + x) * 4);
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
  return width == kPageTexels;
}

bool MakePage(const void* context, Page* page) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  if (!texture) return false;
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageTexels, kPageTexels, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  if (glGetError() != GL_NO_ERROR || !glIsTexture(texture)) {
    glDeleteTextures(1, &texture);
    return false;
  }
  *page = Page{context, texture, {}, 0, 0};
  return true;
}

// Takes a free run of `width` texels in a shelf `height` high: the first that fits, in a shelf of that height
// or a new one. False when the page has no room.
bool Take(Page& page, int width, int height, int* x, int* y) {
  auto takeIn = [&](Shelf& shelf) {
    for (size_t i = 0; i < shelf.spans.size(); ++i) {
      Span& span = shelf.spans[i];
      if (span.used || span.width < width) continue;
      *x = span.x;
      *y = shelf.y;
      if (span.width > width)
        shelf.spans.insert(shelf.spans.begin() + static_cast<long>(i) + 1, Span{span.x + width, span.width - width, false});
      shelf.spans[i] = Span{*x, width, true};
      return true;
    }
    return false;
  };
  for (Shelf& shelf : page.shelves)
    if (shelf.height == height && takeIn(shelf)) return true;
  if (page.top + height > kPageTexels) return false;
  page.shelves.push_back(Shelf{page.top, height, {Span{0, kPageTexels, false}}});
  page.top += height;
  return takeIn(page.shelves.back());
}

// The used run of the page at (x, y), or null.
Span* UsedAt(Page& page, int x, int y, Shelf** in) {
  for (Shelf& shelf : page.shelves) {
    if (shelf.y != y) continue;
    for (Span& span : shelf.spans)
      if (span.x == x && span.used) {
        *in = &shelf;
        return &span;
      }
  }
  return nullptr;
}

// Frees the run, joined with the free runs beside it.
void Free(Shelf& shelf, Span* span) {
  span->used = false;
  for (size_t i = 0; i + 1 < shelf.spans.size();) {
    if (!shelf.spans[i].used && !shelf.spans[i + 1].used) {
      shelf.spans[i].width += shelf.spans[i + 1].width;
      shelf.spans.erase(shelf.spans.begin() + static_cast<long>(i) + 1);
    } else {
      ++i;
    }
  }
}

}  // namespace

bool TextureAtlas::Place(const uint8_t* rgba, int side, Cell* cell) {
  *cell = Cell{};
  const void* context = wglGetCurrentContext();
  if (!rgba || side < 1 || side > kLargestSide || !context) return false;
  const TextureInk::Box ink = TextureInk::Of(rgba, side, side);
  int left = 0, right = 0, bottom = 0, top = 0;
  KeptTexels(ink.s0, ink.s1, side, &left, &right);
  KeptTexels(ink.t0, ink.t1, side, &bottom, &top);
  const int keptAcross = right - left + 1, keptUp = top - bottom + 1;
  const int width = Steps(keptAcross), height = Steps(keptUp);
  Pages& all = ThePages();
  std::lock_guard<std::mutex> lock(all.mutex);
  std::erase_if(all.pages, [&](const Page& p) { return p.context == context && !Alive(p); });
  int x = 0, y = 0;
  Page* page = nullptr;
  for (Page& p : all.pages)
    if (p.context == context && Take(p, width, height, &x, &y)) {
      page = &p;
      break;
    }
  if (!page) {
    Page made;
    if (!MakePage(context, &made)) return false;
    all.pages.push_back(std::move(made));
    page = &all.pages.back();
    if (!Take(*page, width, height, &x, &y)) return false;
  }
  const std::vector<uint8_t> texels = CellTexels(rgba, side, left, bottom, keptAcross, keptUp, width, height);
  glBindTexture(GL_TEXTURE_2D, page->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
  ++page->usedCount;
  // The picture's texel 0 lies `left` texels before the cell's first.
  const float extent = static_cast<float>(kPageTexels);
  cell->page = page->texture;
  cell->box = {(x - left) / extent, (y - bottom) / extent, (x - left + side) / extent, (y - bottom + side) / extent};
  cell->ink = ink;
  cell->context = context;
  cell->side = side;
  cell->x = x;
  cell->y = y;
  cell->width = width;
  cell->height = height;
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
    if (page->context != cell->context || page->texture != cell->page) continue;
    Shelf* shelf = nullptr;
    if (Span* span = UsedAt(*page, cell->x, cell->y, &shelf)) {
      Free(*shelf, span);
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
  return std::any_of(all.pages.begin(), all.pages.end(), [&](Page& p) {
    Shelf* shelf = nullptr;
    return p.context == cell.context && p.texture == cell.page && UsedAt(p, cell.x, cell.y, &shelf) && Alive(p);
  });
}

TextureInk::Box TextureAtlas::PartOf(const TextureInk::Box& box, const TextureInk::Box& part) {
  const float width = box.s1 - box.s0, height = box.t1 - box.t0;
  return {box.s0 + part.s0 * width, box.t0 + part.t0 * height, box.s0 + part.s1 * width, box.t0 + part.t1 * height};
}

}  // namespace halvo
