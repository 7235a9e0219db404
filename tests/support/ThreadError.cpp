/*
 * Reads the thread's COM error object; GetErrorInfo also clears it, so a second call in a row
 * returns an empty string.
 */
#include "tests/support/ThreadError.h"

#include "platform/Automation.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

namespace testsupport {

std::wstring TakeErrorText() {
  CComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, &info) != S_OK || !info) return {};
  CComBSTR description;
  info->GetDescription(&description);
  return std::wstring(description.View());
}

}  // namespace testsupport
