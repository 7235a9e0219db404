// QuolGroupElement: drawing with the stack, leader and manual layouts, and the bounds and outline the leader
// line adds.
#include <cmath>

#include "platform/atl/ComError.h"
#include "symbols/elements/QuolGroupElement.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/SymbolStream.h"

namespace {

// Stack offsets step this many points per member.
constexpr double kStackStepPoints = 3.0;
// A manual line drops this share of the symbol size below the member before it turns to the anchor.
constexpr double kManualDropShare = 0.75;

bool IsLowerQuadrant(quolQuadrantEnum quadrant) { return quadrant == quolQuadrantLR || quadrant == quolQuadrantLL; }
bool IsRightQuadrant(quolQuadrantEnum quadrant) { return quadrant == quolQuadrantLR || quadrant == quolQuadrantUR; }

// Quadrants outside the four draw as the default of their layout (lower right for a stack, upper right for a
// leader), as the XML form writes them.
quolQuadrantEnum KnownQuadrant(quolQuadrantEnum quadrant, quolQuadrantEnum fallback) {
  // The range test needs the four quadrant values to lie together, with quolQuadrantLR first and
  // quolQuadrantUL last.
  return quadrant >= quolQuadrantLR && quadrant <= quolQuadrantUL ? quadrant : fallback;
}

// A null pointer and a failing get_IsEmpty count as empty too, so callers need no null check of
// their own.
bool IsEmptyPoint(IPoint* point) {
  VARIANT_BOOL empty = VARIANT_TRUE;
  return !point || FAILED(point->get_IsEmpty(&empty)) || empty == VARIANT_TRUE;
}

IPointPtr NewGroupPoint(double x, double y) {
  IPointPtr point(CLSID_Point);
  platform::ThrowIfFailed(point->PutCoords(x, y));
  return point;
}

void Coordinates(IPoint* point, double* x, double* y) { platform::ThrowIfFailed(point->QueryCoords(x, y)); }

}  // namespace

// The result depends on the display's transformation: the same number of points covers another map
// distance at another scale. Lengths from here hold only for the display they were computed with.
double QuolGroupElement::PointsToMap(IDisplay* display, double points) {
  IDisplayTransformationPtr transformation;
  platform::ThrowIfFailed(display->get_DisplayTransformation(&transformation));
  double distance = 0.0;
  platform::ThrowIfFailed(transformation->FromPoints(points, &distance));
  return distance;
}

// Asks the inner group and not this element's QueryBounds, which would add the leader line. The
// anchor is taken from these bounds, and the line starts at the anchor.
IEnvelopePtr QuolGroupElement::GroupBounds(IDisplay* display) const {
  IEnvelopePtr bounds(CLSID_Envelope);
  platform::ThrowIfFailed(GroupAsElement()->QueryBounds(display, bounds));
  return bounds;
}

namespace {

IPointPtr BoundsCentre(IEnvelope* bounds) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  platform::ThrowIfFailed(bounds->QueryCoords(&x0, &y0, &x1, &y1));
  // Bounds from (10, 20) to (30, 60) give the point (20, 40).
  return NewGroupPoint(x0 + (x1 - x0) * 0.5, y0 + (y1 - y0) * 0.5);
}

}  // namespace

// Only a null display is reported. The result of Guarded is dropped, so a layout that fails part
// way still ends in S_OK. With the switch off, or an option other than the three, the inner group
// draws its members as they are.
STDMETHODIMP QuolGroupElement::Draw(IDisplay* display, ITrackCancel* trackCancel) {
  if (!display) return E_POINTER;
  symbolstream::Guarded(this, [&] {
    const bool on = m_EnableDeclutter == VARIANT_TRUE;
    if (on && m_DeclutterOption == quolDeclutterManual) DrawManualDecluttered(display, trackCancel);
    else if (on && m_DeclutterOption == quolDeclutterStack) DrawStackDecluttered(display, trackCancel);
    else if (on && m_DeclutterOption == quolDeclutterLeader) DrawLeaderDecluttered(display, trackCancel);
    else GroupAsElement()->Draw(display, trackCancel);
  });
  return S_OK;
}

