// GridCells: the cells of a grid by their key, each with its list of entries, in one table probed from the key's
// hash (open addressing), so that looking up a cell, present or not, mostly touches one slot. A cell once made
// keeps its slot when its list empties; Clear forgets them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <class Entry>
class GridCells {
 public:
  // The cell's list; null when no entry was ever filed in it.
  const std::vector<Entry>* Find(uint64_t key) const {
    if (m_slots.empty()) return nullptr;
    for (size_t at = IndexOf(key);; at = (at + 1) & m_mask) {
      const Slot& slot = m_slots[at];
      if (!slot.used) return nullptr;
      if (slot.key == key) return &slot.entries;
    }
  }
  std::vector<Entry>* Find(uint64_t key) {
    return const_cast<std::vector<Entry>*>(static_cast<const GridCells*>(this)->Find(key));
  }
  // The cell's list, made when missing.
  std::vector<Entry>& Get(uint64_t key) {
    if ((m_used + 1) * 2 > m_slots.size()) Grow();
    for (size_t at = IndexOf(key);; at = (at + 1) & m_mask) {
      Slot& slot = m_slots[at];
      if (slot.used && slot.key == key) return slot.entries;
      if (slot.used) continue;
      slot.used = true;
      slot.key = key;
      ++m_used;
      return slot.entries;
    }
  }
  void Clear() {
    m_slots.clear();
    m_used = 0;
    m_mask = 0;
    m_shift = 64;
  }

 private:
  struct Slot {
    uint64_t key = 0;
    bool used = false;
    std::vector<Entry> entries;
  };
  size_t IndexOf(uint64_t key) const {
    return m_shift >= 64 ? 0 : static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  void Grow() {
    std::vector<Slot> old = std::move(m_slots);
    const size_t size = old.empty() ? 16 : old.size() * 2;
    m_slots = std::vector<Slot>(size);
    m_mask = size - 1;
    m_shift = 64;
    for (size_t bits = size; bits > 1; bits >>= 1) --m_shift;
    m_used = 0;
    for (Slot& slot : old)
      if (slot.used) Get(slot.key) = std::move(slot.entries);
  }

  std::vector<Slot> m_slots;  // a power of two in size, at most half used
  size_t m_used = 0;
  size_t m_mask = 0;
  unsigned m_shift = 64;
};
