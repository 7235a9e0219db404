// The stacking and leadering of ForceElementDisplayList: the rule sets and how their answers combine, where a
// new graphic goes, the groups it forms, leadering on request, the groups' shared hull and style settings,
// the client's notice of a changed leader, and decluttering.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/decluttering/GroupMembership.h"
#include "core/displaylist/ForceElementDisplayList.h"
#include "core/records/RecordAccessors.h"
#include "core/services/InternalHelper.h"
#include "core/style/HostObject.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/GraphicInterfaces.h"

namespace {

using Collections = InternalHelper;

// Walks a rule set: every rule that is on is asked about the pair, and the first refusal ends the walk. True
// when at least one rule was asked and none refused. `evaluate` asks one rule object.
template <class Rule, class Candidate>
bool AllRulesAccept(ISet* rules, IDisplayList* list, Candidate* candidate, Candidate* other) {
  // A missing set is an error, not a refusal. RulesReach only answers false for it, so
  // GroupingCandidates lists the whole collection and the first pair with both flags on throws
  // here.
  if (!rules) platform::ThrowComError(E_POINTER);
  LONG count = 0;
  rules->get_Count(&count);
  // Without rules nothing is grouped: an empty set gives the same answer as a set whose rules are
  // all off.
  if (count == 0) return false;
  bool asked = false;
  // The set holds the cursor itself, so every walk has to start with Reset: a refusal leaves the
  // cursor midway. For the same reason a rule must not walk this set while it is being asked.
  rules->Reset();
  CComPtr<IUnknown> member;
  // A set that answers S_OK without a member has no more members either.
  while (rules->Next(&member) == S_OK && member) {
    ComSmartPtr<Rule> rule(member.p);
    IAutoGroupRulePtr onFlag(member.p);
    // The smart pointers above hold their own references. The member has to be empty again before
    // its address goes to Next, or the old reference would be overwritten without a release.
    member.Release();
    if (!onFlag) platform::ThrowComError(E_POINTER);
    VARIANT_BOOL isOn = VARIANT_FALSE;
    onFlag->get_IsOn(&isOn);
    // The flag is looked at before the rule's type, so a member that is off may lack the rule
    // interface without failing the walk.
    if (isOn != VARIANT_TRUE) continue;
    if (!rule) platform::ThrowComError(E_POINTER);
    // Starts as a refusal: a rule whose Evaluate fails without writing an answer counts as
    // refusing.
    VARIANT_BOOL accept = VARIANT_FALSE;
    rule->Evaluate(list, candidate, other, &accept);
    // With three rules, on, off and on, where the first accepts and the third refuses, the second
    // is passed over and the walk ends here with false after two calls of Evaluate.
    if (accept == VARIANT_FALSE) return false;
    asked = true;
  }
  return asked;
}

// Reads one yes/no property through a pointer to its getter. A null object, or a getter that fails
// without writing, gives false, so callers can pass the result of a failed interface query
// straight in.
template <class I>
bool GroupingFlag(I* object, HRESULT (I::*get)(VARIANT_BOOL*)) {
  VARIANT_BOOL flag = VARIANT_FALSE;
  if (object) (object->*get)(&flag);
  return flag == VARIANT_TRUE;
}

// Within what reach, of locations or of places, the rules of a set can accept a pair.
struct Reach {
  GroupLocationIndex::By by = GroupLocationIndex::By::Location;
  // Half the side of a square around the point, not a radius: LocatedBeyond compares it with each
  // axis separately.
  double distance = 0;
};

// The reach within which the rules of the set can accept a pair (every rule that is on must accept it): the
// least reach of places that a rule which is on promises, else the least of locations. False when no rule that
// is on promises one, or when a member would make the walk fail (so that a scan fails as the walk does).
bool RulesReach(ISet* rules, REFIID ruleInterface, Reach* reach) {
  // False never means that nothing can match. It only means that no shortcut is known, and the
  // callers then ask about every item.
  if (!rules) return false;
  bool promised = false, placed = false;
  double locations = 0, places = 0;
  rules->Reset();
  CComPtr<IUnknown> member;
  while (rules->Next(&member) == S_OK && member) {
    // The move empties `member` for the next call of Next, while `held` keeps the rule alive until
    // the end of this round.
    CComPtr<IUnknown> held = std::move(member);
    IAutoGroupRulePtr onFlag(held.p);
    if (!onFlag) return false;
    VARIANT_BOOL isOn = VARIANT_FALSE;
    onFlag->get_IsOn(&isOn);
    if (isOn != VARIANT_TRUE) continue;
    CComPtr<IUnknown> rule;
    // AllRulesAccept throws for such a member. Answering false here sends the caller to the full
    // list, so the error comes up in the walk itself and is not hidden by a narrowed scan.
    if (FAILED(held->QueryInterface(ruleInterface, reinterpret_cast<void**>(&rule))) || !rule) return false;
    IAutoGroupRulePlaceReachPtr placePromise(held.p);
    double placeDistance = -1;
    if (placePromise && SUCCEEDED(placePromise->get_PlaceReach(&placeDistance)) && placeDistance >= 0) {
      // The least value is enough because every rule must accept. With promises of 50 and 30, a
      // pair 40 apart is within the first but refused by the second, so nothing beyond 30 needs
      // asking.
      places = placed ? std::min(places, placeDistance) : placeDistance;
      placed = true;
    }
    IAutoGroupRuleReachPtr promise(held.p);
    double distance = -1;
    // Written as a negated comparison so that NaN is turned away along with negative values. A
    // rule without a promise does not cancel the promises of the others.
    if (!promise || FAILED(promise->get_Reach(&distance)) || !(distance >= 0)) continue;
    locations = promised ? std::min(locations, distance) : distance;
    promised = true;
  }
  rules->Reset();
  // Places and locations are different measures and are never compared with each other. With a
  // place reach of 30 and a location reach of 5 the answer is places, 30; the location rule still
  // refuses its pairs when it is asked.
  if (placed) {
    *reach = {GroupLocationIndex::By::Place, places};
    return true;
  }
  if (promised) *reach = {GroupLocationIndex::By::Location, locations};
  return promised;
}

// Where the item lies by the reach's measure; false without a location (or place).
bool PointOf(IUnknown* item, GroupLocationIndex::By by, double* x, double* y) {
  IGroupLocationPtr location(item);
  if (!location) return false;
  // Only S_OK counts: any other success code also means that the item has no usable point.
  return (by == GroupLocationIndex::By::Place ? location->QueryPlace(x, y) : location->QueryLocation(x, y)) == S_OK;
}

// Whether the item lies beyond the reach of (x, y) along either axis, which every rule promising that reach
// refuses; false for an item without a location (or place), which the rules are asked about.
bool LocatedBeyond(IUnknown* item, double x, double y, const Reach& reach) {
  double ix = 0, iy = 0;
  if (!PointOf(item, reach.by, &ix, &iy)) return false;
  // This only sorts out sure refusals. With a reach of 10, an item 8 off on both axes is about
  // 11.3 away but is kept, and so is one exactly 10 off; the rules decide on both.
  return std::fabs(ix - x) > reach.distance || std::fabs(iy - y) > reach.distance;
}

// The positions of the leader's members that the stacking rules may accept with a graphic at (x, y): when they
// promise a reach, the core's leaders leave out the members beyond it (a member of a leader is placed by its
// location); else every member.
std::vector<LONG> MembersToAsk(IGraphicLeader* leader, LONG count, bool reaches, double x, double y, double reach) {
  std::vector<LONG> positions;
  // Any result but S_OK, or a leader without IGroupMembership, falls through to the full list, so
  // a leader that cannot narrow costs time but loses no member.
  if (IGroupMembershipPtr members = leader; reaches && members && members->MembersNear(x, y, reach, &positions) == S_OK)
    return positions;
  positions.resize(static_cast<size_t>(count));
  // Positions within a leader or stack count from 0, while those of the list's collections count
  // from 1.
  for (LONG i = 0; i < count; ++i) positions[static_cast<size_t>(i)] = i;
  return positions;
}

// Gives the key under which singletons, stacks and leaders are filed in their collections. It
// throws instead of returning an empty name when the item is null, is no cached graphic or cannot
// tell its name.
CComBSTR ItemNameOf(IUnknown* item) {
  ICachedGraphicPtr cached(item);
  if (!cached) platform::ThrowComError(E_POINTER);
  CComBSTR name;
  platform::ThrowIfFailed(cached->get_Name(&name));
  return name;
}

}  // namespace

