/*
 * Keeps a stream's bytes in one vector with a position that reads, writes and seeks share. The
 * position may lie beyond the end, so reads and copies work out what is available first, and a
 * write there grows the vector. MemoryStreamCore holds this logic and obtains new streams through
 * CreateEmpty, which MemoryStream supplies. Loading a file or importing an array builds the new
 * content completely before Replace swaps it in, so a failure keeps the old content.
 */
#include "host/data/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "host/data/FileBytes.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"

namespace hostdata {

namespace {

// The largest content a stream keeps: ULONG sizes and counts must stay exact.
constexpr uint64_t kMaxSize = std::numeric_limits<ULONG>::max();

}  // namespace

void MemoryStreamCore::Replace(std::vector<uint8_t> bytes) {
  m_data = std::move(bytes);
  m_position = 0;
}

// A short read succeeds with S_FALSE: with 10 bytes, position 8 and cb 4, it copies 2 bytes and
// leaves the position at 10.
STDMETHODIMP MemoryStreamCore::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  if (pcbRead) *pcbRead = 0;
  if (!pv && cb > 0) return STG_E_INVALIDPOINTER;
  // Seek or SetSize can leave the position beyond the end, where the plain unsigned subtraction
  // would wrap to a huge count.
  uint64_t available = m_position < m_data.size() ? m_data.size() - m_position : 0;
  ULONG count = static_cast<ULONG>(std::min<uint64_t>(available, cb));
  if (count > 0) std::memcpy(pv, m_data.data() + m_position, count);
  m_position += count;
  if (pcbRead) *pcbRead = count;
  return count == cb ? S_OK : S_FALSE;
}

STDMETHODIMP MemoryStreamCore::Write(const void* pv, ULONG cb, ULONG* pcbWritten) {
  if (pcbWritten) *pcbWritten = 0;
  if (!pv && cb > 0) return STG_E_INVALIDPOINTER;
  if (m_position + cb > kMaxSize) return STG_E_MEDIUMFULL;
  try {
    // Growing comes before the copy, so a failed allocation leaves content and position as they
    // were. A gap is filled with zeros: 4 bytes, position 6 and cb 2 give 8 bytes, with bytes 4
    // and 5 zero.
    if (m_position + cb > m_data.size()) m_data.resize(m_position + cb);
  } catch (const std::bad_alloc&) {
    return STG_E_MEDIUMFULL;
  }
  if (cb > 0) std::memcpy(m_data.data() + m_position, pv, cb);
  m_position += cb;
  if (pcbWritten) *pcbWritten = cb;
  return S_OK;
}

STDMETHODIMP MemoryStreamCore::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) {
  int64_t base;
  switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = static_cast<int64_t>(m_position); break;
    case STREAM_SEEK_END: base = static_cast<int64_t>(m_data.size()); break;
    default: return STG_E_INVALIDFUNCTION;
  }
  int64_t target = base + move.QuadPart;
  // A target before the start is refused with the position unchanged, but one beyond the end is
  // allowed and does not grow the content. From the end of 10 bytes, a move of -3 gives 7.
  if (target < 0) return STG_E_INVALIDFUNCTION;
  m_position = static_cast<uint64_t>(target);
  if (newPosition) newPosition->QuadPart = m_position;
  return S_OK;
}

STDMETHODIMP MemoryStreamCore::SetSize(ULARGE_INTEGER newSize) {
  if (newSize.QuadPart > kMaxSize) return STG_E_MEDIUMFULL;
  try {
    // The position is not moved, even when the content shrinks to less than it; a read there then
    // gives no bytes.
    m_data.resize(newSize.QuadPart);
  } catch (const std::bad_alloc&) {
    return STG_E_MEDIUMFULL;
  }
  return S_OK;
}

STDMETHODIMP MemoryStreamCore::CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                                      ULARGE_INTEGER* pcbWritten) {
  if (pcbRead) pcbRead->QuadPart = 0;
  if (pcbWritten) pcbWritten->QuadPart = 0;
  if (!target) return STG_E_INVALIDPOINTER;
  uint64_t available = m_position < m_data.size() ? m_data.size() - m_position : 0;
  // A cb larger than what remains copies just the rest, so a caller can pass a huge value to copy
  // to the end.
  ULONG count = static_cast<ULONG>(std::min<uint64_t>({available, cb.QuadPart, kMaxSize}));
  ULONG written = 0;
  HRESULT hr = target->Write(m_data.data() + m_position, count, &written);
  m_position += count;
  if (pcbRead) pcbRead->QuadPart = count;
  if (pcbWritten) pcbWritten->QuadPart = written;
  return FAILED(hr) ? hr : S_OK;
}

