// The marker symbol's exchange with cached graphics of quolcore2 and its export to image files and bitmaps.
#include <cmath>
#include <numbers>

#include "host/display/HostDisplay.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/gdi/Gdi.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/QuolMarkerSymbol.h"
#include "symbols/symbols/SymbolImageExport.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace {

// Converts the marker symbol to and from a cached graphic, and renders it to an image file or a
// bitmap handle. FromCachedGraphic reads a graphic's values into this symbol through its setters;
// ToCachedGraphic goes the other way through MakeCurrentCachedGraphic. ToImageFile and
// ToBitmapHandle choose an exporter and share RenderImage, which measures the outline, settles the
// pixel size, draws the symbol in the middle and finishes the export. A drawing at a requested
// size changes the symbol's own size and text size for its duration, so they must be put back
// before control returns to the caller.
constexpr double kMarkerImageMargin = 1.5;
// Compared with the size before enlarging, and inclusive: a symbol of size 16 is drawn with the
// label switch set, one of 17 is not.
constexpr double kMarkerImageSmallSize = 16.0;

// The drawn symbol's size, text size and label switch, given back however the drawing ends.
class MarkerImageSizes {
 public:
  // Holds plain pointers and a reference without counting them, so the symbol must outlive this
  // object.
  MarkerImageSizes(IMarkerSymbol* marker, IQuolSymbol* symbol, bool& hideLabels)
      : m_marker(marker), m_symbol(symbol), m_hideLabels(hideLabels) {
    marker->get_Size(&m_size);
    symbol->get_TextSize(&m_textSize);
  }
  // Writes both sizes back even when Enlarge was not called, and leaves the label switch false
  // whatever it was before.
  ~MarkerImageSizes() {
    m_marker->put_Size(m_size);
    m_symbol->put_TextSize(m_textSize);
    m_hideLabels = false;
  }
  MarkerImageSizes(const MarkerImageSizes&) = delete;
  MarkerImageSizes& operator=(const MarkerImageSizes&) = delete;

  // Scales the sizes kept by the constructor, not the current ones, so a second call does not
  // build on the first. Results are rounded up: with a factor of 2.5, size 20 becomes 50 and text
  // size 7 becomes 18. A text size of 0 or less is left alone.
  void Enlarge(double factor) {
    if (m_size <= kMarkerImageSmallSize) m_hideLabels = true;
    m_marker->put_Size(std::ceil(m_size * factor));
    if (m_textSize > 0) m_symbol->put_TextSize(std::ceil(m_textSize * factor));
  }

 private:
  IMarkerSymbol* m_marker;
  IQuolSymbol* m_symbol;
  bool& m_hideLabels;
  double m_size = 0;
  double m_textSize = 0;
};

}  // namespace

