// Cursor: the rows of a search, one at a time, in the order of the object identifiers the search found.
// A recycling cursor refills one row object; otherwise each row is a new object. Rows deleted after the
// search are passed over. An update cursor also stores and deletes rows.
#pragma once

#include <vector>

#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeodatabase {

class ObjectClass;
class Row;

class Cursor : public CComObjectRootEx<CComSingleThreadModel>,
               public ICursor,
               public IFeatureCursor,
               public ISupportErrorInfoImpl<&IID_ICursor, &IID_IFeatureCursor> {
 public:
  BEGIN_COM_MAP(Cursor)
    COM_INTERFACE_ENTRY(ICursor)
    COM_INTERFACE_ENTRY_FUNC(IID_IFeatureCursor, QueryFeatureCursor)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static HRESULT Create(ObjectClass* objectClass, std::vector<LONG> oids, bool recycling, bool update, REFIID iid,
                        void** cursor);

  // ICursor
  STDMETHOD(get_Fields)(IFields** fields) override;
  STDMETHOD(FindField)(BSTR name, LONG* index) override;
  STDMETHOD(NextRow)(IRow** row) override;
  STDMETHOD(UpdateRow)(IRow* row) override;
  STDMETHOD(DeleteRow)() override;
  // IFeatureCursor
  STDMETHOD(NextFeature)(IFeature** feature) override;
  STDMETHOD(UpdateFeature)(IFeature* feature) override;
  STDMETHOD(DeleteFeature)() override;

 private:
  HRESULT QueryFeatureCursor(REFIID iid, void** object);
  HRESULT Next(Row** row);
  HRESULT RequireUpdate();

  ObjectClass* m_class = nullptr;
  CComPtr<IUnknown> m_classReference;
  std::vector<LONG> m_oids;
  size_t m_next = 0;
  bool m_recycling = false;
  bool m_update = false;
  CComPtr<IRow> m_recycled;
  Row* m_recycledRow = nullptr;
  LONG m_lastOid = -1;
};

}  // namespace hostgeodatabase
