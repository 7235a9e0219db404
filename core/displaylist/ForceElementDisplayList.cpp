// Construction, the simple properties and membership of ForceElementDisplayList: adding, removing, finding and
// refreshing graphics, the sets handed out, rotation, size and the field-name set.
#include "core/displaylist/ForceElementDisplayList.h"

#include <numbers>
#include <string>

#include "core/records/RecordAccessors.h"
#include "core/records/StreamItems.h"
#include "core/services/InternalHelper.h"
#include "core/style/HostObject.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/GraphicInterfaces.h"

namespace {

// Keeps two kinds of dictionaries in step: the lookups, which hold the graphics by UID and the
// feature-bound ones by object identifier, and the placements, which are the stacks, the leaders
// and the singletons. AddGraphic files a graphic in the lookups, then lets PostloadAdd or
// InternalAdd choose its placement; RemoveGraphic undoes both. The Find overloads serve the Remove
// and Refresh overloads that take a key or a force element. A location index stands beside each
// placement dictionary and is updated with it here. Helpers throw on failure, so the public
// methods that use them run inside ComInvoke.
constexpr wchar_t kDisplayListProgId[] = L"vexoMarvenn.ForceElementDisplayList";
constexpr double kHullLineWidth = 2.0;
constexpr LONG kHullRed = 255;

using Collections = InternalHelper;

// A hollow fill whose outline is a line of the hull width in the colour.
CComPtr<IFillSymbol> NewHullSymbol(IColor* colour) {
  CComPtr<ISimpleFillSymbol> fill = NewHostObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  // Hollow leaves the inside unpainted, so only the outline set below shows.
  fill->put_Style(vexoSFSHollow);
  CComPtr<ILineSymbol> outline = NewHostObject<ILineSymbol>(CLSID_SimpleLineSymbol);
  outline->put_Width(kHullLineWidth);
  outline->put_Color(colour);
  fill->put_Outline(outline);
  // The symbol is built through ISimpleFillSymbol but kept and handed out as IFillSymbol. A failed
  // query ends in E_POINTER rather than in a null hull symbol.
  ComSmartPtr<IFillSymbol> symbol(fill.p);
  if (!symbol) platform::ThrowComError(E_POINTER);
  return CComPtr<IFillSymbol>(symbol.GetInterfacePtr());
}

// Throws when the UID cannot be read, so that no graphic is filed under an empty key.
CComBSTR GraphicUidOf(IFEGraphic* graphic) {
  CComBSTR uid;
  platform::ThrowIfFailed(graphic->get_UID(&uid));
  return uid;
}

// The decimal key of the feature a graphic is bound to; none for a graphic of no feature.
bool FeatureKeyOf(IUnknown* graphic, CComBSTR& key) {
  IFeatureGraphicPtr featureGraphic(graphic);
  if (!featureGraphic) return false;
  // The feature is asked for before the identifier, since a feature graphic may be bound to
  // nothing, as RemoveAll leaves it. Such a graphic gets no key.
  CComPtr<IFeature> feature;
  featureGraphic->get_Feature(&feature);
  if (!feature) return false;
  LONG oid = 0;
  platform::ThrowIfFailed(featureGraphic->get_OID(&oid));
  // Identifier 42 becomes the text "42". The text form matters, because a dictionary also accepts
  // a number, which it takes as a position and not as a key.
  key = CComBSTR(std::to_wstring(oid).c_str());
  return true;
}

}  // namespace

