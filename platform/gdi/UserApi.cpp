/*
 * Stands in for a few user-interface calls without any windows: cursors are just numbers, message
 * boxes become lines on stderr, and the current GL context comes from a registered callback. Both
 * globals are atomic.
 */
#include "platform/gdi/UserApi.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/Kernel.h"

namespace {

std::atomic<HCURSOR> g_cursor{0};
std::atomic<platform::CurrentContextQuery> g_contextQuery{nullptr};

std::string Narrow(const wchar_t* text) {
  std::string out;
  for (const wchar_t* c = text; c && *c; ++c) {
    if (*c < 0x80) {
      out += static_cast<char>(*c);
    } else {
      // Holds the six characters of an escape and its terminator; the mask keeps it to four
      // digits.
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(*c) & 0xFFFFu);
      out += buffer;
    }
  }
  return out;
}

}  // namespace

PLATFORM_API HCURSOR LoadCursorW(HINSTANCE instance, const wchar_t* name) {
  const auto identifier = reinterpret_cast<uintptr_t>(name);
  // Accepts only numeric identifiers passed as pointers, not real names.
  if (instance || identifier == 0 || identifier > 0xFFFF) return 0;
  return static_cast<HCURSOR>(identifier);
}

PLATFORM_API HCURSOR SetCursor(HCURSOR cursor) { return g_cursor.exchange(cursor); }

PLATFORM_API int MessageBoxW(HWND, const wchar_t* text, const wchar_t* caption, UINT) {
  std::fprintf(stderr, "[message box] %s: %s\n", Narrow(caption).c_str(), Narrow(text).c_str());
  return IDOK;
}

PLATFORM_API HGLRC wglGetCurrentContext() {
  // Loaded once, so the pointer tested is the one called.
  platform::CurrentContextQuery query = g_contextQuery.load();
  return query ? query() : nullptr;
}

namespace platform {

PLATFORM_API CurrentContextQuery RegisterCurrentContextQuery(CurrentContextQuery query) {
  // Returns the previous query, letting the caller restore it.
  return g_contextQuery.exchange(query);
}

}  // namespace platform
