// The host globe: its display (scene, viewer, statistics, layers and drawing events), the viewer with its
// camera and view utility, the properties the globe attaches to each of its layers (as a layer extension)
// and the globe's advanced options.
//
// GL units: the globe's centre is the origin and its radius one unit (6367444.5 metres); a geographic
// position (longitude, latitude in degrees, altitude in metres) is at radius r = 1 + altitude / 6367444.5,
// x = r cos lon cos lat, y = r sin lon cos lat, z = r sin lat. Window positions are pixels of the viewer's
// frame, x from the left edge and y from the top edge.
#pragma once

#include "platform/Automation.h"
#include "platform/atl/SmartPtr.h"
#include "host/carto/SceneInterfaces.h"

struct IEnvelope;
struct IExport;
struct IGlobeAdvancedOptions;
struct IPoint;

struct ISceneViewer;

// The events of a globe display, fired on the drawing thread with the globe's OpenGL context current.
// BeforeDraw and AfterDraw frame each redraw of a viewer: the globe's surface is drawn between them unless
// a before-draw sink answers handled. InteractionStopped follows the first frame drawn after a viewer's camera
// moved. BatchTileGenerationStarted (with the names of the visible layers) and BatchTileGenerationStopped frame each drawing
// of the draped map; when the draped map had to be drawn coarser than the view asks (the largest texture or
// the texture memory of the advanced options), each visible layer draped in it is told: VectorOverflow for a
// feature layer, TileOverflow for any other. A sink's answer (E_NOTIMPL included) changes nothing.
QUOL_INTERFACE(IGlobeDisplayEvents, "56321215-C81C-4083-8AB3-EA619BC86CE6");
struct IGlobeDisplayEvents : IUnknown {
  STDMETHOD(ActiveViewerChanged)(ISceneViewer* viewer) PURE;
  STDMETHOD(ViewerAdded)(ISceneViewer* viewer) PURE;
  STDMETHOD(ViewerRemoved)(ISceneViewer* viewer) PURE;
  STDMETHOD(InteractionStopped)() PURE;
  STDMETHOD(BatchTileGenerationStarted)(BSTR name) PURE;
  STDMETHOD(BatchTileGenerationStopped)() PURE;
  STDMETHOD(BeforeDraw)(ISceneViewer* viewer, VARIANT_BOOL* handled) PURE;
  STDMETHOD(AfterDraw)(ISceneViewer* viewer) PURE;
  STDMETHOD(VectorOverflow)(ILayer* layer) PURE;
  STDMETHOD(TileOverflow)(ILayer* layer) PURE;
};
QUOL_SMARTPTR(IGlobeDisplayEvents);

// How a globe camera measures its distance: from the globe's centre (global) or from the target (local).
enum vexoGlobeCameraOrientationMode : LONG {
  vexoGlobeCameraOrientationGlobal = 0,
  vexoGlobeCameraOrientationLocal = 1,
};

// A perspective camera in GL units. The observer looks at the target with north up (at a pole, longitude 180
// up); the view field angle is the vertical angle of view in degrees (0 to 180, exclusive).
QUOL_INTERFACE(ICamera, "AEFE25FB-D02E-43F3-B3D5-085FC5D78E39");
struct ICamera : IUnknown {
  // New points with the coordinates; put copies them. The observer and the target must differ.
  STDMETHOD(get_Observer)(IPoint** observer) PURE;
  STDMETHOD(put_Observer)(IPoint* observer) PURE;
  STDMETHOD(get_Target)(IPoint** target) PURE;
  STDMETHOD(put_Target)(IPoint* target) PURE;
  STDMETHOD(get_ViewFieldAngle)(double* degrees) PURE;
  STDMETHOD(put_ViewFieldAngle)(double degrees) PURE;
  // The observer's distance: from the globe's centre in the global mode, from the target in the local mode;
  // put moves the observer along its line of sight.
  STDMETHOD(get_ViewingDistance)(double* distance) PURE;
  STDMETHOD(put_ViewingDistance)(double distance) PURE;
};
QUOL_SMARTPTR(ICamera);

