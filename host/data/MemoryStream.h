// In-memory byte streams: MemoryStream, and the buffer and IStream behaviour that XMLStream shares with it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostdata {

// IStream and IMemoryStream over a growable byte buffer. Reads past the end give what remains and S_FALSE;
// writes past the end grow the buffer (a gap left by a seek is zero-filled).
class MemoryStreamCore : public IStream, public IMemoryStream {
 public:
  STDMETHOD(Read)(void* pv, ULONG cb, ULONG* pcbRead) override;
  STDMETHOD(Write)(const void* pv, ULONG cb, ULONG* pcbWritten) override;
  STDMETHOD(Seek)(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
  STDMETHOD(SetSize)(ULARGE_INTEGER newSize) override;
  STDMETHOD(CopyTo)(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override;
  STDMETHOD(Commit)(DWORD flags) override { return S_OK; }
  STDMETHOD(Revert)() override { return S_OK; }
  STDMETHOD(LockRegion)(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  STDMETHOD(UnlockRegion)(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  STDMETHOD(Stat)(STATSTG* stat, DWORD flags) override;
  STDMETHOD(Clone)(IStream** clone) override;

  STDMETHOD(get_Size)(ULONG* size) override;
  STDMETHOD(SaveToFile)(BSTR path) override;
  STDMETHOD(LoadFromFile)(BSTR path) override;
  STDMETHOD(ExportMemory)(VARIANT* bytes) override;
  STDMETHOD(ImportMemory)(VARIANT bytes) override;

  const std::vector<uint8_t>& Bytes() const { return m_data; }
  void Replace(std::vector<uint8_t> bytes);

 protected:
  // A new, empty stream of the same class, for Clone.
  virtual HRESULT CreateEmpty(IStream** stream, MemoryStreamCore** core) = 0;
  virtual const wchar_t* SourceName() const = 0;

  std::vector<uint8_t> m_data;
  uint64_t m_position = 0;
};

class MemoryStream : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<MemoryStream, &CLSID_MemoryStream>,
                     public MemoryStreamCore,
                     public ISupportErrorInfoImpl<&IID_IStream, &IID_IMemoryStream> {
 public:
  DECLARE_REGISTRY_RESOURCEID(107)
  BEGIN_COM_MAP(MemoryStream)
    COM_INTERFACE_ENTRY(IStream)
    COM_INTERFACE_ENTRY(ISequentialStream)
    COM_INTERFACE_ENTRY(IMemoryStream)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // A new, empty stream made inside this library; `core` gives direct access to its bytes.
  static HRESULT Create(IStream** stream, MemoryStreamCore** core = nullptr);

 protected:
  HRESULT CreateEmpty(IStream** stream, MemoryStreamCore** core) override;
  const wchar_t* SourceName() const override { return L"MemoryStream"; }
};

}  // namespace hostdata

namespace hostdata {

// The number of bytes the object's Save writes, found by saving it into a scratch memory stream (the
// dirty flag is left as it was).
HRESULT MeasureSave(IPersistStream* object, ULARGE_INTEGER* size);

}  // namespace hostdata
