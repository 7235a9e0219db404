// Graphic3DBase: the state and the IGraphic3D and IUpdate3D operations every 3D graphic shares, and its block
// of the graphic's stream: UID, centroid, display option, name, selected, transparency, visible, extent,
// threshold elevation, then the material's and the orientation's own items inline. Setters raise the update
// level (never lower it); the concrete class supplies IUnknown, IPersistVariant and UpdateExtent.
#pragma once

#include "host/data/StreamInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "scene3d/serial/SerialHelper.h"
#include "typelib/HalvoDispatch.h"

namespace halvo {

class Graphic3DBase : public IDispatchImpl<IGraphic3D>, public IDispatchImpl<IUpdate3D> {
 public:
  Graphic3DBase();
  virtual ~Graphic3DBase() = default;

  STDMETHOD(get_UID)(BSTR* value) override;
  STDMETHOD(put_UID)(BSTR value) override;
  STDMETHOD(get_Centroid)(IPoint** value) override;
  STDMETHOD(putref_Centroid)(IPoint* value) override;
  STDMETHOD(get_DisplayOption)(vexoGLDisplayOption* value) override;
  STDMETHOD(put_DisplayOption)(vexoGLDisplayOption value) override;
  STDMETHOD(get_Material)(IMaterial3D** value) override;
  STDMETHOD(putref_Material)(IMaterial3D* value) override;
  STDMETHOD(get_Name)(BSTR* value) override;
  STDMETHOD(put_Name)(BSTR value) override;
  STDMETHOD(get_Orientation)(IOrientation3D** value) override;
  STDMETHOD(putref_Orientation)(IOrientation3D* value) override;
  STDMETHOD(get_Selected)(VARIANT_BOOL* value) override;
  STDMETHOD(put_Selected)(VARIANT_BOOL value) override;
  STDMETHOD(get_Transparency)(LONG* value) override;
  STDMETHOD(put_Transparency)(LONG value) override;
  STDMETHOD(get_Visible)(VARIANT_BOOL* value) override;
  STDMETHOD(put_Visible)(VARIANT_BOOL value) override;
  STDMETHOD(get_Extent)(IEnvelope** value) override;
  STDMETHOD(get_ThresholdElevation)(double* value) override;
  STDMETHOD(put_ThresholdElevation)(double value) override;
  STDMETHOD(get_UpdateLevel)(vexoGLUpdateLevel* value) override;
  STDMETHOD(put_UpdateLevel)(vexoGLUpdateLevel value) override;

  HRESULT Load(IVariantStream* stream);
  HRESULT Save(IVariantStream* stream);

 protected:
  // Recomputes m_Extent from the centroid and the graphic's size or geometry; logs its own failures.
  virtual void UpdateExtent() = 0;
  void Raise(vexoGLUpdateLevel level);
  // The extent as the rectangle of the given full sizes around the centroid.
  void ExtentAroundCentroid(double xSize, double ySize, const wchar_t* source);

  SerialHelper m_Serial;
  CComBSTR m_UID;
  CComPtr<IPoint> m_Centroid;
  vexoGLDisplayOption m_DisplayOption = vexoGLDisplayNormal;
  CComPtr<IMaterial3D> m_Material;
  CComBSTR m_Name;
  CComPtr<IOrientation3D> m_Orientation;
  VARIANT_BOOL m_Selected = VARIANT_FALSE;
  LONG m_Transparency = 255;
  VARIANT_BOOL m_Visible = VARIANT_TRUE;
  CComPtr<IEnvelope> m_Extent;
  double m_ThresholdElevation = 0;
  vexoGLUpdateLevel m_UpdateLevel = vexoGLUpdateNone;
};

}  // namespace halvo