// The camera of a globe, placed by geographic positions (degrees, metres above the surface).
QUOL_INTERFACE(IGlobeCamera, "656228EB-C185-4C59-8A8C-C0F9C6AE7096");
struct IGlobeCamera : IUnknown {
  STDMETHOD(get_OrientationMode)(vexoGlobeCameraOrientationMode* mode) PURE;
  STDMETHOD(put_OrientationMode)(vexoGlobeCameraOrientationMode mode) PURE;
  STDMETHOD(SetObserverLatLonAlt)(double latitude, double longitude, double altitude) PURE;
  STDMETHOD(GetObserverLatLonAlt)(double* latitude, double* longitude, double* altitude) PURE;
  STDMETHOD(SetTargetLatLonAlt)(double latitude, double longitude, double altitude) PURE;
  STDMETHOD(GetTargetLatLonAlt)(double* latitude, double* longitude, double* altitude) PURE;
};
QUOL_SMARTPTR(IGlobeCamera);

// Between the globe's geography and the viewer's window, for the camera of a viewer.
QUOL_INTERFACE(IGlobeViewUtil, "0CCACF4B-58C5-454E-BD42-98973FB62FE4");
struct IGlobeViewUtil : IUnknown {
  // Fills the envelope with the longitudes and latitudes (degrees) of the globe's surface in view: the whole
  // world when a pole is in view, else the smallest box around what the frame shows (it may run past 180
  // when the view holds the antimeridian).
  STDMETHOD(QueryVisibleGeographicExtent)(IEnvelope* extent) PURE;
  // The window pixel of a geographic position; visible false when it is behind the globe or off the frame.
  STDMETHOD(GeographicToWindow)(double longitude, double latitude, double altitude, LONG* x, LONG* y,
                                VARIANT_BOOL* visible) PURE;
  // The point of the globe's surface under a window pixel; onGlobe false (and zeros) when the pixel shows sky.
  STDMETHOD(WindowToGeographic)(LONG x, LONG y, double* longitude, double* latitude, VARIANT_BOOL* onGlobe) PURE;
};
QUOL_SMARTPTR(IGlobeViewUtil);

// A viewer of a globe display: its camera and its redraw.
QUOL_INTERFACE(ISceneViewer, "627D8BA6-1183-4E51-85FA-ADAAA3268546");
struct ISceneViewer : IUnknown {
  STDMETHOD(get_Camera)(ICamera** camera) PURE;
  // Draws a frame at once on the calling thread, whatever the argument: before-draw, the globe's surface
  // with depth, after-draw. While the caller has put OpenGL into selection mode the frame keeps that mode:
  // the surface is left out (it would add hits) and nothing is read back.
  STDMETHOD(Redraw)(VARIANT_BOOL immediate) PURE;
};
QUOL_SMARTPTR(ISceneViewer);

