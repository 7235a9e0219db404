// The marker symbol's drawing and boundary: the cached graphic placed at the point (moved by the offsets),
// turned and sized in map units of the caller's transformation, and drawn on the symbol's own display started
// on the caller's device context. The caller's geometry is never changed.
#include <cmath>
#include <numbers>

#include "host/geometry/GeometryClassIds.h"
#include "platform/gdi/Gdi.h"
#include "symbols/symbols/DisplayDrawingScope.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/QuolMarkerSymbol.h"
#include "typelib/ElementInterfaces.h"

namespace {

constexpr double kMarkerOffsetEpsilon = 1e-9;
constexpr double kMarkerLabelledMinimumSize = 16.0;
constexpr SHORT kMarkerNoScreenCache = -1;

// The symbol's angle is in degrees, the cached graphic's in radians: 90 / 180 * pi gives about
// 1.5708.
double MarkerDrawingRadians(double degrees) { return degrees / 180.0 * std::numbers::pi; }

// Replaces the ring's content with four corners, counter-clockwise from the top left when y points
// up, without repeating the first one at the end. Centre (16, 16) with half sizes of 16 gives (0,
// 32), (0, 0), (32, 0), (32, 32).
void SetRectangle(IPointCollectionPtr ring, double x, double y, double halfWidth, double halfHeight) {
  platform::ThrowIfFailed(IGeometryPtr(ring)->SetEmpty());
  const double corners[4][2] = {{x - halfWidth, y + halfHeight},
                                {x - halfWidth, y - halfHeight},
                                {x + halfWidth, y - halfHeight},
                                {x + halfWidth, y + halfHeight}};
  for (const auto& corner : corners) {
    IPointPtr point(CLSID_Point);
    platform::ThrowIfFailed(point->PutCoords(corner[0], corner[1]));
    platform::ThrowIfFailed(ring->AddPoint(point));
  }
}

}  // namespace

STDMETHODIMP QuolMarkerSymbol::SetupDC(OLE_HANDLE hDC, ITransformation* transformation) {
  m_CurrentDC = static_cast<HDC>(hDC);
  // Cleared first, so a transformation of another kind cannot leave the previous one in use. The
  // call still succeeds in that case, and it is Draw that then reports E_POINTER.
  m_DT = nullptr;
  if (transformation) {
    IDisplayTransformation* display = nullptr;
    if (SUCCEEDED(transformation->QueryInterface(IID_IDisplayTransformation, reinterpret_cast<void**>(&display))))
      m_DT = IDisplayTransformationPtr(display, false);
  }
  return S_OK;
}

// Needs a display transformation stored beforehand, normally by SetupDC. Geometry other than a
// point gives E_INVALIDARG.
STDMETHODIMP QuolMarkerSymbol::Draw(IGeometry* geometry) {
  if (!geometry) return E_POINTER;
  return platform::ComInvoke([&] {
    IPointPtr point(geometry);
    if (!point) return E_INVALIDARG;
    if (!m_DT) return E_POINTER;
    DrawCachedGraphic(point);
    return S_OK;
  });
}

IPointPtr QuolMarkerSymbol::OffsetPoint(IPointPtr point, IDisplayTransformationPtr transformation) const {
  // Copied even when there is no offset to apply, because PlaceGraphic hands the result to the
  // graphic by reference and the graphic must not end up holding the caller's point.
  IPointPtr moved = HelperBot::CopyPoint(point);
  const double xOffset = std::fabs(m_XOffset) < kMarkerOffsetEpsilon ? 0 : m_XOffset;
  const double yOffset = std::fabs(m_YOffset) < kMarkerOffsetEpsilon ? 0 : m_YOffset;
  if (xOffset == 0 && yOffset == 0) return moved;
  double dx = 0, dy = 0;
  platform::ThrowIfFailed(transformation->FromPoints(xOffset, &dx));
  platform::ThrowIfFailed(transformation->FromPoints(yOffset, &dy));
  platform::ThrowIfFailed(ITransform2DPtr(moved)->Move(dx, dy));
  return moved;
}

