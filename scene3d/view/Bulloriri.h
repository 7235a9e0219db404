// Bulloriri: the billboard mix-in. One process-wide matrix undoes the rotation of the modelview matrix, so that
// what is drawn after a translation to its anchor and this matrix faces the viewer; a display list holds the
// multiplication. Drawing thread only, with the globe's GL context current; the statics are not guarded.
#pragma once

#include <GL/gl.h>

namespace halvo {

class Bulloriri {
 public:
  virtual ~Bulloriri() = default;

  // Creates the display list name when none exists.
  static void Initialize();
  static void UnInitialize();
  static bool Valid();
  // Captures the modelview (into s_MdlView and, rotation transposed, s_Bbmat), projection and viewport.
  static void LoadBillboardMatrix();
  // Captures the matrices and compiles the display list that multiplies by s_Bbmat.
  static void LoadBillboardDisplayList();
  // Marks the matrix to be captured at the next Billboard.
  static void ResetBillboardMatrix() { s_ReloadBBMatrix = true; }
  // Captures the matrix once after each reset.
  void Billboard();

  static GLuint s_BillboardDisplayList;
  static GLfloat s_MdlView[16];
  static GLfloat s_Bbmat[16];
  static GLdouble s_Projection[16];
  static GLint s_Viewport[4];
  static bool s_ReloadBBMatrix;
};

}  // namespace halvo
