// Server connection files: lines "NAME=value" of UTF-8 text (names upper-cased; a byte-order mark, blank lines
// and lines starting with '#' are skipped) of the keys SERVER, INSTANCE (the port), DATABASE, USER, PASSWORD,
// READONLY and TIMEOUT (seconds to wait for the server's answer), each once, and the driver connection text they
// stand for.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/HResult.h"

struct IPropertySet;

namespace hostgeodatabase {

using ConnectionProperties = std::vector<std::pair<std::wstring, std::wstring>>;

// How long a connection waits for the server's answer, in seconds, when neither the file's TIMEOUT nor libpq's
// PGCONNECT_TIMEOUT says.
inline constexpr long kDefaultTimeoutSeconds = 15;
// The TIMEOUT a file may give (libpq waits at least 2 seconds).
inline constexpr long kLeastTimeoutSeconds = 2;
inline constexpr long kMostTimeoutSeconds = 3600;

// E_FAIL (with error information naming the line and what is wrong with it) for a file that cannot be read,
// is not text (a NUL byte, as UTF-16 holds, or bytes that are not UTF-8), names no DATABASE, holds a line that
// is not NAME=value, a key it does not know, one key twice, or a port, TIMEOUT or READONLY of no valid form.
HRESULT ReadConnectionFile(const std::wstring& path, ConnectionProperties* properties);
// The same of the file's bytes; `path` names it in the error information.
HRESULT ReadConnectionText(std::string bytes, const std::wstring& path, ConnectionProperties* properties);
// The file text; E_INVALIDARG for a name or value that a line cannot hold.
HRESULT ConnectionFileText(const ConnectionProperties& properties, std::string* text);
// The PostgreSQL driver's connection text, a connection URI whose parameters carry the values percent-encoded,
// so that no value can add or change a connection keyword or read as an option of the driver, whatever it
// holds; it waits ConnectTimeoutSeconds for the server's answer.
std::string PostgresConnectionText(const ConnectionProperties& properties);
// E_INVALIDARG (with error information naming the key and what is wrong) for a port, TIMEOUT or READONLY of no
// valid form; the server, database, user and password are taken as they are.
HRESULT CheckConnectionValues(const ConnectionProperties& properties);
// READONLY's value: TRUE or 1, FALSE, 0 or empty (in any case); none for another.
std::optional<bool> ReadOnlyValue(const std::wstring& value);
// The seconds a connection waits for the server's answer: the file's TIMEOUT, else PGCONNECT_TIMEOUT (0 for
// without end), else kDefaultTimeoutSeconds.
long ConnectTimeoutSeconds(const ConnectionProperties& properties);
// "The server's database D on S:P as U", for messages; never the password.
std::wstring ServerDescription(const ConnectionProperties& properties);
// The text with the connection's password replaced by "***" where it stands as a password keyword's value.
std::wstring WithoutPassword(std::wstring text, const ConnectionProperties& properties);
// The failure the PostgreSQL driver's words for a connection not made tell (read before any password is
// masked): VEXO_E_SERVER_REFUSED, VEXO_E_SERVER_UNREACHABLE or VEXO_E_SERVER_SILENT, else E_FAIL.
HRESULT ServerFailureOf(const std::wstring& words);
// Connection properties to and from a host property set (names upper-cased, values as text).
HRESULT ToPropertySet(const ConnectionProperties& properties, IPropertySet** set);
HRESULT FromPropertySet(IPropertySet* set, ConnectionProperties* properties);
// The value of a property (empty when absent).
std::wstring PropertyValue(const ConnectionProperties& properties, const wchar_t* name);

}  // namespace hostgeodatabase
