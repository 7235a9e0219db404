/*
 * Keeps a symbol identifier, a geometry and a property set for one element, and notifies listeners
 * after each assignment. The number comes from the counter that force elements also use. Unlike a
 * force element, it accepts any IGeometry as its shape and starts with a single property.
 */
#include "core/records/TacticalElement.h"

#include "core/records/ElementNumbers.h"
#include "core/records/RecordAccessors.h"
#include "core/services/ResourceString.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/Kernel.h"
#include "platform/atl/ComVariant.h"
#include "quolcore2_strings.h"

TacticalElement::TacticalElement() : m_lOID(++g_lFEOID) {}

TacticalElement::~TacticalElement() {
  records::ReleaseInterface(m_ipPropertySet);
  records::ReleaseInterface(m_ipShape);
}

// Every creation failure is reported as E_POINTER, whatever the original code, whereas a
// SetProperty failure is returned as it is.
HRESULT TacticalElement::FinalConstruct() {
  IPropertySet* propertySet = nullptr;
  if (FAILED(platform::CreateAndRun(CLSID_PropertySet, IID_IPropertySet, reinterpret_cast<void**>(&propertySet))) ||
      !propertySet)
    return E_POINTER;
  // Takes over the reference from creation without an AddRef; the destructor releases it.
  m_ipPropertySet = propertySet;
  CComBSTR name = LoadResourceString(quolcore2_strings::kPropertyName);
  return m_ipPropertySet->SetProperty(name, CComVariant(L""));
}

void TacticalElement::FireChanged() const { FireDispatch(1); }

STDMETHODIMP TacticalElement::get_MessageString(BSTR* messageString) {
  return records::GetString(m_sMessageString, messageString);
}

STDMETHODIMP TacticalElement::put_MessageString(BSTR messageString) {
  records::PutString(m_sMessageString, messageString);
  // Runs before the event so that listeners read the upper-case form; a null identifier has no
  // buffer to convert.
  if (m_sMessageString.m_str) CharUpperW(m_sMessageString.m_str);
  FireChanged();
  return S_OK;
}

STDMETHODIMP TacticalElement::get_PropertySet(IPropertySet** propertySet) {
  return records::GetInterface(m_ipPropertySet, propertySet);
}

STDMETHODIMP TacticalElement::putref_PropertySet(IPropertySet* propertySet) {
  records::PutInterface(m_ipPropertySet, propertySet);
  FireChanged();
  return S_OK;
}

STDMETHODIMP TacticalElement::get_Shape(IGeometry** shape) { return records::GetInterface(m_ipShape, shape); }

STDMETHODIMP TacticalElement::putref_Shape(IGeometry* shape) {
  // Assigning the same geometry again leaves the reference count alone, yet the event below still
  // fires, which lets a caller announce an in-place edit.
  records::PutInterface(m_ipShape, shape);
  FireChanged();
  return S_OK;
}

STDMETHODIMP TacticalElement::get_OID(LONG* oid) { return records::GetValue(m_lOID, oid); }

STDMETHODIMP TacticalElement::GetCLSID(CLSID* clsid) { return records::GetClassId(CLSID_TacticalElement, clsid); }

STDMETHODIMP TacticalElement::GetProgID(BSTR* progId) {
  return records::GetProgId(L"vexoMarvenn.TacticalElement", progId);
}
