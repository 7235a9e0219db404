#include "host/geodatabase/SelectionSet.h"

#include <algorithm>

#include "host/geodatabase/Cursor.h"
#include "host/geodatabase/ObjectClass.h"
#include "host/geodatabase/Report.h"

namespace hostgeodatabase {

namespace {

constexpr const wchar_t* kSource = L"SelectionSet";

// The object identifiers of another selection set, through its interface.
HRESULT IdsOf(ISelectionSet* set, std::vector<LONG>* oids) {
  CComPtr<IEnumIDs> ids;
  HRESULT hr = set->get_IDs(&ids);
  if (FAILED(hr)) return hr;
  for (LONG id = 0; SUCCEEDED(ids->Next(&id)) && id != -1;) oids->push_back(id);
  return S_OK;
}

}  // namespace

HRESULT SelectionSet::Create(ObjectClass* target, const std::vector<LONG>& oids, ISelectionSet** selection) {
  CComObject<SelectionSet>* created = nullptr;
  HRESULT hr = CComObject<SelectionSet>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  created->m_target = target;
  created->m_targetReference = static_cast<ITable*>(target);
  for (LONG oid : oids) created->Add(oid);
  *selection = created;
  created->AddRef();
  return S_OK;
}

bool SelectionSet::Contains(LONG oid) const { return std::find(m_oids.begin(), m_oids.end(), oid) != m_oids.end(); }

STDMETHODIMP SelectionSet::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_oids.size());
  return S_OK;
}

STDMETHODIMP SelectionSet::get_IDs(IEnumIDs** ids) {
  if (!ids) return E_POINTER;
  return EnumIDs::Create(m_oids, ids);
}

STDMETHODIMP SelectionSet::get_Target(ITable** table) {
  if (!table) return E_POINTER;
  *table = m_target;
  (*table)->AddRef();
  return S_OK;
}

STDMETHODIMP SelectionSet::Add(LONG oid) {
  if (oid < 0) return Report(kSource, IID_ISelectionSet, E_INVALIDARG, L"An object identifier is not negative.");
  if (!Contains(oid)) m_oids.push_back(oid);
  return S_OK;
}

STDMETHODIMP SelectionSet::AddList(LONG count, LONG* oids) {
  if (count > 0 && !oids) return E_POINTER;
  for (LONG i = 0; i < count; ++i) {
    HRESULT hr = Add(oids[i]);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

STDMETHODIMP SelectionSet::RemoveList(LONG count, LONG* oids) {
  if (count > 0 && !oids) return E_POINTER;
  for (LONG i = 0; i < count; ++i) m_oids.erase(std::remove(m_oids.begin(), m_oids.end(), oids[i]), m_oids.end());
  return S_OK;
}

STDMETHODIMP SelectionSet::Search(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) {
  if (!cursor) return E_POINTER;
  *cursor = nullptr;
  std::vector<LONG> selected = m_oids;
  if (filter) {
    std::vector<LONG> matching;
    HRESULT hr = m_target->Collect(filter, &matching);
    if (FAILED(hr)) return hr;
    std::sort(matching.begin(), matching.end());
    std::erase_if(selected, [&](LONG oid) { return !std::binary_search(matching.begin(), matching.end(), oid); });
  }
  return Cursor::Create(m_target, std::move(selected), recycling != VARIANT_FALSE, false, IID_ICursor,
                        reinterpret_cast<void**>(cursor));
}

STDMETHODIMP SelectionSet::Combine(ISelectionSet* other, vexoSelectionResultEnum how, ISelectionSet** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!other) return E_POINTER;
  std::vector<LONG> theirs;
  HRESULT hr = IdsOf(other, &theirs);
  if (FAILED(hr)) return hr;
  auto inTheirs = [&](LONG oid) { return std::find(theirs.begin(), theirs.end(), oid) != theirs.end(); };
  std::vector<LONG> combined;
  switch (how) {
    case vexoSelectionResultNew: combined = theirs; break;
    case vexoSelectionResultAdd:
      combined = m_oids;
      combined.insert(combined.end(), theirs.begin(), theirs.end());
      break;
    case vexoSelectionResultSubtract:
      for (LONG oid : m_oids)
        if (!inTheirs(oid)) combined.push_back(oid);
      break;
    case vexoSelectionResultAnd:
      for (LONG oid : m_oids)
        if (inTheirs(oid)) combined.push_back(oid);
      break;
    case vexoSelectionResultXOR:
      for (LONG oid : m_oids)
        if (!inTheirs(oid)) combined.push_back(oid);
      for (LONG oid : theirs)
        if (!Contains(oid)) combined.push_back(oid);
      break;
    default: return Report(kSource, IID_ISelectionSet, E_INVALIDARG, L"There is no such way to combine selections.");
  }
  return Create(m_target, combined, result);
}

HRESULT EnumIDs::Create(const std::vector<LONG>& oids, IEnumIDs** ids) {
  CComObject<EnumIDs>* created = nullptr;
  HRESULT hr = CComObject<EnumIDs>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  created->m_oids = oids;
  *ids = created;
  created->AddRef();
  return S_OK;
}

STDMETHODIMP EnumIDs::Next(LONG* id) {
  if (!id) return E_POINTER;
  *id = m_next < m_oids.size() ? m_oids[m_next++] : -1;
  return S_OK;
}

STDMETHODIMP EnumIDs::Reset() {
  m_next = 0;
  return S_OK;
}

}  // namespace hostgeodatabase
