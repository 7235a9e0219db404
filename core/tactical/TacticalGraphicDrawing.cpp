// Drawing a tactical graphic: its parts with their symbols (or the style's by kind), its attribute texts
// through the text symbol or the device context, the direction indicator of CBRN events, the billboard
// hand-off to the 3D bridge, and the highlight.
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "core/records/CloneHelpers.h"
#include "core/services/InternalHelper.h"
#include "core/services/OrvelManager.h"
#include "core/style/HostObject.h"
#include "core/tactical/TacticalGraphic.h"
#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/VertexCollector.h"
#include "platform/atl/ComCall.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/OleFont.h"
#include "typelib/BridgeInterfaces.h"
#include "typelib/DirectionFigure.h"
#include "typelib/RendererInterfaces.h"

namespace {

// Labels of displays at or above this resolution never go through the device context.
constexpr double kPrintResolution = 300;
constexpr double kDegreesToRadians = 2 * std::numbers::pi / 360;
constexpr COLORREF kGdiBackColour = 255;

ISymbolPtr AsSymbol(IUnknown* symbol) { return ISymbolPtr(symbol); }

vexoGeometryDimension DimensionOf(IGeometry* part) {
  // The starting value stands if the call fails, and DrawParts then draws nothing for the part.
  vexoGeometryDimension dimension = vexoGeometryNoDimension;
  part->get_Dimension(&dimension);
  return dimension;
}

// Whether the process knows a globe display (the reference handed out is given back at once).
bool GlobeIsBound() {
  CComPtr<IUnknown> globe;
  globe.Attach(reinterpret_cast<IUnknown*>(OrvelManager::GetGlobeDisplay()));
  return static_cast<bool>(globe);
}

bool IsBridge(IDisplay* display) { return static_cast<bool>(ITacticalOrvelPtr(display)); }

// The device-context alignment of a justification (baseline and left, centre or right); false for any other.
bool GdiAlignment(quolTextJustifyEnum justify, UINT* alignment) {
  switch (justify) {
    case quolTextJustifyLeft:
      *alignment = TA_BASELINE;
      return true;
    case quolTextJustifyCenter:
      *alignment = TA_BASELINE | TA_CENTER;
      return true;
    case quolTextJustifyRight:
      *alignment = TA_BASELINE | TA_RIGHT;
      return true;
  }
  // The output is left untouched here, and the caller then does not set an alignment.
  return false;
}

// Selects label fonts into a device context and gives the context its own font back at the end.
class SelectedFont {
 public:
  explicit SelectedFont(HDC dc) : m_dc(dc) {}
  ~SelectedFont() {
    if (m_selected) SelectObject(m_dc, m_previous);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;
  void Select(HFONT font) {
    HGDIOBJ before = SelectObject(m_dc, font);
    // Only the first replaced font is kept. Selecting A and then B over the context's own font F
    // returns F and then A, and it is F that must go back at the end.
    if (!m_selected) m_previous = before;
    m_selected = true;
  }

 private:
  HDC m_dc;
  HGDIOBJ m_previous = 0;
  bool m_selected = false;
};

// Clears a member on leaving the scope when it was set for the scope only.
class TemporarySymbol {
 public:
  // Holds a reference to the member itself, so the object owning the member must outlive this
  // guard.
  explicit TemporarySymbol(CComPtr<ITextSymbol>& member) : m_member(member) {}
  ~TemporarySymbol() {
    // A symbol that was there before the scope is left alone, because clearing depends on Set
    // having been called. The destructor also runs when drawing throws.
    if (m_set) m_member = nullptr;
  }
  TemporarySymbol(const TemporarySymbol&) = delete;
  TemporarySymbol& operator=(const TemporarySymbol&) = delete;
  void Set(CComPtr<ITextSymbol> symbol) {
    m_member = std::move(symbol);
    m_set = true;
  }

