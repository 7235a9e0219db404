/*
 * Holds an ordered list of layers and one view (extent, pixel size, resolution, rotation,
 * reference scale, coordinate system) and draws the layers through a display that takes on that
 * view. Draw is the shared path: Refresh runs it on the map's own screen bitmap, ExportToFile on
 * an exporter's device context, and DrawView on a view swapped in for one draw. Changes to the
 * layer list are passed on to the Scene hooks, which inform listeners and the globe. The editing
 * methods change features and selections without redrawing; RedrawIfInvalidated later reads the
 * screen display's invalidation count to decide whether a Refresh is due.
 */
#include "host/carto/HostMap.h"
#include "host/carto/CartoValues.h"

#include <algorithm>
#include <cmath>

#include "host/data/DataInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Registry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "platform/gdi/TopDownDib.h"

namespace hostcarto {

namespace {

// Draw uses these as its outer loop, so one phase is finished for the visible layers before the
// next begins. Their order decides what covers what: the selection phase comes last and lands on
// top.
constexpr vexoDrawPhase kPhases[] = {vexoDPGeography, vexoDPAnnotation, vexoDPSelection};
constexpr COLORREF kBackground = RGB(255, 255, 255);

// COM promises the same pointer for every IUnknown query on one object, while its other interface
// pointers may differ. Layers are stored and compared by this pointer. A null object gives a null
// identity.
CComPtr<IUnknown> IdentityOf(IUnknown* object) {
  CComPtr<IUnknown> identity;
  if (object) object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  return identity;
}

// Carries over the four coordinates and nothing else, so a coordinate system set on the source is
// not in the copy. The out parameter is written only when every step succeeded.
HRESULT CopyEnvelope(IEnvelope* source, IEnvelope** copy) {
  CComPtr<IEnvelope> made;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  HRESULT hr = Make(CLSID_Envelope, &made);
  if (SUCCEEDED(hr)) hr = source->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  if (SUCCEEDED(hr)) hr = made->PutCoords(xMin, yMin, xMax, yMax);
  if (SUCCEEDED(hr)) *copy = made.Detach();
  return hr;
}

// The feature with the object identifier, or a failure that says which one is missing.
HRESULT FeatureOf(IFeatureClass* featureClass, LONG oid, IFeature** feature) {
  if (!featureClass) return E_POINTER;
  HRESULT hr = featureClass->GetFeature(oid, feature);
  if (FAILED(hr)) return HostMap::Error(L"The class holds no feature with that object identifier.", IID_IHostMapEditing, hr);
  return hr;
}

HRESULT SetField(IFeature* feature, BSTR field, const VARIANT& value) {
  LONG index = -1;
  CComPtr<IFields> fields;
  HRESULT hr = feature->get_Fields(&fields);
  if (SUCCEEDED(hr)) hr = fields->FindField(field, &index);
  // An unknown name shows up as a negative index under a success code, so it has to be turned into
  // an error before the index reaches put_Value.
  if (SUCCEEDED(hr) && index < 0)
    return HostMap::Error((L"The feature has no field \"" + std::wstring(field ? field : L"") + L"\".").c_str(),
                          IID_IHostMapEditing, E_INVALIDARG);
  return FAILED(hr) ? hr : feature->put_Value(index, value);
}

// Reads the property set as two parallel arrays, a name and an item at each index, and stops at
// the first failure. A null set changes nothing. Storing is left to the caller, so CreateFeature
// skips Store when one field is refused.
HRESULT SetFields(IFeature* feature, IPropertySet* values) {
  if (!values) return S_OK;
  CComVariant names, items;
  HRESULT hr = values->GetAllProperties(&names, &items);
  if (FAILED(hr) || !(names.vt & VT_ARRAY) || !names.parray) return hr;
  // Safe array bounds are inclusive and need not start at 0. Bounds 0 and 2 give three rounds,
  // while the starting values 0 and -1 give none if the bound calls fail.
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(names.parray, 1, &lower);
  SafeArrayGetUBound(names.parray, 1, &upper);
  for (LONG i = lower; SUCCEEDED(hr) && i <= upper; ++i) {
    CComBSTR name;
    CComVariant value;
    hr = SafeArrayGetElement(names.parray, &i, &name);
    if (SUCCEEDED(hr)) hr = SafeArrayGetElement(items.parray, &i, static_cast<VARIANT*>(&value));
    if (SUCCEEDED(hr)) hr = SetField(feature, name, value);
  }
  return hr;
}

}  // namespace

// A new map shows 0 to 100 on both axes. MakeScreen takes its size from the member defaults, 256
// by 256 pixels.
HRESULT HostMap::FinalConstruct() {
  HRESULT hr = Make(CLSID_Envelope, &m_extent);
  if (SUCCEEDED(hr)) hr = m_extent->PutCoords(0, 0, 100, 100);
  if (SUCCEEDED(hr)) hr = Make(CLSID_ScreenDisplay, &m_screen);
  if (SUCCEEDED(hr)) hr = MakeScreen();
  return hr;
}

// The scene lets go of the globe attachments before the layers are dropped. The screen display
// draws on m_dc, so it is finished and released before FreeScreen deletes that context.
void HostMap::FinalRelease() {
  SceneGone();
  m_pictures.Forget(nullptr);
  m_layers.clear();
  if (m_screen) m_screen->FinishDrawing();
  m_screen.Release();
  FreeScreen();
}

// Builds a bitmap of m_width by m_height, so both must hold the wanted size before the call. The
// new bitmap is made before the old one is freed: on failure the previous screen is still whole,
// which SetPixelSize relies on when it puts the old size back.
HRESULT HostMap::MakeScreen() {
  BITMAPINFO info = platform::gdi::TopDown24BitInfo(m_width, m_height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return Error(L"The map's screen bitmap cannot be made.", IID_IHostMap, E_OUTOFMEMORY);
  FreeScreen();
  m_bitmap = bitmap;
  m_dc = CreateCompatibleDC(0);
  m_previousBitmap = SelectObject(m_dc, m_bitmap);
  HBRUSH brush = CreateSolidBrush(kBackground);
  RECT all{0, 0, m_width, m_height};
  FillRect(m_dc, &all, brush);
  DeleteObject(brush);
  return S_OK;
}

void HostMap::FreeScreen() {
  if (m_dc) {
    // GDI does not delete a bitmap while it is selected into a device context, so the previous one
    // goes back in first. Clearing the handles afterwards makes a second call harmless.
    SelectObject(m_dc, m_previousBitmap);
    DeleteDC(m_dc);
  }
  if (m_bitmap) DeleteObject(m_bitmap);
  m_dc = 0;
  m_bitmap = 0;
  m_previousBitmap = 0;
}

// Gives -1 for a null object as well as for a layer the map does not hold, since the stored
// identities are never null.
LONG HostMap::LayerIndex(IUnknown* layer) const {
  CComPtr<IUnknown> identity = IdentityOf(layer);
  for (size_t i = 0; i < m_layers.size(); ++i)
    if (m_layers[i] == identity) return static_cast<LONG>(i);
  return -1;
}

// --- layers -------------------------------------------------------------------------------------------

STDMETHODIMP HostMap::get_LayerCount(LONG* count) { return Give(static_cast<LONG>(m_layers.size()), count); }

STDMETHODIMP HostMap::get_Layer(LONG index, IUnknown** layer) {
  if (!layer) return E_POINTER;
  *layer = nullptr;
  if (index < 0 || index >= static_cast<LONG>(m_layers.size()))
    return Error(L"There is no layer at that index.", IID_IHostMap, E_INVALIDARG);
  return m_layers[index].CopyTo(layer);
}

STDMETHODIMP HostMap::AddLayer(IUnknown* layer) {
  if (!layer) return E_POINTER;
  CComQIPtr<ILayer> asLayer(layer);
  if (!asLayer) return Error(L"The object is no map layer.", IID_IHostMap, E_INVALIDARG);
  if (LayerIndex(layer) >= 0) return Error(L"The map holds that layer already.", IID_IHostMap, E_INVALIDARG);
  // New layers enter at index 0. Draw walks the list from the back, so index 0 is drawn last in
  // each phase and appears above the others.
  m_layers.insert(m_layers.begin(), IdentityOf(layer));
  asLayer->putref_SpatialReference(m_reference);
  SceneLayerAdded(m_layers.front());
  return S_OK;
}

// The target index counts positions in the finished list. With layers A, B, C, moving A to 2 first
// leaves B, C and then inserts at 2, giving B, C, A. The largest allowed index is thus the end of
// the shortened list, which insert accepts.
STDMETHODIMP HostMap::MoveLayer(IUnknown* layer, LONG toIndex) {
  LONG from = LayerIndex(layer);
  if (from < 0) return Error(L"The map does not hold that layer.", IID_IHostMap, E_INVALIDARG);
  if (toIndex < 0 || toIndex >= static_cast<LONG>(m_layers.size()))
    return Error(L"There is no layer position with that index.", IID_IHostMap, E_INVALIDARG);
  CComPtr<IUnknown> moved = m_layers[from];
  m_layers.erase(m_layers.begin() + from);
  m_layers.insert(m_layers.begin() + toIndex, moved);
  SceneLayerMoved(moved, toIndex);
  return S_OK;
}

STDMETHODIMP HostMap::DeleteLayer(IUnknown* layer) {
  LONG index = LayerIndex(layer);
  if (index < 0) return Error(L"The map does not hold that layer.", IID_IHostMap, E_INVALIDARG);
  // Keeps the layer alive after the erase, because the picture cache and the scene's ItemDeleted
  // event still need it.
  CComPtr<IUnknown> deleted = m_layers[index];
  m_layers.erase(m_layers.begin() + index);
  m_pictures.Forget(deleted);
  SceneLayerDeleted(deleted);
  return S_OK;
}

// The scene is called twice: first to detach the globe while the layers are still listed, then to
// tell listeners once the list is empty.
STDMETHODIMP HostMap::ClearLayers() {
  SceneLayersClearing();
  m_pictures.Forget(nullptr);
  m_layers.clear();
  SceneLayersCleared();
  return S_OK;
}

// --- view ---------------------------------------------------------------------------------------------

STDMETHODIMP HostMap::get_Extent(IEnvelope** extent) {
  if (!extent) return E_POINTER;
  *extent = nullptr;
  // Callers get a copy, so changing the envelope they receive does not shift the map's view.
  return CopyEnvelope(m_extent, extent);
}

// Keeps a copy, so later changes to the caller's envelope have no effect. The locals start as
// empty and zero, which means an envelope whose getters fail is refused like an empty one.
STDMETHODIMP HostMap::put_Extent(IEnvelope* extent) {
  if (!extent) return E_POINTER;
  VARIANT_BOOL empty = VARIANT_TRUE;
  double width = 0, height = 0;
  extent->get_IsEmpty(&empty);
  extent->get_Width(&width);
  extent->get_Height(&height);
  // Written as a negated comparison so that a NaN width or height is refused too; NaN <= 0 would
  // be false and let it through.
  if (empty == VARIANT_TRUE || !(width > 0) || !(height > 0))
    return Error(L"A map extent needs a width and a height.", IID_IHostMap, E_INVALIDARG);
  CComPtr<IEnvelope> copy;
  HRESULT hr = CopyEnvelope(extent, &copy);
  if (SUCCEEDED(hr)) m_extent = copy;
  return hr;
}

STDMETHODIMP HostMap::get_PixelWidth(LONG* width) { return Give(m_width, width); }
STDMETHODIMP HostMap::get_PixelHeight(LONG* height) { return Give(m_height, height); }

// The members change first because MakeScreen reads them, and they are put back if it fails,
// keeping size and bitmap in step. Success replaces the bitmap with a blank one; nothing is drawn
// until the next Refresh.
STDMETHODIMP HostMap::SetPixelSize(LONG width, LONG height) {
  constexpr LONG kMaximumSide = 16384;
  if (width <= 0 || height <= 0 || width > kMaximumSide || height > kMaximumSide)
    return Error(L"A map image is from 1 to 16384 pixels wide and high.", IID_IHostMap, E_INVALIDARG);
  LONG oldWidth = m_width, oldHeight = m_height;
  m_width = width;
  m_height = height;
  HRESULT hr = MakeScreen();
  if (FAILED(hr)) {
    m_width = oldWidth;
    m_height = oldHeight;
  }
  return hr;
}

STDMETHODIMP HostMap::get_Resolution(double* dpi) { return Give(m_dpi, dpi); }

STDMETHODIMP HostMap::put_Resolution(double dpi) {
  // The finite test is needed beside the comparison, as NaN <= 0 is false and infinity is
  // positive.
  if (!std::isfinite(dpi) || dpi <= 0) return Error(L"A resolution is a positive number of dots per inch.", IID_IHostMap, E_INVALIDARG);
  m_dpi = dpi;
  return S_OK;
}

STDMETHODIMP HostMap::get_Rotation(double* degrees) { return Give(m_rotation, degrees); }

// The angle is kept as given, without bringing it into one turn: 370 is read back as 370.
STDMETHODIMP HostMap::put_Rotation(double degrees) {
  if (!std::isfinite(degrees)) return Error(L"A rotation is a number of degrees.", IID_IHostMap, E_INVALIDARG);
  m_rotation = degrees;
  return S_OK;
}

STDMETHODIMP HostMap::get_ReferenceScale(double* scale) { return Give(m_referenceScale, scale); }

STDMETHODIMP HostMap::put_ReferenceScale(double scale) {
  if (!std::isfinite(scale) || scale < 0) return Error(L"A reference scale is 0 or a positive scale.", IID_IHostMap, E_INVALIDARG);
  m_referenceScale = scale;
  return S_OK;
}

// Answers the map's own coordinate system, even while the layers are still left in that of a view;
// LayersReference tells which one they have.
STDMETHODIMP HostMap::get_SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  return m_reference.CopyTo(reference);
}

STDMETHODIMP HostMap::putref_SpatialReference(ISpatialReference* reference) {
  m_reference = reference;
  GiveLayersReference(reference);
  // The layers have just been given the map's system, so the next Draw need not hand it out again.
  m_layersInView = false;
  return S_OK;
}

void HostMap::GiveLayersReference(ISpatialReference* reference) {
  for (const CComPtr<IUnknown>& layer : m_layers)
    if (CComQIPtr<ILayer> asLayer{layer}) asLayer->putref_SpatialReference(reference);
}

// The scale is worked out by the transformation of a throwaway display given the current view, so
// it follows the extent, size and resolution without anything having been drawn.
STDMETHODIMP HostMap::get_MapScale(double* scale) {
  if (!scale) return E_POINTER;
  CComPtr<IDisplay> display;
  CComPtr<IDisplayTransformation> transformation;
  HRESULT hr = Make(CLSID_SimpleDisplay, &display);
  if (SUCCEEDED(hr)) hr = Configure(display);
  if (SUCCEEDED(hr)) hr = display->get_DisplayTransformation(&transformation);
  return FAILED(hr) ? hr : transformation->get_ScaleRatio(scale);
}

HRESULT HostMap::Configure(IDisplay* display) {
  CComPtr<IDisplayTransformation> transformation;
  HRESULT hr = display->get_DisplayTransformation(&transformation);
  if (SUCCEEDED(hr) && !transformation) hr = E_POINTER;
  tagRECT frame{0, 0, m_width, m_height};
  // While DrawView runs with an extent that has its own coordinate system, that system takes the
  // place of the map's. The map's own setting is not touched.
  if (SUCCEEDED(hr)) hr = transformation->putref_SpatialReference(m_viewReference ? m_viewReference : m_reference);
  if (SUCCEEDED(hr)) hr = transformation->put_DeviceFrame(&frame);
  if (SUCCEEDED(hr)) hr = transformation->put_Resolution(m_dpi);
  if (SUCCEEDED(hr)) hr = transformation->put_VisibleBounds(m_extent);
  if (SUCCEEDED(hr)) hr = transformation->put_Bounds(m_extent);
  if (SUCCEEDED(hr)) hr = transformation->put_Rotation(m_rotation);
  if (SUCCEEDED(hr)) hr = transformation->put_ReferenceScale(m_referenceScale);
  return hr;
}

// --- drawing ------------------------------------------------------------------------------------------

STDMETHODIMP HostMap::Draw(IDisplay* display, OLE_HANDLE hDC, ITrackCancel* cancel) {
  if (!display) return E_POINTER;
  // The objects the layers create while they draw look into the registry file once for the whole draw.
  platform::RegistryLookups lookups;
  // An earlier DrawView may have left the layers in another coordinate system. A draw in the map's
  // own system has to give them back the map's before anything is drawn.
  if (!m_viewReference && m_layersInView) {
    GiveLayersReference(m_reference);
    m_layersInView = false;
  }
  HRESULT hr = Configure(display);
  if (SUCCEEDED(hr)) hr = display->StartDrawing(hDC, 0);
  if (FAILED(hr)) return hr;
  // The layers answer their visibility once per draw (a layer may find its globe while answering).
  std::vector<CComPtr<ILayer>> visible;
  // Runs from the last layer to the first, so the visible list is in painting order, bottom layer
  // first.
  for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
    CComQIPtr<ILayer> layer(*it);
    VARIANT_BOOL cached = VARIANT_FALSE, shown = VARIANT_FALSE;
    layer->get_Cached(&cached);
    if (SUCCEEDED(layer->get_Visible(&shown)) && shown == VARIANT_TRUE) visible.push_back(layer);
  }
  HRESULT first = S_OK;
  // A null cancel object, or one whose Continue fails, counts as permission to go on.
  auto stopped = [&] {
    VARIANT_BOOL keepGoing = VARIANT_TRUE;
    return cancel && SUCCEEDED(cancel->Continue(&keepGoing)) && keepGoing == VARIANT_FALSE;
  };
  // The view is read from the display, so this has to come after Configure has set its
  // transformation.
  const LayerPictures::View view = LayerPictures::ViewOf(display);
  m_pictures.StartRound();
  bool cancelled = false;
  // With A above B the calls are B, A for geography, B, A for annotation, then B, A for selection.
  // A failing layer does not stop the others; the first failure is kept for the result. Once
  // cancelled is set, the remaining phases do nothing.
  for (vexoDrawPhase phase : kPhases) {
    for (auto layer = visible.begin(); !cancelled && layer != visible.end(); ++layer) {
      cancelled = stopped();
      if (cancelled) break;
      HRESULT drawn = m_pictures.Draw(
          *layer, phase, view, static_cast<HDC>(hDC), [&] { return (*layer)->Draw(phase, display, cancel); }, stopped);
      if (FAILED(drawn) && SUCCEEDED(first)) first = drawn;
    }
  }
  // Reached after a cancelled draw as well, to pair with StartDrawing. Cancelling is not itself
  // reported as a failure.
  hr = display->FinishDrawing();
  SceneDrawn(display);
  return FAILED(first) ? first : hr;
}

