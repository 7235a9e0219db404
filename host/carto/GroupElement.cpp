#include "host/carto/GroupElement.h"

#include "host/carto/CartoStreams.h"
#include "host/carto/CartoValues.h"
#include "host/carto/CloneCompare.h"
#include "host/carto/ElementEnumerator.h"
#include "host/carto/ElementXml.h"
#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"

namespace hostcarto {

namespace {

constexpr LONG kGroupElementVersion = 1;
// More members than any group holds: a count beyond it is a damaged stream.
constexpr LONG kGroupElementMaxMembers = 1 << 20;

HRESULT EnvelopeCentre(IEnvelope* envelope, double* x, double* y) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  HRESULT hr = envelope->QueryCoords(&x0, &y0, &x1, &y1);
  if (SUCCEEDED(hr)) {
    *x = x0 + (x1 - x0) * 0.5;
    *y = y0 + (y1 - y0) * 0.5;
  }
  return hr;
}

bool IsEmptyGeometry(IGeometry* geometry) {
  VARIANT_BOOL empty = VARIANT_TRUE;
  return !geometry || FAILED(geometry->get_IsEmpty(&empty)) || empty == VARIANT_TRUE;
}

}  // namespace

HRESULT GroupElement::MembersEnvelope(IEnvelope** envelope) {
  CComPtr<IEnvelope> total, scratch;
  HRESULT hr = Make(CLSID_Envelope, &total);
  if (SUCCEEDED(hr)) hr = Make(CLSID_Envelope, &scratch);
  for (const CComPtr<IElement>& element : m_elements) {
    if (FAILED(hr)) break;
    CComPtr<IGeometry> geometry;
    if (FAILED(element->get_Geometry(&geometry)) || IsEmptyGeometry(geometry)) continue;
    if (SUCCEEDED(geometry->QueryEnvelope(scratch))) hr = total->Union(scratch);
  }
  if (SUCCEEDED(hr)) *envelope = total.Detach();
  return hr;
}

STDMETHODIMP GroupElement::get_Geometry(IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  *geometry = nullptr;
  CComPtr<IEnvelope> envelope;
  HRESULT hr = MembersEnvelope(&envelope);
  if (SUCCEEDED(hr) && m_spatialReference) envelope->putref_SpatialReference(m_spatialReference);
  return FAILED(hr) ? hr : envelope->QueryInterface(IID_IGeometry, reinterpret_cast<void**>(geometry));
}

STDMETHODIMP GroupElement::put_Geometry(IGeometry* geometry) {
  if (!geometry) return E_POINTER;
  CComPtr<IEnvelope> current, target;
  HRESULT hr = MembersEnvelope(&current);
  if (FAILED(hr) || IsEmptyGeometry(current) || IsEmptyGeometry(geometry)) return hr;
  if (FAILED(hr = Make(CLSID_Envelope, &target)) || FAILED(hr = geometry->QueryEnvelope(target))) return hr;
  double fromX = 0, fromY = 0, toX = 0, toY = 0;
  if (FAILED(hr = EnvelopeCentre(current, &fromX, &fromY)) || FAILED(hr = EnvelopeCentre(target, &toX, &toY))) return hr;
  return Move(toX - fromX, toY - fromY);
}

STDMETHODIMP GroupElement::QueryBounds(IDisplay* display, IEnvelope* bounds) {
  if (!display || !bounds) return E_POINTER;
  CComPtr<IEnvelope> scratch;
  HRESULT hr = bounds->SetEmpty();
  if (SUCCEEDED(hr)) hr = Make(CLSID_Envelope, &scratch);
  for (const CComPtr<IElement>& element : m_elements) {
    if (FAILED(hr)) break;
    if (SUCCEEDED(element->QueryBounds(display, scratch)) && !IsEmptyGeometry(scratch)) hr = bounds->Union(scratch);
  }
  return hr;
}

STDMETHODIMP GroupElement::QueryOutline(IDisplay* display, IPolygon* outline) {
  if (!display || !outline) return E_POINTER;
  CComQIPtr<IGeometryCollection> parts(outline);
  if (!parts) return E_INVALIDARG;
  HRESULT hr = outline->SetEmpty();
  for (const CComPtr<IElement>& element : m_elements) {
    if (FAILED(hr)) break;
    CComPtr<IPolygon> memberOutline;
    hr = Make(CLSID_Polygon, &memberOutline);
    if (SUCCEEDED(hr) && SUCCEEDED(element->QueryOutline(display, memberOutline)) && !IsEmptyGeometry(memberOutline))
      hr = parts->AddGeometry(memberOutline);
  }
  return hr;
}

