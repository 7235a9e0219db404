/*
 * Draws one cached graphic for a display list, leaving out a graphic that lies off the visible
 * extent. InternalDraw first compares rectangles through EnvelopesIntersect, then asks the client,
 * draws and reports, in that order. Failed envelope reads are raised as exceptions: a direct
 * caller of EnvelopesIntersect sees them, while InternalDraw ends quietly.
 */
#include "core/drawing/GraphicDrawing.h"

#include "host/display/DisplayInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComError.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"

namespace {

struct Bounds {
  double xMin, yMin, xMax, yMax;
};

// All four reads must succeed, because a coordinate left at its initial 0 would give a false
// rectangle to compare.
Bounds ReadBounds(IEnvelope* envelope) {
  if (!envelope) platform::ThrowComError(E_POINTER);
  Bounds bounds{};
  platform::ThrowIfFailed(envelope->get_XMin(&bounds.xMin));
  platform::ThrowIfFailed(envelope->get_YMin(&bounds.yMin));
  platform::ThrowIfFailed(envelope->get_XMax(&bounds.xMax));
  platform::ThrowIfFailed(envelope->get_YMax(&bounds.yMax));
  return bounds;
}

}  // namespace

bool GraphicDrawing::EnvelopesIntersect(IEnvelope* pEnvelope1, IEnvelope* pEnvelope2) {
  const Bounds a = ReadBounds(pEnvelope1);
  const Bounds b = ReadBounds(pEnvelope2);
  // Written so that a NaN coordinate never makes a comparison true.
  const double largerMinX = a.xMin > b.xMin ? a.xMin : b.xMin;
  const double smallerMaxX = b.xMax > a.xMax ? a.xMax : b.xMax;
  const double largerMinY = a.yMin > b.yMin ? a.yMin : b.yMin;
  const double smallerMaxY = b.yMax > a.yMax ? a.yMax : b.yMax;
  // Ranges 0 to 10 and 10 to 20 give 10 > 10, which is false, so touching edges meet; 0 to 10 and
  // 11 to 20 give 11 > 10 and are apart.
  if (largerMinX > smallerMaxX) return false;
  if (largerMinY > smallerMaxY) return false;
  return true;
}

void GraphicDrawing::InternalDraw(IDisplay* pDisplay, ITrackCancel* pTrackCancel, IEnvelope* pEnvelope,
                                  ICachedGraphic* pCachedGraphic, IEnvelope* pEnvelope2, ICallBack* pCallBack,
                                  ICallBack2* /*pCallBack2*/) {
  if (!pCachedGraphic) return;
  try {
    // Holds a reference across the callbacks, so a client that lets go of the graphic in
    // BeforeDrawGraphic cannot destroy it before Draw.
    ICachedGraphicPtr graphic(pCachedGraphic);
    if (pEnvelope) {
      // The graphic writes its bounds into the caller's envelope.
      graphic->QueryBounds(pDisplay, &pEnvelope2);
      // With an extent given, pEnvelope2 must be a real envelope: if it is still null here,
      // ReadBounds raises E_POINTER and nothing is drawn.
      if (!EnvelopesIntersect(pEnvelope, pEnvelope2)) return;
    }
    VARIANT_BOOL cancel = VARIANT_FALSE;
    if (pCallBack) pCallBack->BeforeDrawGraphic(pDisplay, pCachedGraphic, &cancel);
    if (cancel != VARIANT_TRUE) graphic->Draw(pDisplay, pTrackCancel);
    if (cancel != VARIANT_TRUE && pCallBack) pCallBack->AfterDrawGraphic(pDisplay, pCachedGraphic);
  } catch (...) {
  }
}
