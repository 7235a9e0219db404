/*
 * Multiplies projection by modelview on GL's own matrix stack, derives the six planes from the
 * product, and tests points against them in turn, stopping at the first that excludes the point.
 */
#include "scene3d/view/Frustrum.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace halvo {

void Frustrum::LoadFrustrum() {
  GLfloat clip[16], projection[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, clip);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  // The product is built on a pushed copy, so the caller's modelview matrix comes back with the
  // pop.
  glPushMatrix();
  glLoadMatrixf(projection);
  glMultMatrixf(clip);
  glGetFloatv(GL_MODELVIEW_MATRIX, clip);
  glPopMatrix();
  LoadPlane(m_Top, clip, -2);
  LoadPlane(m_Bottom, clip, 2);
  LoadPlane(m_Left, clip, -1);
  LoadPlane(m_Right, clip, 1);
  LoadPlane(m_Near, clip, 3);
  LoadPlane(m_Far, clip, -3);
}

// GL matrices are stored by columns, so row 2 is m[1], m[5], m[9], m[13]. For row -2, A is m[3] -
// m[1]: the plane where y equals w, the top.
void Frustrum::LoadPlane(Plane& p, const GLfloat* m, int row) {
  const GLfloat s = row < 0 ? -1.0f : 1.0f;
  const int r = std::abs(row);
  p.A = s * m[r - 1] + m[3];
  p.B = s * m[r + 3] + m[7];
  p.C = s * m[r + 7] + m[11];
  p.D = s * m[r + 11] + m[15];
  const GLfloat length = std::sqrt(p.A * p.A + p.B * p.B + p.C * p.C);
  p.A /= length;
  p.B /= length;
  p.C /= length;
  p.D /= length;
}

bool Frustrum::PointInPlane(const Plane& p, GLfloat x, GLfloat y, GLfloat z) {
  // A NaN distance (a plane never loaded) counts as inside.
  return !(p.A * x + p.B * y + p.C * z + p.D < 0);
}

bool Frustrum::PointInFrustrum(GLfloat x, GLfloat y, GLfloat z) const {
  for (const Plane* plane : {&m_Top, &m_Bottom, &m_Left, &m_Right, &m_Near, &m_Far})
    if (!PointInPlane(*plane, x, y, z)) return false;
  return true;
}

}  // namespace halvo