// Rules.

bool ForceElementDisplayList::EvaluateStackingRules(IStackable* candidate, IStackable* other) {
  // Both flags are read before the rule set is touched, so a pair with a null or unstackable side
  // is refused even when the set is missing.
  if (!GroupingFlag(candidate, &IStackable::get_IsStackable) || !GroupingFlag(other, &IStackable::get_IsStackable)) return false;
  return AllRulesAccept<IStackingRule>(m_ipStackingRules, this, candidate, other);
}

// `other` may be a single graphic, a stack or a whole leader: ShouldBeLeadered passes all three,
// so the rules have to cope with each.
bool ForceElementDisplayList::EvaluateLeaderingRules(ILeaderable* candidate, ILeaderable* other) {
  if (!GroupingFlag(candidate, &ILeaderable::get_IsLeaderable) || !GroupingFlag(other, &ILeaderable::get_IsLeaderable))
    return false;
  return AllRulesAccept<ILeaderingRule>(m_ipLeaderingRules, this, candidate, other);
}

void ForceElementDisplayList::LoadLeadersAndStacks() {
  const HRESULT loaded = InternalHelper::LoadRules();
  platform::ThrowIfFailed(loaded);
  // Loading can succeed without any rules being loaded. Both rule sets then stay as they were.
  if (InternalHelper::s_bRulesLoaded != VARIANT_TRUE) return;
  InternalHelper::CreateRules(InternalHelper::s_saStackRuleProgIDs, InternalHelper::s_saStackRuleEnableds,
                              m_ipStackingRules);
  InternalHelper::CreateRules(InternalHelper::s_saLeaderRuleProgIDs, InternalHelper::s_saLeaderRuleEnableds,
                              m_ipLeaderingRules);
}

