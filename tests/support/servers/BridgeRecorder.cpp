/*
 * Answers bridge calls from memory and logs them as lines of text, the method's name first and
 * then its arguments. Derived bridges forward their interface methods to the protected operations,
 * which log before checking their arguments, so refused calls show too. Presence and recorded
 * settings are kept apart, both keyed by the layer's UID.
 */
#include "tests/support/servers/BridgeRecorder.h"

#include "platform/atl/ComBSTR.h"
#include "typelib/LayerInterfaces.h"

namespace testservers {

STDMETHODIMP BridgeRecorder::get_Calls(BSTR* calls) {
  if (!calls) return E_POINTER;
  std::wstring text;
  for (const std::wstring& call : m_calls) text += call + L"\n";
  *calls = SysAllocString(text.c_str());
  return S_OK;
}

STDMETHODIMP BridgeRecorder::ClearCalls() {
  m_calls.clear();
  return S_OK;
}

// Compares the whole first word, so "ClearLayer abc" counts for ClearLayer while "ClearAllLayers"
// does not.
STDMETHODIMP BridgeRecorder::get_CallCount(BSTR name, LONG* count) {
  if (!count) return E_POINTER;
  const std::wstring wanted = TextOf(name);
  *count = 0;
  for (const std::wstring& call : m_calls)
    if (call.substr(0, call.find(L' ')) == wanted) ++*count;
  return S_OK;
}

STDMETHODIMP BridgeRecorder::put_GlobeScaleRatio(double ratio) {
  m_ratio = ratio;
  return S_OK;
}

std::wstring BridgeRecorder::UidOf(IUnknown* layer) {
  CComQIPtr<I3DSettings> settings(layer);
  CComBSTR uid;
  if (!settings || FAILED(settings->get_UID(&uid)) || !uid) return L"?";
  return static_cast<BSTR>(uid);
}

HRESULT BridgeRecorder::Present(BSTR uid, VARIANT_BOOL* present) {
  Record(L"GetLayerPresent " + TextOf(uid));
  if (!present) return E_POINTER;
  *present = m_present.count(TextOf(uid)) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT BridgeRecorder::Visibility(BSTR uid, VARIANT_BOOL visible) {
  // VARIANT_TRUE is -1, so showing layer abc is logged as "ToggleLayerVisibility abc -1".
  Record(L"ToggleLayerVisibility " + TextOf(uid) + L" " + std::to_wstring(visible));
  return TextOf(uid).empty() ? E_FAIL : S_OK;
}

HRESULT BridgeRecorder::Clear(BSTR uid) {
  Record(L"ClearLayer " + TextOf(uid));
  // Only the presence goes; the recorded settings stay for Lookup until ClearAll.
  m_present.erase(TextOf(uid));
  return S_OK;
}

HRESULT BridgeRecorder::ClearAll() {
  Record(L"ClearAllLayers");
  m_present.clear();
  // The layers go too, so that a test can let them go before the program ends.
  m_settings.clear();
  return S_OK;
}

HRESULT BridgeRecorder::Settings(IUnknown* layer) {
  const std::wstring uid = UidOf(layer);
  Record(L"UpdateLayerSettings " + uid);
  // The map holds a reference to the layer itself, not a copy of its settings, and replaces an
  // earlier one of the same UID.
  m_settings[uid] = layer;
  return S_OK;
}

HRESULT BridgeRecorder::Lookup(BSTR uid, IUnknown** settings) {
  Record(L"LookupLayerSettings " + TextOf(uid));
  if (!settings) return E_POINTER;
  auto found = m_settings.find(TextOf(uid));
  *settings = nullptr;
  // An unknown UID is not an error: the caller gets S_OK and null.
  return found == m_settings.end() ? S_OK : found->second.CopyTo(settings);
}

HRESULT BridgeRecorder::Ratio(double* ratio) {
  Record(L"GetGlobeScaleRatio");
  if (!ratio) return E_POINTER;
  *ratio = m_ratio;
  return S_OK;
}

HRESULT BridgeRecorder::Sink(IUnknown* globe) {
  Record(globe ? L"SinkGlobeEvents" : L"SinkGlobeEvents none");
  return S_OK;
}

HRESULT BridgeRecorder::Unsink() {
  Record(L"UnSinkGlobeEvents");
  return S_OK;
}

void BridgeRecorder::Hold(IUnknown* layer) {
  const std::wstring uid = UidOf(layer);
  m_present.insert(uid);
  m_settings[uid] = layer;
}

}  // namespace testservers