HRESULT ForceElementDisplayList::FinalConstruct() {
  return platform::ComInvoke([&] {
    m_ipAllGraphicsByOID = NewHostObject<IObjectDictionary>(CLSID_ObjectDictionary);
    m_ipAllGraphics = NewHostObject<IObjectDictionary>(CLSID_ObjectDictionary);
    m_ipSingletonGraphics = NewHostObject<IObjectDictionary>(CLSID_ObjectDictionary);
    m_ipStacks = NewHostObject<IObjectDictionary>(CLSID_ObjectDictionary);
    m_ipStackingRules = NewHostObject<ISet>(CLSID_Set);
    m_ipLeaders = NewHostObject<IObjectDictionary>(CLSID_ObjectDictionary);
    m_ipLeaderingRules = NewHostObject<ISet>(CLSID_Set);
    m_ipLeaderStyle = NewHostObject<IGraphicLeaderStyle>(CLSID_BracketLeaderStyle);
    CComPtr<IRgbColor> red = NewHostObject<IRgbColor>(CLSID_RgbColor);
    red->put_RGB(kHullRed);
    CComQIPtr<IColor> colour(red.p);
    // Two separate symbols, because the stack hull and the leader hull can each be replaced
    // through their own property.
    m_ipStackHullSymbol = NewHullSymbol(colour);
    m_ipLeaderHullSymbol = NewHullSymbol(colour);
    // Has to come last: it fills the rule sets made above.
    LoadLeadersAndStacks();
    return S_OK;
  });
}

void ForceElementDisplayList::FinalRelease() {
  // ATL runs FinalRelease even after FinalConstruct has failed, so the dictionary may never have
  // been made. RemoveAll must precede the releases below, as it reads the dictionaries to unbind
  // their graphics.
  if (m_ipAllGraphics) RemoveAll();
  m_ipAllGraphicsByOID.Release();
  m_ipAllGraphics.Release();
  m_ipSingletonGraphics.Release();
  m_ipStacks.Release();
  m_ipStackingRules.Release();
  m_ipLeaders.Release();
  m_ipLeaderingRules.Release();
  m_ipLeaderStyle.Release();
  m_ipStackHullSymbol.Release();
  m_ipLeaderHullSymbol.Release();
  m_ipCallBack.Release();
  m_ipCB2.Release();
}

// The list keeps its rotation in degrees while graphics take their angle in radians: 90 gives 90 *
// 2 * pi / 360, about 1.571. Use this for every put_Angle.
double ForceElementDisplayList::RotationRadians() const { return m_dRotation * 2 * std::numbers::pi / 360; }

// Simple properties.

STDMETHODIMP ForceElementDisplayList::get_Size(double* size) { return records::GetValue(m_dSize, size); }

STDMETHODIMP ForceElementDisplayList::get_Rotation(double* rotation) { return records::GetValue(m_dRotation, rotation); }

