// OrthoRectangle: a rectangle in window pixels (origin top left, y down) drawn over the 3D view and measured in
// GL units: from the globe camera's view angle and viewing distance when it has the camera, else from the
// view's height at the near plane through the depth at the view's centre. The scene drags its track rectangle
// with the mouse, and measures a pixel height on the globe with an invisible one.
#pragma once

#include "platform/atl/ComPtr.h"
#include "host/carto/GlobeInterfaces.h"
#include "scene3d/view/Bulloriri.h"

namespace halvo {

class OrthoRectangle : public Bulloriri {
 public:
  OrthoRectangle() { Reset(); }
  ~OrthoRectangle() override = default;

  // Visible, all corners, the viewport and both GL sizes 0; the camera stays.
  void Reset();
  void Start(long X, long Y);
  void Update(long X, long Y);
  void SetVisible(bool Visible) { m_Visible = Visible; }
  bool GetVisible() const { return m_Visible; }
  void SetGlobeCamera(IGlobeCamera* pGlobeCamera) { m_GlobeCamera = pGlobeCamera; }

  double GetPixelHeight() const;
  double GetPixelWidth() const;
  double GetViewportPixelHeight() const { return m_ViewportY; }
  double GetViewportPixelWidth() const { return m_ViewportX; }
  double GetGLHeight() const { return m_GlHeight; }
  double GetGLWidth() const { return m_GlWidth; }

  // Draws the outline when visible, then measures.
  void Render();
  void StartOrtho();
  void FinishOrtho();
  void CalculateGLSizes();
  void CalculateGLSizes(IGlobeCamera* pGlobeCamera);

 private:
  double m_StartX = 0, m_StartY = 0, m_EndX = 0, m_EndY = 0;
  double m_ViewportX = 0, m_ViewportY = 0;
  double m_GlHeight = 0, m_GlWidth = 0;
  CComPtr<IGlobeCamera> m_GlobeCamera;
  bool m_Visible = true;
};

}  // namespace halvo
