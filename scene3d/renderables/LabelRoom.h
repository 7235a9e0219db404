// LabelRoom: the room the labels of units take in the frame of one pass, in window pixels. The texts of
// graphics (a wall's name, a point graphic's labels) are held first, before the pass draws, and keep their
// place whatever they print over. A unit's label is taken where it prints over no text held and no label
// taken before it (the labels of one billboard, which it lays out together, never keep each other out); else
// it gives way, is not drawn, and is counted. The first asked is the first placed.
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
    // None: grown by the first point.
    static constexpr Box Empty();
    // Grown by the window pixel of a point of the frame of the modelview matrix `m` (column-major, as GL's),
    // under the projection `p`, in a viewport `width` by `height`; false for a point not in front of the eye.
    bool Grow(const double m[16], const double p[16], const double at[3], int width, int height);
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
  // no text held and no other billboard's label taken; false, counted, when it gives way. A box off the frame
  // takes nothing and is drawn.
  bool Take(Box box, Owner owner);
  // The text keeps its box (clipped to the frame) from the labels taken after it; it never gives way.
  void Hold(Box box);
  // How many labels gave way.
  size_t GivenWay() const { return m_GivenWay; }

 private:
  static constexpr int kCell = 64;  // pixels a side of the cells the boxes taken are filed under
  struct Taken {
    Box box;
    Owner owner;
  };
  // The cells the box reaches into, clipped to the frame; false for a box off it (or NaN).
  struct Cells {
    int column0, column1, row0, row1;
  };
  bool Clip(Box* box, Cells* cells) const;
  void File(const Box& box, Owner owner, const Cells& cells);

  int m_Width, m_Height, m_Columns, m_Rows;
  std::vector<Taken> m_Taken;
  std::vector<std::vector<uint32_t>> m_Cells;  // row by row, the boxes taken that reach into each
  size_t m_GivenWay = 0;
};

constexpr LabelRoom::Box LabelRoom::Box::Empty() {
  constexpr float kFar = 3.4e38f;
  return {kFar, kFar, -kFar, -kFar};
}

}  // namespace halvo
