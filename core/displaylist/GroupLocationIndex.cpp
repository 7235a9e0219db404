#include "core/displaylist/GroupLocationIndex.h"

#include <algorithm>
#include <cmath>

#include "core/records/CObjectDictionary.h"
#include "platform/atl/ComVariant.h"
#include "typelib/DisplayListInterfaces.h"

namespace {

uint64_t s_moves = 0;

// Cells farther out than this from the origin are not filed: their items count as unlocated.
constexpr double kFarthestCell = 1e9;
// A search spanning more cells than this across, or a cell this many times the reach, files the items anew
// on cells of the reach.
constexpr double kMostCellsAcross = 8;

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

GroupLocationIndex::~GroupLocationIndex() { Clear(); }

void GroupLocationIndex::Clear() {
  for (auto& [identity, filed] : m_items) WatchItem(identity, -1);
  m_items.clear();
  m_cells.clear();
  m_unlocated.clear();
  m_valid = false;
}

bool GroupLocationIndex::Follows(IObjectDictionary* dictionary, ULONG* changes) const {
  CComQIPtr<IObjectDictionaryInternal> counted(dictionary);
  return counted && SUCCEEDED(counted->get_ChangeCount(changes));
}

void GroupLocationIndex::Locate(Filed& filed) {
  filed.located = false;
  CComQIPtr<IGroupLocation> location(filed.item);
  double x = 0, y = 0;
  if (!location || location->QueryLocation(&x, &y) != S_OK) return;
  const double cx = std::floor(x / m_cell), cy = std::floor(y / m_cell);
  if (!(std::fabs(cx) < kFarthestCell && std::fabs(cy) < kFarthestCell)) return;  // NaN too
  filed.located = true;
  filed.cellX = static_cast<int64_t>(cx);
  filed.cellY = static_cast<int64_t>(cy);
}

void GroupLocationIndex::File(IUnknown* identity, uint64_t order) {
  if (m_items.count(identity)) Unfile(identity);
  Filed& filed = m_items[identity];
  filed.item = identity;
  filed.order = order;
  Locate(filed);
  if (filed.located)
    m_cells[CellKey(filed.cellX, filed.cellY)].push_back(identity);
  else
    m_unlocated.push_back(identity);
  WatchItem(identity, 1);
}

void GroupLocationIndex::Unfile(IUnknown* identity) {
  auto found = m_items.find(identity);
  if (found == m_items.end()) return;
  std::vector<IUnknown*>* list = &m_unlocated;
  if (found->second.located) {
    auto cell = m_cells.find(CellKey(found->second.cellX, found->second.cellY));
    if (cell != m_cells.end()) list = &cell->second;
  }
  list->erase(std::remove(list->begin(), list->end(), identity), list->end());
  if (list != &m_unlocated && list->empty()) m_cells.erase(CellKey(found->second.cellX, found->second.cellY));
  CComPtr<IUnknown> held = found->second.item;  // released after the watch ends
  m_items.erase(found);
  WatchItem(identity, -1);
}

void GroupLocationIndex::Rebuild(IObjectDictionary* dictionary, ULONG changes, double cell) {
  Clear();
  m_cell = cell > 0 ? cell : 1;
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

bool GroupLocationIndex::Near(IObjectDictionary* dictionary, double x, double y, double reach,
                              std::vector<CComPtr<IUnknown>>* near) {
  near->clear();
  ULONG changes = 0;
  if (!dictionary || !Follows(dictionary, &changes) || !(reach >= 0) || !std::isfinite(x) || !std::isfinite(y))
    return false;
  const bool tooFine = reach / m_cell > kMostCellsAcross;
  const bool tooCoarse = reach > 0 && m_cell / reach > kMostCellsAcross;
  if (!m_valid || dictionary != m_dictionary || changes != m_changes || s_moves != m_moves || tooFine || tooCoarse)
    Rebuild(dictionary, changes, reach);
  std::vector<const Filed*> found;
  for (IUnknown* identity : m_unlocated) found.push_back(&m_items[identity]);
  const double lowX = std::floor((x - reach) / m_cell), highX = std::floor((x + reach) / m_cell);
  const double lowY = std::floor((y - reach) / m_cell), highY = std::floor((y + reach) / m_cell);
  if (std::fabs(lowX) < kFarthestCell && std::fabs(highX) < kFarthestCell && std::fabs(lowY) < kFarthestCell &&
      std::fabs(highY) < kFarthestCell) {
    for (auto cx = static_cast<int64_t>(lowX); cx <= static_cast<int64_t>(highX); ++cx)
      for (auto cy = static_cast<int64_t>(lowY); cy <= static_cast<int64_t>(highY); ++cy)
        if (auto cell = m_cells.find(CellKey(cx, cy)); cell != m_cells.end())
          for (IUnknown* identity : cell->second) found.push_back(&m_items[identity]);
  }
  std::sort(found.begin(), found.end(), [](const Filed* a, const Filed* b) { return a->order < b->order; });
  near->reserve(found.size());
  for (const Filed* filed : found) near->push_back(filed->item);
  return true;
}

void GroupLocationIndex::Added(IObjectDictionary* dictionary, IUnknown* item) {
  ULONG changes = 0;
  if (!m_valid || dictionary != m_dictionary || !Follows(dictionary, &changes) || changes != m_changes + 1 ||
      s_moves != m_moves) {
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
  const uint64_t order = found->second.order;
  Unfile(identity);
  File(identity, order);
}

void GroupLocationIndex::TakeMoves() {
  if (m_valid) m_moves = s_moves;
}
