/*
 * Two dragged corners are drawn as an outline in window pixels, and their spans are then converted
 * to GL units. Render draws under a temporary pixel projection, puts the scene's matrices back,
 * and measures with the camera if one is set, else by unprojecting through the current matrices.
 * Both ways take the rectangle's share of the viewport and multiply it by a GL length for the
 * whole view.
 */
#include "scene3d/renderables/OrthoRectangle.h"

#include <GL/glu.h>

#include <cmath>

#include "scene3d/geo/Geopunctus.h"
#include "scene3d/geo/Vector.h"
#include "scene3d/renderables/RenderGuard.h"

namespace halvo {

namespace {

constexpr const wchar_t* kOrthoFile = L"OrthoRectangle";
constexpr double kInitialFactor = 1000;
constexpr double kFactorStep = 100;

}  // namespace

void OrthoRectangle::Reset() {
  m_Visible = true;
  m_StartX = m_StartY = m_EndX = m_EndY = 0;
  m_ViewportX = m_ViewportY = 0;
  m_GlHeight = m_GlWidth = 0;
}

void OrthoRectangle::Start(long X, long Y) {
  m_StartX = X;
  m_StartY = Y;
}

void OrthoRectangle::Update(long X, long Y) {
  // Start leaves the end corner alone, so until this is called the rectangle reaches to the
  // previous end.
  m_EndX = X;
  m_EndY = Y;
}

double OrthoRectangle::GetPixelHeight() const { return std::fabs(m_EndY - m_StartY); }
double OrthoRectangle::GetPixelWidth() const { return std::fabs(m_EndX - m_StartX); }

void OrthoRectangle::StartOrtho() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  m_ViewportX = viewport[2];
  m_ViewportY = viewport[3];
  glLoadIdentity();
  gluOrtho2D(0, m_ViewportX, 0, m_ViewportY);
  // With the translation below, y becomes height - y, which turns GL's upward axis into the
  // window's downward one: in a viewport 600 high, y = 10 is drawn at 590.
  glScalef(1, -1, 1);
  glTranslatef(0, static_cast<GLfloat>(-m_ViewportY), 0);
  glMatrixMode(GL_MODELVIEW);
}

// Pops what StartOrtho pushed, so the two must be called in pairs; both leave the modelview matrix
// current.
void OrthoRectangle::FinishOrtho() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void OrthoRectangle::Render() {
  if (m_Visible) {
    StartOrtho();
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT);
    glColor3f(0, 0, 0);
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(3.0f);
    glBegin(GL_LINE_STRIP);
    glVertex2d(m_StartX, m_StartY);
    glVertex2d(m_StartX, m_EndY);
    glVertex2d(m_EndX, m_EndY);
    glVertex2d(m_EndX, m_StartY);
    glVertex2d(m_StartX, m_StartY);
    glEnd();
    glPopAttrib();
    glPopMatrix();
    FinishOrtho();
  }
  // Measured even when invisible, and only after FinishOrtho, since the measure without a camera
  // reads the projection matrix.
  if (m_GlobeCamera)
    CalculateGLSizes(m_GlobeCamera);
  else
    CalculateGLSizes();
}

void OrthoRectangle::CalculateGLSizes(IGlobeCamera* pGlobeCamera) {
  HALVO_RENDER_GUARD_BEGIN
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const double W = viewport[2], H = viewport[3];
  CComQIPtr<ICamera> camera(pGlobeCamera);
  if (!camera) throw E_POINTER;
  double angle = 0, distance = 0;
  camera->get_ViewFieldAngle(&angle);
  camera->get_ViewingDistance(&distance);
  vexoGlobeCameraOrientationMode mode = vexoGlobeCameraOrientationGlobal;
  pGlobeCamera->get_OrientationMode(&mode);
  if (mode == vexoGlobeCameraOrientationGlobal) distance -= 1.0;
  const float h = static_cast<float>(0.5 * angle);
  // The view's height at that distance. In global mode with an angle of 60 and a distance of 3, s
  // is 2 * 2 * tan(30°), about 2.31, and a rectangle 100 pixels high in a viewport of 400 measures
  // about 0.58.
  const double s = 2 * distance * std::tan(h / 180.0 * Geopunctus::PI);
  const double height = std::fabs(m_EndY - m_StartY) / H * s;
  const double width = std::fabs(m_EndX - m_StartX) / W * s;
  m_GlHeight = height;
  m_GlWidth = width;
  HALVO_RENDER_GUARD_END(kOrthoFile)
}

void OrthoRectangle::CalculateGLSizes() {
  HALVO_RENDER_GUARD_BEGIN
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const double W = viewport[2], H = viewport[3];
  const GLint cx = static_cast<GLint>(std::lround(0.5f * static_cast<float>(W)));
  const GLint cy = static_cast<GLint>(std::lround(0.5f * static_cast<float>(H)));
  GLfloat depth = 0;
  // Takes the depth of whatever is drawn so far at the centre pixel, so the result depends on when
  // in the frame this runs.
  glReadPixels(cx, cy, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  GLdouble wx = 0, wy = 0, wz = 0;
  gluUnProject(cx, cy, depth, model, projection, viewport, &wx, &wy, &wz);
  glTranslated(wx, wy, wz);
  Bulloriri::ResetBillboardMatrix();
  Billboard();
  glMultMatrixf(Bulloriri::s_Bbmat);
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  double ul[3], ll[3];
  gluUnProject(0, H, 0, model, projection, viewport, &ul[0], &ul[1], &ul[2]);
  gluUnProject(0, 0, 0, model, projection, viewport, &ll[0], &ll[1], &ll[2]);
  const double size = (Vector(ul[0], ul[1], ul[2]) - Vector(ll[0], ll[1], ll[2])).GetLength();
  // Tiny sizes are scaled up, and the results keep the factor: a size of 0.000005 gives 0.05 in
  // the test at 1000 and 5 at 100000, where it stops. A size of 0 would never get there, so the
  // loop excludes it.
  double factor = kInitialFactor;
  while (size * factor * 10 < 1 && size > 0) factor *= kFactorStep;
  m_GlHeight = std::fabs(m_EndY - m_StartY) / H * size * factor;
  m_GlWidth = factor * std::fabs(m_EndX - m_StartX) / W * size;
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  HALVO_RENDER_GUARD_END(kOrthoFile)
}

}  // namespace halvo