// Lays the stack out only when the members have changed, then lets the inner group draw it. The
// layout can be kept between draws because the spread is held in the symbols' offsets, in points,
// and not in map positions.
void QuolGroupElement::DrawStackDecluttered(IDisplay* display, ITrackCancel* cancel) {
  const LONG count = MemberCount();
  if (count < 1) return;
  if (m_ElementsChanged) {
    platform::ThrowIfFailed(put_EnableDeclutter(VARIANT_FALSE));
    IPointPtr centre = BoundsCentre(GroupBounds(display));
    const quolQuadrantEnum quadrant = KnownQuadrant(m_StackQuadrant, quolQuadrantLR);
    // The integer division centres an odd count exactly and leaves an even one half a step off.
    // Four members start at 6: towards the lower right their x offsets are -6, -3, 0, 3 and their
    // y offsets 6, 3, 0, -3.
    const double start = kStackStepPoints * (count / 2);
    const double stepX = IsRightQuadrant(quadrant) ? kStackStepPoints : -kStackStepPoints;
    const double stepY = IsLowerQuadrant(quadrant) ? -kStackStepPoints : kStackStepPoints;
    double x = stepX > 0 ? -start : start;
    double y = stepY > 0 ? -start : start;
    m_DeclutterOption = quolDeclutterManual;
    for (LONG i = 0; i < count; ++i) {
      IElementPtr element = Member(i);
      // A member that is not a marker element has no symbol to shift. It uses up no step but is
      // still moved to the centre below.
      if (IMarkerElementPtr marker = element) {
        IMarkerSymbolPtr symbol;
        platform::ThrowIfFailed(marker->get_Symbol(&symbol));
        platform::ThrowIfFailed(symbol->put_XOffset(x));
        platform::ThrowIfFailed(symbol->put_YOffset(y));
        // Putting the symbol back makes the new offsets count even where get_Symbol handed out a
        // copy.
        platform::ThrowIfFailed(marker->put_Symbol(symbol));
        x += stepX;
        y += stepY;
      }
      platform::ThrowIfFailed(DeclutterElement(element, centre));
    }
    m_ElementsChanged = false;
    // Draw picks the layout by this option, so the manual value set for the loop has to be
    // replaced before the next draw.
    m_DeclutterOption = quolDeclutterStack;
    platform::ThrowIfFailed(put_EnableDeclutter(VARIANT_TRUE));
    platform::ThrowIfFailed(Refresh());
  }
  GroupAsElement()->Draw(display, cancel);
}

// Places the base half a member's share from the anchor, in x and in y. With a height of 60
// points, three members and the upper right quadrant, a share is 20 points, so the base lies 10
// points right of the anchor and 10 above it. The count test also keeps the division from zero.
IPointPtr QuolGroupElement::AutomaticBase(IDisplay* display) const {
  const LONG count = MemberCount();
  if (count < 1 || IsEmptyPoint(m_LeaderAnchor)) return nullptr;
  double ax = 0, ay = 0;
  Coordinates(m_LeaderAnchor, &ax, &ay);
  const double c = PointsToMap(display, m_LeaderHeight / count) * 0.5;
  const bool lower = IsLowerQuadrant(KnownQuadrant(m_LeaderQuadrant, quolQuadrantUR));
  return NewGroupPoint(ax + c, lower ? ay - c : ay + c);
}

// Fills in a missing anchor and base, the anchor first because AutomaticBase starts from it. True
// means only that the base was computed here, which tells the caller to empty it again after
// drawing; a computed anchor is kept.
bool QuolGroupElement::CheckLeaderAnchorAndBase(IDisplay* display) {
  const bool anchorEmpty = IsEmptyPoint(m_LeaderAnchor);
  const bool baseEmpty = IsEmptyPoint(m_LeaderBase);
  if (!anchorEmpty && !baseEmpty) return false;
  if (anchorEmpty) m_LeaderAnchor = BoundsCentre(GroupBounds(display));
  if (!baseEmpty) return false;
  IPointPtr base = AutomaticBase(display);
  if (!base) return false;
  m_LeaderBase = base;
  return true;
}

