// Drawing a FEGraphic on a host display: the full draw (direction arrow, callout, frame, symbol parts by
// their drawing codes, then text), the draws of a leader or stack member, the callout line, the highlight,
// and the upright correction of symbols draped in the globe's cube projections.
#include <cmath>
#include <cwchar>
#include <numbers>

#include "core/graphic/FEGraphic.h"
#include "core/records/CloneHelpers.h"
#include "core/style/HostObject.h"
#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComCall.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/OleFont.h"

namespace {

// Drawing codes of the symbol parts, carried in the Z of each part's first point.
constexpr double kYellowArea = -15;
constexpr double kWhiteArea = -10;
constexpr double kBodyArea = -20;  // white inside a frame, the affiliation colour without one
constexpr double kBlackArea = -30;
constexpr double kBlackLine = -3;

// Print and export resolutions, at which labels never go through the device context.
constexpr double kPrintResolution = 300;
// A font of the device-context path is this many pixels higher than the label's size in points, its height
// (ascent and descent) in pixels of a screen of this resolution.
constexpr int kFontHeightExtra = 6;
constexpr double kScreenResolution = 96;
constexpr double kPointsPerInch = 72;

// A stacked graphic below the top one is drawn an eighth of the symbol size further along its quadrant's
// diagonal for each position.
constexpr double kStackStep = 0.125;

constexpr double kMetresPerDegree = 111132.875;
// A size below this limit is taken as degrees and multiplied by kMetresPerDegree; from the limit
// upwards it is left alone.
constexpr double kDegreeSizeLimit = 50;
constexpr double kCubeBand = 45;
// The turns of a cube projection's symbols near the poles as the graphic reports them, to eight decimals: a
// quarter turn a little over std::numbers::pi / 2, a half turn a little over std::numbers::pi.
constexpr double kQuarterTurn = 1.57079633;
constexpr double kHalfTurn = 3.14159266;

ISymbolPtr AsSymbol(IUnknown* symbol) { return ISymbolPtr(symbol); }

// A part whose dimension cannot be read reports none, and so is drawn in neither the area nor the
// line pass.
vexoGeometryDimension DimensionOf(IGeometry* part) {
  vexoGeometryDimension dimension = vexoGeometryNoDimension;
  part->get_Dimension(&dimension);
  return dimension;
}

// Runs `visit` on every part of a bag that is not empty, first to last; raises E_POINTER without a bag.
template <class Visit>
void ForEachPart(const IGeometryBagPtr& bag, Visit&& visit) {
  VARIANT_BOOL empty = VARIANT_TRUE;
  bag->get_IsEmpty(&empty);
  if (empty) return;
  IGeometryCollectionPtr parts(bag);
  LONG count = 0;
  parts->get_GeometryCount(&count);
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr part;
    parts->get_Geometry(i, &part);
    // Null parts are passed over without a call, so a counter kept inside `visit` does not count
    // them.
    if (part) visit(part.GetInterfacePtr());
  }
}

// Zero is itself a valid alignment (left and top), so `known` is what tells the caller that the
// justification was not recognised.
UINT TextAlignment(quolTextJustifyEnum justify, bool* known) {
  *known = true;
  switch (justify) {
    case quolTextJustifyLeft:
      return TA_BASELINE | TA_LEFT;
    case quolTextJustifyCenter:
      return TA_BASELINE | TA_CENTER;
    case quolTextJustifyRight:
      return TA_BASELINE | TA_RIGHT;
  }
  *known = false;
  return 0;
}

// The font made for the labels of one draw: selected on creation, deselected and deleted at the end.
class LabelFont {
 public:
  explicit LabelFont(HDC dc) : m_dc(dc) {}
  ~LabelFont() {
    if (!m_font) return;
    // A font must not be deleted while it is selected in a device context, so the earlier one goes
    // back first.
    SelectObject(m_dc, m_previous);
    DeleteObject(m_font);
  }
  LabelFont(const LabelFont&) = delete;
  LabelFont& operator=(const LabelFont&) = delete;
  bool Made() const { return m_font != 0; }
  // Meant to be called once per object, since a second call would lose track of the first font and
  // of the one to put back; DrawLabels checks Made() first. A null font leaves the device context
  // untouched.
  void Select(HFONT font) {
    m_font = font;
    if (font) m_previous = SelectObject(m_dc, font);
  }

