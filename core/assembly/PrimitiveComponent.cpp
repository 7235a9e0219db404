/*
 * Implements a COM object that loads its identifier and name from a table row, holds a geometry
 * bag and an optional frame area, and can be cloned, compared and transformed. The field names are
 * resolved once in FinalConstruct, before Load needs them. Clone creates a fresh object and leaves
 * the copying to Assign, which reads the source through its public interface. The transforms share
 * one loop, TransformEach, and differ just in the call they make on each geometry of the bag.
 */
#include "core/assembly/PrimitiveComponent.h"

#include "core/records/RecordAccessors.h"
#include "core/services/PersistedObjectHelper.h"
#include "core/services/ResourceString.h"
#include "platform/atl/ComCall.h"
#include "quolcore2_strings.h"

HRESULT PrimitiveComponent::FinalConstruct() {
  m_sNameField = LoadResourceString(quolcore2_strings::kPrimitiveNameField);
  m_sIDField = LoadResourceString(quolcore2_strings::kPrimitiveIdField);
  m_ipGeometryBag.CreateInstance(CLSID_GeometryBag);
  return S_OK;
}

STDMETHODIMP PrimitiveComponent::Load(IRow* row, VARIANT_BOOL* loaded) {
  return platform::ComInvoke([&]() -> HRESULT {
    PersistedObjectHelper reader(row);
    // Each string is emptied before it is read, so text from an earlier Load cannot outlive a row
    // that supplies none.
    m_sID.Empty();
    reader.GetRowValue(m_sID, m_sIDField);
    m_sName.Empty();
    reader.GetRowValue(m_sName, m_sNameField);
    if (loaded) *loaded = VARIANT_FALSE;
    return S_OK;
  });
}

STDMETHODIMP PrimitiveComponent::get_FrameArea(IGeometry** frameArea) {
  return records::GetInterface(m_ipFrameArea.GetInterfacePtr(), frameArea);
}

// Shares the caller's geometry instead of copying it; null clears the frame area.
STDMETHODIMP PrimitiveComponent::putref_FrameArea(IGeometry* frameArea) {
  if (frameArea != m_ipFrameArea.GetInterfacePtr()) m_ipFrameArea = frameArea;
  return S_OK;
}

STDMETHODIMP PrimitiveComponent::get_GeometryBag(IGeometryBag** geometryBag) {
  return records::GetInterface(m_ipGeometryBag.GetInterfacePtr(), geometryBag);
}

STDMETHODIMP PrimitiveComponent::get_ID(BSTR* id) { return records::GetString(m_sID, id); }

STDMETHODIMP PrimitiveComponent::get_Name(BSTR* name) { return records::GetString(m_sName, name); }

STDMETHODIMP PrimitiveComponent::Verify(VARIANT_BOOL) { return S_OK; }

STDMETHODIMP PrimitiveComponent::Clone(IClone** clone) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!clone) return E_POINTER;
    // The smart pointer owns the new object, so a failed Assign releases it; Detach hands that one
    // reference to the caller.
    IClonePtr copy(CLSID_PrimitiveComponent);
    HRESULT hr = copy->Assign(this);
    if (FAILED(hr)) return hr;
    *clone = copy.Detach();
    return S_OK;
  });
}

STDMETHODIMP PrimitiveComponent::Assign(IClone* source) {
  return platform::ComInvoke([&]() -> HRESULT {
    IPrimitiveComponentPtr other(source);
    if (!other) return E_FAIL;
    IGeometryPtr frameArea;
    other->get_FrameArea(&frameArea);
    m_ipFrameArea = frameArea;
    // get_ID writes straight into the member's BSTR, which has to be freed first or the old string
    // would leak.
    m_sID.Empty();
    other->get_ID(&m_sID);
    IGeometryBagPtr bag;
    other->get_GeometryBag(&bag);
    IClonePtr bagClone;
    // The bag is cloned because transforms change its geometries in place; with a shared bag,
    // moving the clone would move the source too.
    platform::ThrowIfFailed(IClonePtr(bag)->Clone(&bagClone));
    IGeometryBagPtr copied(bagClone);
    if (!copied) platform::ThrowComError(E_POINTER);
    m_ipGeometryBag = copied;
    return S_OK;
  });
}

STDMETHODIMP PrimitiveComponent::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!equal) return E_POINTER;
    *equal = VARIANT_FALSE;
    IPrimitiveComponentPtr theirs(other);
    // An object of another kind, or null, is an ordinary unequal answer and no failure.
    if (!theirs) return S_OK;
    IGeometryBagPtr theirBag;
    theirs->get_GeometryBag(&theirBag);
    VARIANT_BOOL same = VARIANT_FALSE;
    HRESULT hr = IClonePtr(theirBag)->IsEqual(IClonePtr(m_ipGeometryBag), &same);
    if (same == VARIANT_FALSE) return hr;
    IGeometryPtr theirArea;
    theirs->get_FrameArea(&theirArea);
    if (!theirArea || !m_ipFrameArea) {
      *equal = (!theirArea && !m_ipFrameArea) ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
    // Still true from the bag comparison; without the reset, a frame area comparison that writes
    // nothing would count as equal.
    same = VARIANT_FALSE;
    IClonePtr(theirArea)->IsEqual(IClonePtr(m_ipFrameArea), &same);
    *equal = same;
    return S_OK;
  });
}

// Compares addresses as IClone pointers, since each interface base of this object has its own
// address.
STDMETHODIMP PrimitiveComponent::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = other == static_cast<IClone*>(this) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

template <class Apply>
HRESULT PrimitiveComponent::TransformEach(Apply apply) {
  return platform::ComInvoke([&]() -> HRESULT {
    IEnumGeometryPtr geometries(m_ipGeometryBag);
    if (!geometries) return E_FAIL;
    // Rewinds the bag's enumeration, which an earlier walk may have left at its end.
    geometries->Reset();
    IGeometryPtr geometry;
    while (geometries->Next(&geometry) == S_OK) apply(ITransform2DPtr(geometry));
    return S_OK;
  });
}

STDMETHODIMP PrimitiveComponent::Move(double dx, double dy) {
  return TransformEach([&](const ITransform2DPtr& g) { g->Move(dx, dy); });
}

STDMETHODIMP PrimitiveComponent::MoveVector(ILine* vector) {
  return TransformEach([&](const ITransform2DPtr& g) { g->MoveVector(vector); });
}

STDMETHODIMP PrimitiveComponent::Scale(IPoint* origin, double sx, double sy) {
  return TransformEach([&](const ITransform2DPtr& g) { g->Scale(origin, sx, sy); });
}

STDMETHODIMP PrimitiveComponent::Rotate(IPoint* origin, double angle) {
  return TransformEach([&](const ITransform2DPtr& g) { g->Rotate(origin, angle); });
}

STDMETHODIMP PrimitiveComponent::Transform(vexoTransformDirection direction, ITransformation* transformation) {
  return TransformEach([&](const ITransform2DPtr& g) { g->Transform(direction, transformation); });
}
