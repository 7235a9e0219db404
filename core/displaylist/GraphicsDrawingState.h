// What a force-element layer asks of the core's display list alone for its drawing state: a hash of how many
// graphics it holds and, in their order, each one's identity, whether it waits for a build, its visibility,
// size, angle and place, read without gathering them into a set.
#pragma once

#include "platform/InterfaceId.h"
#include "platform/Unknown.h"
#include "platform/atl/SmartPtr.h"

QUOL_INTERFACE(IGraphicsDrawingState, "57F89D57-8C65-42AB-8A69-8A8B07D0F60C");
struct IGraphicsDrawingState : IUnknown {
  STDMETHOD(get_GraphicsDrawingState)(ULONGLONG* state) PURE;
};
QUOL_SMARTPTR(IGraphicsDrawingState);
