// Object records: how an object is written into a host byte stream so that it can be recreated. A record is
// the 16-byte class identifier (all zero for a null object, which ends the record), one byte for the kind of
// persistence (1 IPersistStream, 2 IPersistVariant), the 32-bit length of the object's own data, and that
// data. Reading takes exactly one record from the stream.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Persist.h"
#include "platform/atl/ComPtr.h"

namespace hostdata {

enum class ObjectPersistence : uint8_t { Stream = 1, Variant = 2 };

// Appends the record of `object`, saved the preferred way when it offers both. E_INVALIDARG when it offers
// neither or names no class; the object's own failure when it cannot save. On failure `bytes` is unchanged.
HRESULT AppendObjectRecord(std::vector<uint8_t>& bytes, IUnknown* object, ObjectPersistence preferred);

// Reads one record, creates the object (aggregated in `outer` when given) and loads it; the object is then
// asked for `iid`. A null record gives S_OK and null.
HRESULT ReadObjectRecord(ISequentialStream* stream, REFIID iid, IUnknown* outer, void** object);

// A list of objects: the 32-bit count, then one record per object (null entries included).
HRESULT AppendObjectList(std::vector<uint8_t>& bytes, const std::vector<CComPtr<IUnknown>>& objects);
HRESULT ReadObjectList(ISequentialStream* stream, std::vector<CComPtr<IUnknown>>* objects);

// Little-endian field writers shared by the stream forms.
void AppendBytes(std::vector<uint8_t>& bytes, const void* data, size_t size);
void AppendU32(std::vector<uint8_t>& bytes, uint32_t value);
void AppendGuid(std::vector<uint8_t>& bytes, const GUID& guid);
HRESULT ReadU32(ISequentialStream* stream, uint32_t* value);
HRESULT ReadGuid(ISequentialStream* stream, GUID* guid);

}  // namespace hostdata
