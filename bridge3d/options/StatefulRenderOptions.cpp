#include "bridge3d/options/StatefulRenderOptions.h"

#include "bridge3d/options/OptionStream.h"
#include "host/display/DisplayClassIds.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

constexpr wchar_t kOptionsSource[] = L"./StatefulRenderOptions";
constexpr ULONG kStreamBytes = 4 * 4 + 1 + 4;
constexpr LONG kHighestPointMode = 2;

HRESULT GiveSwitch(bool value, VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// A switch the variant form gives: on only for VT_BOOL -1.
bool SwitchOf(const VARIANT& item) { return item.vt == VT_BOOL && item.boolVal == VARIANT_TRUE; }
// A number the variant form gives: a VT_I2 widened with its sign, -1 for any other type.
LONG NumberOf(const VARIANT& item) { return item.vt == VT_I2 ? static_cast<LONG>(item.iVal) : -1; }

}  // namespace

STDMETHODIMP StatefulRenderOptions::get_OutlineColor(IRgbColor** outlineColor) {
  if (!outlineColor) return E_POINTER;
  *outlineColor = nullptr;
  CComPtr<IRgbColor> colour;
  HRESULT hr = platform::CreateAndRun(CLSID_RgbColor, IID_IRgbColor, reinterpret_cast<void**>(&colour));
  if (FAILED(hr)) return hr;
  const LONG rgb = (m_Red & 0xFF) | (m_Green & 0xFF) << 8 | (m_Blue & 0xFF) << 16;
  hr = colour->put_RGB(rgb);
  if (SUCCEEDED(hr)) hr = colour->put_Transparency(m_Alpha);
  if (SUCCEEDED(hr)) *outlineColor = colour.Detach();
  return hr;
}

STDMETHODIMP StatefulRenderOptions::put_OutlineColor(IRgbColor* outlineColor) {
  if (!outlineColor) return E_FAIL;
  outlineColor->get_Red(&m_Red);
  outlineColor->get_Green(&m_Green);
  outlineColor->get_Blue(&m_Blue);
  outlineColor->get_Transparency(&m_Alpha);
  m_IsDirty = true;
  return S_OK;
}

#define QUOL_OPTION_SWITCH(Name)                                                                      \
  STDMETHODIMP StatefulRenderOptions::get_##Name(VARIANT_BOOL* enable) { return GiveSwitch(m_##Name, enable); } \
  STDMETHODIMP StatefulRenderOptions::put_##Name(VARIANT_BOOL enable) {                                \
    m_##Name = enable == VARIANT_TRUE;                                                                 \
    m_IsDirty = true;                                                                                  \
    return S_OK;                                                                                       \
  }

QUOL_OPTION_SWITCH(EnableGraphicExtrusion)
QUOL_OPTION_SWITCH(EnableFlatText)
QUOL_OPTION_SWITCH(EnableFlatTextExtrusion)
QUOL_OPTION_SWITCH(EnableParametricOutlineColor)

STDMETHODIMP StatefulRenderOptions::get_PointMode(LONG* pointMode) {
  if (!pointMode) return E_POINTER;
  *pointMode = m_PointMode;
  return S_OK;
}

STDMETHODIMP StatefulRenderOptions::put_PointMode(LONG pointMode) {
  if (pointMode < 0 || pointMode > kHighestPointMode) {
    Logger::Warning(L"Ignoring out-of-range value for PointMode...");
    return E_FAIL;
  }
  m_PointMode = pointMode;
  m_IsDirty = true;
  return S_OK;
}

// --- IPersistVariant --------------------------------------------------------------------------------------

STDMETHODIMP StatefulRenderOptions::get_ID(IUID** id) {
  if (!id) return E_POINTER;
  *id = nullptr;
  return ClassUid(CLSID_StatefulRenderOptions, kOptionsSource, __LINE__, id);
}

