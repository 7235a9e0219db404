/*
 * Keeps a growing byte vector and one position that Read, Write and Seek share. After writing, a
 * caller has to seek back to the start before reading the same bytes.
 */
#include "host/display/ByteStream.h"

#include <cstring>

namespace hostdisplay {

STDMETHODIMP ByteStream::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
    *object = static_cast<IStream*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP ByteStream::Read(void* data, ULONG size, ULONG* read) {
  if (!data && size) return STG_E_INVALIDPOINTER;
  // Seek and SetSize can leave the position past the end; the inner min then gives 0 instead of
  // letting the subtraction wrap. With 10 bytes, position 7 and size 5, 3 bytes are read and
  // S_FALSE is returned.
  size_t count = std::min<size_t>(size, m_bytes.size() - std::min(m_position, m_bytes.size()));
  if (count) std::memcpy(data, m_bytes.data() + m_position, count);
  m_position += count;
  if (read) *read = static_cast<ULONG>(count);
  return count == size ? S_OK : S_FALSE;
}

STDMETHODIMP ByteStream::Write(const void* data, ULONG size, ULONG* written) {
  if (!data && size) return STG_E_INVALIDPOINTER;
  // Grows only when needed, so writing inside the vector overwrites in place; a gap left by
  // seeking past the end is filled with zeros.
  if (m_position + size > m_bytes.size()) m_bytes.resize(m_position + size);
  if (size) std::memcpy(m_bytes.data() + m_position, data, size);
  m_position += size;
  if (written) *written = size;
  return S_OK;
}

STDMETHODIMP ByteStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
  int64_t base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? static_cast<int64_t>(m_position)
                                                                           : static_cast<int64_t>(m_bytes.size());
  if (origin > STREAM_SEEK_END) return STG_E_INVALIDFUNCTION;
  int64_t target = base + move.QuadPart;
  if (target < 0) return STG_E_INVALIDFUNCTION;
  m_position = static_cast<size_t>(target);
  if (position) position->QuadPart = m_position;
  return S_OK;
}

STDMETHODIMP ByteStream::SetSize(ULARGE_INTEGER size) {
  // The position stays where it was, even when the vector shrinks below it.
  m_bytes.resize(static_cast<size_t>(size.QuadPart));
  return S_OK;
}

STDMETHODIMP ByteStream::Stat(STATSTG* stat, DWORD) {
  if (!stat) return STG_E_INVALIDPOINTER;
  *stat = STATSTG{};
  stat->type = STGTY_STREAM;
  stat->cbSize.QuadPart = m_bytes.size();
  return S_OK;
}

}  // namespace hostdisplay
