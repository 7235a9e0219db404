// SharedRegistry: entries shared by key while anything holds them, found by the key's hash; the keys of
// entries let go of are dropped whenever the registry has doubled since the last sweep.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Unknown.h"

// A key of objects (by identity) and numbers. Numbers are the same when their bits are (a zero of either
// sign counting as one), so that a key holding a NaN finds itself again.
struct SharedKey {
  std::vector<IUnknown*> objects;
  std::vector<double> numbers;

  static uint64_t BitsOf(double number) { return number == 0 ? 0 : std::bit_cast<uint64_t>(number); }
  bool operator==(const SharedKey& other) const {
    if (objects != other.objects || numbers.size() != other.numbers.size()) return false;
    for (size_t i = 0; i < numbers.size(); ++i)
      if (BitsOf(numbers[i]) != BitsOf(other.numbers[i])) return false;
    return true;
  }
  struct Hash {
    size_t operator()(const SharedKey& key) const {
      uint64_t hash = 0xcbf29ce484222325u;
      auto mix = [&hash](uint64_t value) { hash = (hash ^ value) * 0x100000001b3u + (hash >> 29); };
      for (IUnknown* object : key.objects) mix(reinterpret_cast<uintptr_t>(object));
      for (double number : key.numbers) mix(BitsOf(number));
      return static_cast<size_t>(hash);
    }
  };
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
      std::erase_if(m_entries, [](const auto& entry) { return entry.second.expired(); });
      m_sweepAt = 2 * m_entries.size() + kFirstSweep;
    }
    m_entries[key] = value;
  }

 private:
  static constexpr size_t kFirstSweep = 64;
  std::unordered_map<Key, std::weak_ptr<Value>, typename Key::Hash> m_entries;
  size_t m_sweepAt = kFirstSweep;
};
