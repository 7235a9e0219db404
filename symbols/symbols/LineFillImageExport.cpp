// The line and fill symbols drawn with a geometry into an image: a copy of the geometry is centred on the
// image and fitted to it, so the caller's geometry keeps its place and size.
#include <algorithm>
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "platform/gdi/Gdi.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/LineFillBase.h"
#include "symbols/symbols/SymbolImageExport.h"

namespace {

constexpr const wchar_t* kLineFillImageSymbolIdLabel = L"Symbol_ID";

// The labels that show in the graphic: all of the set but the identifier.
LONG ShownLabelCount(IPropertySetPtr labels) {
  // Null names count as shown, and the identifier is matched by exact case. A set holding
  // Symbol_ID and two other labels gives 2; one holding Symbol_ID alone gives 0, which RenderImage
  // treats as unlabelled.
  CComVariant names, values;
  platform::ThrowIfFailed(labels->GetAllProperties(&names, &values));
  if (!(names.vt & VT_ARRAY) || !names.parray) return 0;
  // These starting bounds make an empty range, so the loop does not run if the bounds cannot be
  // read.
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(names.parray, 1, &lower);
  SafeArrayGetUBound(names.parray, 1, &upper);
  LONG shown = 0;
  for (LONG i = lower; i <= upper; ++i) {
    BSTR name = nullptr;
    // SafeArrayGetElement hands back a copy of the string, which is why each pass frees it.
    SafeArrayGetElement(names.parray, &i, &name);
    if (!name || std::wstring_view(name, SysStringLen(name)) != kLineFillImageSymbolIdLabel) ++shown;
    SysFreeString(name);
  }
  return shown;
}

// Runs the action when it goes, however the drawing ends.
template <class Action>
class LineFillImageRestore {
 public:
  explicit LineFillImageRestore(Action action) : m_action(std::move(action)) {}
  ~LineFillImageRestore() { m_action(); }
  // Copying is barred because a second object would run the action a second time.
  LineFillImageRestore(const LineFillImageRestore&) = delete;
  LineFillImageRestore& operator=(const LineFillImageRestore&) = delete;

 private:
  Action m_action;
};

// A box from (10, 0) to (30, 10) gives the centre (20, 5), width 20 and height 10.
void CentreOf(IEnvelopePtr box, double& x, double& y, double& width, double& height) {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  platform::ThrowIfFailed(box->QueryCoords(&xMin, &yMin, &xMax, &yMax));
  x = (xMin + xMax) / 2;
  y = (yMin + yMax) / 2;
  width = xMax - xMin;
  height = yMax - yMin;
}

}  // namespace

HRESULT LineFillBase::ExportImageFile(IGeometry* geometry, BSTR fileName, LONG width, LONG height,
                                      double labelledShrink, bool asPolygon) {
  if (width <= 0 || height <= 0 || !geometry || !fileName) return E_INVALIDARG;
  IExportPtr exporter;
  HRESULT hr = ChooseImageExporter(fileName, exporter);
  if (FAILED(hr)) return hr;
  // The null bitmap tells RenderImage to paint no background and to ask for no handle at the end.
  return RenderImage(exporter, geometry, width, height, nullptr, labelledShrink, asPolygon);
}

HRESULT LineFillBase::ExportBitmapHandle(IGeometry* geometry, LONG width, LONG height, OLE_HANDLE* bitmap,
                                         double labelledShrink, bool asPolygon) {
  if (!bitmap) return E_POINTER;
  *bitmap = 0;
  if (width <= 0 || height <= 0 || !geometry) return E_INVALIDARG;
  return platform::ComInvoke([&] {
    IExportPtr exporter;
    HRESULT hr = exporter.CreateInstance(CLSID_ExportBMP);
    if (FAILED(hr)) return hr;
    return RenderImage(exporter, geometry, width, height, bitmap, labelledShrink, asPolygon);
  });
}

