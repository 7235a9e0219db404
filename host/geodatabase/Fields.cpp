/*
 * Keeps an ordered list of fields in two vectors that run in step: m_fields owns the references,
 * and m_own holds a plain pointer to the same object where it is this library's Field, else null.
 * Create and AddField fill both, so a position in one is valid in the other. IndexOf serves both
 * lookups, and AddField reaches it through FindField to refuse a name already taken.
 */
#include "host/geodatabase/Fields.h"

#include <algorithm>

#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"

namespace hostgeodatabase {

HRESULT Fields::Create(std::vector<CComPtr<IField>> fields, IFields** created) {
  CComObject<Fields>* object = nullptr;
  HRESULT hr = CComObject<Fields>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  // The casts come before the move below, which empties the argument. Names are not compared here
  // as AddField compares them.
  for (const auto& field : fields) object->m_own.push_back(dynamic_cast<const Field*>(field.p));
  object->m_fields = std::move(fields);
  *created = object;
  // CreateInstance hands over an object with no references; this one is the caller's.
  object->AddRef();
  return S_OK;
}

STDMETHODIMP Fields::get_FieldCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_fields.size());
  return S_OK;
}

STDMETHODIMP Fields::get_Field(LONG index, IField** field) {
  if (!field) return E_POINTER;
  *field = nullptr;
  if (index < 0 || static_cast<size_t>(index) >= m_fields.size())
    return Error(L"There is no field at that index.", IID_IFields, E_INVALIDARG);
  return m_fields[size_t(index)].CopyTo(field);
}

LONG Fields::IndexOf(BSTR wanted, bool byAlias) const {
  const wchar_t* text = wanted ? wanted : L"";
  for (size_t i = 0; i < m_fields.size(); ++i) {
    CComBSTR candidate;
    const wchar_t* given = nullptr;
    if (const Field* own = m_own[i]) {
      given = byAlias ? own->AliasText() : own->NameText();
    } else {
      if (byAlias) m_fields[i]->get_AliasName(&candidate);
      else m_fields[i]->get_Name(&candidate);
      given = candidate.View().data();
    }
    // The first match wins, so of two fields with the same alias the lower position is found.
    if (lstrcmpiW(given, text) == 0) return static_cast<LONG>(i);
  }
  return -1;
}

STDMETHODIMP Fields::FindField(BSTR name, LONG* index) {
  if (!index) return E_POINTER;
  *index = IndexOf(name, false);
  return S_OK;
}

STDMETHODIMP Fields::FindFieldByAliasName(BSTR alias, LONG* index) {
  if (!index) return E_POINTER;
  *index = IndexOf(alias, true);
  return S_OK;
}

STDMETHODIMP Fields::AddField(IField* field) {
  if (!field) return E_POINTER;
  CComBSTR name;
  field->get_Name(&name);
  LONG existing = -1;
  FindField(name, &existing);
  if (name.Length() == 0 || existing >= 0)
    return Error(L"A field needs a name that no other field of the collection has.", IID_IFieldsEdit, E_INVALIDARG);
  m_fields.emplace_back(field);
  m_own.push_back(dynamic_cast<const Field*>(field));
  m_stamp = platform::NewStateStamp();
  return S_OK;
}

STDMETHODIMP Fields::get_StateStamp(ULONGLONG* stamp) {
  if (!stamp) return E_POINTER;
  // A rename takes a stamp greater than any before, so the greatest stamp moves with every change.
  ULONGLONG greatest = m_stamp;
  // With m_stamp 12 and fields at 9 and 15 the answer is 15. A null entry returns before *stamp is
  // written.
  for (const Field* own : m_own) {
    if (!own) return E_NOTIMPL;
    greatest = std::max(greatest, own->NamesStamp());
  }
  *stamp = greatest;
  return S_OK;
}

}  // namespace hostgeodatabase
