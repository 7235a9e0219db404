/*
 * Keeps one EGL context for the whole process and makes it current on the thread that asks. Both
 * public methods work on a single ContextState under its mutex. MakeCurrent creates the context on
 * the first call and remembers a failure, while Release shuts the state for good. The display is
 * stored only together with a finished context, so a set context implies a usable display.
 */
#include "host/globe/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <mutex>

#include "platform/gdi/UserApi.h"

namespace hostglobe {

namespace {

struct ContextState {
  std::mutex lock;
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  // Text of the failed creation. Once it is set, MakeCurrent repeats it instead of trying again.
  std::wstring failure;
  bool released = false;  // for good: the library is going and EGL may be gone before its last users
};

ContextState& State() {
  static ContextState state;
  return state;
}

HGLRC CurrentContext() { return reinterpret_cast<HGLRC>(eglGetCurrentContext()); }

// eglGetError also resets the thread's error, so this must run before any further EGL call. An
// error of 0x3008 ends the text with "(EGL error 0x3008).".
std::wstring Failure(const wchar_t* what) {
  wchar_t code[16];
  swprintf(code, 16, L"%#x", static_cast<unsigned>(eglGetError()));
  return std::wstring(L"No OpenGL context for the globe: ") + what + L" (EGL error " + code + L").";
}

void Create(ContextState& state) {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    state.failure = Failure(L"EGL offers no platform displays");
    return;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    state.failure = Failure(L"the surfaceless platform does not start");
    return;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    // The message is built before eglTerminate, which would replace the error code being reported.
    state.failure = Failure(L"desktop OpenGL is not offered");
    eglTerminate(display);
    return;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  // No config is needed because the context is only ever made current without a surface; drawing
  // goes to framebuffer objects.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    state.failure = Failure(L"the context cannot be made");
    eglTerminate(display);
    return;
  }
  state.display = display;
  state.context = context;
  platform::RegisterCurrentContextQuery(&CurrentContext);
}

}  // namespace

HRESULT GlContext::MakeCurrent(std::wstring* problem) {
  ContextState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.released) {
    if (problem) *problem = L"No OpenGL context for the globe: its library is unloading.";
    return E_FAIL;
  }
  if (state.context == EGL_NO_CONTEXT && state.failure.empty()) Create(state);
  if (state.context == EGL_NO_CONTEXT) {
    if (problem) *problem = state.failure;
    return E_FAIL;
  }
  // The current context is kept per thread, so this shortcut holds only for the calling thread.
  if (eglGetCurrentContext() == state.context) return S_OK;
  // EGL lets a context be current on one thread at a time, so this fails while another thread
  // still holds it.
  if (!eglMakeCurrent(state.display, EGL_NO_SURFACE, EGL_NO_SURFACE, state.context)) {
    if (problem) *problem = Failure(L"the context cannot be made current on this thread");
    return E_FAIL;
  }
  return S_OK;
}

void GlContext::Release() {
  ContextState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Set before the early return, so that a context never made cannot be made later either.
  state.released = true;
  if (state.context == EGL_NO_CONTEXT) return;
  platform::RegisterCurrentContextQuery(nullptr);
  // A context that is still current is only marked for deletion, so it is let go on this thread
  // before it is destroyed.
  eglMakeCurrent(state.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(state.display, state.context);
  // The display stays initialised: terminating it unloads the driver, whose last allocations would then be
  // left without a name to the leak checker.
  state.context = EGL_NO_CONTEXT;
  state.display = EGL_NO_DISPLAY;
}

}  // namespace hostglobe
