// Where a built FEGraphic is and how it moves: the hit test on its frame area, its bounds (symbol parts,
// vector text, frame, font label boxes measured on the display, direction arrow) kept until the next build,
// its outline and selection tracker as a host element, and the host's two-dimensional transforms applied to
// the built geometry in place.
#include "core/graphic/FEGraphic.h"
#include "core/records/CloneHelpers.h"
#include "core/style/HostObject.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/TrackerInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComCall.h"

// The third argument is not used: only a point that the frame area itself contains is a hit.
// Without a frame area the answer is false with S_OK.
STDMETHODIMP FEGraphic::HitTest(double x, double y, double, VARIANT_BOOL* hit) {
  if (!hit) return E_POINTER;
  return platform::ComInvoke([&] {
    *hit = VARIANT_FALSE;
    IPolygon* area = FrameArea();
    if (!area) return S_OK;
    IPointPtr point = NewHostObject<IPoint>(CLSID_Point).p;
    point->PutCoords(x, y);
    IRelationalOperatorPtr(area)->Contains(point, hit);
    return S_OK;
  });
}

// The caller must pass in an existing envelope; it is filled in place, and the pointer is never
// replaced.
STDMETHODIMP FEGraphic::QueryBounds(IDisplay* display, IEnvelope** bounds) {
  if (!bounds || !*bounds) return E_POINTER;
  return platform::ComInvoke([&] { return BoundsInto(display, *bounds); });
}

STDMETHODIMP FEGraphic::QueryEnvelope(IDisplay* display, IEnvelope* bounds) {
  if (!bounds) return E_POINTER;
  return platform::ComInvoke([&] { return BoundsInto(display, IEnvelopePtr(bounds)); });
}

STDMETHODIMP FEGraphic::QueryBounds(IDisplay* display, IEnvelope* bounds) { return QueryEnvelope(display, bounds); }

HRESULT FEGraphic::BoundsInto(IDisplay* display, IEnvelope* bounds) {
  // Kept bounds are returned without looking at the display, so label boxes measured for one
  // display also answer a query that names another, until the bounds are dropped.
  if (m_currentBounds) {
    m_currentBounds->Into(bounds);
    return S_OK;
  }
  IEnvelope* target = bounds;
  DetermineCurrentExtent(display, &target);
  // Kept only once the measuring has come back, so an exception on the way leaves no half-made
  // bounds behind.
  m_currentBounds = PlainExtent::Of(bounds);
  return S_OK;
}

// Shared parts and frame are measured where this graphic stands, from their extents at the origin.
void FEGraphic::DetermineCurrentExtent(IDisplay* display, IEnvelope** bounds) {
  IEnvelope* extent = *bounds;
  CComPtr<IEnvelope> scratch;
  // A missing bag counts as empty, while shared parts count as content even when the bag has none.
  // Vector text widens the bounds only when one of the two has parts.
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (m_ipGeometryBag) m_ipGeometryBag->get_IsEmpty(&empty);
  if (m_sharedParts && !m_sharedParts->IsEmpty()) empty = VARIANT_FALSE;
  PlainExtent built = FrameAndPartsExtent(scratch);
  if (!empty) {
    if (m_sharedParts) built.IncludeGeometry(m_ipGeometryBag, scratch);
    built.IncludeGeometry(m_ipGraphicTextGeometry, scratch);
  }
  built.Into(extent);
  // The label boxes are united into the host envelope, so it must already hold the frame and
  // parts. The arrow comes last, on an extent read back with the labels in it.
  AddLabelBoxes(display, extent);
  if (IGeometryPtr arrow = GetDirectionIndicator()) {
    PlainExtent all = PlainExtent::Of(extent);
    all.IncludeGeometry(arrow, scratch);
    all.Into(extent);
  }
}

