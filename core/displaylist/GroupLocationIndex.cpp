#include "core/displaylist/GroupLocationIndex.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/records/CObjectDictionary.h"
#include "platform/atl/ComVariant.h"
#include "typelib/DisplayListInterfaces.h"

namespace {

uint64_t s_moves = 0;
// The latest run of moves that their makers settled: those counted after s_settledFrom up to s_settledTo.
uint64_t s_settledFrom = 0, s_settledTo = 0;

// Cells farther out than this from the origin are not filed: their items count as unlocated.
constexpr double kFarthestCell = 1e9;
// Cells are twice the reach searched, so that a search looks into at most two cells along each axis. A search
// uses the grid whose cells are within a factor of that size, or files the items in a new grid; past this many
// grids they are filed anew in that one alone.
constexpr double kCellPerReach = 2;
constexpr double kCellsWithin = 2;
constexpr size_t kMostGrids = 4;

CComPtr<IUnknown> IdentityOf(IUnknown* item) {
  CComPtr<IUnknown> identity;
  if (item) item->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  return identity;
}

void WatchItem(IUnknown* item, LONG delta) {
  CComPtr<IGroupLocationWatch> watch;
  if (SUCCEEDED(item->QueryInterface(IID_IGroupLocationWatch, reinterpret_cast<void**>(&watch))) && watch)
    watch->Watch(delta);
}

}  // namespace

uint64_t GroupLocationIndex::Moves() { return s_moves; }

void GroupLocationIndex::CountMove() { ++s_moves; }

void GroupLocationIndex::Settle(uint64_t since) {
  if (since > s_moves) return;
  if (s_settledTo != since) s_settledFrom = since;
  s_settledTo = s_moves;
}

bool GroupLocationIndex::Followed(uint64_t seen) {
  return seen == s_moves || (s_settledTo == s_moves && s_settledFrom <= seen && seen <= s_moves);
}

GroupLocationIndex::~GroupLocationIndex() { Clear(); }

void GroupLocationIndex::Clear() {
  for (auto& [identity, filed] : m_items) WatchItem(identity, -1);
  m_grids.clear();
  m_items.clear();
  m_valid = false;
}

bool GroupLocationIndex::Follows(IObjectDictionary* dictionary, ULONG* changes) const {
  CComQIPtr<IObjectDictionaryInternal> counted(dictionary);
  return counted && SUCCEEDED(counted->get_ChangeCount(changes));
}

void GroupLocationIndex::Locate(Filed& filed) {
  CComQIPtr<IGroupLocation> location(filed.item);
  filed.located = location && (m_by == By::Place ? location->QueryPlace(&filed.x, &filed.y)
                                                 : location->QueryLocation(&filed.x, &filed.y)) == S_OK;
}

bool GroupLocationIndex::CellOf(const Grid& grid, const Filed& filed, uint64_t* key) {
  if (!filed.located) return false;
  const double cx = std::floor(filed.x / grid.cell), cy = std::floor(filed.y / grid.cell);
  if (!(std::fabs(cx) < kFarthestCell && std::fabs(cy) < kFarthestCell)) return false;  // NaN too
  *key = CellKey(static_cast<int64_t>(cx), static_cast<int64_t>(cy));
  return true;
}

void GroupLocationIndex::FileIn(Grid& grid, Filed& filed) {
  uint64_t key = 0;
  if (CellOf(grid, filed, &key))
    grid.cells.Get(key).push_back(&filed);
  else
    grid.unlocated.push_back(&filed);
}

void GroupLocationIndex::UnfileFrom(Grid& grid, Filed& filed) {
  uint64_t key = 0;
  std::vector<Filed*>* list = &grid.unlocated;
  if (CellOf(grid, filed, &key))
    if (std::vector<Filed*>* cell = grid.cells.Find(key)) list = cell;
  list->erase(std::remove(list->begin(), list->end(), &filed), list->end());
}

void GroupLocationIndex::File(IUnknown* identity, uint64_t order) {
  if (m_items.count(identity)) Unfile(identity);
  Filed& filed = m_items[identity];
  filed.item = identity;
  filed.order = order;
  Locate(filed);
  for (Grid& grid : m_grids) FileIn(grid, filed);
  WatchItem(identity, 1);
}

void GroupLocationIndex::Unfile(IUnknown* identity) {
  auto found = m_items.find(identity);
  if (found == m_items.end()) return;
  Filed* filed = &found->second;
  for (Grid& grid : m_grids) UnfileFrom(grid, *filed);
  CComPtr<IUnknown> held = filed->item;  // released after the watch ends
  m_items.erase(found);
  WatchItem(identity, -1);
}

