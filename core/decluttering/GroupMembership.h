// IGroupMembership: what the display list asks of the core's leaders and stacks about their members without
// a round trip per member: where a graphic stands among them, and which of them stand near a point; and what
// a leader style's sort asks of a leader: its members put in another order.
#pragma once

#include <vector>

#include "platform/InterfaceId.h"
#include "platform/Unknown.h"
#include "platform/atl/SmartPtr.h"

QUOL_INTERFACE(IGroupMembership, "8F8CF3AD-B150-495C-9A7A-9A0ED2A209EB");
struct IGroupMembership : IUnknown {
  // The position of the first member that is the same COM object as `graphic`; -1 when none is.
  STDMETHOD(IndexOf)(IUnknown* graphic, LONG* position) PURE;
  // The positions, in order, of the members that may lie within `reach` of (x, y) along both axes by their
  // IGroupLocation: the members farther along either axis are left out, those without a location kept.
  STDMETHOD(MembersNear)(double x, double y, double reach, std::vector<LONG>* positions) PURE;
  // After the caller moved the member (a stack that got a graphic): the group reads its location anew.
  STDMETHOD(MemberMoved)(IUnknown* member) PURE;
  // Puts the members in the order given, which holds each of them once: the group ends as emptied and given
  // them in that order, its location taken once. E_NOTIMPL where the group does not, E_INVALIDARG (nothing
  // changed) for an order of other members.
  STDMETHOD(Reorder)(const std::vector<IUnknown*>& order) PURE;
};
QUOL_SMARTPTR(IGroupMembership);