 private:
  HDC m_dc;
  HFONT m_font = 0;
  HGDIOBJ m_previous = 0;
};

// Clears a flag when it goes out of scope.
class FlagGuard {
 public:
  // The destructor also runs when drawing throws or returns early. It clears the flag and does not
  // restore an earlier value, so two guards on one flag must not be nested.
  explicit FlagGuard(VARIANT_BOOL& flag) : m_flag(flag) { m_flag = VARIANT_TRUE; }
  ~FlagGuard() { m_flag = VARIANT_FALSE; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  VARIANT_BOOL& m_flag;
};

}  // namespace

// A hidden graphic counts as drawn successfully, and the cancel tracker is not consulted.
STDMETHODIMP FEGraphic::Draw(IDisplay* display, ITrackCancel*) {
  if (!m_IsVisible) return S_OK;
  return platform::ComInvoke([&] { return DrawBuilt(display); });
}

HRESULT FEGraphic::DrawBuilt(IDisplay* display) {
  IDisplayPtr target(display);
  // The display is remembered because DrawToDIBOn measures on it when its caller passes none.
  if (m_ipDisplay != display) m_ipDisplay = display;
  IDisplayTransformationPtr transformation;
  target->get_DisplayTransformation(&transformation);

  // Has to come before the dirty test: it can change angle and size and set the flag, and this
  // same draw must then rebuild with the new values.
  CheckForDrapeGlobeCubeProjectionHack();
  if (m_bIsDirty) platform::ThrowIfFailed(Refresh(display));

  DrawDirectionIndicator(display);
  if (m_bShouldDrawLine) DrawLine(display);

  quolStyleFrameEnum frameOption = quolStyleFrameOn;
  IFEGraphicStylePtr(m_ipStyle)->get_FrameOption(&frameOption);
  // True means that a picture has taken the place of frame and parts, so neither is drawn again.
  // Text is added on top in both cases.
  if (!DrawAsPicture(display, frameOption)) {
    DrawFrame(display, frameOption);
    DrawSymbolParts(display, frameOption);
  }

  if (m_bShowText) {
    // Labels are drawn either with fonts or as geometry, never both, and only the font path can
    // pass a failure back to the caller.
    if (m_bUseFonts) return DrawLabels(display);
    DrawVectorText(display);
  }
  return S_OK;
}

// Without a separate outline the fill symbol draws area and edge together. With one, the area is
// filled by a symbol without an edge and the outline goes over it, so the fill cannot cover the
// line.
void FEGraphic::DrawFrame(IDisplay* display, quolStyleFrameEnum frameOption) {
  IPolygon* area = FrameArea();
  IPolyline* outline = FrameOutline();
  if (!area || frameOption != quolStyleFrameOn) return;
  if (!outline) {
    display->SetSymbol(AsSymbol(m_ipFrameFillSymbol));
    display->DrawPolygon(area);
    return;
  }
  quolStyleFillEnum fillOption = quolStyleFillSolid;
  m_ipStyle->get_FillOption(&fillOption);
  // With any other fill option the inside stays open and only the outline is drawn.
  if (fillOption == quolStyleFillSolid) {
    display->SetSymbol(AsSymbol(m_ipFrameFillNoOL));
    display->DrawPolygon(area);
  }
  display->SetSymbol(AsSymbol(m_ipFrameOLSymbol));
  display->DrawPolyline(outline);
}

void FEGraphic::DrawSymbolParts(IDisplay* display, quolStyleFrameEnum frameOption) {
  IGeometryBagPtr bag(ComponentParts());
  // Areas first, every line over them.
  DrawParts(display, frameOption, bag, PartPass::kAreas, kEveryComponent);
  DrawParts(display, frameOption, bag, PartPass::kLines, kEveryComponent);
}

