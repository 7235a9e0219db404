// UID: a class identity given as a class identifier or as a ProgID, with a sub-type.
#pragma once

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "platform/Persist.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostdata {

// Stream form: one byte for the kind (0 no value, 1 class identifier, 2 ProgID), then the 16-byte class
// identifier or the counted ProgID text, then the 32-bit sub-type.
class UID : public CComObjectRootEx<CComSingleThreadModel>,
            public CComCoClass<UID, &CLSID_UID>,
            public IUID,
            public IClone,
            public IPersistStream,
            public ISupportErrorInfoImpl<&IID_IUID, &IID_IPersistStream> {
 public:
  DECLARE_REGISTRY_RESOURCEID(104)
  BEGIN_COM_MAP(UID)
    COM_INTERFACE_ENTRY(IUID)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(get_Value)(VARIANT* value) override;
  STDMETHOD(put_Value)(VARIANT value) override;
  STDMETHOD(get_SubType)(LONG* subType) override;
  STDMETHOD(put_SubType)(LONG subType) override;
  STDMETHOD(Compare)(IUID* other, VARIANT_BOOL* equal) override;
  STDMETHOD(Generate)() override;

  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

 private:
  enum class Kind : uint8_t { None = 0, ClassId = 1, ProgId = 2 };

  Kind m_kind = Kind::None;
  CLSID m_clsid = CLSID_NULL;
  CComBSTR m_progId;
  LONG m_subType = 0;
  bool m_dirty = false;
};

}  // namespace hostdata
