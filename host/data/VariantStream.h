// VariantStream: variant items read and written one at a time at the position of a byte stream.
#pragma once

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostdata {

class VariantStream : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<VariantStream, &CLSID_VariantStream>,
                      public IVariantStream,
                      public IVariantStreamIO,
                      public ISupportErrorInfoImpl<&IID_IVariantStream, &IID_IVariantStreamIO> {
 public:
  DECLARE_REGISTRY_RESOURCEID(105)
  BEGIN_COM_MAP(VariantStream)
    COM_INTERFACE_ENTRY(IVariantStream)
    COM_INTERFACE_ENTRY(IVariantStreamIO)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // A stream of items over `stream`, made inside this library.
  static HRESULT Create(IStream* stream, IVariantStream** created);

  STDMETHOD(Write)(VARIANT value) override;
  STDMETHOD(Read)(VARIANT* value) override;
  STDMETHOD(putref_Stream)(IStream* stream) override;
  STDMETHOD(get_Stream)(IStream** stream) override;

 private:
  CComPtr<IStream> m_stream;
};

}  // namespace hostdata