STDMETHODIMP StatefulRenderOptions::Save(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return TracedPersistence(L"Save", kOptionsSource, __LINE__, [&]() -> HRESULT {
    OptionItems out(stream, kOptionsSource);
    for (LONG number : {m_PointMode, m_Red, m_Green, m_Blue, static_cast<LONG>(m_Alpha)})
      out.Write(CComVariant(static_cast<SHORT>(number)), __LINE__);
    for (bool on : {m_EnableGraphicExtrusion, m_EnableFlatText, m_EnableFlatTextExtrusion, m_EnableParametricOutlineColor})
      out.Write(CComVariant(on), __LINE__);
    return out.Result();
  });
}

STDMETHODIMP StatefulRenderOptions::Load(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return TracedPersistence(L"Load", kOptionsSource, __LINE__, [&] { return LoadItems(stream); });
}

HRESULT StatefulRenderOptions::LoadItems(IVariantStream* stream) {
  OptionItems in(stream, kOptionsSource);
  CComVariant items[9];
  for (CComVariant& item : items) in.Read(&item, __LINE__);
  if (FAILED(in.Result())) return in.Result();
  m_PointMode = NumberOf(items[0]);
  m_Red = NumberOf(items[1]);
  m_Green = NumberOf(items[2]);
  m_Blue = NumberOf(items[3]);
  m_Alpha = static_cast<BYTE>(NumberOf(items[4]) & 0xFF);
  m_EnableGraphicExtrusion = SwitchOf(items[5]);
  m_EnableFlatText = SwitchOf(items[6]);
  m_EnableFlatTextExtrusion = SwitchOf(items[7]);
  m_EnableParametricOutlineColor = SwitchOf(items[8]);
  return S_OK;
}

// --- IPersistStream ---------------------------------------------------------------------------------------

STDMETHODIMP StatefulRenderOptions::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_StatefulRenderOptions;
  return S_OK;
}

STDMETHODIMP StatefulRenderOptions::IsDirty() { return m_IsDirty ? S_OK : S_FALSE; }

STDMETHODIMP StatefulRenderOptions::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  return TracedPersistence(L"Save", kOptionsSource, __LINE__, [&]() -> HRESULT {
    OptionStream out(stream, kOptionsSource);
    for (LONG number : {m_PointMode, m_Red, m_Green, m_Blue}) out.Write(number, __LINE__);
    out.Write(m_Alpha, __LINE__);
    for (bool on : {m_EnableGraphicExtrusion, m_EnableFlatText, m_EnableFlatTextExtrusion, m_EnableParametricOutlineColor})
      out.Write(static_cast<BYTE>(on ? 1 : 0), __LINE__);
    if (SUCCEEDED(out.Result()) && clearDirty == TRUE) m_IsDirty = false;
    return out.Result();
  });
}

STDMETHODIMP StatefulRenderOptions::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return TracedPersistence(L"Load", kOptionsSource, __LINE__, [&] { return LoadStream(stream); });
}

HRESULT StatefulRenderOptions::LoadStream(IStream* stream) {
  OptionStream in(stream, kOptionsSource);
  LONG numbers[4] = {};
  BYTE alpha = 0;
  BYTE switches[4] = {};
  for (LONG& number : numbers) in.Read(&number, __LINE__);
  in.Read(&alpha, __LINE__);
  for (BYTE& on : switches) in.Read(&on, __LINE__);
  if (FAILED(in.Result())) return in.Result();
  m_PointMode = numbers[0];
  m_Red = numbers[1];
  m_Green = numbers[2];
  m_Blue = numbers[3];
  m_Alpha = alpha;
  m_EnableGraphicExtrusion = switches[0] != 0;
  m_EnableFlatText = switches[1] != 0;
  m_EnableFlatTextExtrusion = switches[2] != 0;
  m_EnableParametricOutlineColor = switches[3] != 0;
  return S_OK;
}

STDMETHODIMP StatefulRenderOptions::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  return TracedPersistence(L"GetSizeMax", kOptionsSource, __LINE__, [&]() -> HRESULT {
    size->QuadPart = kStreamBytes;
    return S_OK;
  });
}

}  // namespace quolddd
