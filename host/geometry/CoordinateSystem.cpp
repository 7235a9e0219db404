/*
 * Serves geographic and projected coordinate systems with one class, whose behaviour depends on
 * the kind recorded in m_info. The definition text is the common currency: comparing, assigning,
 * saving and loading all work on it, and ProjEngine parses it back into a full info. Assign and
 * Load replace m_info only after the parse has succeeded, so a failure leaves the object
 * unchanged.
 */
#include "host/geometry/CoordinateSystem.h"

#include "platform/StreamText.h"
#include "platform/atl/ComBSTR.h"

namespace hostgeom {

HRESULT CoordinateSystem::Create(const CoordinateSystemInfo& info, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!info.valid) return E_INVALIDARG;
  CComObject<CoordinateSystem>* object = nullptr;
  HRESULT hr = CComObject<CoordinateSystem>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  // A fresh ATL object has a count of zero. This temporary reference keeps it alive through
  // QueryInterface, and the Release below destroys it if that call fails.
  object->AddRef();
  // Must come before QueryInterface, because QueryReference picks the interfaces to offer from
  // this info.
  object->m_info = info;
  hr = object->QueryInterface(iid, out);
  object->Release();
  return hr;
}

HRESULT CoordinateSystem::UpdateProjectedRegistry(BOOL doRegister) {
  return platform::ThisModule().UpdateRegistryFromResource(kRegistryProjectedCoordinateSystem, doRegister);
}

HRESULT CoordinateSystem::CreateProjected(IUnknown* outer, REFIID iid, void** object) {
  return CreateInstanceForFactory(outer, iid, object);
}

// Gives null for a null reference or for another implementation of the interface. The string is
// not copied; the pointer is the one held in the info.
const std::string* CoordinateSystem::SystemOf(ISpatialReference* reference) {
  const auto* system = dynamic_cast<const CoordinateSystem*>(reference);
  return system ? system->m_info.system : nullptr;
}

// Offers only the interface that fits the kind, and an object without valid info answers as
// geographic. ISpatialReference is reached through both bases, so the cast has to name one of
// them, and it takes the one matching the kind.
HRESULT CoordinateSystem::QueryReference(REFIID iid, void** object) {
  bool projected = m_info.projected;
  bool geographic = m_info.geographic || !m_info.valid;
  if (iid == IID_ISpatialReference) {
    *object = projected ? static_cast<ISpatialReference*>(static_cast<IProjectedCoordinateSystem*>(this))
                        : static_cast<ISpatialReference*>(static_cast<IGeographicCoordinateSystem*>(this));
  } else if (iid == IID_IGeographicCoordinateSystem && geographic) {
    *object = static_cast<IGeographicCoordinateSystem*>(this);
  } else if (iid == IID_IProjectedCoordinateSystem && projected) {
    *object = static_cast<IProjectedCoordinateSystem*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP CoordinateSystem::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocString(m_info.name.c_str());
  return *name ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CoordinateSystem::get_FactoryCode(LONG* code) {
  if (!code) return E_POINTER;
  *code = m_info.code;
  return S_OK;
}

STDMETHODIMP CoordinateSystem::get_GeographicCoordinateSystem(IGeographicCoordinateSystem** geographic) {
  if (!geographic) return E_POINTER;
  *geographic = nullptr;
  // Derived anew from the definition on each call, so two calls return separate objects.
  CoordinateSystemInfo info = ProjEngine::GeographicOf(m_info.definition);
  if (!info.valid) return E_FAIL;
  return Create(info, IID_IGeographicCoordinateSystem, reinterpret_cast<void**>(geographic));
}

STDMETHODIMP CoordinateSystem::get_Definition(BSTR* wkt) {
  if (!wkt) return E_POINTER;
  *wkt = SysAllocString(platform::WidenUtf8(m_info.definition).c_str());
  return *wkt ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CoordinateSystem::get_IsGeographic(VARIANT_BOOL* isGeographic) {
  if (!isGeographic) return E_POINTER;
  *isGeographic = m_info.geographic ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP CoordinateSystem::get_IsNorthingFirst(VARIANT_BOOL* northingFirst) {
  if (!northingFirst) return E_POINTER;
  *northingFirst = m_info.northingFirst ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP CoordinateSystem::Clone(IClone** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  CComObject<CoordinateSystem>* object = nullptr;
  HRESULT hr = CComObject<CoordinateSystem>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->AddRef();
  // Copies the info directly, with no need to parse the definition again.
  object->m_info = m_info;
  hr = object->QueryInterface(IID_IClone, reinterpret_cast<void**>(clone));
  object->Release();
  return hr;
}

STDMETHODIMP CoordinateSystem::Assign(IClone* source) {
  if (!source) return E_POINTER;
  // Works through the interface and its text, not the class, so any source that offers a
  // definition can be assigned.
  ISpatialReferenceInfoPtr info(source);
  CComBSTR wkt;
  if (!info || FAILED(info->get_Definition(&wkt))) return E_INVALIDARG;
  CoordinateSystemInfo parsed = ProjEngine::FromDefinition(platform::NarrowUtf8(std::wstring(wkt, wkt.Length())));
  if (!parsed.valid) return E_INVALIDARG;
  m_info = parsed;
  return S_OK;
}

// Compares definitions character by character, so two different spellings of the same system are
// unequal. A null or unrelated object is simply not equal, not an error.
STDMETHODIMP CoordinateSystem::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  ISpatialReferenceInfoPtr info(other);
  CComBSTR wkt;
  if (info && SUCCEEDED(info->get_Definition(&wkt)) && wkt &&
      platform::NarrowUtf8(std::wstring(wkt, wkt.Length())) == m_info.definition)
    *equal = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP CoordinateSystem::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  // COM guarantees a single pointer per object only for IUnknown, so both sides are queried for it
  // before comparing.
  IUnknownPtr a(static_cast<IClone*>(this));
  IUnknownPtr b(other);
  *identical = a.GetInterfacePtr() == b.GetInterfacePtr() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// The class ID follows the kind, so a stored object is created again under the matching class.
STDMETHODIMP CoordinateSystem::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = m_info.projected ? CLSID_ProjectedCoordinateSystem : CLSID_GeographicCoordinateSystem;
  return S_OK;
}

// Only the definition is written; Load rebuilds name, code and kind from it.
STDMETHODIMP CoordinateSystem::Save(IStream* stream, BOOL) {
  if (!stream) return E_POINTER;
  std::wstring text = platform::WidenUtf8(m_info.definition);
  return platform::WriteStreamText(stream, text.c_str(), text.size());
}

STDMETHODIMP CoordinateSystem::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  BSTR text = nullptr;
  HRESULT hr = platform::ReadStreamText(stream, &text);
  if (FAILED(hr)) return hr;
  // The length is passed explicitly, and a null text counts as an empty definition.
  std::string definition = text ? platform::NarrowUtf8(std::wstring(text, SysStringLen(text))) : std::string();
  SysFreeString(text);
  CoordinateSystemInfo info = ProjEngine::FromDefinition(definition);
  if (!info.valid) return Error(L"The stream holds no coordinate system.", IID_IPersistStream, E_FAIL);
  m_info = info;
  return S_OK;
}

STDMETHODIMP CoordinateSystem::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  // Measured on the same widened text that Save writes: 10 characters give 4 + 2 * 11 = 26 bytes.
  size->QuadPart = 4 + 2 * (platform::WidenUtf8(m_info.definition).size() + 1);
  return S_OK;
}

}  // namespace hostgeom
