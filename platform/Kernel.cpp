/*
 * Implements Windows-style kernel calls over the C++ standard library and POSIX: locks, atomics, a
 * per-thread error code, environment access, language and clocks. A critical section holds just a
 * pointer to a heap-allocated recursive mutex, so it must be initialized before use and deleted to
 * release that mutex. The language calls share one lookup that reads the environment anew each
 * time. Both calendar-time calls read the same clock and differ only in the conversion, after
 * which a shared helper copies the fields.
 */
#include "platform/Kernel.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

namespace {

// One value per thread, so a failure on one thread does not overwrite the code another is about to
// read.
thread_local DWORD t_lastError = 0;

std::recursive_mutex* MutexOf(LPCRITICAL_SECTION cs) { return static_cast<std::recursive_mutex*>(cs->impl); }

struct LanguageCode {
  const char* code;
  WORD primary;
};

// ISO 639-1 codes of the environment's locale names mapped to primary language identifiers.
constexpr LanguageCode kLanguages[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07},
    {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"iw", 0x0D},
    {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"no", 0x14},
    {"nb", 0x14}, {"nn", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A},
    {"sk", 0x1B}, {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F}, {"ur", 0x20}, {"id", 0x21},
    {"uk", 0x22}, {"be", 0x23}, {"sl", 0x24}, {"et", 0x25}, {"lv", 0x26}, {"lt", 0x27}, {"fa", 0x29},
    {"vi", 0x2A}, {"hy", 0x2B}, {"eu", 0x2D}, {"mk", 0x2F}, {"af", 0x36}, {"ka", 0x37}, {"hi", 0x39},
};

// The first non-empty variable wins, and only its first two letters count, in lower case:
// "de_AT.UTF-8" becomes "de" and yields primary 0x07. A language not in the table gives neutral,
// not English.
LANGID LanguageFromEnvironment() {
  const char* name = nullptr;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      name = v;
      break;
    }
  }
  // The "C." prefix covers names such as "C.UTF-8", which would otherwise be looked up as "c." and
  // end as neutral.
  if (!name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 || std::strncmp(name, "C.", 2) == 0)
    return MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT);
  // std::tolower is undefined for negative values, hence the casts to unsigned char.
  char code[3] = {static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))),
                  name[0] ? static_cast<char>(std::tolower(static_cast<unsigned char>(name[1]))) : '\0', 0};
  for (const LanguageCode& l : kLanguages)
    if (std::strcmp(l.code, code) == 0) return MAKELANGID(l.primary, SUBLANG_DEFAULT);
  return MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);
}

void FillSystemTime(const std::tm& t, int milliseconds, SYSTEMTIME* out) {
  // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  out->wYear = static_cast<WORD>(t.tm_year + 1900);
  out->wMonth = static_cast<WORD>(t.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  out->wDay = static_cast<WORD>(t.tm_mday);
  out->wHour = static_cast<WORD>(t.tm_hour);
  out->wMinute = static_cast<WORD>(t.tm_min);
  out->wSecond = static_cast<WORD>(t.tm_sec);
  out->wMilliseconds = static_cast<WORD>(milliseconds);
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs) cs->impl = new std::recursive_mutex;
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs) return;
  delete MutexOf(cs);
  // With the pointer cleared, a second delete does nothing and later enter calls return without
  // locking.
  cs->impl = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs && cs->impl) MutexOf(cs)->lock();
}

// A thread that already holds the section succeeds again, and each success needs its own leave.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
  return cs && cs->impl && MutexOf(cs)->try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs && cs->impl) MutexOf(cs)->unlock();
}

LONG InterlockedIncrement(LONG volatile* value) { return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedDecrement(LONG volatile* value) { return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedExchange(LONG volatile* target, LONG value) { return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST); }
LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand) {
  // On a mismatch the builtin stores the current value in `comparand`; on a match they are equal
  // already. Either way it ends as the old value: with 5 in the target, comparand 4 changes
  // nothing and returns 5.
  __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const char* value = std::getenv(platform::NarrowUtf8(name).c_str());
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  std::wstring wide = platform::WidenUtf8(value);
  // "abc" needs a size of 4; with 3 nothing is written and 4 is returned.
  if (!buffer || size <= wide.size()) return static_cast<DWORD>(wide.size() + 1);
  std::wmemcpy(buffer, wide.c_str(), wide.size() + 1);
  // A variable set to empty text also returns 0, with the last error left as it was.
  return static_cast<DWORD>(wide.size());
}

BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value) {
  if (!name) return FALSE;
  std::string n = platform::NarrowUtf8(name);
  // A null value removes the variable; removing one that is not set succeeds too.
  int rc = value ? setenv(n.c_str(), platform::NarrowUtf8(value).c_str(), 1) : unsetenv(n.c_str());
  return rc == 0 ? TRUE : FALSE;
}

LANGID GetUserDefaultLangID() { return LanguageFromEnvironment(); }
LANGID GetSystemDefaultLangID() { return LanguageFromEnvironment(); }
LCID GetUserDefaultLCID() { return LanguageFromEnvironment(); }
BOOL DisableThreadLibraryCalls(HMODULE) { return TRUE; }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  count->QuadPart = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  // Must match the nanosecond ticks of QueryPerformanceCounter, since callers divide one by the
  // other.
  frequency->QuadPart = 1000000000;
  return TRUE;
}

DWORD GetTickCount() {
  // The cast keeps the low 32 bits, so the count wraps about every 49.7 days; unsigned differences
  // across one wrap stay right.
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
}

void GetSystemTime(SYSTEMTIME* out) {
  if (!out) return;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm t{};
  gmtime_r(&ts.tv_sec, &t);
  FillSystemTime(t, static_cast<int>(ts.tv_nsec / 1000000), out);
}

void GetLocalTime(SYSTEMTIME* out) {
  if (!out) return;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm t{};
  localtime_r(&ts.tv_sec, &t);
  FillSystemTime(t, static_cast<int>(ts.tv_nsec / 1000000), out);
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
