// A byte stream that takes `capacity` bytes and refuses what goes beyond with STG_E_MEDIUMFULL, for the
// tests of saves that must report a failed write.
#pragma once

#include <algorithm>

#include "platform/Persist.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"

namespace displaylisttest {

// Keeps no content, only a tally: Write raises m_used towards m_capacity and Seek reports it.
// m_used never passes m_capacity, so the unsigned subtraction in Write cannot wrap.
class FullStream : public CComObjectRootEx<CComSingleThreadModel>, public IStream {
 public:
  DECLARE_NOT_AGGREGATABLE(FullStream)
  BEGIN_COM_MAP(FullStream)
    COM_INTERFACE_ENTRY(IStream)
    COM_INTERFACE_ENTRY(ISequentialStream)
  END_COM_MAP()

  static CComPtr<IStream> Make(ULONG capacity) {
    CComObject<FullStream>* stream = nullptr;
    CComObject<FullStream>::CreateInstance(&stream);
    stream->m_capacity = capacity;
    // CreateInstance hands back an object with a reference count of zero; this CComPtr takes the
    // first reference and so owns it.
    return CComPtr<IStream>(stream);
  }

  STDMETHOD(Read)(void*, ULONG, ULONG* read) override {
    if (read) *read = 0;
    return S_FALSE;
  }
  STDMETHOD(Write)(const void*, ULONG size, ULONG* written) override {
    // With capacity 5 and 4 bytes used, a write of 3 takes 1, reports 1 and fails. Once full, each
    // write of at least one byte takes 0 and fails, while an empty write still succeeds.
    const ULONG taken = std::min(size, m_capacity - m_used);
    m_used += taken;
    if (written) *written = taken;
    return taken == size ? S_OK : STG_E_MEDIUMFULL;
  }
  STDMETHOD(Seek)(LARGE_INTEGER, DWORD, ULARGE_INTEGER* position) override {
    // The requested move is ignored; the position is the number of bytes taken so far.
    if (position) position->QuadPart = m_used;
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

 private:
  ULONG m_capacity = 0;
  ULONG m_used = 0;
};

}  // namespace displaylisttest