// The off-screen frame of a viewer, read back after every redraw in the render mode.
QUOL_INTERFACE(IGlobeFrame, "DBF36010-D2A9-43B0-985F-8218AF564642");
struct IGlobeFrame : IUnknown {
  // 1 to 8192 pixels each way (512 x 512 until set).
  STDMETHOD(SetFrameSize)(LONG width, LONG height) PURE;
  STDMETHOD(get_FrameWidth)(LONG* width) PURE;
  STDMETHOD(get_FrameHeight)(LONG* height) PURE;
  // The colour of the sky (a COLORREF).
  STDMETHOD(get_BackgroundColor)(LONG* color) PURE;
  STDMETHOD(put_BackgroundColor)(LONG color) PURE;
  // The last frame: a 24-bit top-down DIB section held by the viewer (black before the first redraw).
  STDMETHOD(get_FrameBitmap)(OLE_HANDLE* bitmap) PURE;
  // The last frame's pixel (a COLORREF); E_INVALIDARG outside the frame.
  STDMETHOD(GetPixel)(LONG x, LONG y, LONG* color) PURE;
  // Writes the last frame through the exporter (any of the host's image formats).
  STDMETHOD(ExportToFile)(IExport* exporter, BSTR fileName) PURE;
  // A billboard that stands above the ground at a place (degrees, metres above the surface): the view's near
  // plane comes in as far as the nearest of them in view needs, down to a hundredth of the way to the ground.
  STDMETHOD(StandBillboard)(double longitude, double latitude, double altitude) PURE;
  // Forgets the billboards and walls stood.
  STDMETHOD(ClearBillboards)() PURE;
  // Whether the view cuts off a billboard at the place: in view, too near the camera for the nearest near plane.
  STDMETHOD(CutsOffBillboard)(double longitude, double latitude, double altitude, VARIANT_BOOL* cut) PURE;
  // A wall that stands `height` metres high on the ground between two places (degrees), the shortest way: the
  // view's near plane comes in as far as the nearest of its part in view needs, down to a hundredth of the way
  // to the ground, as for a billboard.
  STDMETHOD(StandWall)(double longitude1, double latitude1, double longitude2, double latitude2, double height) PURE;
  // The pixel of the last frame (from the left and the top) where a place (degrees, metres above the surface)
  // falls, and whether what the frame drew there lies no nearer the camera than the place does (within 0.2%; the
  // sky lies farthest), so that neither the earth nor anything drawn with depth hides it; false too off the frame.
  STDMETHOD(PlaceInFront)(double longitude, double latitude, double altitude, LONG* x, LONG* y,
                          VARIANT_BOOL* inFront) PURE;
  // The pixels of the last frame that features' shapes cover, each shape under its feature's number (0 or more):
  // a wall `height` metres high on the ground between two places (degrees) the shortest way, with texts `pixels`
  // high standing on its top; a line along the ground so between two places, `pixels` wide; a square `pixels` wide
  // facing the camera with its middle at a place (degrees, metres above the surface): a billboard, a symbol on the
  // ground.
  STDMETHOD(AddFeatureWall)(LONG feature, double longitude1, double latitude1, double longitude2, double latitude2,
                            double height, LONG pixels) PURE;
  STDMETHOD(AddFeatureGroundLine)(LONG feature, double longitude1, double latitude1, double longitude2,
                                  double latitude2, LONG pixels) PURE;
  STDMETHOD(AddFeatureSquare)(LONG feature, double longitude, double latitude, double altitude, LONG pixels) PURE;
  // Forgets the features' shapes.
  STDMETHOD(ClearFeatureShapes)() PURE;
  // Draws the shapes over the last frame and gives, for features 0 to count-1, the pixels their shapes cover (a
  // pixel once for each shape over it), and of those the pixels `marks` marks: a byte a pixel of the frame, rows top
  // first, non-zero where marked. A wall covers what lies no nearer the camera than its face (its top taken as near
  // as the texts on it stand out, 30% of its distance; its foot within 0.2%); a square or a ground line covers the
  // frame whatever was drawn there, but not where the earth hides its places; one of whose places falls on a marked
  // pixel is counted as covering that one alone, without being drawn. The frame's image and depths stay as they
  // were. E_INVALIDARG for marks of another size.
  STDMETHOD(CountFeaturePixels)(const BYTE* marks, LONG marksSize, LONG count, LONG* inFront, LONG* marked) PURE;
};
QUOL_SMARTPTR(IGlobeFrame);

// Statistics of a globe display, by number.
enum vexoGlobeStatistic : LONG {
  vexoGlobeStatFramesDrawn = 0,
  vexoGlobeStatFrameMilliseconds = 1,  // of the last frame
  vexoGlobeStatTilesLeft = 2,           // tiles still to build (the drape is built whole: 0)
  vexoGlobeStatDrapeBuilds = 3,         // times the draped map was drawn
};

QUOL_INTERFACE(IGlobeStatInfo, "3173B0CA-3768-447D-BE0D-6FEAB7A80699");
struct IGlobeStatInfo : IUnknown {
  // E_INVALIDARG for a number that names no statistic.
  STDMETHOD(GetStatistic)(LONG statistic, double* value) PURE;
};
QUOL_SMARTPTR(IGlobeStatInfo);

// The globe display's handling of single layers.
QUOL_INTERFACE(IGlobeDisplayLayers, "C1226B53-556A-46B3-883F-36228BE305DD");
struct IGlobeDisplayLayers : IUnknown {
  // Draws the layer afresh on the globe at the next frame (the draped map is drawn again).
  STDMETHOD(RefreshLayer)(ILayer* layer) PURE;
};
QUOL_SMARTPTR(IGlobeDisplayLayers);

// The viewers of a globe display: one is made with the display and is its active viewer; more can be added,
// each with a camera and a frame of its own. Adding, removing and activating a viewer are told to the
// display's event sinks (ViewerAdded, ViewerRemoved, ActiveViewerChanged).
QUOL_INTERFACE(IGlobeViewers, "15EA6C61-B079-4402-A899-8DF109AAD3BD");
struct IGlobeViewers : IUnknown {
  STDMETHOD(get_ViewerCount)(LONG* count) PURE;
  // E_INVALIDARG for an index outside 0..count-1.
  STDMETHOD(get_Viewer)(LONG index, ISceneViewer** viewer) PURE;
  // A new viewer (frame 512 × 512, the whole globe in view); the active viewer stays the active one.
  STDMETHOD(AddViewer)(ISceneViewer** viewer) PURE;
  // E_INVALIDARG for a viewer of another display; the last viewer cannot be removed. Removing the active
  // viewer makes the first of the others active. A removed viewer refuses to redraw.
  STDMETHOD(RemoveViewer)(ISceneViewer* viewer) PURE;
  STDMETHOD(putref_ActiveViewer)(ISceneViewer* viewer) PURE;
};
QUOL_SMARTPTR(IGlobeViewers);

