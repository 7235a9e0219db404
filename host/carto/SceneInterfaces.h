// What a globe's scene offers: its layers as a basic map (a count and a layer at each index, index 0 on top),
// group layers with their members, the scene's contents events, and the link a globe display keeps with the
// scene that it shows and drapes.
#pragma once

#include "host/carto/LayerInterfaces.h"

struct IGlobeDisplay;

// The parts of a view's drawing, also combined as bit flags.
enum vexoViewDrawPhase : LONG {
  vexoViewNone = 0,
  vexoViewBackground = 1,
  vexoViewGeography = 2,
  vexoViewGeoSelection = 4,
  vexoViewGraphics = 8,
  vexoViewGraphicSelection = 16,
  vexoViewForeground = 32,
};

// A view that can be redrawn whole.
QUOL_INTERFACE(IActiveView, "FD4FC807-949A-45FA-B05D-8BE86B5FD4DD");
struct IActiveView : IUnknown {
  STDMETHOD(Refresh)() PURE;
};
QUOL_SMARTPTR(IActiveView);

// The events of a view's contents and drawing, fired through the view's connection point on the thread
// that changed or drew it. An item is the layer itself (VT_UNKNOWN).
QUOL_INTERFACE(IActiveViewEvents, "FE77DEEC-FCDC-4A93-9E24-FB6D8838C0E0");
struct IActiveViewEvents : IUnknown {
  STDMETHOD(ContentsChanged)() PURE;
  STDMETHOD(ContentsCleared)() PURE;
  STDMETHOD(ItemAdded)(VARIANT item) PURE;
  STDMETHOD(ItemDeleted)(VARIANT item) PURE;
  STDMETHOD(ItemReordered)(VARIANT item, LONG toIndex) PURE;
  STDMETHOD(SelectionChanged)() PURE;
  STDMETHOD(ViewRefreshed)(IActiveView* view, vexoViewDrawPhase phase, VARIANT data, IEnvelope* envelope) PURE;
  STDMETHOD(AfterDraw)(IDisplay* display, vexoViewDrawPhase phase) PURE;
  STDMETHOD(AfterItemDraw)(SHORT index, IDisplay* display, vexoDrawPhase phase) PURE;
  STDMETHOD(FocusMapChanged)() PURE;
  STDMETHOD(SpatialReferenceChanged)() PURE;
};
QUOL_SMARTPTR(IActiveViewEvents);

// The top-level layers of a map or scene.
QUOL_INTERFACE(IBasicMap, "FA32E700-C7CC-4FE4-A7D3-1E51ACC48E6C");
struct IBasicMap : IUnknown {
  STDMETHOD(get_LayerCount)(LONG* count) PURE;
  // E_INVALIDARG for an index outside 0 to count - 1.
  STDMETHOD(get_Layer)(LONG index, ILayer** layer) PURE;
};
QUOL_SMARTPTR(IBasicMap);

// A 3D scene: its layers, added on top.
QUOL_INTERFACE(IScene, "6BF97E09-57FF-4BEE-890E-F95168D3EB3C");
struct IScene : IUnknown {
  STDMETHOD(get_LayerCount)(LONG* count) PURE;
  STDMETHOD(get_Layer)(LONG index, ILayer** layer) PURE;
  STDMETHOD(AddLayer)(ILayer* layer) PURE;
  STDMETHOD(DeleteLayer)(ILayer* layer) PURE;
  STDMETHOD(ClearLayers)() PURE;
};
QUOL_SMARTPTR(IScene);

// The globe a globe display shows (the scene seen as a globe).
QUOL_INTERFACE(IGlobe, "BD39A06E-3F71-4150-9EC9-F8A93302AFBE");
struct IGlobe : IUnknown {
  // The display that shows the globe (a new reference; null while none does).
  STDMETHOD(get_GlobeDisplay)(IGlobeDisplay** display) PURE;
};
QUOL_SMARTPTR(IGlobe);

// A layer made of layers, index 0 on top.
QUOL_INTERFACE(ICompositeLayer, "6E4686B7-EACA-4B6F-8927-11CF3E51A46D");
struct ICompositeLayer : IUnknown {
  STDMETHOD(get_Count)(LONG* count) PURE;
  STDMETHOD(get_Layer)(LONG index, ILayer** layer) PURE;
};
QUOL_SMARTPTR(ICompositeLayer);

// The members of a group layer.
QUOL_INTERFACE(IGroupLayer, "B33DB876-897F-4654-A937-270B2E7C8DC1");
struct IGroupLayer : IUnknown {
  // Puts the layer on top; E_INVALIDARG for a layer the group holds already or for the group itself.
  STDMETHOD(Add)(ILayer* layer) PURE;
  STDMETHOD(Delete)(ILayer* layer) PURE;
  STDMETHOD(Clear)() PURE;
};
QUOL_SMARTPTR(IGroupLayer);

// The scene's side of the globe display that shows it.
QUOL_INTERFACE(IGlobeScene, "43413F13-0770-4814-833D-698EB401D1D6");
struct IGlobeScene : IUnknown {
  // Links the scene to the display that shows it (not counted: the display owns the scene and unlinks itself
  // with null). While linked, every layer of the scene, group members included, carries the globe's layer
  // properties with the display as an extension; a layer leaving the scene loses them.
  STDMETHOD(putref_GlobeDisplay)(IGlobeDisplay* display) PURE;
  // Takes up the changes made inside the scene's group layers since the last call (members that joined get
  // the layer properties, members that left lose them) and gives a number that changes whenever the scene's
  // contents change, a group's members included, a layer is hidden or shown, or the scene is refreshed.
  STDMETHOD(UpdateContents)(LONG* version) PURE;
  // Draws the visible layers over the extent onto a display of the pixel size, into the device context given;
  // the scene's own view is left as it is. An extent with a coordinate system of its own is drawn in that
  // system, the layers' data projected into it for the draw; else it is in map units.
  STDMETHOD(DrawExtent)(IDisplay* display, OLE_HANDLE hDC, IEnvelope* extent, LONG width, LONG height) PURE;
  // The coordinate system the layers draw in now: that of the last extent drawn in one of its own, which they
  // keep until the map draws over its own view, else the map's.
  STDMETHOD(get_LayersSpatialReference)(ISpatialReference** reference) PURE;
};
QUOL_SMARTPTR(IGlobeScene);
