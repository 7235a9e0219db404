/*
 * Keeps a globe viewer's camera, off-screen frame and bitmap, and answers questions about the
 * frame last drawn. Redraw passes control to the attached FrameSource, which gets the viewer back:
 * BeginFrame readies GL for the drawing, and ReadBack then copies the pixels into the bitmap that
 * GetPixel and ExportToFile use. ReadBack also marks the depths as unread, and PlaceInFront
 * fetches them when first asked. Drawing, PlaceInFront and CountFeaturePixels take their view from
 * View(), which depends on the billboards and walls stood, so these should stay as they were
 * between a frame and the questions about it.
 */
#include "host/globe/SceneViewer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "host/display/ExportInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "host/globe/DibSection.h"
#include "host/globe/GlobeClassIds.h"
#include "host/globe/GlContext.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComError.h"
#include "platform/gdi/Gdi.h"

namespace hostglobe {

namespace {

// The limit also keeps products of the sides within a LONG: 8192 x 8192 is 67,108,864 pixels, and
// at three bytes each 201,326,592 bytes.
constexpr LONG kMaximumSide = 8192;

HRESULT ViewerError(const wchar_t* text, HRESULT hr) {
  return platform::ReportError(CLSID_GlobeDisplay, IID_ISceneViewer, hr, text);
}

}  // namespace

HRESULT SceneViewer::FinalConstruct() {
  CComObject<GlobeCamera>* camera = nullptr;
  HRESULT hr = CComObject<GlobeCamera>::CreateInstance(&camera);
  if (FAILED(hr)) return hr;
  // m_camera holds the reference. m_cameraObject is a plain pointer to the same object, for the
  // calls ICamera does not offer, and is good only as long as m_camera holds it.
  m_camera = camera;
  m_cameraObject = camera;
  m_cameraObject->SetFrameSize(m_width, m_height);
  return MakeBitmap();
}

void SceneViewer::FinalRelease() { FreeBitmap(); }

// From here on Redraw reports an error, but the bitmap stays, so the last frame can still be read
// and exported.
void SceneViewer::Detach() {
  m_source = nullptr;
  m_frame.Free();
}

// Makes the bitmap at the current m_width and m_height. The old one is freed only once the new one
// exists, so a failure leaves the viewer with the bitmap it had.
HRESULT SceneViewer::MakeBitmap() {
  uint8_t* bits = nullptr;
  HBITMAP bitmap = MakeDibSection(m_width, m_height, &bits);
  if (!bitmap) return ViewerError(L"The viewer's frame bitmap cannot be made.", E_OUTOFMEMORY);
  FreeBitmap();
  m_bitmap = bitmap;
  m_bits = bits;
  return S_OK;
}

void SceneViewer::FreeBitmap() {
  if (m_bitmap) DeleteObject(m_bitmap);
  // The bits lie in the bitmap's own memory, so both are forgotten together; GetPixel and ReadBack
  // test m_bits.
  m_bitmap = 0;
  m_bits = nullptr;
}

STDMETHODIMP SceneViewer::get_Camera(ICamera** camera) {
  if (!camera) return E_POINTER;
  return m_camera.CopyTo(camera);
}

// The flag is ignored: the frame is drawn before the call returns.
STDMETHODIMP SceneViewer::Redraw(VARIANT_BOOL) {
  if (!m_source) return ViewerError(L"The viewer's globe display is gone.", E_FAIL);
  return m_source->DrawFrame(this);
}

bool SceneViewer::BeginFrame() {
  if (!m_frame.Bind(m_width, m_height)) return false;
  const GlobeView view = View();
  glViewport(0, 0, m_width, m_height);
  // The colour has red in its low byte, then green, then blue: 0x00180808 gives 8/255, 8/255 and
  // 24/255.
  glClearColor((m_background & 0xFF) / 255.0f, ((m_background >> 8) & 0xFF) / 255.0f,
               ((m_background >> 16) & 0xFF) / 255.0f, 1.0f);
  glClearDepth(1.0);
  // glClear obeys the depth mask, so with depth writing left off the last frame's depths would
  // survive the clearing.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(view.ProjectionMatrix().data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(view.ViewMatrix().data());
  return true;
}

void SceneViewer::ReadBack() {
  if (m_bits) m_frame.ReadInto(m_bits, DibStride(m_width));
  // Must follow each frame drawn, or PlaceInFront goes on answering from the depths of an earlier
  // one.
  m_depthsRead = false;
}

STDMETHODIMP SceneViewer::SetFrameSize(LONG width, LONG height) {
  if (width <= 0 || height <= 0 || width > kMaximumSide || height > kMaximumSide)
    return ViewerError(L"A globe frame is from 1 to 8192 pixels wide and high.", E_INVALIDARG);
  const LONG oldWidth = m_width, oldHeight = m_height;
  // MakeBitmap reads the size from these members, so they change first and are put back when it
  // fails; size and bitmap thus stay in step.
  m_width = width;
  m_height = height;
  HRESULT hr = MakeBitmap();
  if (FAILED(hr)) {
    m_width = oldWidth;
    m_height = oldHeight;
    return hr;
  }
  // The camera learns the size only when the bitmap is there. The GL frame follows at the next
  // Bind, in BeginFrame or CountFeaturePixels.
  m_cameraObject->SetFrameSize(m_width, m_height);
  return S_OK;
}

STDMETHODIMP SceneViewer::get_FrameWidth(LONG* width) {
  if (!width) return E_POINTER;
  *width = m_width;
  return S_OK;
}

STDMETHODIMP SceneViewer::get_FrameHeight(LONG* height) {
  if (!height) return E_POINTER;
  *height = m_height;
  return S_OK;
}

STDMETHODIMP SceneViewer::get_BackgroundColor(LONG* color) {
  if (!color) return E_POINTER;
  *color = m_background;
  return S_OK;
}

STDMETHODIMP SceneViewer::put_BackgroundColor(LONG color) {
  // The top byte is dropped, so 0xFF102030 is kept and given back as 0x00102030.
  m_background = color & 0x00FFFFFF;
  return S_OK;
}

STDMETHODIMP SceneViewer::get_FrameBitmap(OLE_HANDLE* bitmap) {
  if (!bitmap) return E_POINTER;
  *bitmap = static_cast<OLE_HANDLE>(m_bitmap);
  return S_OK;
}

STDMETHODIMP SceneViewer::GetPixel(LONG x, LONG y, LONG* color) {
  if (!color) return E_POINTER;
  if (x < 0 || y < 0 || x >= m_width || y >= m_height || !m_bits)
    return ViewerError(L"The pixel lies outside the frame.", E_INVALIDARG);
  // A pixel is blue, green, red, and a DIB row is padded to four bytes. In a frame 5 wide a row
  // takes 16 bytes, so x = 2, y = 1 lies at 16 + 6 = 22.
  const uint8_t* pixel = m_bits + static_cast<size_t>(y) * DibStride(m_width) + static_cast<size_t>(x) * 3;
  *color = static_cast<LONG>(RGB(pixel[2], pixel[1], pixel[0]));
  return S_OK;
}

STDMETHODIMP SceneViewer::ExportToFile(IExport* exporter, BSTR fileName) {
  if (!exporter || !fileName) return E_POINTER;
  CComPtr<IEnvelope> pixels;
  HRESULT hr = platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&pixels));
  if (SUCCEEDED(hr)) hr = pixels->PutCoords(0, 0, m_width, m_height);
  // File name, bounds and resolution must be set before StartExporting, which hands out the device
  // context to draw on. A failure up to there returns with nothing to finish.
  if (SUCCEEDED(hr)) hr = exporter->put_ExportFileName(fileName);
  if (SUCCEEDED(hr)) hr = exporter->put_PixelBounds(pixels);
  if (SUCCEEDED(hr)) hr = exporter->put_Resolution(96.0);
  OLE_HANDLE hDC = 0;
  if (SUCCEEDED(hr)) hr = exporter->StartExporting(&hDC);
  if (FAILED(hr)) return hr;
  HDC source = CreateCompatibleDC(0);
  HGDIOBJ previous = SelectObject(source, m_bitmap);
  const BOOL copied = BitBlt(static_cast<HDC>(hDC), 0, 0, m_width, m_height, source, 0, 0, SRCCOPY);
  // The bitmap must leave the device context before that is deleted; GDI does not delete a bitmap
  // that is still selected.
  SelectObject(source, previous);
  DeleteDC(source);
  // The export is finished and cleaned up even when the copy failed. An error from finishing is
  // returned ahead of the copy's.
  hr = exporter->FinishExporting();
  exporter->Cleanup();
  if (FAILED(hr)) return hr;
  return copied ? S_OK : ViewerError(L"The frame cannot be copied to the export.", E_FAIL);
}

