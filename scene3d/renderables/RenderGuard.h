// The renderables' exception boundary: what a drawing operation catches is logged as a warning with the
// source file and line, and the operation returns normally. Running out of memory is noted for the frame, which
// takes the note and is told as not drawn.
#pragma once

#include <cstddef>
#include <new>

#include "typelib/Logger.h"

namespace halvo {

void NoteOutOfMemory();
// Throws std::bad_alloc unless `bytes` can be had now: for the GL and GLU calls that, out of memory, end the
// program in a segmentation fault instead of failing.
void MakeSureOfRoom(size_t bytes);
// Whether a drawing operation ran out of memory since the last call.
bool TakeOutOfMemory();

}  // namespace halvo

#define HALVO_RENDER_GUARD_BEGIN try {
#define HALVO_RENDER_GUARD_END(file)                                         \
  }                                                                          \
  catch (const std::bad_alloc&) {                                            \
    halvo::NoteOutOfMemory();                                                \
    Logger::Warning(L"Out of memory @ File: %s Line: %d\n", file, __LINE__); \
  }                                                                          \
  catch (...) {                                                              \
    Logger::Warning(L"Exception @ File: %s Line: %d\n", file, __LINE__);     \
  }
