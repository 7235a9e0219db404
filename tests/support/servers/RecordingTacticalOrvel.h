// RecordingTacticalOrvel: a stand-in of the tactical-graphic 3D bridge, registered under
// CLSID_TacticalOrvel, that records every call (IBridgeRecording), holds the layers introduced to it, and is a
// host display: its drawing goes to a host simple display and every drawing call is recorded by name. Its
// settings and render options are a real OrvelSettings and StatefulRenderOptions.
#pragma once

#include "host/display/DisplayInterfaces.h"
#include "platform/atl/ComModule.h"
#include "tests/support/servers/BridgeRecorder.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeDispatch.h"

namespace testservers {

// One COM object that callers can use as bridge, as display or as globe sink, while a test reads
// the recording through IBridgeRecording. The short handlers below call helpers this class does
// not declare itself, such as Visibility and Clear; the ones with more to do are defined in the
// source file. A new interface needs both a base class and an entry in the COM map, or
// QueryInterface will not find it.
class RecordingTacticalOrvel : public CComObjectRootEx<CComSingleThreadModel>,
                               public CComCoClass<RecordingTacticalOrvel, &CLSID_TacticalOrvel>,
                               public IDispatchImpl<ITacticalOrvel>,
                               public IDisplay,
                               public IGlobeSink,
                               public BridgeRecorder {
 public:
  // 103 must stay the number under which the module's resource table lists this class's registry
  // script.
  DECLARE_REGISTRY_RESOURCEID(103)
  BEGIN_COM_MAP(RecordingTacticalOrvel)
    COM_INTERFACE_ENTRY(ITacticalOrvel)
    COM_INTERFACE_ENTRY2(IDispatch, ITacticalOrvel)
    COM_INTERFACE_ENTRY(IDisplay)
    COM_INTERFACE_ENTRY(IGlobeSink)
    COM_INTERFACE_ENTRY(IBridgeRecording)
  END_COM_MAP()

  HRESULT FinalConstruct();

  // ITacticalOrvel
  STDMETHOD(get_Settings)(IOrvelSettings** settings) override;
  // Null gives E_FAIL here, while the getter answers E_POINTER for a null out pointer. Otherwise
  // the new object replaces the old one, whose reference is released.
  STDMETHOD(put_Settings)(IOrvelSettings* settings) override;
  // Succeeds with or without a graphic, and keeps no reference to it.
  STDMETHOD(NewGraphic)(IUnknown* graphic) override;
  // Null is recorded and then refused with E_POINTER; other layers are passed to Hold after the
  // recording.
  STDMETHOD(NewLayer)(IUnknown* layer) override;
  STDMETHOD(ToggleLayerVisibility)(BSTR layerUid, VARIANT_BOOL visible) override { return Visibility(layerUid, visible); }
  STDMETHOD(get_StatefulRenderOptions)(IStatefulRenderOptions** options) override;
  // Follows the same rule as put_Settings: null is recorded, refused with E_FAIL and changes
  // nothing.
  STDMETHOD(put_StatefulRenderOptions)(IStatefulRenderOptions* options) override;
  STDMETHOD(ClearAllLayers)() override { return ClearAll(); }
  STDMETHOD(ClearLayer)(BSTR layerUid) override { return Clear(layerUid); }
  STDMETHOD(GetLayerPresent)(BSTR layerUid, VARIANT_BOOL* present) override { return Present(layerUid, present); }
  // Only records the value; drawing through IDisplay goes on whatever was passed.
  STDMETHOD(ToggleRendering)(VARIANT_BOOL enabled) override;
  // Records the call and draws nothing on the host display.
  STDMETHOD(RenderBillboardGraphic)(IUnknown* graphic) override;
  STDMETHOD(UpdateLayerSettings)(IUnknown* layer) override { return Settings(layer); }
  STDMETHOD(LookupLayerSettings)(BSTR layerUid, IUnknown** settings) override { return Lookup(layerUid, settings); }
  // The answer is what a test has set through put_GlobeScaleRatio, and 0 before that.
  STDMETHOD(GetGlobeScaleRatio)(double* ratio) override { return Ratio(ratio); }

  // IDisplay
  STDMETHOD(get_DisplayTransformation)(IDisplayTransformation** transformation) override;
  // Forwarded without a line in the recording, like the other property calls of the display, so
  // state traffic does not blur the order of the drawing calls.
  STDMETHOD(put_DisplayTransformation)(IDisplayTransformation* transformation) override;
  STDMETHOD(get_ClipEnvelope)(IEnvelope** clip) override;
  STDMETHOD(get_ClipEnvelopes)(ISet** clips) override;
  STDMETHOD(get_ClipGeometry)(IGeometry** clip) override;
  STDMETHOD(put_ClipGeometry)(IGeometry* clip) override;
  STDMETHOD(get_SuppressEvents)(VARIANT_BOOL* suppress) override;
  STDMETHOD(put_SuppressEvents)(VARIANT_BOOL suppress) override;
  STDMETHOD(get_Filter)(IDisplayFilter** filter) override;
  STDMETHOD(putref_Filter)(IDisplayFilter* filter) override;
  STDMETHOD(get_hPalette)(OLE_HANDLE* palette) override;
  STDMETHOD(put_hPalette)(OLE_HANDLE palette) override;
  // Recorded by name before it is forwarded, as are FinishDrawing, SetSymbol and the Draw calls. A
  // test can therefore check that drawing was bracketed by a start and a finish.
  STDMETHOD(StartDrawing)(OLE_HANDLE hDC, SHORT cacheID) override;
  STDMETHOD(get_hDC)(OLE_HANDLE* hDC) override;
  STDMETHOD(FinishDrawing)() override;
  // Although it is a method and not a property, it passes through unrecorded.
  STDMETHOD(Progress)(LONG vertexCount) override;
  STDMETHOD(DrawPoint)(IGeometry* point) override;
  STDMETHOD(DrawMultipoint)(IGeometry* multipoint) override;
  STDMETHOD(DrawRectangle)(IEnvelope* rectangle) override;
  STDMETHOD(DrawPolyline)(IGeometry* polyline) override;
  STDMETHOD(DrawPolygon)(IGeometry* polygon) override;
  STDMETHOD(DrawText)(IGeometry* point, BSTR text) override;
  STDMETHOD(SetSymbol)(ISymbol* symbol) override;
  STDMETHOD(get_IlluminationProps)(IUnknown** properties) override;
  STDMETHOD(put_IlluminationProps)(IUnknown* properties) override;

  // IGlobeSink
  STDMETHOD(SinkGlobeEvents)(IGlobeDisplay* globeDisplay) override;
  STDMETHOD(UnSinkGlobeEvents)() override { return Unsink(); }

 private:
  // Filled in FinalConstruct and replaceable through put_Settings, which never stores a null.
  CComPtr<IOrvelSettings> m_settings;
  CComPtr<IStatefulRenderOptions> m_options;
  // Set once in FinalConstruct and not replaced afterwards; the smart pointer releases it with
  // this object.
  CComPtr<IDisplay> m_display;
};

}  // namespace testservers
