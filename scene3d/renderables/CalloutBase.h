// CalloutBase: the base of the point renderables (billboards, ellipsoids, text points): the callout, a line
// from the graphic to a corner and down to the globe surface below it, the wind vane (an arrow on the ground
// showing an azimuth, wind-vane size in GL units, 0 for none; a billboard draws its own facing the viewer),
// their display lists and the point renderables' invalidation flags. A centroid set inside the globe marks the renderable subsurface for its life.
#pragma once

#include "scene3d/renderables/GraphicBase.h"

namespace halvo {

class CalloutBase : public GraphicBase {
 public:
  explicit CalloutBase(GLuint Name);
  ~CalloutBase() override;

  void InvalidateLocation() override { m_ValidLoxDisplayList = false; }
  void InvalidateOrientation() override { m_ValidOrientationDisplayList = false; }
  void InvalidateSize() override { m_ValidSizeDisplayList = false; }
  bool HasCallout() override { return true; }
  void SetCentroidLocation(Geopunctus CentroidLocation, bool Center) override;

  bool GetEnableCallout() const { return m_EnableCallout; }
  void SetEnableCallout(bool EnableCallout) { m_EnableCallout = EnableCallout; }
  float GetCalloutWidth() const { return m_CalloutWidth; }
  void SetCalloutWidth(float CalloutWidth) { m_CalloutWidth = CalloutWidth; }
  GLushort GetCalloutStyle() const { return m_CalloutStyle; }
  void SetCalloutStyle(GLushort CalloutStyle) { m_CalloutStyle = CalloutStyle; }
  float GetWindVaneAzimuth() const { return m_WindVaneAzimuth; }
  void SetWindVaneAzimuth(float Azi) { m_WindVaneAzimuth = Azi; }
  float GetWindVaneSize() const { return m_WindVaneSize; }
  void SetWindVaneSize(float Size) { m_WindVaneSize = Size; }
  void GetCalloutRGB(float* R, float* G, float* B) const;
  void SetCalloutRGB(float R, float G, float B);
  Geopunctus GetCalloutLocation() const { return m_CalloutLocation; }
  void SetCalloutLocation(Geopunctus CalloutLocation);
  // Compiles the wind-vane list with its foot GLHeightOffset GL units below the graphic.
  void MakeWindVaneList(float GLHeightOffset);

  GLuint GetWindVaneList() const { return m_WindVaneList; }
  GLuint GetOrientationDisplayList() const { return m_OrientationDisplayList; }

 protected:
  // The callout line and the wind vane on the ground, in the scene's frame, when the callout is on; the line
  // from `origin` (the GL centroid when none).
  void RenderCallout(const float* origin = nullptr);
  // The callout line alone, when the callout is on; with a frame origin, `origin` and the line's other points
  // are drawn relative to it (ViewEye).
  void RenderCalloutLine(const float* origin = nullptr, const double* frameOrigin = nullptr);

  bool m_EnableCallout = false;
  float m_CalloutRed = 1, m_CalloutGreen = 1, m_CalloutBlue = 1;
  float m_CalloutWidth = 2.0f;
  GLushort m_CalloutStyle = 0xFFFF;
  Geopunctus m_CalloutLocation;
  float m_WindVaneAzimuth = 0;
  float m_WindVaneSize = 0;
  GLuint m_WindVaneList;
  bool m_ValidLoxDisplayList = false;
  GLuint m_OrientationDisplayList;
  bool m_ValidOrientationDisplayList = false;
  bool m_ValidSizeDisplayList = false;
  float m_CGlX = 0, m_CGlY = 0, m_CGlZ = 0;
  float m_CAGlX = 0, m_CAGlY = 0, m_CAGlZ = 0;
  double m_CalloutPlace[3] = {0, 0, 0}, m_CalloutAnchor[3] = {0, 0, 0};  // the two in double precision
};

}  // namespace halvo