 private:
  CComPtr<ITextSymbol>& m_member;
  bool m_set = false;
};

// A small line part in a pen that other parts share is drawn as a picture of itself and stamped for every
// part of the same shape after it (see IPictureDisplay): a figure repeated along a shape in one pen, the
// anchors of an anchorage line, is stroked once a half pixel. Parts wider or taller than this many points
// are drawn as they are.
constexpr double kMostFigurePoints = 96;
// The key's shape: its vertices from the first one, in this share of a point.
constexpr double kFigureStepsAPoint = 1024;
constexpr double kFigurePicture = -7;  // the first number of a figure's key
// The lines drawn over a figure's ends and corners reach beyond half their width by this many points.
constexpr double kFigureAllowance = 2;

// Serves one DrawParts call. The uses of each symbol are counted in advance, because the first
// figure in a pen must already know whether others follow. Draw then tries to stamp a known
// picture, or else records a new one; each false answer leaves the part for the caller to draw.
class FigurePictures {
 public:
  FigurePictures(IDisplay* display, IArray* symbols, LONG count) : m_display(display) {
    m_pictures = IPictureDisplayPtr(display);
    IDisplayTransformationPtr transformation;
    display->get_DisplayTransformation(&transformation);
    // A null m_pictures switches the whole mechanism off. That happens for a display without
    // pictures, for the bridge, and where the size of a point in map units is unknown or unusable
    // as a divisor.
    if (!m_pictures || IsBridge(display) || !transformation || FAILED(transformation->FromPoints(1, &m_mapPerPoint)) ||
        !std::isfinite(m_mapPerPoint) || m_mapPerPoint <= 0) {
      m_pictures = nullptr;
      return;
    }
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IUnknown> symbol;
      symbols->get_Element(i, &symbol);
      // Symbols are told apart by pointer, so two equal symbols in separate objects count as
      // different. The pointers are not owned; the symbol array keeps the objects alive.
      if (symbol) ++m_uses[symbol.p];
    }
  }

  // Draws the line part in `symbol` through a picture of its shape; false when it is to be drawn as it is.
  bool Draw(IGeometry* part, IUnknown* symbol) {
    // A pen used once gains nothing from a picture, as there would be no second part to stamp it
    // for.
    if (!m_pictures || m_uses[symbol] < 2) return false;
    IEnvelopePtr box;
    part->get_Envelope(&box);
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    if (!box || FAILED(box->QueryCoords(&xMin, &yMin, &xMax, &yMax))) return false;
    const double most = kMostFigurePoints * m_mapPerPoint;
    // With 10 map units to the point the limit is 960 units each way. The negated form also turns
    // away a box with NaN coordinates, for which the comparisons are false.
    if (!(xMax - xMin <= most && yMax - yMin <= most)) return false;
    VertexCollector vertices;
    IGeometryVerticesPtr flat(part);
    if (!flat || FAILED(flat->QueryVertices(m_mapPerPoint / 8, &vertices)) || vertices.points.empty()) return false;
    // Coordinates are taken relative to the first vertex, so the same figure at another place
    // gives the same key. That vertex is also where the picture is stamped.
    const double x0 = vertices.points[0].x, y0 = vertices.points[0].y;
    m_key.objects.clear();
    m_key.symbols.assign({symbol});
    m_key.numbers.assign({kFigurePicture});
    // Rounding to this step absorbs the small differences that arithmetic leaves between copies.
    // With 10 map units to the point, a vertex 5 units from the first is entered as 512.
    const double step = m_mapPerPoint / kFigureStepsAPoint;
    for (LONG p = 0; p < vertices.PartCount(); ++p) {
      // Length and flags of each vertex part go into the key, so that the same points divided
      // differently do not share a picture. partStarts has one entry more than there are parts,
      // which makes p + 1 valid for the last.
      m_key.numbers.push_back(static_cast<double>(vertices.partStarts[p + 1] - vertices.partStarts[p]));
      m_key.numbers.push_back(static_cast<double>(vertices.partFlags[p]));
      for (LONG i = vertices.partStarts[p]; i < vertices.partStarts[p + 1]; ++i) {
        m_key.numbers.push_back(std::round((vertices.points[i].x - x0) / step));
        m_key.numbers.push_back(std::round((vertices.points[i].y - y0) / step));
      }
    }
    if (m_pictures->StampPicture(&m_key, x0, y0) == S_OK) return true;
    double width = 0;
    if (ILineSymbolPtr line{symbol}) line->get_Width(&width);
    if (m_pictures->BeginPicture(&m_key, x0, y0, box, width / 2 + kFigureAllowance) != S_OK) return false;
    m_display->SetSymbol(AsSymbol(symbol));
    m_display->DrawPolyline(part);
    // The part is drawn between BeginPicture and EndPicture, so no return may come between them.
    // If the end does not succeed, the caller draws the part directly.
    return m_pictures->EndPicture() == S_OK;
  }

