// The renderables' exception boundary: what a drawing operation catches is logged as a warning with the
// source file and line, and the operation returns normally.
#pragma once

#include "typelib/Logger.h"

#define HALVO_RENDER_GUARD_BEGIN try {
#define HALVO_RENDER_GUARD_END(file)                                         \
  }                                                                          \
  catch (...) {                                                              \
    Logger::Warning(L"Exception @ File: %s Line: %d\n", file, __LINE__);     \
  }