STDMETHODIMP GroupElement::get_SelectionTracker(ISelectionTracker** tracker) {
  if (!tracker) return E_POINTER;
  *tracker = nullptr;
  CComPtr<IEnvelope> extent;
  CComPtr<IPoint> centre;
  HRESULT hr = MembersEnvelope(&extent);
  if (SUCCEEDED(hr) && !m_tracker) hr = Make(CLSID_PointTracker, &m_tracker);
  if (SUCCEEDED(hr)) hr = Make(CLSID_Point, &centre);
  if (SUCCEEDED(hr) && !IsEmptyGeometry(extent)) {
    double x = 0, y = 0;
    hr = EnvelopeCentre(extent, &x, &y);
    if (SUCCEEDED(hr)) hr = centre->PutCoords(x, y);
  }
  if (SUCCEEDED(hr)) hr = m_tracker->put_Geometry(centre);
  if (SUCCEEDED(hr)) hr = m_tracker->put_Locked(m_locked);
  return FAILED(hr) ? hr : m_tracker.CopyTo(tracker);
}

STDMETHODIMP GroupElement::HitTest(double x, double y, double tolerance, VARIANT_BOOL* hit) {
  if (!hit) return E_POINTER;
  *hit = VARIANT_FALSE;
  for (const CComPtr<IElement>& element : m_elements) {
    VARIANT_BOOL memberHit = VARIANT_FALSE;
    if (SUCCEEDED(element->HitTest(x, y, tolerance, &memberHit)) && memberHit == VARIANT_TRUE) {
      *hit = VARIANT_TRUE;
      break;
    }
  }
  return S_OK;
}