// New groups.

CComPtr<IGraphicStack> ForceElementDisplayList::NewStack(IStackable* first, IStackable* second) {
  // The stack comes back filed in no collection: the caller decides whether it goes to m_ipStacks
  // or into a leader. Both adds are checked, so a stack with fewer than the two graphics is never
  // handed out.
  CComPtr<IGraphicStack> stack = NewHostObject<IGraphicStack>(CLSID_GraphicStack);
  ICachedGraphicPtr cached(stack.p);
  IGraphicGroupPtr group(stack.p);
  if (!cached || !group) platform::ThrowComError(E_POINTER);
  cached->put_Size(m_dSize);
  cached->put_Angle(RotationRadians());
  group->putref_HullSymbol(m_ipStackHullSymbol);
  group->put_ShouldDrawHull(m_bShouldDrawStackHulls);
  group->put_HullBufferDistance(m_dStackHullBuffer);
  platform::ThrowIfFailed(stack->Add(first));
  platform::ThrowIfFailed(stack->Add(second));
  return stack;
}

// Makes an empty leader with the list's current style, size, angle and hull settings. Adding
// members, telling the client and filing it in m_ipLeaders are left to the caller.
CComPtr<IGraphicLeader> ForceElementDisplayList::NewLeader() {
  CComPtr<IGraphicLeader> leader = NewHostObject<IGraphicLeader>(CLSID_GraphicLeader);
  ICachedGraphicPtr cached(leader.p);
  IGraphicGroupPtr group(leader.p);
  if (!cached || !group) platform::ThrowComError(E_POINTER);
  leader->putref_Style(m_ipLeaderStyle);
  cached->put_Size(m_dSize);
  cached->put_Angle(RotationRadians());
  group->putref_HullSymbol(m_ipLeaderHullSymbol);
  group->put_ShouldDrawHull(m_bShouldDrawLeaderHulls);
  group->put_HullBufferDistance(m_dLeaderHullBuffer);
  return leader;
}

