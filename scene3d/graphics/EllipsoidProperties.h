// EllipsoidProperties: the IEllipsoid3D settings shared by the whole and the partial ellipsoid: which parts
// are drawn, the frame's line symbol and the three full extents. Changes raise the owner's update level
// through the two hooks; a change of the X or Y size also recomputes the owner's extent.
#pragma once

#include "host/data/StreamInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "scene3d/serial/SerialHelper.h"
#include "typelib/HalvoDispatch.h"

namespace halvo {

class EllipsoidProperties : public IDispatchImpl<IEllipsoid3D> {
 public:
  EllipsoidProperties();
  virtual ~EllipsoidProperties() = default;

  STDMETHOD(get_EllipsoidOption)(vexoGLEllipsoidOption* value) override;
  STDMETHOD(put_EllipsoidOption)(vexoGLEllipsoidOption value) override;
  STDMETHOD(get_GridSymbol)(ISimpleLineSymbol** value) override;
  STDMETHOD(putref_GridSymbol)(ISimpleLineSymbol* value) override;
  STDMETHOD(get_XSize)(double* value) override;
  STDMETHOD(put_XSize)(double value) override;
  STDMETHOD(get_YSize)(double* value) override;
  STDMETHOD(put_YSize)(double value) override;
  STDMETHOD(get_ZSize)(double* value) override;
  STDMETHOD(put_ZSize)(double value) override;
  STDMETHOD(QuerySize)(double* xSize, double* ySize, double* zSize) override;
  STDMETHOD(PutSize)(double xSize, double ySize, double zSize) override;

 protected:
  virtual void RaiseLevel(vexoGLUpdateLevel level) = 0;
  virtual void FootprintChanged() = 0;
  // Option, grid symbol, X, Y and Z size.
  void SaveEllipsoid(SerialHelper& serial, IVariantStream* stream);
  void LoadEllipsoid(SerialHelper& serial, IVariantStream* stream);

  vexoGLEllipsoidOption m_EllipsoidOption = vexoGLEllipsoidFrameAndFill;
  CComPtr<ISimpleLineSymbol> m_GridSymbol;
  double m_XSize = 1;
  double m_YSize = 1;
  double m_ZSize = 1;
};

}  // namespace halvo
