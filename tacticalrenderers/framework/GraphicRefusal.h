// GraphicRefusal: a graphic that cannot be built is refused by raising the HRESULT with the reason, worded for
// the user, as the thread's error information; the renderer's interface boundary hands both to the caller.
#pragma once

#include <string>

#include "platform/WinTypes.h"

[[noreturn]] void RefuseGraphic(HRESULT hr, const std::wstring& why);
