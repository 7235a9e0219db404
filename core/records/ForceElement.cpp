/*
 * Builds one symbol record around a host property set and carries it to and from XML. The
 * constructor takes a number from the shared counter and FinalConstruct then fills the property
 * set, so later calls work on a ready object. Each setter stores first and notifies second, so a
 * listener that reads back sees the new value. Serialize leaves out null interface members, and
 * Deserialize allows for that by looking elements up by name before reading them.
 */
#include "core/records/ForceElement.h"

#include "core/records/ElementNumbers.h"
#include "core/records/RecordAccessors.h"
#include "core/services/ResourceString.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "quolcore2_strings.h"

namespace {

namespace strings = quolcore2_strings;

// The attribute properties of a new element, in order; all but the direction start as empty text.
constexpr UINT kTextProperties[] = {
    strings::kPropertyInfo,     strings::kPropertyType,      strings::kPropertyParent,     strings::kPropertyComment,
    strings::kPropertyStrength, strings::kPropertyLocation,  strings::kPropertyEvalRating, strings::kPropertyName,
    strings::kPropertySpeed,    strings::kPropertyDTG,       strings::kPropertyQuantity,   strings::kPropertyAltDepth,
    strings::kPropertyHQ,       strings::kPropertyEffective, strings::kPropertySignature,  strings::kPropertyIFFSIF,
};
constexpr UINT kEmptyProperty = strings::kPropertyDirection;

// Serialize and Deserialize share these names, so they are part of the stored format: after a
// rename, XML written under the old name would have that element skipped on load.
constexpr const wchar_t* kMessageElement = L"Message";
constexpr const wchar_t* kObjectIdElement = L"ObjectID";
constexpr const wchar_t* kPropertySetElement = L"PropertySet";
constexpr const wchar_t* kPointElement = L"PointGeometry";
constexpr const wchar_t* kTypeName = L"ForceElement";
constexpr const wchar_t* kPropertySetType = L"PropertySet";
constexpr const wchar_t* kPointType = L"Point";

// The element's index in the context, or -1 when the context holds no element of that name.
LONG FindElement(IXMLSerializeData* data, const wchar_t* name) {
  // Any result but S_OK counts as absent, S_FALSE included. Callers test for index >= 0 because 0
  // is a valid position.
  LONG index = -1;
  if (data->Find(CComBSTR(name), &index) != S_OK) return -1;
  return index;
}

// Reads the object of an element of the host namespace and keeps it when it answers I.
template <class I>
HRESULT ReadObject(IXMLSerializeData* data, LONG index, const wchar_t* typeName, I*& member) {
  CComPtr<IUnknown> object;
  HRESULT hr = data->GetObject(index, CComBSTR(kXmlNsVexo), CComBSTR(typeName), &object);
  if (FAILED(hr)) return hr;
  // The query gives null when the object lacks I; the member is then null and the call still
  // succeeds. PutInterface takes the member's own reference, while typed and object drop theirs on
  // return.
  CComQIPtr<I> typed(object);
  records::PutInterface(member, typed.p);
  return S_OK;
}

}  // namespace

ForceElement::ForceElement() : m_lOID(++g_lFEOID) {}

ForceElement::~ForceElement() {
  records::ReleaseInterface(m_ipPropertySet);
  records::ReleaseInterface(m_ipLocation);
}

HRESULT ForceElement::FinalConstruct() {
  // The member adopts the reference that creation hands out, so there is no AddRef here; the
  // destructor releases it, also when a later SetProperty fails.
  IPropertySet* propertySet = nullptr;
  if (FAILED(platform::CreateAndRun(CLSID_PropertySet, IID_IPropertySet, reinterpret_cast<void**>(&propertySet))) ||
      !propertySet)
    return E_POINTER;
  m_ipPropertySet = propertySet;
  for (UINT id : kTextProperties) {
    HRESULT hr = m_ipPropertySet->SetProperty(LoadResourceString(id), CComVariant(L""));
    if (FAILED(hr)) return hr;
  }
  // A default CComVariant is VT_EMPTY, so an unset direction can be told from text.
  return m_ipPropertySet->SetProperty(LoadResourceString(kEmptyProperty), CComVariant());
}

