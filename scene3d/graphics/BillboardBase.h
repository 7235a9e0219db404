// BillboardBase: the billboard behaviour shared by the plain and the labelled billboard: two sizes, the
// footprint around the centroid, a wind vane that keeps its share of the height as the billboard is resized
// (a symbol's direction as large beside it at every size), and a sensor ellipsoid held by reference that follows the billboard's
// centroid, selection, transparency (scaled by the sensor's own share, taken when it is attached),
// visibility, threshold elevation and callout settings.
#pragma once

#include "scene3d/graphics/Callout3DBase.h"

namespace halvo {

class BillboardBase : public Callout3DBase, public IDispatchImpl<IBillboard3D>, public IWindVaneOrigin3D,
                      public IBillboardStandsOver3D {
 public:
  // A texture stretched over the billboard keeps its picture packed until its atlas cell is made.
  STDMETHOD(putref_Material)(IMaterial3D* value) override;
  STDMETHOD(putref_Centroid)(IPoint* value) override;
  STDMETHOD(put_Selected)(VARIANT_BOOL value) override;
  STDMETHOD(put_Transparency)(LONG value) override;
  STDMETHOD(put_Visible)(VARIANT_BOOL value) override;
  STDMETHOD(put_ThresholdElevation)(double value) override;
  STDMETHOD(put_EnableCallout)(VARIANT_BOOL value) override;
  STDMETHOD(putref_CalloutLineSymbol)(ISimpleLineSymbol* value) override;
  STDMETHOD(putref_CalloutAnchorLocation)(IPoint* value) override;
  STDMETHOD(put_WindVaneAzimuth)(double value) override;
  STDMETHOD(put_WindVaneSize)(double value) override;

  STDMETHOD(get_XSize)(double* value) override;
  STDMETHOD(put_XSize)(double value) override;
  STDMETHOD(get_YSize)(double* value) override;
  STDMETHOD(put_YSize)(double value) override;
  STDMETHOD(QuerySize)(double* xSize, double* ySize) override;
  STDMETHOD(PutSize)(double xSize, double ySize) override;
  STDMETHOD(get_SensorEllipsoid)(IEllipsoid3D** value) override;
  STDMETHOD(putref_SensorEllipsoid)(IEllipsoid3D* value) override;

  // Not kept in the billboard's stream.
  STDMETHOD(QueryWindVaneOrigin)(double* right, double* up) override;
  STDMETHOD(PutWindVaneOrigin)(double right, double up) override;
  STDMETHOD(QueryWindVaneFigure)(double* staff, double* arrow, double* barb) override;
  STDMETHOD(PutWindVaneFigure)(double staff, double arrow, double barb) override;
  STDMETHOD(get_StandsOver)(VARIANT_BOOL* value) override;
  STDMETHOD(put_StandsOver)(VARIANT_BOOL value) override;

 protected:
  void UpdateExtent() override;
  virtual const wchar_t* Source() const = 0;
  // Scales the wind vane and its origin by the new height's share of the old one (a vane, or either height, of
  // no size, or one not finite, stays as it is).
  void KeepWindVaneShare(double height);
  // Width, height, the sensor's own items inline (a null object item when there is none), the sensor ratio.
  void SaveBillboard(IVariantStream* stream);
  void LoadBillboard(IVariantStream* stream);

  double m_XSize = 1;
  double m_YSize = 1;
  double m_WindVaneRight = 0, m_WindVaneUp = 0;
  double m_WindVaneStaff = 1.5, m_WindVaneArrow = 0.75, m_WindVaneBarb = 0.25;
  bool m_StandsOver = false;
  CComPtr<IEllipsoid3D> m_SensorEllipsoid;
  double m_SensorTransRatio = 1;
};

}  // namespace halvo