 private:
  IDisplay* m_display;
  IPictureDisplayPtr m_pictures;
  double m_mapPerPoint = 0;
  std::unordered_map<IUnknown*, LONG> m_uses;
  // Kept as a member so that its vectors can reuse their storage from one part to the next.
  PictureKey m_key;
};

}  // namespace

// Brings the graphic up to date and then draws from the back to the front: direction indicator,
// parts, attribute texts. A pending style and a view that has left the built window are dealt with
// first, since both can change what the parts look like. On the bridge a point graphic may be
// handed over as a billboard, which ends the drawing there.
STDMETHODIMP TacticalGraphic::Draw(IDisplay* display, ITrackCancel*) {
  if (!display) return E_POINTER;
  return platform::ComInvoke([&] {
    if (m_bStyleNeedsRefresh) {
      // Setting the style again applies it anew. The flag is cleared after success, so a failure
      // is tried again at the next draw.
      platform::ThrowIfFailed(putref_Style(m_ipStyle));
      m_bStyleNeedsRefresh = false;
    }
    if (m_IsVisible == VARIANT_FALSE) return S_OK;
    // Figures repeated along the shape are built for the view's window only: a view beyond it rebuilds them.
    if (m_ipRenderer && m_ipFeature) {
      if (!m_bBuiltWindowKnown) {
        m_builtWindow = ViewWindow::For(display);
        m_bBuiltWindowKnown = true;
      } else if (!m_builtWindow.Holds(display)) {
        // Marking the graphic as dirty makes the Refresh below rebuild it before anything is
        // drawn.
        m_bIsDirty = VARIANT_TRUE;
      }
    }
    if (m_bIsDirty == VARIANT_TRUE) platform::ThrowIfFailed(Refresh(display));

    const bool globe = GlobeIsBound();
    if (isDirectionEvent() && !globe) DrawDirectionIndicator(display);

    if (!m_ipGeometryBag) return E_POINTER;
    // Starts as true, so a failed query counts as an empty shape and no parts are drawn.
    VARIANT_BOOL empty = VARIANT_TRUE;
    m_ipGeometryBag->get_IsEmpty(&empty);
    if (!empty) {
      const bool onBridge = globe && IsBridge(display);
      // Announced before both ways of drawing, so the bridge knows which graphic the following
      // calls belong to.
      if (onBridge) ITacticalOrvelPtr(display)->NewGraphic(GetControllingUnknown());
      // A point graphic drawn as the stand-in shows the stand-in's picture, whatever its kind would draw.
      const bool standIn = static_cast<bool>(CComQIPtr<IDefaultRenderer>(m_ipRenderer.p));
      if (onBridge && (standIn || InternalHelper::RenderPointTGAsBillboard(m_tMessageString.strFunction5)) &&
          IPointPtr(m_ipGeometry.p)) {
        ITacticalOrvelPtr(display)->RenderBillboardGraphic(static_cast<ITacticalGraphic*>(this));
        // The billboard stands for the whole graphic, so neither the parts nor the attribute texts
        // are drawn after it.
        return S_OK;
      }
      platform::ThrowIfFailed(DrawParts(display));
    }
    if (m_bShowText != VARIANT_TRUE) return S_OK;
    // Declared outside the condition so that a symbol set below lasts through the drawing of the
    // texts. Without one DrawAttributeTexts would return at once and the globe would show no
    // labels.
    TemporarySymbol globeText(m_ipTextSymbol);
    if (globe && !m_ipTextSymbol && IsBridge(display))
      globeText.Set(NewHostObject<ITextSymbol>(CLSID_TextSymbol));
    return DrawAttributeTexts(display);
  });
}

