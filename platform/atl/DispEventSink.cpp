/*
 * Receives events as an IDispatch and routes them to the owner's handlers through the bound sink
 * map. It offers no type information or name lookup.
 */
#include "platform/atl/DispEventImpl.h"

namespace platform {

HRESULT DispEventSink::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IDispatch && iid != m_iid) return E_NOINTERFACE;
  *object = static_cast<IDispatch*>(this);
  // No AddRef is needed, since the count is a constant 1.
  return S_OK;
}

HRESULT DispEventSink::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT DispEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT DispEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT DispEventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  if (!m_owner || !m_map) return S_OK;
  for (const SinkMapEntry* entry = m_map; entry->handler; ++entry) {
    // One map serves all sinks of the owner's class, so source id and interface must match too;
    // the first match wins.
    if (entry->sourceId == m_sourceId && *entry->iid == m_iid && entry->dispid == dispid)
      return entry->handler(m_owner, params);
  }
  return S_OK;
}

}  // namespace platform
