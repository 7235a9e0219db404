// Writes the pictures of the leader styles beside the core library: each picture file <name>.txt becomes the
// 24-bit BMP file <name>.bmp in the output folder.
//
// A picture is a white image of the size its first command gives, on which the later commands draw in order;
// coordinates are pixels from the top left corner, "#" starts a comment:
//   size <width> <height>
//   line <x0> <y0> <x1> <y1>     a black line one pixel wide
//   frame <x0> <y0> <x1> <y1>    a unit's frame: the rectangle filled light blue inside a black border
//   disc <x> <y> <radius>        a black disc
//
// Usage: leaderpictures <output folder> <picture file>...
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Colour {
  uint8_t red, green, blue;
};

constexpr Colour kWhite{255, 255, 255};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kFriendFill{128, 224, 255};
// The largest picture side accepted.
constexpr int kMaxSide = 1024;

class Picture {
 public:
  Picture(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height, kWhite) {}

  void Put(int x, int y, Colour colour) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height) m_pixels[size_t(y) * m_width + x] = colour;
  }

  void Line(int x0, int y0, int x1, int y1) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      const double t = steps == 0 ? 0.0 : double(i) / steps;
      Put(int(std::lround(x0 + t * (x1 - x0))), int(std::lround(y0 + t * (y1 - y0))), kBlack);
    }
  }

  void Frame(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Put(x, y, x == x0 || x == x1 || y == y0 || y == y1 ? kBlack : kFriendFill);
  }

  void Disc(int cx, int cy, int radius) {
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) Put(x, y, kBlack);
  }

  // A bottom-up 24-bit BMP file: file header, information header, rows padded to four bytes.
  std::vector<uint8_t> Bmp() const {
    const uint32_t rowBytes = (uint32_t(m_width) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * uint32_t(m_height);
    const uint32_t offset = 14 + 40;
    std::vector<uint8_t> bytes;
    auto u16 = [&](uint32_t v) {
      bytes.push_back(uint8_t(v));
      bytes.push_back(uint8_t(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
      u16(v & 0xFFFF);
      u16(v >> 16);
    };
    bytes.push_back('B');
    bytes.push_back('M');
    u32(offset + dataBytes);
    u32(0);
    u32(offset);
    u32(40);
    u32(uint32_t(m_width));
    u32(uint32_t(m_height));
    u16(1);
    u16(24);
    u32(0);
    u32(dataBytes);
    u32(2835);  // 72 dots per inch
    u32(2835);
    u32(0);
    u32(0);
    for (int y = m_height - 1; y >= 0; --y) {
      const size_t start = bytes.size();
      for (int x = 0; x < m_width; ++x) {
        const Colour& c = m_pixels[size_t(y) * m_width + x];
        bytes.push_back(c.blue);
        bytes.push_back(c.green);
        bytes.push_back(c.red);
      }
      bytes.resize(start + rowBytes, 0);
    }
    return bytes;
  }

 private:
  int m_width;
  int m_height;
  std::vector<Colour> m_pixels;
};

bool Fail(const std::filesystem::path& file, int line, const std::string& message) {
  std::fprintf(stderr, "%s:%d: %s\n", file.string().c_str(), line, message.c_str());
  return false;
}

bool WritePicture(const std::filesystem::path& source, const std::filesystem::path& folder) {
  std::ifstream in(source);
  if (!in) return Fail(source, 0, "cannot be read");
  std::vector<Picture> picture;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    std::string command;
    if (!(words >> command)) continue;
    std::vector<int> values;
    for (int value = 0; words >> value;) values.push_back(value);
    if (!words.eof()) return Fail(source, number, "a value is no whole number");
    const size_t expected = command == "size" ? 2 : command == "disc" ? 3 : 4;
    if (command != "size" && command != "line" && command != "frame" && command != "disc")
      return Fail(source, number, "unknown command \"" + command + "\"");
    if (values.size() != expected) return Fail(source, number, "\"" + command + "\" takes " + std::to_string(expected) + " values");
    if (command == "size") {
      if (!picture.empty()) return Fail(source, number, "the size is given twice");
      if (values[0] < 1 || values[1] < 1 || values[0] > kMaxSide || values[1] > kMaxSide)
        return Fail(source, number, "the size is out of range");
      picture.emplace_back(values[0], values[1]);
      continue;
    }
    if (picture.empty()) return Fail(source, number, "the size must come first");
    if (command == "line") picture[0].Line(values[0], values[1], values[2], values[3]);
    if (command == "frame") picture[0].Frame(values[0], values[1], values[2], values[3]);
    if (command == "disc") picture[0].Disc(values[0], values[1], values[2]);
  }
  if (picture.empty()) return Fail(source, 0, "gives no size");
  const std::vector<uint8_t> bytes = picture[0].Bmp();
  const std::filesystem::path target = folder / (source.stem().string() + ".bmp");
  std::ofstream out(target, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) return Fail(target, 0, "cannot be written");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: leaderpictures <output folder> <picture file>...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  bool ok = true;
  for (int i = 2; i < argc; ++i) ok = WritePicture(argv[i], folder) && ok;
  return ok ? 0 : 1;
}
