// LabelRoom: the room the labels of units take in the frame of one pass, in window pixels. A label is taken
// where it prints over no label taken before it (the labels of one billboard, which it lays out together, never
// keep each other out); else it gives way, is not drawn, and is counted. The first asked is the first placed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvo {

class LabelRoom {
 public:
  // A rectangle of window pixels (left < right, bottom < top).
  struct Box {
    float left, bottom, right, top;
  };
  // Whose a label is: the labels of one billboard share it.
  struct Owner {
    const void* group;
    int billboard;
    bool operator==(const Owner&) const = default;
  };

  // The room of a frame `width` by `height` pixels.
  LabelRoom(int width, int height);

  // Whether the label, within the frame (clipped to it), is drawn: true, taking its box, when it prints over
  // no other billboard's label taken; false, counted, when it gives way. A box off the frame takes nothing and
  // is drawn.
  bool Take(Box box, Owner owner);
  // How many labels gave way.
  size_t GivenWay() const { return m_GivenWay; }

 private:
  static constexpr int kCell = 64;  // pixels a side of the cells the boxes taken are filed under
  struct Taken {
    Box box;
    Owner owner;
  };
  int m_Width, m_Height, m_Columns, m_Rows;
  std::vector<Taken> m_Taken;
  std::vector<std::vector<uint32_t>> m_Cells;  // row by row, the boxes taken that reach into each
  size_t m_GivenWay = 0;
};

}  // namespace halvo
