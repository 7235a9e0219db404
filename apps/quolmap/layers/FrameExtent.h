// FrameExtent: where the frame of a force-element graphic, or of a stack's current graphic, was last built,
// in map units, and where the texts beside a graphic's frame are drawn, each at its own width in the font the
// draw writes them in: what grouping and the laying of stacks measure symbols covering each other by, and the
// cells they file those extents in to find the ones near each other.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"
#include "platform/atl/ComPtr.h"

struct IDisplay;
struct IEnvelope;
struct ITextSymbol;
struct IUnknown;
struct tagquolMessageStringType;

namespace quolmap {

// The fields of a force-element graphic's record, in the order its identifier spells them.
std::array<BSTR, 9> RecordFields(const tagquolMessageStringType& record);

// The frame's extent (x0, y0, x1, y1) of a force-element graphic or a stack's current graphic; false for
// anything else, or one without a frame.
bool FrameExtent(IUnknown* item, double extent[4]);

using TextExtent = std::array<double, 4>;  // x0, y0, x1, y1

// Whether two extents overlap by more than the margin across and along.
bool OverlapBeyond(const TextExtent& a, const TextExtent& b, double margin);

// Extents filed by index in square cells, to find those near another extent.
class ExtentCells {
 public:
  explicit ExtentCells(double cell) : m_cell(cell) {}
  // Whether the extent lies near enough to file: extents farther out stand beyond any map drawn.
  bool Files(const TextExtent& extent) const {
    return std::all_of(extent.begin(), extent.end(), [&](double v) { return std::fabs(v / m_cell) < 1e9; });
  }
  void Add(const TextExtent& extent, uint32_t index) {
    ForCells(extent, [&](uint64_t key) { m_cells[key].push_back(index); });
  }
  // Calls `visit` with each index filed in the cells the extent meets, once or more.
  template <class Visit>
  void Near(const TextExtent& extent, Visit visit) const {
    ForCells(extent, [&](uint64_t key) {
      if (auto cell = m_cells.find(key); cell != m_cells.end())
        for (uint32_t index : cell->second) visit(index);
    });
  }

 private:
  template <class Visit>
  void ForCells(const TextExtent& extent, Visit visit) const {
    const int64_t i0 = Cell(extent[0]), i1 = Cell(extent[2]), j0 = Cell(extent[1]), j1 = Cell(extent[3]);
    for (int64_t i = i0; i <= i1; ++i)
      for (int64_t j = j0; j <= j1; ++j) visit(static_cast<uint64_t>(i) << 32 ^ static_cast<uint32_t>(j));
  }
  int64_t Cell(double coordinate) const { return static_cast<int64_t>(std::floor(coordinate / m_cell)); }

  double m_cell;
  std::unordered_map<uint64_t, std::vector<uint32_t>> m_cells;
};

// The font the force-element graphics of a draw write their texts in: the text symbol of the style of the
// first one asked about (which that graphic then holds as its own, as reading a graphic's style does), to
// measure advances in at whatever size it stands. None without one.
class TextFont {
 public:
  // The font, read from the item the first time; none where it has none.
  ITextSymbol* Of(IUnknown* item);

 private:
  CComPtr<ITextSymbol> m_symbol;
  bool m_read = false;
};

// The texts a force-element graphic writes beside its frame as it draws them on the display: each shown text's
// line, as high as the text, from its location to the side it runs towards. Read, a line reaches as far as the
// graphic's bounds as drawn reach there (its widest text on that side); measured, as far as its own words: their
// advance in the style's font, scaled as the widest text of their height ends at the bounds. None for anything
// else.
class FrameTexts {
 public:
  struct Text {
    std::wstring words;
    double x = 0, y = 0, height = 0;  // where it is placed
    int justify = 0;
  };

  // Reads the item's shown texts as they are placed, without measuring them; false when it shows none.
  bool ReadPlaced(IUnknown* item);
  // Reads the item's texts on the display, to be measured in the font; false when it shows none. `scratch` is an
  // envelope to measure with.
  bool Read(IDisplay* display, IUnknown* item, IEnvelope* scratch, TextFont* font);
  // The texts read, beside each line once read on the display.
  const std::vector<Text>& Placed() const { return m_texts; }
  // The lines as far as the bounds reach: each text lies within its line.
  const std::vector<TextExtent>& Reaches() const { return m_reaches; }
  // The lines at the texts' own widths, measured the first time they are asked for.
  const std::vector<TextExtent>& Drawn();
  // The map units an em of the style's font takes in texts of each height, as measured: at least as many as
  // drawn; none where the texts could not be measured.
  const std::map<double, double>& Ems();
  // Whether a text, at its own width, overlaps the extent by more than the margin across and along; the texts
  // are measured once, the first time a line does.
  bool Over(const TextExtent& extent, double margin);

 private:
  void Measure();

  CComPtr<IUnknown> m_item;
  TextFont* m_font = nullptr;
  double m_x0 = 0, m_x1 = 0;  // the graphic's bounds across
  std::vector<Text> m_texts;
  std::vector<TextExtent> m_reaches, m_drawn;
  std::map<double, double> m_ems;  // by height
  bool m_measured = false;
};

// The same read from the frame's middle and its half width and height, which follow from the identifier and
// the size: each measured once (a shared frame is copied to be measured). The identifier is read from the
// graphic's record into a key kept for the next one, so that finding a measured frame allocates nothing.
class FrameExtents {
 public:
  bool Of(IUnknown* item, double extent[4]);

 private:
  struct Key {
    std::wstring identifier;
    double size = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const {
      return std::hash<std::wstring>{}(key.identifier) ^ (std::hash<double>{}(key.size) * 0x9e3779b97f4a7c15ULL);
    }
  };

  std::unordered_map<Key, std::pair<double, double>, KeyHash> m_halves;
  Key m_key;
};

}  // namespace quolmap
