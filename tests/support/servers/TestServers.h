// Classes of the test servers library ("quoltestservers.so", built apart from the shipped libraries): a
// persistable feature renderer that draws every shape with one symbol, and recording stand-ins of the 3D
// bridge objects registered under CLSID_FEOrvel and CLSID_TacticalOrvel, for tests of the layers' 3D paths.
#pragma once

#include "platform/Automation.h"
#include "platform/atl/SmartPtr.h"

struct ISymbol;

// Draws every feature's shape with its symbol in the geography phase (and, when asked, in the selection
// phase). Saved with its symbol through IPersistStream.
QUOL_INTERFACE(ITestFeatureRenderer, "2752306D-932C-4427-9E5D-B012CD802019");
struct ITestFeatureRenderer : IUnknown {
  STDMETHOD(get_Symbol)(ISymbol** symbol) PURE;
  STDMETHOD(putref_Symbol)(ISymbol* symbol) PURE;
  STDMETHOD(put_RendersSelection)(VARIANT_BOOL renders) PURE;
  // The features drawn and the phases drawn in (a vexoDrawPhase mask), since the renderer was made.
  STDMETHOD(get_DrawnFeatures)(LONG* count) PURE;
  STDMETHOD(get_DrawnPhases)(LONG* phases) PURE;
};
QUOL_SMARTPTR(ITestFeatureRenderer);

// What a recording bridge was asked: one line per call, the call's name and its arguments separated by
// blanks (a layer by its UID, a boolean as -1 or 0).
QUOL_INTERFACE(IBridgeRecording, "F3772932-2EDD-4A73-86AA-F5D205257991");
struct IBridgeRecording : IUnknown {
  STDMETHOD(get_Calls)(BSTR* calls) PURE;
  STDMETHOD(ClearCalls)() PURE;
  // How many calls had that name.
  STDMETHOD(get_CallCount)(BSTR name, LONG* count) PURE;
  // What GetGlobeScaleRatio answers (0 until set).
  STDMETHOD(put_GlobeScaleRatio)(double ratio) PURE;
};
QUOL_SMARTPTR(IBridgeRecording);

QUOL_CLASS_ID(TestFeatureRenderer, "C10CFCF9-251F-454E-8DFE-4255B01BCBDD");
