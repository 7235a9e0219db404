// State stamps: numbers drawn from one process-wide counter, so that an object that takes a new one on each
// change of what it answers lets a caller keep what it worked out from those answers until the stamp moves.
#pragma once

#include "platform/InterfaceId.h"
#include "platform/Unknown.h"
#include "platform/atl/SmartPtr.h"

namespace platform {

// A number no earlier call has returned (never 0).
PLATFORM_API ULONGLONG NewStateStamp();

}  // namespace platform

// An object whose answers a caller may keep: its stamp moves, to a number greater than any stamp it or any
// other object has had, whenever they may change; one object never has the same stamp in two states.
// E_NOTIMPL when it cannot tell (its answers depend on objects that it does not watch).
QUOL_INTERFACE(IStateStamp, "5B1E7C2A-93D4-4F0E-8A61-2C7D90E4B3F5");
struct IStateStamp : IUnknown {
  STDMETHOD(get_StateStamp)(ULONGLONG* stamp) PURE;
};
QUOL_SMARTPTR(IStateStamp);

namespace platform {

// The stamp of the object's state (0 for no object); false when the object cannot tell it.
PLATFORM_API bool StateStampOf(IUnknown* object, ULONGLONG* stamp);

}  // namespace platform
