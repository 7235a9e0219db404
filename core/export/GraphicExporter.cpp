/*
 * Collects cached graphics in a host set and draws them together into one image file. ExportToFile
 * passes its arguments to Export, which picks the exporter by file name, unites the graphics'
 * bounds, derives the pixel size from them and sets up a private display of its own. The caller's
 * display serves only for measuring and refreshing; the drawing goes to the device context that
 * the exporter opens. Each step that can refuse comes before StartExporting, so a refused export
 * has drawn nothing.
 */
#include "core/export/GraphicExporter.h"

#include <cmath>
#include <vector>

#include "core/export/ImageExporterChoice.h"
#include "core/records/RecordAccessors.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComError.h"

namespace {

constexpr wchar_t kProgId[] = L"vexoMarvenn.GraphicExporter";
// The largest pixel size that fits a device frame.
constexpr double kMaxPixels = 2147483647.0;

IEnvelopePtr NewEnvelope() { return IEnvelopePtr(CLSID_Envelope); }

// The flag starts as true so that a host call that fails without writing counts as empty bounds.
bool IsEmpty(IEnvelope* envelope) {
  VARIANT_BOOL empty = VARIANT_TRUE;
  envelope->get_IsEmpty(&empty);
  return empty != VARIANT_FALSE;
}

}  // namespace

// The other methods use m_ipGraphicSet without a null check, so an object without its set must not
// come into use.
HRESULT GraphicExporter::FinalConstruct() {
  return platform::ComInvoke([&] {
    ISetPtr set(CLSID_Set);
    m_ipGraphicSet = set.GetInterfacePtr();
    return S_OK;
  });
}

// The check covers a set that was never made.
void GraphicExporter::FinalRelease() {
  if (m_ipGraphicSet) m_ipGraphicSet->RemoveAll();
  m_ipGraphicSet.Release();
}

STDMETHODIMP GraphicExporter::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  return m_ipGraphicSet->get_Count(count);
}

STDMETHODIMP GraphicExporter::Add(IExportGraphic* graphic) {
  if (!graphic)
    return platform::ReportError(CLSID_GraphicExporter, IID_IGraphicExporter, E_POINTER, L"No graphic to add.");
  CComQIPtr<ICachedGraphic> cached(graphic);
  if (!cached)
    return platform::ReportError(CLSID_GraphicExporter, IID_IGraphicExporter, E_INVALIDARG,
                                 L"Only cached graphics can be exported together.");
  // COM promises one IUnknown pointer per object, whichever interface it is asked through. Storing
  // that pointer lets the set recognise a graphic that is added a second time.
  CComPtr<IUnknown> identity;
  graphic->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  return m_ipGraphicSet->Add(identity);
}

STDMETHODIMP GraphicExporter::RemoveAll() { return m_ipGraphicSet->RemoveAll(); }

STDMETHODIMP GraphicExporter::ExportToFile(IDisplay* display, BSTR fileName, IEnvelope* /*extent*/,
                                           LONG symbolHeightInPixels, LONG imageHeight, LONG imageWidth,
                                           double scaleBy, double resolution, VARIANT_BOOL outputWorldFile,
                                           VARIANT_BOOL* succeeded) {
  // The flag is cleared before any work, so it still reads false when Export is left by an
  // exception.
  if (!succeeded) return E_POINTER;
  *succeeded = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    if (Export(display, fileName, symbolHeightInPixels, imageHeight, imageWidth, scaleBy, resolution,
               outputWorldFile))
      *succeeded = VARIANT_TRUE;
    return S_OK;
  });
}

