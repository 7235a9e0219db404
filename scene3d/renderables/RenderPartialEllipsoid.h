// RenderPartialEllipsoid: the sector of an ellipsoid between two azimuths (clockwise from north) and two
// inclinations (-90 straight down to 90 straight up). With caps on, every column of the mesh is joined to the
// centre, closing the sector at its lowest and highest inclination; the sides stay open. An end below its
// start gives an empty mesh. Changing the caps rebuilds the list; the other settings show in a new renderable.
#pragma once

#include <functional>

#include "scene3d/renderables/RenderEllipsoid.h"

namespace halvo {

class RenderPartialEllipsoid : public RenderEllipsoid {
 public:
  explicit RenderPartialEllipsoid(GLuint glName) : RenderEllipsoid(glName) {}

  float GetStartAzimuth() const { return m_SAzi; }
  float GetEndAzimuth() const { return m_EAzi; }
  float GetStartInclination() const { return m_SInc; }
  float GetEndInclination() const { return m_EInc; }
  void SetStartAzimuth(float Azimuth);
  void SetEndAzimuth(float Azimuth);
  void SetStartInclination(float Inclination);
  void SetEndInclination(float Inclination);
  bool GetShowCaps() const { return m_ShowCaps; }
  void SetShowCaps(bool ShowCaps);

 protected:
  void RenderNonTextured() override;
  void RenderTextured() override;
  void RenderOutline() override;
  void RenderSelection() override;

 private:
  // Walks the mesh over the ranges in one primitive (caps on) or one per column, a cell at a time.
  void Mesh(GLenum primitive, const std::function<void(float lat, float lon)>& cell);

  float m_SAzi = 0;
  float m_EAzi = 360;
  float m_SInc = -90;
  float m_EInc = 90;
  bool m_ShowCaps = true;
};

}  // namespace halvo