STDMETHODIMP HostMap::get_ScreenDisplay(IScreenDisplay** display) {
  if (!display) return E_POINTER;
  return m_screen.CopyTo(display);
}

// The bitmap still belongs to the map. A successful SetPixelSize deletes it, so a caller must
// fetch the handle again after resizing.
STDMETHODIMP HostMap::get_ScreenBitmap(OLE_HANDLE* bitmap) { return Give(static_cast<OLE_HANDLE>(m_bitmap), bitmap); }

STDMETHODIMP HostMap::Refresh() {
  HBRUSH brush = CreateSolidBrush(kBackground);
  RECT all{0, 0, m_width, m_height};
  FillRect(m_dc, &all, brush);
  DeleteObject(brush);
  HRESULT hr = Draw(m_screen, static_cast<OLE_HANDLE>(m_dc), nullptr);
  ++m_screenDraws;
  // Read after the draw, so invalidations raised while drawing count as seen and do not cause
  // another redraw.
  m_screen->get_InvalidateCount(&m_invalidationsSeen);
  SceneRefreshed();
  return hr;
}

// Redraws only if the display's count differs from the one noted at the last Refresh. Several
// invalidations in between, say from 4 to 7, cost a single redraw.
STDMETHODIMP HostMap::RedrawIfInvalidated(VARIANT_BOOL* redrawn) {
  if (!redrawn) return E_POINTER;
  *redrawn = VARIANT_FALSE;
  LONG invalidations = 0;
  HRESULT hr = m_screen->get_InvalidateCount(&invalidations);
  if (FAILED(hr) || invalidations == m_invalidationsSeen) return hr;
  *redrawn = VARIANT_TRUE;
  return Refresh();
}

