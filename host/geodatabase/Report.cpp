/*
 * Passes a wide-string message on to the platform's error reporting and returns its result.
 */
#include "host/geodatabase/Report.h"

#include "platform/atl/ComError.h"

namespace hostgeodatabase {

HRESULT Report(const wchar_t* source, REFIID iid, HRESULT hr, const std::wstring& message) {
  return platform::ReportErrorText(source, iid, hr, message.c_str());
}

}  // namespace hostgeodatabase
