// GUIDs: compile-time parsing of their text form, comparison, hashing and the standard text conversions.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>

#include "platform/HResult.h"

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  // Two words each: interface maps compare the asked IID with every entry's.
  constexpr bool operator==(const GUID& other) const {
    const auto a = std::bit_cast<std::array<uint64_t, 2>>(*this);
    const auto b = std::bit_cast<std::array<uint64_t, 2>>(other);
    return a[0] == b[0] && a[1] == b[1];
  }
};
static_assert(sizeof(GUID) == 16, "a GUID compares as two words");
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPCLSID = CLSID*;

namespace platform {

constexpr int HexDigit(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", with or without braces, at compile time.
consteval GUID MakeGuid(const char* text) {
  if (*text == '{') ++text;
  GUID g{};
  auto hex = [&](int digits) -> uint64_t {
    uint64_t v = 0;
    for (int i = 0; i < digits; ++i) {
      int d = HexDigit(*text++);
      if (d < 0) throw "malformed GUID literal";
      v = v * 16 + static_cast<uint64_t>(d);
    }
    return v;
  };
  auto dash = [&] {
    if (*text++ != '-') throw "malformed GUID literal";
  };
  g.Data1 = static_cast<uint32_t>(hex(8));
  dash();
  g.Data2 = static_cast<uint16_t>(hex(4));
  dash();
  g.Data3 = static_cast<uint16_t>(hex(4));
  dash();
  g.Data4[0] = static_cast<uint8_t>(hex(2));
  g.Data4[1] = static_cast<uint8_t>(hex(2));
  dash();
  for (int i = 2; i < 8; ++i) g.Data4[i] = static_cast<uint8_t>(hex(2));
  return g;
}

struct GuidHash {
  size_t operator()(const GUID& g) const noexcept {
    uint64_t a = (static_cast<uint64_t>(g.Data1) << 32) | (static_cast<uint64_t>(g.Data2) << 16) | g.Data3;
    uint64_t b = 0;
    for (int i = 0; i < 8; ++i) b = (b << 8) | g.Data4[i];
    return std::hash<uint64_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
  }
};

struct PLATFORM_API GuidLess {
  bool operator()(const GUID& a, const GUID& b) const noexcept;
};

}  // namespace platform

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr CLSID CLSID_NULL{};

inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

// Writes "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case hex; returns the characters written
// including the terminator (39), or 0 when the buffer is too small.
extern "C" PLATFORM_API int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int cchMax);
// Allocates the braced text with CoTaskMemAlloc; the caller frees it with CoTaskMemFree.
STDAPI StringFromCLSID(REFCLSID clsid, LPOLESTR* text);
STDAPI StringFromIID(REFIID iid, LPOLESTR* text);
// Accepts the braced form only, as the COM layer does; CO_E_CLASSSTRING for anything else.
STDAPI CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
STDAPI IIDFromString(LPCOLESTR text, IID* iid);
STDAPI CoCreateGuid(GUID* guid);
