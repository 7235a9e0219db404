// Orientation3D: heading, pitch and roll of a 3D graphic in degrees, stored unchanged (never NaN). A plain
// value holder: changing it tells no graphic. Stream: heading, pitch, roll (VT_R8 each).
#pragma once

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComModule.h"
#include "scene3d/serial/SerialHelper.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/HalvoDispatch.h"

namespace halvo {

class Orientation3D : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<Orientation3D, &CLSID_Orientation3D>,
                      public IDispatchImpl<IOrientation3D>,
                      public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(112)
  BEGIN_COM_MAP(Orientation3D)
    COM_INTERFACE_ENTRY(IOrientation3D)
    COM_INTERFACE_ENTRY2(IDispatch, IOrientation3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
  END_COM_MAP()

  STDMETHOD(get_Heading)(double* value) override;
  STDMETHOD(put_Heading)(double value) override;
  STDMETHOD(get_Pitch)(double* value) override;
  STDMETHOD(put_Pitch)(double value) override;
  STDMETHOD(get_Roll)(double* value) override;
  STDMETHOD(put_Roll)(double value) override;
  STDMETHOD(QueryOrientation)(double* heading, double* pitch, double* roll) override;
  STDMETHOD(PutOrientation)(double heading, double pitch, double roll) override;
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 private:
  double m_Heading = 0;
  double m_Pitch = 0;
  double m_Roll = 0;
  SerialHelper m_Serial;
};

}  // namespace halvo
