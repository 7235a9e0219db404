// DictionaryKeyIndex: the entries of a dictionary found by their string keys through a table of (hash, entry)
// pairs probed in line, so that a look-up among many keys reads one place of the table, and an entry only where
// the hash matches. Entries stay where their owner keeps them; the index holds no references.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

template <class Entry>  // has `std::wstring_view Key() const` and `size_t hash`
class DictionaryKeyIndex {
 public:
  static size_t HashOf(std::wstring_view key) { return std::hash<std::wstring_view>{}(key); }

  size_t Size() const { return m_size; }
  Entry* Find(std::wstring_view key, size_t hash) const {
    if (m_slots.empty()) return nullptr;
    for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const Slot& slot = m_slots[i];
      if (!slot.entry) return nullptr;
      if (slot.hash == hash && slot.entry->Key() == key) return slot.entry;
    }
  }
  // Files an entry whose key the index does not hold yet.
  void Insert(Entry* entry) {
    if (2 * (m_size + 1) > m_slots.size()) Grow();
    Place(Slot{entry->hash, entry});
    ++m_size;
  }
  void Erase(const Entry* entry) {
    size_t hole = entry->hash & Mask();
    while (m_slots[hole].entry != entry) hole = (hole + 1) & Mask();
    // Later entries of the run move back into the hole where their home allows.
    for (size_t next = (hole + 1) & Mask(); m_slots[next].entry; next = (next + 1) & Mask()) {
      const size_t home = m_slots[next].hash & Mask();
      const bool movable = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
      if (movable) {
        m_slots[hole] = m_slots[next];
        hole = next;
      }
    }
    m_slots[hole] = Slot{};
    --m_size;
  }
  void Clear() {
    m_slots.clear();
    m_size = 0;
  }

 private:
  struct Slot {
    size_t hash = 0;
    Entry* entry = nullptr;
  };
  size_t Mask() const { return m_slots.size() - 1; }
  void Place(const Slot& slot) {
    size_t i = slot.hash & Mask();
    while (m_slots[i].entry) i = (i + 1) & Mask();
    m_slots[i] = slot;
  }
  void Grow() {
    std::vector<Slot> old(m_slots.empty() ? 16 : 2 * m_slots.size());
    old.swap(m_slots);
    for (const Slot& slot : old)
      if (slot.entry) Place(slot);
  }

  std::vector<Slot> m_slots;  // a power of two of them, at most half full
  size_t m_size = 0;
};
