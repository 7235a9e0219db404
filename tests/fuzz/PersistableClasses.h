// The classes with a stream form, one row each, for the stream target and its corpus replay.
//
// A class that saves itself through IPersistStream or IPersistVariant joins the stream target with one row
// in PersistableClasses.cpp: its name (the first line of the target's inputs), its class identifier and the
// library that registers it. The corpus replay then also runs the saved form of a new object of the class
// through the target, and it fails for a persistable class of a built library that has no row.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/Guid.h"

namespace fuzzstreams {

struct PersistableClass {
  const char* name;
  const CLSID* clsid;
  const char* library;
};

extern const PersistableClass kPersistableClasses[];
extern const size_t kPersistableClassCount;

// The row of that name; null when there is none.
const PersistableClass* FindPersistableClass(std::string_view name);

}  // namespace fuzzstreams
