/*
 * Converts GUIDs to and from their braced text, orders them and makes new ones. The string
 * functions share one formatter and one strict parser, and both rely on the same fixed layout of
 * 38 characters plus a terminator. Text handed out by StringFromCLSID and StringFromIID belongs to
 * the caller.
 */
#include "platform/Guid.h"

#include <cstring>
#include <random>

#include "platform/ComRuntime.h"

namespace platform {

bool GuidLess::operator()(const GUID& a, const GUID& b) const noexcept {
  // Compares bytes in memory, not field values: on a little-endian machine a Data1 of 0x100 sorts
  // before 1. That suffices for ordered containers, but not for a numeric listing.
  return std::memcmp(&a, &b, sizeof(GUID)) < 0;
}

}  // namespace platform

namespace {

constexpr int kGuidTextLength = 38;  // braces included

// Builds the value digit by digit, "1F" giving 1 * 16 + 15 = 31, and writes `value` only if every
// digit is valid.
bool ParseHex(const wchar_t* text, int digits, uint64_t* value) {
  uint64_t v = 0;
  for (int i = 0; i < digits; ++i) {
    wchar_t c = text[i];
    int d = (c >= L'0' && c <= L'9') ? c - L'0' : (c >= L'a' && c <= L'f') ? c - L'a' + 10
          : (c >= L'A' && c <= L'F') ? c - L'A' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + static_cast<uint64_t>(d);
  }
  *value = v;
  return true;
}

bool ParseBracedGuid(const wchar_t* text, GUID* guid) {
  if (!text || text[0] != L'{') return false;
  // Finds a short string before the fixed positions below are read, so nothing past its terminator
  // is touched.
  for (int i = 0; i < kGuidTextLength; ++i)
    if (text[i] == 0) return false;
  if (text[kGuidTextLength] != 0 || text[37] != L'}') return false;
  if (text[9] != L'-' || text[14] != L'-' || text[19] != L'-' || text[24] != L'-') return false;
  uint64_t v = 0;
  GUID g{};
  // Digits start after the brace and after each dash, at 1, 10, 15, 20 and 25. The result is
  // gathered in `g`, so a failure midway leaves the caller's GUID alone.
  if (!ParseHex(text + 1, 8, &v)) return false;
  g.Data1 = static_cast<uint32_t>(v);
  if (!ParseHex(text + 10, 4, &v)) return false;
  g.Data2 = static_cast<uint16_t>(v);
  if (!ParseHex(text + 15, 4, &v)) return false;
  g.Data3 = static_cast<uint16_t>(v);
  for (int i = 0; i < 2; ++i) {
    if (!ParseHex(text + 20 + 2 * i, 2, &v)) return false;
    g.Data4[i] = static_cast<uint8_t>(v);
  }
  for (int i = 0; i < 6; ++i) {
    if (!ParseHex(text + 25 + 2 * i, 2, &v)) return false;
    g.Data4[2 + i] = static_cast<uint8_t>(v);
  }
  *guid = g;
  return true;
}

HRESULT AllocGuidText(REFGUID guid, LPOLESTR* text) {
  if (!text) return E_INVALIDARG;
  *text = static_cast<LPOLESTR>(CoTaskMemAlloc((kGuidTextLength + 1) * sizeof(OLECHAR)));
  if (!*text) return E_OUTOFMEMORY;
  StringFromGUID2(guid, *text, kGuidTextLength + 1);
  return S_OK;
}

}  // namespace

int StringFromGUID2(REFGUID g, LPOLESTR buffer, int cchMax) {
  if (!buffer || cchMax < kGuidTextLength + 1) return 0;
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  int pos = 0;
  auto put = [&](uint64_t value, int digits) {
    // Highest digit first: 0xAB with two digits is shifted by 4 for "A", then by 0 for "B".
    for (int i = digits - 1; i >= 0; --i) buffer[pos++] = kHex[(value >> (4 * i)) & 0xF];
  };
  buffer[pos++] = L'{';
  put(g.Data1, 8);
  buffer[pos++] = L'-';
  put(g.Data2, 4);
  buffer[pos++] = L'-';
  put(g.Data3, 4);
  buffer[pos++] = L'-';
  put(g.Data4[0], 2);
  put(g.Data4[1], 2);
  buffer[pos++] = L'-';
  for (int i = 2; i < 8; ++i) put(g.Data4[i], 2);
  buffer[pos++] = L'}';
  buffer[pos++] = 0;
  return pos;
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text) { return AllocGuidText(clsid, text); }
HRESULT StringFromIID(REFIID iid, LPOLESTR* text) { return AllocGuidText(iid, text); }

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
  if (!clsid) return E_INVALIDARG;
  if (!text) {
    *clsid = CLSID_NULL;
    return S_OK;
  }
  // Bad text leaves CLSID_NULL in the output, whereas IIDFromString leaves its output as it was;
  // test the result before using either.
  if (!ParseBracedGuid(text, clsid)) {
    *clsid = CLSID_NULL;
    return CO_E_CLASSSTRING;
  }
  return S_OK;
}

HRESULT IIDFromString(LPCOLESTR text, IID* iid) {
  if (!iid) return E_INVALIDARG;
  if (!text) {
    *iid = IID_NULL;
    return S_OK;
  }
  if (!ParseBracedGuid(text, iid)) return CO_E_IIDSTRING;
  return S_OK;
}

HRESULT CoCreateGuid(GUID* guid) {
  if (!guid) return E_INVALIDARG;
  // Each thread seeds an engine of its own on first use, so no lock is needed.
  static thread_local std::mt19937_64 engine{std::random_device{}()};
  uint64_t a = engine(), b = engine();
  std::memcpy(guid, &a, 8);
  std::memcpy(reinterpret_cast<char*>(guid) + 8, &b, 8);
  // Keeps the lower twelve random bits: 0xABCD becomes 0x4BCD.
  guid->Data3 = static_cast<uint16_t>((guid->Data3 & 0x0FFF) | 0x4000);  // version 4
  guid->Data4[0] = static_cast<uint8_t>((guid->Data4[0] & 0x3F) | 0x80);  // RFC 4122 variant
  return S_OK;
}
