/*
 * Uses GL's matrix stack, with GL_MODELVIEW current, to turn angles in degrees into the rotation
 * in m_Flatmat.
 */
#include "scene3d/view/Platysarch.h"

namespace halvo {

void Platysarch::LoadUpMatrixForLatLon(double Lat, double Lon) {
  glPushMatrix();
  glLoadIdentity();
  glRotated(Lon, 0, 0, 1);
  glRotated(90 - Lat, 0, 1, 0);
  glRotated(90, 0, 0, 1);
  glGetFloatv(GL_MODELVIEW_MATRIX, m_Flatmat);
  glPopMatrix();
}

}  // namespace halvo
