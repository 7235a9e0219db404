#include "scene3d/renderables/LabelRoom.h"

#include <algorithm>
#include <cmath>

namespace halvo {

LabelRoom::LabelRoom(int width, int height)
    : m_Width(std::max(width, 0)),
      m_Height(std::max(height, 0)),
      m_Columns((m_Width + kCell - 1) / kCell),
      m_Rows((m_Height + kCell - 1) / kCell),
      m_Cells(static_cast<size_t>(m_Columns) * static_cast<size_t>(m_Rows)) {}

bool LabelRoom::Take(Box box, Owner owner) {
  box.left = std::max(box.left, 0.0f);
  box.bottom = std::max(box.bottom, 0.0f);
  box.right = std::min(box.right, static_cast<float>(m_Width));
  box.top = std::min(box.top, static_cast<float>(m_Height));
  // NaN fails these too.
  if (!(box.right > box.left && box.top > box.bottom)) return true;
  const int column0 = std::clamp(static_cast<int>(box.left) / kCell, 0, m_Columns - 1);
  const int column1 = std::clamp(static_cast<int>(box.right) / kCell, 0, m_Columns - 1);
  const int row0 = std::clamp(static_cast<int>(box.bottom) / kCell, 0, m_Rows - 1);
  const int row1 = std::clamp(static_cast<int>(box.top) / kCell, 0, m_Rows - 1);
  for (int row = row0; row <= row1; ++row)
    for (int column = column0; column <= column1; ++column)
      for (const uint32_t index : m_Cells[static_cast<size_t>(row * m_Columns + column)]) {
        const Taken& taken = m_Taken[index];
        if (taken.owner == owner) continue;
        if (box.left < taken.box.right && taken.box.left < box.right && box.bottom < taken.box.top &&
            taken.box.bottom < box.top) {
          ++m_GivenWay;
          return false;
        }
      }
  const auto index = static_cast<uint32_t>(m_Taken.size());
  m_Taken.push_back({box, owner});
  for (int row = row0; row <= row1; ++row)
    for (int column = column0; column <= column1; ++column)
      m_Cells[static_cast<size_t>(row * m_Columns + column)].push_back(index);
  return true;
}

}  // namespace halvo