// Part i is drawn with symbol i, and what one list has beyond the other is left out. A part is
// drawn only when its dimension fits the kind of its symbol. With style option 2 the style's
// symbol of that kind takes over, and the part's own symbol is used where the style has none.
HRESULT TacticalGraphic::DrawParts(IDisplay* display) {
  IGeometryCollectionPtr parts(m_ipGeometryBag.p);
  if (!parts || !m_ipSymbols) return E_POINTER;
  LONG count = 0, symbolCount = 0;
  parts->get_GeometryCount(&count);
  m_ipSymbols->get_Count(&symbolCount);
  const bool replace = m_iStyleOption == 2;
  FigurePictures figures(display, m_ipSymbols, std::min(count, symbolCount));
  for (LONG i = 0; i < count && i < symbolCount; ++i) {
    IGeometryPtr part;
    parts->get_Geometry(i, &part);
    CComPtr<IUnknown> symbol;
    m_ipSymbols->get_Element(i, &symbol);
    if (!part || !symbol) continue;
    switch (DimensionOf(part)) {
      case vexoGeometry0Dimension:
        if (IMarkerSymbolPtr{symbol.p}) {
          display->SetSymbol(AsSymbol(replace && m_ipMarkerSymbol ? m_ipMarkerSymbol.p : symbol.p));
          display->DrawPoint(part);
        } else if (ITextSymbolPtr text{symbol.p}) {
          display->SetSymbol(AsSymbol(replace && m_ipTextSymbol ? m_ipTextSymbol.p : symbol.p));
          CComBSTR words;
          // The words come from the part's own symbol even if the style's text symbol draws them.
          text->get_Text(&words);
          display->DrawText(part, words);
        }
        break;
      case vexoGeometry1Dimension:
        if (ILineSymbolPtr{symbol.p}) {
          if (replace && m_ipLineSymbol) {
            display->SetSymbol(AsSymbol(m_ipLineSymbol));
          } else {
            // Pictures are tried with the part's own symbol alone, because the uses were counted
            // for the symbols in m_ipSymbols and not for the style's line symbol.
            if (figures.Draw(part, symbol)) break;
            display->SetSymbol(AsSymbol(symbol));
          }
          display->DrawPolyline(part);
        }
        break;
      case vexoGeometry2Dimension:
        if (IFillSymbolPtr fill{symbol.p}) {
          // A true answer ends this part with no further drawing here.
          if (CheckForMultiLayerFillSymbolHack(display, fill)) break;
          display->SetSymbol(AsSymbol(replace && m_ipFillSymbol ? m_ipFillSymbol.p : symbol.p));
          // An envelope is an area but not a polygon, so it has its own drawing call.
          if (IEnvelopePtr envelope{part})
            display->DrawRectangle(envelope);
          else
            display->DrawPolygon(part);
        }
        break;
      default:
        break;
    }
  }
  return S_OK;
}

