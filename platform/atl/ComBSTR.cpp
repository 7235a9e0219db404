/*
 * Manages one owned BSTR in m_str, which may be null. Constructors and copying assignments
 * allocate their own string, while Attach and move assignment take over an existing one. Copy
 * assignment and Append build the new string before freeing the old, so the source may overlap it.
 * Lengths come from the BSTR itself rather than from a terminator, and case changes work in place.
 */
#include "platform/atl/ComBSTR.h"

#include <cstring>
#include <memory>
#include <cwchar>
#include <string>

#include "platform/Kernel.h"
#include "platform/StreamText.h"

CComBSTR::CComBSTR(LPCOLESTR text) : m_str(SysAllocString(text)) {}
CComBSTR::CComBSTR(int length, LPCOLESTR text) : m_str(SysAllocStringLen(text, static_cast<UINT>(length))) {}
CComBSTR::CComBSTR(int length) : m_str(SysAllocStringLen(nullptr, static_cast<UINT>(length))) {}
CComBSTR::CComBSTR(LPCSTR text) {
  if (!text) return;
  std::wstring wide = platform::WidenAnsi(text);
  m_str = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}
// The explicit length keeps embedded zero characters, which the plain pointer constructor would
// stop at.
CComBSTR::CComBSTR(std::wstring_view text) : m_str(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
CComBSTR::CComBSTR(const CComBSTR& other) : m_str(other.Copy()) {}
CComBSTR::~CComBSTR() { SysFreeString(m_str); }

CComBSTR& CComBSTR::operator=(const CComBSTR& other) {
  if (this != std::addressof(other)) {
    BSTR copy = other.Copy();
    SysFreeString(m_str);
    m_str = copy;
  }
  return *this;
}

CComBSTR& CComBSTR::operator=(CComBSTR&& other) noexcept {
  // The class overloads operator&, which empties the string, so a plain &other would free the text
  // about to be moved.
  if (this != std::addressof(other)) {
    SysFreeString(m_str);
    m_str = std::exchange(other.m_str, nullptr);
  }
  return *this;
}

CComBSTR& CComBSTR::operator=(LPCOLESTR text) {
  if (text != m_str) {
    BSTR copy = SysAllocString(text);
    SysFreeString(m_str);
    m_str = copy;
  }
  return *this;
}

CComBSTR& CComBSTR::operator=(LPCSTR text) { return *this = CComBSTR(text); }

bool CComBSTR::operator==(const CComBSTR& other) const { return VarBstrCmp(m_str, other.m_str, 0, 0) == VARCMP_EQ; }

bool CComBSTR::operator==(LPCOLESTR text) const {
  // Here text ends at its first zero, so a string with an embedded zero never matches. Testing n
  // first keeps a null m_str away from wmemcmp.
  size_t n = text ? std::wcslen(text) : 0;
  return n == Length() && (n == 0 || std::wmemcmp(m_str, text, n) == 0);
}

bool CComBSTR::operator<(const CComBSTR& other) const { return VarBstrCmp(m_str, other.m_str, 0, 0) == VARCMP_LT; }

HRESULT CComBSTR::Append(LPCOLESTR text, int length) {
  if (length < 0) return E_INVALIDARG;
  // Appending nothing to a null string goes on to allocate, turning null into empty.
  if (length == 0 && m_str) return S_OK;
  UINT old = Length();
  BSTR joined = SysAllocStringLen(nullptr, old + static_cast<UINT>(length));
  // On failure the old text is still intact.
  if (!joined) return E_OUTOFMEMORY;
  if (old) std::wmemcpy(joined, m_str, old);
  if (length) std::wmemcpy(joined + old, text, static_cast<size_t>(length));
  SysFreeString(m_str);
  m_str = joined;
  return S_OK;
}

HRESULT CComBSTR::Append(LPCOLESTR text) { return text ? Append(text, static_cast<int>(std::wcslen(text))) : S_OK; }
HRESULT CComBSTR::Append(const CComBSTR& other) { return Append(other.m_str, static_cast<int>(other.Length())); }
HRESULT CComBSTR::Append(wchar_t c) { return Append(&c, 1); }
HRESULT CComBSTR::AppendBSTR(BSTR text) { return Append(text, static_cast<int>(SysStringLen(text))); }

void CComBSTR::Empty() {
  SysFreeString(m_str);
  m_str = nullptr;
}

void CComBSTR::Attach(BSTR text) {
  // Attaching the string already held must not free it.
  if (text == m_str) return;
  SysFreeString(m_str);
  m_str = text;
}

BSTR CComBSTR::Copy() const { return m_str ? SysAllocStringLen(m_str, Length()) : nullptr; }

HRESULT CComBSTR::CopyTo(BSTR* out) const {
  if (!out) return E_POINTER;
  *out = Copy();
  // A null result is a failure only if there was text to copy.
  return (m_str && !*out) ? E_OUTOFMEMORY : S_OK;
}

HRESULT CComBSTR::ToUpper() {
  if (m_str) CharUpperBuffW(m_str, Length());
  return S_OK;
}

HRESULT CComBSTR::ToLower() {
  if (m_str)
    for (UINT i = 0; i < Length(); ++i) m_str[i] = platform::ToLower(m_str[i]);
  return S_OK;
}

HRESULT CComBSTR::WriteToStream(ISequentialStream* stream) const { return platform::WriteStreamText(stream, m_str); }

HRESULT CComBSTR::ReadFromStream(ISequentialStream* stream) {
  BSTR text = nullptr;
  HRESULT hr = platform::ReadStreamText(stream, &text);
  // A failed read leaves the current string untouched; a successful one hands ownership of the new
  // string to Attach.
  if (FAILED(hr)) return hr;
  Attach(text);
  return S_OK;
}
