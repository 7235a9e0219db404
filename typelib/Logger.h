// A library's diagnostic log: static members and operations only. Every library that links it has a logger
// of its own (its own switches and file). Messages use the platform's wide printf conventions and are
// written one per line to the log file once one is open; before that each message only replaces the last
// one kept in a memory buffer.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "platform/WinTypes.h"

class Logger {
 public:
  Logger() = delete;

  // Closes the open log file and opens `traceFile` emptied (mode "w+"); false when it cannot be opened, and
  // later messages then go to the memory buffer.
  static bool Initialize(const wchar_t* traceFile);
  // Writes one message; never fails its caller (returns 0 when the message was lost).
  static int Log(const wchar_t* format, va_list args);
  static int Warning(const wchar_t* format, ...);
  static void Trace(const wchar_t* format, ...);
  static void Debug(const wchar_t* format, ...);
  // The platform offers no process memory figure: always 0.
  static LONG GetProcessMemoryUse();
  static void LogMemoryUse();

  static constexpr size_t kBufferSize = 1025;

  static FILE* s_TraceFile;
  static bool EnableTrace;
  static bool EnableDebug;
  static bool EnableTimeStamp;
  static wchar_t atlLogOutput[kBufferSize];
  static LONG LastMemoryUse;
};
