#include "core/graphic/FeatureFieldIndex.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "platform/StateStamp.h"

// The fields found in one pair of fields and field-name set, at their stamps. Objects are told apart by
// identity and stamp together: a stamp is never reused, so neither is the pair of a new object at the address
// of a released one.
class FeatureFieldIndex::Known {
  // Finds a key by a view of its text, without making a string of it.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>{}(text); }
  };

 public:
  const void* fields = nullptr;
  const void* fieldNameSet = nullptr;
  ULONGLONG fieldsStamp = 0;
  ULONGLONG fieldNameSetStamp = 0;
  ULONGLONG lastUse = 0;
  std::unordered_map<std::wstring, LONG, KeyHash, std::equal_to<>> indices;
};

namespace {

constexpr size_t kPairs = 8;          // classes labelled in turn, each keeping its keys
constexpr size_t kKeysPerPair = 1024;  // beyond this, a pair starts anew

// The pair's table, emptied when a stamp has moved; the least recently used one is taken for a new pair.
FeatureFieldIndex::Known& KnownFor(const void* fields, ULONGLONG fieldsStamp, const void* set, ULONGLONG setStamp) {
  thread_local std::array<FeatureFieldIndex::Known, kPairs> tables;
  thread_local ULONGLONG uses = 0;
  FeatureFieldIndex::Known* chosen = nullptr;
  for (auto& table : tables) {
    if (table.fields == fields && table.fieldNameSet == set) {
      chosen = &table;
      break;
    }
  }
  if (!chosen) {
    chosen = &*std::min_element(tables.begin(), tables.end(),
                                [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
    chosen->fields = fields;
    chosen->fieldNameSet = set;
    chosen->indices.clear();
  }
  if (chosen->fieldsStamp != fieldsStamp || chosen->fieldNameSetStamp != setStamp ||
      chosen->indices.size() >= kKeysPerPair) {
    chosen->indices.clear();
    chosen->fieldsStamp = fieldsStamp;
    chosen->fieldNameSetStamp = setStamp;
  }
  chosen->lastUse = ++uses;
  return *chosen;
}

}  // namespace

FeatureFieldIndex::FeatureFieldIndex(IFields* fields, IPropertySet* fieldNameSet, Lookup lookup)
    : m_fields(fields), m_fieldNameSet(fieldNameSet), m_lookup(lookup) {
  m_stamped = fields && platform::StateStampOf(fields, &m_states.fieldsStamp) &&
              platform::StateStampOf(fieldNameSet, &m_states.fieldNameSetStamp);
  if (m_stamped) m_states.fields = fields, m_states.fieldNameSet = fieldNameSet;
  else m_states = States{};
}

LONG FeatureFieldIndex::Find(std::wstring_view key) {
  if (!m_stamped) return m_lookup(m_fields, m_fieldNameSet, std::wstring(key).c_str());
  Known& known = KnownFor(m_fields, m_states.fieldsStamp, m_fieldNameSet, m_states.fieldNameSetStamp);
  if (auto found = known.indices.find(key); found != known.indices.end()) return found->second;
  std::wstring text(key);
  const LONG index = m_lookup(m_fields, m_fieldNameSet, text.c_str());
  known.indices.emplace(std::move(text), index);
  return index;
}
