// The connection-file target: the bytes of a server's connection file read as the server workspace factory
// reads them, and what is read handed on as the connection text and written back as a file.
#include <string>

#include "host/geodatabase/ConnectionFile.h"
#include "platform/Kernel.h"
#include "tests/fuzz/FuzzTargets.h"

int FuzzConnectionFile(const uint8_t* data, size_t size) {
  hostgeodatabase::ConnectionProperties properties;
  const HRESULT hr = hostgeodatabase::ReadConnectionText(std::string(reinterpret_cast<const char*>(data), size),
                                                         L"fuzz.kvx", &properties);
  if (FAILED(hr)) return 0;
  // A file read names its database and gives each key once.
  if (hostgeodatabase::PropertyValue(properties, L"DATABASE").empty()) __builtin_trap();
  for (size_t i = 0; i < properties.size(); ++i)
    for (size_t j = i + 1; j < properties.size(); ++j)
      if (properties[i].first == properties[j].first) __builtin_trap();
  // The connection text carries every value encoded: no blank, quote, ampersand or line break of a value stands
  // in it, so that none adds or changes an option.
  const std::string text = hostgeodatabase::PostgresConnectionText(properties);
  for (char c : text.substr(sizeof("PG:postgresql://") - 1))
    if (c == ' ' || c == '\'' || c == '"' || c == '\\' || c == '\n' || c == '\r' || c == '#') __builtin_trap();
  // The password never stands unmasked in the connection text.
  const std::wstring password = hostgeodatabase::PropertyValue(properties, L"PASSWORD");
  const std::wstring masked = hostgeodatabase::WithoutPassword(platform::WidenUtf8(text), properties);
  if (!password.empty() && masked.find(L"password=***") == std::wstring::npos) __builtin_trap();
  // Written back as a file, it reads as the same properties.
  std::string written;
  if (FAILED(hostgeodatabase::ConnectionFileText(properties, &written))) __builtin_trap();
  hostgeodatabase::ConnectionProperties again;
  if (FAILED(hostgeodatabase::ReadConnectionText(written, L"again.kvx", &again)) || again != properties) __builtin_trap();
  return 0;
}
