// Whole-file reads and writes for the streams that load from and save to files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/HResult.h"

namespace hostdata {

// The file's bytes; a failure (with error information naming the file) leaves `bytes` untouched.
HRESULT ReadFileBytes(const std::wstring& path, std::vector<uint8_t>* bytes, const wchar_t* source);

// Writes a sibling temporary file and renames it over `path`, so that the file is replaced only once all
// bytes are written; on failure the old file stays as it was.
HRESULT WriteFileAtomically(const std::wstring& path, const uint8_t* data, size_t size, const wchar_t* source);

}  // namespace hostdata
