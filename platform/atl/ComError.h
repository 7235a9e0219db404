// The COM error exception: an HRESULT carrier, thrown by the smart pointers and caught at interface boundaries.
#pragma once

#include <exception>
#include <string>

#include "platform/Automation.h"

class PLATFORM_API ComError : public std::exception {
 public:
  // Takes the thread's error information when it describes this failure; `info` given explicitly is AddRef'd.
  explicit ComError(HRESULT hr, IErrorInfo* info = nullptr);
  ComError(const ComError& other);
  ComError& operator=(const ComError& other);
  ~ComError() override;

  HRESULT Error() const { return m_hr; }
  IErrorInfo* ErrorInfo() const { return m_info; }
  // The error information's description, else a text naming the HRESULT.
  std::wstring Description() const;
  const char* what() const noexcept override;

 private:
  HRESULT m_hr;
  IErrorInfo* m_info;
  mutable std::string m_what;
};

namespace platform {

[[noreturn]] PLATFORM_API void ThrowComError(HRESULT hr);
inline void ThrowIfFailed(HRESULT hr) {
  if (FAILED(hr)) ThrowComError(hr);
}

// Sets the thread's error information: description, source (the ProgID of `source` when it has one, else
// its class identifier text) and interface. Returns hr so that callers can write `return ReportError(...)`.
PLATFORM_API HRESULT ReportError(REFCLSID source, REFIID iid, HRESULT hr, const wchar_t* description);
// The same with a source text given directly.
PLATFORM_API HRESULT ReportErrorText(const wchar_t* source, REFIID iid, HRESULT hr, const wchar_t* description);

}  // namespace platform
