// The order in which the vertices of a polygon's rings were digitised. The host runs exterior rings clockwise
// and holes counter-clockwise; a ring that data stored the other way round is turned round as it is read (its
// vertex 0 kept) and remembers it, so that graphics that read vertices by their place in the ring can take
// them in the order the user gave them. Copies and projections keep it; new vertices for a ring, or an
// explicit reversal of it, forget it, and with it that the ring runs the host's way (MarkOriented), which a
// ring built by a program never claims: its direction tells nothing.
#pragma once

#include "platform/Unknown.h"
#include "platform/atl/SmartPtr.h"

QUOL_INTERFACE(IDigitisedOrder, "BECD6013-890B-4105-9FE1-B6519B22290B");
struct IDigitisedOrder : IUnknown {
  // Whether ring `index` runs against the order its vertices were given in.
  STDMETHOD(get_TurnedRound)(LONG index, VARIANT_BOOL* turned) PURE;
  // Reverses ring `index`, keeping its vertex 0, and remembers that it no longer runs as given.
  STDMETHOD(TurnRound)(LONG index) PURE;
  // Whether ring `index` runs the host's way, as MarkOriented marked it.
  STDMETHOD(get_Oriented)(LONG index, VARIANT_BOOL* oriented) PURE;
  // Marks every ring as running the host's way (an exterior clockwise, a hole counter-clockwise), as the
  // reader of the data made them: where nesting the rings by what holds them runs out of its budget, such
  // a ring's direction tells a hole, and any other ring is taken as an exterior.
  STDMETHOD(MarkOriented)() PURE;
};
QUOL_SMARTPTR(IDigitisedOrder);