// Draws one pass over the bag. A component number restricts it to the parts which the shared list
// assigns to that component; without shared parts, or with kEveryComponent, nothing is filtered
// out.
void FEGraphic::DrawParts(IDisplay* display, quolStyleFrameEnum frameOption, IGeometryBag* bag, PartPass pass,
                          size_t component) {
  const std::vector<SharedSymbolParts::PartOf>* owners =
      component != kEveryComponent && m_sharedParts ? &m_sharedParts->Parts() : nullptr;
  size_t at = 0;  // the part's place in the bag (which holds no null parts)
  ForEachPart(IGeometryBagPtr(bag), [&](IGeometry* part) {
    // Counted before any part is skipped, so that the index stays in step with the list of owners.
    const size_t i = at++;
    // A part beyond the end of the list has no known owner and is left out of a restricted pass.
    if (owners && (i >= owners->size() || (*owners)[i].component != component)) return;
    const vexoGeometryDimension dimension = DimensionOf(part);
    if (pass == PartPass::kAreas && dimension == vexoGeometry2Dimension) {
      display->SetSymbol(AsSymbol(AreaFillOf(SharedComponentParts::DrawingCode(part), frameOption)));
      display->DrawPolygon(part);
    } else if (pass == PartPass::kLines && dimension == vexoGeometry1Dimension) {
      display->SetSymbol(AsSymbol(LineSymbolOf(SharedComponentParts::DrawingCode(part))));
      display->DrawPolyline(part);
    }
  });
}

IUnknown* FEGraphic::AreaFillOf(double z, quolStyleFrameEnum frameOption) const {
  // Subtracting a half before truncating accepts values around a negative code: -14.6 and -15 both
  // give -15, so a Z that has drifted slightly still selects its fill. The range for -15 runs from
  // just above -15.5 up to -14.5.
  const double code = std::trunc(z - 0.5);
  if (code == kYellowArea) return m_ipYellowFillSymbol;
  if (code == kWhiteArea) return m_ipWhiteFillSymbol;
  if (code == kBodyArea)
    return frameOption == quolStyleFrameOff ? static_cast<IUnknown*>(m_ipAffilFillSymbol.p)
                                            : static_cast<IUnknown*>(m_ipWhiteFillSymbol.p);
  if (code == kBlackArea) return m_ipBlackFill;
  // Negative codes without a case of their own use the general fill: -1 becomes -1.5, is cut to -1
  // and matches nothing above.
  if (z < 0) return m_ipFillSymbol;
  return m_ipNoFillSymbol;  // a code of 0 or more, or none
}

IUnknown* FEGraphic::LineSymbolOf(double z) const {
  // There is no half shift here, unlike for areas: everything from -3 down to just above -4
  // selects the black line, while -2.9 gets the ordinary one.
  return std::trunc(z) == kBlackLine ? static_cast<IUnknown*>(m_ipBlackLine.p) : static_cast<IUnknown*>(m_ipLineSymbol.p);
}

// Parts are drawn in the order of the bag, strokes and areas mixed, not in two passes as the
// symbol parts are.
void FEGraphic::DrawVectorText(IDisplay* display) {
  if (!m_ipGraphicTextGeometry) return;
  ForEachPart(IGeometryBagPtr(m_ipGraphicTextGeometry), [&](IGeometry* part) {
    const vexoGeometryDimension dimension = DimensionOf(part);
    if (dimension == vexoGeometry1Dimension) {
      display->SetSymbol(AsSymbol(m_ipTextLineSymbol));
      display->DrawPolyline(part);
    } else if (dimension == vexoGeometry2Dimension) {
      display->SetSymbol(AsSymbol(m_ipTextFillSymbol));
      display->DrawPolygon(part);
    }
  });
}

// Finds the size at which the text symbol gives labels as high as the device-context path does.
// Measuring leaves the symbol at size 1, so the caller has to set the returned size before it
// draws. If measuring fails, the points come back unchanged.
double FEGraphic::TextSymbolPoints(ITextSymbol* symbol, double points, double resolution) {
  if (resolution >= kPrintResolution || !(points > 0) || !symbol) return points;
  // The symbol's height (ascent and descent) of a one-point size, in points.
  double width = 0, height = 0;
  if (FAILED(symbol->put_Size(1)) || FAILED(symbol->GetTextSize(0, nullptr, CComBSTR(L"X"), &width, &height)) ||
      !(height > 0))
    return points;
  return CellPoints(points, height, resolution);
}

