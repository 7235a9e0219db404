// RenderBillboard: a flat rectangle that faces the viewer at the graphic's GL centroid, width and height in GL
// units along the screen's axes, filled with the material's texture (stretched, or two by two when it
// repeats) or with its two colours (top to bottom), optionally framed, with a selection mark, the callout, its
// wind vane as a map's direction of movement facing the viewer with it (whether the callout is on or not), and
// an owned sensor ellipsoid drawn after it. Billboards are drawn between PreRender and
// PostRender, after the scene has captured the billboard matrix for the pass. The main list holds what
// changes rarely (material, opacity, wireframe, selection), made again when the opacity changes; position,
// facing, orientation and size are applied at every Render. A group's batch takes the billboard as it stands
// and draws it in every view.
#pragma once

#include <array>

#include "scene3d/renderables/BillboardBatch.h"
#include "scene3d/renderables/CalloutBase.h"
#include "scene3d/view/Bulloriri.h"

namespace halvo {

class RenderEllipsoid;

class RenderBillboard : public CalloutBase, public Bulloriri {
 public:
  explicit RenderBillboard(GLuint glName);
  ~RenderBillboard() override;

  static void PreRender();
  static void PostRender();

  void Render(const ViewEye& eye) override;
  bool IsBillboard() override { return true; }
  bool AddToBatch(BillboardBatch& batch, const ViewEye& eye) override;
  bool BatchedAsIs(const ViewEye& eye) override;

  float GetWidth() const { return m_Width; }
  float GetHeight() const { return m_Height; }
  virtual void SetWidth(float Width);
  virtual void SetHeight(float Height);
  void GetSize(float* width, float* height) const;
  virtual void SetSize(float width, float height);
  // Where the wind vane starts, GL units right of and above the middle, in the billboard's plane.
  void SetWindVaneOrigin(float right, float up) {
    m_WindVaneRight = right;
    m_WindVaneUp = up;
  }
  // The wind vane's figure in vane sizes: the staff down from the origin, the arrow from its foot, the barbs.
  void SetWindVaneFigure(float staff, float arrow, float barb) {
    m_DirectionStaff = staff;
    m_DirectionArrow = arrow;
    m_DirectionBarb = barb;
  }
  // A billboard that stands over the others stands out by a share of its distance from the eye larger than any
  // other's, so that it is seen over every other at its place whatever their sizes.
  void SetStandsOver(bool over) { m_StandsOver = over; }
  RenderEllipsoid* GetSensorEllipsoid() const { return m_SensorEllipsoid; }
  // Takes the sensor (null is ignored) and gives it the billboard's name; a sensor it replaces is deleted.
  void SetSensorEllipsoid(RenderEllipsoid* sensor);
  virtual void MachenSizeDisplayList() { m_ValidSizeDisplayList = true; }
  // Called inside the main list after the rectangle, before the selection mark.
  virtual void MachenLabels() {}

 protected:
  void MachenLoxDisplayList();
  void MachenDisplayList();
  // Finds what a batch draws the rectangle with: its texture (m_BatchTexture) once, as the main list is first
  // made or the billboard first batched (a batched billboard makes no list of its own), and its opacity and
  // depth writing (m_BatchAlpha, m_BatchDepthWrite) as they are.
  void ReadBatchFacts();
  // Takes an opacity changed since the lists were made: they are made again (OpacityChanged for those of a
  // kind of billboard), so that a billboard made translucent while shown is drawn so.
  void TakeOpacity();
  virtual void OpacityChanged() {}
  void Orient();
  // What a batch draws of the billboard, whatever the view: the batch is built again when it changes.
  struct BatchState {
    bool visible = false;
    std::array<double, 3> place{};
    std::array<float, 3> turn{};
    std::array<float, 2> size{};
    GLuint texture = 0;
    float alpha = 0;
    bool depthWrite = false, callout = false, windVane = false;
    std::array<float, 3> calloutColour{};
    std::array<double, 3> corner{}, ground{};
    float calloutWidth = 0;
    GLushort calloutStyle = 0;
    const void* sensor = nullptr;
    bool standsOver = false;
    // Labelled billboards: the layout of their labels' glyphs, its colour, depth writing and atlas.
    unsigned labelLayout = 0;
    std::array<float, 4> labelColour{};
    bool labelDepthWrite = false;
    const void* atlas = nullptr;
    bool operator==(const BatchState&) const = default;
  };
  // Brings the billboard up to date, as a frame begins, and reads what a batch draws.
  virtual void ReadBatchState(BatchState* state, const ViewEye& eye);
  // How far the billboard stands out towards the eye along its line of sight: about its size (at most
  // BillboardFacingProgram::kMostStandOut of its distance from the eye), or, for one that stands over the
  // others (m_StandsOver), kStandOverShare of that distance, as BillboardFacingProgram::Forward reads it.
  BillboardFacingProgram::StandOut StandOut() const;
  // Where the billboard is drawn, relative to its place, and at what share of its size: moved from `origin`
  // towards the eye along its line of sight by StandOut, and made smaller by as much as that brings it nearer, so that it is seen where
  // and as large as it stands, and the ground it stands on does not cut it.
  void StandingPlace(const ViewEye& eye, float origin[3], float* scale) const;
  // Steps of Render after the location list: the rectangle, callout, direction and sensor.
  void RenderBody(const ViewEye& eye);
  // The wind vane, drawn at the billboard's standing place `origin` and share `scale` of its size, in the plane
  // of the billboard and just behind it, as a map draws a ground unit's direction of movement with the vane's
  // size as the symbol's: a staff 1.5 sizes down from the vane's origin (the middle unless set), from its foot an
  // arrow 0.75 sizes long the way the azimuth runs on the screen, its barbs a quarter size back at 30 degrees
  // (the lengths those of its figure, when set); in the callout's colour, twice its width. Nothing without a vane.
  void RenderDirection(const float* origin, float scale);
  // The wind vane where the billboard stands in the eye's view (nothing behind the globe), as RenderBody draws it.
  void RenderDirectionStanding(const ViewEye& eye);
  // The unit vector, along the billboard matrix's right and up axes, of the azimuth's direction on the ground
  // at the billboard's place as the screen shows it; up when the view sees it end on.
  void DirectionOnScreen(float* right, float* up) const;
  // The same steps into a batch, with the axes the billboard stands on (the wind vane, whose arrow turns with
  // the view, and the sensor drawn on their own after it); false, with nothing added, for a billboard the batch
  // cannot draw (untextured, repeated, stippled, wireframe, marked as selected).
  bool AddBodyToBatch(BillboardBatch& batch, BillboardBatch::Axes* axes);

  float m_Width = 1.0f;
  float m_Height = 1.0f;
  float m_WindVaneRight = 0.0f, m_WindVaneUp = 0.0f;
  float m_DirectionStaff = 1.5f, m_DirectionArrow = 0.75f, m_DirectionBarb = 0.25f;
  // What the main list draws the rectangle with, for a batch: its texture (0 when a batch cannot draw it),
  // opacity and depth writing.
  GLuint m_BatchTexture = 0;
  float m_BatchAlpha = 1.0f;
  bool m_BatchDepthWrite = true;
  bool m_BatchFactsRead = false;
  float m_ListsAlpha = 1.0f;  // the opacity the lists were made with
  RenderEllipsoid* m_SensorEllipsoid = nullptr;
  bool m_StandsOver = false;
  BatchState m_Batched{};  // as the billboard was when a batch last took it
  bool m_InBatch = false;
};

}  // namespace halvo
