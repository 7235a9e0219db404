// GroupingDisplay: tells the proximity rules of a force-element layer's display list the display the layer
// draws on, from the start of its draw (before its symbols are made and grouped) to its end, so that they
// measure the texts drawn beside frames, and tells them how far the texts of each symbol about to be grouped
// reach (TextReach); as the grouped list draws, it counts the symbols drawn apart that
// cover each other still (CoveredApart), for the run to tell. It stands in the layer as its draw callback,
// calling on the callback the layer had.
#pragma once

#include <cstddef>

#include "apps/quolmap/layers/CallBackChain.h"
#include "apps/quolmap/layers/TextReach.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"

struct ILayer;

namespace quolmap {

class GroupingDisplay : public CComObjectRootEx<CComSingleThreadModel>, public CallBackChain {
 public:
  DECLARE_NOT_AGGREGATABLE(GroupingDisplay)
  BEGIN_COM_MAP(GroupingDisplay)
    COM_INTERFACE_ENTRY(ICallBack)
    COM_INTERFACE_ENTRY(ICallBack2)
  END_COM_MAP()

  // Puts the telling on a force-element layer that stacks or leaders; nothing for any other layer.
  static void PutOn(ILayer* layer);
  // The telling on the layer; none when it has none.
  static GroupingDisplay* Of(ILayer* layer);

  // How many symbols drawn apart by the grouping of the layer's last draw cover each other's frames or texts;
  // none where no rule groups frames that meet (no grouping asked, or a document's rule of an earlier form).
  size_t CoveredApart() const { return m_coveredApart; }

  // A phase of the layer's draw starting (its rules told the display) and ending; its display list's drawing
  // (what is covered counted, where the list groups).
  STDMETHOD(OnBeforeDraw)(IDisplay* display, VARIANT sender, VARIANT_BOOL* cancel) override;
  STDMETHOD(OnAfterDraw)(IDisplay* display, VARIANT sender) override;
  // A symbol about to be grouped: its texts' reach read, where the list groups frames that meet.
  STDMETHOD(OnGraphicAdded)(IDisplayList* displayList, ICachedGraphic* graphic) override;

 private:
  bool m_grouping = false;  // the layer's list has a proximity rule that groups frames that meet
  TextFont m_font;  // of the layer's last draw
  TextReach m_texts;  // while the layer draws
  size_t m_coveredApart = 0;
};

}  // namespace quolmap