// Converts the pixel height of the device-context font to a point size for a font whose cell is
// `cellOfAPoint` high at one point. For 12 points and a cell of 1.2 this is 18 / 1.2 * 72 / 96 =
// 11.25. At print resolutions the size passes through unchanged.
double FEGraphic::CellPoints(double points, double cellOfAPoint, double resolution) {
  if (resolution >= kPrintResolution || !(points > 0) || !(cellOfAPoint > 0)) return points;
  const double fontPixels = points + kFontHeightExtra;
  return fontPixels / cellOfAPoint * kPointsPerInch / kScreenResolution;
}

// Labels take one of two routes, chosen once for the whole draw: through the host's text symbol,
// or straight to the device context with a font made here. No labels, or a display without a
// transformation, is a success with nothing drawn.
HRESULT FEGraphic::DrawLabels(IDisplay* display) {
  if (!m_ipAttributeText) return S_OK;
  LONG count = 0;
  m_ipAttributeText->get_Count(&count);
  if (count == 0) return S_OK;
  OLE_HANDLE handle = 0;
  display->get_hDC(&handle);
  const HDC dc = static_cast<HDC>(handle);
  IDisplayTransformationPtr transformation;
  display->get_DisplayTransformation(&transformation);
  if (!transformation) return S_OK;
  double resolution = 0;
  transformation->get_Resolution(&resolution);
  // High resolutions use the text symbol even when direct output is switched on.
  const bool throughSymbol = !m_bUseGDI || resolution >= kPrintResolution;
  ITextSymbolPtr textSymbol(m_ipTextSymbol);
  if (throughSymbol) display->SetSymbol(AsSymbol(textSymbol));

  LabelFont font(dc);
  HRESULT result = S_OK;
  ForEachAttributeText([&](IAttributeText* label) {
    VARIANT_BOOL visible = VARIANT_FALSE;
    label->get_IsVisible(&visible);
    // After a failure the remaining labels are passed over, and that error becomes the result.
    if (!visible || FAILED(result)) return;
    const auto [text, height, justify, location, angle] = ReadPlacedText(label);
    double points = 0;
    transformation->ToPoints(height, &points);
    // Label angles are in radians, while the text symbol takes degrees and the font below tenths
    // of a degree.
    const double degrees = angle * 180.0 / std::numbers::pi;

    if (throughSymbol) {
      textSymbol->put_Size(TextSymbolPoints(textSymbol, points, resolution));
      textSymbol->put_Angle(degrees);
      // The cast relies on both enumerations giving left, centre and right the same values.
      textSymbol->put_HorizontalAlignment(static_cast<vexoTextHorizontalAlignment>(justify));
      display->DrawText(location, text);
      return;
    }

    CComPtr<IFontDisp> fontDisp;
    textSymbol->get_Font(&fontDisp);
    CComQIPtr<IFont> labelFont(fontDisp);
    // The device-context font is described by the text symbol's font, so without one this route
    // cannot continue.
    if (!labelFont) {
      result = E_FAIL;
      return;
    }
    CComBSTR face;
    labelFont->get_Name(&face);
    SHORT weight = 0;
    labelFont->get_Weight(&weight);
    BOOL italic = FALSE, underline = FALSE, strikethrough = FALSE;
    labelFont->get_Italic(&italic);
    labelFont->get_Underline(&underline);
    labelFont->get_Strikethrough(&strikethrough);
    IColorPtr colour;
    textSymbol->get_Color(&colour);
    LONG rgb = 0;
    if (colour) colour->get_RGB(&rgb);

    // Without transparent mode each label would paint a background box over the symbol.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(rgb));
    bool known = false;
    const UINT alignment = TextAlignment(justify, &known);
    // An unknown justification leaves the alignment already set on the device context.
    if (known) SetTextAlign(dc, alignment);
    LONG x = 0, y = 0;
    // TextOutW works in device units, so the map location is converted first.
    transformation->FromMapPoint(location, &x, &y);
    // One font serves the whole draw, with size and angle from the first label that gets here;
    // LabelFont removes it at the end. A positive height means the cell height, so 12 points ask
    // for 18 pixels, and 30 degrees are passed as 300.
    if (!font.Made()) {
      font.Select(CreateFontW(static_cast<int>(points) + kFontHeightExtra, 0, static_cast<int>(degrees * 10), 0, weight,
                              italic, underline, strikethrough, DEFAULT_CHARSET, 0, 0, 0, 0, face));
    }
    TextOutW(dc, x, y, text, static_cast<int>(text.Length()));
  });
  return result;
}

