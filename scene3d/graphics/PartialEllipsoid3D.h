// PartialEllipsoid3D: the sector of an ellipsoid between a start and an end azimuth and a start and an end
// inclination, with or without its caps, on the ellipsoid settings of the whole ellipsoid. Setters keep the
// azimuths in [0, 360] and the inclinations in [-90, 90]; loading keeps what the stream holds. Stream: the
// four angles, the caps flag, the ellipsoid settings, then the callout graphic's items.
#pragma once

#include "scene3d/graphics/Callout3DBase.h"
#include "scene3d/graphics/EllipsoidProperties.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

// Whole turns taken off or added until the azimuth lies in [0, 360]; 360 stays 360. Infinite values have no
// place on the circle: false, and nothing is given.
bool NormaliseAzimuth(double degrees, double* normalised);

class PartialEllipsoid3D : public Callout3DBase,
                           public IDispatchImpl<IPartialEllipsoid3D>,
                           public EllipsoidProperties,
                           public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<PartialEllipsoid3D, &CLSID_PartialEllipsoid3D>,
                           public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(113)
  BEGIN_COM_MAP(PartialEllipsoid3D)
    COM_INTERFACE_ENTRY(IPartialEllipsoid3D)
    COM_INTERFACE_ENTRY2(IDispatch, IPartialEllipsoid3D)
    COM_INTERFACE_ENTRY(ICallout3D)
    COM_INTERFACE_ENTRY(IEllipsoid3D)
    COM_INTERFACE_ENTRY(IGraphic3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IUpdate3D)
  END_COM_MAP()

  STDMETHOD(get_StartAzimuth)(double* value) override;
  STDMETHOD(put_StartAzimuth)(double value) override;
  STDMETHOD(get_EndAzimuth)(double* value) override;
  STDMETHOD(put_EndAzimuth)(double value) override;
  STDMETHOD(get_StartInclination)(double* value) override;
  STDMETHOD(put_StartInclination)(double value) override;
  STDMETHOD(get_EndInclination)(double* value) override;
  STDMETHOD(put_EndInclination)(double value) override;
  STDMETHOD(get_ShowCaps)(VARIANT_BOOL* value) override;
  STDMETHOD(put_ShowCaps)(VARIANT_BOOL value) override;

  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 protected:
  void UpdateExtent() override;
  void RaiseLevel(vexoGLUpdateLevel level) override { Raise(level); }
  void FootprintChanged() override { UpdateExtent(); }

 private:
  HRESULT PutAzimuth(double value, double* member);
  HRESULT PutInclination(double value, double* member);

  double m_SAzimuth = 0;
  double m_EAzimuth = 360;
  double m_SInclination = -90;
  double m_EInclination = 90;
  bool m_ShowCaps = true;
};

}  // namespace halvo
