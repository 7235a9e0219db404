#include "scene3d/imaging/TextureInk.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace halvo {

namespace {

// A linear sample at coordinate c reads the texel at c x size - 0.5 rounded down and the next one: it reads
// texel k for c x size in (k - 0.5, k + 1.5).
constexpr float kReachBelow = 0.5f, kReachAbove = 1.5f;
constexpr float kSafety = 0.5f;

struct Table {
  std::mutex mutex;
  std::unordered_map<GLuint, TextureInk::Box> boxes;
};

Table& TheTable() {
  static Table* table = new Table;  // used until the process ends
  return *table;
}

// The coordinates from `first` to `last` inked texels of `size`; an ink at one edge reaches the other.
void Span(int first, int last, int size, float* from, float* to) {
  const float extent = static_cast<float>(size);
  *from = last >= size - 1 ? 0.0f : std::max(0.0f, first - kReachBelow - kSafety) / extent;
  *to = first <= 0 ? 1.0f : std::min(extent, last + kReachAbove + kSafety) / extent;
}

}  // namespace

TextureInk::Box TextureInk::Of(const uint8_t* rgba, int width, int height) {
  int left = width, right = -1, bottom = height, top = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x)
      if (row[x * 4 + 3] != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
      }
  }
  Box box;
  if (right < 0) return {0.5f, 0.5f, 0.5f, 0.5f};
  Span(left, right, width, &box.s0, &box.s1);
  Span(bottom, top, height, &box.t0, &box.t1);
  return box;
}

void TextureInk::Record(GLuint texture, const Box& box) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.boxes[texture] = box;
}

void TextureInk::Forget(GLuint texture) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.boxes.erase(texture);
}

TextureInk::Box TextureInk::Find(GLuint texture) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto found = table.boxes.find(texture);
  return found == table.boxes.end() ? Box{} : found->second;
}

}  // namespace halvo
