// The persisted forms and the class identification of GraphicLeader. A load reads the whole record first and
// takes it over only when it is complete, so a damaged or cut stream leaves the leader as it was.
#include "core/decluttering/GraphicLeader.h"
#include "core/decluttering/LeaderRecord.h"
#include "core/records/RecordAccessors.h"
#include "core/records/StreamItems.h"
#include "core/services/CoreGlobals.h"
#include "platform/atl/ComVariant.h"

namespace {

constexpr wchar_t kLeaderProgId[] = L"vexoMarvenn.GraphicLeader";

// The object identifier of a graphic that is bound to a feature; none for any other graphic.
bool FeatureIdentifierOf(IUnknown* graphic, LONG* oid) {
  IFeatureGraphicPtr feature(graphic);
  if (!feature) return false;
  platform::ThrowIfFailed(feature->get_OID(oid));
  return true;
}

}  // namespace

LeaderRecord GraphicLeader::Record() const {
  LeaderRecord record;
  StartPoint(&record.startX, &record.startY);
  Elbow(&record.elbowX, &record.elbowY);
  // A stack is saved flat, as its graphics; a graphic bound to no feature has no identifier to save.
  const LONG count = MemberCount();
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> member = Member(i);
    LONG oid = 0;
    if (FeatureIdentifierOf(member, &oid)) {
      record.identifiers.push_back(oid);
      continue;
    }
    IGraphicGroupPtr group(member.p);
    if (!group) continue;
    LONG inGroup = 0;
    group->get_Count(&inGroup);
    for (LONG k = 0; k < inGroup; ++k) {
      CComPtr<ICachedGraphic> graphic;
      group->get_Item(k, &graphic);
      if (FeatureIdentifierOf(graphic, &oid)) record.identifiers.push_back(oid);
    }
  }
  record.properties = m_ipProperties;
  record.angle = m_dAngle;
  return record;
}

void GraphicLeader::TakeOver(const LeaderRecord& record) {
  PutStartPoint(record.startX, record.startY);
  PutElbow(record.elbowX, record.elbowY);
  for (LONG oid : record.identifiers) {
    if (m_lOIDIndex >= kMaxPersistedIdentifiers) break;
    m_aOIDs[m_lOIDIndex++] = oid;
  }
  if (record.hasProperties) m_ipProperties = record.properties;
  if (record.hasAngle) m_dAngle = record.angle;
  m_bIsPostloading = VARIANT_TRUE;
}

// Variant form.

STDMETHODIMP GraphicLeader::get_ID(IUID** id) { return records::ClassIdentity(CLSID_GraphicLeader, id); }

STDMETHODIMP GraphicLeader::Save(IVariantStream* stream) {
  return records::WithStream(stream, [this](IVariantStream* items) { Record().Save(items); });
}

STDMETHODIMP GraphicLeader::Load(IVariantStream* stream) {
  return records::WithStream(stream, [this](IVariantStream* items) {
    LeaderRecord record;
    record.Load(items, g_lVersionIn);
    TakeOver(record);
  });
}

// Stream form.

STDMETHODIMP GraphicLeader::GetClassID(CLSID* clsid) { return records::GetClassId(CLSID_GraphicLeader, clsid); }

STDMETHODIMP GraphicLeader::IsDirty() { return E_NOTIMPL; }

STDMETHODIMP GraphicLeader::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }

STDMETHODIMP GraphicLeader::Save(IStream* stream, BOOL) {
  return records::WithStream(stream, [this](IStream* bytes) { Record().Save(bytes); });
}

STDMETHODIMP GraphicLeader::Load(IStream* stream) {
  return records::WithStream(stream, [this](IStream* bytes) {
    LeaderRecord record;
    record.Load(bytes, g_lVersionIn);
    TakeOver(record);
  });
}

// Class identification.

STDMETHODIMP GraphicLeader::GetCLSID(CLSID* clsid) { return records::GetClassId(CLSID_GraphicLeader, clsid); }

STDMETHODIMP GraphicLeader::GetProgID(BSTR* progId) { return records::GetProgId(kLeaderProgId, progId); }
