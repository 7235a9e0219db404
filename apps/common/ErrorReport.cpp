#include "apps/common/ErrorReport.h"

#include "apps/common/HResultText.h"
#include "platform/Automation.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

namespace quolapp {

std::string ErrorReport::Text(const std::string& program) const {
  std::string text = program + ": " + step;
  if (!subject.empty()) text += " (" + subject + ")";
  text += "\n";
  if (FAILED(hr)) text += "  cause: " + HResultText(hr) + "\n";
  if (!description.empty()) text += "  error information: " + description + "\n";
  for (const std::string& detail : details) text += "  " + detail + "\n";
  if (!remedy.empty()) text += "  to do: " + remedy + "\n";
  return text;
}

std::string TakeErrorDescription() {
  CComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, &info) != S_OK || !info) return std::string();
  CComBSTR description;
  info->GetDescription(&description);
  return platform::NarrowUtf8(std::wstring(description.View()));
}

ErrorReport FailedCall(const std::string& step, HRESULT hr) {
  ErrorReport report;
  report.step = step;
  report.hr = hr;
  report.description = TakeErrorDescription();
  return report;
}

}  // namespace quolapp
