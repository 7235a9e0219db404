// An IStream over a byte vector, for copying and comparing objects through their own persistence. It lives
// on the caller's stack: reference counts are not kept.
#pragma once

#include <vector>

#include "platform/Persist.h"

namespace hostdisplay {

class ByteStream final : public IStream {
 public:
  ByteStream() = default;
  explicit ByteStream(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(Read)(void* data, ULONG size, ULONG* read) override;
  STDMETHOD(Write)(const void* data, ULONG size, ULONG* written) override;
  STDMETHOD(Seek)(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
  STDMETHOD(SetSize)(ULARGE_INTEGER size) override;
  STDMETHOD(CopyTo)(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  STDMETHOD(Commit)(DWORD) override { return S_OK; }
  STDMETHOD(Revert)() override { return E_NOTIMPL; }
  STDMETHOD(LockRegion)(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(UnlockRegion)(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(Stat)(STATSTG* stat, DWORD flags) override;
  STDMETHOD(Clone)(IStream**) override { return E_NOTIMPL; }

 private:
  std::vector<uint8_t> m_bytes;
  size_t m_position = 0;
};

}  // namespace hostdisplay
