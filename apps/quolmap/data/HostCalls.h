// What quolmap's files share in calling the host's and the libraries' objects: an object made by its class,
// names carried between the command line's UTF-8 and the objects' wide strings, and a failed call put in
// the run's error report.
#pragma once

#include <string>

#include "apps/common/ErrorReport.h"
#include "platform/Automation.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComPtr.h"

namespace quolmap::hostcalls {

// An object of the class, with the HRESULT of making it.
template <class I>
CComPtr<I> Make(REFCLSID clsid, HRESULT* hr) {
  CComPtr<I> object;
  *hr = platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}
// The same where the reason does not matter: none when it cannot be made.
template <class I>
CComPtr<I> Make(REFCLSID clsid) {
  HRESULT hr = S_OK;
  return Make<I>(clsid, &hr);
}

// Names, paths, fields and clauses are UTF-8 on the command line and in messages.
inline std::wstring Wide(const std::string& text) { return platform::WidenUtf8(text); }
inline std::string Narrow(const wchar_t* text) { return text ? platform::NarrowUtf8(text) : std::string(); }

// A failed call told in the report, with its remedy; false.
inline bool Fail(quolapp::ErrorReport* report, const std::string& step, HRESULT hr, const std::string& remedy = "") {
  *report = quolapp::FailedCall(step, hr);
  report->remedy = remedy;
  return false;
}

// A failure of quolmap's own finding: the error information an earlier call left on the thread (a standard that
// read-only data could not record) is not its cause.
inline bool Refuse(quolapp::ErrorReport* report, const std::string& step, HRESULT hr, const std::string& remedy = "") {
  SetErrorInfo(0, nullptr);
  return Fail(report, step, hr, remedy);
}

}  // namespace quolmap::hostcalls
