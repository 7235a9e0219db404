// IDispatch without type information, for the dispatch faces whose Invoke a class writes itself.
#pragma once

#include "platform/Automation.h"

template <class Itf>
class TypelessDispatch : public Itf {
 public:
  STDMETHOD(GetTypeInfoCount)(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    return DISP_E_BADINDEX;
  }
};
