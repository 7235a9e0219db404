// TestFeatureRenderer: the test servers' feature renderer (see TestServers.h).
#pragma once

#include "host/carto/LayerInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"
#include "tests/support/servers/TestServers.h"

namespace testservers {

// Both the test interface and the renderer interface work on the same four fields, so a test can
// configure and inspect through one what a layer drives through the other.
class TestFeatureRenderer : public CComObjectRootEx<CComSingleThreadModel>,
                            public CComCoClass<TestFeatureRenderer, &CLSID_TestFeatureRenderer>,
                            public ITestFeatureRenderer,
                            public IFeatureRenderer,
                            public IPersistStream {
 public:
  // Must match the number of this class's script in the module's resource table.
  DECLARE_REGISTRY_RESOURCEID(101)
  BEGIN_COM_MAP(TestFeatureRenderer)
    COM_INTERFACE_ENTRY(ITestFeatureRenderer)
    COM_INTERFACE_ENTRY(IFeatureRenderer)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
  END_COM_MAP()

  STDMETHOD(get_Symbol)(ISymbol** symbol) override;
  STDMETHOD(putref_Symbol)(ISymbol* symbol) override;
  STDMETHOD(put_RendersSelection)(VARIANT_BOOL renders) override;
  STDMETHOD(get_DrawnFeatures)(LONG* count) override;
  STDMETHOD(get_DrawnPhases)(LONG* phases) override;

  STDMETHOD(CanRender)(IFeatureClass* featureClass, IDisplay* display, VARIANT_BOOL* canRender) override;
  // Adds nothing to the filter; it only refuses a null one with E_INVALIDARG.
  STDMETHOD(PrepareFilter)(IFeatureClass* featureClass, IQueryFilter* filter) override;
  // Cursor and display are required; the cancel tracker is ignored, so a draw runs to the end of
  // the cursor or to the first error.
  STDMETHOD(Draw)(IFeatureCursor* cursor, vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;
  // Gives the same symbol for every feature, and does not look at the feature.
  STDMETHOD(get_SymbolByFeature)(IFeature* feature, ISymbol** symbol) override;
  STDMETHOD(get_RenderPhase)(vexoDrawPhase phase, VARIANT_BOOL* renders) override;
  STDMETHOD(putref_ExclusionSet)(IFeatureIDSet* excluded) override;

  STDMETHOD(GetClassID)(CLSID* clsid) override;
  // S_OK means changed, so a container that asks will see the renderer as needing a save each
  // time.
  STDMETHOD(IsDirty)() override { return S_OK; }
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

 private:
  CComPtr<ISymbol> m_symbol;
  VARIANT_BOOL m_rendersSelection = VARIANT_FALSE;
  // Grows over all Draw calls of this object; Load leaves it alone.
  LONG m_drawn = 0;
  LONG m_phases = 0;
};

}  // namespace testservers
