#include "core/decluttering/GraphicStack.h"

#include "core/records/RecordAccessors.h"
#include "core/services/InternalHelper.h"
#include "core/style/HostObject.h"
#include "platform/atl/ComCall.h"

namespace {

constexpr wchar_t kStackProgId[] = L"vexoMarvenn.GraphicStack";

}  // namespace

HRESULT GraphicStack::FinalConstruct() {
  m_sUID = InternalHelper::MakeGUID();
  platform::CreateAndRun(CLSID_Point, IID_IPoint, reinterpret_cast<void**>(&m_ipGeometry));
  platform::CreateAndRun(CLSID_Set, IID_ISet, reinterpret_cast<void**>(&m_ipAttributeLabels));
  return ConstructGroup();
}

void GraphicStack::FinalRelease() {
  m_ipDrawAtPoint.Release();
  if (m_ipAttributeLabels) m_ipAttributeLabels->RemoveAll();
  m_ipAttributeLabels.Release();
  m_ipGeometry.Release();
  ReleaseGroup();
}

// Membership.

STDMETHODIMP GraphicStack::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  if (!m_ipGraphics) return E_POINTER;
  *count = MemberCount();
  return S_OK;
}

STDMETHODIMP GraphicStack::get_StackCount(LONG* stackCount) { return get_Count(stackCount); }

STDMETHODIMP GraphicStack::get_Item(LONG index, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  CComPtr<IStackable> member;
  HRESULT hr = Item(index, &member);
  if (FAILED(hr)) return hr;
  if (!member) return E_POINTER;
  return member->QueryInterface(IID_ICachedGraphic, reinterpret_cast<void**>(graphic));
}

STDMETHODIMP GraphicStack::Item(LONG index, IStackable** stackable) {
  if (!stackable) return E_POINTER;
  *stackable = nullptr;
  if (!m_ipGraphics) return E_POINTER;
  // Outside the members the array's own answer.
  if (index < 0 || index >= MemberCount()) {
    CComPtr<IUnknown> member;
    return m_ipGraphics->get_Element(index, &member);
  }
  if (IStackable* member = Known<IStackable>(index)) {
    *stackable = member;
    member->AddRef();
  }
  return S_OK;
}

STDMETHODIMP GraphicStack::Add(ICachedGraphic* graphic) {
  CComQIPtr<IStackable> stackable(graphic);
  if (!stackable) return S_OK;
  return Add(stackable);
}

STDMETHODIMP GraphicStack::Add(IStackable* stackable) {
  if (!m_ipGraphics) return E_POINTER;
  return platform::ComInvoke([&] {
    IStackablePtr graphic(stackable);
    if (!graphic) return E_POINTER;
    ++m_iIndex;
    InsertMember(m_iIndex, graphic);
    m_bIsDirty = VARIANT_TRUE;
    graphic->put_IsStacked(VARIANT_TRUE);
    FindMeanLocation();
    IGraphicCalloutPtr callout(graphic.GetInterfacePtr());
    if (!callout) return E_POINTER;
    callout->putref_AnchorPoint(m_ipGeometry);
    ICachedGraphicPtr cached(graphic.GetInterfacePtr());
    if (!cached) return E_POINTER;
    cached->put_Size(m_dSize);
    return S_OK;
  });
}

STDMETHODIMP GraphicStack::Remove(ICachedGraphic* graphic) {
  CComQIPtr<IStackable> stackable(graphic);
  if (!stackable) return S_OK;
  VARIANT_BOOL empty = VARIANT_FALSE;
  return Remove(stackable, &empty);
}

