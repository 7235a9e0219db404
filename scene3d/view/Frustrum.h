// Frustrum: the six clipping planes of the current GL view, taken from the modelview and projection matrices
// once a frame, to skip what lies outside the view. Planes point their unit normals into the view.
#pragma once

#include <GL/gl.h>

namespace halvo {

struct Plane {
  GLfloat A = 0, B = 0, C = 0, D = 0;
};

class Frustrum {
 public:
  // Reads the current matrices; the matrix mode must be GL_MODELVIEW, and is left so.
  void LoadFrustrum();
  // True when the point lies on the inner side of all six planes (a never loaded frustrum holds everything).
  bool PointInFrustrum(GLfloat x, GLfloat y, GLfloat z) const;
  // Row selector ±1..±3: the clip matrix's fourth row plus (+) or minus (-) that row, normalised.
  static void LoadPlane(Plane& p, const GLfloat* matrix, int row);
  static bool PointInPlane(const Plane& p, GLfloat x, GLfloat y, GLfloat z);

  Plane m_Top, m_Bottom, m_Left, m_Right, m_Near, m_Far;
};

}  // namespace halvo
