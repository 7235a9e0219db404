/*
 * Draws the features of a cursor with a single symbol, and counts what it was asked to draw so
 * that tests can check it. The symbol gates CanRender and is set on the display once per Draw; the
 * selection flag only affects the answer of get_RenderPhase. Save and Load go through a host
 * object stream for the symbol and write the flag straight after it, so the two must keep the same
 * order. The drawing counters are not part of the saved form.
 */
#include "tests/support/servers/TestFeatureRenderer.h"

#include "host/data/StreamInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/StreamText.h"

namespace testservers {

STDMETHODIMP TestFeatureRenderer::get_Symbol(ISymbol** symbol) {
  if (!symbol) return E_POINTER;
  return m_symbol.CopyTo(symbol);
}

STDMETHODIMP TestFeatureRenderer::putref_Symbol(ISymbol* symbol) {
  // Null is allowed and clears the symbol, after which CanRender answers VARIANT_FALSE.
  m_symbol = symbol;
  return S_OK;
}

STDMETHODIMP TestFeatureRenderer::put_RendersSelection(VARIANT_BOOL renders) {
  m_rendersSelection = renders;
  return S_OK;
}

STDMETHODIMP TestFeatureRenderer::get_DrawnFeatures(LONG* count) {
  if (!count) return E_POINTER;
  *count = m_drawn;
  return S_OK;
}

STDMETHODIMP TestFeatureRenderer::get_DrawnPhases(LONG* phases) {
  if (!phases) return E_POINTER;
  *phases = m_phases;
  return S_OK;
}

STDMETHODIMP TestFeatureRenderer::CanRender(IFeatureClass*, IDisplay*, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = m_symbol ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP TestFeatureRenderer::PrepareFilter(IFeatureClass*, IQueryFilter* filter) {
  return filter ? S_OK : E_INVALIDARG;
}

STDMETHODIMP TestFeatureRenderer::Draw(IFeatureCursor* cursor, vexoDrawPhase phase, IDisplay* display, ITrackCancel*) {
  if (!cursor || !display) return E_INVALIDARG;
  // Noted before anything is drawn, so a phase counts even when the cursor is empty. Phases
  // accumulate over calls and are not reset.
  m_phases |= phase;
  // One symbol serves the whole cursor; if the display refuses it, the loop never starts and the
  // error is returned.
  HRESULT hr = display->SetSymbol(m_symbol);
  CComPtr<IFeature> feature;
  // NextFeature answers S_FALSE at the end of the cursor, which SUCCEEDED would accept, hence the
  // comparison with S_OK.
  while (SUCCEEDED(hr) && cursor->NextFeature(&feature) == S_OK) {
    CComPtr<IGeometry> shape;
    vexoGeometryType type = vexoGeometryNull;
    hr = feature->get_Shape(&shape);
    if (SUCCEEDED(hr)) hr = shape->get_GeometryType(&type);
    if (SUCCEEDED(hr)) {
      // Types other than point and polyline all go to DrawPolygon.
      hr = type == vexoGeometryPoint      ? display->DrawPoint(shape)
           : type == vexoGeometryPolyline ? display->DrawPolyline(shape)
                                          : display->DrawPolygon(shape);
    }
    // Counts each feature taken from the cursor, including one whose shape or drawing failed and
    // so ends the loop.
    ++m_drawn;
  }
  return hr;
}

STDMETHODIMP TestFeatureRenderer::get_SymbolByFeature(IFeature*, ISymbol** symbol) { return get_Symbol(symbol); }

STDMETHODIMP TestFeatureRenderer::get_RenderPhase(vexoDrawPhase phase, VARIANT_BOOL* renders) {
  // The selection phase needs the flag to be exactly VARIANT_TRUE (-1); a flag of 1 would not
  // pass.
  if (!renders) return E_POINTER;
  *renders = phase == vexoDPGeography || (phase == vexoDPSelection && m_rendersSelection == VARIANT_TRUE) ? VARIANT_TRUE
                                                                                                        : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP TestFeatureRenderer::putref_ExclusionSet(IFeatureIDSet*) { return E_NOTIMPL; }

STDMETHODIMP TestFeatureRenderer::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_TestFeatureRenderer;
  return S_OK;
}

namespace {

// Wraps the caller's stream, so what the object stream writes and what is written directly
// afterwards land in the same stream one behind the other.
HRESULT ObjectsOver(IStream* stream, CComPtr<IObjectStream>& objects) {
  HRESULT hr = platform::CreateAndRun(CLSID_ObjectStream, IID_IObjectStream, reinterpret_cast<void**>(&objects));
  return FAILED(hr) ? hr : objects->putref_Stream(stream);
}

}  // namespace

STDMETHODIMP TestFeatureRenderer::Save(IStream* stream, BOOL) {
  CComPtr<IObjectStream> objects;
  HRESULT hr = ObjectsOver(stream, objects);
  if (SUCCEEDED(hr)) hr = objects->SaveObject(m_symbol);
  // The flag follows the symbol as the two raw bytes of a VARIANT_BOOL. Load reads it at the same
  // place, so a change here needs the same change there.
  if (SUCCEEDED(hr)) hr = platform::WriteExact(stream, &m_rendersSelection, sizeof m_rendersSelection);
  return hr;
}

STDMETHODIMP TestFeatureRenderer::Load(IStream* stream) {
  CComPtr<IObjectStream> objects;
  CComPtr<IUnknown> symbol;
  // Symbol and flag are read into locals first, so a stream that fails halfway leaves the renderer
  // as it was.
  VARIANT_BOOL rendersSelection = VARIANT_FALSE;
  HRESULT hr = ObjectsOver(stream, objects);
  if (SUCCEEDED(hr)) hr = objects->LoadObject(IID_ISymbol, nullptr, &symbol);
  if (SUCCEEDED(hr)) hr = platform::ReadExact(stream, &rendersSelection, sizeof rendersSelection);
  if (FAILED(hr)) return hr;
  // Emptied before QueryInterface writes over the raw pointer, otherwise the old symbol's
  // reference would be lost. A stream without a symbol leaves the renderer without one.
  m_symbol.Release();
  if (symbol) symbol->QueryInterface(IID_ISymbol, reinterpret_cast<void**>(&m_symbol));
  m_rendersSelection = rendersSelection;
  return S_OK;
}

STDMETHODIMP TestFeatureRenderer::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  // A fixed figure that does not depend on the symbol.
  size->QuadPart = 4096;
  return S_OK;
}

}  // namespace testservers