HRESULT TacticalGraphic::DrawAttributeTexts(IDisplay* display) {
  // Missing texts or a missing symbol are no error: there is simply nothing to draw.
  if (m_bUseFonts != VARIANT_TRUE || !m_ipTextSymbol || !m_ipAttributeText) return S_OK;
  LONG count = 0;
  m_ipAttributeText->get_Count(&count);
  if (count == 0) return S_OK;
  OLE_HANDLE handle = 0;
  display->get_hDC(&handle);
  const HDC dc = static_cast<HDC>(handle);
  IDisplayTransformationPtr transformation;
  display->get_DisplayTransformation(&transformation);
  double resolution = 0;
  if (transformation) transformation->get_Resolution(&resolution);
  const bool printing = transformation && resolution >= kPrintResolution;

  SelectedFont fonts(dc);
  // The set keeps its own place in the enumeration, so an earlier walk could otherwise leave this
  // one starting at the end.
  m_ipAttributeText->Reset();
  CComPtr<IUnknown> item;
  while (m_ipAttributeText->Next(&item) == S_OK) {
    IAttributeTextPtr label(item.p);
    // Next writes into the raw pointer, so it has to be empty before the next round. Clearing it
    // here also covers the rounds that leave through continue.
    item = nullptr;
    if (!label) return E_POINTER;
    VARIANT_BOOL visible = VARIANT_FALSE;
    label->get_IsVisible(&visible);
    if (visible != VARIANT_TRUE) continue;
    CComBSTR text;
    double height = 0, angle = 0;
    quolTextJustifyEnum justify = quolTextJustifyLeft;
    IPointPtr location;
    label->get_Text(&text);
    label->get_Height(&height);
    label->get_Justify(&justify);
    label->get_Location(&location);
    label->get_Angle(&angle);
    // Without a transformation the height is taken as points unchanged.
    double points = height;
    if (transformation) transformation->ToPoints(height, &points);

    // The device context is used for level text on a screen. Turned labels and high resolutions go
    // through the text symbol, as does everything without a transformation, which is needed to
    // find the pixel position.
    const bool throughGdi = m_bUseGDI == VARIANT_TRUE && angle == 0.0 && transformation && !printing;
    if (!throughGdi) {
      m_ipTextSymbol->put_Size(points);
      // The label's angle is in radians and the symbol's in degrees: pi / 2 becomes 90.
      m_ipTextSymbol->put_Angle(angle * 180 / std::numbers::pi);
      // The cast relies on both enumerations giving the same values to the same alignments.
      m_ipTextSymbol->put_HorizontalAlignment(static_cast<vexoTextHorizontalAlignment>(justify));
      display->SetSymbol(AsSymbol(m_ipTextSymbol));
      display->DrawText(location, text);
      continue;
    }
    // The size must be set before the font is fetched, so that the font handle has the height of
    // this label.
    m_ipTextSymbol->put_Size(points);
    CComPtr<IFontDisp> fontDisp;
    m_ipTextSymbol->get_Font(&fontDisp);
    CComQIPtr<IFont> font(fontDisp);
    if (!font) return E_FAIL;
    HFONT fontHandle = 0;
    font->get_hFont(&fontHandle);
    IColorPtr colour;
    m_ipTextSymbol->get_Color(&colour);
    LONG rgb = 0;
    if (colour) colour->get_RGB(&rgb);
    SetBkMode(dc, TRANSPARENT);
    // The background mode is transparent, so this colour is not painted behind the letters.
    SetBkColor(dc, kGdiBackColour);
    SetTextColor(dc, static_cast<COLORREF>(rgb));
    fonts.Select(fontHandle);
    UINT alignment = 0;
    if (GdiAlignment(justify, &alignment)) SetTextAlign(dc, alignment);
    LONG x = 0, y = 0;
    if (location) transformation->FromMapPoint(location, &x, &y);
    TextOutW(dc, x, y, text, static_cast<int>(text.Length()));
  }
  return S_OK;
}

// Draws a stem down from the anchor point and, from its lower end, an arrow in the direction of
// the event. Lengths scale with m_dSize. A geometry that is not a point, or is empty, has no
// anchor and gets no indicator.
void TacticalGraphic::DrawDirectionIndicator(IDisplay* Display) {
  if (m_bDrawDirection != VARIANT_TRUE) return;
  IPointPtr anchor(m_ipGeometry.p);
  if (!anchor) return;
  VARIANT_BOOL empty = VARIANT_TRUE;
  anchor->get_IsEmpty(&empty);
  if (empty) return;
  double x = 0, y = 0;
  anchor->QueryCoords(&x, &y);
  const DirectionFigure figure = DirectionFigure::OfEvent();
  // When there is a location text, the start moves down by a share of the text size to leave room
  // for it.
  const double startY = m_sLocation.Length() > 0 ? y - DirectionFigure::kEventDropBelowLocation * m_dTextSize : y;
  IPointPtr start = NewHostObject<IPoint>(CLSID_Point).p;
  start->PutCoords(x, startY);
  IPointPtr stemEnd = NewHostObject<IPoint>(CLSID_Point).p;
  stemEnd->PutCoords(x, startY - figure.staff * m_dSize);
  // Turning about the start keeps the stem's length and its upper end. The arrow's direction is
  // worked out separately and does not turn with it.
  if (m_dAngle != 0.0) ITransform2DPtr(stemEnd)->Rotate(start, m_dAngle);

  // Changes a bearing, clockwise from north, into an angle counted anticlockwise from east. 0
  // gives 450 % 360 = 90, which is up, and 90 gives 0, which is right. Starting from 450 instead
  // of 90 keeps bearings up to 360 from going negative. The fraction is cut off: 22.5 gives 427
  // and then 67.
  const int a = static_cast<int>(450 - m_dDirection) % 360;
  IPointPtr tip = NewHostObject<IPoint>(CLSID_Point).p;
  IConstructPointPtr(tip)->ConstructAngleDistance(stemEnd, a * kDegreesToRadians, figure.arrow * m_dSize);
  ILinePtr head = NewHostObject<ILine>(CLSID_Line).p;
  // The line runs from the tip back to the stem, so the two barbs are laid off from the tip, one
  // to each side.
  head->PutCoords(tip, stemEnd);
  IPointPtr barbLeft = NewHostObject<IPoint>(CLSID_Point).p;
  IConstructPointPtr(barbLeft)->ConstructDeflection(head, figure.barb * m_dSize, DirectionFigure::kBarbRadians);
  IPointPtr barbRight = NewHostObject<IPoint>(CLSID_Point).p;
  IConstructPointPtr(barbRight)->ConstructDeflection(head, figure.barb * m_dSize, -DirectionFigure::kBarbRadians);

  IGeometryCollectionPtr arrow = NewHostObject<IGeometryCollection>(CLSID_Polyline).p;
  // Two separate paths, one along stem and arrow and one across the tip, so that no line is drawn
  // from the end of the first to a barb.
  for (std::initializer_list<IPoint*> vertices : {std::initializer_list<IPoint*>{start, stemEnd, tip},
                                                  std::initializer_list<IPoint*>{barbLeft, tip, barbRight}}) {
    IPointCollectionPtr path = NewHostObject<IPointCollection>(CLSID_Path).p;
    for (IPoint* vertex : vertices) path->AddPoint(vertex);
    arrow->AddGeometry(IGeometryPtr(path));
  }
  Display->SetSymbol(AsSymbol(m_ipDirectionLine));
  Display->DrawPolyline(IGeometryPtr(arrow));
}

