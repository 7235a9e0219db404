#include "scene3d/renderables/RenderGuard.h"

#include <cstdlib>

namespace halvo {

namespace {

bool g_outOfMemory = false;  // the scene draws on the one thread its context is current on

}  // namespace

void NoteOutOfMemory() { g_outOfMemory = true; }

void MakeSureOfRoom(size_t bytes) {
  void* room = std::malloc(bytes);
  if (!room) throw std::bad_alloc();
  static_cast<volatile char*>(room)[bytes - 1] = 0;
  std::free(room);
}

bool TakeOutOfMemory() {
  const bool noted = g_outOfMemory;
  g_outOfMemory = false;
  return noted;
}

}  // namespace halvo
