// Small operations that graphics of several kinds share: the off-screen bitmap a graphic draws itself into
// for a picture, whether a point tactical graphic shows on the globe as a billboard, and joining two elliptic
// arcs into one polygon. Static operations of the process-wide helper (InternalHelper derives from this
// class).
#pragma once

#include "platform/WinTypes.h"
#include "platform/atl/ComPtr.h"
#include "typelib/Forward.h"

struct IEllipticArc;

class GraphicUtilities {
 public:
  GraphicUtilities() = delete;

  // A new 24-bit top-down DIB section of xSize by ySize pixels (rows padded to 4 bytes), or 0 when the
  // platform cannot make one (sizes not positive, no memory). The caller owns it.
  static HBITMAP CreateDIB_24bpp(int xSize, int ySize);

  // False for the function codes of the point graphics that are drawn from their attribute values (wind
  // barb, targets, circular fire-support areas, range fans, weather levels and the wind plot), true for any
  // other text, the empty and the missing one included. Compared exactly, case included.
  static bool RenderPointTGAsBillboard(BSTR func);

  // A new polygon holding the first arc and then, when given, the second as segments, as they are. Raises
  // the code of a failed polygon creation or of a failed query other than E_NOINTERFACE.
  static CComPtr<IPolygon> ConvertEllipsesToPolygon(IEllipticArc* pEllipse1, IEllipticArc* pEllipse2);
};