void FEGraphic::AddLabelBoxes(IDisplay* display, IEnvelope* bounds) {
  // Only texts placed in fonts need measuring here, as vector text has geometry of its own. The
  // display is first used after these checks, so a graphic without placed texts does not need it
  // for this step.
  if (!m_bUseFonts || !m_ipAttributeText) return;
  LONG count = 0;
  m_ipAttributeText->get_Count(&count);
  if (count == 0) return;
  IDisplayPtr target(display);
  IDisplayTransformationPtr transformation;
  target->get_DisplayTransformation(&transformation);
  ITextSymbolPtr textSymbol(m_ipTextSymbol);
  OLE_HANDLE dc = 0;
  target->get_hDC(&dc);
  // A zero device context means that no drawing is open. One is then opened for the measuring and
  // closed after the loop; a drawing the caller began stays open.
  const bool startedHere = dc == 0;
  if (startedHere) target->StartDrawing(0, 0);

  ForEachAttributeText([&](IAttributeText* label) {
    const auto [text, height, justify, location, angle] = ReadPlacedText(label);
    double x = 0, y = 0;
    location->QueryCoords(&x, &y);

    double points = 0, resolution = 0;
    transformation->ToPoints(height, &points);
    transformation->get_Resolution(&resolution);
    // The size is set on the graphic's own text symbol, which keeps the size and alignment of the
    // last label measured.
    textSymbol->put_Size(m_bUseGDI ? points : TextSymbolPoints(textSymbol, points, resolution));
    textSymbol->put_HorizontalAlignment(static_cast<vexoTextHorizontalAlignment>(justify));
    double widthPoints = 0, heightPoints = 0;
    textSymbol->GetTextSize(dc, transformation, text, &widthPoints, &heightPoints);
    // Through GDI the label is drawn in a font a cell of the points and a few pixels high, as the symbol draws
    // it at TextSymbolPoints: as wide as that.
    if (m_bUseGDI && points > 0 && heightPoints > 0)
      widthPoints *= CellPoints(points, heightPoints / points, resolution) / points;
    double width = 0;
    // The measured width is in points and is brought back to map units, because the box is built
    // around the label's map location.
    transformation->FromPoints(widthPoints, &width);

    double left = 0, right = 0;
    // With x = 100 and a width of 40, left gives 100 to 140, center 80 to 120 and right 60 to 100.
    switch (justify) {
      case quolTextJustifyLeft:
        left = x, right = x + width;
        break;
      case quolTextJustifyCenter:
        left = x - 0.5 * width, right = x + 0.5 * width;
        break;
      case quolTextJustifyRight:
        left = x - width, right = x;
        break;
      default:
        // This leaves the visitor for one label only; the labels after it are still measured.
        return;  // no box for another justification
    }
    CComPtr<IEnvelope> box = NewHostObject<IEnvelope>(CLSID_Envelope);
    // The box rises from the location by the label's own map height, not by the height measured in
    // points.
    box->PutCoords(left, y, right, y + height);
    bounds->Union(box);
  });
  if (startedHere) target->FinishDrawing();
}

STDMETHODIMP FEGraphic::QueryOutline(IDisplay*, IPolygon* outline) {
  if (!outline) return E_POINTER;
  return platform::ComInvoke([&] {
    // Without a frame area the caller's outline is left as it came, not emptied.
    if (!FrameArea()) return S_OK;
    // The rings come from a copy, so that later changes to the outline do not reach the graphic's
    // frame area.
    IGeometryCollectionPtr copy(GetClonedPtr<IPolygon>(FrameArea()));
    IGeometryCollectionPtr target(outline);
    outline->SetEmpty();
    target->AddGeometryCollection(copy);
    return S_OK;
  });
}

FEGraphic::PlacedText FEGraphic::ReadPlacedText(IAttributeText* label) {
  PlacedText placed;
  label->get_Text(&placed.text);
  label->get_Height(&placed.height);
  label->get_Justify(&placed.justify);
  label->get_Location(&placed.location);
  label->get_Angle(&placed.angle);
  return placed;
}

void FEGraphic::ForEachAttributeText(const std::function<void(IAttributeText*)>& visit) {
  if (!m_ipAttributeText) return;
  // The walk uses the set's own cursor, so a visitor must not start another walk over the same
  // set. Members that are not attribute texts are passed over.
  m_ipAttributeText->Reset();
  IUnknownPtr member;
  while (m_ipAttributeText->Next(&member) == S_OK) {
    IAttributeTextPtr label(member);
    if (label) visit(label);
  }
}