STDMETHODIMP QuolMarkerSymbol::FromCachedGraphic(IUnknown* graphic) {
  return platform::ComInvoke([&] {
    ICachedGraphicPtr cached(graphic);
    if (!cached) return E_POINTER;
    double angle = 0;
    platform::ThrowIfFailed(cached->get_Angle(&angle));
    // The graphic keeps its angle in radians and the symbol in degrees: pi / 2 becomes 90.
    // MakeCurrentFECachedGraphic and RotateTG do the reverse.
    put_Angle(angle * 180.0 / std::numbers::pi);
    double size = 0;
    platform::ThrowIfFailed(cached->get_Size(&size));
    // Without a display transformation there is nothing to convert map units with, and the symbol
    // keeps the size it had.
    if (m_DT) {
      double points = 0;
      platform::ThrowIfFailed(m_DT->ToPoints(size, &points));
      put_Size(points);
    }
    IFEGraphicPtr force(cached);
    if (!force) return E_POINTER;
    CComBSTR symbolId, uid;
    platform::ThrowIfFailed(force->get_SymbolID(&symbolId));
    platform::ThrowIfFailed(force->get_UID(&uid));
    put_SymbolID(symbolId);
    put_UID(uid);

    ILabeledGraphicPtr labelled(cached);
    if (!labelled) return E_POINTER;
    ISet* rawTexts = nullptr;
    platform::ThrowIfFailed(labelled->get_AttributeText(&rawTexts));
    // The false argument takes over the reference the getter already handed out; adding another
    // one would leak the set.
    ISetPtr texts(rawTexts, false);
    if (!texts) return E_POINTER;
    platform::ThrowIfFailed(texts->Reset());
    IUnknown* rawFirst = nullptr;
    texts->Next(&rawFirst);
    ComSmartPtr<IUnknown> first(rawFirst, false);
    // The marker's size stands in for the text height when the set is empty or its first item is
    // not an attribute text.
    double textHeight = size;
    if (IAttributeTextPtr text = first) text->get_Height(&textHeight);
    if (m_DT) {
      double points = 0;
      platform::ThrowIfFailed(m_DT->ToPoints(textHeight, &points));
      put_TextSize(points);
    }

    IFEGraphicStyle* rawStyle = nullptr;
    platform::ThrowIfFailed(force->get_Style(&rawStyle));
    IFEGraphicStylePtr style(rawStyle, false);
    if (style) {
      // These starting values survive a getter that fails, so an unreadable option counts as
      // filled and framed.
      quolStyleFillEnum fill = quolStyleFillSolid;
      quolStyleFrameEnum frame = quolStyleFrameOn;
      style->get_FillOption(&fill);
      style->get_FrameOption(&frame);
      put_ShowFill(fill == quolStyleFillSolid ? VARIANT_TRUE : VARIANT_FALSE);
      put_ShowFrame(frame == quolStyleFrameOn ? VARIANT_TRUE : VARIANT_FALSE);
    }
    IForceElement* rawElement = nullptr;
    platform::ThrowIfFailed(force->get_ForceElement(&rawElement));
    IForceElementPtr element(rawElement, false);
    // A graphic without an element or a property set leaves the symbol's labels as they are.
    if (element) {
      IPropertySet* rawSet = nullptr;
      platform::ThrowIfFailed(element->get_PropertySet(&rawSet));
      IPropertySetPtr labels(rawSet, false);
      if (labels) platform::ThrowIfFailed(put_TextLabels(labels));
    }
    IFEGraphicFactory* rawFactory = nullptr;
    platform::ThrowIfFailed(force->get_FEGraphicFactory(&rawFactory));
    IFactoryToolingPtr tooling(IFEGraphicFactoryPtr(rawFactory, false));
    if (tooling) {
      quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
      tooling->get_SymbologyStandard(&standard);
      put_Style(standard == quolSymbologyStandard2525B ? quolSS2525B : quolSSAPP6A);
    }
    return S_OK;
  });
}

STDMETHODIMP QuolMarkerSymbol::ToCachedGraphic(IGeometry* geometry, IUnknown** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  return platform::ComInvoke([&] {
    // A geometry that is not a point gives a null pointer here and ends the call with E_POINTER.
    IPointPtr point(geometry);
    if (!point) return E_POINTER;
    ICachedGraphicPtr made = MakeCurrentCachedGraphic(point);
    if (made) made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(graphic));
    return S_OK;
  });
}

STDMETHODIMP QuolMarkerSymbol::ToImageFile(IGeometry*, BSTR fileName, LONG width, LONG height) {
  IExportPtr exporter;
  HRESULT hr = ChooseImageExporter(fileName, exporter);
  if (FAILED(hr)) return hr;
  return RenderImage(exporter, width, height, nullptr);
}

STDMETHODIMP QuolMarkerSymbol::ToBitmapHandle(IGeometry*, LONG width, LONG height, OLE_HANDLE* bitmap) {
  // The handle is zeroed before any work, so a caller finds 0 when the exporter cannot be created.
  if (!bitmap) return E_POINTER;
  *bitmap = 0;
  return platform::ComInvoke([&] {
    IExportPtr exporter;
    HRESULT hr = exporter.CreateInstance(CLSID_ExportBMP);
    if (FAILED(hr)) return hr;
    return RenderImage(exporter, width, height, bitmap);
  });
}

