/*
 * Formats printf-style messages and sends each to one of two places: the trace file while
 * s_TraceFile is open, otherwise the buffer atlLogOutput. Initialize decides which, and may be
 * called again to change files. Warning, Trace and Debug pass their arguments on to Log, which
 * does the writing; Trace and Debug check their switch first, Warning has none.
 */
#include "typelib/Logger.h"

#include <cwchar>
#include <string>

#include "platform/Kernel.h"

FILE* Logger::s_TraceFile = nullptr;
bool Logger::EnableTrace = true;
bool Logger::EnableDebug = true;
bool Logger::EnableTimeStamp = false;
wchar_t Logger::atlLogOutput[Logger::kBufferSize] = {};
LONG Logger::LastMemoryUse = 0;

namespace {

constexpr wchar_t kCouldNotLog[] = L"<Could not log data>";

void WriteText(FILE* file, const std::wstring& text) {
  std::string bytes = platform::NarrowUtf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
}

}  // namespace

bool Logger::Initialize(const wchar_t* traceFile) {
  if (s_TraceFile) {
    std::fclose(s_TraceFile);
    // Cleared here because a null path returns before the pointer is assigned again.
    s_TraceFile = nullptr;
  }
  if (!traceFile) return false;
  std::string path = platform::NarrowUtf8(traceFile);
  s_TraceFile = std::fopen(path.c_str(), "w+");
  return s_TraceFile != nullptr;
}

int Logger::Log(const wchar_t* format, va_list args) {
  // Building the strings can throw, for instance when memory runs out; the catch turns that into a
  // 0.
  try {
    if (!format) return 0;
    size_t length = std::wcslen(format);
    // Tests the format, not the expanded text: L"done\n" gets no extra line feed, while L"%s" gets
    // one even if its argument ends in one.
    bool endsWithLineFeed = length > 0 && format[length - 1] == L'\n';
    SYSTEMTIME now{};
    if (s_TraceFile) {
      if (EnableTimeStamp) {
        GetSystemTime(&now);
        WriteText(s_TraceFile, platform::FormatWide(L"%02d:%02d:%02d.%04d > ", now.wHour, now.wMinute, now.wSecond,
                                                    now.wMilliseconds));
      }
      WriteText(s_TraceFile, platform::FormatWideV(format, args));
      std::fflush(s_TraceFile);
      if (!endsWithLineFeed) std::fputc('\n', s_TraceFile);
      return 1;
    }
    if (EnableTimeStamp) GetSystemTime(&now);
    if (_vsnwprintf(atlLogOutput, kBufferSize, format, args) < 0) {
      std::wcsncpy(atlLogOutput, kCouldNotLog, kBufferSize - 1);
      atlLogOutput[kBufferSize - 1] = 0;
    }
    return 1;
  } catch (...) {
    return 0;
  }
}

int Logger::Warning(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int result = Log(format, args);
  va_end(args);
  return result;
}

void Logger::Trace(const wchar_t* format, ...) {
  if (!EnableTrace) return;
  va_list args;
  va_start(args, format);
  Log(format, args);
  va_end(args);
}

void Logger::Debug(const wchar_t* format, ...) {
  if (!EnableDebug) return;
  va_list args;
  va_start(args, format);
  Log(format, args);
  va_end(args);
}

LONG Logger::GetProcessMemoryUse() { return 0; }

void Logger::LogMemoryUse() {
  LONG current = GetProcessMemoryUse();
  Trace(L"Memory: Current Use=%d, Last Use=%d, Delta=%d", current, LastMemoryUse, current - LastMemoryUse);
  // Stored even when EnableTrace is off, so the next delta is measured from this call.
  LastMemoryUse = current;
}
