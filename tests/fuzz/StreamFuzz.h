// The inputs of the stream target for the corpus replay: a class's saved form as the target reads it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Unknown.h"
#include "tests/fuzz/PersistableClasses.h"

namespace fuzzstreams {

// The input that loads `saved` into the class in that form.
std::vector<uint8_t> StreamInput(const PersistableClass& row, bool variantForm, const std::vector<uint8_t>& saved);
// The saved form of a new object of the class, or of the object given; false when it has no such form.
bool SavedFormOfNewObject(const PersistableClass& row, bool variantForm, std::vector<uint8_t>* saved);
bool SavedForm(const PersistableClass& row, IUnknown* object, bool variantForm, std::vector<uint8_t>* saved);

}  // namespace fuzzstreams
