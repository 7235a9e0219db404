/*
 * Lets a renderer build into a list while a gate decides which graphics get there. Make keeps the
 * target list under two interfaces, one for the list itself and one for finding graphics by
 * feature, and each call is passed to the one that declares it. Only Add makes a choice; the
 * wrapper stores no graphics, so counts, bounds and searches tell of what the target holds.
 */
#include "apps/quolmap/census/GatedDisplayList.h"

#include <utility>

namespace quolmap {

// The interface for finding graphics is asked for first, so a null list, too, ends in a null
// result and no half-filled wrapper is made.
CComPtr<IDisplayList> GatedDisplayList::Make(IDisplayList* list, Gate admits) {
  CComQIPtr<IFeatureGraphicSet> set(list);
  CComObject<GatedDisplayList>* made = nullptr;
  if (!set || FAILED(CComObject<GatedDisplayList>::CreateInstance(&made))) return {};
  CComPtr<IDisplayList> held(static_cast<IDisplayList*>(made));
  made->m_list = list;
  made->m_set = set;
  made->m_admits = std::move(admits);
  return held;
}

STDMETHODIMP GatedDisplayList::Add(ICachedGraphic* graphic) {
  // A graphic turned away still returns S_OK, so the renderer goes on as if it had been added. A
  // null graphic skips the gate, which then need not check for it, and the target list gives the
  // answer.
  return !graphic || m_admits(graphic) ? m_list->Add(graphic) : S_OK;
}

STDMETHODIMP GatedDisplayList::get_Count(LONG* count) { return m_list->get_Count(count); }

STDMETHODIMP GatedDisplayList::Draw(IDisplay* display, ITrackCancel* trackCancel, IEnvelope* visibleExtent) {
  return m_list->Draw(display, trackCancel, visibleExtent);
}

STDMETHODIMP GatedDisplayList::Refresh(IDisplay* display, IEnvelope* extent) { return m_list->Refresh(display, extent); }
STDMETHODIMP GatedDisplayList::Remove(ICachedGraphic* graphic) { return m_list->Remove(graphic); }
STDMETHODIMP GatedDisplayList::RemoveAll() { return m_list->RemoveAll(); }

STDMETHODIMP GatedDisplayList::Locate(IPoint* point, double tolerance, ISet** graphics) {
  return m_list->Locate(point, tolerance, graphics);
}

STDMETHODIMP GatedDisplayList::get_CallBack(ICallBack** callBack) { return m_list->get_CallBack(callBack); }
STDMETHODIMP GatedDisplayList::putref_CallBack(ICallBack* callBack) { return m_list->putref_CallBack(callBack); }

STDMETHODIMP GatedDisplayList::QueryBounds(IDisplay* display, IEnvelope** bounds) {
  return m_list->QueryBounds(display, bounds);
}

STDMETHODIMP GatedDisplayList::get_Rotation(double* rotation) { return m_list->get_Rotation(rotation); }
STDMETHODIMP GatedDisplayList::put_Rotation(double rotation) { return m_list->put_Rotation(rotation); }

STDMETHODIMP GatedDisplayList::Find(VARIANT key, IFeatureGraphic** graphic) { return m_set->Find(key, graphic); }
// Refresh and Remove exist twice: by extent or graphic they go to m_list, by feature key to m_set.
STDMETHODIMP GatedDisplayList::Refresh(IDisplay* display, VARIANT key) { return m_set->Refresh(display, key); }
STDMETHODIMP GatedDisplayList::Remove(VARIANT key) { return m_set->Remove(key); }
STDMETHODIMP GatedDisplayList::get_FindEnabled(VARIANT_BOOL* findEnabled) { return m_set->get_FindEnabled(findEnabled); }
STDMETHODIMP GatedDisplayList::put_FindEnabled(VARIANT_BOOL findEnabled) { return m_set->put_FindEnabled(findEnabled); }
STDMETHODIMP GatedDisplayList::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  return m_set->putref_FieldNameSet(fieldNameSet);
}

}  // namespace quolmap