STDMETHODIMP GroupElement::Draw(IDisplay* display, ITrackCancel* trackCancel) {
  if (!display) return E_POINTER;
  HRESULT result = S_OK;
  for (const CComPtr<IElement>& element : m_elements) {
    VARIANT_BOOL keepGoing = VARIANT_TRUE;
    if (trackCancel && SUCCEEDED(trackCancel->Continue(&keepGoing)) && keepGoing != VARIANT_TRUE) break;
    HRESULT hr = element->Draw(display, trackCancel);
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
  return result;
}

STDMETHODIMP GroupElement::Activate(IDisplay* display) {
  for (const CComPtr<IElement>& element : m_elements) element->Activate(display);
  return S_OK;
}

STDMETHODIMP GroupElement::Deactivate() {
  for (const CComPtr<IElement>& element : m_elements) element->Deactivate();
  return S_OK;
}

STDMETHODIMP GroupElement::get_Locked(VARIANT_BOOL* locked) { return Give(m_locked, locked); }

STDMETHODIMP GroupElement::put_Locked(VARIANT_BOOL locked) {
  m_locked = locked ? VARIANT_TRUE : VARIANT_FALSE;
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP GroupElement::get_SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  return m_spatialReference.CopyTo(reference);
}

STDMETHODIMP GroupElement::putref_SpatialReference(ISpatialReference* reference) {
  m_spatialReference = reference;
  for (const CComPtr<IElement>& element : m_elements)
    if (CComQIPtr<IGraphicElement> graphic = element) graphic->putref_SpatialReference(reference);
  return S_OK;
}

STDMETHODIMP GroupElement::get_Elements(IEnumElement** elements) { return ElementEnumerator::Create(m_elements, elements); }

STDMETHODIMP GroupElement::putref_Elements(IEnumElement* elements) {
  std::vector<CComPtr<IElement>> members;
  HRESULT hr = ReadElements(elements, &members);
  if (FAILED(hr)) return hr;
  m_elements = std::move(members);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP GroupElement::get_ElementCount(LONG* count) { return Give(static_cast<LONG>(m_elements.size()), count); }

STDMETHODIMP GroupElement::get_Element(LONG index, IElement** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  if (index < 0 || index >= static_cast<LONG>(m_elements.size()))
    return Error(L"The group holds no element at that index.", IID_IGroupElement, E_INVALIDARG);
  return m_elements[static_cast<size_t>(index)].CopyTo(element);
}

STDMETHODIMP GroupElement::AddElement(IElement* element) {
  if (!element) return E_POINTER;
  m_elements.emplace_back(element);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP GroupElement::DeleteElement(IElement* element) {
  if (!element) return E_POINTER;
  for (auto it = m_elements.begin(); it != m_elements.end(); ++it) {
    if (!it->IsEqualObject(element)) continue;
    m_elements.erase(it);
    m_dirty = true;
    return S_OK;
  }
  return S_FALSE;
}

STDMETHODIMP GroupElement::ClearElements() {
  if (!m_elements.empty()) m_dirty = true;
  m_elements.clear();
  return S_OK;
}

template <class Apply>
HRESULT GroupElement::TransformMembers(Apply apply) {
  HRESULT result = S_OK;
  for (const CComPtr<IElement>& element : m_elements) {
    CComQIPtr<ITransform2D> transform(element);
    if (!transform) continue;
    HRESULT hr = apply(transform.p);
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
  if (!m_elements.empty()) m_dirty = true;
  return result;
}

STDMETHODIMP GroupElement::Move(double dx, double dy) {
  return TransformMembers([&](ITransform2D* t) { return t->Move(dx, dy); });
}

STDMETHODIMP GroupElement::MoveVector(ILine* vector) {
  if (!vector) return E_POINTER;
  return TransformMembers([&](ITransform2D* t) { return t->MoveVector(vector); });
}

STDMETHODIMP GroupElement::Scale(IPoint* origin, double sx, double sy) {
  if (!origin) return E_POINTER;
  return TransformMembers([&](ITransform2D* t) { return t->Scale(origin, sx, sy); });
}

STDMETHODIMP GroupElement::Rotate(IPoint* origin, double angle) {
  if (!origin) return E_POINTER;
  return TransformMembers([&](ITransform2D* t) { return t->Rotate(origin, angle); });
}

STDMETHODIMP GroupElement::Transform(vexoTransformDirection direction, ITransformation* transformation) {
  if (!transformation) return E_POINTER;
  return TransformMembers([&](ITransform2D* t) { return t->Transform(direction, transformation); });
}

STDMETHODIMP GroupElement::Clone(IClone** clone) { return CloneAs(CLSID_GroupElement, this, clone); }

STDMETHODIMP GroupElement::Assign(IClone* source) {
  CComQIPtr<IGroupElement> group(source);
  if (!group) return E_INVALIDARG;
  LONG count = 0;
  HRESULT hr = group->get_ElementCount(&count);
  std::vector<CComPtr<IUnknown>> copies;
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    CComPtr<IElement> member;
    CComPtr<IUnknown> copy;
    hr = group->get_Element(i, &member);
    if (SUCCEEDED(hr)) hr = CopyOf(member, &copy);
    if (SUCCEEDED(hr)) copies.push_back(copy);
  }
  VARIANT_BOOL locked = m_locked;
  if (CComQIPtr<IElement> element = source; SUCCEEDED(hr) && element) hr = element->get_Locked(&locked);
  if (FAILED(hr)) return hr;
  if (CComQIPtr<IGraphicElement> graphic = source) {
    m_spatialReference.Release();
    graphic->get_SpatialReference(&m_spatialReference);
  }
  return Install(copies, locked, IID_IClone);
}

HRESULT GroupElement::Install(const std::vector<CComPtr<IUnknown>>& members, VARIANT_BOOL locked, REFIID iid) {
  std::vector<CComPtr<IElement>> elements;
  for (const CComPtr<IUnknown>& member : members) {
    CComQIPtr<IElement> element(member);
    if (!element) return Error(L"A member of the group is no element.", iid, E_INVALIDARG);
    elements.push_back(element);
  }
  m_elements = std::move(elements);
  m_locked = locked ? VARIANT_TRUE : VARIANT_FALSE;
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP GroupElement::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  CComQIPtr<IGroupElement> group(other);
  if (!group) return S_OK;
  LONG count = 0;
  HRESULT hr = group->get_ElementCount(&count);
  if (FAILED(hr) || count != static_cast<LONG>(m_elements.size())) return hr;
  if (CComQIPtr<IElement> element = other) {
    VARIANT_BOOL locked = VARIANT_FALSE;
    if (FAILED(hr = element->get_Locked(&locked))) return hr;
    if ((locked ? VARIANT_TRUE : VARIANT_FALSE) != m_locked) return S_OK;
  }
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IElement> theirs;
    if (FAILED(hr = group->get_Element(i, &theirs))) return hr;
    if (!SameOrEqual(m_elements[static_cast<size_t>(i)], theirs)) return S_OK;
  }
  *equal = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP GroupElement::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  return Identical(GetUnknown(), other, identical);
}

STDMETHODIMP GroupElement::GetClassID(CLSID* clsid) { return Give(CLSID_GroupElement, clsid); }

STDMETHODIMP GroupElement::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  for (const CComPtr<IElement>& element : m_elements)
    if (!PersistableOrNull(element)) return Error(L"A member of the group cannot be saved.", IID_IPersistStream, E_FAIL);
  CComPtr<IObjectStream> objects;
  HRESULT hr = PutValue(stream, kGroupElementVersion);
  if (SUCCEEDED(hr)) hr = PutValue(stream, m_locked);
  if (SUCCEEDED(hr)) hr = PutValue(stream, static_cast<LONG>(m_elements.size()));
  if (SUCCEEDED(hr)) hr = MakeObjectStream(stream, objects);
  for (const CComPtr<IElement>& element : m_elements) {
    if (FAILED(hr)) break;
    hr = objects->SaveObject(element);
  }
  if (SUCCEEDED(hr) && clearDirty) m_dirty = false;
  return hr;
}

STDMETHODIMP GroupElement::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  LONG version = 0, count = 0;
  VARIANT_BOOL locked = VARIANT_FALSE;
  HRESULT hr = TakeValue(stream, &version);
  if (SUCCEEDED(hr) && version != kGroupElementVersion)
    return Error(L"The group element was saved in an unknown form.", IID_IPersistStream, E_FAIL);
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &locked);
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &count);
  if (SUCCEEDED(hr) && (count < 0 || count > kGroupElementMaxMembers))
    return Error(L"The group element's member count is damaged.", IID_IPersistStream, E_FAIL);
  CComPtr<IObjectStream> objects;
  if (SUCCEEDED(hr)) hr = MakeObjectStream(stream, objects);
  std::vector<CComPtr<IUnknown>> members;
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    CComPtr<IUnknown> member;
    hr = objects->LoadObject(IID_IUnknown, nullptr, &member);
    if (SUCCEEDED(hr)) members.push_back(member);
  }
  if (FAILED(hr)) return hr;
  hr = Install(members, locked, IID_IPersistStream);
  if (SUCCEEDED(hr)) m_dirty = false;
  return hr;
}

