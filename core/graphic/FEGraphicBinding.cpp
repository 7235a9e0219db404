// What a FEGraphic is bound to and where it stands: the force element and its change event, the feature and
// field-name set, the components and factory, the callout and frame outline symbols, the anchor point,
// and the location, size and angle setters that transform an already built graphic instead of rebuilding it.
#include "core/graphic/FEGraphic.h"

#include <cmath>
#include "core/records/CloneHelpers.h"
#include "core/style/HostObject.h"
#include "core/style/ValueAccessors.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/ConnectionPoints.h"
#include "platform/atl/ComCall.h"

// Runs while m_ipForceElement still holds the old element, because the unadvise needs it. The
// pointer itself stays in place for the caller to replace.
void FEGraphic::DisconnectForceElement() {
  if (!m_ipForceElement) return;
  DispEventUnadvise(m_ipForceElement);  // failures are not reported; the cookie is cleared in any case
  m_dwEventCookie = platform::kUnconnectedCookie;
}

// The event subscription follows the pointer: the old element is unadvised before the new one is
// stored and advised. Null only disconnects, and still marks the graphic for a rebuild.
STDMETHODIMP FEGraphic::putref_ForceElement(IForceElement* forceElement) {
  if (platform::IsSameObject(forceElement, m_ipForceElement)) return S_OK;
  DisconnectForceElement();
  m_ipForceElement = forceElement;
  if (m_ipForceElement) DispEventAdvise(m_ipForceElement);
  m_bIsDirty = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP FEGraphic::putref_Feature(IFeature* feature) {
  m_ipFeature = feature;
  // A null feature only drops the binding: the last object ID is kept and no rebuild is requested.
  if (!feature) return S_OK;
  feature->get_OID(&m_lOID);
  m_bIsDirty = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP FEGraphic::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  m_ipFieldSet = fieldNameSet;
  // The set maps the names used in code to the field names of the data, so a new set can change
  // what is read and needs a rebuild.
  m_bIsDirty = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP FEGraphic::putref_EchelonGraphicComponent(IGraphicComponent* component) {
  return SetValue(m_ipEchelonGraphic, component);
}

STDMETHODIMP FEGraphic::putref_FrameGraphicComponent(IGraphicComponent* component) {
  return SetValue(m_ipFrameGraphic, component);
}

STDMETHODIMP FEGraphic::putref_IconGraphicComponent(IGraphicComponent* component) {
  return SetValue(m_ipIconGraphic, component);
}

STDMETHODIMP FEGraphic::putref_MobilityGraphicComponent(IGraphicComponent* component) {
  return SetValue(m_ipMobilityGraphic, component);
}

STDMETHODIMP FEGraphic::putref_FEGraphicFactory(IFEGraphicFactory* factory) { return SetValue(m_ipFactory, factory); }

STDMETHODIMP FEGraphic::putref_FrameOutlineSymbol(ILineSymbol* symbol) {
  m_ipFrameOutlineSymbol = symbol;
  // A frame without an outline of its own is drawn with the fill symbol alone, so that symbol has
  // to carry the new line too. Null leaves the fill's outline as it was.
  if (symbol && m_ipFrameFillSymbol) m_ipFrameFillSymbol->put_Outline(symbol);
  return S_OK;
}

STDMETHODIMP FEGraphic::putref_LineSymbol(ILineSymbol* lineSymbol) { return SetValue(m_ipCalloutSymbol, lineSymbol); }

STDMETHODIMP FEGraphic::putref_AnchorPoint(IPoint* anchorPoint) { return SetValue(m_ipDrawAtPoint, anchorPoint); }

// Hands out a clone, so a caller cannot shift the graphic by editing what it receives. Without a
// location the call still succeeds, with null in the result.
STDMETHODIMP FEGraphic::get_Geometry(IGeometry** geometry) {
  if (!geometry) return S_OK;
  *geometry = nullptr;
  if (!m_ipGeometry) return S_OK;
  CComQIPtr<IClone> location(m_ipGeometry);
  if (!location) return S_OK;
  CComPtr<IClone> copy;
  // If no clone can be made, the live location goes out with a reference added for the caller.
  if (FAILED(location->Clone(&copy)) || !copy) {
    *geometry = m_ipGeometry;
    (*geometry)->AddRef();
    return S_OK;
  }
  copy->QueryInterface(IID_IGeometry, reinterpret_cast<void**>(geometry));
  return S_OK;
}

// Moves the built graphic by the difference between the old and the new point. Anything that is
// not a point, null included, clears the location. The pointer is kept without copying;
// put_Geometry copies first.
STDMETHODIMP FEGraphic::putref_Geometry(IGeometry* geometry) {
  return platform::ComInvoke([&] {
    CComQIPtr<IPoint> point(geometry);
    if (!point) {
      m_ipGeometry = nullptr;
      LocationChanged();
      return S_OK;
    }
    // Without an earlier location there is no offset to move by, so the graphic is rebuilt
    // instead.
    if (!m_ipGeometry) {
      m_ipGeometry = geometry;
      m_bIsDirty = VARIANT_TRUE;
      LocationChanged();
      return S_OK;
    }
    VARIANT_BOOL equal = VARIANT_FALSE;
    CComQIPtr<IClone> current(m_ipGeometry);
    if (current) current->IsEqual(CComQIPtr<IClone>(geometry), &equal);
    if (equal) return S_OK;
    CComQIPtr<IPoint> from(m_ipGeometry);
    if (from) {
      // The line from the old to the new point is the displacement: from (10, 20) to (13, 24) it
      // stands for a shift of 3 and 4.
      CComPtr<ILine> vector = NewHostObject<ILine>(CLSID_Line);
      vector->PutCoords(from, point);
      MoveVector(vector);
    }
    // Stored only after the move, since the vector is measured from the old location.
    m_ipGeometry = geometry;
    LocationChanged();
    return S_OK;
  });
}

STDMETHODIMP FEGraphic::QueryLocation(double* x, double* y) {
  if (!x || !y) return E_POINTER;
  CComQIPtr<IPoint> point(m_ipGeometry);
  if (!point) return S_FALSE;
  return point->QueryCoords(x, y);
}

// The frame's extent comes from the shared parts placed at this graphic's offset, or else from its
// own frame polygon. S_FALSE means there is no usable frame, and leaves x and y untouched.
STDMETHODIMP FEGraphic::QueryFrameMiddle(double* x, double* y) {
  if (!x || !y) return E_POINTER;
  return platform::ComInvoke([&] {
    PlainExtent frame;
    if (FrameIsShared()) {
      frame = m_sharedParts->FrameExtentAt(m_dPartsX, m_dPartsY);
    } else if (m_ipFrameArea) {
      CComPtr<IEnvelope> box;
      IGeometryPtr(m_ipFrameArea.p)->get_Envelope(&box);
      frame.Include(box);
    }
    const double mx = (frame.xMin + frame.xMax) / 2, my = (frame.yMin + frame.yMax) / 2;
    if (frame.IsEmpty() || !std::isfinite(mx) || !std::isfinite(my)) return S_FALSE;
    *x = mx;
    *y = my;
    return S_OK;
  });
}

STDMETHODIMP FEGraphic::QueryPlace(double* x, double* y) {
  if (!x || !y) return E_POINTER;
  // Stacked and leadered graphics answer with their location. The others do so only when the
  // middle of the frame cannot be had.
  if (m_bIsStacked != VARIANT_TRUE && m_bIsLeadered != VARIANT_TRUE && QueryFrameMiddle(x, y) == S_OK) return S_OK;
  return QueryLocation(x, y);
}

STDMETHODIMP FEGraphic::Watch(LONG delta) {
  // Watchers add a positive delta to start and the matching negative one to stop; moves are
  // counted only while the sum is above zero.
  m_lLocationWatchers += delta;
  return S_OK;
}

void FEGraphic::LocationChanged() const {
  if (m_lLocationWatchers > 0) GroupLocationIndex::CountMove();
}

STDMETHODIMP FEGraphic::put_Geometry(IGeometry* geometry) {
  CComQIPtr<IPoint> point(geometry);
  if (!point) return E_FAIL;
  return platform::ComInvoke([&] {
    CComPtr<IGeometry> copy = GetClonedPtr<IGeometry>(point.p);
    if (!copy) return E_FAIL;
    putref_Geometry(copy);
    return S_OK;
  });
}

STDMETHODIMP FEGraphic::put_Angle(double angle) {
  if (angle == m_dAngle) return S_OK;
  CComQIPtr<IPoint> origin(m_ipGeometry);
  // The old rotation is undone before the new one is applied: going from 0.5 to 0.75 radians turns
  // by -0.5 and then by 0.75.
  if (m_dAngle != 0.0) Rotate(origin, -m_dAngle);
  Rotate(origin, angle);
  m_dAngle = angle;
  return S_OK;
}

STDMETHODIMP FEGraphic::put_Size(double size) {
  if (size == m_dHeight) return S_OK;
  const double old = m_dHeight;
  m_dHeight = size;
  // Built parts are scaled by the ratio of the sizes, so 20 to 30 gives 1.5.
  double factor = size / old;
  // Division by a zero size gives no usable factor, so the parts are left as they are and the
  // rebuild applies the new size.
  if (old == 0.0) {
    factor = 1.0;
    m_bIsDirty = VARIANT_TRUE;
  }
  CComQIPtr<IPoint> origin(m_ipGeometry);
  if (origin) {
    Scale(origin, factor, factor);
    m_dHeight = size;
  } else {
    m_bIsDirty = VARIANT_TRUE;
  }
  return S_OK;
}
