/*
 * Answers a read by converting the caller's default and lets a write do nothing.
 */
#include "tacticalrenderers/framework/RendererSettings.h"

#include "platform/Variant.h"

CComVariant GetSetting(const char*, const char*, const char*, const VARIANT& defaultValue, VARTYPE wanted) {
  CComVariant value;
  HRESULT hr = VariantChangeType(&value, &defaultValue, 0, wanted);
  if (FAILED(hr)) {
    // Empties the variant before the failure code is put in by hand.
    value.Clear();
    value.vt = VT_ERROR;
    value.scode = hr;
  }
  return value;
}

void SaveSetting(const char*, const char*, const char*, const char*) {}