STDMETHODIMP SceneViewer::StandBillboard(double longitude, double latitude, double altitude) {
  if (!std::isfinite(longitude) || !std::isfinite(latitude) || !std::isfinite(altitude))
    return ViewerError(L"A billboard's place is a finite longitude, latitude and altitude.", E_INVALIDARG);
  // Kept in GL coordinates and used from the next View() on; nothing is redrawn here. Standing the
  // same place twice keeps it twice.
  m_standing.push_back(ToGl({longitude, latitude, altitude}));
  return S_OK;
}

// Clears the walls too, but not the feature shapes, which have ClearFeatureShapes.
STDMETHODIMP SceneViewer::ClearBillboards() {
  m_standing.clear();
  m_walls.clear();
  return S_OK;
}

STDMETHODIMP SceneViewer::StandWall(double longitude1, double latitude1, double longitude2, double latitude2,
                                    double height) {
  for (const double number : {longitude1, latitude1, longitude2, latitude2, height})
    if (!std::isfinite(number))
      return ViewerError(L"A wall's places are finite longitudes and latitudes, its height finite.", E_INVALIDARG);
  // A negative height counts as 0. Both ends stand at altitude 0, and the wall is kept as the
  // stretches it is split into.
  const std::vector<WallStretch> stretches =
      WallStretches({longitude1, latitude1, 0}, {longitude2, latitude2, 0}, std::max(height, 0.0));
  m_walls.insert(m_walls.end(), stretches.begin(), stretches.end());
  return S_OK;
}

