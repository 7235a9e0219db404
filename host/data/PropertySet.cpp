#include "host/data/PropertySet.h"

#include "host/data/MemoryStream.h"
#include "host/data/ObjectRecord.h"
#include "host/data/VariantCodec.h"
#include "host/data/VariantCompare.h"
#include "platform/Kernel.h"
#include "platform/StreamText.h"
#include "platform/atl/ComPtr.h"

namespace hostdata {

namespace {

constexpr const wchar_t* kTypeName = L"PropertySet";
constexpr const wchar_t* kKeyElement = L"Key";
constexpr const wchar_t* kValueElement = L"Value";

// The names of a VT_BSTR or a one-dimensional VT_ARRAY | VT_BSTR / VT_VARIANT of texts.
HRESULT NamesOf(const VARIANT& names, std::vector<CComBSTR>* out) {
  if (names.vt == VT_BSTR) {
    out->emplace_back(names.bstrVal);
    return S_OK;
  }
  VARTYPE element = names.vt & VT_TYPEMASK;
  if (!(names.vt & VT_ARRAY) || !names.parray || SafeArrayGetDim(names.parray) != 1 ||
      (element != VT_BSTR && element != VT_VARIANT))
    return E_INVALIDARG;
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(names.parray, 1, &lower);
  SafeArrayGetUBound(names.parray, 1, &upper);
  for (LONG i = lower; i <= upper; ++i) {
    if (element == VT_BSTR) {
      CComBSTR name;
      SafeArrayGetElement(names.parray, &i, &name);
      out->push_back(std::move(name));
    } else {
      CComVariant name;
      SafeArrayGetElement(names.parray, &i, &name);
      if (name.vt != VT_BSTR) return E_INVALIDARG;
      out->emplace_back(name.bstrVal);
    }
  }
  return S_OK;
}

}  // namespace

int PropertySet::Find(BSTR name) const {
  const wchar_t* text = name ? name : L"";
  for (size_t i = 0; i < m_properties.size(); ++i)
    if (lstrcmpiW(m_properties[i].name, text) == 0) return static_cast<int>(i);
  return -1;
}

void PropertySet::Changed() {
  m_dirty = true;
  m_stamp = platform::NewStateStamp();
}

HRESULT PropertySet::Put(BSTR name, const VARIANT& value) {
  if (SysStringLen(name) == 0) return Error(L"A property needs a name.", IID_IPropertySet, E_INVALIDARG);
  CComVariant copy;
  HRESULT hr = VariantCopyInd(&copy, &value);
  if (FAILED(hr)) return Error(L"The property value cannot be copied.", IID_IPropertySet, hr);
  int index = Find(name);
  if (index >= 0) {
    m_properties[static_cast<size_t>(index)].value = copy;
  } else {
    m_properties.push_back(Property{CComBSTR(name), copy});
  }
  Changed();
  return S_OK;
}

STDMETHODIMP PropertySet::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_properties.size());
  return S_OK;
}

STDMETHODIMP PropertySet::GetProperty(BSTR name, VARIANT* value) {
  if (!value) return E_POINTER;
  VariantClear(value);
  int index = Find(name);
  if (index < 0) {
    std::wstring message = L"The property set holds no property \"" + std::wstring(name ? name : L"") + L"\".";
    return platform::ReportErrorText(kTypeName, IID_IPropertySet, E_FAIL, message.c_str());
  }
  return VariantCopy(value, &m_properties[static_cast<size_t>(index)].value);
}

STDMETHODIMP PropertySet::SetProperty(BSTR name, VARIANT value) { return Put(name, value); }

STDMETHODIMP PropertySet::RemoveProperty(BSTR name) {
  int index = Find(name);
  if (index < 0) return Error(L"The property set holds no such property.", IID_IPropertySet, E_FAIL);
  m_properties.erase(m_properties.begin() + index);
  Changed();
  return S_OK;
}

STDMETHODIMP PropertySet::GetAllProperties(VARIANT* names, VARIANT* values) {
  if (!names || !values) return E_POINTER;
  VariantClear(names);
  VariantClear(values);
  ULONG count = static_cast<ULONG>(m_properties.size());
  SAFEARRAY* nameArray = SafeArrayCreateVector(VT_BSTR, 0, count);
  SAFEARRAY* valueArray = SafeArrayCreateVector(VT_VARIANT, 0, count);
  if (!nameArray || !valueArray) {
    if (nameArray) SafeArrayDestroy(nameArray);
    if (valueArray) SafeArrayDestroy(valueArray);
    return E_OUTOFMEMORY;
  }
  for (LONG i = 0; i < static_cast<LONG>(count); ++i) {
    SafeArrayPutElement(nameArray, &i, m_properties[size_t(i)].name.m_str);
    SafeArrayPutElement(valueArray, &i, &m_properties[size_t(i)].value);
  }
  names->vt = VT_ARRAY | VT_BSTR;
  names->parray = nameArray;
  values->vt = VT_ARRAY | VT_VARIANT;
  values->parray = valueArray;
  return S_OK;
}

