// The military reading order in which leader styles lay out the graphics of a leader: headquarters first,
// then larger echelons first; and the order-of-battle form of it, in which each headquarters is followed by
// the units that name it as their parent, depth first. Static operations of the process-wide helper
// (InternalHelper derives from this class).
//
// The group is a graphic leader (IGraphicGroup and ICachedGraphic, whose geometry is its leader line); its
// entries are force-element graphics or graphic stacks, a stack sorting by its current graphic.
#pragma once

#include <list>
#include <vector>

#include "platform/WinTypes.h"
#include "platform/atl/ComPtr.h"
#include "typelib/Forward.h"

// An ordered list of cached graphics, one reference each.
using GRAPHIC_LIST = std::list<CComPtr<ICachedGraphic>>;

class EchelonOrdering {
 public:
  EchelonOrdering() = delete;

  // Position 11 of the graphic's identifier is exactly "A", "B", "C" or "D"; false for no graphic.
  static bool IsHQ(IFEGraphic* pGraphic);
  // The code of the first character of position 12; 0 for no graphic or an empty position.
  static int EchelonType(IFEGraphic* pGraphic);

  // Reorders the leader: headquarters before the others, echelon codes falling within each class, entries
  // of equal keys in the reverse of their order; `bAscending` false reverses the result. The leader line
  // keeps its end. Raises E_POINTER for a missing group or one that is no IGraphicGroup and ICachedGraphic
  // with a line as its geometry; the group is changed only once the new order is complete.
  static void SortGroupByEchelons(IUnknown* pLeader, bool bAscending);
  // As SortGroupByEchelons, then each headquarters is followed by its units and subordinate headquarters.
  static void SortGroupByParentEchelons(IUnknown* pLeader, bool bAscending);

  // Appends to `Working` every entry of `Master` not placed yet, each headquarters followed by its children.
  static void AddUnits(GRAPHIC_LIST& Master, GRAPHIC_LIST& Working);
  // Appends to `Working` the children of `pParent` among the entries of `Master` from `iter` on (position
  // `Index`): its units, then each subordinate headquarters followed by its own children. `Handled` holds one
  // mark per entry of `Master`.
  static void AddChildren(IFeatureGraphic* pParent, GRAPHIC_LIST& Master, LONG Index, GRAPHIC_LIST::iterator iter,
                          GRAPHIC_LIST& Working, std::vector<bool>& Handled);

 private:
  // The entries of the group in echelon order.
  static GRAPHIC_LIST OrderByEchelons(IGraphicGroup* group);
  // Puts the finished list into the group and gives the leader line its former end back.
  static void Refill(IUnknown* pLeader, GRAPHIC_LIST& finished, bool bAscending);
};
