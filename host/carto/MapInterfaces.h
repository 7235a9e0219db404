// The host's map, its editing tools, the document a map is saved in, and the application's status bar.
#pragma once

#include "host/carto/LayerInterfaces.h"

struct IExport;
struct IFeatureClass;
struct IGeometry;
struct IPropertySet;
struct IScreenDisplay;

// A map: an ordered list of layers, index 0 on top, each held by its own IUnknown (the object given to
// AddLayer), and the view they are drawn in: the map extent shown on a pixel size at a resolution, turned by
// a rotation (degrees, counter-clockwise), with a reference scale and a spatial reference.
//
// Drawing configures the display's transformation from the view, starts drawing, asks every layer for
// get_Cached and get_Visible and draws the visible ones from the bottom up, once for each of the geography,
// annotation and selection phases, and finishes drawing. Layers decide themselves whether their scale
// range lets them draw.
QUOL_INTERFACE(IHostMap, "E0F65B73-C0A4-4F86-96AF-137343907C0B");
struct IHostMap : IUnknown {
  STDMETHOD(get_LayerCount)(LONG* count) PURE;
  STDMETHOD(get_Layer)(LONG index, IUnknown** layer) PURE;
  // Puts the layer on top and gives it the map's spatial reference. E_INVALIDARG for an object that is no
  // ILayer or a layer that the map already holds.
  STDMETHOD(AddLayer)(IUnknown* layer) PURE;
  STDMETHOD(MoveLayer)(IUnknown* layer, LONG toIndex) PURE;
  STDMETHOD(DeleteLayer)(IUnknown* layer) PURE;
  STDMETHOD(ClearLayers)() PURE;

  // The map extent shown (copied in and out); (0, 0)–(100, 100) until set.
  STDMETHOD(get_Extent)(IEnvelope** extent) PURE;
  STDMETHOD(put_Extent)(IEnvelope* extent) PURE;
  // The size of the map's image in pixels (256 × 256 until set).
  STDMETHOD(get_PixelWidth)(LONG* width) PURE;
  STDMETHOD(get_PixelHeight)(LONG* height) PURE;
  STDMETHOD(SetPixelSize)(LONG width, LONG height) PURE;
  STDMETHOD(get_Resolution)(double* dpi) PURE;
  STDMETHOD(put_Resolution)(double dpi) PURE;
  STDMETHOD(get_Rotation)(double* degrees) PURE;
  STDMETHOD(put_Rotation)(double degrees) PURE;
  STDMETHOD(get_ReferenceScale)(double* scale) PURE;
  STDMETHOD(put_ReferenceScale)(double scale) PURE;
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) PURE;
  // Also given to every layer of the map.
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) PURE;
  // The scale denominator at which the view shows its extent.
  STDMETHOD(get_MapScale)(double* scale) PURE;

  // Draws the map on a display, into the device context given.
  STDMETHOD(Draw)(IDisplay* display, OLE_HANDLE hDC, ITrackCancel* cancel) PURE;
  // The map's own screen: a screen display over a 24-bit bitmap of the pixel size (held by the map; white
  // before the first draw). Refresh redraws it whole.
  STDMETHOD(get_ScreenDisplay)(IScreenDisplay** display) PURE;
  STDMETHOD(get_ScreenBitmap)(OLE_HANDLE* bitmap) PURE;
  STDMETHOD(Refresh)() PURE;
  // Redraws the screen when it was invalidated since its last draw (as layers do after edits).
  STDMETHOD(RedrawIfInvalidated)(VARIANT_BOOL* redrawn) PURE;
  // How many times the screen was drawn.
  STDMETHOD(get_ScreenDrawCount)(LONG* count) PURE;
  // Draws the map into an image file through the exporter (any of the host's image formats), at the pixel
  // size and resolution, with a world file of the extent when asked.
  STDMETHOD(ExportToFile)(IExport* exporter, BSTR fileName, VARIANT_BOOL worldFile) PURE;
};
QUOL_SMARTPTR(IHostMap);

