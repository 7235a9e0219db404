/*
 * Builds a recording display on top of a real host display and answers the bridge's property and
 * notification calls. FinalConstruct makes the three objects the rest relies on, and the getters
 * then hand out references to the settings and options held there. Bridge calls with a body here
 * write their line first and check their argument afterwards, so refused calls show up in the
 * recording too. The display methods are generated by two macros: one forwards silently, the other
 * records the method's name and then forwards.
 */
#include "tests/support/servers/RecordingTacticalOrvel.h"

#include "host/carto/GlobeInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "platform/ComRuntime.h"

namespace testservers {

HRESULT RecordingTacticalOrvel::FinalConstruct() {
  platform::CreateAndRun(CLSID_OrvelSettings, IID_IOrvelSettings, reinterpret_cast<void**>(&m_settings));
  platform::CreateAndRun(CLSID_StatefulRenderOptions, IID_IStatefulRenderOptions, reinterpret_cast<void**>(&m_options));
  // This result decides whether the object comes into being: the display methods generated below
  // use m_display without a null check.
  return platform::CreateAndRun(CLSID_SimpleDisplay, IID_IDisplay, reinterpret_cast<void**>(&m_display));
}

STDMETHODIMP RecordingTacticalOrvel::get_Settings(IOrvelSettings** settings) {
  if (!settings) return E_POINTER;
  // CopyTo adds a reference for the caller, who must release it.
  return m_settings.CopyTo(settings);
}

STDMETHODIMP RecordingTacticalOrvel::put_Settings(IOrvelSettings* settings) {
  Record(L"put_Settings");
  // A null leaves the earlier settings in place, though the call has already been recorded.
  if (!settings) return E_FAIL;
  m_settings = settings;
  return S_OK;
}

STDMETHODIMP RecordingTacticalOrvel::NewGraphic(IUnknown* graphic) {
  // A null graphic is accepted and only changes the recorded text, so a test can tell the two
  // cases apart.
  Record(graphic ? L"NewGraphic" : L"NewGraphic none");
  return S_OK;
}

STDMETHODIMP RecordingTacticalOrvel::NewLayer(IUnknown* layer) {
  // The line is written before the null check, so UidOf must cope with a null layer.
  Record(L"NewLayer " + UidOf(layer));
  if (!layer) return E_POINTER;
  Hold(layer);
  return S_OK;
}

STDMETHODIMP RecordingTacticalOrvel::get_StatefulRenderOptions(IStatefulRenderOptions** options) {
  if (!options) return E_POINTER;
  return m_options.CopyTo(options);
}

STDMETHODIMP RecordingTacticalOrvel::put_StatefulRenderOptions(IStatefulRenderOptions* options) {
  Record(L"put_StatefulRenderOptions");
  if (!options) return E_FAIL;
  m_options = options;
  return S_OK;
}

STDMETHODIMP RecordingTacticalOrvel::ToggleRendering(VARIANT_BOOL enabled) {
  // VARIANT_TRUE is -1, so switching on records "ToggleRendering -1" and switching off
  // "ToggleRendering 0".
  Record(L"ToggleRendering " + std::to_wstring(enabled));
  return S_OK;
}

STDMETHODIMP RecordingTacticalOrvel::RenderBillboardGraphic(IUnknown* graphic) {
  Record(graphic ? L"RenderBillboardGraphic" : L"RenderBillboardGraphic none");
  return S_OK;
}

STDMETHODIMP RecordingTacticalOrvel::SinkGlobeEvents(IGlobeDisplay* globeDisplay) { return Sink(globeDisplay); }

// The display's state calls pass through unrecorded; its drawing calls are recorded by name.
#define QUOL_PASS(Call, Params, Args) \
  STDMETHODIMP RecordingTacticalOrvel::Call Params { return m_display->Call Args; }
// The empty wide literal joins the stringized name into one wide string, so DrawPoint records
// L"DrawPoint". Arguments are not recorded, and the caller gets the host display's own result.
#define QUOL_RECORD(Call, Params, Args)        \
  STDMETHODIMP RecordingTacticalOrvel::Call Params { \
    Record(L"" #Call);                         \
    return m_display->Call Args;               \
  }

// Params and Args carry their own parentheses, which keeps the commas of a longer list inside one
// macro argument.
QUOL_PASS(get_DisplayTransformation, (IDisplayTransformation** transformation), (transformation))
QUOL_PASS(put_DisplayTransformation, (IDisplayTransformation* transformation), (transformation))
QUOL_PASS(get_ClipEnvelope, (IEnvelope** clip), (clip))
QUOL_PASS(get_ClipEnvelopes, (ISet** clips), (clips))
QUOL_PASS(get_ClipGeometry, (IGeometry** clip), (clip))
QUOL_PASS(put_ClipGeometry, (IGeometry* clip), (clip))
QUOL_PASS(get_SuppressEvents, (VARIANT_BOOL* suppress), (suppress))
QUOL_PASS(put_SuppressEvents, (VARIANT_BOOL suppress), (suppress))
QUOL_PASS(get_Filter, (IDisplayFilter** filter), (filter))
QUOL_PASS(putref_Filter, (IDisplayFilter* filter), (filter))
QUOL_PASS(get_hPalette, (OLE_HANDLE* palette), (palette))
QUOL_PASS(put_hPalette, (OLE_HANDLE palette), (palette))
QUOL_PASS(get_hDC, (OLE_HANDLE* hDC), (hDC))
QUOL_PASS(Progress, (LONG vertexCount), (vertexCount))
QUOL_PASS(get_IlluminationProps, (IUnknown** properties), (properties))
QUOL_PASS(put_IlluminationProps, (IUnknown* properties), (properties))
QUOL_RECORD(StartDrawing, (OLE_HANDLE hDC, SHORT cacheID), (hDC, cacheID))
QUOL_RECORD(FinishDrawing, (), ())
QUOL_RECORD(DrawPoint, (IGeometry* point), (point))
QUOL_RECORD(DrawMultipoint, (IGeometry* multipoint), (multipoint))
QUOL_RECORD(DrawRectangle, (IEnvelope* rectangle), (rectangle))
QUOL_RECORD(DrawPolyline, (IGeometry* polyline), (polyline))
QUOL_RECORD(DrawPolygon, (IGeometry* polygon), (polygon))
QUOL_RECORD(DrawText, (IGeometry* point, BSTR text), (point, text))
QUOL_RECORD(SetSymbol, (ISymbol* symbol), (symbol))

}  // namespace testservers
