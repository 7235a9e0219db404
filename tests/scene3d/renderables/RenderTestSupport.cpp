/*
 * Gives a drawing a 256 by 256 off-screen frame and reports what came of it as pixels, feedback
 * vertices, projected window positions or selection names. The context and frame are kept for the
 * whole run and bound again before a test, which starts from a default camera and a cleared frame.
 * LookDownAt sets the GL matrices and also keeps the eye and field that View() and DrawGlobe()
 * use, so a test moves the camera through it and not through GL alone. Frame rows count from the
 * bottom, so window y is turned over on the way in and out.
 */
#include "tests/scene3d/renderables/RenderTestSupport.h"

#include <GL/glu.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "host/globe/FrameBuffer.h"
#include "host/globe/GlContext.h"
#include "host/globe/GlobeSurface.h"
#include "platform/gdi/Gdi.h"
#include "scene3d/imaging/ImageHelper.h"
#include "scene3d/imaging/TextureInk.h"
#include "scene3d/view/Bulloriri.h"
#include "scene3d/view/ViewEye.h"
#include "tests/support/ImageDumps.h"

namespace scene3dtest {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

hostglobe::FrameBuffer& Frame() {
  static auto* frame = new hostglobe::FrameBuffer;  // with the context, for the whole run
  return *frame;
}

hostglobe::GlobeSurface& Globe() {
  static auto* globe = new hostglobe::GlobeSurface;
  return *globe;
}

}  // namespace

// The tolerance is inclusive and goes by channel: with 8, a red of 200 matches 192 and 208 but not
// 209.
bool Near(const Rgba& a, const Rgba& b, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

std::string Text(const Rgba& c) {
  char text[48];
  std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", c[0], c[1], c[2], c[3]);
  return text;
}

void RenderTest::SetUpTestSuite() {
  std::wstring problem;
  ASSERT_EQ(S_OK, hostglobe::GlContext::MakeCurrent(&problem));
  ASSERT_TRUE(Frame().Bind(kSize, kSize));
  halvo::Bulloriri::Initialize();
}

void RenderTest::SetUp() {
  ASSERT_EQ(S_OK, hostglobe::GlContext::MakeCurrent());
  // Bound before the clear below, which goes to whichever framebuffer is bound at that moment.
  ASSERT_TRUE(Frame().Bind(kSize, kSize));
  glViewport(0, 0, kSize, kSize);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  LookDownAt(0, 0, 1.2);
  ClearFrame();
}

// The error may stem from an earlier GL call of the test, so a failure here does not tell which
// one raised it.
void RenderTest::TearDown() { EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError()); }

void RenderTest::LookDownAt(double lat, double lon, double distance, double fieldDegrees) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The near plane stays in front of the ground on a low camera: from 1.2 it is 0.0005, from
  // 1.0004 it is 0.0002. At or below distance 1 the difference would be zero or negative, which a
  // perspective cannot take, so 0.0005 stands.
  gluPerspective(fieldDegrees, 1.0, distance > 1 ? std::min(0.0005, 0.5 * (distance - 1)) : 0.0005, 10.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const double degree = 3.14159265358979323846 / 180;
  const double cl = std::cos(lat * degree), sl = std::sin(lat * degree);
  const double co = std::cos(lon * degree), so = std::sin(lon * degree);
  const double eye[3] = {distance * cl * co, distance * cl * so, distance * sl};
  std::copy(eye, eye + 3, m_eye);
  m_fieldDegrees = fieldDegrees;
  // North at the point: the derivative of the position along latitude.
  const double north[3] = {-sl * co, -sl * so, cl};
  // North is at right angles to the line of sight even at a pole, where a fixed z axis as the up
  // vector would be parallel to it: latitude 90, longitude 0 gives (-1, 0, 0).
  gluLookAt(eye[0], eye[1], eye[2], 0, 0, 0, north[0], north[1], north[2]);
  // Has to follow gluLookAt, since the billboard matrix and the view below are taken from the
  // modelview it leaves.
  halvo::Bulloriri::LoadBillboardDisplayList();
  m_view = halvo::ViewEye::FromModelview();
  m_view.SetEye(eye[0], eye[1], eye[2]);
}