// Makes a leader of two. `existing` must stand in `from`, and `fromIndex` must be the index of
// that same collection; `candidate` stands in no collection yet. Both adds come before the
// removal, so an add that throws leaves `existing` where it was.
void ForceElementDisplayList::BuildLeader(ILeaderable* existing, ILeaderable* candidate, IObjectDictionary* from,
                                          GroupLocationIndex& fromIndex) {
  CComPtr<IGraphicLeader> leader = NewLeader();
  platform::ThrowIfFailed(leader->Add(existing));
  platform::ThrowIfFailed(leader->Add(candidate));
  for (ILeaderable* member : {existing, candidate})
    if (IGraphicStackPtr stack = member) MarkStackMembersLeadered(stack, VARIANT_TRUE);
  // The client hears of the leader before it is filed in m_ipLeaders, so a handler that looks
  // through the leaders does not find it there yet.
  LeaderModified(leader);
  Collections::RemoveFromCollection(from, existing);
  // Collection and index change in pairs, the collection first. A change made to one alone would
  // let Near answer from outdated entries.
  fromIndex.Removed(from, existing);
  platform::ThrowIfFailed(m_ipLeaders->Add(leader, ItemNameOf(leader)));
  m_leaderIndex.Added(m_ipLeaders, leader);
}

// Keeps the flag of the graphics inside a stack in step with the stack's own standing in a leader.
// Members without ILeaderable are passed over.
void ForceElementDisplayList::MarkStackMembersLeadered(IGraphicStack* stack, VARIANT_BOOL leadered) {
  LONG count = 0;
  stack->get_StackCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IStackable> member;
    stack->Item(i, &member);
    if (ILeaderablePtr leaderable = member.p) leaderable->put_IsLeadered(leadered);
  }
}

// Where a new graphic goes.

std::vector<CComPtr<IUnknown>> ForceElementDisplayList::GroupingCandidates(IObjectDictionary* collection,
                                                                           GroupLocationIndex& index,
                                                                           IUnknown* candidate, ISet* rules,
                                                                           REFIID ruleInterface) {
  // The result is a copy that holds references, so the callers can remove items from the
  // collection while they loop over it. It may be narrowed by reach but is no verdict: each item
  // still has to pass the rules.
  std::vector<CComPtr<IUnknown>> items;
  Reach reach;
  double x = 0, y = 0;
  // The shortcut needs all three: a promised reach, a point for the candidate in the same measure,
  // and an index able to answer. If one is lacking, the whole collection is listed below.
  if (RulesReach(rules, ruleInterface, &reach) && PointOf(candidate, reach.by, &x, &y) &&
      index.Near(collection, reach.by, x, y, reach.distance, &items))
    return items;
  const LONG count = Collections::CollectionCount(collection);
  items.reserve(static_cast<size_t>(count));
  for (LONG position = 1; position <= count; ++position) items.push_back(Collections::CollectionItem(collection, position));
  return items;
}

// `since` has to be read from Moves() before the group is changed, as ShouldBeStacked and
// ShouldBeLeadered do; read afterwards, it would already include the moves of this change.
void ForceElementDisplayList::GroupMoved(GroupLocationIndex& index, IUnknown* group, uint64_t since) {
  index.Moved(group);
  GroupLocationIndex::Settle(since);
}

// Drops only what the indexes know. The singletons, stacks and leaders themselves stay in their
// collections.
void ForceElementDisplayList::ForgetGroupLocations() {
  for (GroupLocationIndex* each : {&m_singletonIndex, &m_stackIndex, &m_leaderIndex}) each->Clear();
}