void FEGraphic::DrawDirectionIndicator(IDisplay* display) {
  IGeometryPtr arrow = GetDirectionIndicator();
  if (!arrow) return;
  ILineSymbolPtr line;
  IFEGraphicStylePtr(m_ipStyle)->get_DirectionLineSymbol(&line);
  display->SetSymbol(AsSymbol(line));
  display->DrawPolyline(arrow);
}

// A callout that cannot be drawn does not fail the graphic: the inner result is dropped and S_OK
// is returned. Both ends must exist and be non-empty, otherwise no line is drawn.
STDMETHODIMP FEGraphic::DrawLine(IDisplay* display) {
  platform::ComInvoke([&] {
    if (!display || !m_ipDrawAtPoint) return S_OK;
    IPointPtr location(m_ipGeometry);
    if (!location) return S_OK;
    VARIANT_BOOL anchorEmpty = VARIANT_TRUE, locationEmpty = VARIANT_TRUE;
    m_ipDrawAtPoint->get_IsEmpty(&anchorEmpty);
    location->get_IsEmpty(&locationEmpty);
    if (anchorEmpty || locationEmpty) return S_OK;
    // The graphic's own callout symbol comes first and the style's is the fallback; with neither
    // there is no line.
    ILineSymbolPtr line(m_ipCalloutSymbol);
    if (!line && m_ipStyle) m_ipStyle->get_CalloutLineSymbol(&line);
    if (!line) return S_OK;
    IPointCollectionPtr path = NewHostObject<IPointCollection>(CLSID_Polyline).p;
    path->AddPoint(m_ipDrawAtPoint);
    path->AddPoint(location);
    display->SetSymbol(AsSymbol(line));
    display->DrawPolyline(IGeometryPtr(path));
    return S_OK;
  });
  return S_OK;
}

// Only the frame is highlighted. A given symbol is used as it is and `color` is then ignored.
// Otherwise a hollow fill edged in that colour is made, which leaves the inside visible.
STDMETHODIMP FEGraphic::Highlight(IDisplay* display, IColor* color, ISymbol* symbol) {
  return platform::ComInvoke([&] {
    IDisplayPtr target(display);
    if (symbol) {
      target->SetSymbol(symbol);
    } else {
      CComPtr<ILineSymbol> line = NewHostObject<ILineSymbol>(CLSID_SimpleLineSymbol);
      line->put_Color(color);
      CComPtr<ISimpleFillSymbol> fill = NewHostObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
      fill->put_Style(vexoSFSHollow);
      fill->put_Outline(line);
      target->SetSymbol(AsSymbol(fill));
    }
    return target->DrawPolygon(FrameArea());
  });
}

STDMETHODIMP FEGraphic::Draw(IDisplay* display, ITrackCancel* trackCancel, LONG position, quolQuadrantEnum quadrant) {
  // Position -1 asks for the complete graphic; any other position draws it as a member of a stack.
  if (position == -1) return Draw(display, trackCancel);
  return platform::ComInvoke([&] { return DrawStackMember(display, position, quadrant); });
}

