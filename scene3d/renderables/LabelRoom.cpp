/*
 * Boxes are tested against one another through a grid of cells, so that a new box meets only its
 * neighbours. Grow builds a box from projected points, Clip cuts it to the frame and finds its
 * cells, and File enters it under each of them. Take tests before it files while Hold files
 * untested, so a text keeps out only labels taken after it.
 */
#include "scene3d/renderables/LabelRoom.h"

#include <algorithm>
#include <cmath>

namespace halvo {

namespace {

// The owner of the texts held: no billboard's.
constexpr LabelRoom::Owner kHeld{nullptr, -1};

}  // namespace

LabelRoom::LabelRoom(int width, int height)
    : m_Width(std::max(width, 0)),
      m_Height(std::max(height, 0)),
      m_Columns((m_Width + kCell - 1) / kCell),
      m_Rows((m_Height + kCell - 1) / kCell),
      m_Cells(static_cast<size_t>(m_Columns) * static_cast<size_t>(m_Rows)) {}

bool LabelRoom::Box::Grow(const double m[16], const double p[16], const double at[3], int width, int height) {
  double view[4], clip[4];
  for (int r = 0; r < 4; ++r) view[r] = m[r] * at[0] + m[4 + r] * at[1] + m[8 + r] * at[2] + m[12 + r];
  for (int r = 0; r < 4; ++r) clip[r] = p[r] * view[0] + p[4 + r] * view[1] + p[8 + r] * view[2] + p[12 + r] * view[3];
  // A clip w of zero or less, or NaN, stops here before the division and leaves the box as it was.
  if (!(clip[3] > 0)) return false;
  const auto x = static_cast<float>((clip[0] / clip[3] + 1) * 0.5 * width);
  const auto y = static_cast<float>((clip[1] / clip[3] + 1) * 0.5 * height);
  *this = {std::min(left, x), std::min(bottom, y), std::max(right, x), std::max(top, y)};
  return true;
}

bool LabelRoom::Clip(Box* box, Cells* cells) const {
  box->left = std::max(box->left, 0.0f);
  box->bottom = std::max(box->bottom, 0.0f);
  box->right = std::min(box->right, static_cast<float>(m_Width));
  box->top = std::min(box->top, static_cast<float>(m_Height));
  // NaN fails these too.
  if (!(box->right > box->left && box->top > box->bottom)) return false;
  // A right edge on the frame's edge would land one column too far: in a frame 640 wide, 640 / 64
  // is 10 while the last column is 9, hence the clamp.
  cells->column0 = std::clamp(static_cast<int>(box->left) / kCell, 0, m_Columns - 1);
  cells->column1 = std::clamp(static_cast<int>(box->right) / kCell, 0, m_Columns - 1);
  cells->row0 = std::clamp(static_cast<int>(box->bottom) / kCell, 0, m_Rows - 1);
  cells->row1 = std::clamp(static_cast<int>(box->top) / kCell, 0, m_Rows - 1);
  return true;
}

void LabelRoom::File(const Box& box, Owner owner, const Cells& cells) {
  const auto index = static_cast<uint32_t>(m_Taken.size());
  m_Taken.push_back({box, owner});
  for (int row = cells.row0; row <= cells.row1; ++row)
    for (int column = cells.column0; column <= cells.column1; ++column)
      m_Cells[static_cast<size_t>(row * m_Columns + column)].push_back(index);
}

bool LabelRoom::Take(Box box, Owner owner) {
  Cells cells{};
  if (!Clip(&box, &cells)) return true;
  for (int row = cells.row0; row <= cells.row1; ++row)
    for (int column = cells.column0; column <= cells.column1; ++column)
      for (const uint32_t index : m_Cells[static_cast<size_t>(row * m_Columns + column)]) {
        const Taken& taken = m_Taken[index];
        if (taken.owner == owner) continue;
        // Strict comparisons, so boxes that only share an edge both stay. A label that gives way
        // is not filed and keeps no later one out.
        if (box.left < taken.box.right && taken.box.left < box.right && box.bottom < taken.box.top &&
            taken.box.bottom < box.top) {
          ++m_GivenWay;
          return false;
        }
      }
  File(box, owner, cells);
  return true;
}

void LabelRoom::Hold(Box box) {
  Cells cells{};
  if (Clip(&box, &cells)) File(box, kHeld, cells);
}

}  // namespace halvo
