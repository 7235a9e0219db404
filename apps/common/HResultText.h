// HRESULTs in words for messages: the constant's name, the code and what it means.
#pragma once

#include <string>

#include "platform/HResult.h"

namespace quolapp {

// For example "REGDB_E_CLASSNOTREG (0x80040154): the class is not registered"; a code without a name is
// given as its number, with the Win32 error number for the 0x8007xxxx family.
std::string HResultText(HRESULT hr);

}  // namespace quolapp
