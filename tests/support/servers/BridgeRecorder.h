// What the recording bridges share: the list of calls they were asked (IBridgeRecording), the layers they
// hold by UID, and the 3D settings recorded for each.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/atl/ComPtr.h"
#include "tests/support/servers/TestServers.h"

namespace testservers {

class BridgeRecorder : public IBridgeRecording {
 public:
  STDMETHOD(get_Calls)(BSTR* calls) override;
  STDMETHOD(ClearCalls)() override;
  STDMETHOD(get_CallCount)(BSTR name, LONG* count) override;
  STDMETHOD(put_GlobeScaleRatio)(double ratio) override;

 protected:
  // The layer's UID (through I3DSettings), "?" when it has none.
  static std::wstring UidOf(IUnknown* layer);
  static std::wstring TextOf(BSTR text) { return text ? std::wstring(text) : std::wstring(); }
  void Record(const std::wstring& call) { m_calls.push_back(call); }

  // The layer operations both bridges answer alike.
  HRESULT Present(BSTR uid, VARIANT_BOOL* present);
  HRESULT Visibility(BSTR uid, VARIANT_BOOL visible);
  HRESULT Clear(BSTR uid);
  HRESULT ClearAll();
  HRESULT Settings(IUnknown* layer);
  HRESULT Lookup(BSTR uid, IUnknown** settings);
  HRESULT Ratio(double* ratio);
  HRESULT Sink(IUnknown* globe);
  HRESULT Unsink();
  // Holds a layer from now on.
  void Hold(IUnknown* layer);

 private:
  std::vector<std::wstring> m_calls;
  std::set<std::wstring> m_present;
  std::map<std::wstring, CComPtr<IUnknown>> m_settings;
  double m_ratio = 0.0;
};

}  // namespace testservers
