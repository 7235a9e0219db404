/*
 * Copies a string resource through a fixed stack buffer, so text beyond 511 characters is cut off.
 */
#include "core/services/ResourceString.h"

#include "platform/Resources.h"
#include "platform/atl/ComModule.h"

CComBSTR LoadResourceString(UINT id) {
  constexpr int kBufferSize = 512;
  wchar_t buffer[kBufferSize];
  int n = LoadStringW(platform::ThisModule().GetResourceInstance(), id, buffer, kBufferSize);
  if (n <= 0) return CComBSTR();
  return CComBSTR(n, buffer);
}
