// FlatGlobeFont: strings in the frame the caller has laid onto the globe (its current matrix), turned by an
// azimuth of the baseline (90 leaves the frame unturned) and an inclination about it (90 stands the text up),
// their glyphs extruded to a depth in GL units (0 flattens them).
#pragma once

#include "scene3d/renderables/FontBase.h"
#include "scene3d/view/Platysarch.h"

namespace halvo {

class FlatGlobeFont : public FontBase, public Platysarch {
 public:
  explicit FlatGlobeFont(float InitExtrusion) : m_InitExtrusion(InitExtrusion) {}

  float GetAzimuth() const { return m_Azi; }
  void SetAzimuth(float Azi) { m_Azi = Azi; }
  float GetInclination() const { return m_Incl; }
  void SetInclination(float Incl) { m_Incl = Incl; }
  float GetGLExtrusion() const { return m_GLExtrusion; }
  void SetGLExtrusion(float GLExtrusion) { m_GLExtrusion = GLExtrusion; }

  // Turns the current matrix from the caller's frame to a string's glyphs' (azimuth, inclination, scale; `depth`
  // GL units along their extrusion).
  void TurnToGlyphs(float depth) const;
  // The anchor arguments are not used: the current matrix is the text's frame.
  void RenderString(const wchar_t* Text, float GlX, float GlY, float GlZ, bool RightToLeft);
  void RenderStringCenterAligned(const wchar_t* Text, float GlX, float GlY, float GlZ, bool RightToLeft);
  void RenderStringRightAligned(const wchar_t* Text, float GlX, float GlY, float GlZ, bool RightToLeft);

 protected:
  float DefaultExtrusion() const override { return m_InitExtrusion; }

 private:
  float m_Azi = 90;
  float m_Incl = 0;
  float m_InitExtrusion;
  float m_GLExtrusion = 0;
};

}  // namespace halvo