STDMETHODIMP HostMap::get_ScreenDrawCount(LONG* count) { return Give(m_screenDraws, count); }

STDMETHODIMP HostMap::ExportToFile(IExport* exporter, BSTR fileName, VARIANT_BOOL worldFile) {
  if (!exporter || !fileName) return E_POINTER;
  CComPtr<IDisplay> display;
  CComPtr<IDisplayTransformation> transformation;
  CComPtr<IEnvelope> pixels, fitted;
  HRESULT hr = Make(CLSID_SimpleDisplay, &display);
  if (SUCCEEDED(hr)) hr = Configure(display);
  if (SUCCEEDED(hr)) hr = display->get_DisplayTransformation(&transformation);
  // The world file needs the extent the transformation fitted to the pixel frame, which can differ
  // from m_extent when their proportions differ.
  if (SUCCEEDED(hr)) hr = transformation->get_FittedBounds(&fitted);
  if (SUCCEEDED(hr)) hr = Make(CLSID_Envelope, &pixels);
  if (SUCCEEDED(hr)) hr = pixels->PutCoords(0, 0, m_width, m_height);
  if (SUCCEEDED(hr)) hr = exporter->put_ExportFileName(fileName);
  if (SUCCEEDED(hr)) hr = exporter->put_PixelBounds(pixels);
  if (SUCCEEDED(hr)) hr = exporter->put_Resolution(m_dpi);
  if (FAILED(hr)) return hr;
  // World file settings are optional: an exporter without this interface is used without them, and
  // no error is given.
  if (CComQIPtr<IWorldFileSettings> world{exporter}) {
    hr = world->put_MapExtent(fitted);
    if (SUCCEEDED(hr)) hr = world->put_OutputWorldFile(worldFile ? VARIANT_TRUE : VARIANT_FALSE);
    if (FAILED(hr)) return hr;
  }
  OLE_HANDLE hDC = 0;
  hr = exporter->StartExporting(&hDC);
  if (FAILED(hr)) return hr;
  HRESULT drawn = Draw(display, hDC, nullptr);
  // The export is finished and cleaned up even when drawing failed, so the exporter is not left
  // open. A failure to finish takes precedence over a drawing failure in the result.
  hr = exporter->FinishExporting();
  exporter->Cleanup();
  return FAILED(hr) ? hr : drawn;
}