STDMETHODIMP PropertySet::GetProperties(VARIANT names, VARIANT* values) {
  if (!values) return E_POINTER;
  VariantClear(values);
  std::vector<CComBSTR> list;
  if (FAILED(NamesOf(names, &list))) return Error(L"The names must be a text or an array of texts.", IID_IPropertySet, E_INVALIDARG);
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(list.size()));
  if (!array) return E_OUTOFMEMORY;
  for (LONG i = 0; i < static_cast<LONG>(list.size()); ++i) {
    int index = Find(list[size_t(i)]);
    if (index >= 0) SafeArrayPutElement(array, &i, &m_properties[size_t(index)].value);
  }
  values->vt = VT_ARRAY | VT_VARIANT;
  values->parray = array;
  return S_OK;
}

STDMETHODIMP PropertySet::SetProperties(VARIANT names, VARIANT values) {
  std::vector<CComBSTR> list;
  if (FAILED(NamesOf(names, &list))) return Error(L"The names must be a text or an array of texts.", IID_IPropertySet, E_INVALIDARG);
  if (names.vt == VT_BSTR) return Put(list[0], values);
  if (values.vt != (VT_ARRAY | VT_VARIANT) || !values.parray || SafeArrayGetDim(values.parray) != 1)
    return Error(L"The values must be an array of values.", IID_IPropertySet, E_INVALIDARG);
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(values.parray, 1, &lower);
  SafeArrayGetUBound(values.parray, 1, &upper);
  if (static_cast<size_t>(upper - lower + 1) != list.size())
    return Error(L"There must be as many values as names.", IID_IPropertySet, E_INVALIDARG);
  for (const CComBSTR& name : list)
    if (name.Length() == 0) return Error(L"A property needs a name.", IID_IPropertySet, E_INVALIDARG);
  for (size_t i = 0; i < list.size(); ++i) {
    LONG at = lower + static_cast<LONG>(i);
    CComVariant value;
    SafeArrayGetElement(values.parray, &at, &value);
    HRESULT hr = Put(list[i], value);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

STDMETHODIMP PropertySet::RemoveAll() {
  m_properties.clear();
  Changed();
  return S_OK;
}

STDMETHODIMP PropertySet::Clone(IClone** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  CComPtr<IClone> created;
  HRESULT hr = CreateInstance(&created);
  if (FAILED(hr)) return hr;
  hr = created->Assign(this);
  if (FAILED(hr)) return hr;
  *clone = created.Detach();
  return S_OK;
}

STDMETHODIMP PropertySet::Assign(IClone* source) {
  CComQIPtr<IPropertySet> other(source);
  if (!other) return Error(L"Only a property set can be assigned to a property set.", IID_IClone, E_INVALIDARG);
  if (platform::IsSameObject(source, GetUnknown())) return S_OK;
  CComVariant names, values;
  HRESULT hr = other->GetAllProperties(&names, &values);
  if (FAILED(hr)) return hr;
  std::vector<Property> copy;
  LONG upper = -1;
  SafeArrayGetUBound(names.parray, 1, &upper);
  for (LONG i = 0; i <= upper; ++i) {
    Property property;
    SafeArrayGetElement(names.parray, &i, &property.name);
    SafeArrayGetElement(values.parray, &i, &property.value);
    // Objects that can be copied are copied; others are shared.
    if (property.value.vt == VT_UNKNOWN || property.value.vt == VT_DISPATCH) {
      CComQIPtr<IClone> object(property.value.punkVal);
      CComPtr<IClone> duplicate;
      if (object && SUCCEEDED(object->Clone(&duplicate)) && duplicate) {
        CComPtr<IUnknown> unknown;
        duplicate->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown));
        property.value = CComVariant(static_cast<IUnknown*>(unknown));
      }
    }
    copy.push_back(std::move(property));
  }
  m_properties = std::move(copy);
  Changed();
  return S_OK;
}

STDMETHODIMP PropertySet::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  CComQIPtr<IPropertySet> set(other);
  if (!set) return S_OK;
  CComVariant names, values;
  if (FAILED(set->GetAllProperties(&names, &values)) || !names.parray || !values.parray) return S_OK;
  LONG upper = -1;
  SafeArrayGetUBound(names.parray, 1, &upper);
  if (upper + 1 != static_cast<LONG>(m_properties.size())) return S_OK;
  for (LONG i = 0; i <= upper; ++i) {
    CComBSTR name;
    CComVariant value;
    SafeArrayGetElement(names.parray, &i, &name);
    SafeArrayGetElement(values.parray, &i, &value);
    int index = Find(name);
    if (index < 0 || !VariantsEqual(m_properties[size_t(index)].value, value)) return S_OK;
  }
  *equal = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP PropertySet::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = platform::IsSameObject(other, GetUnknown()) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP PropertySet::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_PropertySet;
  return S_OK;
}

