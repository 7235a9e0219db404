// Error information of the geodatabase classes.
#pragma once

#include <string>

#include "platform/Guid.h"

namespace hostgeodatabase {

// Sets the thread's error information (source: the class name) and returns hr.
HRESULT Report(const wchar_t* source, REFIID iid, HRESULT hr, const std::wstring& message);

}  // namespace hostgeodatabase