STDMETHODIMP GraphicStack::Remove(IStackable* stackable, VARIANT_BOOL* removed) {
  if (!removed) return E_POINTER;
  *removed = VARIANT_FALSE;
  if (!m_ipGraphics) return E_POINTER;
  return platform::ComInvoke([&] {
    const LONG position = FindMember(stackable);
    if (position >= 0) {
      stackable->put_IsStacked(VARIANT_FALSE);
      IGraphicCalloutPtr callout(stackable);
      if (!callout) return E_POINTER;
      callout->putref_AnchorPoint(nullptr);
      RemoveMemberAt(position);
      m_bIsDirty = VARIANT_TRUE;
      const LONG count = MemberCount();
      if (m_iIndex >= count) m_iIndex = count - 1;
      FindMeanLocation();
    }
    if (MemberCount() == 0) *removed = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP GraphicStack::Clear() {
  if (!m_ipGraphics) return E_POINTER;
  m_iIndex = -1;
  RemoveAllMembers();
  return S_OK;
}

void GraphicStack::FindMeanLocation() {
  // The mean of the members' points. Every member stands at a point: one that does not stops the operation
  // before the point moves.
  double sumX = 0, sumY = 0;
  LONG points = 0;
  const LONG count = MemberCount();
  for (LONG i = 0; i < count; ++i) {
    bool isPoint = false;
    double px = 0, py = 0;
    const bool located = EntryPoint(*EntryAt(i), &isPoint, &px, &py);
    if (!isPoint) platform::ThrowComError(E_POINTER);
    if (!located) continue;
    sumX += px;
    sumY += py;
    ++points;
  }
  if (!m_ipGeometry || points == 0) return;
  m_ipGeometry->PutCoords(sumX / points, sumY / points);
  LocationChanged();
}

STDMETHODIMP GraphicStack::QueryLocation(double* x, double* y) {
  if (!x || !y) return E_POINTER;
  if (!m_ipGeometry) return S_FALSE;
  VARIANT_BOOL empty = VARIANT_TRUE;
  m_ipGeometry->get_IsEmpty(&empty);
  if (empty == VARIANT_TRUE) return S_FALSE;
  return m_ipGeometry->QueryCoords(x, y);
}

// Current graphic and paging.

STDMETHODIMP GraphicStack::get_CurrentGraphic(IStackable** currentGraphic) {
  if (!currentGraphic) return E_POINTER;
  *currentGraphic = nullptr;
  if (m_iIndex < 0 || m_iIndex >= MemberCount()) return S_OK;
  return Item(m_iIndex, currentGraphic);
}

HRESULT GraphicStack::PageTo(LONG index, IStackable** graphic) {
  m_iIndex = index;
  return Item(m_iIndex, graphic);
}

STDMETHODIMP GraphicStack::get_NextGraphic(IStackable** nextGraphic) {
  if (!nextGraphic) return E_POINTER;
  *nextGraphic = nullptr;
  const LONG count = MemberCount();
  if (count == 0) return S_OK;
  return PageTo(m_iIndex + 1 < count ? m_iIndex + 1 : 0, nextGraphic);
}

STDMETHODIMP GraphicStack::get_PreviousGraphic(IStackable** previousGraphic) {
  if (!previousGraphic) return E_POINTER;
  *previousGraphic = nullptr;
  const LONG count = MemberCount();
  if (count == 0) return S_OK;
  return PageTo(m_iIndex - 1 >= 0 ? m_iIndex - 1 : count - 1, previousGraphic);
}

STDMETHODIMP GraphicStack::get_DrawQuadrant(quolQuadrantEnum* drawQuadrant) {
  return records::GetValue(m_iQuadrant, drawQuadrant);
}

STDMETHODIMP GraphicStack::put_DrawQuadrant(quolQuadrantEnum drawQuadrant) {
  m_iQuadrant = drawQuadrant;
  return S_OK;
}

// Cached graphic.

STDMETHODIMP GraphicStack::get_Geometry(IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  if (*geometry) (*geometry)->Release();
  *geometry = m_ipGeometry;
  if (*geometry) (*geometry)->AddRef();
  return S_OK;
}

STDMETHODIMP GraphicStack::putref_Geometry(IGeometry*) { return S_OK; }

STDMETHODIMP GraphicStack::get_Size(double* size) { return records::GetValue(m_dSize, size); }

STDMETHODIMP GraphicStack::put_Size(double size) {
  if (!m_ipGraphics) return E_POINTER;
  return platform::ComInvoke([&] {
    m_bIsDirty = VARIANT_TRUE;
    m_dSize = size;
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) MemberAs<ICachedGraphic>(i)->put_Size(size);
    return S_OK;
  });
}

STDMETHODIMP GraphicStack::get_Angle(double* angle) { return records::GetValue(m_dAngle, angle); }

STDMETHODIMP GraphicStack::put_Angle(double angle) {
  if (!(angle == m_dAngle)) {
    m_dAngle = angle;
    m_bIsDirty = VARIANT_TRUE;
  }
  return S_OK;
}

STDMETHODIMP GraphicStack::get_IsDirty(VARIANT_BOOL* isDirty) { return records::GetValue(m_bIsDirty, isDirty); }

STDMETHODIMP GraphicStack::put_IsDirty(VARIANT_BOOL isDirty) {
  if (!m_ipGraphics) return E_POINTER;
  m_bIsDirty = isDirty;
  return platform::ComInvoke([&] {
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) MemberAs<ICachedGraphic>(i)->put_IsDirty(isDirty);
    return S_OK;
  });
}

STDMETHODIMP GraphicStack::Draw(IDisplay* display, ITrackCancel* trackCancel) {
  if (!m_ipGraphics) return E_POINTER;
  return platform::ComInvoke([&] { return DrawMembers(display, trackCancel); });
}

HRESULT GraphicStack::DrawMembers(IDisplay* display, ITrackCancel* trackCancel) {
  const LONG count = MemberCount();
  if (count == 0) return S_OK;
  if (m_bIsDirty == VARIANT_TRUE) Refresh(display);
  if (m_bShouldDrawHull == VARIANT_TRUE) DrawHull(display);
  for (LONG j = count - 1; j >= 0; --j) {
    if (j == m_iIndex) continue;
    MemberAs<IStackable>(j)->Draw(display, trackCancel, j, m_iQuadrant);
  }
  if (m_iIndex < 0 || m_iIndex >= count) return S_OK;
  MemberAs<IStackable>(m_iIndex)->Draw(display, trackCancel, -1, m_iQuadrant);
  if (m_ipEnvelope) {
    IEnvelope* target = m_ipEnvelope;
    MemberAs<ICachedGraphic>(m_iIndex)->QueryBounds(display, &target);
  }
  return S_OK;
}

STDMETHODIMP GraphicStack::Highlight(IDisplay*, IColor*, ISymbol*) { return S_OK; }

STDMETHODIMP GraphicStack::HitTest(double x, double y, double, VARIANT_BOOL* hit) {
  if (!hit) return E_POINTER;
  *hit = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    if (!m_ipEnvelope || MemberCount() == 0) return S_OK;
    VARIANT_BOOL empty = VARIANT_TRUE;
    m_ipEnvelope->get_IsEmpty(&empty);
    if (empty) return S_OK;
    CComPtr<IPoint> point = NewHostObject<IPoint>(CLSID_Point);
    point->PutCoords(x, y);
    IRelationalOperatorPtr relation(m_ipEnvelope.p);
    if (!relation) return E_POINTER;
    return relation->Contains(point, hit);
  });
}

