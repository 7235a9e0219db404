// The cells of a grouping grid: every cell filed is found with its own entries through the table's growth,
// keys that differ only where the table's hash could fold them together included; a cell never filed is not.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/displaylist/GridCells.h"

namespace {

uint64_t Key(int64_t x, int64_t y) { return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(y); }

TEST(GridCellsTest, FindsEveryCellFiledWithItsEntriesAndNoOther) {
  GridCells<int> cells;
  EXPECT_EQ(nullptr, cells.Find(Key(0, 0)));
  int next = 0;
  for (int64_t x = -40; x < 40; ++x)
    for (int64_t y = -40; y < 40; y += 3) {
      cells.Get(Key(x, y)).push_back(next++);
      if ((x + y) % 5 == 0) cells.Get(Key(x, y)).push_back(next++);
    }
  int expected = 0;
  for (int64_t x = -40; x < 40; ++x)
    for (int64_t y = -40; y < 40; ++y) {
      const std::vector<int>* found = cells.Find(Key(x, y));
      if ((y + 40) % 3 != 0) {
        EXPECT_EQ(nullptr, found) << x << " " << y;
        continue;
      }
      ASSERT_NE(nullptr, found) << x << " " << y;
      std::vector<int> entries{expected++};
      if ((x + y) % 5 == 0) entries.push_back(expected++);
      EXPECT_EQ(entries, *found) << x << " " << y;
    }
  // A cell emptied keeps its slot; one cleared away is gone.
  cells.Get(Key(3, 2)).clear();
  ASSERT_NE(nullptr, cells.Find(Key(3, 2)));
  EXPECT_TRUE(cells.Find(Key(3, 2))->empty());
  cells.Clear();
  EXPECT_EQ(nullptr, cells.Find(Key(-40, -40)));
  cells.Get(Key(7, 7)).push_back(1);
  EXPECT_EQ(std::vector<int>{1}, *cells.Find(Key(7, 7)));
}

}  // namespace
