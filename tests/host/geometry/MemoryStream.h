// A byte stream in memory for the persistence tests.
#pragma once

#include <cstring>
#include <vector>

#include "platform/Persist.h"

namespace geometrytest {

// Keeps written bytes in a growing vector and hands them back through IStream, with one position
// shared by reading, writing and seeking. Saving leaves that position behind the last byte, so a
// test calls Rewind before it loads from the same stream. The reference count is a constant and
// nothing here deletes the object, so whoever declares the stream owns it and must keep it alive
// longer than any pointer to it.
class MemoryStream : public IStream {
 public:
  std::vector<uint8_t> bytes;
  size_t position = 0;

  void Rewind() { position = 0; }
  void Truncate(size_t size) { bytes.resize(size); }

  STDMETHOD(Read)(void* pv, ULONG cb, ULONG* read) override {
    // Clamping the position keeps the unsigned subtraction from wrapping when Truncate has left it
    // past the end. With 10 bytes, position 8 and cb 4, two bytes are copied and the result is
    // S_FALSE.
    size_t n = std::min<size_t>(cb, bytes.size() - std::min(position, bytes.size()));
    if (n) std::memcpy(pv, bytes.data() + position, n);
    position += n;
    if (read) *read = static_cast<ULONG>(n);
    return n == cb ? S_OK : S_FALSE;
  }
  STDMETHOD(Write)(const void* pv, ULONG cb, ULONG* written) override {
    // The vector grows but never shrinks here, so overwriting in the middle keeps the bytes behind
    // it.
    if (position + cb > bytes.size()) bytes.resize(position + cb);
    std::memcpy(bytes.data() + position, pv, cb);
    position += cb;
    if (written) *written = cb;
    return S_OK;
  }
  STDMETHOD(Seek)(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* now) override {
    int64_t base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? static_cast<int64_t>(position)
                                                                               : static_cast<int64_t>(bytes.size());
    position = static_cast<size_t>(base + move.QuadPart);
    if (now) now->QuadPart = position;
    return S_OK;
  }
  STDMETHOD(SetSize)(ULARGE_INTEGER) override { return E_NOTIMPL; }
  STDMETHOD(CopyTo)(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  STDMETHOD(Commit)(DWORD) override { return S_OK; }
  STDMETHOD(Revert)() override { return E_NOTIMPL; }
  STDMETHOD(LockRegion)(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(UnlockRegion)(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(Stat)(STATSTG*, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(Clone)(IStream**) override { return E_NOTIMPL; }
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
};

}  // namespace geometrytest