// Stands the members in a column beside the base, one share of the leader height each. Unlike the
// stack layout, this method does not clear m_ElementsChanged: the spacing is in map units and
// would not fit another scale.
void QuolGroupElement::DrawLeaderDecluttered(IDisplay* display, ITrackCancel* cancel) {
  const LONG count = MemberCount();
  if (count < 1) return;
  bool baseComputed = false;
  if (m_ElementsChanged) {
    platform::ThrowIfFailed(put_EnableDeclutter(VARIANT_FALSE));
    if (m_LeaderHeight <= 0.0) RefreshLeaderHeight();
    baseComputed = CheckLeaderAnchorAndBase(display);
    // Members with nowhere to stand (no bounds to take the anchor from) are drawn as they are.
    if (IsEmptyPoint(m_LeaderBase)) {
      GroupAsElement()->Draw(display, cancel);
      return;
    }
    m_DeclutterOption = quolDeclutterManual;
    // With a base at (10, 10), a height of 60 map units, three members and the upper right
    // quadrant, s is 20. The members stand at x 20 and y 20, 40 and 60, so the column ends at 70,
    // where GenerateLeaderLine ends the line.
    const double s = PointsToMap(display, m_LeaderHeight / count);
    const double half = s * 0.5;
    double bx = 0, by = 0;
    Coordinates(m_LeaderBase, &bx, &by);
    const quolQuadrantEnum quadrant = KnownQuadrant(m_LeaderQuadrant, quolQuadrantUR);
    const bool lower = IsLowerQuadrant(quadrant);
    const double x = IsRightQuadrant(quadrant) ? bx + half : bx - half;
    double y = lower ? by - half : by + half;
    IPointPtr position(CLSID_Point);
    for (LONG i = 0; i < count; ++i) {
      IElementPtr element = Member(i);
      platform::ThrowIfFailed(position->PutCoords(x, y));
      platform::ThrowIfFailed(element->put_Geometry(position));
      platform::ThrowIfFailed(DeclutterElement(element, position));
      y += lower ? -s : s;
    }
    m_DeclutterOption = quolDeclutterLeader;
    platform::ThrowIfFailed(put_EnableDeclutter(VARIANT_TRUE));
  }
  platform::ThrowIfFailed(Refresh());
  GroupAsElement()->Draw(display, cancel);
  if (m_LeaderVisible == VARIANT_TRUE) DrawLeaderLine(display);
  // A computed base is good for this scale only, so it is emptied once the line has been drawn; a
  // base that was set beforehand stays.
  if (baseComputed) m_LeaderBase->SetEmpty();
}

// Computes an empty base afresh without storing it, so QueryBounds and QueryOutline can ask for
// the line between draws. For an anchor at (0, 0), a base at (10, 10) and a height of 60 upwards,
// it runs (0, 0), (10, 10), (10, 70).
IPolylinePtr QuolGroupElement::GenerateLeaderLine(IDisplay* display) const {
  if (IsEmptyPoint(m_LeaderAnchor)) return nullptr;
  IPointPtr base = IsEmptyPoint(m_LeaderBase) ? AutomaticBase(display) : m_LeaderBase;
  if (!base) return nullptr;
  const double height = PointsToMap(display, m_LeaderHeight);
  double bx = 0, by = 0;
  Coordinates(base, &bx, &by);
  const bool lower = IsLowerQuadrant(KnownQuadrant(m_LeaderQuadrant, quolQuadrantUR));
  IPolylinePtr line(CLSID_Polyline);
  IPointCollectionPtr points(line);
  platform::ThrowIfFailed(points->AddPoint(HelperBot::CopyPoint(m_LeaderAnchor), nullptr, nullptr));
  platform::ThrowIfFailed(points->AddPoint(HelperBot::CopyPoint(base), nullptr, nullptr));
  platform::ThrowIfFailed(points->AddPoint(NewGroupPoint(bx, lower ? by - height : by + height), nullptr, nullptr));
  return line;
}

void QuolGroupElement::DrawLeaderLine(IDisplay* display) {
  IPolylinePtr line = GenerateLeaderLine(display);
  // No line means no usable anchor or base, so the anchor's marker is left out as well.
  if (!line) return;
  display->SetSymbol(ISymbolPtr(m_LeaderLineSymbol));
  display->DrawPolyline(line);
  display->SetSymbol(ISymbolPtr(m_LeaderAnchorSymbol));
  display->DrawPoint(m_LeaderAnchor);
}

