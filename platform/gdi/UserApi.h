// The USER and WGL calls a program without a window makes: cursors (there is no pointer to change, so
// they do nothing), message boxes (logged on stderr and answered at once, so no call ever waits for a
// user) and the current OpenGL context, which the library that owns the contexts registers a query for
// (the platform itself knows no OpenGL).
#pragma once

#include "platform/HResult.h"

struct HGLRC__;
using HGLRC = HGLRC__*;

// Identifiers of the system cursors (LoadCursorW with no module).
inline const wchar_t* const IDC_ARROW = reinterpret_cast<const wchar_t*>(static_cast<uintptr_t>(32512));
inline const wchar_t* const IDC_WAIT = reinterpret_cast<const wchar_t*>(static_cast<uintptr_t>(32514));

// Message box styles and answers.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// A handle for any system cursor (the identifier itself); 0 for a cursor of a module's resources.
PLATFORM_API HCURSOR LoadCursorW(HINSTANCE instance, const wchar_t* name);
// Returns the cursor set before; changes nothing on the screen.
PLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
// Writes the caption and the text on stderr and answers IDOK, whatever the style.
PLATFORM_API int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

// The OpenGL context current on the calling thread, as the registered query answers; null without one.
PLATFORM_API HGLRC wglGetCurrentContext();

namespace platform {

using CurrentContextQuery = HGLRC (*)();
// Registers the query wglGetCurrentContext forwards to (null removes it); returns the one it replaces.
PLATFORM_API CurrentContextQuery RegisterCurrentContextQuery(CurrentContextQuery query);

}  // namespace platform