STDMETHODIMP GroupElement::GetSizeMax(ULARGE_INTEGER* size) { return SavedSize(this, size); }

STDMETHODIMP GroupElement::Serialize(IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  HRESULT hr = NameElementXmlType(data, L"GroupElement");
  for (const CComPtr<IElement>& element : m_elements) {
    if (FAILED(hr)) break;
    hr = data->AddObject(CComBSTR(L"Element"), element);
  }
  if (SUCCEEDED(hr)) hr = data->AddBoolean(CComBSTR(L"Locked"), m_locked);
  return hr;
}

STDMETHODIMP GroupElement::Deserialize(IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  LONG count = 0;
  HRESULT hr = data->get_Count(&count);
  std::vector<CComPtr<IUnknown>> members;
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    CComBSTR name;
    hr = data->get_ElementName(i, &name);
    if (FAILED(hr) || TextOf(name) != L"Element") continue;
    CComPtr<IUnknown> member;
    hr = data->GetObject(i, nullptr, nullptr, &member);
    if (SUCCEEDED(hr) && member) members.push_back(member);
  }
  VARIANT_BOOL locked = VARIANT_FALSE;
  if (SUCCEEDED(hr)) hr = ReadXmlBoolean(data, L"Locked", &locked);
  if (FAILED(hr)) return hr;
  return Install(members, locked, IID_IXMLSerialize);
}

}  // namespace hostcarto
