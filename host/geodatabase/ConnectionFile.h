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
// valid form, or, without a TIMEOUT, a PGCONNECT_TIMEOUT libpq refuses; the server, database, user and password
// are taken as they are.
HRESULT CheckConnectionValues(const ConnectionProperties& properties);
// READONLY's value: TRUE or 1, FALSE, 0 or empty (in any case); none for another.
std::optional<bool> ReadOnlyValue(const std::wstring& value);
// The seconds a connection waits for each answer of the server: the file's TIMEOUT, else PGCONNECT_TIMEOUT (at
// least libpq's 2), else kDefaultTimeoutSeconds, which also bounds a PGCONNECT_TIMEOUT of libpq's no limit (0).
long ConnectTimeoutSeconds(const ConnectionProperties& properties);
// libpq's PGCONNECT_TIMEOUT as libpq reads it.
struct EnvironmentTimeout {
  bool given = false;           // set and not empty
  std::optional<long> seconds;  // none for text libpq refuses; 0 for 0 or less
  std::string text;
};
EnvironmentTimeout EnvironmentConnectTimeout();
// "N seconds", the wait ConnectTimeoutSeconds gives, with how PGCONNECT_TIMEOUT was read where the figure is
// not the one it gives.
std::wstring WaitDescription(const ConnectionProperties& properties);
// The port the connection reaches: INSTANCE, else libpq's PGPORT, else 5432.
int ServerPort(const ConnectionProperties& properties);
// "The server's database D on S:P as U", for messages; never the password.
std::wstring ServerDescription(const ConnectionProperties& properties);
// The text with the connection's password replaced by "***" where it stands as a password keyword's value.
std::wstring WithoutPassword(std::wstring text, const ConnectionProperties& properties);
// The failure the PostgreSQL driver's words for a connection not made or lost tell (read before any password is
// masked): VEXO_E_SERVER_REFUSED, _UNREACHABLE, _SILENT, _LOST or _FOREIGN, else E_FAIL.
HRESULT ServerFailureOf(const std::wstring& words);
// Connection properties to and from a host property set (names upper-cased, values as text).
HRESULT ToPropertySet(const ConnectionProperties& properties, IPropertySet** set);
HRESULT FromPropertySet(IPropertySet* set, ConnectionProperties* properties);
// The value of a property (empty when absent).
std::wstring PropertyValue(const ConnectionProperties& properties, const wchar_t* name);

}  // namespace hostgeodatabase