// --- editing ------------------------------------------------------------------------------------------

STDMETHODIMP HostMap::SelectByShape(IGeometry* shape, vexoSelectionResultEnum method, VARIANT_BOOL justOne) {
  if (!shape) return E_POINTER;
  CComPtr<ISpatialFilter> filter;
  HRESULT hr = Make(CLSID_SpatialFilter, &filter);
  if (SUCCEEDED(hr)) hr = filter->putref_Geometry(shape);
  if (SUCCEEDED(hr)) hr = filter->put_SpatialRel(vexoSpatialRelIntersects);
  if (FAILED(hr)) return hr;
  HRESULT first = S_OK;
  for (const CComPtr<IUnknown>& layer : m_layers) {
    CComQIPtr<IFeatureSelection> selection(layer);
    if (!selection) continue;
    VARIANT_BOOL selectable = VARIANT_TRUE;
    // Layers that offer selection but are no feature layers keep the default and are treated as
    // selectable.
    if (CComQIPtr<IFeatureLayer> features{layer}) features->get_Selectable(&selectable);
    if (selectable != VARIANT_TRUE) continue;
    hr = selection->SelectFeatures(filter, method, justOne);
    if (SUCCEEDED(hr)) hr = selection->SelectionChanged();
    // One layer's failure does not keep the rest from being selected; the caller gets the first
    // one.
    if (FAILED(hr) && SUCCEEDED(first)) first = hr;
  }
  return first;
}