STDMETHODIMP GraphicStack::Refresh(IDisplay* display) {
  if (!m_ipGraphics) return E_POINTER;
  return platform::ComInvoke([&] {
    IPoint* anchor = m_ipDrawAtPoint ? m_ipDrawAtPoint.p : m_ipGeometry.p;
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) {
      ICachedGraphicPtr member = MemberAs<ICachedGraphic>(i);
      member->put_Angle(m_dAngle);
      IGraphicCalloutPtr callout(member.GetInterfacePtr());
      if (!callout) return E_POINTER;
      callout->putref_AnchorPoint(anchor);
      // A core graphic drawn as its frame only is built as it draws: a stack laid out anew (by the leader that
      // holds it) is often moved again before it draws.
      if (i == m_iIndex || !IFEGraphicPtr(member.GetInterfacePtr()))
        member->Refresh(display);
      else
        member->put_IsDirty(VARIANT_TRUE);
    }
    UpdateHull();
    m_ipCurrentBounds.Release();
    m_bIsDirty = VARIANT_FALSE;
    return S_OK;
  });
}

STDMETHODIMP GraphicStack::get_IsValid(VARIANT_BOOL*) { return E_NOTIMPL; }

STDMETHODIMP GraphicStack::get_Name(BSTR* name) { return records::GetString(m_sUID, name); }

STDMETHODIMP GraphicStack::get_AttributeLabels(ISet** attributeLabels) {
  return records::GetInterface(m_ipAttributeLabels.p, attributeLabels);
}

STDMETHODIMP GraphicStack::get_IsLocked(VARIANT_BOOL* isLocked) { return records::GetValue(m_bIsLocked, isLocked); }

STDMETHODIMP GraphicStack::put_IsLocked(VARIANT_BOOL isLocked) {
  m_bIsLocked = isLocked;
  return S_OK;
}

STDMETHODIMP GraphicStack::QueryEnvelope(IDisplay* display, IEnvelope* bounds) {
  if (!bounds) return E_POINTER;
  QueryBounds(display, &bounds);
  return S_OK;
}

// Callout anchor.

STDMETHODIMP GraphicStack::get_AnchorPoint(IPoint** anchorPoint) {
  return records::GetInterface(m_ipDrawAtPoint.p, anchorPoint);
}

