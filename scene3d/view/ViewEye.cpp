/*
 * Splits a pass's modelview matrix into an eye and a turn, both in double precision, and puts them
 * together again around an origin near what is drawn, so that large coordinates cancel before
 * anything is narrowed to single precision.
 */
#include "scene3d/view/ViewEye.h"

#include <GL/gl.h>

namespace halvo {

ViewEye ViewEye::FromModelview() {
  ViewEye view;
  GLdouble m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row) view.m_Turn[column * 3 + row] = m[column * 4 + row];
  // The transpose undoes the turn only while the matrix holds no scale. Unturned, with the
  // translation (0, 0, -5), the eye comes out at (0, 0, 5).
  for (int j = 0; j < 3; ++j) view.m_Eye[j] = -(m[j * 4] * m[12] + m[j * 4 + 1] * m[13] + m[j * 4 + 2] * m[14]);
  return view;
}

void ViewEye::SetEye(double x, double y, double z) {
  m_Eye[0] = x;
  m_Eye[1] = y;
  m_Eye[2] = z;
}

void ViewEye::Relative(const double point[3], float relative[3]) const { Between(m_Eye, point, relative); }

void ViewEye::Seen(const double point[3], double seen[3]) const {
  const double relative[3] = {point[0] - m_Eye[0], point[1] - m_Eye[1], point[2] - m_Eye[2]};
  for (int row = 0; row < 3; ++row)
    seen[row] = m_Turn[row] * relative[0] + m_Turn[3 + row] * relative[1] + m_Turn[6 + row] * relative[2];
}

void ViewEye::Between(const double origin[3], const double point[3], float relative[3]) {
  for (int j = 0; j < 3; ++j) relative[j] = static_cast<float>(point[j] - origin[j]);
}

void ViewEye::LoadViewAt(const double origin[3]) const {
  GLdouble m[16] = {};
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row) m[column * 4 + row] = m_Turn[column * 3 + row];
  Seen(origin, m + 12);
  m[15] = 1;
  glLoadMatrixd(m);
}

}  // namespace halvo
