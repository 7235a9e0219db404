#include "scene3d/helpers/Corvath.h"

#include <GL/glu.h>

#include "platform/Guid.h"
#include "typelib/Logger.h"

namespace halvo {

GLuint Corvath::s_GLName = 1;

CComBSTR Corvath::GenerateGUID() {
  GUID guid = {};
  CoCreateGuid(&guid);
  wchar_t text[37];
  swprintf(text, 37, L"%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.Data1, guid.Data2, guid.Data3,
           guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6],
           guid.Data4[7]);
  return CComBSTR(text);
}

GLushort Corvath::ConvertLineStyle(vexoSimpleLineStyle Style) {
  switch (static_cast<LONG>(Style)) {
    case 1: return 0x0FFF;  // dash
    case 2: return 0x0F0F;  // dot
    case 3: return 0x33FF;  // dash dot
    case 4: return 0x333F;  // dash dot dot
    default: return 0xFFFF;  // solid, null, inside frame and unknown styles
  }
}

void Corvath::Notify(const wchar_t* msg, const wchar_t* caption) {
  Logger::Warning(L"%ls: %ls\n", caption ? caption : L"", msg ? msg : L"");
}

void Corvath::WindowToObject(long winX, long winY, double* x, double* y, double* z) {
  *x = *y = *z = 0;
  GLdouble modelview[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const GLint glY = viewport[3] - static_cast<GLint>(winY);
  GLfloat depth = 1;
  glReadPixels(static_cast<GLint>(winX), glY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  gluUnProject(winX, glY, depth, modelview, projection, viewport, x, y, z);
}

void Corvath::ObjectToWindow(double x, double y, double z, long* winX, long* winY) {
  *winX = *winY = 0;
  GLdouble modelview[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLdouble wx = 0, wy = 0, wz = 0;
  gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz);
  *winX = static_cast<long>(wx);
  *winY = static_cast<long>(viewport[3] - wy);
}

}  // namespace halvo
