/*
 * Builds and edits the descriptions of a field and of its shapes. Code in the library fills a
 * description in one step with Create, which takes its arguments as given, while the put methods
 * check field names, types, lengths and geometry types. A refused value leaves the old one in
 * place. A change of name or alias also takes a new state stamp, so that a holder of the names can
 * tell that they are out of date.
 */
#include "host/geodatabase/Field.h"

#include "host/geometry/GeometryEnums.h"

namespace hostgeodatabase {

HRESULT Field::Create(const wchar_t* name, const wchar_t* alias, vexoFieldType type, LONG length, bool nullable,
                      bool editable, IGeometryDef* geometryDef, IField** field) {
  CComObject<Field>* created = nullptr;
  HRESULT hr = CComObject<Field>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  created->m_name = name;
  created->m_alias = alias;
  created->m_type = type;
  created->m_length = length;
  created->m_nullable = nullable;
  created->m_editable = editable;
  created->m_geometryDef = geometryDef;
  *field = created;
  created->AddRef();
  return S_OK;
}

// An alias that is null or empty falls back to the name here, at reading, so a later change of the
// name shows through.
STDMETHODIMP Field::get_AliasName(BSTR* alias) { return (m_alias.Length() > 0 ? m_alias : m_name).CopyTo(alias); }

STDMETHODIMP Field::get_Type(vexoFieldType* type) {
  if (!type) return E_POINTER;
  *type = m_type;
  return S_OK;
}

STDMETHODIMP Field::get_Length(LONG* length) {
  if (!length) return E_POINTER;
  *length = m_length;
  return S_OK;
}

STDMETHODIMP Field::get_IsNullable(VARIANT_BOOL* nullable) {
  if (!nullable) return E_POINTER;
  *nullable = m_nullable ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP Field::get_Editable(VARIANT_BOOL* editable) {
  if (!editable) return E_POINTER;
  *editable = m_editable ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP Field::get_GeometryDef(IGeometryDef** definition) {
  if (!definition) return E_POINTER;
  return m_geometryDef.CopyTo(definition);
}

STDMETHODIMP Field::put_Name(BSTR name) {
  // SysStringLen gives 0 for a null BSTR too, so null and empty names are both refused.
  if (SysStringLen(name) == 0) return Error(L"A field needs a name.", IID_IFieldEdit, E_INVALIDARG);
  m_name = name;
  // Has to follow a change of the name: a reader that compares NamesStamp would otherwise go on
  // with the old text.
  m_namesStamp = platform::NewStateStamp();
  return S_OK;
}

STDMETHODIMP Field::put_AliasName(BSTR alias) {
  m_alias = alias;
  m_namesStamp = platform::NewStateStamp();
  return S_OK;
}

STDMETHODIMP Field::put_Type(vexoFieldType type) {
  switch (type) {
    case vexoFieldTypeSmallInteger: case vexoFieldTypeInteger: case vexoFieldTypeSingle: case vexoFieldTypeDouble:
    case vexoFieldTypeString: case vexoFieldTypeDate: case vexoFieldTypeOID: case vexoFieldTypeGeometry:
    case vexoFieldTypeBlob: case vexoFieldTypeGUID:
      m_type = type;
      // An object id can be neither null nor edited, so both flags drop with the type; the other
      // types leave the flags as they stand.
      if (type == vexoFieldTypeOID) m_nullable = m_editable = false;
      return S_OK;
    default: return Error(L"There is no such field type.", IID_IFieldEdit, E_INVALIDARG);
  }
}

STDMETHODIMP Field::put_Length(LONG length) {
  // Zero is allowed and matters for text: CoerceFieldValue checks the length only when it is above
  // 0.
  if (length < 0) return Error(L"A field length cannot be negative.", IID_IFieldEdit, E_INVALIDARG);
  m_length = length;
  return S_OK;
}

STDMETHODIMP Field::put_IsNullable(VARIANT_BOOL nullable) {
  m_nullable = nullable != VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP Field::putref_GeometryDef(IGeometryDef* definition) {
  // Keeps the caller's object, not a copy, so later edits made to it show in this field.
  m_geometryDef = definition;
  return S_OK;
}

HRESULT GeometryDef::Create(LONG geometryType, bool hasZ, ISpatialReference* reference, IGeometryDef** definition) {
  CComObject<GeometryDef>* created = nullptr;
  HRESULT hr = CComObject<GeometryDef>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  created->m_type = geometryType;
  created->m_hasZ = hasZ;
  created->m_reference = reference;
  *definition = created;
  created->AddRef();
  return S_OK;
}

STDMETHODIMP GeometryDef::get_GeometryType(LONG* type) {
  if (!type) return E_POINTER;
  *type = m_type;
  return S_OK;
}

STDMETHODIMP GeometryDef::get_HasZ(VARIANT_BOOL* hasZ) {
  if (!hasZ) return E_POINTER;
  *hasZ = m_hasZ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP GeometryDef::get_SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  return m_reference.CopyTo(reference);
}

STDMETHODIMP GeometryDef::put_GeometryType(LONG type) {
  // The four kinds a shape field may hold; Create does not make this check.
  if (type != vexoGeometryPoint && type != vexoGeometryMultipoint && type != vexoGeometryPolyline &&
      type != vexoGeometryPolygon)
    return platform::ReportErrorText(L"GeometryDef", IID_IGeometryDefEdit, E_INVALIDARG,
                                     L"A shape field holds points, multipoints, polylines or polygons.");
  m_type = type;
  return S_OK;
}

STDMETHODIMP GeometryDef::put_HasZ(VARIANT_BOOL hasZ) {
  m_hasZ = hasZ != VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP GeometryDef::putref_SpatialReference(ISpatialReference* reference) {
  // Shared in the same way as a field's geometry definition; null takes the reference away.
  m_reference = reference;
  return S_OK;
}

}  // namespace hostgeodatabase
