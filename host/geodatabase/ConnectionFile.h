// Server connection files: lines "NAME=value" (names upper-cased; blank lines and lines starting with '#'
// are skipped), and the driver connection text they stand for.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/HResult.h"

namespace hostgeodatabase {

using ConnectionProperties = std::vector<std::pair<std::wstring, std::wstring>>;

// E_FAIL (with error information) for a file that cannot be read or names no DATABASE.
HRESULT ReadConnectionFile(const std::wstring& path, ConnectionProperties* properties);
// The file text; E_INVALIDARG for a name or value that a line cannot hold.
HRESULT ConnectionFileText(const ConnectionProperties& properties, std::string* text);
// The PostgreSQL driver's connection text: every value quoted as a single literal, so that no value can
// add or change a connection keyword.
std::string PostgresConnectionText(const ConnectionProperties& properties);
// The value of a property (empty when absent).
std::wstring PropertyValue(const ConnectionProperties& properties, const wchar_t* name);

}  // namespace hostgeodatabase
