/*
 * Tells whether a shape is a line without length, and raises the refusals that a failed
 * construction ends in.
 */
#include "tacticalrenderers/framework/GuardedConstruction.h"

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryEnums.h"
#include "platform/Automation.h"
#include "platform/atl/ComPtr.h"
#include "tacticalrenderers/framework/GraphicRefusal.h"
#include "tacticalrenderers/framework/HostObjects.h"

// Any failing call gives false, so a line that cannot be measured is still built on; an empty line
// gives false as well.
bool LineOfNoLength(IGeometry* shape) {
  vexoGeometryType type = vexoGeometryNull;
  VARIANT_BOOL empty = VARIANT_TRUE;
  double length = 0;
  ICurvePtr curve(shape);
  return shape && SUCCEEDED(shape->get_GeometryType(&type)) && type == vexoGeometryPolyline &&
         SUCCEEDED(shape->get_IsEmpty(&empty)) && empty == VARIANT_FALSE && curve &&
         SUCCEEDED(curve->get_Length(&length)) && length == 0;
}

void RefuseForWantOfMemory() { RefuseGraphic(E_OUTOFMEMORY, L"There is not enough memory to build the graphic."); }

void RefuseWithReason(const ComError& error) {
  // The reason is sought in the error first, then on the thread, and worded in general terms when
  // neither has one.
  if (error.ErrorInfo()) throw error;
  CComPtr<IErrorInfo> called;
  if (GetErrorInfo(0, &called) == S_OK && called) {
    // GetErrorInfo took the object off the thread, so it is put back for the caller.
    SetErrorInfo(0, called);
    throw error;
  }
  RefuseGraphic(error.Error(),
                L"The graphic cannot be built from this shape: it has too few vertices, or lacks a part that the "
                L"graphic needs.");
}
