// GlContext: the process's OpenGL context, a desktop compatibility profile on Mesa's surfaceless EGL
// platform (no window, no display server). Made on first use and made current on the thread that uses it;
// the scene builds display lists between frames, so it stays current there for the whole run. It answers
// the platform's wglGetCurrentContext while the library is loaded.
#pragma once

#include <string>

#include "platform/HResult.h"

namespace hostglobe {

class GlContext {
 public:
  // Makes the context current on the calling thread, creating it first when needed. Fails with a message
  // when no context can be made.
  static HRESULT MakeCurrent(std::wstring* problem = nullptr);
  // Lets the context go at the library's unload; no context is made after that (objects released later free
  // no GL objects).
  static void Release();
};

}  // namespace hostglobe
