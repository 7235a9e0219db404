// Two tiny servers that append "attach <name>" and "detach <name>" to the file named by QUOL_TEST_TRACE, to
// show the order in which the loader attaches and detaches libraries. TRACE_NAME is set per library.
#include <cstdio>
#include <cstdlib>

#include "platform/WinTypes.h"

extern "C" PLATFORM_API const char* TraceLibraryName() { return TRACE_NAME; }

#ifdef TRACE_NEEDS
extern "C" const char* TraceBaseName();
extern "C" PLATFORM_API const char* TraceNeededName() { return TraceBaseName(); }
#else
extern "C" PLATFORM_API const char* TraceBaseName() { return TRACE_NAME; }
#endif

extern "C" PLATFORM_API BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (const char* path = std::getenv("QUOL_TEST_TRACE")) {
    if (FILE* f = std::fopen(path, "a")) {
      std::fprintf(f, "%s %s\n", reason == DLL_PROCESS_ATTACH ? "attach" : "detach", TRACE_NAME);
      std::fclose(f);
    }
  }
  return TRUE;
}
