// Drawing, bounds and locating of ForceElementDisplayList, and the callout switch of all its graphics.
#include "core/displaylist/ForceElementDisplayList.h"

#include "core/records/StateHash.h"
#include "core/services/InternalHelper.h"
#include "core/style/HostObject.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/GraphicInterfaces.h"

namespace {

using Collections = InternalHelper;

// Draws, measures and hit-tests the list and sums up its state in one number. Drawing and bounds
// walk the leaders, stacks and singletons, so a grouped graphic is reached through its group;
// locating, the state and the callout switch walk all graphics one by one. DrawAll also changes
// the list: it drops empty leaders and ends the post-load phase that AddGraphic consults. The
// helper here takes an envelope that fails to answer as empty, which lets QueryBounds skip it.
bool ListItemBoundsEmpty(IEnvelope* envelope) {
  VARIANT_BOOL empty = VARIANT_TRUE;
  envelope->get_IsEmpty(&empty);
  return empty != VARIANT_FALSE;
}

}  // namespace

STDMETHODIMP ForceElementDisplayList::Draw(IDisplay* display, ITrackCancel* trackCancel, IEnvelope* visibleExtent) {
  return platform::ComInvoke([&] { return DrawAll(display, trackCancel, visibleExtent); });
}

HRESULT ForceElementDisplayList::DrawAll(IDisplay* display, ITrackCancel* trackCancel, IEnvelope* visibleExtent) {
  ICallBack2Ptr callBack2(m_ipCallBack.p);
  // The detour through IDisplayList picks one IUnknown; the class inherits several, so a direct
  // cast would be ambiguous.
  CComVariant sender(static_cast<IUnknown*>(static_cast<IDisplayList*>(this)));
  if (callBack2) {
    VARIANT_BOOL cancel = VARIANT_FALSE;
    callBack2->OnBeforeDraw(display, sender, &cancel);
    // A cancelled draw sends no closing notice and leaves the post-load phase on.
    if (cancel == VARIANT_TRUE) return S_OK;
  }
  CComPtr<IEnvelope> scratch = NewHostObject<IEnvelope>(CLSID_Envelope);
  DropEmptyLeaders();
  // Leaders first, then stacks, then singletons: later items lie over earlier ones.
  for (IObjectDictionary* dictionary : {m_ipLeaders.p, m_ipStacks.p, m_ipSingletonGraphics.p})
    Collections::ForEachInCollection<ICachedGraphic>(dictionary, [&](ICachedGraphic* item) {
      InternalHelper::InternalDraw(display, trackCancel, visibleExtent, item, scratch, m_ipCallBack, m_ipCB2);
    });
  // From here on, added graphics go straight to InternalAdd.
  m_bIsPostloading = VARIANT_FALSE;
  if (callBack2) return callBack2->OnAfterDraw(display, sender);
  return S_OK;
}

STDMETHODIMP ForceElementDisplayList::get_GraphicsDrawingState(ULONGLONG* state) {
  if (!state) return E_POINTER;
  *state = 0;
  return platform::ComInvoke([&] {
    StateHash hash;
    hash.Add(Collections::CollectionCount(m_ipAllGraphics));
    Collections::ForEachInCollection<IUnknown>(m_ipAllGraphics, [&](IUnknown* member) {
      ICachedGraphic2Ptr graphic(member);
      if (!graphic) return;
      // A graphic changed in place (moved, sized, turned, hidden) without waiting for a build, or put in
      // another's place, draws otherwise.
      VARIANT_BOOL dirty = VARIANT_FALSE, visible = VARIANT_FALSE;
      double size = 0, angle = 0, x = 0, y = 0;
      graphic->get_IsDirty(&dirty);
      graphic->get_IsVisible(&visible);
      graphic->get_Size(&size);
      graphic->get_Angle(&angle);
      // A graphic without a location adds 0 and 0.
      if (IGroupLocationPtr location{member}) location->QueryLocation(&x, &y);
      const IUnknown* identity = member;
      hash.Add(identity);
      // Packs both flags into one number. VARIANT_TRUE is -1, so visible is cut to 16 bits to keep
      // its sign from flooding the upper half: dirty alone gives 0xFFFF0000, visible alone
      // 0x0000FFFF.
      hash.Add(static_cast<LONG>(dirty) << 16 | static_cast<USHORT>(visible));
      for (double number : {size, angle, x, y}) hash.Add(number);
    });
    *state = hash.Value();
    return S_OK;
  });
}