HRESULT LineFillBase::RenderImage(IExportPtr exporter, IGeometry* geometry, LONG width, LONG height,
                                  OLE_HANDLE* bitmap, double labelledShrink, bool asPolygon) {
  return platform::ComInvoke([&] {
    const double resolution = SymbolExportResolution();
    platform::ThrowIfFailed(exporter->put_Resolution(resolution));
    if (IDisplayPtr shared = HelperBot::GetSimpleDisplay()) {
      IDisplayTransformation* rawShared = nullptr;
      shared->get_DisplayTransformation(&rawShared);
      IDisplayTransformationPtr sharedTransformation(rawShared, false);
      if (sharedTransformation) {
        HDC screen = GetDC(0);
        IPolygonPtr unused(CLSID_Polygon);
        QueryBoundary(static_cast<OLE_HANDLE>(screen), sharedTransformation, geometry, unused);
        ReleaseDC(0, screen);
      }
    }

    HDC dc = 0;
    HRESULT hr = StartSymbolExport(exporter, width, height, &dc);
    if (FAILED(hr)) {
      exporter->Cleanup();
      return hr;
    }
    {
      // The display lives in a block of its own, so this reference to it is gone before
      // FinishExporting runs.
      IDisplayPtr display = NewExportDisplay(width, height, resolution);
      platform::ThrowIfFailed(display->StartDrawing(static_cast<OLE_HANDLE>(dc), 0));
      if (bitmap) {
        HBRUSH brush = CreateSolidBrush(RGB(254, 254, 254));
        // FillRect leaves out the right and bottom edges, so with height + 1 the rows 0 to height
        // are painted.
        RECT all{0, 0, width, height + 1};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
      }
      double xd = width / 2.0, yd = height / 2.0, wd = width, hd = height;
      // Move and Scale change a geometry in place, hence the copy.
      IGeometryPtr copy(HelperBot::CloneIt(IClonePtr(geometry)));
      if (!copy) return E_POINTER;
      IEnvelope* rawBox = nullptr;
      platform::ThrowIfFailed(copy->get_Envelope(&rawBox));
      double xg = 0, yg = 0, wg = 0, hg = 0;
      CentreOf(IEnvelopePtr(rawBox, false), xg, yg, wg, hg);
      ITransform2DPtr moving(copy);
      // With the box centre at (20, 5) and an image of 200 by 100, the copy moves by (80, 45) to
      // the image centre (100, 50).
      platform::ThrowIfFailed(moving->Move(xd - xg, yd - yg));
      // A geometry without extent cannot be fitted: it is drawn centred at its own size.
      const double longest = std::max(wg, hg);
      // The longer side of the geometry is matched to the longer side of the image, whichever axes
      // they lie on: 20 by 10 in an image of 200 by 100 gives 200 / 20 = 10. The finite test also
      // keeps NaN extents out of the division.
      double factor = longest > 0 && std::isfinite(longest) ? std::max(wd, hd) / longest : 1.0;
      {
        const double graphicSize = m_GraphicSize, textSize = m_TextSize;
        const bool labelled = m_TextLabels && ShownLabelCount(m_TextLabels) > 0;
        // Set up before the sizes change, so they are put back even if a later step throws. It
        // runs at the end of this block, once the drawing calls have returned.
        LineFillImageRestore restore([&] {
          if (!labelled) return;
          PutGraphicSize(graphicSize);
          put_TextSize(textSize);
        });
        if (labelled) {
          // The shrunk factor serves the geometry and both sizes alike: 10 with a shrink of 0.5625
          // becomes 5.625, and a graphic size of 2 is drawn as 11.25. Without labels only the
          // geometry is scaled and the symbol keeps its sizes.
          factor *= labelledShrink;
          PutGraphicSize(graphicSize * factor);
          put_TextSize(textSize * factor);
        }
        IPointPtr centre(CLSID_Point);
        platform::ThrowIfFailed(centre->PutCoords(xd, yd));
        // Scaling about the image centre keeps the copy centred, which relies on the Move having
        // come first.
        platform::ThrowIfFailed(moving->Scale(centre, factor, factor));
        hr = display->SetSymbol(static_cast<ISymbol*>(this));
        if (SUCCEEDED(hr)) hr = asPolygon ? display->DrawPolygon(copy) : display->DrawPolyline(copy);
      }
      // A failed SetSymbol or draw call is only kept in hr, so StartDrawing still gets its
      // matching FinishDrawing before hr is looked at.
      display->FinishDrawing();
    }
    if (SUCCEEDED(hr)) hr = exporter->FinishExporting();
    if (SUCCEEDED(hr) && bitmap) {
      // The handle is asked for after the export has finished and before Cleanup; keep that order.
      IExportBMPPtr bmp(exporter);
      hr = bmp ? bmp->get_Bitmap(bitmap) : E_NOINTERFACE;
    }
    exporter->Cleanup();
    return hr;
  });
}
