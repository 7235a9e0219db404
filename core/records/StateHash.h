// StateHash: a running 64-bit hash of the values a drawing state is made of, by which a drawing kept for that
// state is known to be still right (equal states hash alike; a change is all but sure to change the hash).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class StateHash {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (; size >= sizeof(uint64_t); size -= sizeof(uint64_t), bytes += sizeof(uint64_t)) {
      uint64_t word = 0;
      std::memcpy(&word, bytes, sizeof word);
      Mix(word);
    }
    if (size == 0) return;
    uint64_t rest = 0;
    std::memcpy(&rest, bytes, size);
    Mix(rest ^ (static_cast<uint64_t>(size) << 56));
  }
  template <class T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  uint64_t Value() const { return m_hash; }

 private:
  void Mix(uint64_t word) {
    m_hash = (m_hash ^ word) * 0x100000001b3ull;
    m_hash ^= m_hash >> 29;
  }
  uint64_t m_hash = 1469598103934665603ull;
};
