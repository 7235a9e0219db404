// GlobeCamera: the camera of a globe viewer. Observer and target in GL units, the vertical view field angle,
// the orientation mode that says where the viewing distance is measured from, and the view utility over the
// frame of the viewer it belongs to (the viewer tells it the frame's size).
#pragma once

#include <array>
#include <optional>

#include "host/carto/GlobeInterfaces.h"
#include "host/globe/GlobeGeometry.h"
#include "platform/atl/ComModule.h"

namespace hostglobe {

class GlobeCamera : public CComObjectRootEx<CComSingleThreadModel>,
                    public ICamera,
                    public IGlobeCamera,
                    public IGlobeViewUtil {
 public:
  DECLARE_NOT_AGGREGATABLE(GlobeCamera)
  BEGIN_COM_MAP(GlobeCamera)
    COM_INTERFACE_ENTRY(ICamera)
    COM_INTERFACE_ENTRY(IGlobeCamera)
    COM_INTERFACE_ENTRY(IGlobeViewUtil)
  END_COM_MAP()

  // ICamera
  STDMETHOD(get_Observer)(IPoint** observer) override;
  STDMETHOD(put_Observer)(IPoint* observer) override;
  STDMETHOD(get_Target)(IPoint** target) override;
  STDMETHOD(put_Target)(IPoint* target) override;
  STDMETHOD(get_ViewFieldAngle)(double* degrees) override;
  STDMETHOD(put_ViewFieldAngle)(double degrees) override;
  STDMETHOD(get_ViewingDistance)(double* distance) override;
  STDMETHOD(put_ViewingDistance)(double distance) override;

  // IGlobeCamera
  STDMETHOD(get_OrientationMode)(vexoGlobeCameraOrientationMode* mode) override;
  STDMETHOD(put_OrientationMode)(vexoGlobeCameraOrientationMode mode) override;
  STDMETHOD(SetObserverLatLonAlt)(double latitude, double longitude, double altitude) override;
  STDMETHOD(GetObserverLatLonAlt)(double* latitude, double* longitude, double* altitude) override;
  STDMETHOD(SetTargetLatLonAlt)(double latitude, double longitude, double altitude) override;
  STDMETHOD(GetTargetLatLonAlt)(double* latitude, double* longitude, double* altitude) override;

  // IGlobeViewUtil
  STDMETHOD(QueryVisibleGeographicExtent)(IEnvelope* extent) override;
  STDMETHOD(GeographicToWindow)(double longitude, double latitude, double altitude, LONG* x, LONG* y,
                                VARIANT_BOOL* visible) override;
  STDMETHOD(WindowToGeographic)(LONG x, LONG y, double* longitude, double* latitude, VARIANT_BOOL* onGlobe) override;

  void SetFrameSize(int width, int height) {
    m_width = width;
    m_height = height;
  }
  // Counts the changes of the view (observer, target, view field angle).
  unsigned long Moves() const { return m_moves; }
  GlobeView View(const std::vector<Vec3>& standing = {}, const std::vector<WallStretch>& walls = {}) const {
    return GlobeView(m_observer, m_target, m_fieldAngle, m_width, m_height, standing, walls);
  }

 private:
  HRESULT PointOf(Vec3 coordinates, IPoint** point);
  HRESULT Place(Vec3* placed, Vec3 at, Vec3 other);

  // Above (0, 0) far enough to show the whole globe.
  Vec3 m_observer{4.5, 0, 0};
  Vec3 m_target{0, 0, 0};
  double m_fieldAngle = 30.0;
  vexoGlobeCameraOrientationMode m_mode = vexoGlobeCameraOrientationGlobal;
  int m_width = 512;
  int m_height = 512;
  unsigned long m_moves = 0;
  // The visible extent last judged and the view it was judged for (its moves and frame): the 3D display asks
  // for it with every line and area it draws, and judging it casts a grid of rays.
  struct JudgedExtent {
    unsigned long moves = 0;
    int width = 0, height = 0;
    std::array<double, 4> extent{};
  };
  std::optional<JudgedExtent> m_judgedExtent;
};

}  // namespace hostglobe
