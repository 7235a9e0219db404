/*
 * Follows one draw of a layer through its callbacks. When the layer itself starts drawing, the
 * proximity rules of its stacking and leadering sets are given the display and the text reach;
 * each graphic added after that is offered to the reach, and when the display list starts drawing,
 * the symbols that still cover each other are counted. The end of the layer's draw takes the
 * display back from the rules. Each callback ends by calling on the chain.
 */
#include "apps/quolmap/layers/GroupingDisplay.h"

#include "apps/quolmap/layers/CoveredApart.h"
#include "apps/quolmap/layers/ProximityRule.h"
#include "host/carto/HostCarto.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace {

// A sender of another variant type gives null, which matches neither the layer nor the list, so
// such a call is only passed along the chain.
IUnknown* SenderOf(const VARIANT& sender) { return sender.vt == VT_UNKNOWN ? sender.punkVal : nullptr; }

// Tells the proximity rules of the layer's stacking and leadering the display and the reach of texts (none:
// their draw ended); false when none of them groups frames that meet.
bool TellRules(IForceElementLayer* layer, IDisplay* display, TextReach* texts) {
  CComPtr<IForceElementDisplayList> list;
  if (FAILED(layer->get_DisplayList(&list)) || !list) return false;
  bool meeting = false;
  CComPtr<ISet> sets[2];
  if (CComQIPtr<IStackingProperties> stacking{list}) stacking->get_StackRuleSet(&sets[0]);
  if (CComQIPtr<ILeaderingProperties> leadering{list}) leadering->get_LeaderRuleSet(&sets[1]);
  for (ISet* rules : {sets[0].p, sets[1].p}) {
    if (!rules) continue;
    rules->Reset();
    for (CComPtr<IUnknown> rule; rules->Next(&rule) == S_OK && rule; rule.Release())
      if (CComQIPtr<IStackingRule> stacking{rule})
        if (auto* own = dynamic_cast<ProximityRule*>(stacking.p)) {
          own->MeasureTextsOn(display, texts);
          // Once one rule has said yes only this question is skipped; the telling above must still
          // reach each proximity rule, so the loop has no early exit.
          meeting = meeting || own->GroupsFramesMeeting();
        }
    rules->Reset();
  }
  return meeting;
}

// The symbol size of the layer's list; 0 without one.
double SizeOf(IForceElementLayer* layer) {
  CComPtr<IForceElementDisplayList> list;
  double size = 0;
  if (FAILED(layer->get_DisplayList(&list)) || !list || FAILED(list->get_Size(&size))) return 0;
  return size;
}

}  // namespace

void GroupingDisplay::PutOn(ILayer* layer) {
  CComQIPtr<ICachedGraphicLayer2> callbacks(layer);
  CComQIPtr<IForceElementLayer> units(layer);
  CComPtr<IForceElementDisplayList> list;
  if (!units || !callbacks || FAILED(units->get_DisplayList(&list)) || !list) return;
  VARIANT_BOOL stacking = VARIANT_FALSE, leadering = VARIANT_FALSE;
  if (CComQIPtr<IStackingProperties> stacks{list}) stacks->get_IsStackingEnabled(&stacking);
  if (CComQIPtr<ILeaderingProperties> leaders{list}) leaders->get_IsLeaderingEnabled(&leadering);
  if (stacking != VARIANT_TRUE && leadering != VARIANT_TRUE) return;
  CComObject<GroupingDisplay>* made = nullptr;
  if (FAILED(CComObject<GroupingDisplay>::CreateInstance(&made))) return;
  CComPtr<ICallBack> held(static_cast<ICallBack*>(made));
  // The layer's present callback is kept before this one replaces it; read afterwards, it would be
  // this object, and the chain would call itself.
  callbacks->get_CallBack(&made->m_previous);
  callbacks->putref_CallBack(held);
}

GroupingDisplay* GroupingDisplay::Of(ILayer* layer) { return CallBackOf<GroupingDisplay>(layer); }

STDMETHODIMP GroupingDisplay::OnBeforeDraw(IDisplay* display, VARIANT sender, VARIANT_BOOL* cancel) {
  if (CComQIPtr<IForceElementLayer> layer{SenderOf(sender)}) {
    m_font = TextFont();
    m_grouping = TellRules(layer, display, &m_texts);
    m_texts.Start(m_grouping ? display : nullptr, SizeOf(layer), &m_font);
  } else if (CComQIPtr<IForceElementDisplayList> list{SenderOf(sender)}) {
    // m_grouping comes from the layer's own phase, which must run first. Without grouping the
    // count returns to 0, so no number from an earlier draw remains.
    m_coveredApart = m_grouping ? quolmap::CoveredApart(display, list, &m_font) : 0;
  }
  return CallBackChain::OnBeforeDraw(display, sender, cancel);
}

STDMETHODIMP GroupingDisplay::OnAfterDraw(IDisplay* display, VARIANT sender) {
  if (CComQIPtr<IForceElementLayer> layer{SenderOf(sender)}) {
    // The display serves this draw only, so the rules are given null; m_coveredApart is left
    // alone, to be read after the draw.
    TellRules(layer, nullptr, nullptr);
    m_texts.Start(nullptr, 0, nullptr);
  }
  return CallBackChain::OnAfterDraw(display, sender);
}

STDMETHODIMP GroupingDisplay::OnGraphicAdded(IDisplayList* displayList, ICachedGraphic* graphic) {
  if (m_grouping) m_texts.Candidate(graphic);
  return CallBackChain::OnGraphicAdded(displayList, graphic);
}

}  // namespace quolmap