STDMETHODIMP GraphicStack::putref_AnchorPoint(IPoint* anchorPoint) {
  if (anchorPoint != m_ipDrawAtPoint) m_ipDrawAtPoint = anchorPoint;
  return S_OK;
}

// Leaderable.

STDMETHODIMP GraphicStack::get_IsLeaderable(VARIANT_BOOL* isLeaderable) {
  return records::GetValue(m_bIsLeaderable, isLeaderable);
}

STDMETHODIMP GraphicStack::put_IsLeaderable(VARIANT_BOOL isLeaderable) {
  m_bIsLeaderable = isLeaderable;
  return S_OK;
}

STDMETHODIMP GraphicStack::get_IsLeadered(VARIANT_BOOL* isLeadered) { return records::GetValue(m_bIsLeadered, isLeadered); }

STDMETHODIMP GraphicStack::put_IsLeadered(VARIANT_BOOL isLeadered) {
  m_bIsLeadered = isLeadered;
  return S_OK;
}

STDMETHODIMP GraphicStack::get_SideToCenterDistance(double* distance) {
  if (!distance) return E_POINTER;
  return platform::ComInvoke([&] {
    CComPtr<IStackable> current;
    get_CurrentGraphic(&current);
    CComQIPtr<ILeaderable> leaderable(current.p);
    if (!leaderable) return E_POINTER;
    return leaderable->get_SideToCenterDistance(distance);
  });
}

STDMETHODIMP GraphicStack::Draw(IDisplay* display, ITrackCancel* trackCancel, quolQuadrantEnum quadrant) {
  // A stack in a leader fans out below the leader's line, into the lower quadrant on the leader's side.
  if (quadrant == quolQuadrantLR || quadrant == quolQuadrantUR) m_iQuadrant = quolQuadrantLR;
  if (quadrant == quolQuadrantLL || quadrant == quolQuadrantUL) m_iQuadrant = quolQuadrantLL;
  m_bIsGroupDrawing = VARIANT_TRUE;
  return Draw(display, trackCancel);
}

// Stackable: a stack inside another stack draws nothing there.

STDMETHODIMP GraphicStack::get_IsStackable(VARIANT_BOOL* isStackable) {
  return records::GetValue(m_bIsStackable, isStackable);
}

STDMETHODIMP GraphicStack::put_IsStackable(VARIANT_BOOL isStackable) {
  m_bIsStackable = isStackable;
  return S_OK;
}

STDMETHODIMP GraphicStack::get_IsStacked(VARIANT_BOOL* isStacked) { return records::GetValue(m_bIsStacked, isStacked); }

STDMETHODIMP GraphicStack::put_IsStacked(VARIANT_BOOL) { return S_OK; }

STDMETHODIMP GraphicStack::Draw(IDisplay*, ITrackCancel*, LONG, quolQuadrantEnum) { return S_OK; }

// Class identification.

STDMETHODIMP GraphicStack::GetCLSID(CLSID* clsid) { return records::GetClassId(CLSID_GraphicStack, clsid); }

STDMETHODIMP GraphicStack::GetProgID(BSTR* progId) { return records::GetProgId(kStackProgId, progId); }

// Transformations.

STDMETHODIMP GraphicStack::Move(double, double) { return E_NOTIMPL; }

STDMETHODIMP GraphicStack::MoveVector(ILine*) { return E_NOTIMPL; }

STDMETHODIMP GraphicStack::Scale(IPoint* origin, double sx, double sy) {
  if (!m_ipGraphics) return E_POINTER;
  return platform::ComInvoke([&] {
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) MemberAs<ITransform2D>(i)->Scale(origin, sx, sy);
    if (CComQIPtr<ITransform2D> envelope = m_ipEnvelope.p) envelope->Scale(origin, sx, sy);
    if (CComQIPtr<ITransform2D> bounds = m_ipCurrentBounds.p) bounds->Scale(origin, sx, sy);
    ScaleHull(origin, sx, sy);
    return S_OK;
  });
}

STDMETHODIMP GraphicStack::Rotate(IPoint* origin, double angle) {
  if (!m_ipGraphics) return E_POINTER;
  return platform::ComInvoke([&] {
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) MemberAs<ITransform2D>(i)->Rotate(origin, angle);
    if (CComQIPtr<ITransform2D> envelope = m_ipEnvelope.p) envelope->Rotate(origin, angle);
    m_ipCurrentBounds.Release();
    RotateHull(origin, angle);
    return S_OK;
  });
}

STDMETHODIMP GraphicStack::Transform(vexoTransformDirection, ITransformation*) { return E_NOTIMPL; }