// The display of the host globe: the scene it shows (also as the globe), its viewer and its options. It is a
// connection-point container for IGlobeDisplayEvents (several sinks at once).
QUOL_INTERFACE(IGlobeDisplay, "41B09346-F167-4008-BF3D-179ACFC1F59E");
struct IGlobeDisplay : IUnknown {
  STDMETHOD(get_Scene)(IScene** scene) PURE;
  STDMETHOD(get_ActiveViewer)(ISceneViewer** viewer) PURE;
  STDMETHOD(get_Globe)(IGlobe** globe) PURE;
  STDMETHOD(get_AdvancedOptions)(IGlobeAdvancedOptions** options) PURE;
  // Redraws every viewer.
  STDMETHOD(RefreshViewers)() PURE;
};
QUOL_SMARTPTR(IGlobeDisplay);

// The globe's side of one of its layers, attached to the layer as an extension.
QUOL_INTERFACE(IGlobeLayerProperties, "2F41BDBC-18BC-4B3E-B9DE-ABF0ED4E9C9C");
struct IGlobeLayerProperties : IUnknown {
  // The globe display that shows the layer (a new reference; null when none).
  STDMETHOD(get_GlobeDisplay)(IGlobeDisplay** globeDisplay) PURE;
  STDMETHOD(putref_GlobeDisplay)(IGlobeDisplay* globeDisplay) PURE;
};
QUOL_SMARTPTR(IGlobeLayerProperties);

// Tuning of the globe's drawing. The values are kept; ApplyOptions hands them to the globe and ClearCache
// empties its tile cache (both have nothing to act on until a globe display exists).
QUOL_INTERFACE(IGlobeAdvancedOptions, "869DD76B-F6D3-49C4-AF5B-0A66252E2E7B");
struct IGlobeAdvancedOptions : IUnknown {
  STDMETHOD(get_TextureMemory)(LONG* megabytes) PURE;
  STDMETHOD(put_TextureMemory)(LONG megabytes) PURE;
  STDMETHOD(get_MaximumTextureSize)(LONG* pixels) PURE;
  STDMETHOD(put_MaximumTextureSize)(LONG pixels) PURE;
  STDMETHOD(get_TessellationLevel)(LONG* level) PURE;
  STDMETHOD(put_TessellationLevel)(LONG level) PURE;
  STDMETHOD(get_CacheDirectory)(BSTR* directory) PURE;
  STDMETHOD(put_CacheDirectory)(BSTR directory) PURE;
  STDMETHOD(get_CacheSize)(LONG* megabytes) PURE;
  STDMETHOD(put_CacheSize)(LONG megabytes) PURE;
  STDMETHOD(get_CompressTextures)(VARIANT_BOOL* compress) PURE;
  STDMETHOD(put_CompressTextures)(VARIANT_BOOL compress) PURE;
  STDMETHOD(get_RasterResampling)(LONG* method) PURE;
  STDMETHOD(put_RasterResampling)(LONG method) PURE;
  STDMETHOD(get_VectorLevelOfDetail)(double* level) PURE;
  STDMETHOD(put_VectorLevelOfDetail)(double level) PURE;
  STDMETHOD(get_ClipNearPlane)(VARIANT_BOOL* clip) PURE;
  STDMETHOD(put_ClipNearPlane)(VARIANT_BOOL clip) PURE;
  STDMETHOD(ClearCache)() PURE;
  STDMETHOD(ApplyOptions)() PURE;
  STDMETHOD(get_MinimumCellSize)(double* size) PURE;
  STDMETHOD(put_MinimumCellSize)(double size) PURE;
  // Pixels of a rasterized layer's texture per pixel of the screen.
  STDMETHOD(get_RasterizationRatio)(double* ratio) PURE;
  STDMETHOD(put_RasterizationRatio)(double ratio) PURE;
};
QUOL_SMARTPTR(IGlobeAdvancedOptions);
