// CComVariant: a VARIANT that owns its content.
#pragma once

#include <utility>

#include "platform/Variant.h"

struct IUnknown;
struct IDispatch;

class PLATFORM_API CComVariant : public VARIANT {
 public:
  CComVariant() { VariantInit(this); }
  CComVariant(const VARIANT& other);
  CComVariant(const CComVariant& other);
  CComVariant(CComVariant&& other) noexcept;
  CComVariant(LPCOLESTR text);
  CComVariant(LPCSTR text);
  CComVariant(bool value);
  CComVariant(int value, VARTYPE type = VT_I4);
  CComVariant(SHORT value);
  CComVariant(BYTE value);
  CComVariant(FLOAT value);
  CComVariant(DOUBLE value, VARTYPE type = VT_R8);
  CComVariant(LONGLONG value);
  CComVariant(IUnknown* value);
  CComVariant(IDispatch* value);
  ~CComVariant() { VariantClear(this); }

  CComVariant& operator=(const CComVariant& other);
  CComVariant& operator=(const VARIANT& other);
  CComVariant& operator=(CComVariant&& other) noexcept;

  // Same type and equal value; interfaces compare by pointer, texts by content.
  bool operator==(const VARIANT& other) const;
  bool operator!=(const VARIANT& other) const { return !(*this == other); }
  // Two of these compare as variants (without it, C++20's reversed comparison leaves the choice ambiguous).
  bool operator==(const CComVariant& other) const { return *this == static_cast<const VARIANT&>(other); }

  HRESULT Clear() { return VariantClear(this); }
  HRESULT Copy(const VARIANT* src) { return VariantCopy(this, src); }
  HRESULT CopyTo(VARIANT* dest) const;
  HRESULT Attach(VARIANT* src);
  HRESULT Detach(VARIANT* dest);
  HRESULT ChangeType(VARTYPE type, const VARIANT* src = nullptr);
};
