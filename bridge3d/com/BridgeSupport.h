// What the bridge's classes share: the log lines of a caught exception and of a failed COM call, objects
// made by class identifier in the system's way, and ordered maps keyed by layer or graphic UID.
//
// The bridge holds interfaces in raising smart pointers (IFooPtr): a call through a null pointer, or a query
// that fails with anything but E_NOINTERFACE, raises; every method catches what is raised, logs it with
// LogException and goes on as its contract says.
#pragma once

#include <map>
#include <string>

#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/SmartPtr.h"

namespace quolddd {

// "Exception @ File: %s Line: %d" as a warning; E_FAIL.
HRESULT LogException(const wchar_t* source, int line);
// "COM Error: %X File: %s Line: %d" as a warning when the result is not S_OK; the result passed on.
HRESULT LogComError(HRESULT hr, const wchar_t* source, int line);

// The object by class identifier (all contexts, run, asked for I); a failure raises.
template <class I>
ComSmartPtr<I> Create(REFCLSID clsid) {
  return ComSmartPtr<I>(clsid);
}

// A copy of an automation string as a wide string ("" for null).
inline std::wstring Text(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

// The time in seconds from a steady clock.
double SecondsNow();

// Keys in the platform's case-sensitive wide-string order.
struct WideOrder {
  bool operator()(const std::wstring& a, const std::wstring& b) const { return lstrcmpW(a.c_str(), b.c_str()) < 0; }
};
template <class Value>
using UidMap = std::map<std::wstring, Value, WideOrder>;

}  // namespace quolddd