STDMETHODIMP FEGraphic::get_SelectionTracker(ISelectionTracker** tracker) {
  if (!tracker) return E_POINTER;
  return platform::ComInvoke([&] {
    ISelectionTrackerPtr made = NewHostObject<ISelectionTracker>(CLSID_PointTracker).p;
    made->put_Geometry(m_ipGeometry);
    made->put_Locked(m_bIsLocked);
    // A tracker already in the caller's variable is released and replaced, so that variable must
    // hold null or a reference the caller owns.
    if (*tracker) (*tracker)->Release();
    *tracker = made.Detach();
    return S_OK;
  });
}

void FEGraphic::TransformBuilt(const std::function<void(ITransform2D*)>& transform, bool keepBounds) {
  if (!m_ipGeometry) platform::ThrowComError(E_POINTER);
  // The transforms below change geometry in place, so the graphic needs parts of its own first;
  // otherwise other graphics with the same shared parts would move too.
  OwnComponentParts();
  transform(ITransform2DPtr(m_ipGeometry));
  LocationChanged();
  if (m_ipFrameArea) transform(ITransform2DPtr(m_ipFrameArea));
  if (m_ipFrameOutline) transform(ITransform2DPtr(m_ipFrameOutline));
  // Kept bounds can be carried along by a move or scale but not by a turn: a circle 10 wide stays
  // 10 wide when turned by 45 degrees, while its turned box would span about 14.1. Dropped bounds
  // are measured again at the next query.
  if (m_currentBounds && keepBounds) {
    CComPtr<IEnvelope> kept = NewHostObject<IEnvelope>(CLSID_Envelope);
    m_currentBounds->Into(kept);
    transform(ITransform2DPtr(kept));
    m_currentBounds = PlainExtent::Of(kept);
  } else {
    m_currentBounds.reset();
  }
  if (m_ipGeometryBag) transform(ITransform2DPtr(m_ipGeometryBag));
  if (m_ipGraphicTextGeometry) transform(ITransform2DPtr(m_ipGraphicTextGeometry));
  ForEachAttributeText([&](IAttributeText* label) {
    IPointPtr location;
    label->get_Location(&location);
    // The point is changed in place and not put back, which relies on the label handing out its
    // own location.
    if (location) transform(ITransform2DPtr(location));
  });
}

STDMETHODIMP FEGraphic::Move(double dx, double dy) {
  return platform::ComInvoke([&] {
    TransformBuilt([&](ITransform2D* geometry) { geometry->Move(dx, dy); }, true);
    return S_OK;
  });
}

STDMETHODIMP FEGraphic::MoveVector(ILine* vector) {
  return platform::ComInvoke([&] {
    TransformBuilt([&](ITransform2D* geometry) { geometry->MoveVector(vector); }, true);
    return S_OK;
  });
}

STDMETHODIMP FEGraphic::Scale(IPoint* origin, double sx, double sy) {
  return platform::ComInvoke([&] {
    TransformBuilt([&](ITransform2D* geometry) { geometry->Scale(origin, sx, sy); }, true);
    ForEachAttributeText([&](IAttributeText* label) {
      double height = 0;
      label->get_Height(&height);
      // The shared transform only shifts label locations, so heights are scaled here, by the
      // vertical factor alone: with sx = 2 and sy = 3, a height of 10 becomes 30.
      label->put_Height(height * sy);
    });
    m_dHeight *= sy;
    return S_OK;
  });
}

STDMETHODIMP FEGraphic::Rotate(IPoint* origin, double angle) {
  return platform::ComInvoke([&] {
    TransformBuilt([&](ITransform2D* geometry) { geometry->Rotate(origin, angle); }, false);
    // Vector text has already turned with its geometry. Placed texts have had only their locations
    // turned, so their angles are advanced here, except when GDI is used.
    if (m_bUseFonts && !m_bUseGDI) {
      ForEachAttributeText([&](IAttributeText* label) {
        double current = 0;
        label->get_Angle(&current);
        label->put_Angle(current + angle);
      });
    }
    return S_OK;
  });
}