// Does the stacking as well as deciding on it. Existing stacks are tried before singletons, so a
// graphic joins a stack when it can and a new one is formed only otherwise; the first item
// accepted wins, not the nearest. On false the candidate has been put nowhere.
bool ForceElementDisplayList::ShouldBeStacked(IStackable* candidate) {
  for (const CComPtr<IUnknown>& item :
       GroupingCandidates(m_ipStacks, m_stackIndex, candidate, m_ipStackingRules, IID_IStackingRule)) {
    IGraphicStackPtr stack(item.p);
    IStackablePtr stackable(item.p);
    if (!stack || !stackable) platform::ThrowComError(E_POINTER);
    if (!EvaluateStackingRules(candidate, stackable)) continue;
    const uint64_t since = GroupLocationIndex::Moves();
    platform::ThrowIfFailed(stack->Add(candidate));
    GroupMoved(m_stackIndex, item, since);
    return true;
  }
  for (const CComPtr<IUnknown>& item : GroupingCandidates(m_ipSingletonGraphics, m_singletonIndex, candidate,
                                                          m_ipStackingRules, IID_IStackingRule)) {
    IStackablePtr singleton(item.p);
    if (!singleton) platform::ThrowComError(E_POINTER);
    if (!EvaluateStackingRules(candidate, singleton)) continue;
    CComPtr<IGraphicStack> stack = NewStack(singleton, candidate);
    // The singleton has to be gone before the stack is offered for leadering below:
    // ShouldBeLeadered searches the singletons and could otherwise pair the stack with its own
    // member.
    Collections::RemoveFromCollection(m_ipSingletonGraphics, singleton);
    m_singletonIndex.Removed(m_ipSingletonGraphics, singleton);
    // A new stack may go straight into a leader. It then must not be added to m_ipStacks too,
    // since a group stands in one place only.
    if (m_bIsLeaderingEnabled == VARIANT_TRUE && ShouldBeLeadered(ILeaderablePtr(stack.p))) return true;
    platform::ThrowIfFailed(m_ipStacks->Add(stack, ItemNameOf(stack)));
    m_stackIndex.Added(m_ipStacks, stack);
    return true;
  }
  return false;
}

// Also acts and not only answers: it tries leaders, then singletons, then stacks, and the first
// match takes the candidate. The candidate is a single graphic or a fresh stack from
// ShouldBeStacked, which is not in m_ipStacks yet and so cannot meet itself in the last loop.
bool ForceElementDisplayList::ShouldBeLeadered(ILeaderable* candidate) {
  for (const CComPtr<IUnknown>& item :
       GroupingCandidates(m_ipLeaders, m_leaderIndex, candidate, m_ipLeaderingRules, IID_ILeaderingRule)) {
    IGraphicLeaderPtr leader(item.p);
    ILeaderablePtr leaderable(item.p);
    if (!leader || !leaderable) platform::ThrowComError(E_POINTER);
    if (!EvaluateLeaderingRules(candidate, leaderable)) continue;
    const uint64_t since = GroupLocationIndex::Moves();
    // A single graphic may merge with a member of the leader, which AddFEToLeader handles together
    // with the notice. A stack is added whole, and its members have to be marked here.
    if (IFEGraphicPtr(candidate)) {
      IStackablePtr stackable(candidate);
      if (!stackable) platform::ThrowComError(E_POINTER);
      // A leader without members (a loaded one after the post-load phase) takes nothing: try on.
      if (!AddFEToLeader(stackable, leader)) continue;
    } else {
      platform::ThrowIfFailed(leader->Add(candidate));
      if (IGraphicStackPtr stack = candidate) MarkStackMembersLeadered(stack, VARIANT_TRUE);
      LeaderModified(leader);
    }
    GroupMoved(m_leaderIndex, item, since);
    return true;
  }
  for (const CComPtr<IUnknown>& item : GroupingCandidates(m_ipSingletonGraphics, m_singletonIndex, candidate,
                                                          m_ipLeaderingRules, IID_ILeaderingRule)) {
    ILeaderablePtr singleton(item.p);
    if (!singleton) platform::ThrowComError(E_POINTER);
    if (!GroupingFlag(singleton.GetInterfacePtr(), &ILeaderable::get_IsLeaderable)) continue;
    if (!EvaluateLeaderingRules(candidate, singleton)) continue;
    // The collection and index passed are those the partner was found in, because BuildLeader
    // takes it out of them. The last loop does the same with the stacks.
    BuildLeader(singleton, candidate, m_ipSingletonGraphics, m_singletonIndex);
    return true;
  }
  for (const CComPtr<IUnknown>& item :
       GroupingCandidates(m_ipStacks, m_stackIndex, candidate, m_ipLeaderingRules, IID_ILeaderingRule)) {
    ILeaderablePtr stack(item.p);
    if (!stack) platform::ThrowComError(E_POINTER);
    if (!EvaluateLeaderingRules(candidate, stack)) continue;
    BuildLeader(stack, candidate, m_ipStacks, m_stackIndex);
    return true;
  }
  return false;
}

