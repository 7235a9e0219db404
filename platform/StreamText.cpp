/*
 * Turns text into its counted stream form and back. The writers build the whole form in memory
 * with AppendStreamText and pass it to WriteExact in one call. ReadStreamText takes the header and
 * then the units through ReadExact, and sets the caller's BSTR only once everything has arrived.
 */
#include "platform/StreamText.h"

#include <cstring>

#include "platform/Bstr.h"
#include "platform/Persist.h"

namespace platform {

void AppendStreamText(std::vector<uint8_t>& bytes, const wchar_t* text, size_t length, bool isNull) {
  // The terminator is counted too: "ab" gives 2 * (2 + 1) = 6, so 10 bytes with the header.
  uint32_t count = isNull ? 0 : static_cast<uint32_t>(2 * (length + 1));
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(count >> (8 * i)));
  if (isNull) return;
  for (size_t i = 0; i < length; ++i) {
    uint16_t unit = static_cast<uint16_t>(static_cast<uint32_t>(text[i]) & 0xFFFF);
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
}

HRESULT ReadExact(ISequentialStream* stream, void* data, ULONG size) {
  if (!stream) return E_POINTER;
  if (size == 0) return S_OK;
  ULONG got = 0;
  HRESULT hr = stream->Read(data, size, &got);
  if (FAILED(hr)) return hr;
  // One Read call only; a stream that delivers less is not asked again.
  return got == size ? S_OK : STG_E_READFAULT;
}

HRESULT WriteExact(ISequentialStream* stream, const void* data, ULONG size) {
  if (!stream) return E_POINTER;
  if (size == 0) return S_OK;
  ULONG put = 0;
  HRESULT hr = stream->Write(data, size, &put);
  if (FAILED(hr)) return hr;
  return put == size ? S_OK : STG_E_WRITEFAULT;
}

HRESULT WriteStreamText(ISequentialStream* stream, const wchar_t* text, size_t length) {
  std::vector<uint8_t> bytes;
  AppendStreamText(bytes, text, length, text == nullptr);
  return WriteExact(stream, bytes.data(), static_cast<ULONG>(bytes.size()));
}

HRESULT WriteStreamText(ISequentialStream* stream, BSTR text) {
  // SysStringLen gives 0 for a null BSTR, and the null pointer then selects the null form.
  return WriteStreamText(stream, text, SysStringLen(text));
}

HRESULT ReadStreamText(ISequentialStream* stream, BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  uint8_t header[4];
  HRESULT hr = ReadExact(stream, header, 4);
  if (FAILED(hr)) return hr;
  uint32_t count = header[0] | (header[1] << 8) | (header[2] << 16) | (static_cast<uint32_t>(header[3]) << 24);
  if (count == 0) return S_OK;
  if (count > 0x10000000u) return STG_E_READFAULT;  // larger than any text a stream of ours holds
  std::vector<uint8_t> bytes(count);
  hr = ReadExact(stream, bytes.data(), count);
  if (FAILED(hr)) return hr;
  uint32_t units = count / 2;
  // The last unit is the terminator; a count of 1 holds no unit at all.
  uint32_t length = units > 0 ? units - 1 : 0;
  // A count of 6 is 3 units, so 2 characters are allocated and the stored terminator is dropped; a
  // count of 2 gives an empty, non-null string.
  BSTR result = SysAllocStringLen(nullptr, length);
  if (!result) return E_OUTOFMEMORY;
  for (uint32_t i = 0; i < length; ++i) result[i] = static_cast<wchar_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  *text = result;
  return S_OK;
}

}  // namespace platform
