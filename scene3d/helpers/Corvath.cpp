/*
 * Formats new GUIDs, maps line styles to 16-bit stipples, logs notices and converts between window
 * pixels and object coordinates. Both conversions read the matrices and viewport from GL at the
 * time of the call, so the scene's context must be current with its matrices loaded. The only
 * state kept is the counter of GL names.
 */
#include "scene3d/helpers/Corvath.h"

#include <GL/glu.h>

#include "platform/Guid.h"
#include "typelib/Logger.h"

namespace halvo {

// The counter holds the last name given and is raised before use, so the first name handed out is
// 2.
GLuint Corvath::s_GLName = 1;

namespace {

// Writes the value's `digits` upper-case hexadecimal digits, leading zeros included; past them.
wchar_t* Hexadecimal(unsigned long value, int digits, wchar_t* out) {
  // Filled from the last digit backwards, four bits a step, so 0x1F in four digits gives 001F.
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[i] = L"0123456789ABCDEF"[value & 0xF];
  return out + digits;
}

}  // namespace

// As "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X" writes the GUID's parts, made for every graphic.
CComBSTR Corvath::GenerateGUID() {
  GUID guid = {};
  CoCreateGuid(&guid);
  // 32 digits, four hyphens and the closing zero.
  wchar_t text[37];
  wchar_t* at = Hexadecimal(guid.Data1, 8, text);
  *at++ = L'-';
  at = Hexadecimal(guid.Data2, 4, at);
  *at++ = L'-';
  at = Hexadecimal(guid.Data3, 4, at);
  *at++ = L'-';
  for (int i = 0; i < 8; ++i) {
    // Splits the last eight bytes into groups of two and six.
    if (i == 2) *at++ = L'-';
    at = Hexadecimal(guid.Data4[i], 2, at);
  }
  *at = 0;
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
  // Window rows count from the top, GL rows from the bottom: in a viewport 600 high, row 100
  // becomes 500.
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
  // GL gives the row from the bottom, so it is turned round again below; the casts drop fractions,
  // 12.9 becoming 12.
  gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz);
  *winX = static_cast<long>(wx);
  *winY = static_cast<long>(viewport[3] - wy);
}

}  // namespace halvo
