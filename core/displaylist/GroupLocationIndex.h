// GroupLocationIndex: the items of one of a display list's collections (singletons, stacks or leaders) filed
// by their grouping locations, or by their places (IGroupLocation), in grids, one per size of reach searched (the singletons are searched with the
// stacking and with the leadering rules' reach), so that the grouping asks its rules only about the items near
// a candidate, in the collection's order. It keeps in step with its dictionary through the dictionary's count
// of changes, and with the items' locations through the process-wide count of moves of watched items; whenever
// either moved on without it, the next search files the dictionary's items anew.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/displaylist/GridCells.h"
#include "platform/atl/ComPtr.h"
#include "typelib/ElementInterfaces.h"

// Implemented by the core's graphics, stacks and leaders: while they are watched (by an index, or by the
// stack or leader that holds them), every change of their grouping location counts as a move
// (GroupLocationIndex::CountMove).
QUOL_INTERFACE(IGroupLocationWatch, "9D2B6E41-7C08-4F3A-B1E5-2A84C6F0D317");
struct IGroupLocationWatch : IUnknown {
  STDMETHOD(Watch)(LONG delta) PURE;
};

class GroupLocationIndex {
 public:
  GroupLocationIndex() = default;
  GroupLocationIndex(const GroupLocationIndex&) = delete;
  GroupLocationIndex& operator=(const GroupLocationIndex&) = delete;
  ~GroupLocationIndex();

  // The process-wide count of moves of watched items.
  static uint64_t Moves();
  static void CountMove();
  // Called by the maker of a change that began at the count `since`, once every item the change moved is
  // filed anew wherever it is kept: the moves since then are settled. Whoever kept locations read at the count
  // `seen` still has them right while every move after it is settled (Followed).
  static void Settle(uint64_t since);
  static bool Followed(uint64_t seen);

  // Whether the items are filed by their locations or by their places.
  enum class By { Location, Place };

  // The items of the dictionary that may lie within `reach` of (x, y) by `by`: those within it along both
  // axes, and those without a location (or place), in the dictionary's order; false when the dictionary
  // cannot be followed, and the caller scans it. Asked by the other, the index files its items anew.
  bool Near(IObjectDictionary* dictionary, By by, double x, double y, double reach,
            std::vector<CComPtr<IUnknown>>* near);
  // After the caller added the item to the dictionary or removed it (one change each; a removal that
  // changed nothing is passed over). An index that cannot follow forgets its items.
  void Added(IObjectDictionary* dictionary, IUnknown* item);
  void Removed(IObjectDictionary* dictionary, IUnknown* item);
  // After the caller's own change of the item's location (a group that got a member): it is filed anew;
  // the caller then settles the change's moves.
  void Moved(IUnknown* item);
  // Forgets every item.
  void Clear();

 private:
  struct Filed {
    CComPtr<IUnknown> item;
    uint64_t order = 0;
    bool located = false;
    double x = 0, y = 0;
  };
  // Items by cell of one size; a search spans a few cells of the grid whose size is nearest its reach.
  struct Grid {
    double cell = 1;
    GridCells<Filed*> cells;
    std::vector<Filed*> unlocated;  // without a location, or too far out for this grid's cells
  };
  static uint64_t CellKey(int64_t x, int64_t y) { return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(y); }
  // The item's cell in the grid; false when it lies too far out to be filed (it counts as unlocated).
  static bool CellOf(const Grid& grid, const Filed& filed, uint64_t* key);
  bool Follows(IObjectDictionary* dictionary, ULONG* changes) const;
  void Rebuild(IObjectDictionary* dictionary, ULONG changes, By by, double reach);
  Grid* GridFor(double reach);
  void FileIn(Grid& grid, Filed& filed);
  void UnfileFrom(Grid& grid, Filed& filed);
  void File(IUnknown* identity, uint64_t order);
  void Unfile(IUnknown* identity);
  void Locate(Filed& filed);

  bool m_valid = false;
  By m_by = By::Location;
  IObjectDictionary* m_dictionary = nullptr;
  ULONG m_changes = 0;
  uint64_t m_moves = 0;
  uint64_t m_nextOrder = 1;
  std::unordered_map<IUnknown*, Filed> m_items;  // nodes stay where they are: the grids point at them
  std::vector<Grid> m_grids;
};
