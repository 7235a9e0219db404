/*
 * Keeps the list of legend classes with its heading and two flags, and copies, compares, saves and
 * loads them as one. The setters and list edits act on the members at once and mark the group
 * dirty. Assign and Load gather everything in locals and move it into the members after the last
 * step has succeeded, so a failure halfway leaves the group as it was. Save and Load must name the
 * same fields in the same order, as the stream carries nothing to tell them apart.
 */
#include "host/carto/LegendGroup.h"

#include "host/carto/CartoStreams.h"
#include "host/carto/CartoValues.h"
#include "host/carto/CloneCompare.h"
#include "platform/atl/ComBSTR.h"

namespace hostcarto {

namespace {

constexpr LONG kLegendGroupVersion = 1;
// More classes than any legend holds: a count beyond it is a damaged stream.
constexpr LONG kLegendGroupMaxClasses = 1 << 20;

// Folds a nonzero value into VARIANT_TRUE: a caller's 1 is stored as -1. IsEqual compares flags
// with !=, so two groups set with 1 and -1 would differ without this.
VARIANT_BOOL AsFlag(VARIANT_BOOL value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace

STDMETHODIMP LegendGroup::get_Heading(BSTR* heading) { return GiveText(m_heading, heading); }

STDMETHODIMP LegendGroup::put_Heading(BSTR heading) {
  m_heading = TextOf(heading);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP LegendGroup::get_Visible(VARIANT_BOOL* visible) { return Give(m_visible, visible); }

STDMETHODIMP LegendGroup::put_Visible(VARIANT_BOOL visible) {
  m_visible = AsFlag(visible);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP LegendGroup::get_Editable(VARIANT_BOOL* editable) { return Give(m_editable, editable); }

STDMETHODIMP LegendGroup::put_Editable(VARIANT_BOOL editable) {
  m_editable = AsFlag(editable);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP LegendGroup::get_ClassCount(LONG* count) { return Give(static_cast<LONG>(m_classes.size()), count); }

STDMETHODIMP LegendGroup::get_Class(LONG index, ILegendClass** legendClass) {
  if (!legendClass) return E_POINTER;
  *legendClass = nullptr;
  // With three classes the indexes 0 to 2 pass. The out pointer is already null here, so a refused
  // caller is not left with a stale one.
  if (index < 0 || index >= static_cast<LONG>(m_classes.size()))
    return Error(L"No legend class has that index.", IID_ILegendGroup, E_INVALIDARG);
  // Hands out the stored class with a reference for the caller, not a copy; a change made through
  // it shows in this group.
  return m_classes[static_cast<size_t>(index)].CopyTo(legendClass);
}

STDMETHODIMP LegendGroup::AddClass(ILegendClass* legendClass) {
  // The count is the position behind the last class; InsertClass also makes the null check.
  return InsertClass(static_cast<LONG>(m_classes.size()), legendClass);
}

STDMETHODIMP LegendGroup::InsertClass(LONG index, ILegendClass* legendClass) {
  if (!legendClass) return E_POINTER;
  // Unlike in get_Class, an index equal to the count is valid: with three classes, 3 appends.
  if (index < 0 || index > static_cast<LONG>(m_classes.size()))
    return Error(L"A legend class cannot be inserted at that index.", IID_ILegendGroup, E_INVALIDARG);
  // The vector's smart pointer holds a reference for as long as the class is listed. Duplicates
  // are not looked for, so one class may stand in the list twice.
  m_classes.insert(m_classes.begin() + index, CComPtr<ILegendClass>(legendClass));
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP LegendGroup::RemoveClass(LONG index) {
  if (index < 0 || index >= static_cast<LONG>(m_classes.size()))
    return Error(L"No legend class has that index.", IID_ILegendGroup, E_INVALIDARG);
  // Drops the group's reference, and the classes behind it move down by one index.
  m_classes.erase(m_classes.begin() + index);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP LegendGroup::ClearClasses() {
  // Clearing an empty group is no change. The test has to come before the clear, which would hide
  // whether there was anything to remove.
  if (!m_classes.empty()) m_dirty = true;
  m_classes.clear();
  return S_OK;
}

STDMETHODIMP LegendGroup::Clone(IClone** clone) { return CloneAs(CLSID_LegendGroup, this, clone); }

STDMETHODIMP LegendGroup::Assign(IClone* source) {
  CComQIPtr<ILegendGroup> from(source);
  // Reached for a null source as well as for one that is no legend group.
  if (!from) return E_INVALIDARG;
  CComBSTR heading;
  VARIANT_BOOL visible = VARIANT_TRUE, editable = VARIANT_TRUE;
  LONG count = 0;
  HRESULT hr = from->get_Heading(&heading);
  if (SUCCEEDED(hr)) hr = from->get_Visible(&visible);
  if (SUCCEEDED(hr)) hr = from->get_Editable(&editable);
  if (SUCCEEDED(hr)) hr = from->get_ClassCount(&count);
  std::vector<CComPtr<ILegendClass>> classes;
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    CComPtr<ILegendClass> original;
    CComPtr<IUnknown> copy;
    hr = from->get_Class(i, &original);
    // Each class is copied rather than shared, so that later edits to this group's classes do not
    // reach the source's.
    if (SUCCEEDED(hr)) hr = CopyOf(original, &copy);
    CComQIPtr<ILegendClass> copied(copy);
    // A copy without ILegendClass would otherwise enter the list as a null pointer.
    if (SUCCEEDED(hr) && !copied) hr = E_FAIL;
    if (SUCCEEDED(hr)) classes.push_back(copied);
  }
  if (FAILED(hr)) return hr;
  m_heading = TextOf(heading);
  m_visible = AsFlag(visible);
  m_editable = AsFlag(editable);
  m_classes = std::move(classes);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP LegendGroup::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  CComQIPtr<ILegendGroup> that(other);
  // Null or a foreign object is an answer (not equal), not an error.
  if (!that) return S_OK;
  CComBSTR heading;
  VARIANT_BOOL visible = VARIANT_TRUE, editable = VARIANT_TRUE;
  LONG count = 0;
  HRESULT hr = that->get_Heading(&heading);
  if (SUCCEEDED(hr)) hr = that->get_Visible(&visible);
  if (SUCCEEDED(hr)) hr = that->get_Editable(&editable);
  if (SUCCEEDED(hr)) hr = that->get_ClassCount(&count);
  if (FAILED(hr)) return hr;
  // The counts are compared before the loop, which then may use one index for both lists.
  if (TextOf(heading) != m_heading || AsFlag(visible) != m_visible || AsFlag(editable) != m_editable ||
      count != static_cast<LONG>(m_classes.size()))
    return S_OK;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<ILegendClass> theirs;
    if (FAILED(hr = that->get_Class(i, &theirs))) return hr;
    // Classes are compared pairwise by position, so their order counts.
    if (!SameOrEqual(m_classes[static_cast<size_t>(i)], theirs)) return S_OK;
  }
  *equal = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP LegendGroup::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  return Identical(GetUnknown(), other, identical);
}

STDMETHODIMP LegendGroup::GetClassID(CLSID* clsid) { return Give(CLSID_LegendGroup, clsid); }

STDMETHODIMP LegendGroup::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  CComPtr<IObjectStream> objects;
  HRESULT hr = PutValue(stream, kLegendGroupVersion);
  if (SUCCEEDED(hr)) hr = PutText(stream, m_heading);
  if (SUCCEEDED(hr)) hr = PutValue(stream, m_visible);
  if (SUCCEEDED(hr)) hr = PutValue(stream, m_editable);
  if (SUCCEEDED(hr)) hr = PutValue(stream, static_cast<LONG>(m_classes.size()));
  if (SUCCEEDED(hr)) hr = MakeObjectStream(stream, objects);
  for (const CComPtr<ILegendClass>& legendClass : m_classes) {
    // Must come before the use of objects, which is still null if an earlier step failed.
    if (FAILED(hr)) break;
    hr = objects->SaveObject(PersistableOrNull(legendClass));
  }
  // A save with clearDirty false, such as one to a side copy, leaves the group dirty; so does a
  // failed save.
  if (SUCCEEDED(hr) && clearDirty) m_dirty = false;
  return hr;
}

STDMETHODIMP LegendGroup::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  LONG version = 0, count = 0;
  std::wstring heading;
  VARIANT_BOOL visible = VARIANT_TRUE, editable = VARIANT_TRUE;
  HRESULT hr = TakeValue(stream, &version);
  // Checked before the other fields are read, since their layout depends on it.
  if (SUCCEEDED(hr) && version != kLegendGroupVersion)
    return Error(L"The legend group was saved in an unknown form.", IID_IPersistStream, E_FAIL);
  if (SUCCEEDED(hr)) hr = TakeText(stream, &heading);
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &visible);
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &editable);
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &count);
  // Checked before the loop trusts it: 1048576 classes pass, 1048577 or -1 do not.
  if (SUCCEEDED(hr) && (count < 0 || count > kLegendGroupMaxClasses))
    return Error(L"The legend group's class count is damaged.", IID_IPersistStream, E_FAIL);
  CComPtr<IObjectStream> objects;
  if (SUCCEEDED(hr)) hr = MakeObjectStream(stream, objects);
  std::vector<CComPtr<ILegendClass>> classes;
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    CComPtr<IUnknown> object;
    hr = objects->LoadObject(IID_IUnknown, nullptr, &object);
    CComQIPtr<ILegendClass> legendClass(object);
    // Catches an empty record as well as a foreign object, so a loaded list holds no null.
    if (SUCCEEDED(hr) && !legendClass)
      return Error(L"The legend group holds an object that is no legend class.", IID_IPersistStream, E_FAIL);
    if (SUCCEEDED(hr)) classes.push_back(legendClass);
  }
  if (FAILED(hr)) return hr;
  m_heading = std::move(heading);
  m_visible = AsFlag(visible);
  m_editable = AsFlag(editable);
  m_classes = std::move(classes);
  return S_OK;
}

STDMETHODIMP LegendGroup::GetSizeMax(ULARGE_INTEGER* size) { return SavedSize(this, size); }

}  // namespace hostcarto
