// The ILineProperties of the line symbols that have them: a sideways offset in points (positive: to the right
// of the line's direction) and a template (null: none). `Derived` is told of every change (LinePropertiesChanged).
#pragma once

#include "host/display/SymbolInterfaces.h"
#include "host/display/SymbolValues.h"

namespace hostdisplay {

template <class Derived>
class LinePropertiesBase : public ILineProperties {
 public:
  STDMETHOD(get_Offset)(double* offset) override { return GetValue(m_offset, offset); }
  STDMETHOD(put_Offset)(double offset) override {
    if (!IsNumber(offset)) return E_INVALIDARG;
    m_offset = offset;
    static_cast<Derived*>(this)->LinePropertiesChanged();
    return S_OK;
  }
  STDMETHOD(get_Template)(ITemplate** pattern) override { return GetStored(m_template, pattern); }
  STDMETHOD(putref_Template)(ITemplate* pattern) override {
    m_template = pattern;
    static_cast<Derived*>(this)->LinePropertiesChanged();
    return S_OK;
  }

 protected:
  CComPtr<ITemplate> m_template;
  double m_offset = 0;
};

}  // namespace hostdisplay
