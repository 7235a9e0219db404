// Server connection files: lines "NAME=value" (names upper-cased; blank lines and lines starting with '#'
// are skipped) of the keys SERVER, INSTANCE (the port), DATABASE, USER, PASSWORD and READONLY, and the
// driver connection text they stand for.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/HResult.h"

struct IPropertySet;

namespace hostgeodatabase {

using ConnectionProperties = std::vector<std::pair<std::wstring, std::wstring>>;

// E_FAIL (with error information) for a file that cannot be read, names no DATABASE, or holds a key it does
// not know or one key twice (each named).
HRESULT ReadConnectionFile(const std::wstring& path, ConnectionProperties* properties);
// The file text; E_INVALIDARG for a name or value that a line cannot hold.
HRESULT ConnectionFileText(const ConnectionProperties& properties, std::string* text);
// The PostgreSQL driver's connection text, a connection URI whose parameters carry the values percent-encoded,
// so that no value can add or change a connection keyword or read as an option of the driver.
std::string PostgresConnectionText(const ConnectionProperties& properties);
// E_INVALIDARG (with error information naming the key, never a value) for a server, database or user that is
// not a plain name or a port that is not a number; a password is taken as it is.
HRESULT CheckConnectionValues(const ConnectionProperties& properties);
// "The server's database D on S:P as U", for messages; never the password.
std::wstring ServerDescription(const ConnectionProperties& properties);
// The text with every occurrence of the connection's password replaced by "***".
std::wstring WithoutPassword(std::wstring text, const ConnectionProperties& properties);
// Connection properties to and from a host property set (names upper-cased, values as text).
HRESULT ToPropertySet(const ConnectionProperties& properties, IPropertySet** set);
HRESULT FromPropertySet(IPropertySet* set, ConnectionProperties* properties);
// The value of a property (empty when absent).
std::wstring PropertyValue(const ConnectionProperties& properties, const wchar_t* name);

}  // namespace hostgeodatabase
