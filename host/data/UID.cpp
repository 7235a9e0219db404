/*
 * Holds one class identity as a class identifier, a ProgID or nothing, and resolves a ProgID
 * afresh each time the value is read. Comparing and assigning go through get_Value, so they see
 * the resolved identity, whereas Save writes the stored kind and a saved ProgID stays a ProgID.
 * Setters, Generate and Assign mark the object dirty; Load and a successful Save that asks for it
 * clear the mark.
 */
#include "host/data/UID.h"

#include "host/data/MemoryStream.h"
#include "host/data/ObjectRecord.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/StreamText.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"

namespace hostdata {

namespace {

// The class a text names: "{…}" parsed, a ProgID looked up; false when it names none (yet).
bool ResolveText(BSTR text, CLSID* clsid) {
  return text && SUCCEEDED(platform::ClassIdFromText(text, clsid));
}

// The identity of a UID as a comparable pair: a class identifier when it has or resolves to one, else
// the ProgID text.
struct Identity {
  bool hasClassId = false;
  CLSID clsid = CLSID_NULL;
  CComBSTR text;
};

// Works through the interface alone, so it serves any IUID. A failed read or a value that is not
// text leaves the identity empty, with no class identifier and no text.
Identity IdentityOf(IUID* uid) {
  Identity identity;
  CComVariant value;
  if (FAILED(uid->get_Value(&value)) || value.vt != VT_BSTR) return identity;
  identity.hasClassId = ResolveText(value.bstrVal, &identity.clsid);
  identity.text = value.bstrVal;
  return identity;
}

}  // namespace

// Clears the caller's VARIANT first, so it must come initialised; a UID without a value then
// returns VT_EMPTY. A ProgID that resolves is given as the "{…}" text of its class, one that does
// not as the ProgID itself, so the result can change once the class is registered.
STDMETHODIMP UID::get_Value(VARIANT* value) {
  if (!value) return E_POINTER;
  VariantClear(value);
  if (m_kind == Kind::None) return S_OK;
  CLSID clsid = m_clsid;
  bool known = m_kind == Kind::ClassId || ResolveText(m_progId, &clsid);
  // The braced form takes 38 characters and a terminator, so 40 leaves room.
  wchar_t text[40];
  if (known) StringFromGUID2(clsid, text, 40);
  value->vt = VT_BSTR;
  value->bstrVal = known ? SysAllocString(text) : m_progId.Copy();
  return S_OK;
}

// The first character decides: "{" must begin a valid class identifier, and other text is taken as
// a ProgID without checking that it is registered. The members change only after parsing succeeds,
// so a refused value leaves the old one in place.
STDMETHODIMP UID::put_Value(VARIANT value) {
  if (value.vt != VT_BSTR || SysStringLen(value.bstrVal) == 0)
    return Error(L"A class identity is given as the text of a class identifier or of a ProgID.", IID_IUID, E_INVALIDARG);
  if (value.bstrVal[0] == L'{') {
    CLSID clsid;
    if (FAILED(CLSIDFromString(value.bstrVal, &clsid))) {
      std::wstring message = std::wstring(L"\"") + value.bstrVal + L"\" is not a class identifier.";
      return Error(message.c_str(), IID_IUID, E_INVALIDARG);
    }
    m_kind = Kind::ClassId;
    m_clsid = clsid;
    m_progId.Empty();
  } else {
    m_kind = Kind::ProgId;
    m_clsid = CLSID_NULL;
    m_progId = value.bstrVal;
  }
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP UID::get_SubType(LONG* subType) {
  if (!subType) return E_POINTER;
  *subType = m_subType;
  return S_OK;
}

STDMETHODIMP UID::put_SubType(LONG subType) {
  m_subType = subType;
  m_dirty = true;
  return S_OK;
}

// Sub-types must match before the values are looked at. A ProgID and a class identifier are equal
// when the ProgID resolves to that class; when neither side has a class, the texts are compared
// without regard to case, and a resolved side never equals an unresolved one.
STDMETHODIMP UID::Compare(IUID* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  if (!other) return S_OK;
  LONG otherSubType = 0;
  other->get_SubType(&otherSubType);
  if (otherSubType != m_subType) return S_OK;
  Identity mine = IdentityOf(this);
  Identity theirs = IdentityOf(other);
  bool same;
  if (mine.hasClassId && theirs.hasClassId) same = mine.clsid == theirs.clsid;
  else if (!mine.hasClassId && !theirs.hasClassId) same = lstrcmpiW(mine.text.View().data(), theirs.text.View().data()) == 0;
  else same = false;
  *equal = same ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP UID::Generate() {
  HRESULT hr = CoCreateGuid(&m_clsid);
  if (FAILED(hr)) return hr;
  // The kind changes only after the new identifier has been made, and the ProgID is dropped
  // because the two forms exclude each other. The sub-type is kept.
  m_kind = Kind::ClassId;
  m_progId.Empty();
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP UID::Clone(IClone** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  CComPtr<IClone> created;
  HRESULT hr = CreateInstance(&created);
  // Assign does the copying, so a clone follows its rules; on failure the smart pointer releases
  // the new object and the caller keeps null.
  if (SUCCEEDED(hr)) hr = created->Assign(this);
  if (SUCCEEDED(hr)) *clone = created.Detach();
  return hr;
}

// Copies the value as get_Value presents it, so a source holding a ProgID that resolves gives this
// object the class identifier instead. Value and sub-type are both read before anything is
// written, which also makes assigning an object to itself work.
STDMETHODIMP UID::Assign(IClone* source) {
  CComQIPtr<IUID> other(source);
  if (!other) return Error(L"Only a UID can be assigned to a UID.", IID_IClone, E_INVALIDARG);
  CComVariant value;
  HRESULT hr = other->get_Value(&value);
  if (FAILED(hr)) return hr;
  LONG subType = 0;
  other->get_SubType(&subType);
  if (value.vt == VT_BSTR) {
    hr = put_Value(value);
    if (FAILED(hr)) return hr;
  } else {
    m_kind = Kind::None;
    m_clsid = CLSID_NULL;
    m_progId.Empty();
  }
  m_subType = subType;
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP UID::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  CComQIPtr<IUID> uid(other);
  if (!uid) {
    *equal = VARIANT_FALSE;
    return S_OK;
  }
  return Compare(uid, equal);
}

STDMETHODIMP UID::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = platform::IsSameObject(other, GetUnknown()) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP UID::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_UID;
  return S_OK;
}

// Both answers are success codes, so a caller must compare with S_OK rather than use SUCCEEDED.
STDMETHODIMP UID::IsDirty() { return m_dirty ? S_OK : S_FALSE; }

// Reads the fields into locals in the order Save writes them and sets the members only at the end,
// so a short or foreign stream leaves the object as it was.
STDMETHODIMP UID::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  uint8_t kind = 0;
  HRESULT hr = platform::ReadExact(stream, &kind, 1);
  CLSID clsid = CLSID_NULL;
  CComBSTR progId;
  if (SUCCEEDED(hr) && kind == static_cast<uint8_t>(Kind::ClassId)) hr = ReadGuid(stream, &clsid);
  else if (SUCCEEDED(hr) && kind == static_cast<uint8_t>(Kind::ProgId)) hr = platform::ReadStreamText(stream, &progId);
  else if (SUCCEEDED(hr) && kind != static_cast<uint8_t>(Kind::None)) return Error(L"The stream holds no UID here.", IID_IPersistStream, E_FAIL);
  uint32_t subType = 0;
  if (SUCCEEDED(hr)) hr = ReadU32(stream, &subType);
  if (FAILED(hr)) return Error(L"The stream ends inside a UID.", IID_IPersistStream, hr);
  m_kind = static_cast<Kind>(kind);
  m_clsid = clsid;
  m_progId.Attach(progId.Detach());
  m_subType = static_cast<LONG>(subType);
  m_dirty = false;
  return S_OK;
}

STDMETHODIMP UID::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  // The record is put together in memory and handed over in one write: a class identifier takes 1
  // + 16 + 4 = 21 bytes, a UID without a value 1 + 4 = 5.
  std::vector<uint8_t> bytes;
  bytes.push_back(static_cast<uint8_t>(m_kind));
  if (m_kind == Kind::ClassId) AppendGuid(bytes, m_clsid);
  if (m_kind == Kind::ProgId) platform::AppendStreamText(bytes, m_progId, m_progId.Length(), false);
  AppendU32(bytes, static_cast<uint32_t>(m_subType));
  HRESULT hr = platform::WriteExact(stream, bytes.data(), static_cast<ULONG>(bytes.size()));
  if (SUCCEEDED(hr) && clearDirty) m_dirty = false;
  return hr;
}

STDMETHODIMP UID::GetSizeMax(ULARGE_INTEGER* size) { return MeasureSave(this, size); }

}  // namespace hostdata
