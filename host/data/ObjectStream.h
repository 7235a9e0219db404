// ObjectStream: one object record per call at the position of a caller's byte stream.
#pragma once

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostdata {

class ObjectStream : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<ObjectStream, &CLSID_ObjectStream>,
                     public IObjectStream,
                     public ISupportErrorInfoImpl<&IID_IObjectStream> {
 public:
  DECLARE_REGISTRY_RESOURCEID(106)
  BEGIN_COM_MAP(ObjectStream)
    COM_INTERFACE_ENTRY(IObjectStream)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(putref_Stream)(IStream* stream) override;
  STDMETHOD(get_Stream)(IStream** stream) override;
  STDMETHOD(SaveObject)(IUnknown* object) override;
  STDMETHOD(LoadObject)(REFIID iid, IUnknown* outer, IUnknown** object) override;

 private:
  CComPtr<IStream> m_stream;
};

}  // namespace hostdata