// The graphic ends in one of three ways: in a stack that is already a member, in a new stack with
// a single member, or as a member of its own. False means that nothing was changed.
bool ForceElementDisplayList::AddFEToLeader(IStackable* graphic, IGraphicLeader* leader) {
  LONG count = 0;
  leader->get_Count(&count);
  // An empty leader is open only during the post-load phase, when PostloadAdd fills the saved
  // leaders again.
  if (count == 0 && m_bIsPostloading != VARIANT_TRUE) return false;
  ILeaderablePtr leaderable(graphic);
  if (!leaderable) platform::ThrowComError(E_POINTER);
  if (m_bIsStackingEnabled == VARIANT_TRUE) {
    // Members beyond the stacking rules' reach of the graphic are refused by them: they are not asked.
    Reach reach;
    double x = 0, y = 0;
    // NaN or infinite coordinates cannot be compared usefully with a reach, so every member is
    // asked then.
    const bool reaches = RulesReach(m_ipStackingRules, IID_IStackingRule, &reach) &&
                         PointOf(graphic, reach.by, &x, &y) && std::isfinite(x) && std::isfinite(y);
    for (LONG i : MembersToAsk(leader, count, reaches, x, y, reach.distance)) {
      CComPtr<ILeaderable> member;
      leader->Item(i, &member);
      // Still needed after MembersToAsk, which lists every position for a leader that cannot
      // narrow by itself.
      if (reaches && LocatedBeyond(member, x, y, reach)) continue;
      IStackablePtr memberStackable(member.p);
      if (!memberStackable || !EvaluateStackingRules(graphic, memberStackable)) continue;
      if (IGraphicStackPtr stack = member.p) {
        platform::ThrowIfFailed(stack->Add(graphic));
        // The stack grew inside the leader without a call on the leader, so the leader has to be
        // told that this member may lie elsewhere now.
        if (IGroupMembershipPtr members = leader) members->MemberMoved(stack);
        leaderable->put_IsLeadered(VARIANT_TRUE);  // so that removing it finds it in the leader
        return true;
      }
      VARIANT_BOOL empty = VARIANT_FALSE;
      // The member gives up its place before it enters the stack, and the stack takes that place.
      // With members A and B, where B accepts the new graphic C, the leader goes from A, B to A,
      // (B, C). `empty` is not looked at, because a leader that had only this member is filled
      // again two steps later.
      leader->Remove(member, &empty);
      CComPtr<IGraphicStack> stack = NewStack(memberStackable, graphic);
      platform::ThrowIfFailed(leader->Add(ILeaderablePtr(stack.p)));
      MarkStackMembersLeadered(stack, VARIANT_TRUE);
      LeaderModified(leader);
      // The loop must end here: the remaining positions were worked out before the remove and the
      // add and may no longer fit.
      return true;
    }
  }
  // Reached when stacking is off, when the leader is empty or when no member accepts the graphic.
  platform::ThrowIfFailed(leader->Add(leaderable));
  LeaderModified(leader);
  return true;
}

// The notice needs ICallBack2. A client whose callback offers only the older interface, or a list
// without a callback, gets none, and grouping goes on regardless.
void ForceElementDisplayList::LeaderModified(IGraphicLeader* leader) {
  if (!m_ipCallBack) return;
  ICallBack2Ptr callBack2(m_ipCallBack.p);
  if (callBack2) callBack2->OnLeaderModified(this, leader);
}

// Leadering on request.

