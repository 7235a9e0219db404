// What map layers see of the host globe: the globe display, the properties the globe attaches to each of
// its layers (as a layer extension) and the globe's advanced options.
#pragma once

#include "platform/Automation.h"
#include "platform/atl/SmartPtr.h"

// The display of the host globe. Layers only hold and hand it on; its drawing, scene and events belong to
// the globe library.
QUOL_INTERFACE(IGlobeDisplay, "41B09346-F167-4008-BF3D-179ACFC1F59E");
struct IGlobeDisplay : IUnknown {};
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
