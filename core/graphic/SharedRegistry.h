// SharedRegistry: entries shared by key while anything holds them; the keys of entries let go of are dropped
// whenever the registry has doubled since the last sweep.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/Unknown.h"

// A key of objects (by identity) and numbers.
struct SharedKey {
  std::vector<IUnknown*> objects;
  std::vector<double> numbers;
  bool operator<(const SharedKey& other) const {
    return std::tie(objects, numbers) < std::tie(other.objects, other.numbers);
  }
};

template <class Key, class Value>
class SharedRegistry {
 public:
  // The entry of the key, or none while nothing holds one.
  std::shared_ptr<Value> Find(const Key& key) const {
    auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : found->second.lock();
  }
  void Keep(const Key& key, const std::shared_ptr<Value>& value) {
    if (m_entries.size() >= m_sweepAt) {
      for (auto it = m_entries.begin(); it != m_entries.end();)
        it = it->second.expired() ? m_entries.erase(it) : std::next(it);
      m_sweepAt = 2 * m_entries.size() + kFirstSweep;
    }
    m_entries[key] = value;
  }

 private:
  static constexpr size_t kFirstSweep = 64;
  std::map<Key, std::weak_ptr<Value>> m_entries;
  size_t m_sweepAt = kFirstSweep;
};