bool ForceElementDisplayList::TakeOut(ILeaderable* graphic) {
  // Searches the leaders, then the stacks, then the singletons. Each loop stops once the graphic
  // is found, which is why a group can be removed from its collection in mid-loop: no later
  // position is read.
  bool found = false;
  const LONG leaders = Collections::CollectionCount(m_ipLeaders);
  for (LONG position = 1; position <= leaders && !found; ++position) {
    IGraphicLeaderPtr leader(Collections::CollectionItem(m_ipLeaders, position).p);
    if (!leader) platform::ThrowComError(E_POINTER);
    VARIANT_BOOL empty = VARIANT_FALSE;
    // S_OK is the sign that the graphic was a member; any other result moves on to the next
    // leader.
    if (leader->Remove(graphic, &empty) != S_OK) continue;
    found = true;
    if (empty == VARIANT_TRUE)
      Collections::RemoveFromCollection(m_ipLeaders, leader);
    else
      LeaderModified(leader);
  }
  if (IStackablePtr stackable = graphic) {
    const LONG stacks = Collections::CollectionCount(m_ipStacks);
    for (LONG position = 1; position <= stacks && !found; ++position) {
      IGraphicStackPtr stack(Collections::CollectionItem(m_ipStacks, position).p);
      if (!stack) platform::ThrowComError(E_POINTER);
      LONG before = 0, after = 0;
      stack->get_StackCount(&before);
      VARIANT_BOOL empty = VARIANT_FALSE;
      stack->Remove(stackable, &empty);
      stack->get_StackCount(&after);
      // For a stack the count tells whether the graphic was in it, not the result of Remove: from
      // 3 to 2 means found, 3 and still 3 means try the next.
      if (after == before) continue;
      found = true;
      if (empty == VARIANT_TRUE) Collections::RemoveFromCollection(m_ipStacks, stack);
    }
  }
  CComBSTR name = ItemNameOf(graphic);
  // Looked up by name and not guarded by `found`, so a singleton entry under that name goes even
  // if a group held the graphic too.
  if (Collections::CollectionItemByKey(m_ipSingletonGraphics, name)) {
    Collections::RemoveFromCollection(m_ipSingletonGraphics, graphic);
    found = true;
  }
  return found;
}

