// Drawing one cached graphic on a host display on behalf of a display list: culling against the visible
// extent, the client's veto before the draw and its notice afterwards. Static operations of the process-wide
// helper (InternalHelper derives from this class).
#pragma once

#include "typelib/Forward.h"

class GraphicDrawing {
 public:
  GraphicDrawing() = delete;

  // Draws `pCachedGraphic` on `pDisplay`:
  //  - with a visible extent `pEnvelope`, the graphic's bounds are queried into the caller's envelope
  //    `pEnvelope2` and a graphic whose bounds do not meet the extent is skipped (no draw, no callback);
  //  - `pCallBack`, when given, is asked BeforeDrawGraphic; a cancel flag of exactly VARIANT_TRUE vetoes the
  //    draw and the AfterDrawGraphic notice; any other value lets the graphic draw and be reported;
  //  - `pTrackCancel` goes to the graphic's Draw unchanged; `pCallBack2` is not used.
  // Without a graphic nothing is done. Never fails: result codes are ignored and whatever is raised inside is caught and dropped.
  static void InternalDraw(IDisplay* pDisplay, ITrackCancel* pTrackCancel, IEnvelope* pEnvelope,
                           ICachedGraphic* pCachedGraphic, IEnvelope* pEnvelope2, ICallBack* pCallBack,
                           ICallBack2* pCallBack2);

  // True when the two closed rectangles overlap or touch (exact comparisons; a coordinate that is not a
  // number never separates, so the host's empty envelope meets everything). Raises E_POINTER for a missing
  // envelope.
  static bool EnvelopesIntersect(IEnvelope* pEnvelope1, IEnvelope* pEnvelope2);
};