void GroupLocationIndex::Rebuild(IObjectDictionary* dictionary, ULONG changes, By by, double reach) {
  Clear();
  m_by = by;
  m_grids.push_back(Grid{reach > 0 ? kCellPerReach * reach : 1, {}, {}});
  LONG count = 0;
  dictionary->get_Count(&count);
  m_items.reserve(static_cast<size_t>(count));
  for (LONG position = 1; position <= count; ++position) {
    CComVariant item;
    if (FAILED(dictionary->Item(CComVariant(static_cast<int>(position), VT_I4), &item))) continue;
    if (item.vt == VT_UNKNOWN && item.punkVal) File(item.punkVal, static_cast<uint64_t>(position));
  }
  m_nextOrder = static_cast<uint64_t>(count) + 1;
  m_dictionary = dictionary;
  m_changes = changes;
  m_moves = s_moves;
  m_valid = true;
}

GroupLocationIndex::Grid* GroupLocationIndex::GridFor(double reach) {
  // The grid whose cells are nearest the reach in size, when they are within a factor of it; else a new one.
  Grid* best = nullptr;
  double bestRatio = 0;
  for (Grid& grid : m_grids) {
    const double cell = kCellPerReach * reach;
    const double ratio = reach > 0 ? std::max(grid.cell / cell, cell / grid.cell) : 1;
    if (!best || ratio < bestRatio) best = &grid, bestRatio = ratio;
  }
  if (best && bestRatio <= kCellsWithin) return best;
  if (m_grids.size() >= kMostGrids) {
    Rebuild(m_dictionary, m_changes, m_by, reach);
    return &m_grids.front();
  }
  m_grids.push_back(Grid{kCellPerReach * reach, {}, {}});
  Grid& grid = m_grids.back();
  for (auto& [identity, filed] : m_items) FileIn(grid, filed);
  return &grid;
}

bool GroupLocationIndex::Near(IObjectDictionary* dictionary, By by, double x, double y, double reach,
                              std::vector<CComPtr<IUnknown>>* near) {
  near->clear();
  ULONG changes = 0;
  if (!dictionary || !Follows(dictionary, &changes) || !(reach >= 0) || !std::isfinite(reach) || !std::isfinite(x) ||
      !std::isfinite(y))
    return false;
  if (!m_valid || by != m_by || dictionary != m_dictionary || changes != m_changes || !Followed(m_moves))
    Rebuild(dictionary, changes, by, reach);
  const Grid& grid = *GridFor(reach);
  std::vector<const Filed*> found(grid.unlocated.begin(), grid.unlocated.end());
  const double lowX = std::floor((x - reach) / grid.cell), highX = std::floor((x + reach) / grid.cell);
  const double lowY = std::floor((y - reach) / grid.cell), highY = std::floor((y + reach) / grid.cell);
  if (std::fabs(lowX) < kFarthestCell && std::fabs(highX) < kFarthestCell && std::fabs(lowY) < kFarthestCell &&
      std::fabs(highY) < kFarthestCell) {
    for (auto cx = static_cast<int64_t>(lowX); cx <= static_cast<int64_t>(highX); ++cx)
      for (auto cy = static_cast<int64_t>(lowY); cy <= static_cast<int64_t>(highY); ++cy)
        if (const std::vector<Filed*>* cell = grid.cells.Find(CellKey(cx, cy)))
          for (const Filed* filed : *cell)
            if (!(std::fabs(filed->x - x) > reach || std::fabs(filed->y - y) > reach)) found.push_back(filed);
  }
  std::sort(found.begin(), found.end(), [](const Filed* a, const Filed* b) { return a->order < b->order; });
  near->reserve(found.size());
  for (const Filed* filed : found) near->push_back(filed->item);
  return true;
}

void GroupLocationIndex::Added(IObjectDictionary* dictionary, IUnknown* item) {
  ULONG changes = 0;
  if (!m_valid || dictionary != m_dictionary || !Follows(dictionary, &changes) || changes != m_changes + 1 ||
      !Followed(m_moves)) {
    Clear();  // filed anew at the next search
    return;
  }
  File(IdentityOf(item), m_nextOrder++);
  m_changes = changes;
  m_moves = s_moves;  // filing reads the location as it is now
}

void GroupLocationIndex::Removed(IObjectDictionary* dictionary, IUnknown* item) {
  ULONG changes = 0;
  if (!m_valid || dictionary != m_dictionary || !Follows(dictionary, &changes)) return Clear();
  if (changes == m_changes) return;  // the dictionary did not hold it
  if (changes != m_changes + 1) return Clear();
  Unfile(IdentityOf(item));
  m_changes = changes;
}

void GroupLocationIndex::Moved(IUnknown* item) {
  if (!m_valid) return;
  CComPtr<IUnknown> identity = IdentityOf(item);
  auto found = m_items.find(identity);
  if (found == m_items.end()) return;
  // Out of its cells, located anew and into its new ones; it stays filed and watched.
  Filed& filed = found->second;
  for (Grid& grid : m_grids) UnfileFrom(grid, filed);
  Locate(filed);
  for (Grid& grid : m_grids) FileIn(grid, filed);
}