void QuolMarkerSymbol::PlaceGraphic(IPointPtr moved, IDisplayTransformationPtr transformation) {
  double mapSize = 0;
  platform::ThrowIfFailed(transformation->FromPoints(m_Size, &mapSize));
  // A tactical graphic lays its labels out at the text size it was made with: at another scale it is made anew.
  const double textSize = mapSize / 10;
  // The comparison is exact. If 32 points convert to 320 map units the text size is 32; at a scale
  // where they convert to 640 it is 64, and the tactical graphic is dropped. Force-element
  // graphics are exempt and survive a change of scale.
  if (m_QuolGraphic && !IFEGraphicPtr(m_QuolGraphic) && textSize != m_TGTextSize) InvalidateQuolGraphic();
  // Stored before the reload, so it describes the graphic about to be made and the next placement
  // has the right value to compare with.
  m_TGTextSize = textSize;
  if (!m_QuolGraphic) ReloadQuolGraphic(moved);
  if (!m_QuolGraphic) platform::ThrowComError(E_FAIL);

  IEnvelope* rawFitted = nullptr;
  platform::ThrowIfFailed(transformation->get_FittedBounds(&rawFitted));
  IEnvelopePtr fitted(rawFitted, false);
  double fittedWidth = 0;
  if (fitted) fitted->get_Width(&fittedWidth);
  // With fitted bounds 400 wide, a size of 320 is cut to 200. Missing bounds or a width of 0 leave
  // the size alone. The text size above was taken from the uncut value.
  if (fittedWidth > 0 && mapSize > fittedWidth / 2) mapSize = fittedWidth / 2;

  // Position, angle and size are given again on each placement, since their setters leave the
  // cached graphic in place and it still carries the values of the previous call.
  platform::ThrowIfFailed(m_QuolGraphic->putref_Geometry(moved));
  platform::ThrowIfFailed(m_QuolGraphic->put_Angle(MarkerDrawingRadians(m_Angle)));
  platform::ThrowIfFailed(m_QuolGraphic->put_Size(mapSize));
  if (IFEGraphicPtr forceGraphic = m_QuolGraphic) {
    IForceElement* rawElement = nullptr;
    platform::ThrowIfFailed(forceGraphic->get_ForceElement(&rawElement));
    IForceElementPtr element(rawElement, false);
    // The force element carries a shape of its own, which has to follow the graphic to the same
    // point.
    if (element) platform::ThrowIfFailed(element->putref_Shape(moved));
    // Small symbols, and a text size of 0, draw without labels; any other drawing shows them again.
    if (ILabeledGraphicPtr labelled = m_QuolGraphic) {
      // The limit is compared in points, so it does not depend on the map scale: 16 hides the
      // labels and 17 shows them, unless one of the other two conditions holds.
      const bool hide = m_Size <= kMarkerLabelledMinimumSize || m_TextSize == 0 || m_HideLabelsForImage;
      platform::ThrowIfFailed(labelled->put_ShowText(hide ? VARIANT_FALSE : VARIANT_TRUE));
    }
  }
}

void QuolMarkerSymbol::DrawCachedGraphic(IPointPtr point) {
  IPointPtr moved = OffsetPoint(point, m_DT);
  PlaceGraphic(moved, m_DT);
  platform::ThrowIfFailed(m_SimpleDisplay->put_DisplayTransformation(m_DT));
  DisplayDrawingScope drawing(m_SimpleDisplay, m_CurrentDC, kMarkerNoScreenCache);
  platform::ThrowIfFailed(m_QuolGraphic->Draw(m_SimpleDisplay, nullptr));
}

