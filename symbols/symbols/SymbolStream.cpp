/*
 * Writes and reads the primitive fields of a persistent symbol: raw bytes, strings, presence flags
 * and nested objects. Everything funnels through WriteBytes and ReadBytes or the object's own
 * IPersistStream, and failures are raised, which Guarded turns back into an HRESULT at the COM
 * boundary. Fields carry no tags, so a reader must take them in exactly the order they were
 * written, and the size functions must be kept in step with the writers.
 */
#include "symbols/symbols/SymbolStream.h"

#include <vector>

#include "platform/StreamText.h"

namespace symbolstream {

namespace {

// Strings are read in pieces of this many bytes, so a damaged count never allocates more than the stream has.
constexpr ULONG kStringReadPiece = 1 << 16;

// The error of a damaged stream, with error information saying what is wrong.
[[noreturn]] void RaiseDamaged(const wchar_t* what) {
  // The error information is set before the throw, so that the text is in place when the error
  // reaches the caller.
  platform::ReportErrorText(L"quolsymbols", IID_IPersistStream, E_FAIL, what);
  platform::ThrowComError(E_FAIL);
}

ComSmartPtr<IPersistStream> PersistOf(IUnknown* object) {
  if (!object) platform::ThrowComError(E_POINTER);
  IPersistStream* persist = nullptr;
  HRESULT hr = object->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist));
  if (FAILED(hr) || !persist) platform::ThrowComError(FAILED(hr) ? hr : E_NOINTERFACE);
  return ComSmartPtr<IPersistStream>(persist, false);
}

}  // namespace

void WriteBytes(IStream* stream, const void* data, ULONG size) {
  platform::ThrowIfFailed(platform::WriteExact(stream, data, size));
}

void ReadBytes(IStream* stream, void* data, ULONG size) {
  platform::ThrowIfFailed(platform::ReadExact(stream, data, size));
}

void WriteHeader(IStream* stream) { Write(stream, kSymbolStreamVersion); }

// The value is dropped, but the read is needed to move the stream past the header to the first
// field.
void ReadHeader(IStream* stream) { Read<LONG>(stream); }

void WriteString(IStream* stream, BSTR text) { platform::ThrowIfFailed(platform::WriteStreamText(stream, text)); }

// The count includes the terminator: a two-character text is stored as count 6, giving 6 / 2 - 1 =
// 2 units, and the last two bytes are read but not kept.
CComBSTR ReadString(IStream* stream) {
  const ULONG count = Read<ULONG>(stream);
  CComBSTR text;
  if (count == 0) return text;
  if (count % 2 != 0) RaiseDamaged(L"Damaged stream: a text of an odd number of bytes.");
  std::vector<uint8_t> bytes;
  for (ULONG done = 0; done < count;) {
    const ULONG piece = std::min(kStringReadPiece, count - done);
    bytes.resize(done + piece);
    ReadBytes(stream, bytes.data() + done, piece);
    done += piece;
  }
  // Cannot wrap below 0: the count is even and not 0 here, so it is at least 2, which gives 0
  // units.
  const size_t units = count / 2 - 1;
  std::wstring wide(units, L'\0');
  for (size_t i = 0; i < units; ++i) wide[i] = static_cast<wchar_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  // An empty text comes back as a non-null string of length 0, distinct from the null string that
  // count 0 gives.
  text.Attach(SysAllocStringLen(wide.data(), static_cast<UINT>(units)));
  if (!text) platform::ThrowComError(E_OUTOFMEMORY);
  return text;
}

// A three-character text takes 4 + 2 × 4 = 12 bytes, an empty one 6 and a null one 4. The 64-bit
// factor keeps a long text from overflowing the product.
ULONGLONG StringBytes(BSTR text) { return 4 + (text ? 2ull * (SysStringLen(text) + 1) : 0); }

void WritePresence(IStream* stream, bool present) { Write<uint8_t>(stream, present ? 1 : 0); }

bool ReadPresence(IStream* stream) { return Read<uint8_t>(stream) != 0; }

void WriteObject(IStream* stream, IUnknown* object, BOOL clearDirty) {
  platform::ThrowIfFailed(PersistOf(object)->Save(stream, clearDirty));
}

ULONGLONG ObjectBytes(IUnknown* object) {
  ULARGE_INTEGER size{};
  platform::ThrowIfFailed(PersistOf(object)->GetSizeMax(&size));
  return size.QuadPart;
}

void LoadObject(IStream* stream, IUnknown* object) { platform::ThrowIfFailed(PersistOf(object)->Load(stream)); }

void WriteOptionalObject(IStream* stream, IUnknown* object, BOOL clearDirty) {
  WritePresence(stream, object != nullptr);
  if (object) WriteObject(stream, object, clearDirty);
}

ULONGLONG OptionalObjectBytes(IUnknown* object) { return kPresenceBytes + (object ? ObjectBytes(object) : 0); }

}  // namespace symbolstream
