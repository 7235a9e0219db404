// Exact comparison of a field or property name with a literal (a null name matches nothing), and a field
// as a key number.
#pragma once

#include <cwchar>

#include "platform/WinTypes.h"

inline bool FieldIs(BSTR field, const wchar_t* text) { return field && std::wcscmp(field, text) == 0; }

// The first character of a field as a number (0 for none), for keys.
inline double FirstCharacter(BSTR field) { return field && field[0] ? static_cast<double>(field[0]) : 0.0; }