STDMETHODIMP HostMap::ClearSelection() {
  HRESULT first = S_OK;
  for (const CComPtr<IUnknown>& layer : m_layers) {
    CComQIPtr<IFeatureSelection> selection(layer);
    if (!selection) continue;
    HRESULT hr = selection->Clear();
    if (SUCCEEDED(hr)) hr = selection->SelectionChanged();
    if (FAILED(hr) && SUCCEEDED(first)) first = hr;
  }
  return first;
}

// The object identifier stays -1 unless the feature was stored, and is read only after Store. With
// a null shape no shape is set.
STDMETHODIMP HostMap::CreateFeature(IFeatureClass* featureClass, IGeometry* shape, IPropertySet* values, LONG* oid) {
  if (!featureClass || !oid) return E_POINTER;
  *oid = -1;
  CComPtr<IFeature> feature;
  CComPtr<IClone> copy;
  HRESULT hr = featureClass->CreateFeature(&feature);
  CComQIPtr<IClone> original(shape);
  // The feature gets a clone, so it does not share the geometry with a caller who may go on
  // changing it.
  if (SUCCEEDED(hr) && original) hr = original->Clone(&copy);
  CComQIPtr<IGeometry> ownShape(copy);
  if (SUCCEEDED(hr) && ownShape) hr = feature->putref_Shape(ownShape);
  if (SUCCEEDED(hr)) hr = SetFields(feature, values);
  if (SUCCEEDED(hr)) hr = feature->Store();
  if (SUCCEEDED(hr)) hr = feature->get_OID(oid);
  return hr;
}

