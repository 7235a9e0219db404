/*
 * Implements the graphic and the callback that drawing tests hand to the code under test. Public
 * fields set beforehand choose which interfaces the graphic answers and how Draw ends; counters
 * and the last arguments are read afterwards. When graphic and callback write to the same log, it
 * shows the order of their calls.
 */
#include "tests/core/drawing/TestGraphic.h"

#include "platform/ComRuntime.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"

namespace drawingtest {

STDMETHODIMP TestGraphic::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // IUnknown is answered through the ICachedGraphic base, the same pointer Identity gives, so
  // comparing identities works although IUnknown is inherited more than once.
  if (iid == IID_IUnknown || iid == IID_ICachedGraphic) *object = static_cast<ICachedGraphic*>(this);
  else if (iid == IID_IFEGraphic && !uid.empty()) *object = static_cast<IFEGraphic*>(this);
  else if (iid == IID_IFeatureGraphic && answersFeatureGraphic) *object = static_cast<IFeatureGraphic*>(this);
  else return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

STDMETHODIMP TestGraphic::QueryBounds(IDisplay*, IEnvelope** bounds) {
  ++boundsCalls;
  if (!bounds || !*bounds) return E_POINTER;
  if (emptyBounds) return (*bounds)->SetEmpty();
  return (*bounds)->PutCoords(m_bounds[0], m_bounds[1], m_bounds[2], m_bounds[3]);
}

STDMETHODIMP TestGraphic::Draw(IDisplay* display, ITrackCancel* trackCancel) {
  // Counting and logging come before the failure modes, so a Draw that fails or raises is still
  // recorded.
  ++drawCalls;
  lastTrackCancel = trackCancel;
  if (log) log->push_back("draw");
  if (drawMode == DrawMode::Raise) platform::ThrowComError(E_UNEXPECTED);
  if (drawMode == DrawMode::Fail) return E_FAIL;
  // Without a display the call counts as a successful draw, and no host objects are needed.
  if (!display) return S_OK;
  CComPtr<IEnvelope> rectangle;
  CComPtr<ISimpleFillSymbol> fill;
  CComPtr<IColor> red;
  platform::ThrowIfFailed(platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&rectangle)));
  platform::ThrowIfFailed(
      platform::CreateAndRun(CLSID_SimpleFillSymbol, IID_ISimpleFillSymbol, reinterpret_cast<void**>(&fill)));
  platform::ThrowIfFailed(platform::CreateAndRun(CLSID_RgbColor, IID_IColor, reinterpret_cast<void**>(&red)));
  red->put_RGB(RGB(255, 0, 0));
  fill->put_Color(red);
  fill->put_Outline(nullptr);
  rectangle->PutCoords(m_bounds[0], m_bounds[1], m_bounds[2], m_bounds[3]);
  CComQIPtr<ISymbol> symbol(fill);
  display->SetSymbol(symbol);
  return display->DrawRectangle(rectangle);
}

STDMETHODIMP TestGraphic::get_Name(BSTR* out) {
  if (!out) return E_POINTER;
  *out = name.empty() ? nullptr : SysAllocString(name.c_str());
  return S_OK;
}

STDMETHODIMP TestGraphic::get_UID(BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocString(uid.c_str());
  return S_OK;
}

STDMETHODIMP TestCallBack::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_ICallBack) {
    *object = static_cast<ICallBack*>(this);
    // No reference is added, since AddRef and Release return fixed numbers and the test owns the
    // callback.
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP TestCallBack::AfterDrawGraphic(IDisplay* display, ICachedGraphic*) {
  lastDisplay = display;
  m_log->push_back("after");
  return m_result;
}

STDMETHODIMP TestCallBack::BeforeDrawGraphic(IDisplay* display, ICachedGraphic*, VARIANT_BOOL* cancel) {
  lastDisplay = display;
  m_log->push_back("before");
  // The flag is written even when the answer is a failure code.
  if (cancel) *cancel = m_cancelValue;
  return m_result;
}

}  // namespace drawingtest
