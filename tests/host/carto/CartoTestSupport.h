// Shared ground of the carto tests: the host libraries and the test servers registered in a private
// registry, a GeoPackage of point features in the test's folder, feature layers drawn by the test renderer
// with a square marker of one colour, and maps of a given view.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/carto/HostCarto.h"
#include "host/display/HostDisplay.h"
#include "platform/gdi/Gdi.h"
#include "tests/host/geodatabase/GeodatabaseTestSupport.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/servers/TestServers.h"

namespace cartotest {

using gdbtest::Create;

struct PointSpec {
  double x;
  double y;
  const wchar_t* name;
};

class CartoTest : public gdbtest::GeodatabaseTest {
 protected:
  void SetUp() override;

  // A new point feature class "name" with a text field NAME, holding the points, in the database "map".
  CComPtr<IFeatureClass> MakePoints(const std::vector<PointSpec>& points, const wchar_t* name = L"units");
  // A feature layer over the class drawn with a square marker of the colour and size (points).
  CComPtr<IGeoFeatureLayer> MakeLayer(IFeatureClass* featureClass, COLORREF colour, double size = 10.0);
  // Lets go of the database (so that it can be moved away).
  void CloseDatabase() { m_workspace.Release(); }
  // A map showing the box on a pixel size, with the layers (the first on top).
  CComPtr<IHostMap> MakeMap(double xMin, double yMin, double xMax, double yMax, LONG width, LONG height,
                            const std::vector<IUnknown*>& layers = {});

 private:
  CComPtr<IFeatureWorkspace> m_workspace;
};

CComPtr<IEnvelope> MakeEnvelope(double xMin, double yMin, double xMax, double yMax);
CComPtr<IPoint> MakePoint(double x, double y);
CComPtr<IRgbColor> MakeColour(COLORREF colour);
// The object identifiers of a selection set, in its order.
std::vector<LONG> IdsOf(ISelectionSet* selection);
// The object identifiers a layer's search with the where clause gives.
std::vector<LONG> SearchIds(IFeatureLayer* layer, const wchar_t* where = nullptr);
// Draws the map on a new test display of the map's size.
void DrawInto(IHostMap* map, testsupport::TestDisplay& display);
// The colour of a DIB section's pixel (CLR_INVALID for no DIB section).
COLORREF BitmapPixel(HBITMAP bitmap, LONG x, LONG y);
// The colour of the map screen's pixel.
COLORREF ScreenPixel(IHostMap* map, LONG x, LONG y);

// A map layer of the test's stack: visible, drawing nothing, persisting neither way; every other member
// answers E_NOTIMPL. Tests derive from it to watch what a map asks.
class StubLayer : public ILayer {
 public:
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(get_Name)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_Name)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(get_Valid)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(get_AreaOfInterest)(IEnvelope**) override { return E_NOTIMPL; }
  STDMETHOD(get_MinimumScale)(double*) override { return E_NOTIMPL; }
  STDMETHOD(put_MinimumScale)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_MaximumScale)(double*) override { return E_NOTIMPL; }
  STDMETHOD(put_MaximumScale)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_Visible)(VARIANT_BOOL* visible) override;
  STDMETHOD(put_Visible)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_ShowTips)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_ShowTips)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_TipText)(double, double, double, BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_Cached)(VARIANT_BOOL* cached) override;
  STDMETHOD(put_Cached)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_SupportedDrawPhases)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(putref_SpatialReference)(ISpatialReference*) override { return S_OK; }
  STDMETHOD(Draw)(vexoDrawPhase, IDisplay*, ITrackCancel*) override { return S_OK; }
};

// Counts the events a feature layer fires (advised on its connection points while alive).
class LayerEventSink : public IFeatureLayerSelectionEvents, public IDefinitionExpressionEvents {
 public:
  explicit LayerEventSink(IUnknown* layer);
  ~LayerEventSink();
  LayerEventSink(const LayerEventSink&) = delete;
  LayerEventSink& operator=(const LayerEventSink&) = delete;

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(FeatureLayerSelectionChanged)() override;
  STDMETHOD(DefinitionExpressionChanged)(IUnknown* source) override;

  int selectionChanges = 0;
  int definitionChanges = 0;
  CComPtr<IUnknown> lastSource;
  // What the layer's selection held when the event came.
  std::vector<LONG> selectedAtEvent;

 private:
  CComPtr<IUnknown> m_layer;
  DWORD m_selectionCookie = 0;
  DWORD m_definitionCookie = 0;
};

}  // namespace cartotest