// Tools that act on the map's data as a user of the host would: select by shape, and create, move, change
// and delete features through the feature class's edit API, which fires the class's object events.
QUOL_INTERFACE(IHostMapEditing, "A8C33DCE-C638-4EC8-AAB0-6669FCED149E");
struct IHostMapEditing : IUnknown {
  // On every layer of the map that offers IFeatureSelection and is selectable: selects the features whose
  // shape meets the geometry, combined by the method, then tells the layer that its selection changed.
  STDMETHOD(SelectByShape)(IGeometry* shape, vexoSelectionResultEnum method, VARIANT_BOOL justOne) PURE;
  // Empties the selection of every such layer and tells it so.
  STDMETHOD(ClearSelection)() PURE;
  // A new feature with the shape and the values (by field name; may be null), stored.
  STDMETHOD(CreateFeature)(IFeatureClass* featureClass, IGeometry* shape, IPropertySet* values, LONG* oid) PURE;
  // Moves the feature's shape by (dx, dy) map units and stores it.
  STDMETHOD(MoveFeature)(IFeatureClass* featureClass, LONG oid, double dx, double dy) PURE;
  // Sets one field of the feature and stores it.
  STDMETHOD(ChangeFeature)(IFeatureClass* featureClass, LONG oid, BSTR field, VARIANT value) PURE;
  STDMETHOD(DeleteFeature)(IFeatureClass* featureClass, LONG oid) PURE;
};
QUOL_SMARTPTR(IHostMapEditing);

// How a map document writes a layer that persists itself both ways.
enum vexoLayerPersistForm : LONG {
  vexoLayerAsObjectRecord = 1,  // IPersistStream, an object-stream record
  vexoLayerAsVariantItem = 2,   // IPersistVariant, a variant-stream item
};

// A file that holds a map: its view and its layers, each saved by the layer itself and recreated by its
// class identifier on opening. A layer that persists only one way is written that way.
QUOL_INTERFACE(IMapDocument, "D56E5877-4EE3-48C3-BC9D-FB549AAA8319");
struct IMapDocument : IUnknown {
  // A new, empty map until one is given or opened.
  STDMETHOD(get_Map)(IHostMap** map) PURE;
  STDMETHOD(putref_Map)(IHostMap* map) PURE;
  STDMETHOD(get_LayerForm)(vexoLayerPersistForm* form) PURE;
  STDMETHOD(put_LayerForm)(vexoLayerPersistForm form) PURE;
  // Writes the document; the file is replaced only once everything is written, and a layer that cannot
  // be saved fails the save (its error) with the file as it was.
  STDMETHOD(Save)(BSTR path) PURE;
  // Reads a document into a new map, which becomes the document's map once everything is read; a file
  // that is no document, or that ends early, fails with the document's map unchanged.
  STDMETHOD(Open)(BSTR path) PURE;
  // Whether the feature layers Open reads open their workspaces read-only (default: writable, as the layers
  // were saved), then and whenever they open them again.
  STDMETHOD(get_OpensDataReadOnly)(VARIANT_BOOL* readOnly) PURE;
  STDMETHOD(put_OpensDataReadOnly)(VARIANT_BOOL readOnly) PURE;
  // The layers the last Open left out, their data found but no longer holding their classes (a kind of shapes
  // the table no longer holds, a class dropped): a text each, "\"NAME\": WHY", as an array of VT_BSTR.
  STDMETHOD(get_LayersLeftOut)(VARIANT* layers) PURE;
};
QUOL_SMARTPTR(IMapDocument);

// The status bar of the host application: message panes and a progress bar.
QUOL_INTERFACE(IStatusBar, "10C305E8-C358-49D6-9BB7-8982E9A087B1");
struct IStatusBar : IUnknown {
  STDMETHOD(get_Message)(LONG pane, BSTR* message) PURE;
  STDMETHOD(put_Message)(LONG pane, BSTR message) PURE;
  STDMETHOD(ShowProgressBar)(BSTR message, LONG minimum, LONG maximum, LONG step, VARIANT_BOOL onPanel) PURE;
  STDMETHOD(StepProgressBar)() PURE;
  STDMETHOD(HideProgressBar)() PURE;
};
QUOL_SMARTPTR(IStatusBar);