STDMETHODIMP MemoryStreamCore::Stat(STATSTG* stat, DWORD flags) {
  if (!stat) return STG_E_INVALIDPOINTER;
  *stat = STATSTG{};
  stat->type = STGTY_STREAM;
  stat->cbSize.QuadPart = m_data.size();
  return S_OK;
}

STDMETHODIMP MemoryStreamCore::Clone(IStream** clone) {
  if (!clone) return STG_E_INVALIDPOINTER;
  *clone = nullptr;
  MemoryStreamCore* core = nullptr;
  HRESULT hr = CreateEmpty(clone, &core);
  if (FAILED(hr)) return hr;
  // The bytes are copied, not shared, so later writes to either stream do not show in the other.
  core->m_data = m_data;
  core->m_position = m_position;
  return S_OK;
}

STDMETHODIMP MemoryStreamCore::get_Size(ULONG* size) {
  if (!size) return E_POINTER;
  *size = static_cast<ULONG>(m_data.size());
  return S_OK;
}

STDMETHODIMP MemoryStreamCore::SaveToFile(BSTR path) {
  return WriteFileAtomically(path ? path : L"", m_data.data(), m_data.size(), SourceName());
}

STDMETHODIMP MemoryStreamCore::LoadFromFile(BSTR path) {
  std::vector<uint8_t> bytes;
  HRESULT hr = ReadFileBytes(path ? path : L"", &bytes, SourceName());
  if (FAILED(hr)) return hr;
  if (bytes.size() > kMaxSize) return platform::ReportErrorText(SourceName(), IID_IMemoryStream, STG_E_MEDIUMFULL,
                                                                 L"The file is too large for a memory stream.");
  Replace(std::move(bytes));
  return S_OK;
}

STDMETHODIMP MemoryStreamCore::ExportMemory(VARIANT* bytes) {
  if (!bytes) return E_POINTER;
  // Releases what the VARIANT held, so the caller must pass an initialised one.
  VariantClear(bytes);
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(m_data.size()));
  if (!array) return E_OUTOFMEMORY;
  void* data = nullptr;
  SafeArrayAccessData(array, &data);
  if (!m_data.empty()) std::memcpy(data, m_data.data(), m_data.size());
  SafeArrayUnaccessData(array);
  bytes->vt = VT_ARRAY | VT_UI1;
  bytes->parray = array;
  return S_OK;
}

STDMETHODIMP MemoryStreamCore::ImportMemory(VARIANT bytes) {
  if (bytes.vt != (VT_ARRAY | VT_UI1) || !bytes.parray || SafeArrayGetDim(bytes.parray) != 1)
    return platform::ReportErrorText(SourceName(), IID_IMemoryStream, E_INVALIDARG,
                                     L"The memory must be a one-dimensional array of bytes.");
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(bytes.parray, 1, &lower);
  SafeArrayGetUBound(bytes.parray, 1, &upper);
  // Both bounds are inclusive: 1 to 4 gives 4 bytes. An empty array has an upper bound below its
  // lower one and gives 0.
  size_t count = upper >= lower ? static_cast<size_t>(upper - lower + 1) : 0;
  void* data = nullptr;
  HRESULT hr = SafeArrayAccessData(bytes.parray, &data);
  if (FAILED(hr)) return hr;
  std::vector<uint8_t> copy(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + count);
  SafeArrayUnaccessData(bytes.parray);
  Replace(std::move(copy));
  return S_OK;
}

// A new object starts without references, so the AddRef gives the caller its own. The core pointer
// is not counted and is valid as long as the stream is held.
HRESULT MemoryStream::CreateEmpty(IStream** stream, MemoryStreamCore** core) {
  CComObject<MemoryStream>* created = nullptr;
  HRESULT hr = CComObject<MemoryStream>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  *stream = static_cast<IStream*>(created);
  (*stream)->AddRef();
  *core = created;
  return S_OK;
}

HRESULT MemoryStream::Create(IStream** stream, MemoryStreamCore** core) {
  CComObject<MemoryStream>* created = nullptr;
  HRESULT hr = CComObject<MemoryStream>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  *stream = static_cast<IStream*>(created);
  (*stream)->AddRef();
  if (core) *core = created;
  return S_OK;
}

}  // namespace hostdata

namespace hostdata {

// Finds the size by really saving into a scratch stream, so it costs a full save. FALSE asks the
// object not to clear its dirty flag, as nothing has been stored for good. On failure the size
// stays 0.
HRESULT MeasureSave(IPersistStream* object, ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  size->QuadPart = 0;
  CComPtr<IStream> scratch;
  MemoryStreamCore* core = nullptr;
  HRESULT hr = MemoryStream::Create(&scratch, &core);
  if (FAILED(hr)) return hr;
  hr = object->Save(scratch, FALSE);
  if (FAILED(hr)) return hr;
  size->QuadPart = core->Bytes().size();
  return S_OK;
}

}  // namespace hostdata
