// The eight 32 x 32 polygon stipples of the fill styles, rows first to last as glPolygonStipple reads them.
// Process-wide constant data: materials point at one of them, and only the very SOLID object counts as solid.
#pragma once

#include <GL/gl.h>

namespace halvo {

struct FillStipples {
  static const GLubyte* const SOLID;
  static const GLubyte* const HOLLOW;
  static const GLubyte* const HORIZONTAL;
  static const GLubyte* const VERTICAL;
  static const GLubyte* const FWD_DIAG;
  static const GLubyte* const BCK_DIAG;
  static const GLubyte* const CROSS;
  static const GLubyte* const DIAG_CROSS;

  // The pattern of a fill style (vexoGLFillOption); SOLID for a value outside 1 to 7.
  static const GLubyte* ForFillStyle(long style);
};

}  // namespace halvo
