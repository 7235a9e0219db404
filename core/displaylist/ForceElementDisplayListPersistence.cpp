// The persisted forms of ForceElementDisplayList (its leaders and its rotation) and the post-load phase, in
// which graphics go back into the saved leaders that remember their features' object identifiers. A load
// reads everything first and takes it over only when the stream held it all.
#include <vector>

#include "core/displaylist/DisplayListRecord.h"
#include "core/displaylist/ForceElementDisplayList.h"
#include "core/records/RecordAccessors.h"
#include "core/records/StreamItems.h"
#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/GraphicInterfaces.h"

namespace {

using Collections = InternalHelper;

}  // namespace

// The record refers to the live leaders and does not copy them, so it should be saved before the
// list changes again. An item that is no leader throws, and no partial record is returned.
DisplayListRecord ForceElementDisplayList::Record() const {
  DisplayListRecord record;
  const LONG count = Collections::CollectionCount(m_ipLeaders);
  for (LONG position = 1; position <= count; ++position) {
    IGraphicLeaderPtr leader(Collections::CollectionItem(m_ipLeaders, position).p);
    if (!leader) platform::ThrowComError(E_POINTER);
    record.leaders.push_back(CComPtr<IGraphicLeader>(leader.GetInterfacePtr()));
  }
  record.rotation = m_dRotation;
  return record;
}

void ForceElementDisplayList::TakeOver(const DisplayListRecord& record) {
  TakeLoadedLeaders(record.leaders);
  // Opens the phase in which AddFEToLeader accepts empty leaders. Because the leaders are taken
  // first, a failure among them leaves this flag and the rotation unchanged.
  if (record.count > 0) m_bIsPostloading = VARIANT_TRUE;
  // A record without a rotation keeps the one the list has.
  if (record.hasRotation) m_dRotation = record.rotation;
}

STDMETHODIMP ForceElementDisplayList::get_ID(IUID** id) {
  return records::ClassIdentity(CLSID_ForceElementDisplayList, id);
}

STDMETHODIMP ForceElementDisplayList::GetClassID(CLSID* clsid) {
  return records::GetClassId(CLSID_ForceElementDisplayList, clsid);
}

STDMETHODIMP ForceElementDisplayList::IsDirty() { return E_NOTIMPL; }

STDMETHODIMP ForceElementDisplayList::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }

STDMETHODIMP ForceElementDisplayList::Save(IVariantStream* stream) {
  return records::WithStream(stream, [this](IVariantStream* items) { Record().Save(items); });
}

STDMETHODIMP ForceElementDisplayList::Save(IStream* stream, BOOL) {
  return records::WithStream(stream, [this](IStream* bytes) { Record().Save(bytes); });
}

STDMETHODIMP ForceElementDisplayList::Load(IVariantStream* stream) {
  return records::WithStream(stream, [this](IVariantStream* items) {
    DisplayListRecord record;
    // The version comes from a global and not from an argument, so it has to be set before Load is
    // called.
    record.Load(items, g_lVersionIn);
    TakeOver(record);
  });
}

STDMETHODIMP ForceElementDisplayList::Load(IStream* stream) {
  return records::WithStream(stream, [this](IStream* bytes) {
    DisplayListRecord record;
    record.Load(bytes, g_lVersionIn);
    TakeOver(record);
  });
}

void ForceElementDisplayList::TakeLoadedLeaders(const std::vector<CComPtr<IGraphicLeader>>& leaders) {
  for (const CComPtr<IGraphicLeader>& leader : leaders) {
    ICachedGraphicPtr cached(leader.p);
    IGraphicGroupPtr group(leader.p);
    if (!cached || !group) platform::ThrowComError(E_POINTER);
    // Style, size and hull settings come from the list and not from the record, so loaded leaders
    // look like those NewLeader makes.
    leader->putref_Style(m_ipLeaderStyle);
    cached->put_Size(m_dSize);
    group->putref_HullSymbol(m_ipLeaderHullSymbol);
    group->put_ShouldDrawHull(m_bShouldDrawLeaderHulls);
    group->put_HullBufferDistance(m_dLeaderHullBuffer);
    CComBSTR name;
    platform::ThrowIfFailed(cached->get_Name(&name));
    // Filed by name, the same key that the grouping code uses for the leaders it makes.
    platform::ThrowIfFailed(m_ipLeaders->Add(leader, name));
  }
}

// Returns true once a saved leader has taken the graphic. On false the graphic has been put
// nowhere, and placing it is up to the caller.
bool ForceElementDisplayList::PostloadAdd(IFEGraphic* graphic) {
  IFeatureGraphicPtr featureGraphic(graphic);
  IStackablePtr stackable(graphic);
  ILeaderablePtr leaderable(graphic);
  if (!featureGraphic || !stackable || !leaderable) platform::ThrowComError(E_POINTER);
  LONG oid = 0;
  featureGraphic->get_OID(&oid);
  const LONG leaders = Collections::CollectionCount(m_ipLeaders);
  for (LONG position = 1; position <= leaders; ++position) {
    CComPtr<IUnknown> item = Collections::CollectionItem(m_ipLeaders, position);
    IGraphicLeaderPtr leader(item.p);
    if (!leader) platform::ThrowComError(E_POINTER);
    // Starts as false, so a leader that fails without writing an answer counts as not remembering
    // the graphic.
    VARIANT_BOOL remembered = VARIANT_FALSE;
    leader->IsOIDPersisted(oid, &remembered);
    if (remembered != VARIANT_TRUE) continue;
    LONG members = 0;
    leader->get_Count(&members);
    // The first graphic enters an empty leader unasked, since there is no member to compare it
    // with. If a leader remembers 7 and 8, then 7 goes in freely, while 8 must pass the leadering
    // rules; if refused, it tries the next leader that remembers it.
    if (members > 0 && !EvaluateLeaderingRules(leaderable, ILeaderablePtr(item.p))) continue;
    if (AddFEToLeader(stackable, leader)) return true;
  }
  return false;
}