STDMETHODIMP SceneViewer::CutsOffBillboard(double longitude, double latitude, double altitude, VARIANT_BOOL* cut) {
  if (!cut) return E_POINTER;
  // Whether a billboard is cut off does not hang on the others stood.
  *cut = m_cameraObject->View().CutsOff(ToGl({longitude, latitude, altitude})) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Projects the place with the frame's matrices, then compares its eye distance with that of what
// was drawn at its pixel. A place outside the frame or the near and far planes is no error: it
// returns S_OK with x and y 0 and not in front.
STDMETHODIMP SceneViewer::PlaceInFront(double longitude, double latitude, double altitude, LONG* x, LONG* y,
                                       VARIANT_BOOL* inFront) {
  if (!x || !y || !inFront) return E_POINTER;
  *x = *y = 0;
  *inFront = VARIANT_FALSE;
  if (!std::isfinite(longitude) || !std::isfinite(latitude) || !std::isfinite(altitude))
    return ViewerError(L"A place is a finite longitude, latitude and altitude.", E_INVALIDARG);
  if (!m_depthsRead) {
    // The call can come outside a drawing, so the context is made current first. On failure
    // m_depthsRead stays false and the next call tries again.
    if (FAILED(GlContext::MakeCurrent())) return ViewerError(L"The frame's depths cannot be read.", E_FAIL);
    m_frame.ReadDepths(&m_depths);
    m_depthsRead = true;
  }
  // Depths that do not match the frame's pixel count cannot be looked up by row and column, so the
  // place counts as not in front.
  if (m_depths.size() != static_cast<size_t>(m_width) * static_cast<size_t>(m_height)) return S_OK;
  // The place carried as the frame drew it: eye and clip coordinates.
  const GlobeView view = View();
  const Vec3 p = ToGl({longitude, latitude, altitude});
  const Matrix& m = view.ViewMatrix();
  const Matrix& q = view.ProjectionMatrix();
  double eye[4], clip[4];
  // The matrices are stored by columns, as GL takes them, with the translation in elements 12 to
  // 14; the place's fourth coordinate is 1.
  for (int r = 0; r < 4; ++r) eye[r] = m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r];
  for (int r = 0; r < 4; ++r) clip[r] = q[r] * eye[0] + q[4 + r] * eye[1] + q[8 + r] * eye[2] + q[12 + r] * eye[3];
  // GL's eye looks along negative z, so the distance ahead is -z.
  const double distance = -eye[2], nearPlane = view.NearPlane(), farPlane = view.FarPlane();
  // The fourth clip coordinate must be positive before dividing by it: a place behind the eye
  // would come out mirrored into the frame.
  if (!(clip[3] > 0) || distance < nearPlane || distance > farPlane) return S_OK;
  // From -1..1 to pixels: 0 in a frame 512 wide gives column 256. The floor matters: -0.3 becomes
  // -1 and is turned away, where a plain cast would make it 0.
  const int column = static_cast<int>(std::floor((clip[0] / clip[3] + 1) / 2 * m_width));
  const int row = static_cast<int>(std::floor((clip[1] / clip[3] + 1) / 2 * m_height));  // bottom up
  if (column < 0 || row < 0 || column >= m_width || row >= m_height) return S_OK;
  // What the frame drew at the pixel lies at the eye distance its depth gives (the far plane where nothing was).
  const double depth = m_depths[static_cast<size_t>(row) * m_width + column];
  // Undoes the perspective depth: 0 gives the near plane, 1 the far plane. With planes at 1 and 3,
  // depth 0.75 gives 6 / (4 - 0.5 * 2) = 2.
  const double drawn = 2 * farPlane * nearPlane / (farPlane + nearPlane - (2 * depth - 1) * (farPlane - nearPlane));
  // A place on the drawn surface itself must pass despite rounding. At distance 2 the limit is
  // 1.996, so something drawn at 1.997 does not hide it and something at 1.995 does.
  constexpr double kSameDistance = 0.002;
  *x = column;
  *y = m_height - 1 - row;
  *inFront = drawn >= distance * (1 - kSameDistance) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP SceneViewer::AddFeatureWall(LONG feature, double longitude1, double latitude1, double longitude2,
                                        double latitude2, double height, LONG pixels) {
  for (const double number : {longitude1, latitude1, longitude2, latitude2, height})
    if (!std::isfinite(number) || feature < 0 || pixels <= 0)
      return ViewerError(L"A feature's wall is of a number, finite places, a finite height and texts.", E_INVALIDARG);
  // Unlike in StandWall, the height goes on as given, negative or not. Shapes gather until
  // ClearFeatureShapes.
  m_shapes.AddWall(feature, {longitude1, latitude1, 0}, {longitude2, latitude2, 0}, height, pixels);
  return S_OK;
}

STDMETHODIMP SceneViewer::AddFeatureGroundLine(LONG feature, double longitude1, double latitude1, double longitude2,
                                              double latitude2, LONG pixels) {
  for (const double number : {longitude1, latitude1, longitude2, latitude2})
    if (!std::isfinite(number) || feature < 0 || pixels <= 0)
      return ViewerError(L"A feature's line is of a number, finite places and a width.", E_INVALIDARG);
  m_shapes.AddGroundLine(feature, {longitude1, latitude1, 0}, {longitude2, latitude2, 0}, pixels);
  return S_OK;
}

STDMETHODIMP SceneViewer::AddFeatureSquare(LONG feature, double longitude, double latitude, double altitude,
                                          LONG pixels) {
  if (!std::isfinite(longitude) || !std::isfinite(latitude) || !std::isfinite(altitude) || feature < 0 || pixels <= 0)
    return ViewerError(L"A feature's square is of a number, a finite place and a width.", E_INVALIDARG);
  m_shapes.AddSquare(feature, {longitude, latitude, altitude}, pixels);
  return S_OK;
}

STDMETHODIMP SceneViewer::ClearFeatureShapes() {
  m_shapes.Clear();
  return S_OK;
}

STDMETHODIMP SceneViewer::CountFeaturePixels(const BYTE* marks, LONG marksSize, LONG count, LONG* inFront,
                                            LONG* marked) {
  if (!marks || (count > 0 && (!inFront || !marked))) return E_POINTER;
  // At 512 by 512 the marks must be exactly 262,144 bytes. A count of 0 is allowed, and the two
  // result arrays may then be null.
  if (count < 0 || marksSize != m_width * m_height)
    return ViewerError(L"The marks are a byte a pixel of the frame, and the count no fewer than none.", E_INVALIDARG);
  // Zeroed before the early return and before GL can fail, so the caller finds no stale counts.
  std::fill(inFront, inFront + count, 0);
  std::fill(marked, marked + count, 0);
  if (m_shapes.Empty() || count == 0) return S_OK;
  if (FAILED(GlContext::MakeCurrent()) || !m_frame.Bind(m_width, m_height))
    return ViewerError(L"The frame's pixels cannot be counted.", E_FAIL);
  const std::vector<FeatureShapes::Covered> covered = m_shapes.Count(View(), marks, count);
  for (LONG i = 0; i < count; ++i) {
    inFront[i] = covered[static_cast<size_t>(i)].inFront;
    marked[i] = covered[static_cast<size_t>(i)].marked;
  }
  return S_OK;
}

}  // namespace hostglobe