STDMETHODIMP PropertySet::get_StateStamp(ULONGLONG* stamp) {
  if (!stamp) return E_POINTER;
  *stamp = m_stamp;
  return S_OK;
}

STDMETHODIMP PropertySet::IsDirty() { return m_dirty ? S_OK : S_FALSE; }

STDMETHODIMP PropertySet::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  uint32_t count = 0;
  HRESULT hr = ReadU32(stream, &count);
  if (FAILED(hr)) return Error(L"The stream ends where a property set was expected.", IID_IPersistStream, hr);
  std::vector<Property> loaded;
  for (uint32_t i = 0; i < count; ++i) {
    Property property;
    hr = platform::ReadStreamText(stream, &property.name);
    if (FAILED(hr)) return Error(L"The stream ends inside a property set.", IID_IPersistStream, hr);
    hr = ReadVariant(stream, &property.value);
    if (FAILED(hr)) return hr;
    // What Put would refuse or merge is no property set's saved form.
    if (property.name.Length() == 0)
      return Error(L"The stream holds a property without a name.", IID_IPersistStream, E_FAIL);
    for (const Property& earlier : loaded)
      if (lstrcmpiW(earlier.name, property.name) == 0)
        return Error(L"The stream holds a property name twice.", IID_IPersistStream, E_FAIL);
    loaded.push_back(std::move(property));
  }
  m_properties = std::move(loaded);
  m_dirty = false;
  m_stamp = platform::NewStateStamp();
  return S_OK;
}

STDMETHODIMP PropertySet::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  std::vector<uint8_t> bytes;
  AppendU32(bytes, static_cast<uint32_t>(m_properties.size()));
  for (const Property& property : m_properties) {
    platform::AppendStreamText(bytes, property.name, property.name.Length(), property.name.m_str == nullptr);
    HRESULT hr = AppendVariant(bytes, property.value, ObjectPersistence::Stream);
    if (FAILED(hr)) return hr;
  }
  HRESULT hr = platform::WriteExact(stream, bytes.data(), static_cast<ULONG>(bytes.size()));
  if (SUCCEEDED(hr) && clearDirty) m_dirty = false;
  return hr;
}

STDMETHODIMP PropertySet::GetSizeMax(ULARGE_INTEGER* size) { return MeasureSave(this, size); }

STDMETHODIMP PropertySet::Serialize(IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  CComBSTR type(kTypeName), ns(kXmlNsVexo), key(kKeyElement), value(kValueElement);
  HRESULT hr = data->put_TypeName(type);
  if (SUCCEEDED(hr)) hr = data->put_TypeNamespaceURI(ns);
  for (size_t i = 0; SUCCEEDED(hr) && i < m_properties.size(); ++i) {
    hr = data->AddString(key, m_properties[i].name);
    if (SUCCEEDED(hr)) hr = data->AddVariant(value, m_properties[i].value);
  }
  return hr;
}

STDMETHODIMP PropertySet::Deserialize(IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  LONG count = 0;
  HRESULT hr = data->get_Count(&count);
  if (FAILED(hr)) return hr;
  std::vector<Property> loaded;
  for (LONG i = 0; i < count; ++i) {
    CComBSTR name;
    hr = data->get_ElementName(i, &name);
    if (FAILED(hr)) return hr;
    if (!(name == kKeyElement)) continue;
    Property property;
    hr = data->GetString(i, &property.name);
    if (FAILED(hr)) return hr;
    CComBSTR next;
    if (i + 1 < count) data->get_ElementName(i + 1, &next);
    if (!(next == kValueElement)) return Error(L"A property key is not followed by its value.", IID_IXMLSerialize, E_FAIL);
    hr = data->GetVariant(++i, &property.value);
    if (FAILED(hr)) return hr;
    if (property.name.Length() == 0) return Error(L"A property needs a name.", IID_IXMLSerialize, E_FAIL);
    int existing = -1;
    for (size_t j = 0; j < loaded.size(); ++j)
      if (lstrcmpiW(loaded[j].name, property.name) == 0) existing = static_cast<int>(j);
    if (existing >= 0) loaded[size_t(existing)].value = property.value;
    else loaded.push_back(std::move(property));
  }
  m_properties = std::move(loaded);
  Changed();
  return S_OK;
}

}  // namespace hostdata
