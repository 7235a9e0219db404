// GraphicBase: what every renderable holds: its GL selection name and main display list, the UID and name of
// the graphic it stands for, its centroid (and that point in the GL frame), material, selection state and
// colour, scale, opacity, visibility, threshold elevation and orientation. Construction and destruction need
// the globe's GL context current. Bad values (NaN, components outside [0, 1]) are ignored.
#pragma once

#include <GL/gl.h>

#include <algorithm>

#include "platform/atl/ComBSTR.h"
#include "scene3d/geo/Geopunctus.h"
#include "scene3d/renderables/IRender.h"
#include "scene3d/renderables/RenderMaterial.h"

namespace halvo {

class ViewEye;

class BillboardBatch;

class GraphicBase : public IRender {
 public:
  // The all-ones name takes the next name of the process's counter.
  explicit GraphicBase(GLuint Name);
  ~GraphicBase() override;
  GraphicBase(const GraphicBase&) = delete;
  GraphicBase& operator=(const GraphicBase&) = delete;

  void GetGLCentroid(float* X, float* Y, float* Z) override;
  void GetGLPlace(double* xyz) override { std::copy(m_GlPlace, m_GlPlace + 3, xyz); }

  virtual bool IsBillboard() { return false; }
  // Adds what the renderable draws this frame to a batch of its group's billboards; false when it is to be
  // drawn on its own (by Render).
  virtual bool AddToBatch(BillboardBatch&, const ViewEye&) { return false; }
  // Whether the renderable is still as it was when a batch last took it (drawn in it or left to itself);
  // false for one no batch took.
  virtual bool BatchedAsIs(const ViewEye&) { return false; }
  virtual bool IsEllipsoid() { return false; }
  virtual bool HasCallout() { return false; }
  virtual void SetGLName(GLuint Name) { m_GLName = Name; }
  // Stores the point and its GL position, also in double precision (threshold elevation as default altitude,
  // the exaggeration);
  // Center is for the renderables that move their geometry with it.
  virtual void SetCentroidLocation(Geopunctus CentroidLocation, bool Center);
  virtual bool GetWireframe() { return m_Wireframe; }
  virtual void SetWireframe(bool Wireframe) { m_Wireframe = Wireframe; }
  virtual void SetRenderMaterial(RenderMaterial rem) { m_RenderMat = rem; }
  virtual void SetThresholdElevation(float Elevation);
  virtual void SetHeading(float Heading, bool AddNotReplace);
  virtual void SetPitch(float Pitch, bool AddNotReplace);
  virtual void SetRoll(float Roll, bool AddNotReplace);

  CComBSTR GetUID() const { return m_UID; }
  void SetUID(const CComBSTR& UID);
  CComBSTR GetNameBSTR() const { return m_NameBSTR; }
  void SetNameBSTR(const CComBSTR& Name);
  GLuint GetGLName() const { return m_GLName; }
  void SetNameless(bool Nameless) { m_Nameless = Nameless; }
  bool GetNameless() const { return m_Nameless; }
  Geopunctus GetCentroidLocation() const { return m_CentroidLocation; }
  bool GetSelected() const { return m_Selected; }
  void SetSelected(bool Selected) { m_Selected = Selected; }
  bool GetTopmost() const { return m_Topmost; }
  void SetTopmost(bool Topmost) { m_Topmost = Topmost; }
  bool GetGeographic() const { return m_Geographic; }
  void SetGeographic(bool Geographic) { m_Geographic = Geographic; }
  bool GetVisible() const { return m_Visible; }
  void SetVisible(bool Visible) { m_Visible = Visible; }
  float GetScale() const { return m_Scale; }
  void SetScale(float Scale);
  float GetAlpha() const { return m_Alpha; }
  void SetAlpha(float Alpha);
  float GetThresholdElevation() const { return m_ThresholdElevation; }
  void SetSelectOutline();
  void SetSelectOverlay();
  bool GetSelectOutline() const { return m_SelectOutline; }
  bool GetSelectOverlay() const { return m_SelectOverlay; }
  void SetSelectionRGB(float R, float G, float B);
  void GetSelectionRGB(float* R, float* G, float* B) const;
  void QueryOrientation(float* Heading, float* Pitch, float* Roll) const;
  RenderMaterial GetRenderMaterial() const { return m_RenderMat; }
  GLuint GetDisplayList() const { return m_DisplayList; }
  bool HasValidDisplayList() const { return m_ValidDisplayList; }

 protected:
  // Pushes the current, line, polygon, depth, colour and texture state and sets what billboards and text
  // points draw with: filled polygons, depth test, alpha blending, fragments of alpha above 0 only.
  static void PushBlendedSurfaceState();
  GLuint m_GLName;
  bool m_Nameless = false;
  GLuint m_DisplayList;
  bool m_ValidDisplayList = false;
  CComBSTR m_UID;
  CComBSTR m_NameBSTR;
  Geopunctus m_CentroidLocation;
  bool m_Wireframe = false;
  RenderMaterial m_RenderMat;
  bool m_Selected = false;
  bool m_SelectOutline = false;
  bool m_SelectOverlay = true;
  float m_SelectR = 0, m_SelectG = 1, m_SelectB = 0;
  float m_Scale = 1.0f;
  bool m_Topmost = false;
  float m_Alpha = 1.0f;
  bool m_Geographic = true;
  bool m_Visible = true;
  float m_ThresholdElevation = 0;
  float m_Heading = 0, m_Pitch = 0, m_Roll = 0;
  float m_GlX = 0, m_GlY = 0, m_GlZ = 50000;
  double m_GlPlace[3] = {0, 0, 50000};  // the GL centroid in double precision, for drawing near the camera
};

}  // namespace halvo
