// Runs registry scripts: the registration text of a class, stored as a "REGISTRY" resource of its library.
//
// A script is a list of lines; '#' starts a comment. Paths begin with HKCR, HKLM or HKCU.
//   key   <path> [= '<text>']            create the key (and its default value); removed on unregistration
//   keep  <path> [= '<text>']            create the key; never removed (shared keys such as HKCR\CLSID)
//   value <path> <name> = '<text>'       a named text value
//   value <path> <name> = dword <n>      a named 32-bit value
// Texts are single-quoted, with '' for an apostrophe. %Name% is replaced by the replacement of that name before
// the script is read (%% is a percent sign); an unknown name is an error.
#pragma once

#include <map>
#include <string>

#include "platform/HResult.h"

namespace platform {

using RegistryReplacements = std::map<std::wstring, std::wstring>;

// Registers (or unregisters) with the script text. Unregistration deletes the created keys deepest first and
// ignores keys that are already gone. E_INVALIDARG for a malformed script, with the line in the error info.
PLATFORM_API HRESULT RunRegistryScript(const std::string& script, bool doRegister,
                                       const RegistryReplacements& replacements);

// Runs the "REGISTRY" resource `id` of the module.
PLATFORM_API HRESULT RunRegistryResource(HMODULE module, UINT id, bool doRegister,
                                         const RegistryReplacements& replacements);

}  // namespace platform
