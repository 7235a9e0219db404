// Row: one row or feature of an ObjectClass, holding its values (and shape) in memory. Values put on it are
// seen at once by later reads of the same object; Store writes them and announces the edit. It remembers
// what it held when it was read or last stored, for IRowChanges and IFeatureChanges.
#pragma once

#include <vector>

#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeodatabase {

class ObjectClass;

class Row : public CComObjectRootEx<CComSingleThreadModel>,
            public IFeature,
            public IRowCompare,
            public IRowChanges,
            public IFeatureChanges,
            public ISupportErrorInfoImpl<&IID_IRow, &IID_IRowBuffer, &IID_IFeature, &IID_IObject> {
 public:
  BEGIN_COM_MAP(Row)
    COM_INTERFACE_ENTRY(IRow)
    COM_INTERFACE_ENTRY(IRowBuffer)
    COM_INTERFACE_ENTRY(IObject)
    COM_INTERFACE_ENTRY_FUNC(IID_IFeature, QueryFeature)
    COM_INTERFACE_ENTRY(IRowCompare)
    COM_INTERFACE_ENTRY(IRowChanges)
    COM_INTERFACE_ENTRY_FUNC(IID_IFeatureChanges, QueryFeature)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // Binds the row to its class: every value null, no object identifier yet.
  void Bind(ObjectClass* objectClass);
  // Replaces the content with what was read from the database (object identifier, values, shape).
  void Load(LONG oid, std::vector<CComVariant> values, IGeometry* shape);

  // IRowBuffer
  STDMETHOD(get_Value)(LONG index, VARIANT* value) override;
  STDMETHOD(put_Value)(LONG index, VARIANT value) override;
  STDMETHOD(get_Fields)(IFields** fields) override;
  // IRow
  STDMETHOD(get_HasOID)(VARIANT_BOOL* hasOID) override;
  STDMETHOD(get_OID)(LONG* oid) override;
  STDMETHOD(get_Table)(ITable** table) override;
  STDMETHOD(Store)() override;
  STDMETHOD(Delete)() override;
  // IObject
  STDMETHOD(get_Class)(IObjectClass** objectClass) override;
  // IFeature
  STDMETHOD(get_Shape)(IGeometry** shape) override;
  STDMETHOD(putref_Shape)(IGeometry* shape) override;
  STDMETHOD(get_ShapeCopy)(IGeometry** shape) override;
  STDMETHOD(get_Extent)(IEnvelope** extent) override;
  STDMETHOD(get_FeatureType)(vexoFeatureType* type) override;
  // IRowCompare
  STDMETHOD(IsEqual)(IRow* other, VARIANT_BOOL* equal) override;
  // IRowChanges
  STDMETHOD(get_ValueChanged)(LONG index, VARIANT_BOOL* changed) override;
  STDMETHOD(get_OriginalValue)(LONG index, VARIANT* value) override;
  // IFeatureChanges
  STDMETHOD(get_ShapeChanged)(VARIANT_BOOL* changed) override;
  STDMETHOD(get_OriginalShape)(IGeometry** shape) override;

 private:
  HRESULT QueryFeature(REFIID iid, void** object);
  HRESULT CheckIndex(LONG index);
  HRESULT EnsureShape();
  // Takes the current content as the one to compare later changes with.
  void Remember();
  // Copies the values as the originals before the first of them changes.
  void KeepOriginalValues();
  const CComVariant& OriginalValue(size_t index) const;
  // Copies the shape as the original before it can change (the copy is put off until the shape is handed
  // out or replaced).
  void KeepOriginalShape();

  ObjectClass* m_class = nullptr;
  CComPtr<IUnknown> m_classReference;
  LONG m_oid = -1;
  bool m_deleted = false;
  std::vector<CComVariant> m_values;  // the shape's slot stays empty: the shape is m_shape
  CComPtr<IGeometry> m_shape;
  std::vector<CComVariant> m_original;  // empty while the values are the originals
  bool m_originalValuesAreCurrent = true;
  CComPtr<IGeometry> m_originalShape;
  bool m_originalIsCurrent = true;  // the shape has not been handed out or replaced since Remember
};

}  // namespace hostgeodatabase
