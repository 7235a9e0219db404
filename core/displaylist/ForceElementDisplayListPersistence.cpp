// The persisted forms of ForceElementDisplayList (its leaders and its rotation) and the post-load phase, in
// which graphics go back into the saved leaders that remember their features' object identifiers. A load
// reads everything first and takes it over only when the stream held it all.
#include <vector>

#include "core/displaylist/ForceElementDisplayList.h"
#include "core/records/RecordAccessors.h"
#include "core/records/StreamItems.h"
#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "core/style/ObjectStreams.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/GraphicInterfaces.h"

namespace {

using Collections = InternalHelper;

// What a load read: the leaders in order and the rotation when the stream held it.
struct LoadedList {
  std::vector<CComPtr<IGraphicLeader>> leaders;
  bool counted = false;  // the count item was a count
  bool hasRotation = false;
  double rotation = 0;
};

// A loaded object as a leader; raises E_POINTER for an object that is no leader.
CComPtr<IGraphicLeader> LeaderOf(IUnknown* object) {
  IGraphicLeaderPtr leader(object);
  if (!leader) platform::ThrowComError(E_POINTER);
  return CComPtr<IGraphicLeader>(leader.GetInterfacePtr());
}

}  // namespace

STDMETHODIMP ForceElementDisplayList::get_ID(IUID** id) {
  return records::ClassIdentity(CLSID_ForceElementDisplayList, id);
}

STDMETHODIMP ForceElementDisplayList::GetClassID(CLSID* clsid) {
  return records::GetClassId(CLSID_ForceElementDisplayList, clsid);
}

STDMETHODIMP ForceElementDisplayList::IsDirty() { return E_NOTIMPL; }

STDMETHODIMP ForceElementDisplayList::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }

STDMETHODIMP ForceElementDisplayList::Save(IVariantStream* stream) {
  return records::WithStream(stream, [this](IVariantStream* items) {
    const LONG count = Collections::CollectionCount(m_ipLeaders);
    records::WriteItem(items, records::LongItem(count));
    for (LONG position = 1; position <= count; ++position) {
      CComPtr<IGraphicLeader> leader = LeaderOf(Collections::CollectionItem(m_ipLeaders, position));
      records::WriteItem(items, records::ObjectItem(leader));
    }
    records::WriteItem(items, records::DoubleItem(m_dRotation));
  });
}

STDMETHODIMP ForceElementDisplayList::Save(IStream* stream, BOOL) {
  return records::WithStream(stream, [this](IStream* bytes) {
    const LONG count = Collections::CollectionCount(m_ipLeaders);
    records::WriteRaw(bytes, count);
    CComPtr<IObjectStream> objects = NewObjectStream(bytes);
    for (LONG position = 1; position <= count; ++position) {
      CComPtr<IGraphicLeader> leader = LeaderOf(Collections::CollectionItem(m_ipLeaders, position));
      platform::ThrowIfFailed(objects->SaveObject(leader));
    }
    records::WriteRaw(bytes, m_dRotation);
  });
}

STDMETHODIMP ForceElementDisplayList::Load(IVariantStream* stream) {
  return records::WithStream(stream, [this](IVariantStream* items) {
    const LONG version = g_lVersionIn;
    LoadedList loaded;
    CComVariant count;
    platform::ThrowIfFailed(items->Read(&count));
    loaded.counted = count.vt == VT_I4;
    // Each leader is an item of its own, so a count beyond what the stream holds ends at the stream's end.
    for (LONG j = 0; loaded.counted && j < count.lVal; ++j) {
      CComVariant item;
      platform::ThrowIfFailed(items->Read(&item));
      if (item.vt != VT_UNKNOWN || !item.punkVal) continue;
      loaded.leaders.push_back(LeaderOf(item.punkVal));
    }
    if (version > kRotationVersion && records::HasMoreToRead(items)) {
      loaded.rotation = records::ReadDoubleItem(items);
      loaded.hasRotation = true;
    }
    TakeLoadedLeaders(loaded.leaders);
    if (loaded.counted && count.lVal > 0) m_bIsPostloading = VARIANT_TRUE;
    if (loaded.hasRotation) m_dRotation = loaded.rotation;
  });
}

STDMETHODIMP ForceElementDisplayList::Load(IStream* stream) {
  return records::WithStream(stream, [this](IStream* bytes) {
    const LONG version = g_lVersionIn;
    LoadedList loaded;
    LONG count = 0;
    records::ReadRaw(bytes, count);
    CComPtr<IObjectStream> objects = NewObjectStream(bytes);
    for (LONG j = 0; j < count; ++j) {
      CComPtr<IUnknown> object;
      platform::ThrowIfFailed(objects->LoadObject(IID_IGraphicLeader, nullptr, &object));
      if (object) loaded.leaders.push_back(LeaderOf(object));
    }
    if (version > kRotationVersion && records::HasMoreToRead(bytes)) {
      records::ReadRaw(bytes, loaded.rotation);
      loaded.hasRotation = true;
    }
    TakeLoadedLeaders(loaded.leaders);
    if (count > 0) m_bIsPostloading = VARIANT_TRUE;
    if (loaded.hasRotation) m_dRotation = loaded.rotation;
  });
}

void ForceElementDisplayList::TakeLoadedLeaders(const std::vector<CComPtr<IGraphicLeader>>& leaders) {
  for (const CComPtr<IGraphicLeader>& leader : leaders) {
    ICachedGraphicPtr cached(leader.p);
    IGraphicGroupPtr group(leader.p);
    if (!cached || !group) platform::ThrowComError(E_POINTER);
    leader->putref_Style(m_ipLeaderStyle);
    cached->put_Size(m_dSize);
    group->putref_HullSymbol(m_ipLeaderHullSymbol);
    group->put_ShouldDrawHull(m_bShouldDrawLeaderHulls);
    group->put_HullBufferDistance(m_dLeaderHullBuffer);
    CComBSTR name;
    platform::ThrowIfFailed(cached->get_Name(&name));
    platform::ThrowIfFailed(m_ipLeaders->Add(leader, name));
  }
}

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
    VARIANT_BOOL remembered = VARIANT_FALSE;
    leader->IsOIDPersisted(oid, &remembered);
    if (remembered != VARIANT_TRUE) continue;
    LONG members = 0;
    leader->get_Count(&members);
    if (members > 0 && !EvaluateLeaderingRules(leaderable, ILeaderablePtr(item.p))) continue;
    if (AddFEToLeader(stackable, leader)) return true;
  }
  return false;
}
