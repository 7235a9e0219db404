// The feature fields that attribute keys name (through a field-name set or as they stand), found once per
// state of the fields and of the set and kept while both tell their state stamps, so that labelling many
// features of one class looks each key up once; fields or sets that cannot tell are asked every time.
#pragma once

#include <string_view>

#include "host/data/DataInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"

class FeatureFieldIndex {
 public:
  // How a key is looked up in the fields: -1 when it finds none.
  using Lookup = LONG (*)(IFields* fields, IPropertySet* fieldNameSet, const wchar_t* key);

  FeatureFieldIndex(IFields* fields, IPropertySet* fieldNameSet, Lookup lookup);
  FeatureFieldIndex(const FeatureFieldIndex&) = delete;
  FeatureFieldIndex& operator=(const FeatureFieldIndex&) = delete;

  // The field of the key (a text without NUL characters), by the lookup or as found before in the same states.
  LONG Find(std::wstring_view key);

  // The fields and field-name set in their states: keys find the same fields in equal states. Those of an
  // index whose objects cannot tell their states equal no other.
  struct States {
    const void* fields = nullptr;
    const void* fieldNameSet = nullptr;
    ULONGLONG fieldsStamp = 0;
    ULONGLONG fieldNameSetStamp = 0;
    bool operator==(const States&) const = default;
  };
  const States& Current() const { return m_states; }
  bool Stamped() const { return m_stamped; }

  class Known;

 private:
  IFields* m_fields;
  IPropertySet* m_fieldNameSet;
  Lookup m_lookup;
  bool m_stamped = false;  // false while the states cannot be told
  States m_states;
};