// Counts single graphics wherever they are placed: a stack of three and one singleton give 4, not
// 2.
STDMETHODIMP ForceElementDisplayList::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  return platform::ComInvoke([&] {
    *count = Collections::CollectionCount(m_ipAllGraphics);
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::get_ShouldDrawCallouts(VARIANT_BOOL* shouldDrawCallouts) {
  return records::GetValue(m_bShouldDrawCallouts, shouldDrawCallouts);
}

STDMETHODIMP ForceElementDisplayList::get_FindEnabled(VARIANT_BOOL* findEnabled) {
  return records::GetValue(m_bFindEnabled, findEnabled);
}

// Governs the lookup by key, and with it Remove and Refresh by key. The lookup by force element
// ignores it.
STDMETHODIMP ForceElementDisplayList::put_FindEnabled(VARIANT_BOOL findEnabled) {
  m_bFindEnabled = findEnabled;
  return S_OK;
}

STDMETHODIMP ForceElementDisplayList::get_IsLeaderingEnabled(VARIANT_BOOL* isLeaderingEnabled) {
  return records::GetValue(m_bIsLeaderingEnabled, isLeaderingEnabled);
}

// Moves no graphic by itself. InternalAdd reads the flag for graphics placed from now on, and the
// Refresh that takes an extent places all of them anew.
STDMETHODIMP ForceElementDisplayList::put_IsLeaderingEnabled(VARIANT_BOOL isLeaderingEnabled) {
  m_bIsLeaderingEnabled = isLeaderingEnabled;
  return S_OK;
}

STDMETHODIMP ForceElementDisplayList::get_IsStackingEnabled(VARIANT_BOOL* isStackingEnabled) {
  return records::GetValue(m_bIsStackingEnabled, isStackingEnabled);
}

// Like the leadering flag, read when a graphic is placed. With both on, stacking is tried first,
// so a graphic that fits both ends in a stack.
STDMETHODIMP ForceElementDisplayList::put_IsStackingEnabled(VARIANT_BOOL isStackingEnabled) {
  m_bIsStackingEnabled = isStackingEnabled;
  return S_OK;
}

STDMETHODIMP ForceElementDisplayList::get_ShouldDrawLeaderHull(VARIANT_BOOL* shouldDrawLeaderHull) {
  return records::GetValue(m_bShouldDrawLeaderHulls, shouldDrawLeaderHull);
}

STDMETHODIMP ForceElementDisplayList::get_ShouldDrawStackHull(VARIANT_BOOL* shouldDrawStackHull) {
  return records::GetValue(m_bShouldDrawStackHulls, shouldDrawStackHull);
}

STDMETHODIMP ForceElementDisplayList::put_ShouldDrawStackHull(VARIANT_BOOL shouldDrawStackHull) {
  m_bShouldDrawStackHulls = shouldDrawStackHull;
  return S_OK;
}

STDMETHODIMP ForceElementDisplayList::get_LeaderHullBuffer(double* leaderHullBuffer) {
  return records::GetValue(m_dLeaderHullBuffer, leaderHullBuffer);
}

STDMETHODIMP ForceElementDisplayList::get_StackHullBuffer(double* stackHullBuffer) {
  return records::GetValue(m_dStackHullBuffer, stackHullBuffer);
}

STDMETHODIMP ForceElementDisplayList::get_LeaderStyle(IGraphicLeaderStyle** leaderStyle) {
  if (!leaderStyle) return E_POINTER;
  return records::GetInterface(m_ipLeaderStyle.p, leaderStyle);
}

STDMETHODIMP ForceElementDisplayList::get_LeaderRuleSet(ISet** leaderRuleSet) {
  if (!leaderRuleSet) return E_POINTER;
  return records::GetInterface(m_ipLeaderingRules.p, leaderRuleSet);
}

STDMETHODIMP ForceElementDisplayList::get_StackRuleSet(ISet** stackRuleSet) {
  if (!stackRuleSet) return E_POINTER;
  return records::GetInterface(m_ipStackingRules.p, stackRuleSet);
}

STDMETHODIMP ForceElementDisplayList::get_LeaderHullSymbol(IFillSymbol** leaderHullSymbol) {
  if (!leaderHullSymbol) return E_POINTER;
  return records::GetInterface(m_ipLeaderHullSymbol.p, leaderHullSymbol);
}

STDMETHODIMP ForceElementDisplayList::get_StackHullSymbol(IFillSymbol** stackHullSymbol) {
  if (!stackHullSymbol) return E_POINTER;
  return records::GetInterface(m_ipStackHullSymbol.p, stackHullSymbol);
}

STDMETHODIMP ForceElementDisplayList::get_CallBack(ICallBack** callBack) {
  if (!callBack) return E_POINTER;
  return records::GetInterface(m_ipCallBack.p, callBack);
}

STDMETHODIMP ForceElementDisplayList::putref_CallBack(ICallBack* callBack) {
  if (callBack != m_ipCallBack) m_ipCallBack = callBack;
  return S_OK;
}

STDMETHODIMP ForceElementDisplayList::GetCLSID(CLSID* clsid) {
  return records::GetClassId(CLSID_ForceElementDisplayList, clsid);
}

STDMETHODIMP ForceElementDisplayList::GetProgID(BSTR* progId) { return records::GetProgId(kDisplayListProgId, progId); }

// Adding.

STDMETHODIMP ForceElementDisplayList::Add(ICachedGraphic* graphic) {
  return platform::ComInvoke([&] { return AddGraphic(graphic); });
}

// Files the graphic first and places it second. A graphic that is refused, or held already, leaves
// the dictionaries as they were, though the client has been told of it by then.
HRESULT ForceElementDisplayList::AddGraphic(ICachedGraphic* graphic) {
  if (!graphic) return E_POINTER;
  // The callout flag and the client's notice come before anything is stored or placed, also for a graphic the
  // list refuses, so that the client can adjust the graphic before it is stacked or leadered.
  if (IGraphicCalloutPtr callout = graphic) callout->put_ShouldDrawLine(m_bShouldDrawCallouts);
  // A client that offers only ICallBack gets no notice, since the query then leaves the pointer
  // null.
  if (ICallBack2Ptr callBack2 = m_ipCallBack.p) callBack2->OnGraphicAdded(this, graphic);
  IFEGraphicPtr feGraphic(graphic);
  if (!feGraphic)
    return platform::ReportError(CLSID_ForceElementDisplayList, IID_IDisplayList, E_POINTER,
                                 L"Only force-element graphics can be added to a force-element display list.");
  // The test below wants the same object under this UID. Another object with an equal UID does not
  // pass for a repeat and goes on to be added.
  const CComBSTR uid = GraphicUidOf(feGraphic);
  // A graphic the list holds already stays where it is: placing it again could stack it with itself.
  if (platform::IsSameObject(Collections::CollectionItemByKey(m_ipAllGraphics, uid), graphic)) return S_OK;

  // Both lookups are filled before the placement is chosen, so the graphic can be found whichever
  // branch takes it.
  platform::ThrowIfFailed(m_ipAllGraphics->Add(graphic, uid));
  CComBSTR featureKey;
  if (FeatureKeyOf(graphic, featureKey)) platform::ThrowIfFailed(m_ipAllGraphicsByOID->Add(graphic, featureKey));
  // PostloadAdd has the first try only while the post-load flag is on, which DrawAll switches off.
  // When it returns false, the graphic is placed like any other.
  if (!(m_bIsPostloading == VARIANT_TRUE && PostloadAdd(feGraphic))) InternalAdd(feGraphic);
  return S_OK;
}

// ShouldBeStacked and ShouldBeLeadered do the placing themselves; true means the graphic has its
// place, hence the early returns. The graphic must not be in a placement already, or it would end
// up in two.
void ForceElementDisplayList::InternalAdd(IFEGraphic* graphic) {
  ICachedGraphicPtr cached(graphic);
  if (!cached) platform::ThrowComError(E_POINTER);
  if (m_bIsStackingEnabled == VARIANT_TRUE) {
    IStackablePtr stackable(graphic);
    // Starts as false, so a graphic without the interface, or one that fails to answer, falls
    // through to the next choice.
    VARIANT_BOOL isStackable = VARIANT_FALSE;
    if (stackable) stackable->get_IsStackable(&isStackable);
    if (isStackable == VARIANT_TRUE && ShouldBeStacked(stackable)) return;
  }
  if (m_bIsLeaderingEnabled == VARIANT_TRUE) {
    ILeaderablePtr leaderable(graphic);
    VARIANT_BOOL isLeaderable = VARIANT_FALSE;
    if (leaderable) leaderable->get_IsLeaderable(&isLeaderable);
    if (isLeaderable == VARIANT_TRUE && ShouldBeLeadered(leaderable)) return;
  }
  platform::ThrowIfFailed(m_ipSingletonGraphics->Add(graphic, GraphicUidOf(graphic)));
  // The index has to learn of the singleton too, because the grouping uses it to find partners for
  // later graphics.
  m_singletonIndex.Added(m_ipSingletonGraphics, graphic);
  // Reached by singletons only; a graphic taken by a stack or leader has returned above.
  cached->put_Angle(RotationRadians());
}

// Removing.

STDMETHODIMP ForceElementDisplayList::Remove(ICachedGraphic* graphic) {
  return platform::ComInvoke([&] { return RemoveGraphic(graphic); });
}

// A stack can enter a leader, so a graphic may be both stacked and leadered, and both searches
// run. They are guided by the flags the graphic carries, so those must match its real placement. A
// null graphic fails the first query and gives E_POINTER.
HRESULT ForceElementDisplayList::RemoveGraphic(ICachedGraphic* graphic) {
  IStackablePtr stackable(graphic);
  if (!stackable) return E_POINTER;
  VARIANT_BOOL stacked = VARIANT_FALSE;
  stackable->get_IsStacked(&stacked);
  if (stacked == VARIANT_TRUE) {
    const LONG stacks = Collections::CollectionCount(m_ipStacks);
    for (LONG position = 1; position <= stacks; ++position) {
      IGraphicStackPtr stack(Collections::CollectionItem(m_ipStacks, position).p);
      if (!stack) platform::ThrowComError(E_POINTER);
      // The counts tell whether this stack held the graphic: 3 before and 2 after means it did, 3
      // and 3 means the next stack is tried.
      LONG before = 0, after = 0;
      stack->get_StackCount(&before);
      VARIANT_BOOL empty = VARIANT_FALSE;
      stack->Remove(stackable, &empty);
      stack->get_StackCount(&after);
      if (after == before) continue;
      // A stack that reports itself empty leaves the dictionary and the index together; left in
      // the index, it could still be offered to later graphics.
      if (empty == VARIANT_TRUE) {
        Collections::RemoveFromCollection(m_ipStacks, stack);
        m_stackIndex.Removed(m_ipStacks, stack);
      }
      // The search must stop here, as the count was taken before a stack may have gone. With 4
      // stacks and one removed, position 4 no longer exists.
      break;
    }
  }
  ILeaderablePtr leaderable(graphic);
  if (!leaderable) return E_POINTER;
  VARIANT_BOOL leadered = VARIANT_FALSE;
  leaderable->get_IsLeadered(&leadered);
  if (leadered == VARIANT_TRUE) {
    const LONG leaders = Collections::CollectionCount(m_ipLeaders);
    for (LONG position = 1; position <= leaders; ++position) {
      IGraphicLeaderPtr leader(Collections::CollectionItem(m_ipLeaders, position).p);
      if (!leader) platform::ThrowComError(E_POINTER);
      VARIANT_BOOL empty = VARIANT_FALSE;
      // Leaders are told apart by the result instead of by counts: anything but S_OK means this
      // one did not give up the graphic.
      if (leader->Remove(leaderable, &empty) != S_OK) continue;
      if (empty == VARIANT_TRUE) {
        Collections::RemoveFromCollection(m_ipLeaders, leader);
        m_leaderIndex.Removed(m_ipLeaders, leader);
      } else {
        // Only a leader that still has members is worth bringing up to date; an emptied one has
        // just left the list.
        LeaderModified(leader);
      }
      break;
    }
  }
  Collections::RemoveFromCollection(m_ipSingletonGraphics, graphic);
  m_singletonIndex.Removed(m_ipSingletonGraphics, graphic);
  Collections::RemoveFromCollection(m_ipAllGraphics, graphic);
  // The feature's entry goes only when it holds this graphic: a newer graphic of the feature keeps its key.
  CComBSTR featureKey;
  if (FeatureKeyOf(graphic, featureKey) &&
      platform::IsSameObject(Collections::CollectionItemByKey(m_ipAllGraphicsByOID, featureKey), graphic))
    m_ipAllGraphicsByOID->Remove(CComVariant(featureKey));
  return S_OK;
}

// An element without a graphic in the list is no error: the result is S_OK and nothing changes.
STDMETHODIMP ForceElementDisplayList::Remove(IForceElement* forceElement) {
  return platform::ComInvoke([&] {
    CComPtr<IFEGraphic> graphic;
    platform::ThrowIfFailed(Find(forceElement, &graphic));
    if (!graphic) return S_OK;
    return RemoveGraphic(ICachedGraphicPtr(graphic.p));
  });
}

// Goes through Find by key, so while finding is disabled nothing is removed and the result is
// still S_OK.
STDMETHODIMP ForceElementDisplayList::Remove(VARIANT key) {
  return platform::ComInvoke([&] {
    CComPtr<IFeatureGraphic> graphic;
    platform::ThrowIfFailed(Find(key, &graphic));
    if (!graphic) return S_OK;
    return RemoveGraphic(ICachedGraphicPtr(graphic.p));
  });
}

STDMETHODIMP ForceElementDisplayList::RemoveAll() {
  return platform::ComInvoke([&] {
    // The dictionaries let go of every graphic first; each graphic is then unbound and released in turn, so
    // that what it alone holds is freed right after it was unbound, while it is still at hand.
    const LONG count = Collections::CollectionCount(m_ipAllGraphics);
    // These references keep the graphics alive once the dictionaries have been emptied, so they
    // can still be unbound.
    std::vector<CComPtr<IUnknown>> graphics;
    graphics.reserve(static_cast<size_t>(count));
    for (LONG position = 1; position <= count; ++position)
      graphics.push_back(Collections::CollectionItem(m_ipAllGraphics, position));
    // The indexes describe the groups in the dictionaries and are cleared along with them. Rule
    // sets, styles and settings stay, so the list can be filled again.
    ForgetGroupLocations();
    for (IObjectDictionary* dictionary :
         {m_ipAllGraphics.p, m_ipAllGraphicsByOID.p, m_ipSingletonGraphics.p, m_ipStacks.p, m_ipLeaders.p})
      Collections::EmptyCollection(dictionary);
    for (CComPtr<IUnknown>& item : graphics) {
      if (IFEGraphicPtr graphic = item.p) {
        // A client may still hold the graphic after this, but it is then tied to no element,
        // factory or style.
        graphic->putref_ForceElement(nullptr);
        graphic->putref_FEGraphicFactory(nullptr);
        graphic->putref_Style(nullptr);
        if (IFeatureGraphicPtr featureGraphic = item.p) {
          featureGraphic->putref_Feature(nullptr);
          featureGraphic->putref_FieldNameSet(nullptr);
        }
      }
      item.Release();
    }
    return S_OK;
  });
}

// Finding and refreshing.

STDMETHODIMP ForceElementDisplayList::Find(VARIANT key, IFeatureGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  // A disabled lookup looks like a miss, S_OK with a null graphic, so callers must test the
  // pointer and not just the result.
  if (m_bFindEnabled == VARIANT_FALSE) return S_OK;
  return platform::ComInvoke([&] { return Collections::FindFeatureInCollection(key, m_ipAllGraphicsByOID, graphic); });
}

STDMETHODIMP ForceElementDisplayList::Find(IForceElement* forceElement, IFEGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  // No dictionary is keyed by force element, so this walks all graphics and its cost grows with
  // the list. Elements are compared by object identity, and the first match wins.
  return platform::ComInvoke([&] {
    const LONG count = Collections::CollectionCount(m_ipAllGraphics);
    for (LONG position = 1; position <= count; ++position) {
      IFEGraphicPtr candidate(Collections::CollectionItem(m_ipAllGraphics, position).p);
      if (!candidate) continue;
      CComPtr<IForceElement> bound;
      candidate->get_ForceElement(&bound);
      if (!bound || !platform::IsSameObject(bound, forceElement)) continue;
      *graphic = candidate.Detach();
      return S_OK;
    }
    return S_OK;
  });
}

// Refreshes that one graphic; its place in a stack, a leader or the singletons is not chosen
// again.
STDMETHODIMP ForceElementDisplayList::Refresh(IDisplay* display, IForceElement* forceElement) {
  return platform::ComInvoke([&] {
    CComPtr<IFEGraphic> graphic;
    platform::ThrowIfFailed(Find(forceElement, &graphic));
    if (!graphic) return S_OK;
    return ICachedGraphicPtr(graphic.p)->Refresh(display);
  });
}

STDMETHODIMP ForceElementDisplayList::Refresh(IDisplay* display, VARIANT key) {
  return platform::ComInvoke([&] {
    CComPtr<IFeatureGraphic> graphic;
    platform::ThrowIfFailed(Find(key, &graphic));
    if (!graphic) return S_OK;
    return ICachedGraphicPtr(graphic.p)->Refresh(display);
  });
}

// Regroups the whole list from scratch. Neither the display nor the extent is used, so a small
// extent does not limit the work.
STDMETHODIMP ForceElementDisplayList::Refresh(IDisplay*, IEnvelope*) {
  return platform::ComInvoke([&] {
    // Only the placements are emptied. The lookups must survive, because the loop below takes its
    // graphics from them.
    ForgetGroupLocations();
    for (IObjectDictionary* dictionary : {m_ipLeaders.p, m_ipStacks.p, m_ipSingletonGraphics.p})
      Collections::EmptyCollection(dictionary);
    const LONG count = Collections::CollectionCount(m_ipAllGraphics);
    for (LONG position = 1; position <= count; ++position) {
      CComPtr<IUnknown> item = Collections::CollectionItem(m_ipAllGraphics, position);
      IFEGraphicPtr graphic(item.p);
      ILeaderablePtr leaderable(item.p);
      IStackablePtr stackable(item.p);
      IGraphicCalloutPtr callout(item.p);
      ICachedGraphicPtr cached(item.p);
      if (!graphic || !leaderable || !stackable || !callout || !cached) platform::ThrowComError(E_POINTER);
      // The groups behind these flags are gone, and RemoveGraphic would search by them. They are
      // cleared before InternalAdd, so that its grouping starts from an unplaced graphic.
      leaderable->put_IsLeadered(VARIANT_FALSE);
      stackable->put_IsStacked(VARIANT_FALSE);
      callout->putref_AnchorPoint(nullptr);
      cached->put_Size(m_dSize);
      cached->put_IsDirty(VARIANT_TRUE);
      // AddGraphic would not do here: it would find the graphic already held and return without
      // placing it. Graphics placed earlier are partners for later ones, so the dictionary's order
      // affects the grouping.
      InternalAdd(graphic);
    }
    return S_OK;
  });
}

// The sets handed out.

STDMETHODIMP ForceElementDisplayList::get_AllForceElements(ISet** allForceElements) {
  // The set is made from the graphics, not from their force elements, and includes those inside
  // stacks and leaders.
  if (!allForceElements) return E_POINTER;
  return platform::ComInvoke([&] {
    *allForceElements = Collections::CollectionSet(m_ipAllGraphics).Detach();
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::get_Graphics(ISet** graphics) {
  // Covers the singletons only; grouped graphics are reached through get_Stacks and get_Leaders.
  if (!graphics) return E_POINTER;
  return platform::ComInvoke([&] {
    *graphics = Collections::CollectionSet(m_ipSingletonGraphics).Detach();
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::get_Stacks(ISet** stacks) {
  if (!stacks) return E_POINTER;
  return platform::ComInvoke([&] {
    *stacks = Collections::CollectionSet(m_ipStacks).Detach();
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::get_Leaders(ISet** leaders) {
  if (!leaders) return E_POINTER;
  return platform::ComInvoke([&] {
    *leaders = Collections::CollectionSet(m_ipLeaders).Detach();
    return S_OK;
  });
}

// Rotation, size and field names.

STDMETHODIMP ForceElementDisplayList::put_Rotation(double rotation) {
  // Stored before the conversion, because RotationRadians reads the member. The angle then goes to
  // each leader, stack and singleton, not to the members of a group one by one.
  m_dRotation = rotation;
  return platform::ComInvoke([&] {
    const double radians = RotationRadians();
    for (IObjectDictionary* dictionary : {m_ipLeaders.p, m_ipStacks.p, m_ipSingletonGraphics.p})
      Collections::ForEachInCollection<ICachedGraphic>(dictionary, [&](ICachedGraphic* item) { item->put_Angle(radians); });
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::put_Size(double size) {
  // Kept as well as passed on, since the Refresh of the whole list gives this size to each graphic
  // again.
  m_dSize = size;
  return platform::ComInvoke([&] {
    InternalSetSize(m_ipLeaders, size);
    InternalSetSize(m_ipStacks, size);
    InternalSetSize(m_ipSingletonGraphics, size);
    return S_OK;
  });
}

void ForceElementDisplayList::InternalSetSize(IObjectDictionary* dictionary, double size) {
  Collections::ForEachInCollection<ICachedGraphic>(dictionary, [&](ICachedGraphic* item) { item->put_Size(size); });
}

// The list does not keep the set: it reaches the feature graphics held at this moment, and
// graphics added later do not get it from here.
STDMETHODIMP ForceElementDisplayList::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  return platform::ComInvoke([&] {
    Collections::ForEachInCollection<IFeatureGraphic>(
        m_ipAllGraphics, [&](IFeatureGraphic* graphic) { graphic->putref_FieldNameSet(fieldNameSet); });
    return S_OK;
  });
}