void ForceElementDisplayList::DropEmptyLeaders() {
  // Runs backwards, because a removal shifts the later positions: taking out 2 of 3 turns 3 into
  // 2, and a forward walk would skip it.
  for (LONG position = Collections::CollectionCount(m_ipLeaders); position >= 1; --position) {
    IGraphicLeaderPtr leader(Collections::CollectionItem(m_ipLeaders, position).p);
    if (!leader) platform::ThrowComError(E_POINTER);
    LONG members = 0;
    leader->get_Count(&members);
    if (members == 0) m_ipLeaders->Remove(CComVariant(static_cast<int>(position), VT_I4));
  }
}

STDMETHODIMP ForceElementDisplayList::QueryBounds(IDisplay* display, IEnvelope** bounds) {
  // The caller supplies the envelope, and the bounds are united with what it already holds.
  if (!bounds || !*bounds) return E_POINTER;
  return platform::ComInvoke([&] {
    for (IObjectDictionary* dictionary : {m_ipLeaders.p, m_ipStacks.p, m_ipSingletonGraphics.p}) {
      Collections::ForEachInCollection<ICachedGraphic>(dictionary, [&](ICachedGraphic* item) {
        CComPtr<IEnvelope> itemBounds = NewHostObject<IEnvelope>(CLSID_Envelope);
        IEnvelope* target = itemBounds;
        item->QueryBounds(display, &target);
        // An item may have no bounds until it is refreshed, so it gets one refresh and a second
        // query.
        if (ListItemBoundsEmpty(itemBounds)) {
          item->Refresh(display);
          item->QueryBounds(display, &target);
        }
        // An item that has no bounds adds nothing; the others still count.
        if (!ListItemBoundsEmpty(itemBounds)) (*bounds)->Union(itemBounds);
      });
    }
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::Locate(IPoint* point, double tolerance, ISet** graphics) {
  if (!graphics) return E_POINTER;
  *graphics = nullptr;
  if (!point) return E_POINTER;
  return platform::ComInvoke([&] {
    CComPtr<ISet> hits = NewHostObject<ISet>(CLSID_Set);
    double x = 0, y = 0;
    point->QueryCoords(&x, &y);
    const LONG count = Collections::CollectionCount(m_ipAllGraphics);
    // Members are tested singly, so a hit inside a stack reports the graphic and not the stack.
    for (LONG position = 1; position <= count; ++position) {
      CComPtr<IUnknown> item = Collections::CollectionItem(m_ipAllGraphics, position);
      ICachedGraphicPtr graphic(item.p);
      if (!graphic) platform::ThrowComError(E_POINTER);
      VARIANT_BOOL hit = VARIANT_FALSE;
      graphic->HitTest(x, y, tolerance, &hit);
      if (hit == VARIANT_TRUE) hits->Add(item);
    }
    LONG found = 0;
    hits->get_Count(&found);
    // No hit gives S_OK with a null set, not an empty one.
    if (found == 0) return S_OK;
    hits->Reset();
    *graphics = hits.Detach();
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::put_ShouldDrawCallouts(VARIANT_BOOL shouldDrawCallouts) {
  // The stored flag serves graphics added later, through AddGraphic; the loop brings those already
  // held into line.
  m_bShouldDrawCallouts = shouldDrawCallouts;
  return platform::ComInvoke([&] {
    const LONG count = Collections::CollectionCount(m_ipAllGraphics);
    for (LONG position = 1; position <= count; ++position) {
      IGraphicCalloutPtr callout(Collections::CollectionItem(m_ipAllGraphics, position).p);
      if (callout) callout->put_ShouldDrawLine(shouldDrawCallouts);
    }
    return S_OK;
  });
}