STDMETHODIMP HostMap::MoveFeature(IFeatureClass* featureClass, LONG oid, double dx, double dy) {
  CComPtr<IFeature> feature;
  CComPtr<IGeometry> shape;
  HRESULT hr = FeatureOf(featureClass, oid, &feature);
  if (SUCCEEDED(hr)) hr = feature->get_ShapeCopy(&shape);
  // Another interface on the same shape object, so Move changes what shape points to. That is
  // still a copy: without putref_Shape and Store the feature would stay where it was.
  CComQIPtr<ITransform2D> movable(shape);
  if (SUCCEEDED(hr) && !movable) hr = Error(L"The feature's shape cannot be moved.", IID_IHostMapEditing, E_FAIL);
  if (SUCCEEDED(hr)) hr = movable->Move(dx, dy);
  if (SUCCEEDED(hr)) hr = feature->putref_Shape(shape);
  if (SUCCEEDED(hr)) hr = feature->Store();
  return hr;
}

STDMETHODIMP HostMap::ChangeFeature(IFeatureClass* featureClass, LONG oid, BSTR field, VARIANT value) {
  CComPtr<IFeature> feature;
  HRESULT hr = FeatureOf(featureClass, oid, &feature);
  if (SUCCEEDED(hr)) hr = SetField(feature, field, value);
  if (SUCCEEDED(hr)) hr = feature->Store();
  return hr;
}

STDMETHODIMP HostMap::DeleteFeature(IFeatureClass* featureClass, LONG oid) {
  CComPtr<IFeature> feature;
  HRESULT hr = FeatureOf(featureClass, oid, &feature);
  return FAILED(hr) ? hr : feature->Delete();
}

}  // namespace hostcarto
