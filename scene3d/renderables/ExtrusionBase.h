// ExtrusionBase: the settings of the walls that hang from a line, an area or a text down to the globe surface
// (automatic depth) or to a depth in GL units: their material and opacity, and the outline along the top.
#pragma once

#include <GL/gl.h>

#include "scene3d/renderables/RenderMaterial.h"

namespace halvo {

class ExtrusionBase {
 public:
  explicit ExtrusionBase(bool EnableExtrusion) : m_ExEnabled(EnableExtrusion) {}
  virtual ~ExtrusionBase() = default;

  bool GetEnableExtrusion() const { return m_ExEnabled; }
  void SetEnableExtrusion(bool EnableExtrusion) { m_ExEnabled = EnableExtrusion; }
  bool GetEnableAutoExtrusionDepth() const { return m_AutoExDepthEnabled; }
  void SetEnableAutoExtrusionDepth(bool AutoExDepthEnabled) { m_AutoExDepthEnabled = AutoExDepthEnabled; }
  bool GetEnableOutline() const { return m_ExOutlineEnabled; }
  void SetEnableOutline(bool EnableOutline) { m_ExOutlineEnabled = EnableOutline; }
  GLushort GetOutlineStyle() const { return m_ExOutlineStyle; }
  void SetOutlineStyle(GLushort OutlineStyle) { m_ExOutlineStyle = OutlineStyle; }
  float GetExDepth() const { return m_ExDepth; }
  void SetExDepth(float ExDepth);
  RenderMaterial GetExRenderMaterial() const { return m_ExRenderMat; }
  void SetExRenderMaterial(RenderMaterial rem) { m_ExRenderMat = rem; }
  float GetExAlpha() const { return m_ExAlpha; }
  void SetExAlpha(float ExAlpha);
  void GetOutlineRGBA(float* R, float* G, float* B, float* A) const;
  void SetOutlineRGBA(float R, float G, float B, float A);
  float GetOutlineWidth() const { return m_ExOutlineWidth; }
  void SetOutlineWidth(float OutlineWidth);

 protected:
  bool m_ExEnabled;
  bool m_AutoExDepthEnabled = false;
  float m_ExDepth = 1.0f;
  RenderMaterial m_ExRenderMat;
  float m_ExAlpha = 1.0f;
  bool m_ExOutlineEnabled = true;
  float m_ExOutlineRed = 1, m_ExOutlineGreen = 1, m_ExOutlineBlue = 1, m_ExOutlineAlpha = 1;
  float m_ExOutlineWidth = 3.0f;
  GLushort m_ExOutlineStyle = 0xFFFF;
};

}  // namespace halvo