bool GraphicExporter::Export(IDisplay* display, BSTR fileName, LONG symbolHeightInPixels, LONG imageHeight,
                             LONG imageWidth, double scaleBy, double resolution, VARIANT_BOOL outputWorldFile) {
  IExportPtr exporter(ImageExporterFor(fileName).p);
  if (!exporter) return false;

  // The items in the set's order, each a cached graphic.
  std::vector<ICachedGraphicPtr> items;
  m_ipGraphicSet->Reset();
  CComPtr<IUnknown> member;
  // The set signals its end with a success code other than S_OK, so the test is for S_OK itself.
  // The member is released in each round because Next writes a new reference into the same
  // pointer.
  while (m_ipGraphicSet->Next(&member) == S_OK) {
    ICachedGraphicPtr item(member.p);
    member.Release();
    // One item that is no cached graphic refuses the whole export; the image never silently lacks
    // a graphic.
    if (!item) return false;
    items.push_back(item);
  }
  if (items.empty()) return false;

  IEnvelopePtr combined = NewEnvelope();
  combined->SetEmpty();
  for (ICachedGraphicPtr& item : items) {
    IEnvelopePtr bounds = NewEnvelope();
    IEnvelope* target = bounds;
    item->QueryBounds(display, &target);
    // A graphic may have no bounds until it has been built for this display, so it gets one
    // Refresh and a second query before the export is refused.
    if (IsEmpty(bounds)) {
      item->Refresh(display);
      item->QueryBounds(display, &target);
      if (IsEmpty(bounds)) return false;
    }
    combined->Union(bounds);
  }

  double width = 0, height = 0;
  combined->get_Width(&width);
  combined->get_Height(&height);
  // Graphics without height cannot be brought to a symbol height.
  if (!(height > 0) || symbolHeightInPixels <= 0) return false;
  // Bounds 300 wide and 200 high with a symbol height of 100 give a ratio of 0.5 and an image of
  // 150 by 100 pixels.
  const double ratio = symbolHeightInPixels / height;
  const double pixelWidth = ratio * width;
  const double pixelHeight = ratio * height;
  // Negated so that a NaN or infinite size is refused too; the casts to LONG below are defined
  // only for values that fit.
  if (!(pixelWidth <= kMaxPixels) || !(pixelHeight <= kMaxPixels)) return false;

  IDisplayPtr privateDisplay(CLSID_SimpleDisplay);
  CComPtr<IDisplayTransformation> transformation;
  platform::ThrowIfFailed(privateDisplay->get_DisplayTransformation(&transformation));
  IDisplayTransformationPtr mapping(transformation.p);

  IEnvelopePtr pixelBounds = NewEnvelope();
  pixelBounds->PutCoords(0, 0, pixelWidth, pixelHeight);

  // Done after the pixel size is fixed: a scaleBy of 2 shows twice the width and height of map in
  // the same pixels, so the graphics come out at half size.
  if (scaleBy > 0) combined->Expand(scaleBy, scaleBy, VARIANT_TRUE);
  mapping->put_VisibleBounds(combined);
  // The fields run left, top, right, bottom, so the top edge holds the height and the bottom edge
  // 0. The casts drop fractions: 150.7 becomes 150.
  tagRECT frame{0, static_cast<LONG>(pixelHeight), static_cast<LONG>(pixelWidth), 0};
  mapping->put_DeviceFrame(&frame);

  CComBSTR name(fileName);
  exporter->put_ExportFileName(name);
  exporter->put_PixelBounds(pixelBounds);
  if (resolution > 0) exporter->put_Resolution(resolution);
  if (IExportImagePtr image = exporter; image && imageHeight > 0 && imageWidth > 0) {
    image->put_Height(imageHeight);
    image->put_Width(imageWidth);
  }
  // Not every exporter has this interface, and the pointer is then null. The extent is the
  // expanded one, matching the area that is drawn.
  if (IWorldFileSettingsPtr world = exporter) {
    world->put_MapExtent(combined);
    world->put_OutputWorldFile(outputWorldFile);
  }

  // Starts with the failure value, so a StartExporting that reports success without giving a
  // device context is still taken as failed.
  OLE_HANDLE dc = static_cast<OLE_HANDLE>(VEXO_E_EXPORT_FAILED);
  HRESULT hr = exporter->StartExporting(&dc);
  if (FAILED(hr) || dc == static_cast<OLE_HANDLE>(VEXO_E_EXPORT_FAILED)) return false;

  privateDisplay->StartDrawing(dc, 0);
  for (ICachedGraphicPtr& item : items) item->Draw(privateDisplay, nullptr);
  privateDisplay->FinishDrawing();
  // The result is kept before Cleanup, since it alone decides whether the file counts as written.
  hr = exporter->FinishExporting();
  exporter->Cleanup();
  // A file that could not be written is no success.
  return SUCCEEDED(hr);
}

STDMETHODIMP GraphicExporter::GetCLSID(CLSID* clsid) { return records::GetClassId(CLSID_GraphicExporter, clsid); }

STDMETHODIMP GraphicExporter::GetProgID(BSTR* progId) { return records::GetProgId(kProgId, progId); }
