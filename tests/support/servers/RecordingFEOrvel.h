// RecordingFEOrvel: a stand-in of the force-element 3D bridge, registered under CLSID_FEOrvel, that records
// every call (IBridgeRecording) and holds the layers it is given. Its settings are a real OrvelSettings.
#pragma once

#include "platform/atl/ComModule.h"
#include "tests/support/servers/BridgeRecorder.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeDispatch.h"

namespace testservers {

// A COM object that joins the bridge's interfaces with the shared recorder. Methods with nothing
// particular to this bridge forward inline to BridgeRecorder, which logs them and answers; the
// others are defined in the source file. get_Settings is the one bridge method that leaves no line
// in the log.
class RecordingFEOrvel : public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<RecordingFEOrvel, &CLSID_FEOrvel>,
                         public IDispatchImpl<IFEOrvel>,
                         public IGlobeSink,
                         public BridgeRecorder {
 public:
  // QueryInterface answers from the map below, so an interface added to the base classes needs an
  // entry there as well. IDispatch is reached through IFEOrvel.
  DECLARE_REGISTRY_RESOURCEID(102)
  BEGIN_COM_MAP(RecordingFEOrvel)
    COM_INTERFACE_ENTRY(IFEOrvel)
    COM_INTERFACE_ENTRY2(IDispatch, IFEOrvel)
    COM_INTERFACE_ENTRY(IGlobeSink)
    COM_INTERFACE_ENTRY(IBridgeRecording)
  END_COM_MAP()

  HRESULT FinalConstruct();

  STDMETHOD(AddForceElementLayer)(IUnknown* layer) override;
  STDMETHOD(ToggleLayerVisibility)(BSTR layerUid, VARIANT_BOOL visible) override { return Visibility(layerUid, visible); }
  STDMETHOD(ClearAllLayers)() override { return ClearAll(); }
  STDMETHOD(get_Settings)(IOrvelSettings** settings) override;
  STDMETHOD(put_Settings)(IOrvelSettings* settings) override;
  STDMETHOD(ClearLayer)(BSTR layerUid) override { return Clear(layerUid); }
  STDMETHOD(ToggleLayerVisibilityByLayer)(ILayer* layer, VARIANT_BOOL visible) override;
  STDMETHOD(UpdateLayerSettings)(IUnknown* layer) override { return Settings(layer); }
  // Returns the layer last given to UpdateLayerSettings or AddForceElementLayer under this UID.
  STDMETHOD(LookupLayerSettings)(BSTR layerUid, IUnknown** settings) override { return Lookup(layerUid, settings); }
  STDMETHOD(GetLayerPresent)(BSTR layerUid, VARIANT_BOOL* present) override { return Present(layerUid, present); }
  STDMETHOD(GetGlobeScaleRatio)(double* ratio) override { return Ratio(ratio); }

  STDMETHOD(SinkGlobeEvents)(IGlobeDisplay* globeDisplay) override;
  STDMETHOD(UnSinkGlobeEvents)() override { return Unsink(); }

 private:
  // Made in FinalConstruct and replaced by put_Settings; the pointer holds a reference of its own.
  CComPtr<IOrvelSettings> m_settings;
};

}  // namespace testservers