STDMETHODIMP ForceElementDisplayList::Leader(ILeaderable* leaderable) {
  return platform::ComInvoke([&] {
    ILeaderablePtr graphic(leaderable);
    if (!graphic) return E_POINTER;
    // The leader first: a graphic whose leader cannot be made stays where it stands. Then out of wherever
    // it stands, so that no graphic is in two places.
    CComPtr<IGraphicLeader> leader = NewLeader();
    // The answer is not needed: a graphic that stood nowhere in the list can be leadered as well.
    // No rules are asked on this path, and the new leader starts with this one member.
    TakeOut(graphic);
    platform::ThrowIfFailed(leader->Add(graphic));
    LeaderModified(leader);
    platform::ThrowIfFailed(m_ipLeaders->Add(leader, ItemNameOf(leader)));
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::Unleader(ILeaderable* leaderable) {
  return platform::ComInvoke([&] {
    ILeaderablePtr graphic(leaderable);
    if (!graphic) return E_POINTER;
    ICachedGraphicPtr cached(graphic);
    if (!cached) return E_POINTER;
    bool held = false;
    // Emptied leaders are set aside and removed after the walk. Removing the second of four at
    // once would move the third to position 2, where it would be skipped, and position 4 would no
    // longer exist.
    std::vector<CComPtr<IUnknown>> emptied;
    const LONG leaders = Collections::CollectionCount(m_ipLeaders);
    for (LONG position = 1; position <= leaders; ++position) {
      CComPtr<IUnknown> item = Collections::CollectionItem(m_ipLeaders, position);
      IGraphicLeaderPtr leader(item.p);
      if (!leader) platform::ThrowComError(E_POINTER);
      VARIANT_BOOL empty = VARIANT_FALSE;
      const HRESULT removed = leader->Remove(graphic, &empty);
      if (removed == S_OK) held = true;
      if (removed == S_OK && empty != VARIANT_TRUE) LeaderModified(leader);
      // Tested apart from `removed`, so a leader that reports itself empty is cleared away even if
      // it did not hold the graphic.
      if (empty == VARIANT_TRUE) emptied.push_back(item);
    }
    for (const CComPtr<IUnknown>& leader : emptied) Collections::RemoveFromCollection(m_ipLeaders, leader);
    // Only a graphic that a leader held becomes a singleton: any other stays where it is.
    if (!held) return S_OK;
    cached->put_IsDirty(VARIANT_TRUE);
    platform::ThrowIfFailed(m_ipSingletonGraphics->Add(cached, ItemNameOf(cached)));
    return S_OK;
  });
}

// Shared settings of the groups.

STDMETHODIMP ForceElementDisplayList::put_StackHullBuffer(double stackHullBuffer) {
  // Kept in the member for stacks made later, as NewStack reads it from there; the loop brings the
  // stacks already filed up to date. The setters below follow the same two steps.
  m_dStackHullBuffer = stackHullBuffer;
  return platform::ComInvoke([&] {
    Collections::ForEachInCollection<IGraphicGroup>(
        m_ipStacks, [&](IGraphicGroup* group) { group->put_HullBufferDistance(stackHullBuffer); });
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::putref_StackHullSymbol(IFillSymbol* stackHullSymbol) {
  m_ipStackHullSymbol = stackHullSymbol;
  return platform::ComInvoke([&] {
    Collections::ForEachInCollection<IGraphicGroup>(
        m_ipStacks, [&](IGraphicGroup* group) { group->putref_HullSymbol(stackHullSymbol); });
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::put_LeaderHullBuffer(double leaderHullBuffer) {
  // Read again by NewLeader and by TakeLoadedLeaders, so new and loaded leaders both follow the
  // latest value.
  m_dLeaderHullBuffer = leaderHullBuffer;
  return platform::ComInvoke([&] {
    Collections::ForEachInCollection<IGraphicGroup>(
        m_ipLeaders, [&](IGraphicGroup* group) { group->put_HullBufferDistance(leaderHullBuffer); });
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::put_ShouldDrawLeaderHull(VARIANT_BOOL shouldDrawLeaderHull) {
  m_bShouldDrawLeaderHulls = shouldDrawLeaderHull;
  return platform::ComInvoke([&] {
    Collections::ForEachInCollection<IGraphicGroup>(
        m_ipLeaders, [&](IGraphicGroup* group) { group->put_ShouldDrawHull(shouldDrawLeaderHull); });
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::putref_LeaderHullSymbol(IFillSymbol* leaderHullSymbol) {
  // A null symbol is stored and handed on like any other.
  m_ipLeaderHullSymbol = leaderHullSymbol;
  return platform::ComInvoke([&] {
    Collections::ForEachInCollection<IGraphicGroup>(
        m_ipLeaders, [&](IGraphicGroup* group) { group->putref_HullSymbol(leaderHullSymbol); });
    return S_OK;
  });
}

STDMETHODIMP ForceElementDisplayList::putref_LeaderStyle(IGraphicLeaderStyle* leaderStyle) {
  // The style belongs to IGraphicLeader and not to the group interface, hence the different type
  // in the loop.
  m_ipLeaderStyle = leaderStyle;
  return platform::ComInvoke([&] {
    Collections::ForEachInCollection<IGraphicLeader>(m_ipLeaders,
                                                     [&](IGraphicLeader* leader) { leader->putref_Style(leaderStyle); });
    return S_OK;
  });
}

// Decluttering: the deconfliction steps move nothing yet.

STDMETHODIMP ForceElementDisplayList::Declutter(IDisplay* display, IEnvelope* extent, IStatusBar* statusBar) {
  return platform::ComInvoke([&] {
    DeconflictUnitsAndStacks(extent);
    // m_iDeconAlgoIterations caps the calls, and the first call is made whatever its value. With a
    // cap of 5 and answers above zero, the fifth call is the last, since 5 < 5 fails; an answer of
    // 0 ends the loop at once.
    for (LONG pass = 1; DeconflictLeaders(display, extent, statusBar) > 0 && pass < m_iDeconAlgoIterations; ++pass) {
    }
    return S_OK;
  });
}

void ForceElementDisplayList::DeconflictUnitsAndStacks(IEnvelope* extent) {
  std::vector<CComPtr<IObjectDictionary>> working;
  for (int i = 0; i < 3; ++i) working.push_back(NewHostObject<IObjectDictionary>(CLSID_ObjectDictionary));
  if (!IRelationalOperatorPtr(extent)) return;
  Collections::ForEachInCollection<ICachedGraphic>(m_ipSingletonGraphics, [](ICachedGraphic*) {});
}

// Declutter reads this result as a number: S_OK is 0, so its loop ends after one call.
HRESULT ForceElementDisplayList::DeconflictLeaders(IDisplay*, IEnvelope*, IStatusBar*) { return S_OK; }
