// SceneViewer: the viewer of a globe display. Its camera, its redraw (the display draws the frame on the
// calling thread) and its off-screen frame, read back after each frame drawn in the render mode into a 24-bit
// DIB section that tests and exports read.
#pragma once

#include <cstdint>
#include <vector>

#include "host/carto/GlobeInterfaces.h"
#include "host/globe/FeatureShapes.h"
#include "host/globe/FrameBuffer.h"
#include "host/globe/GlobeCamera.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"

namespace hostglobe {

class SceneViewer;

// What draws a viewer's frames.
class FrameSource {
 public:
  virtual HRESULT DrawFrame(SceneViewer* viewer) = 0;

 protected:
  ~FrameSource() = default;
};

class SceneViewer : public CComObjectRootEx<CComSingleThreadModel>, public ISceneViewer, public IGlobeFrame {
 public:
  DECLARE_NOT_AGGREGATABLE(SceneViewer)
  BEGIN_COM_MAP(SceneViewer)
    COM_INTERFACE_ENTRY(ISceneViewer)
    COM_INTERFACE_ENTRY(IGlobeFrame)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // ISceneViewer
  STDMETHOD(get_Camera)(ICamera** camera) override;
  STDMETHOD(Redraw)(VARIANT_BOOL immediate) override;

  // IGlobeFrame
  STDMETHOD(SetFrameSize)(LONG width, LONG height) override;
  STDMETHOD(get_FrameWidth)(LONG* width) override;
  STDMETHOD(get_FrameHeight)(LONG* height) override;
  STDMETHOD(get_BackgroundColor)(LONG* color) override;
  STDMETHOD(put_BackgroundColor)(LONG color) override;
  STDMETHOD(get_FrameBitmap)(OLE_HANDLE* bitmap) override;
  STDMETHOD(GetPixel)(LONG x, LONG y, LONG* color) override;
  STDMETHOD(ExportToFile)(IExport* exporter, BSTR fileName) override;
  STDMETHOD(StandBillboard)(double longitude, double latitude, double altitude) override;
  STDMETHOD(ClearBillboards)() override;
  STDMETHOD(CutsOffBillboard)(double longitude, double latitude, double altitude, VARIANT_BOOL* cut) override;
  STDMETHOD(StandWall)(double longitude1, double latitude1, double longitude2, double latitude2,
                       double height) override;
  STDMETHOD(PlaceInFront)(double longitude, double latitude, double altitude, LONG* x, LONG* y,
                          VARIANT_BOOL* inFront) override;
  STDMETHOD(AddFeatureWall)(LONG feature, double longitude1, double latitude1, double longitude2, double latitude2,
                            double height, LONG pixels) override;
  STDMETHOD(AddFeatureGroundLine)(LONG feature, double longitude1, double latitude1, double longitude2,
                                  double latitude2, LONG pixels) override;
  STDMETHOD(AddFeatureSquare)(LONG feature, double longitude, double latitude, double altitude,
                              LONG pixels) override;
  STDMETHOD(ClearFeatureShapes)() override;
  STDMETHOD(CountFeaturePixels)(const BYTE* marks, LONG marksSize, LONG count, LONG* inFront, LONG* marked) override;

  // The display that draws the frames (not counted; it detaches itself before it goes).
  void Attach(FrameSource* source) { m_source = source; }
  // Forgets the display and frees the GL frame (with the context current).
  void Detach();

  // Binds the frame and sets up viewport, clearing, matrices (projection, then the camera's view on the
  // modelview stack, which stays the current one). False when the frame cannot be made.
  bool BeginFrame();
  void ReadBack();
  GlobeView View() const { return m_cameraObject->View(m_standing, m_walls); }
  // Whether the camera moved since the last time this was asked (or since the viewer was made).
  bool TakeCameraMove() {
    const unsigned long moves = m_cameraObject->Moves();
    const bool moved = moves != m_movesSeen;
    m_movesSeen = moves;
    return moved;
  }
  LONG Width() const { return m_width; }
  LONG Height() const { return m_height; }

 private:
  HRESULT MakeBitmap();
  void FreeBitmap();

  FrameSource* m_source = nullptr;
  CComPtr<ICamera> m_camera;
  GlobeCamera* m_cameraObject = nullptr;
  unsigned long m_movesSeen = 0;
  FrameBuffer m_frame;
  LONG m_width = 512;
  LONG m_height = 512;
  LONG m_background = 0x00180808;  // RGB(8, 8, 24)
  HBITMAP m_bitmap = 0;
  uint8_t* m_bits = nullptr;
  std::vector<Vec3> m_standing;  // the billboards standing above the ground
  std::vector<WallStretch> m_walls;  // the walls standing on it
  std::vector<float> m_depths;  // the last frame's depths, read when first asked for
  bool m_depthsRead = false;
  FeatureShapes m_shapes;  // the features' shapes the last frame's pixels are counted under
};

}  // namespace hostglobe