void QuolGroupElement::DrawManualDecluttered(IDisplay* display, ITrackCancel* cancel) {
  const LONG count = MemberCount();
  for (LONG i = 0; i < count; ++i) {
    IElementPtr element = Member(i);
    IGeometryPtr geometry;
    platform::ThrowIfFailed(element->get_Geometry(&geometry));
    IPointPtr location(geometry);
    IGeometryPtr anchorGeometry;
    platform::ThrowIfFailed(LocateElementAnchor(element, &anchorGeometry));
    IPointPtr anchor(anchorGeometry);
    // A member still at its anchor, or whose geometry is not a point, gets no line.
    if (!IsEmptyPoint(location) && !IsEmptyPoint(anchor) && !HelperBot::ComparePoints(location, anchor)) {
      IPolylinePtr line(CLSID_Polyline);
      IPointCollectionPtr points(line);
      platform::ThrowIfFailed(points->AddPoint(HelperBot::CopyPoint(location), nullptr, nullptr));
      if (IMarkerElementPtr marker = element) {
        const double m = PointsToMap(display, MarkerSize(element));
        // A size of practically zero would put the drop point on the member itself, so the line
        // then runs straight to the anchor.
        if (std::fabs(m) >= 1e-9) {
          double x = 0, y = 0;
          Coordinates(location, &x, &y);
          // For a member at (100, 100) with a symbol size of 20 map units, the line first goes
          // down to (100, 85).
          platform::ThrowIfFailed(points->AddPoint(NewGroupPoint(x, y - m * kManualDropShare), nullptr, nullptr));
        }
      }
      platform::ThrowIfFailed(points->AddPoint(HelperBot::CopyPoint(anchor), nullptr, nullptr));
      display->SetSymbol(ISymbolPtr(m_DeclutterSymbol));
      display->DrawPolyline(line);
    }
    Refresh();
    // Each member is drawn right after its own line, so its symbol covers the line's start.
    element->Draw(display, cancel);
  }
}

STDMETHODIMP QuolGroupElement::QueryBounds(IDisplay* display, IEnvelope* bounds) {
  if (!display || !bounds) return E_POINTER;
  IElementPtr group = GroupAsElement();
  if (!group) return E_NOINTERFACE;
  HRESULT hr = group->QueryBounds(display, bounds);
  if (FAILED(hr) || m_DeclutterOption != quolDeclutterLeader || m_EnableDeclutter != VARIANT_TRUE) return hr;
  HRESULT added = symbolstream::Guarded(this, [&] {
    IPolylinePtr line = GenerateLeaderLine(display);
    if (!line) return;
    IEnvelopePtr extent(CLSID_Envelope);
    platform::ThrowIfFailed(line->QueryEnvelope(extent));
    platform::ThrowIfFailed(bounds->Union(extent));
  });
  // A failure to add the line is returned here, whereas QueryOutline keeps the inner group's
  // result.
  return FAILED(added) ? added : hr;
}

STDMETHODIMP QuolGroupElement::QueryOutline(IDisplay* display, IPolygon* outline) {
  if (!display || !outline) return E_POINTER;
  IElementPtr group = GroupAsElement();
  if (!group) return E_NOINTERFACE;
  HRESULT hr = group->QueryOutline(display, outline);
  if (FAILED(hr) || m_DeclutterOption != quolDeclutterLeader || m_EnableDeclutter != VARIANT_TRUE) return hr;
  symbolstream::Guarded(this, [&] {
    IPolylinePtr line = GenerateLeaderLine(display);
    if (!line) return;
    // The host polygon takes the line's path as one more part.
    IGeometryCollectionPtr paths(line);
    IGeometryPtr path;
    // GenerateLeaderLine adds its points to a single path, so index 0 is the whole line.
    platform::ThrowIfFailed(paths->get_Geometry(0, &path));
    IGeometryCollectionPtr(outline)->AddGeometry(path, nullptr, nullptr);
  });
  return hr;
}
