// Platysarch: a mix-in that makes the rotation laying a flat object on the globe at a latitude and longitude
// (local +X east, +Y north, +Z the outward normal). Translate to the point's GL location, then multiply by
// m_Flatmat.
#pragma once

#include <GL/gl.h>

namespace halvo {

class Platysarch {
 public:
  virtual ~Platysarch() = default;
  // Degrees; the matrix mode must be GL_MODELVIEW. The modelview matrix is left as it was.
  void LoadUpMatrixForLatLon(double Lat, double Lon);

  GLfloat m_Flatmat[16];
};

}  // namespace halvo
