#include "scene3d/view/Bulloriri.h"

namespace halvo {

GLuint Bulloriri::s_BillboardDisplayList = 0;
GLfloat Bulloriri::s_MdlView[16] = {};
GLfloat Bulloriri::s_Bbmat[16] = {};
GLdouble Bulloriri::s_Projection[16] = {};
GLint Bulloriri::s_Viewport[4] = {};
bool Bulloriri::s_ReloadBBMatrix = true;

void Bulloriri::Initialize() {
  if (!glIsList(s_BillboardDisplayList)) s_BillboardDisplayList = glGenLists(1);
}

void Bulloriri::UnInitialize() {
  if (glIsList(s_BillboardDisplayList)) glDeleteLists(s_BillboardDisplayList, 1);
  // The name is given up with the list: GL may hand it to another list, which must not pass for this one.
  s_BillboardDisplayList = 0;
}

bool Bulloriri::Valid() { return glIsList(s_BillboardDisplayList) == GL_TRUE; }

void Bulloriri::LoadBillboardMatrix() {
  glGetFloatv(GL_MODELVIEW_MATRIX, s_MdlView);
  const GLfloat* m = s_MdlView;
  const GLfloat transposed[16] = {m[0], m[4], m[8], 0, m[1], m[5], m[9], 0, m[2], m[6], m[10], 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) s_Bbmat[i] = transposed[i];
  glGetDoublev(GL_PROJECTION_MATRIX, s_Projection);
  glGetIntegerv(GL_VIEWPORT, s_Viewport);
}

void Bulloriri::LoadBillboardDisplayList() {
  LoadBillboardMatrix();
  // Without the list the product would be applied at once to the current matrix.
  if (!Valid()) return;
  glNewList(s_BillboardDisplayList, GL_COMPILE);
  glMultMatrixf(s_Bbmat);
  glEndList();
}

void Bulloriri::Billboard() {
  if (!s_ReloadBBMatrix) return;
  LoadBillboardMatrix();
  s_ReloadBBMatrix = false;
}

}  // namespace halvo
