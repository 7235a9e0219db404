#include "host/geodatabase/Cursor.h"

#include <ogrsf_frmts.h>

#include <utility>

#include "host/geodatabase/GdalSession.h"
#include "host/geodatabase/ObjectClass.h"
#include "host/geodatabase/Row.h"
#include "host/geodatabase/ServerWatch.h"

namespace hostgeodatabase {

HRESULT Cursor::Create(ObjectClass* objectClass, std::vector<LONG> oids, bool recycling, bool update, REFIID iid,
                       void** cursor) {
  CComObject<Cursor>* created = nullptr;
  HRESULT hr = CComObject<Cursor>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  CComPtr<ICursor> holder(created);
  created->m_class = objectClass;
  created->m_classReference = static_cast<ITable*>(objectClass);
  created->m_oids = std::move(oids);
  created->m_recycling = recycling;
  created->m_update = update;
  return created->QueryInterface(iid, cursor);
}

HRESULT Cursor::QueryFeatureCursor(REFIID, void** object) {
  if (!m_class->HasShape()) return E_NOINTERFACE;
  *object = static_cast<IFeatureCursor*>(this);
  AddRef();
  return S_OK;
}

namespace {

// Rows read ahead at most; a batch also ends where its identifiers stand too far apart, so that a pass over
// the range reads few rows the search did not find.
constexpr size_t kBatchRows = 512;
constexpr LONG kBatchGap = 64;

}  // namespace

Cursor::~Cursor() {
  for (OGRFeature* feature : m_batch) OGRFeature::DestroyFeature(feature);
}

OGRFeature* Cursor::NextFeatureOfBatch(LONG oid) {
  const size_t index = m_next - 1;
  if (!m_batches || m_update) return m_class->Layer()->GetFeature(oid);
  if (index < m_batchStart || index >= m_batchStart + m_batch.size() || m_batchEdits != m_class->EditCount()) {
    for (OGRFeature* feature : m_batch) OGRFeature::DestroyFeature(feature);
    m_batch.clear();
    size_t count = 1;
    while (count < kBatchRows && index + count < m_oids.size() &&
           m_oids[index + count] - m_oids[index + count - 1] <= kBatchGap)
      ++count;
    m_batchStart = index;
    m_batchEdits = m_class->EditCount();
    if (!m_class->ReadFeatureRange(m_oids.data() + index, count, &m_batch)) {
      m_batches = false;
      m_batch.clear();
      return m_class->Layer()->GetFeature(oid);
    }
  }
  OGRFeature* feature = std::exchange(m_batch[index - m_batchStart], nullptr);
  // A row the pass did not meet is read on its own: gone, or left out by the driver's filter.
  return feature ? feature : m_class->Layer()->GetFeature(oid);
}

HRESULT Cursor::Next(Row** row) {
  *row = nullptr;
  GdalErrorScope errors;
  while (m_next < m_oids.size()) {
    LONG oid = m_oids[m_next++];
    const ServerWait wait(m_class->ServerWatched());
    OGRFeature* feature = NextFeatureOfBatch(oid);
    // A row the driver cannot read is no row deleted since the search: the rest would be left out unsaid.
    if (!feature && errors.HasError())
      return m_class->FailReading(L"The rows of \"" + m_class->Name() + L"\"", errors.Message(), wait, IID_ICursor);
    if (!feature) continue;  // deleted since the search
    Row* target = m_recycledRow;
    if (!target) {
      HRESULT hr = m_class->NewRow(&target);
      if (FAILED(hr)) {
        OGRFeature::DestroyFeature(feature);
        return hr;
      }
      if (m_recycling) {
        m_recycled.Attach(target);
        m_recycledRow = target;
      }
    }
    HRESULT hr = m_class->Fill(target, feature);
    OGRFeature::DestroyFeature(feature);
    if (FAILED(hr)) {
      if (!m_recycling) target->Release();
      return hr;
    }
    if (m_recycling) target->AddRef();
    m_lastOid = oid;
    *row = target;
    return S_OK;
  }
  m_lastOid = -1;
  return S_FALSE;
}

STDMETHODIMP Cursor::get_Fields(IFields** fields) { return m_class->get_Fields(fields); }

STDMETHODIMP Cursor::FindField(BSTR name, LONG* index) { return m_class->FindField(name, index); }

STDMETHODIMP Cursor::NextRow(IRow** row) {
  if (!row) return E_POINTER;
  Row* next = nullptr;
  HRESULT hr = Next(&next);
  *row = next;
  return hr;
}

STDMETHODIMP Cursor::NextFeature(IFeature** feature) {
  if (!feature) return E_POINTER;
  Row* next = nullptr;
  HRESULT hr = Next(&next);
  *feature = next;
  return hr;
}

HRESULT Cursor::RequireUpdate() {
  if (m_update) return S_OK;
  return m_class->Fail(E_FAIL, L"A search cursor does not change rows; use an update cursor.", IID_ICursor);
}

STDMETHODIMP Cursor::UpdateRow(IRow* row) {
  HRESULT hr = RequireUpdate();
  if (FAILED(hr)) return hr;
  if (!row) return E_POINTER;
  CComPtr<ITable> table;
  row->get_Table(&table);
  if (!platform::IsSameObject(table, static_cast<ITable*>(m_class)))
    return m_class->Fail(E_INVALIDARG, L"The row belongs to another table.", IID_ICursor);
  return row->Store();
}

STDMETHODIMP Cursor::DeleteRow() {
  HRESULT hr = RequireUpdate();
  if (FAILED(hr)) return hr;
  if (m_lastOid < 0) return m_class->Fail(E_FAIL, L"The cursor has given no row to delete.", IID_ICursor);
  Row* row = nullptr;
  hr = m_class->ReadRow(m_lastOid, &row);
  if (FAILED(hr)) return hr;
  hr = row->Delete();
  row->Release();
  m_lastOid = -1;
  return hr;
}

STDMETHODIMP Cursor::UpdateFeature(IFeature* feature) { return UpdateRow(feature); }

STDMETHODIMP Cursor::DeleteFeature() { return DeleteRow(); }

}  // namespace hostgeodatabase
