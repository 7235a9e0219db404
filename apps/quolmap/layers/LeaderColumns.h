// LeaderColumns: where the columns of a force-element layer's leaders and its stacks are laid. Before the
// layer's display list draws, each stack that would cover a symbol drawn apart is set a little aside (the frames
// it overlaps where no place is free counted for the run to tell); then each
// leader's column (its members as drawn, frames, staffs and labels, a bracket's members spaced by their bounds,
// its spine, and its line from the start to the elbow) is laid, in turn, at the nearest of the places tried
// round the leader's start, inside the map's frame, where it covers no frame or label of the symbols drawn apart
// (singletons, stacks, the columns laid before it) nor what the map's layers drawn before it show (DrawnBoxes:
// other layers' units, tactical graphics' texts and point pictures); where none is free, at the one covering
// fewest, and what it covers is counted for the run to tell, each thing once; a column beyond the frame at every
// place is slid into it where that covers no more, and its members left beyond are counted. Places in the
// quadrant the style chose cost no new
// layout; the other quadrants and the finer and farther places are tried only round a start with few symbols
// near it, so that a crowded map costs little more to draw. It stands in the layer as its draw callback,
// calling on the callback the layer had.
#pragma once

#include <cstddef>

#include "apps/quolmap/layers/CallBackChain.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"

struct IHostMap;
struct ILayer;

namespace quolmap {

class LeaderColumns : public CComObjectRootEx<CComSingleThreadModel>, public CallBackChain {
 public:
  DECLARE_NOT_AGGREGATABLE(LeaderColumns)
  BEGIN_COM_MAP(LeaderColumns)
    COM_INTERFACE_ENTRY(ICallBack)
    COM_INTERFACE_ENTRY(ICallBack2)
  END_COM_MAP()

  // Puts the laying of columns on a force-element layer of the map; nothing for any other layer. The map is not
  // held: it outlives its layers' draws.
  static void PutOn(ILayer* layer, IHostMap* map);

  // The laying on the layer; none when it has none.
  static LeaderColumns* Of(ILayer* layer);
  // How many symbols drawn apart whose frames the stacks of the layer's last draw overlap, where no place aside
  // was free.
  size_t BesideStacks() const { return m_besideStacks; }
  // How many symbols, texts and leader lines drawn apart the columns of the layer's last draw lie over, each
  // counted once.
  size_t Covered() const { return m_covered; }
  // How many members of those columns reach beyond the map's frame.
  size_t Cut() const { return m_cut; }

  // Lays the columns of the display list that is about to draw, then calls on.
  STDMETHOD(OnBeforeDraw)(IDisplay* display, VARIANT sender, VARIANT_BOOL* cancel) override;

 private:
  size_t m_besideStacks = 0;
  size_t m_covered = 0;
  size_t m_cut = 0;
  ILayer* m_layer = nullptr;  // the layer, which holds the laying
  IHostMap* m_map = nullptr;
};

}  // namespace quolmap
