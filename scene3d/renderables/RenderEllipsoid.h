// RenderEllipsoid: a mesh of diameter 1 (64 x 32 cells of 5.625 degrees) compiled once into the main list with
// up to three passes, the frame, the fill (coloured or textured) and the selection; every frame it is moved to
// the GL centroid, turned into the local frame there (before heading, pitch and roll: x south, y east, z up),
// turned by the orientation and scaled by the full extents along the three axes, in GL units. Moving, turning
// or resizing never rebuilds the list. RenderPartialEllipsoid replaces the four passes.
#pragma once

#include "scene3d/renderables/CalloutBase.h"

namespace halvo {

class ViewEye;

class RenderEllipsoid : public CalloutBase {
 public:
  static constexpr int kFrameOnly = 0;
  static constexpr int kFillOnly = 1;
  static constexpr int kFrameAndFill = 2;
  static constexpr float kMeshStep = 5.625f;

  explicit RenderEllipsoid(GLuint glName);

  void Render(const ViewEye& eye) override;
  bool IsEllipsoid() override { return true; }
  bool GetWireframe() override { return m_Option == kFrameOnly; }
  // Wireframe turns a fill-only ellipsoid into a frame-only one; nothing else changes.
  void SetWireframe(bool Wireframe) override;

  int GetOption() const { return m_Option; }
  void SetOption(int Option) { m_Option = Option; }
  void GetOutlineRGB(float* R, float* G, float* B) const;
  void SetOutlineRGB(float R, float G, float B);
  float GetOutlineWidth() const { return m_OutlineWidth; }
  void SetOutlineWidth(float Width);
  GLushort GetOutlineStyle() const { return m_OutlineStyle; }
  void SetOutlineStyle(GLushort Style) { m_OutlineStyle = Style; }
  float GetXSize() const { return m_XSize; }
  float GetYSize() const { return m_YSize; }
  float GetZSize() const { return m_ZSize; }
  void SetXSize(float Size);
  void SetYSize(float Size);
  void SetZSize(float Size);
  void GetSize(float* X, float* Y, float* Z) const;
  void SetSize(float X, float Y, float Z);

  void MachenDisplayList();
  void MachenLoxDisplayList();
  void MachenSizeDisplayList() {}
  void Orient();

 protected:
  virtual void RenderNonTextured();
  virtual void RenderTextured();
  virtual void RenderOutline();
  virtual void RenderSelection();

  // A mesh corner (mesh latitude and longitude in degrees) on the unit globe, by the threshold rule.
  void Corner(float lat, float lon);
  void TexturedCorner(float lat, float lon, float s, float t, bool repeat);
  bool PushFillStipple();
  void PushOutlineState();

  int m_Option = kFrameAndFill;
  float m_OutlineRed = 1, m_OutlineGreen = 1, m_OutlineBlue = 1;
  float m_OutlineWidth = 3.0f;
  GLushort m_OutlineStyle = 0xFFFF;
  float m_XSize = 1, m_YSize = 1, m_ZSize = 1;
};

}  // namespace halvo
