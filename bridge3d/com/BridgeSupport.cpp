/*
 * Logs failures as warnings and hands back an HRESULT, so callers can log and return in one
 * statement; also reads a clock for timing.
 */
#include "bridge3d/com/BridgeSupport.h"

#include <chrono>

#include "typelib/Logger.h"

namespace quolddd {

HRESULT LogException(const wchar_t* source, int line) {
  Logger::Warning(L"Exception @ File: %ls Line: %d\n", source, line);
  return E_FAIL;
}

// Only the difference between two readings has meaning, as the steady clock's starting point is
// arbitrary.
double SecondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

HRESULT LogComError(HRESULT hr, const wchar_t* source, int line) {
  // S_FALSE is logged too, although it is a success code.
  if (hr != S_OK) Logger::Warning(L"COM Error: %X File: %ls Line: %d\n", static_cast<unsigned>(hr), source, line);
  return hr;
}

}  // namespace quolddd
