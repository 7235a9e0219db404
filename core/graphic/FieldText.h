// Exact comparison of a field or property name with a literal (a null name matches nothing).
#pragma once

#include <cwchar>

#include "platform/WinTypes.h"

inline bool FieldIs(BSTR field, const wchar_t* text) { return field && std::wcscmp(field, text) == 0; }
