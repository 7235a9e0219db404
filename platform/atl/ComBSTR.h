// CComBSTR: an owned automation string. Null and empty stay distinct; Length() of either is 0.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/Bstr.h"

struct ISequentialStream;

class PLATFORM_API CComBSTR {
 public:
  CComBSTR() = default;
  CComBSTR(std::nullptr_t) {}
  CComBSTR(LPCOLESTR text);
  CComBSTR(int length, LPCOLESTR text);
  explicit CComBSTR(int length);
  // Narrow text through the fixed single-byte code page.
  CComBSTR(LPCSTR text);
  CComBSTR(std::wstring_view text);
  CComBSTR(const CComBSTR& other);
  CComBSTR(CComBSTR&& other) noexcept : m_str(std::exchange(other.m_str, nullptr)) {}
  ~CComBSTR();

  CComBSTR& operator=(const CComBSTR& other);
  CComBSTR& operator=(CComBSTR&& other) noexcept;
  CComBSTR& operator=(LPCOLESTR text);
  CComBSTR& operator=(LPCSTR text);

  unsigned int Length() const { return SysStringLen(m_str); }
  unsigned int ByteLength() const { return SysStringByteLen(m_str); }
  operator BSTR() const { return m_str; }
  // The address for an out-argument; whatever was held is freed first.
  BSTR* operator&() {
    Empty();
    return &m_str;
  }
  bool operator!() const { return m_str == nullptr; }
  // Text equality; a null string equals an empty one.
  bool operator==(const CComBSTR& other) const;
  bool operator==(LPCOLESTR text) const;
  bool operator<(const CComBSTR& other) const;

  HRESULT Append(LPCOLESTR text);
  HRESULT Append(LPCOLESTR text, int length);
  HRESULT Append(const CComBSTR& other);
  HRESULT Append(wchar_t c);
  HRESULT AppendBSTR(BSTR text);
  CComBSTR& operator+=(LPCOLESTR text) {
    Append(text);
    return *this;
  }
  CComBSTR& operator+=(const CComBSTR& other) {
    Append(other);
    return *this;
  }

  void Empty();
  void Attach(BSTR text);
  BSTR Detach() { return std::exchange(m_str, nullptr); }
  BSTR Copy() const;
  HRESULT CopyTo(BSTR* out) const;
  HRESULT ToUpper();
  HRESULT ToLower();
  std::wstring_view View() const { return {m_str ? m_str : L"", Length()}; }

  // The stream form of the text (see StreamText.h): count 0 for null, 2 × (n + 1) otherwise.
  HRESULT WriteToStream(ISequentialStream* stream) const;
  HRESULT ReadFromStream(ISequentialStream* stream);

  BSTR m_str = nullptr;
};