HRESULT QuolMarkerSymbol::RenderImage(IExportPtr exporter, LONG width, LONG height, OLE_HANDLE* bitmap) {
  if (width < 0 || height < 0) return E_INVALIDARG;
  return platform::ComInvoke([&] {
    const double resolution = SymbolExportResolution();
    platform::ThrowIfFailed(exporter->put_Resolution(resolution));

    // Measured on the shared display's transformation at (0, 0).
    IDisplayPtr shared = HelperBot::GetSimpleDisplay();
    if (!shared) return E_POINTER;
    IDisplayTransformation* rawShared = nullptr;
    platform::ThrowIfFailed(shared->get_DisplayTransformation(&rawShared));
    IDisplayTransformationPtr sharedTransformation(rawShared, false);
    if (!sharedTransformation) return E_POINTER;
    // The memory DC serves the measuring alone and is deleted before the result of QueryBoundary
    // is looked at, so a failed measurement does not leave it behind.
    HDC measuring = CreateCompatibleDC(0);
    IPointPtr origin(CLSID_Point);
    origin->PutCoords(0, 0);
    IPolygonPtr outline(CLSID_Polygon);
    HRESULT hr = QueryBoundary(static_cast<OLE_HANDLE>(measuring), sharedTransformation, origin, outline);
    DeleteDC(measuring);
    if (FAILED(hr)) return hr;
    IEnvelope* rawBox = nullptr;
    platform::ThrowIfFailed(outline->get_Envelope(&rawBox));
    IEnvelopePtr box(rawBox, false);
    double mapWidth = 0, mapHeight = 0, pointsWide = 0, pointsHigh = 0;
    box->get_Width(&mapWidth);
    box->get_Height(&mapHeight);
    sharedTransformation->ToPoints(mapWidth, &pointsWide);
    sharedTransformation->ToPoints(mapHeight, &pointsHigh);
    // Map units go to points, points to pixels at 72 points an inch, and then the margin is added:
    // 48 points at a resolution of 96 give 48 / 72 * 96 * 1.5 = 96 pixels.
    const double measuredWidth = pointsWide / 72.0 * resolution * kMarkerImageMargin;
    const double measuredHeight = pointsHigh / 72.0 * resolution * kMarkerImageMargin;

    // One zero is enough to take both dimensions from the measurement, so 200 by 0 does not keep
    // the 200.
    const bool automatic = width == 0 || height == 0;
    const LONG imageWidth = automatic ? static_cast<LONG>(std::lround(measuredWidth)) : width;
    const LONG imageHeight = automatic ? static_cast<LONG>(std::lround(measuredHeight)) : height;
    // Catches an outline so small that its measured size rounds to 0 pixels.
    if (imageWidth <= 0 || imageHeight <= 0) return E_FAIL;

    HDC dc = 0;
    hr = StartSymbolExport(exporter, imageWidth, imageHeight, &dc);
    if (FAILED(hr)) {
      exporter->Cleanup();
      return hr;
    }
    {
      IDisplayPtr display = NewExportDisplay(imageWidth, imageHeight, resolution);
      platform::ThrowIfFailed(display->StartDrawing(static_cast<OLE_HANDLE>(dc), 0));
      // A bitmap gets its background before the symbol is drawn, since filling later would cover
      // the drawing. An image file is not filled here.
      if (bitmap) {
        HBRUSH brush = CreateSolidBrush(m_Transparent);
        RECT all{0, 0, imageWidth, imageHeight + 1};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
      }
      IPointPtr centre(CLSID_Point);
      centre->PutCoords(imageWidth / 2.0, imageHeight / 2.0);
      {
        MarkerImageSizes sizes(static_cast<IPictureMarkerSymbol*>(this), static_cast<IQuolSymbol*>(this),
                               m_HideLabelsForImage);
        // The factor comes from the width alone and already allows for the margin: 192 pixels
        // asked for against 96 measured doubles the symbol's size.
        if (!automatic && measuredWidth > 0) sizes.Enlarge(width / measuredWidth);
        // A failure is kept in hr instead of returned, so that FinishDrawing and Cleanup below are
        // still reached.
        hr = display->SetSymbol(static_cast<ISymbol*>(this));
        if (SUCCEEDED(hr)) hr = display->DrawPoint(centre);
      }
      display->FinishDrawing();
    }
    // The export is finished after the display has ended its drawing, and the bitmap handle is
    // asked for after that, once the image is complete.
    if (SUCCEEDED(hr)) hr = exporter->FinishExporting();
    if (SUCCEEDED(hr) && bitmap) {
      IExportBMPPtr bmp(exporter);
      hr = bmp ? bmp->get_Bitmap(bitmap) : E_NOINTERFACE;
    }
    exporter->Cleanup();
    return hr;
  });
}
