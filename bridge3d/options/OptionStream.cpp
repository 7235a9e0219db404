#include "bridge3d/options/OptionStream.h"

#include "host/data/DataInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Guid.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "typelib/Logger.h"

namespace quolddd {

void OptionStream::Check(HRESULT hr, ULONG asked, ULONG moved, HRESULT shortResult, int line) {
  if (FAILED(hr)) {
    Logger::Warning(L"COM Error: %X File: %s Line: %d\n", static_cast<unsigned>(hr), m_file, line);
  } else if (moved != asked) {
    Logger::Warning(L"Values not equal: %g != %g File: %s Line: %d\n", static_cast<double>(asked),
                    static_cast<double>(moved), m_file, line);
    hr = shortResult;
  }
  if (FAILED(hr) && SUCCEEDED(m_result)) m_result = hr;
}

void OptionStream::Write(const void* data, ULONG size, int line) {
  ULONG written = 0;
  HRESULT hr = m_stream->Write(data, size, &written);
  Check(hr, size, written, STG_E_WRITEFAULT, line);
}

void OptionStream::Read(void* data, ULONG size, int line) {
  ULONG read = 0;
  HRESULT hr = m_stream->Read(data, size, &read);
  Check(hr, size, read, STG_E_READFAULT, line);
}

void OptionItems::Failed(HRESULT hr, int line) {
  Logger::Warning(L"COM Error: %X File: %s Line: %d\n", static_cast<unsigned>(hr), m_file, line);
  if (SUCCEEDED(m_result)) m_result = hr;
}

void OptionItems::Write(const VARIANT& item, int line) {
  HRESULT hr = m_stream->Write(item);
  if (FAILED(hr)) Failed(hr, line);
}

bool OptionItems::Read(VARIANT* item, int line) {
  HRESULT hr = m_stream->Read(item);
  if (SUCCEEDED(hr)) return true;
  VariantClear(item);
  Failed(hr, line);
  return false;
}

HRESULT TracedPersistence(const wchar_t* method, const wchar_t* file, int line, const std::function<HRESULT()>& body) {
  Logger::Trace(L"Entering %s method...", method);
  try {
    HRESULT hr = body();
    Logger::Trace(L"Exiting %s method...", method);
    return hr;
  } catch (...) {
    return LogException(file, line);
  }
}

HRESULT ClassUid(const CLSID& clsid, const wchar_t* file, int line, IUID** id) {
  CComPtr<IUID> uid;
  HRESULT hr = platform::CreateAndRun(CLSID_UID, IID_IUID, reinterpret_cast<void**>(&uid));
  if (FAILED(hr)) return LogException(file, line);
  LPOLESTR text = nullptr;
  hr = StringFromCLSID(clsid, &text);
  if (SUCCEEDED(hr)) {
    hr = uid->put_Value(CComVariant(text));
    CoTaskMemFree(text);
  }
  if (SUCCEEDED(hr)) *id = uid.Detach();
  return hr;
}

}  // namespace quolddd