void ForceElement::FireChanged() const { FireDispatch(1); }

STDMETHODIMP ForceElement::get_MessageString(BSTR* messageString) {
  return records::GetString(m_sMessageString, messageString);
}

STDMETHODIMP ForceElement::put_MessageString(BSTR messageString) {
  records::PutString(m_sMessageString, messageString);
  // Works in place on the member's private copy, so the caller's BSTR is untouched: "sfgp" is kept
  // as "SFGP". A null argument leaves no buffer, hence the test.
  if (m_sMessageString.m_str) CharUpperW(m_sMessageString.m_str);
  FireChanged();
  return S_OK;
}

STDMETHODIMP ForceElement::get_PropertySet(IPropertySet** propertySet) {
  return records::GetInterface(m_ipPropertySet, propertySet);
}

STDMETHODIMP ForceElement::putref_PropertySet(IPropertySet* propertySet) {
  // The set is shared, not copied: edits made directly on it show up here but do not pass through
  // FireChanged.
  records::PutInterface(m_ipPropertySet, propertySet);
  FireChanged();
  return S_OK;
}

STDMETHODIMP ForceElement::get_Shape(IPoint** shape) { return records::GetInterface(m_ipLocation, shape); }

STDMETHODIMP ForceElement::putref_Shape(IPoint* shape) {
  // Null clears the location, and Serialize then writes no point element.
  records::PutInterface(m_ipLocation, shape);
  FireChanged();
  return S_OK;
}

STDMETHODIMP ForceElement::get_OID(LONG* oid) {
  if (!oid) return E_POINTER;
  *oid = m_lOID;
  return S_OK;
}

STDMETHODIMP ForceElement::GetCLSID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_ForceElement;
  return S_OK;
}

STDMETHODIMP ForceElement::GetProgID(BSTR* progId) {
  if (!progId) return E_POINTER;
  *progId = SysAllocString(L"vexoMarvenn.ForceElement");
  return *progId ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP ForceElement::Serialize(IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  data->put_TypeName(CComBSTR(kTypeName));
  data->put_TypeNamespaceURI(CComBSTR(kXmlNsVexo));
  data->AddString(CComBSTR(kMessageElement), m_sMessageString);
  data->AddInteger(CComBSTR(kObjectIdElement), m_lOID);
  if (m_ipPropertySet) {
    HRESULT hr = data->AddObject(CComBSTR(kPropertySetElement), m_ipPropertySet);
    if (FAILED(hr)) return hr;
  }
  if (m_ipLocation) {
    HRESULT hr = data->AddObject(CComBSTR(kPointElement), m_ipLocation);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

STDMETHODIMP ForceElement::Deserialize(IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  // Clearing first means that an element absent from the XML ends up null or "" instead of keeping
  // its value from before the load. The object number is not cleared, so without an "ObjectID" the
  // current one stays.
  records::ReleaseInterface(m_ipLocation);
  records::ReleaseInterface(m_ipPropertySet);
  m_sMessageString = L"";

  if (LONG index = FindElement(data, kMessageElement); index >= 0) {
    CComBSTR message;
    HRESULT hr = data->GetString(index, &message);
    if (FAILED(hr)) return hr;
    m_sMessageString = std::move(message);
  }
  if (LONG index = FindElement(data, kObjectIdElement); index >= 0) {
    HRESULT hr = data->GetInteger(index, &m_lOID);
    if (FAILED(hr)) return hr;
  }
  if (LONG index = FindElement(data, kPropertySetElement); index >= 0) {
    HRESULT hr = ReadObject(data, index, kPropertySetType, m_ipPropertySet);
    if (FAILED(hr)) return hr;
  }
  // Element and type names differ here: the element is "PointGeometry", its object a "Point".
  if (LONG index = FindElement(data, kPointElement); index >= 0) {
    HRESULT hr = ReadObject(data, index, kPointType, m_ipLocation);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}