// Expects the point with the offsets already applied, as QueryBoundary passes it; applying them
// here would shift it twice. Only half the width and height are kept, not the position, so one
// measurement serves any number of points.
void QuolMarkerSymbol::ComputeBoundary(IDisplayTransformationPtr transformation, IPointPtr moved) {
  PlaceGraphic(moved, transformation);
  platform::ThrowIfFailed(m_SimpleDisplay->put_DisplayTransformation(transformation));
  IEnvelopePtr extent(CLSID_Envelope);
  {
    // Measured on a memory device context of its own: nothing reaches the caller's device.
    MeasuringDC measuring;
    DisplayDrawingScope drawing(m_SimpleDisplay, measuring.Handle(), kMarkerNoScreenCache);
    platform::ThrowIfFailed(m_QuolGraphic->Draw(m_SimpleDisplay, nullptr));
    // Asked for while drawing on the measuring context is still open, and into an envelope created
    // beforehand.
    platform::ThrowIfFailed(m_QuolGraphic->QueryEnvelope(m_SimpleDisplay, extent));
  }
  double width = 0, height = 0;
  extent->get_Width(&width);
  extent->get_Height(&height);
  m_BoundaryHalfWidth = width / 2;
  m_BoundaryHalfHeight = height / 2;
  // Recorded only once the measurement has succeeded, so the half sizes and the transformation and
  // size they belong to change together.
  m_BoundaryDT = transformation;
  m_BoundarySize = m_Size;
}

STDMETHODIMP QuolMarkerSymbol::QueryBoundary(OLE_HANDLE hDC, ITransformation* transformation, IGeometry* geometry,
                                             IPolygon* boundary) {
  if (!hDC || !boundary) return E_INVALIDARG;
  return platform::ComInvoke([&] {
    IDisplayTransformationPtr display;
    if (transformation) {
      IDisplayTransformation* raw = nullptr;
      if (SUCCEEDED(transformation->QueryInterface(IID_IDisplayTransformation, reinterpret_cast<void**>(&raw))))
        display = IDisplayTransformationPtr(raw, false);
    }
    // Without a display transformation nothing can be converted to map units, so the answer is a
    // square from (0, 0) to (m_Size, m_Size), 32 by 32 for the default size. The geometry is not
    // looked at and m_Boundary is left alone.
    if (!display) {
      SetRectangle(IPointCollectionPtr(boundary), m_Size / 2, m_Size / 2, m_Size / 2, m_Size / 2);
      return S_OK;
    }
    IPointPtr point(geometry);
    if (!point) return E_INVALIDARG;

    // This also becomes the transformation used by a following Draw, until SetupDC stores another.
    m_DT = display;
    IPointPtr moved = OffsetPoint(point, display);
    VARIANT_BOOL empty = VARIANT_TRUE;
    m_Boundary->get_IsEmpty(&empty);
    // The extent is measured again for another transformation, size or graphic; it is placed at every point.
    if (empty == VARIANT_TRUE || !m_QuolGraphic || m_BoundaryDT.GetInterfacePtr() != display.GetInterfacePtr() ||
        m_BoundarySize != m_Size)
      ComputeBoundary(display, moved);
    double x = 0, y = 0;
    platform::ThrowIfFailed(moved->QueryCoords(&x, &y));
    SetRectangle(IPointCollectionPtr(m_Boundary), x, y, m_BoundaryHalfWidth, m_BoundaryHalfHeight);
    IPointCollectionPtr copy = HelperBot::CopyPointCollectionPolygon(IPointCollectionPtr(m_Boundary));
    // The caller's polygon is filled in place, because the caller passed the object itself and not
    // a place for a new pointer. Its vertices come from the copy, which keeps m_Boundary's own
    // points out of the caller's hands.
    IPointCollectionPtr target(boundary);
    platform::ThrowIfFailed(IGeometryPtr(target)->SetEmpty());
    LONG count = 0;
    platform::ThrowIfFailed(copy->get_PointCount(&count));
    for (LONG i = 0; i < count; ++i) {
      IPointPtr vertex;
      platform::ThrowIfFailed(copy->get_Point(i, &vertex));
      platform::ThrowIfFailed(target->AddPoint(vertex));
    }
    return S_OK;
  });
}
