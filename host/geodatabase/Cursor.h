// Cursor: the rows of a search, one at a time, in the order of the object identifiers the search found.
// A recycling cursor refills one row object; otherwise each row is a new object. Rows deleted after the
// search are passed over. An update cursor also stores and deletes rows. A search cursor reads its rows from
// the driver a batch of neighbouring identifiers at a time, in one pass each; an update cursor reads each
// row when it comes to it.
#pragma once

#include <cstdint>
#include <vector>

class OGRFeature;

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
  ~Cursor();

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
  // The driver's feature of the next identifier (null when that row is gone), read ahead in batches.
  OGRFeature* NextFeatureOfBatch(LONG oid);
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
  // Features read ahead for m_oids from m_batchStart on; false once batches cannot be read.
  std::vector<OGRFeature*> m_batch;
  size_t m_batchStart = 0;
  uint64_t m_batchEdits = 0;  // the class's edit count when the batch was read
  bool m_batches = true;
};

}  // namespace hostgeodatabase
