/*
 * Makes host UIDs from text, with a class identifier turned into text first, and draws a cursor's
 * features one by one.
 */
#include "tacticalrenderers/framework/RendererIdentity.h"

#include "host/data/DataInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "tacticalrenderers/framework/HostObjects.h"

HRESULT HandOutUid(const wchar_t* value, IUID** out) {
  if (!out) return E_POINTER;
  return platform::ComInvoke([&] {
    CComPtr<IUID> uid = NewObject<IUID>(CLSID_UID);
    HRESULT hr = uid->put_Value(CComVariant(value));
    if (FAILED(hr)) return hr;
    // Released only once the new UID has its value, so a failure leaves the caller's pointer as it
    // was.
    if (*out) (*out)->Release();
    *out = uid.Detach();
    return S_OK;
  });
}

HRESULT HandOutClassUid(REFCLSID clsid, IUID** out) {
  // The braced form takes 38 characters and a closing null.
  wchar_t text[40] = {};
  StringFromGUID2(clsid, text, 40);
  return HandOutUid(text, out);
}

HRESULT RenderEveryFeature(ICacheRenderer* renderer, IDisplay* display, IFeatureCursor* cursor,
                           IDisplayList* displayList) {
  if (!cursor) return S_OK;
  for (;;) {
    CComPtr<IFeature> feature;
    if (cursor->NextFeature(&feature) != S_OK || !feature) break;
    renderer->RenderFeature(display, feature, displayList);
  }
  return S_OK;
}
