// The persisted forms of EchelonScaleFilter. A load reads the whole record first: a stream that ends or
// fails early gives its error and leaves the filter as it was.
#include "core/records/RecordAccessors.h"
#include "core/records/StreamItems.h"
#include "core/renderers/EchelonFilterRecord.h"
#include "core/renderers/EchelonScaleFilter.h"
#include "platform/atl/ComError.h"

namespace {

// Success and E_POINTER pass unchanged, since a missing stream pointer says nothing about the
// content. Any other failure is reported with its own code, for the interface whose Load was
// called.
HRESULT EchelonRecordFailure(REFIID iid, HRESULT hr) {
  if (SUCCEEDED(hr) || hr == E_POINTER) return hr;
  return platform::ReportError(CLSID_EchelonScaleFilter, iid, hr, L"The stream holds no complete echelon scale filter.");
}

}  // namespace

// Each item stays marked as present, so a saved record is always complete. The echelon codes are
// left out because they follow from the texts.
EchelonFilterRecord EchelonScaleFilter::Record() const {
  EchelonFilterRecord record;
  record.name.value = m_sName;
  record.isEnabled.value = m_bIsEnabled;
  record.maxScale.value = m_dMaxScale;
  record.minScale.value = m_dMinScale;
  record.maxValue.value = m_sMaxValue;
  record.minValue.value = m_sMinValue;
  record.size.value = m_dSize;
  record.sizeIsRatio.value = m_bSizeIsRatio;
  return record;
}

// An absent item leaves its member alone. The codes are derived last, from the texts then in
// force: a loaded maximum of "Corps/MEF (J)" gives 74, while an absent one keeps the current text
// and so its code.
void EchelonScaleFilter::TakeOver(const EchelonFilterRecord& record) {
  if (record.name.present) m_sName = record.name.value;
  if (record.isEnabled.present) m_bIsEnabled = record.isEnabled.value;
  if (record.maxScale.present) m_dMaxScale = record.maxScale.value;
  if (record.minScale.present) m_dMinScale = record.minScale.value;
  if (record.maxValue.present) m_sMaxValue = record.maxValue.value;
  if (record.minValue.present) m_sMinValue = record.minValue.value;
  if (record.size.present) m_dSize = record.size.value;
  if (record.sizeIsRatio.present) m_bSizeIsRatio = record.sizeIsRatio.value;
  m_iMaxASCII = EchelonCode(m_sMaxValue);
  m_iMinASCII = EchelonCode(m_sMinValue);
}

STDMETHODIMP EchelonScaleFilter::GetClassID(CLSID* clsid) { return records::GetClassId(CLSID_EchelonScaleFilter, clsid); }

// No change flag is kept, so a caller cannot learn here whether a save is needed, and Save ignores
// its clearDirty argument.
STDMETHODIMP EchelonScaleFilter::IsDirty() { return E_NOTIMPL; }

STDMETHODIMP EchelonScaleFilter::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }

STDMETHODIMP EchelonScaleFilter::get_ID(IUID** id) { return records::ClassIdentity(CLSID_EchelonScaleFilter, id); }

// The record is taken at the moment of saving, so it holds the current property values.
STDMETHODIMP EchelonScaleFilter::Save(IStream* stream, BOOL) {
  return records::WithStream(stream, [this](IStream* bytes) { Record().Save(bytes); });
}

STDMETHODIMP EchelonScaleFilter::Save(IVariantStream* stream) {
  return records::WithStream(stream, [this](IVariantStream* items) { Record().Save(items); });
}

STDMETHODIMP EchelonScaleFilter::Load(IStream* stream) {
  // The record is local and TakeOver comes after the read, so a read that raises never reaches the
  // members.
  return EchelonRecordFailure(IID_IPersistStream, records::WithStream(stream, [this](IStream* bytes) {
    EchelonFilterRecord record;
    record.Load(bytes);
    TakeOver(record);
  }));
}

STDMETHODIMP EchelonScaleFilter::Load(IVariantStream* stream) {
  // An item of an unexpected type is no failure here: TakeOver skips it and the load still
  // succeeds.
  return EchelonRecordFailure(IID_IPersistVariant, records::WithStream(stream, [this](IVariantStream* items) {
    EchelonFilterRecord record;
    record.Load(items);
    TakeOver(record);
  }));
}
