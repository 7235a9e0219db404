// The stream form shared by the persistent classes of the symbol library: a 4-byte version 9300 first (read
// and not compared), then raw little-endian fields, strings as a 4-byte byte count 2 × (n + 1) and the 16-bit
// units with their terminating 0 (count 0 for a null string), and nested host objects in their own stream
// form, announced by a presence byte where they may be absent. Every operation raises the failing call's
// HRESULT; a string of odd byte count, or one longer than the stream, is a damaged stream.
#pragma once

#include "host/data/StreamInterfaces.h"
#include "platform/Persist.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComError.h"
#include "platform/atl/SmartPtr.h"

namespace symbolstream {

inline constexpr LONG kSymbolStreamVersion = 9300;
// The header's width, and the widths of the fixed fields as GetSizeMax counts them.
inline constexpr ULONGLONG kHeaderBytes = 4;
inline constexpr ULONGLONG kPresenceBytes = 1;

void WriteBytes(IStream* stream, const void* data, ULONG size);
void ReadBytes(IStream* stream, void* data, ULONG size);

template <class T>
void Write(IStream* stream, const T& value) {
  WriteBytes(stream, &value, sizeof(value));
}

template <class T>
T Read(IStream* stream) {
  T value{};
  ReadBytes(stream, &value, sizeof(value));
  return value;
}

void WriteHeader(IStream* stream);
void ReadHeader(IStream* stream);

void WriteString(IStream* stream, BSTR text);
CComBSTR ReadString(IStream* stream);
// The bytes WriteString writes.
ULONGLONG StringBytes(BSTR text);

void WritePresence(IStream* stream, bool present);
bool ReadPresence(IStream* stream);

// The object's own stream form (E_POINTER for no object, its query's failure when it has no IPersistStream).
void WriteObject(IStream* stream, IUnknown* object, BOOL clearDirty);
// Its own GetSizeMax.
ULONGLONG ObjectBytes(IUnknown* object);
// Loads the object's own stream form into it.
void LoadObject(IStream* stream, IUnknown* object);

// A presence byte, then the object when it is there.
void WriteOptionalObject(IStream* stream, IUnknown* object, BOOL clearDirty);
ULONGLONG OptionalObjectBytes(IUnknown* object);
// A presence byte, then a new object of the class loaded from the stream; null when absent.
template <class I>
ComSmartPtr<I> ReadOptionalObject(IStream* stream, REFCLSID clsid) {
  if (!ReadPresence(stream)) return nullptr;
  ComSmartPtr<I> object(clsid);
  LoadObject(stream, object);
  return object;
}

// E_POINTER without a stream or size, else S_OK or what `body` raises.
template <class Body>
HRESULT Guarded(const void* required, Body&& body) {
  if (!required) return E_POINTER;
  try {
    body();
    return S_OK;
  } catch (const ComError& error) {
    return error.Error();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace symbolstream
