// Field and GeometryDef: the description of one field and of a geometry field's shapes.
#pragma once

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/StateStamp.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeodatabase {

// Holds the descriptions as COM objects with a reading and an editing interface on the same
// object, so an edit is seen by each holder of it. A field can point to a GeometryDef, which
// carries the shape kind, the Z flag and the spatial reference. NamesStamp lets code that keeps
// the names compare one number instead of the texts.
class Field : public CComObjectRootEx<CComSingleThreadModel>,
              public CComCoClass<Field, &CLSID_Field>,
              public IField,
              public IFieldEdit,
              public ISupportErrorInfoImpl<&IID_IField, &IID_IFieldEdit> {
 public:
  DECLARE_REGISTRY_RESOURCEID(207)
  BEGIN_COM_MAP(Field)
    COM_INTERFACE_ENTRY(IField)
    COM_INTERFACE_ENTRY(IFieldEdit)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // A field description made inside this library.
  static HRESULT Create(const wchar_t* name, const wchar_t* alias, vexoFieldType type, LONG length, bool nullable,
                        bool editable, IGeometryDef* geometryDef, IField** field);

  STDMETHOD(get_Name)(BSTR* name) override { return m_name.CopyTo(name); }
  // The name and the alias (the name where there is none), read in place.
  const wchar_t* NameText() const { return m_name.m_str ? m_name.m_str : L""; }
  // The pointer belongs to this object and lasts until put_Name or put_AliasName replaces the
  // text, so it must not be kept beyond that.
  const wchar_t* AliasText() const { return m_alias.Length() > 0 ? m_alias.m_str : NameText(); }
  // A state stamp that moves when the name or the alias changes.
  ULONGLONG NamesStamp() const { return m_namesStamp; }
  STDMETHOD(get_AliasName)(BSTR* alias) override;
  STDMETHOD(get_Type)(vexoFieldType* type) override;
  STDMETHOD(get_Length)(LONG* length) override;
  STDMETHOD(get_IsNullable)(VARIANT_BOOL* nullable) override;
  STDMETHOD(get_Editable)(VARIANT_BOOL* editable) override;
  STDMETHOD(get_GeometryDef)(IGeometryDef** definition) override;

  STDMETHOD(put_Name)(BSTR name) override;
  STDMETHOD(put_AliasName)(BSTR alias) override;
  STDMETHOD(put_Type)(vexoFieldType type) override;
  STDMETHOD(put_Length)(LONG length) override;
  STDMETHOD(put_IsNullable)(VARIANT_BOOL nullable) override;
  STDMETHOD(putref_GeometryDef)(IGeometryDef* definition) override;

 private:
  CComBSTR m_name;
  CComBSTR m_alias;
  // Create sets the names without taking another stamp, as nobody else has seen the object by
  // then.
  ULONGLONG m_namesStamp = platform::NewStateStamp();
  // The defaults from here on describe a field made by class id and not yet edited: nullable,
  // editable text without a length limit.
  vexoFieldType m_type = vexoFieldTypeString;
  LONG m_length = 0;
  bool m_nullable = true;
  // No put method takes this as its argument: it comes from Create, and put_Type clears it for an
  // object id.
  bool m_editable = true;
  CComPtr<IGeometryDef> m_geometryDef;
};

// Describes the shapes of a geometry field. Apart from put_GeometryType, which refuses unknown
// kinds, the setters take what they are given.
class GeometryDef : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<GeometryDef, &CLSID_GeometryDef>,
                    public IGeometryDef,
                    public IGeometryDefEdit {
 public:
  DECLARE_REGISTRY_RESOURCEID(208)
  BEGIN_COM_MAP(GeometryDef)
    COM_INTERFACE_ENTRY(IGeometryDef)
    COM_INTERFACE_ENTRY(IGeometryDefEdit)
  END_COM_MAP()

  static HRESULT Create(LONG geometryType, bool hasZ, ISpatialReference* reference, IGeometryDef** definition);

  STDMETHOD(get_GeometryType)(LONG* type) override;
  STDMETHOD(get_HasZ)(VARIANT_BOOL* hasZ) override;
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;
  STDMETHOD(put_GeometryType)(LONG type) override;
  STDMETHOD(put_HasZ)(VARIANT_BOOL hasZ) override;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override;

 private:
  LONG m_type = 0;
  bool m_hasZ = false;
  // Shared with whoever supplied it, and null until one is given.
  CComPtr<ISpatialReference> m_reference;
};

}  // namespace hostgeodatabase
