/*
 * Keeps a point, a marker symbol, a lock flag and a spatial reference, and draws the symbol at the
 * point. Assign, Load and Deserialize each gather the parts from their own source and end in
 * Install, which checks them before it changes the element. The selection tracker is made on first
 * request; from then on put_Geometry, put_Locked and Install pass their new state to it. Replacing
 * or transforming the point, or setting the symbol or the lock, marks the element dirty, and a
 * successful Load, or a Save asked to clear the flag, ends that.
 */
#include "host/carto/MarkerElement.h"

#include <cmath>

#include "host/carto/CartoStreams.h"
#include "host/carto/CartoValues.h"
#include "host/carto/CloneCompare.h"
#include "host/carto/ElementXml.h"
#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "platform/gdi/Gdi.h"

namespace hostcarto {

namespace {

// Written first by Save and compared by Load, so a change to the stream's layout needs a new
// number here and a branch in Load for the old one.
constexpr LONG kMarkerElementVersion = 1;

// False for null too, as the query then yields no geometry.
bool IsPoint(IUnknown* object) {
  CComQIPtr<IGeometry> geometry(object);
  vexoGeometryType type = vexoGeometryNull;
  return geometry && SUCCEEDED(geometry->get_GeometryType(&type)) && type == vexoGeometryPoint;
}

struct MarkerParts {
  CComPtr<IGeometry> point;
  CComPtr<IMarkerSymbol> symbol;
  VARIANT_BOOL locked = VARIANT_FALSE;
};

// Reads the parts of another element into `parts`; false when it is no marker element, else `hr` holds the
// first failure of reading them.
bool ReadMarkerParts(IClone* other, MarkerParts* parts, HRESULT* hr) {
  // Read through the interfaces rather than the class, so another implementation that offers both
  // will do. A null `other` offers neither and gives false: Assign then answers E_INVALIDARG,
  // while IsEqual answers "not equal" with S_OK.
  CComQIPtr<IMarkerElement> marker(other);
  CComQIPtr<IElement> element(other);
  if (!marker || !element) return false;
  *hr = element->get_Geometry(&parts->point);
  if (SUCCEEDED(*hr)) *hr = marker->get_Symbol(&parts->symbol);
  if (SUCCEEDED(*hr)) *hr = element->get_Locked(&parts->locked);
  return true;
}

}  // namespace

// A failure here fails the creation of the object. Afterwards the element keeps a symbol for life:
// put_Symbol refuses null, and Install leaves the current symbol in place when it gets none.
HRESULT MarkerElement::FinalConstruct() { return Make(CLSID_SimpleMarkerSymbol, &m_symbol); }

STDMETHODIMP MarkerElement::get_Geometry(IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  return m_point.CopyTo(geometry);
}

STDMETHODIMP MarkerElement::put_Geometry(IGeometry* geometry) {
  if (!geometry) return E_POINTER;
  if (!IsPoint(geometry)) return Error(L"A marker element stands at a point.", IID_IElement, E_INVALIDARG);
  // The copy is made before the held point is released, so a failed copy leaves the element as it
  // was.
  CComPtr<IUnknown> copy;
  HRESULT hr = CopyOf(geometry, &copy);
  if (FAILED(hr)) return hr;
  // QueryInterface overwrites the pointer without releasing what it held, so the old point has to
  // go first.
  m_point.Release();
  copy->QueryInterface(IID_IGeometry, reinterpret_cast<void**>(&m_point));
  if (m_tracker) m_tracker->put_Geometry(m_point);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP MarkerElement::QueryBounds(IDisplay* display, IEnvelope* bounds) {
  if (!display || !bounds) return E_POINTER;
  CComPtr<IPolygon> outline;
  // The bounds are taken from a temporary outline, so both answers follow the same symbol
  // boundary.
  HRESULT hr = Make(CLSID_Polygon, &outline);
  if (SUCCEEDED(hr)) hr = QueryOutline(display, outline);
  if (FAILED(hr)) return hr;
  return outline->QueryEnvelope(bounds);
}

STDMETHODIMP MarkerElement::QueryOutline(IDisplay* display, IPolygon* outline) {
  if (!display || !outline) return E_POINTER;
  HRESULT hr = outline->SetEmpty();
  CComQIPtr<ISymbol> symbol(m_symbol);
  // Without a point the outline stays empty and the call succeeds.
  if (FAILED(hr) || !m_point || !symbol) return hr;
  CComPtr<IDisplayTransformation> transformation;
  OLE_HANDLE dc = 0;
  hr = display->get_DisplayTransformation(&transformation);
  if (SUCCEEDED(hr)) display->get_hDC(&dc);
  // Outside a drawing the symbol measures on a memory device context of its own.
  HDC measuring = dc ? 0 : CreateCompatibleDC(0);
  if (SUCCEEDED(hr)) hr = symbol->QueryBoundary(dc ? dc : static_cast<OLE_HANDLE>(measuring), transformation, m_point, outline);
  // Only the device context created here is deleted; one that came from the display belongs to the
  // display.
  if (measuring) DeleteDC(measuring);
  return hr;
}

STDMETHODIMP MarkerElement::get_SelectionTracker(ISelectionTracker** tracker) {
  if (!tracker) return E_POINTER;
  *tracker = nullptr;
  // Created once and kept. A new tracker has missed the earlier setters, so it is given the
  // current point and lock here.
  if (!m_tracker) {
    HRESULT hr = Make(CLSID_PointTracker, &m_tracker);
    if (FAILED(hr)) return hr;
    if (m_point) m_tracker->put_Geometry(m_point);
    m_tracker->put_Locked(m_locked);
  }
  return m_tracker.CopyTo(tracker);
}

STDMETHODIMP MarkerElement::HitTest(double x, double y, double tolerance, VARIANT_BOOL* hit) {
  if (!hit) return E_POINTER;
  *hit = VARIANT_FALSE;
  CComQIPtr<IPoint> point(m_point);
  double px = 0.0, py = 0.0;
  if (!point || FAILED(point->QueryCoords(&px, &py))) return S_OK;
  // The distance is in the units of the point's coordinates, the limit itself counts as a hit and
  // the sign of the tolerance is ignored. For a point at (10, 10), a test at (13, 14) is 5 away
  // and hits with tolerance 5 or -5, but not with 4.
  if (std::hypot(px - x, py - y) <= std::fabs(tolerance)) *hit = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP MarkerElement::Draw(IDisplay* display, ITrackCancel*) {
  if (!display) return E_POINTER;
  CComQIPtr<ISymbol> symbol(m_symbol);
  // An element that has no point yet draws nothing and is no error, so it does not stop the
  // drawing of others.
  if (!m_point || !symbol) return S_OK;
  HRESULT hr = display->SetSymbol(symbol);
  return FAILED(hr) ? hr : display->DrawPoint(m_point);
}

STDMETHODIMP MarkerElement::get_Locked(VARIANT_BOOL* locked) { return Give(m_locked, locked); }

STDMETHODIMP MarkerElement::put_Locked(VARIANT_BOOL locked) {
  // Any nonzero value is stored as VARIANT_TRUE (-1), so 1 becomes -1. IsEqual relies on this when
  // it compares the flags directly.
  m_locked = locked ? VARIANT_TRUE : VARIANT_FALSE;
  if (m_tracker) m_tracker->put_Locked(m_locked);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP MarkerElement::get_SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  return m_spatialReference.CopyTo(reference);
}

STDMETHODIMP MarkerElement::putref_SpatialReference(ISpatialReference* reference) {
  // The reference is shared with the caller, not copied, and the point held now is given the same
  // one.
  m_spatialReference = reference;
  if (m_point) m_point->putref_SpatialReference(reference);
  return S_OK;
}

STDMETHODIMP MarkerElement::get_Symbol(IMarkerSymbol** symbol) {
  if (!symbol) return E_POINTER;
  return m_symbol.CopyTo(symbol);
}

STDMETHODIMP MarkerElement::put_Symbol(IMarkerSymbol* symbol) {
  if (!symbol) return E_POINTER;
  m_dirty = true;
  // Putting back the very object that get_Symbol handed out makes no copy. The caller may have
  // changed it in place, which is why the element was marked dirty before this test.
  if (m_symbol.IsEqualObject(symbol)) return S_OK;
  CComPtr<IUnknown> copy;
  HRESULT hr = CopyOf(symbol, &copy);
  CComQIPtr<IMarkerSymbol> copied(copy);
  // A copy that does not offer IMarkerSymbol is refused before m_symbol is touched, so the old
  // symbol stays in use.
  if (SUCCEEDED(hr) && !copied) hr = E_FAIL;
  if (FAILED(hr)) return hr;
  m_symbol = copied;
  return S_OK;
}

CComQIPtr<ITransform2D> MarkerElement::PointTransform() const { return CComQIPtr<ITransform2D>(m_point); }

STDMETHODIMP MarkerElement::Move(double dx, double dy) {
  auto transform = PointTransform();
  // The flag is set when there is a point to transform, before the outcome is known. Without a
  // point the call succeeds and changes nothing. MoveVector, Scale, Rotate and Transform keep to
  // the same pattern.
  m_dirty = m_dirty || transform;
  return transform ? transform->Move(dx, dy) : S_OK;
}

STDMETHODIMP MarkerElement::MoveVector(ILine* vector) {
  auto transform = PointTransform();
  m_dirty = m_dirty || transform;
  return transform ? transform->MoveVector(vector) : S_OK;
}

STDMETHODIMP MarkerElement::Scale(IPoint* origin, double sx, double sy) {
  auto transform = PointTransform();
  m_dirty = m_dirty || transform;
  return transform ? transform->Scale(origin, sx, sy) : S_OK;
}

STDMETHODIMP MarkerElement::Rotate(IPoint* origin, double angle) {
  auto transform = PointTransform();
  m_dirty = m_dirty || transform;
  return transform ? transform->Rotate(origin, angle) : S_OK;
}

STDMETHODIMP MarkerElement::Transform(vexoTransformDirection direction, ITransformation* transformation) {
  auto transform = PointTransform();
  m_dirty = m_dirty || transform;
  return transform ? transform->Transform(direction, transformation) : S_OK;
}

STDMETHODIMP MarkerElement::Clone(IClone** clone) { return CloneAs(CLSID_MarkerElement, this, clone); }

STDMETHODIMP MarkerElement::Assign(IClone* source) {
  MarkerParts parts;
  HRESULT hr = S_OK;
  if (!ReadMarkerParts(source, &parts, &hr)) return E_INVALIDARG;
  CComPtr<IUnknown> pointCopy, symbolCopy;
  // Both copies are made before anything is assigned, so a failure up to here leaves this element
  // unchanged.
  if (SUCCEEDED(hr)) hr = CopyOf(parts.point, &pointCopy);
  if (SUCCEEDED(hr)) hr = CopyOf(parts.symbol, &symbolCopy);
  if (FAILED(hr)) return hr;
  // The spatial reference is taken over as the same object, not copied. A source without
  // IGraphicElement leaves this element's own reference in place.
  CComQIPtr<IGraphicElement> graphic(source);
  if (graphic) {
    m_spatialReference.Release();
    graphic->get_SpatialReference(&m_spatialReference);
  }
  return Install(pointCopy, symbolCopy, parts.locked, IID_IClone);
}

// The two parts treat null differently: a null geometry clears the point, while a null symbol
// keeps the current one. Both checks come before the first assignment, so a refused part changes
// nothing. `iid` names the interface the error is reported for, as callers come from several.
HRESULT MarkerElement::Install(IUnknown* geometry, IUnknown* symbol, VARIANT_BOOL locked, REFIID iid) {
  CComQIPtr<IGeometry> point(geometry);
  CComQIPtr<IMarkerSymbol> marker(symbol);
  if (geometry && !IsPoint(geometry)) return Error(L"A marker element stands at a point.", iid, E_INVALIDARG);
  if (symbol && !marker) return Error(L"A marker element draws a marker symbol.", iid, E_INVALIDARG);
  m_point = point;
  if (marker) m_symbol = marker;
  m_locked = locked ? VARIANT_TRUE : VARIANT_FALSE;
  if (m_tracker) {
    m_tracker->put_Geometry(m_point);
    m_tracker->put_Locked(m_locked);
  }
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP MarkerElement::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  MarkerParts parts;
  HRESULT hr = S_OK;
  if (!ReadMarkerParts(other, &parts, &hr)) return S_OK;
  if (FAILED(hr)) return hr;
  // Point, symbol and lock decide equality; the element's spatial reference is not compared. The
  // other element's flag is normalized first, since another implementation may answer with a true
  // value other than VARIANT_TRUE.
  if (SameOrEqual(m_point, parts.point) && SameOrEqual(m_symbol, parts.symbol) &&
      (parts.locked ? VARIANT_TRUE : VARIANT_FALSE) == m_locked)
    *equal = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP MarkerElement::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  return Identical(GetUnknown(), other, identical);
}

STDMETHODIMP MarkerElement::GetClassID(CLSID* clsid) { return Give(CLSID_MarkerElement, clsid); }

STDMETHODIMP MarkerElement::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  // Tested before the first write, so an element whose symbol cannot be saved leaves the stream
  // untouched.
  CComQIPtr<IPersistStream> symbolStream(m_symbol);
  if (!symbolStream) return Error(L"The element's symbol cannot be saved.", IID_IPersistStream, E_FAIL);
  CComPtr<IObjectStream> objects;
  HRESULT hr = PutValue(stream, kMarkerElementVersion);
  if (SUCCEEDED(hr)) hr = PutValue(stream, m_locked);
  if (SUCCEEDED(hr)) hr = MakeObjectStream(stream, objects);
  if (SUCCEEDED(hr)) hr = objects->SaveObject(m_point);
  if (SUCCEEDED(hr)) hr = objects->SaveObject(m_symbol);
  // A save that does not ask for clearing, such as one of a copy, leaves the element dirty, and so
  // does a failed one.
  if (SUCCEEDED(hr) && clearDirty) m_dirty = false;
  return hr;
}

STDMETHODIMP MarkerElement::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  LONG version = 0;
  VARIANT_BOOL locked = VARIANT_FALSE;
  CComPtr<IObjectStream> objects;
  CComPtr<IUnknown> point, symbol;
  // The values are read in exactly the order Save writes them. They go into locals first, so a
  // stream that ends early leaves the element as it was.
  HRESULT hr = TakeValue(stream, &version);
  if (SUCCEEDED(hr) && version != kMarkerElementVersion)
    return Error(L"The marker element was saved in an unknown form.", IID_IPersistStream, E_FAIL);
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &locked);
  if (SUCCEEDED(hr)) hr = MakeObjectStream(stream, objects);
  if (SUCCEEDED(hr)) hr = objects->LoadObject(IID_IUnknown, nullptr, &point);
  if (SUCCEEDED(hr)) hr = objects->LoadObject(IID_IUnknown, nullptr, &symbol);
  if (FAILED(hr)) return hr;
  // Install would accept a null symbol and silently keep the present one, so a record without a
  // symbol is refused here.
  if (!symbol) return Error(L"The marker element was saved without a symbol.", IID_IPersistStream, E_FAIL);
  hr = Install(point, symbol, locked, IID_IPersistStream);
  // Install marks the element dirty, but one just loaded matches its stream.
  if (SUCCEEDED(hr)) m_dirty = false;
  return hr;
}