// Draws the callout if wanted and then just the frame, shifted from the anchor point; parts,
// labels and the direction arrow are left out. The flag is raised for the whole call, including a
// rebuild, and drops on every way out.
HRESULT FEGraphic::DrawStackMember(IDisplay* display, LONG position, quolQuadrantEnum quadrant) {
  m_ipDisplay = display;
  FlagGuard groupDrawing(m_bIsGroupDrawing);
  if (m_bShouldDrawLine) DrawLine(display);

  double fx = 0, fy = 0;  // a quadrant of no known kind gets no offset
  switch (quadrant) {
    case quolQuadrantLR:
      fx = 1, fy = -1;
      break;
    case quolQuadrantLL:
      fx = -1, fy = -1;
      break;
    case quolQuadrantUR:
      fx = 1, fy = 1;
      break;
    case quolQuadrantUL:
      fx = -1, fy = 1;
      break;
  }
  if (m_bIsDirty) platform::ThrowIfFailed(Refresh(display));
  if (!HasFrameArea()) return E_NOINTERFACE;
  if (!m_ipDrawAtPoint) return E_POINTER;
  double x0 = 0, y0 = 0;
  m_ipDrawAtPoint->QueryCoords(&x0, &y0);
  // Position 0 is already one step away: size 40 gives 5 for position 0 and 10 for position 1. In
  // the lower right quadrant these become offsets of (5, -5) and (10, -10).
  const double step = (position + 1) * m_dHeight * kStackStep;
  IPointPtr stepped = NewHostObject<IPoint>(CLSID_Point).p;
  stepped->PutCoords(x0 + step * fx, y0 + step * fy);
  // Turning the stepped point about the anchor makes the stack's diagonal follow the symbol's
  // rotation. Only its difference from the anchor is used afterwards.
  ITransform2DPtr(stepped)->Rotate(m_ipDrawAtPoint, m_dAngle);
  double x = 0, y = 0;
  stepped->QueryCoords(&x, &y);
  if (DrawStackFrameAsPicture(display, x - x0, y - y0)) return S_OK;
  // The shift is applied to a clone, because moving the graphic's own frame would add another
  // offset with every draw.
  IPolygonPtr frame = GetClonedPtr<IPolygon>(FrameArea());
  ITransform2DPtr(frame)->Move(x - x0, y - y0);
  IDisplayPtr target(display);
  target->SetSymbol(AsSymbol(m_ipFrameFillSymbol));
  target->DrawPolygon(frame);
  return S_OK;
}

// Replaces the symbol's angle according to the longitude quadrant near the poles, for the two
// named cube projections only. Without a location or a spatial reference, or under another name,
// nothing changes.
void FEGraphic::CheckForDrapeGlobeCubeProjectionHack() {
  try {
    IPointPtr point(m_ipGeometry);
    if (!point) return;
    ISpatialReferencePtr reference;
    point->get_SpatialReference(&reference);
    if (!reference) return;
    CComBSTR name;
    reference->get_Name(&name);
    if (!name.m_str || (std::wcscmp(name, L"cube901") != 0 && std::wcscmp(name, L"cube902") != 0)) return;
    double x = 0, y = 0;
    point->QueryCoords(&x, &y);
    // This tests the raw y coordinate before any projection; the latitude itself is tested further
    // down.
    if (-kCubeBand < y && y < kCubeBand) return;

    // Setting Z and projecting change the point in place, so they work on a clone and the
    // graphic's location stays as it is.
    IPointPtr geographic = GetClonedPtr<IPoint>(point.GetInterfacePtr());
    geographic->put_Z(0);
    IProjectedCoordinateSystemPtr projected(reference);
    // Coordinates in a reference that is not projected are used directly as longitude and
    // latitude.
    if (projected) {
      IGeographicCoordinateSystemPtr base;
      projected->get_GeographicCoordinateSystem(&base);
      geographic->Project(base);
    }
    double lon = 0, lat = 0;
    geographic->QueryCoords(&lon, &lat);
    if (lat >= kCubeBand) {
      // Neighbouring quadrants differ by a quarter turn: at latitude 60, longitude -45 gets a
      // quarter turn and 45 a half turn. The angle is assigned, not added, so repeated draws do
      // not accumulate rotation.
      if (-180 < lon && lon < -90) m_dAngle = 0;
      else if (-90 <= lon && lon < 0) m_dAngle = kQuarterTurn;
      else if (0 < lon && lon <= 90) m_dAngle = kHalfTurn;
      else if (90 < lon) m_dAngle = -kQuarterTurn;
    } else if (lat <= -kCubeBand) {
      // The southern side has its own assignment: longitude -45 gets no turn here, and 45 a
      // quarter turn the other way.
      if (-180 < lon && lon < -90) m_dAngle = kQuarterTurn;
      else if (-90 <= lon && lon < 0) m_dAngle = 0;
      else if (0 < lon && lon <= 90) m_dAngle = -kQuarterTurn;
      else if (90 < lon && lon < 180) m_dAngle = kHalfTurn;
    }
    // Set whenever this point is reached, even if the angle came out the same, so the draw that
    // follows rebuilds the symbol.
    m_bIsDirty = VARIANT_TRUE;
    // A size of 0.5 becomes 55566.4375, which is above the limit and therefore not converted again
    // on the next draw.
    if (m_dHeight < kDegreeSizeLimit) m_dHeight *= kMetresPerDegree;
  } catch (const ComError&) {
    // the adjustment never fails the draw
  }
}
