// Error information objects, the thread's error slot, the COM error exception and error reporting.
#include <cstdio>
#include <new>
#include <string>

#include "platform/Automation.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"

namespace {

// One object with two faces: CreateErrorInfo hands it out as ICreateErrorInfo to be filled, and
// ReportErrorText then queries IErrorInfo from it for readers. Setters and getters share the
// fields without a lock, so fill the object before passing it to other code.
class ErrorInfoObject : public CComObjectRootEx<CComMultiThreadModel>, public IErrorInfo, public ICreateErrorInfo {
 public:
  static constexpr bool kAggregatable = false;
  BEGIN_COM_MAP(ErrorInfoObject)
    COM_INTERFACE_ENTRY(IErrorInfo)
    COM_INTERFACE_ENTRY(ICreateErrorInfo)
  END_COM_MAP()

  STDMETHOD(GetGUID)(GUID* guid) override {
    if (!guid) return E_INVALIDARG;
    *guid = m_guid;
    return S_OK;
  }
  STDMETHOD(GetSource)(BSTR* text) override { return m_source.CopyTo(text); }
  STDMETHOD(GetDescription)(BSTR* text) override { return m_description.CopyTo(text); }
  STDMETHOD(GetHelpFile)(BSTR* text) override { return m_helpFile.CopyTo(text); }
  STDMETHOD(GetHelpContext)(DWORD* context) override {
    if (!context) return E_INVALIDARG;
    *context = m_helpContext;
    return S_OK;
  }
  STDMETHOD(SetGUID)(REFGUID guid) override {
    m_guid = guid;
    return S_OK;
  }
  STDMETHOD(SetSource)(LPOLESTR text) override {
    m_source = text;
    return S_OK;
  }
  STDMETHOD(SetDescription)(LPOLESTR text) override {
    m_description = text;
    return S_OK;
  }
  STDMETHOD(SetHelpFile)(LPOLESTR text) override {
    m_helpFile = text;
    return S_OK;
  }
  STDMETHOD(SetHelpContext)(DWORD context) override {
    m_helpContext = context;
    return S_OK;
  }

 private:
  GUID m_guid{};
  CComBSTR m_source, m_description, m_helpFile;
  DWORD m_helpContext = 0;
};

// Each thread has its own slot, and a non-null pointer here owns one reference. SetErrorInfo and
// GetErrorInfo keep that count right, so other code should not assign to it.
thread_local IErrorInfo* t_errorInfo = nullptr;

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** out) {
  return platform::CreateComObject<ErrorInfoObject>(nullptr, IID_ICreateErrorInfo, reinterpret_cast<void**>(out));
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* info) {
  // Takes the new reference before dropping the old one: if `info` is already in the slot and the
  // slot holds its last reference, releasing first would destroy it. A null `info` just empties
  // the slot.
  if (info) info->AddRef();
  IErrorInfo* old = t_errorInfo;
  t_errorInfo = info;
  if (old) old->Release();
  return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** out) {
  if (!out) return E_INVALIDARG;
  *out = t_errorInfo;
  // The slot's reference passes to the caller, hence no AddRef here and a Release owed by the
  // caller. A second call in a row yields null and S_FALSE.
  t_errorInfo = nullptr;
  return *out ? S_OK : S_FALSE;
}

ComError::ComError(HRESULT hr, IErrorInfo* info) : m_hr(hr), m_info(info) {
  if (m_info) m_info->AddRef();
}

ComError::ComError(const ComError& other) : m_hr(other.m_hr), m_info(other.m_info) {
  if (m_info) m_info->AddRef();
}

ComError& ComError::operator=(const ComError& other) {
  if (this != &other) {
    // AddRef comes before Release because two distinct exceptions can share one error object.
    if (other.m_info) other.m_info->AddRef();
    if (m_info) m_info->Release();
    m_hr = other.m_hr;
    m_info = other.m_info;
    // The cached text describes the old error; once cleared, the next what() builds it again.
    m_what.clear();
  }
  return *this;
}

ComError::~ComError() {
  if (m_info) m_info->Release();
}

std::wstring ComError::Description() const {
  if (m_info) {
    CComBSTR text;
    // An absent or empty description falls through to the number, so E_FAIL without a text reads
    // "HRESULT 0x80004005".
    if (SUCCEEDED(m_info->GetDescription(&text)) && text.Length()) return std::wstring(text.View());
  }
  wchar_t buffer[48];
  std::swprintf(buffer, 48, L"HRESULT 0x%08X", static_cast<unsigned>(m_hr));
  return buffer;
}

// Builds the text on first use and keeps it in the exception, so the returned pointer lasts until
// the exception is assigned to or destroyed. Building it can throw, which must not leave a
// noexcept function.
const char* ComError::what() const noexcept {
  try {
    if (m_what.empty()) m_what = platform::NarrowUtf8(Description());
  } catch (...) {
    return "COM error";
  }
  return m_what.c_str();
}

namespace platform {

void ThrowComError(HRESULT hr) { throw ComError(hr); }

// Returns the `hr` it was given even when no error object can be made, so a caller can report and
// return in one statement.
HRESULT ReportErrorText(const wchar_t* source, REFIID iid, HRESULT hr, const wchar_t* description) {
  CComPtr<ICreateErrorInfo> create;
  if (FAILED(CreateErrorInfo(&create))) return hr;
  create->SetGUID(iid);
  create->SetSource(const_cast<LPOLESTR>(source ? source : L""));
  create->SetDescription(const_cast<LPOLESTR>(description ? description : L""));
  CComPtr<IErrorInfo> info;
  if (SUCCEEDED(create.QueryInterface(&info))) SetErrorInfo(0, info);
  return hr;
}

HRESULT ReportError(REFCLSID source, REFIID iid, HRESULT hr, const wchar_t* description) {
  LPOLESTR progId = nullptr;
  std::wstring name;
  if (SUCCEEDED(ProgIDFromCLSID(source, &progId)) && progId) {
    name = progId;
    CoTaskMemFree(progId);
  } else {
    // The braced form takes 38 characters and a terminator, 39 in all, so it fits.
    wchar_t text[40];
    StringFromGUID2(source, text, 40);
    name = text;
  }
  return ReportErrorText(name.c_str(), iid, hr, description);
}

// Call it only inside a catch handler: `throw;` with no exception in flight ends the process. The
// bad_alloc handler must precede the std::exception one, its base class, or E_OUTOFMEMORY would
// become E_FAIL.
HRESULT HResultFromCurrentException() {
  try {
    throw;
  } catch (const ComError& e) {
    if (e.ErrorInfo()) SetErrorInfo(0, e.ErrorInfo());
    return e.Error();
  } catch (const std::bad_alloc&) {
    // Reporting allocates too and may throw again when memory is short; the bare code is then the
    // answer.
    try {
      return ReportErrorText(L"", IID_NULL, E_OUTOFMEMORY, L"There is not enough memory to finish the operation.");
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  } catch (const std::exception& e) {
    return ReportErrorText(L"", IID_NULL, E_FAIL, WidenUtf8(e.what()).c_str());
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace platform