STDMETHODIMP MarkerElement::GetSizeMax(ULARGE_INTEGER* size) { return SavedSize(this, size); }

STDMETHODIMP MarkerElement::Serialize(IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  HRESULT hr = NameElementXmlType(data, L"MarkerElement");
  // A missing point is left out here, whereas the stream form writes a null record for it.
  if (SUCCEEDED(hr) && m_point) hr = data->AddObject(CComBSTR(L"Geometry"), m_point);
  if (SUCCEEDED(hr)) hr = data->AddObject(CComBSTR(L"Symbol"), m_symbol);
  if (SUCCEEDED(hr)) hr = data->AddBoolean(CComBSTR(L"Locked"), m_locked);
  return hr;
}

STDMETHODIMP MarkerElement::Deserialize(IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  CComPtr<IUnknown> point, symbol;
  VARIANT_BOOL locked = VARIANT_FALSE;
  HRESULT hr = ReadXmlObject(data, L"Geometry", &point);
  if (SUCCEEDED(hr)) hr = ReadXmlObject(data, L"Symbol", &symbol);
  if (SUCCEEDED(hr)) hr = ReadXmlBoolean(data, L"Locked", &locked);
  if (FAILED(hr)) return hr;
  // Unlike after Load, the element stays dirty, since Install sets the flag and nothing clears it
  // here.
  return Install(point, symbol, locked, IID_IXMLSerialize);
}

}  // namespace hostcarto
