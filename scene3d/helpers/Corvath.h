// Corvath: static helpers shared by the 3D graphics and the native scene: GL selection names, new graphic
// UIDs, raising an update level, line styles as GL stipples, a notice to the user, and window pixels to and
// from GL object coordinates through the current GL matrices.
#pragma once

#include <GL/gl.h>

#include "platform/atl/ComBSTR.h"
#include "typelib/HalvoInterfaces.h"

enum vexoSimpleLineStyle : LONG;

namespace halvo {

class Corvath {
 public:
  static GLuint GetNextGLName() { return ++s_GLName; }
  // The name the next GetNextGLName hands out.
  static GLuint GetNextGLNameNoInc() { return s_GLName + 1; }
  static void SetNextGLName(GLuint Name) { s_GLName = Name; }
  // Raises current to increased; never lowers it.
  static void IncreaseUpdateLevel(vexoGLUpdateLevel& current, vexoGLUpdateLevel increased) {
    if (increased > current) current = increased;
  }
  // A new GUID in registry form without braces (36 characters, upper-case).
  static CComBSTR GenerateGUID();
  static GLushort ConvertLineStyle(vexoSimpleLineStyle Style);
  // Tells the user. A headless host has no one to press OK: the message goes to the log as a warning.
  static void Notify(const wchar_t* msg, const wchar_t* caption);
  // The GL object point seen at a window pixel (rows counted from the top), by the depth drawn there.
  static void WindowToObject(long winX, long winY, double* x, double* y, double* z);
  static void ObjectToWindow(double x, double y, double z, long* winX, long* winY);

  static GLuint s_GLName;
};

}  // namespace halvo
