// The byte form of VARIANT values in host streams: a 16-bit type, then the value. Scalars are their
// little-endian bytes, texts the counted 16-bit form of StreamText.h, objects an object record
// (ObjectRecord.h), and one-dimensional arrays their lower bound, element count and elements.
#pragma once

#include <cstdint>
#include <vector>

#include "host/data/ObjectRecord.h"

namespace hostdata {

// Appends the value's form; DISP_E_BADVARTYPE (with error information) for a type the form cannot keep. On
// failure `bytes` is as it was.
HRESULT AppendVariant(std::vector<uint8_t>& bytes, const VARIANT& value, ObjectPersistence preferred);

// Reads one value into `value` (which must be empty). A short stream gives STG_E_READFAULT, an unknown type
// DISP_E_BADVARTYPE; `value` stays empty on failure.
HRESULT ReadVariant(ISequentialStream* stream, VARIANT* value);

}  // namespace hostdata