// With a symbol, the box round the whole graphic is drawn in it; with a colour alone, the parts
// are drawn again in that colour. If both are given the symbol wins and the colour is not used.
STDMETHODIMP TacticalGraphic::Highlight(IDisplay* display, IColor* color, ISymbol* symbol) {
  if (!symbol && !color) return E_INVALIDARG;
  if (!display) return E_POINTER;
  return platform::ComInvoke([&] {
    if (!m_ipGeometryBag) return E_POINTER;
    if (symbol) {
      // A box can only be drawn with a fill, so a symbol of another kind draws nothing and still
      // succeeds.
      if (!IFillSymbolPtr(symbol)) return S_OK;
      IEnvelopePtr box;
      m_ipGeometryBag->get_Envelope(&box);
      VARIANT_BOOL empty = VARIANT_TRUE;
      if (box) box->get_IsEmpty(&empty);
      if (empty) return S_OK;
      display->SetSymbol(symbol);
      display->DrawRectangle(box);
      return S_OK;
    }
    IGeometryCollectionPtr parts(m_ipGeometryBag.p);
    if (!parts || !m_ipSymbols) return E_POINTER;
    LONG count = 0, symbolCount = 0;
    parts->get_GeometryCount(&count);
    m_ipSymbols->get_Count(&symbolCount);
    for (LONG i = 0; i < count && i < symbolCount; ++i) {
      IGeometryPtr part;
      parts->get_Geometry(i, &part);
      CComPtr<IUnknown> own;
      m_ipSymbols->get_Element(i, &own);
      // The colour goes onto a copy, because the graphic's own symbol would otherwise stay
      // highlighted in later draws.
      CComPtr<IUnknown> copy = GetClonedPtrFnc(own);
      if (!copy) return E_POINTER;
      if (ILineSymbolPtr line{copy.p}) {
        line->put_Color(color);
        display->SetSymbol(AsSymbol(copy));
        display->DrawPolyline(part);
      } else if (IFillSymbolPtr fill{copy.p}) {
        fill->put_Color(color);
        ILineSymbolPtr outline;
        fill->get_Outline(&outline);
        if (outline) {
          outline->put_Color(color);
          // The outline is put back after colouring, which works whether get_Outline handed out
          // the fill's own outline or a copy.
          fill->put_Outline(outline);
        }
        display->SetSymbol(AsSymbol(copy));
        if (IEnvelopePtr envelope{part})
          display->DrawRectangle(envelope);
        else
          display->DrawPolygon(part);
      } else if (IMarkerSymbolPtr marker{copy.p}) {
        marker->put_Color(color);
        display->SetSymbol(AsSymbol(copy));
        display->DrawPoint(part);
      }
    }
    return S_OK;
  });
}
