/*
 * Makes, frees, compares and joins strings that carry their byte length in four bytes just ahead
 * of the text. Callers hold a pointer to the text, so a string must be released with
 * SysFreeString, not free. New strings are all made by AllocateBytes, and a null string counts as
 * empty when measured, compared or joined.
 */
#include "platform/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

struct BstrHeader {
  uint32_t bytes;
};
// The text starts four bytes into the block, so wchar_t may need no stricter alignment than that.
static_assert(sizeof(BstrHeader) == 4 && alignof(wchar_t) <= 4);

BstrHeader* HeaderOf(BSTR text) { return reinterpret_cast<BstrHeader*>(reinterpret_cast<char*>(text) - sizeof(BstrHeader)); }

// Allocates room for `bytes` of content plus a full wide terminator.
BSTR AllocateBytes(const void* content, size_t bytes) {
  // Keeps the length within the header's 32 bits and the sum below from wrapping.
  if (bytes > 0x7FFFFFF0u) return nullptr;
  auto* block = static_cast<char*>(std::malloc(sizeof(BstrHeader) + bytes + sizeof(wchar_t) + 2));
  if (!block) return nullptr;
  reinterpret_cast<BstrHeader*>(block)->bytes = static_cast<uint32_t>(bytes);
  char* data = block + sizeof(BstrHeader);
  if (content) std::memcpy(data, content, bytes);
  else std::memset(data, 0, bytes);
  // The closing zeros are not counted in the stored length.
  std::memset(data + bytes, 0, sizeof(wchar_t) + 2);
  return reinterpret_cast<BSTR>(data);
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // The length counts characters, and nulls among them are copied too. A null text gives a zeroed
  // string of that length, which VarBstrCat fills in.
  return AllocateBytes(text, static_cast<size_t>(length) * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT length) { return AllocateBytes(bytes, length); }

BOOL SysReAllocString(BSTR* target, const OLECHAR* text) {
  if (!target) return FALSE;
  return SysReAllocStringLen(target, text, text ? static_cast<UINT>(std::wcslen(text)) : 0);
}

BOOL SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length) {
  if (!target) return FALSE;
  BSTR fresh = SysAllocStringLen(text, length);  // text may point into *target
  if (!fresh) return FALSE;
  // Freed only after the copy succeeded; on failure the target keeps its old string.
  SysFreeString(*target);
  *target = fresh;
  return TRUE;
}

void SysFreeString(BSTR text) {
  if (text) std::free(HeaderOf(text));
}

// Bytes at the end that do not fill a whole character are left out.
UINT SysStringLen(BSTR text) { return text ? HeaderOf(text)->bytes / sizeof(OLECHAR) : 0; }

UINT SysStringByteLen(BSTR text) { return text ? HeaderOf(text)->bytes : 0; }

// Compares character values and ignores locale and flags. When one string begins the other, the
// shorter comes first: "ab" before "abc".
HRESULT VarBstrCmp(BSTR left, BSTR right, LCID, ULONG) {
  UINT a = SysStringLen(left), b = SysStringLen(right);
  UINT n = a < b ? a : b;
  for (UINT i = 0; i < n; ++i) {
    if (left[i] != right[i]) return left[i] < right[i] ? VARCMP_LT : VARCMP_GT;
  }
  return a == b ? VARCMP_EQ : (a < b ? VARCMP_LT : VARCMP_GT);
}

// The caller owns the result. Joining two null strings gives an empty string, not null.
HRESULT VarBstrCat(BSTR left, BSTR right, BSTR* result) {
  if (!result) return E_INVALIDARG;
  UINT a = SysStringLen(left), b = SysStringLen(right);
  BSTR joined = SysAllocStringLen(nullptr, a + b);
  if (!joined) return E_OUTOFMEMORY;
  if (a) std::memcpy(joined, left, a * sizeof(OLECHAR));
  if (b) std::memcpy(joined + a, right, b * sizeof(OLECHAR));
  *result = joined;
  return S_OK;
}