void RenderTest::ClearFrame(float r, float g, float b) {
  glClearColor(r, g, b, 0);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderTest::DrawGlobe() {
  Globe().Draw(hostglobe::GlobeView({m_eye[0], m_eye[1], m_eye[2]}, {0, 0, 0}, m_fieldDegrees, kSize, kSize));
}

std::vector<FeedbackPrimitive> RenderTest::Feedback(const std::function<void()>& draw, bool withTexture) {
  return testsupport::GlFeedback(draw, kSize, withTexture);
}

std::vector<WindowVertex> RenderTest::AllVertices(const std::vector<FeedbackPrimitive>& primitives) {
  return testsupport::AllVertices(primitives);
}

std::array<double, 2> RenderTest::WindowOf(float x, float y, float z) const {
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLdouble wx = 0, wy = 0, wz = 0;
  gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
  // Positions turn over on kSize, so the frame's bottom edge, 0 in GL, becomes 256; Pixel turns
  // over row numbers and therefore uses kSize - 1.
  return {wx, kSize - wy};
}

std::array<double, 2> RenderTest::WindowOfGeo(float lat, float lon, float altitude) const {
  // Altitude 0 gives radius 1, and 20000 gives about 1.00314.
  const double factor = (altitude + 6367444.5) / 6367444.5;
  const double cl = std::cos(lat * kDegrees), sl = std::sin(lat * kDegrees);
  return WindowOf(static_cast<float>(std::cos(lon * kDegrees) * factor * cl),
                  static_cast<float>(std::sin(lon * kDegrees) * factor * cl), static_cast<float>(sl * factor));
}

std::array<double, 2> RenderTest::WindowOfEye(double x, double y, double z) const {
  GLdouble projection[16];
  GLint viewport[4];
  // The point is already in the camera's frame, so no modelview applies. The camera looks along
  // negative z: (0, 0, -1) lands at (128, 128).
  const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLdouble wx = 0, wy = 0, wz = 0;
  gluProject(x, y, z, identity, projection, viewport, &wx, &wy, &wz);
  return {wx, kSize - wy};
}

GLuint RenderTest::MakeTexture(int width, int height, const std::vector<unsigned char>& rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The default minifying filter wants mipmaps; with level 0 alone the texture would be incomplete
  // and not sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

GLuint RenderTest::MakeKeyedTexture(int side, const std::function<bool(int, int)>& inkFromTop, const Rgba& colour) {
  HDC screen = GetDC(0);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, side, side);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  const COLORREF ink = RGB(colour[0], colour[1], colour[2]), key = RGB(254, 254, 254);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) SetPixel(memory, x, y, inkFromTop(x, y) ? ink : key);
  // GDI does not delete a bitmap that is still selected into a device context, so it is taken out
  // before the context goes and before it is used below.
  SelectObject(memory, previous);
  DeleteDC(memory);
  ReleaseDC(0, screen);
  const GLuint texture = halvo::ImageHelper::CreateTexture(bitmap, true, 254, 254, 254);
  DeleteObject(bitmap);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

void RenderTest::DeleteKeyedTexture(GLuint texture) {
  // GL may give a deleted name to a later texture, which would then be found with this one's ink
  // box.
  halvo::TextureInk::Forget(texture);
  glDeleteTextures(1, &texture);
}

Rgba RenderTest::Pixel(int x, int y) const {
  GLubyte p[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, kSize - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2], p[3]};
}

int RenderTest::CountPixels(const Rgba& colour, int tolerance) const {
  std::vector<GLubyte> pixels(kSize * kSize * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  int count = 0;
  for (size_t i = 0; i < pixels.size(); i += 4) {
    const Rgba p{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    Rgba c = colour;
    c[3] = p[3];  // alpha of the frame is not compared
    if (Near(p, c, tolerance)) ++count;
  }
  return count;
}

void RenderTest::Dump(const std::string& name) const {
  std::vector<GLubyte> pixels(kSize * kSize * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kSize, kSize, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<unsigned char> rows(pixels.size());
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      for (int c = 0; c < 4; ++c)
        rows[(y * kSize + x) * 4 + c] = c == 3 ? 255 : pixels[((kSize - 1 - y) * kSize + x) * 4 + c];
  // Cairo draws from `rows` without copying it, so the vector has to outlive the surface.
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(rows.data(), CAIRO_FORMAT_RGB24, kSize, kSize, kSize * 4);
  cairo_surface_write_to_png(surface, testsupport::ImageDumpPath("scene3d-renderables/" + name + ".png").c_str());
  cairo_surface_destroy(surface);
}

std::vector<GLuint> RenderTest::Pick(const std::function<void()>& draw, int x, int y, int size) {
  std::vector<GLuint> buffer(4096);
  glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
  GLdouble projection[16];
  GLint viewport[4];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glRenderMode(GL_SELECT);
  glInitNames();
  // A drawing that calls glLoadName needs an entry on the stack to replace. What is drawn before
  // it names itself is reported as 0.
  glPushName(0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The pick matrix goes in front of the saved projection, narrowing the view to a square of
  // `size` pixels about the point; what falls outside is clipped and gives no hit.
  gluPickMatrix(x, kSize - y, size, size, viewport);
  glMultMatrixd(projection);
  glMatrixMode(GL_MODELVIEW);
  draw();
  const GLint hits = glRenderMode(GL_RENDER);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection);
  glMatrixMode(GL_MODELVIEW);
  std::vector<GLuint> names;
  // A hit record is a name count, two depths and then the names: {1, near, far, 7} adds 7 and
  // moves on by 4. If the buffer overflows, hits is -1 and the result is empty.
  for (GLint h = 0, i = 0; h < hits; ++h) {
    const GLuint count = buffer[i];
    for (GLuint n = 0; n < count; ++n) names.push_back(buffer[i + 3 + n]);
    i += 3 + count;
  }
  return names;
}

}  // namespace scene3dtest
