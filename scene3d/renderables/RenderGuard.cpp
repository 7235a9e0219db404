#include "scene3d/renderables/RenderGuard.h"

namespace halvo {

namespace {

bool g_outOfMemory = false;  // the scene draws on the one thread its context is current on

}  // namespace

void NoteOutOfMemory() { g_outOfMemory = true; }

bool TakeOutOfMemory() {
  const bool noted = g_outOfMemory;
  g_outOfMemory = false;
  return noted;
}

}  // namespace halvo
