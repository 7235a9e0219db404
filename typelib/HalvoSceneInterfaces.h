// The 3D scene's own interfaces: the scene manager, its track rectangle, its selection and its conversions
// between window pixels and geographic positions.
#pragma once

#include "typelib/HalvoInterfaces.h"

struct ISet;

// How selected graphics are shown.
enum vexoGLSelectionOption : LONG { vexoGLSelectionOutline = 0, vexoGLSelectionOverlay = 1 };

// The scene of COM 3D graphics drawn in a host globe display's frames.
QUOL_INTERFACE(ISceneManager3D, "65DF4648-B9B4-439D-9E3C-9082E71A2BD7");
struct ISceneManager3D : IDispatch {
  STDMETHOD(InitializeContext)(IUnknown* globeDisplay) PURE;
  STDMETHOD(UninitializeContext)() PURE;
  STDMETHOD(get_BaseExaggeration)(double* exaggeration) PURE;
  STDMETHOD(put_BaseExaggeration)(double exaggeration) PURE;
  STDMETHOD(AddGraphic)(IGraphic3D* graphic) PURE;
  STDMETHOD(RemoveGraphic)(IGraphic3D* graphic) PURE;
  STDMETHOD(Refresh)() PURE;
  STDMETHOD(ClearAllGraphics)() PURE;
  STDMETHOD(get_Graphics)(IArray** graphics) PURE;
  STDMETHOD(putref_Graphics)(IArray* graphics) PURE;
  STDMETHOD(FindGraphic)(BSTR graphicUID, IGraphic3D** graphic) PURE;
  STDMETHOD(UpdateGraphic)(IGraphic3D* graphic) PURE;
  STDMETHOD(get_AutoRefreshGlobe)(VARIANT_BOOL* autoRefresh) PURE;
  STDMETHOD(put_AutoRefreshGlobe)(VARIANT_BOOL autoRefresh) PURE;
  STDMETHOD(ToggleRendering)(VARIANT_BOOL onOff) PURE;
};
QUOL_DUAL_DISPATCH(ISceneManager3D);
QUOL_SMARTPTR(ISceneManager3D);

// A rubber-band rectangle drawn over the globe; its finished size in GL units.
QUOL_INTERFACE(IOrthoTrack3D, "2D37C86B-48A6-4745-89F5-6D3F487D4A2E");
struct IOrthoTrack3D : IDispatch {
  STDMETHOD(StartTrackRect)(LONG x, LONG y) PURE;
  STDMETHOD(UpdateTrackRect)(LONG x, LONG y) PURE;
  STDMETHOD(FinishTrackRect)(double* glWidth, double* glHeight) PURE;
};
QUOL_DUAL_DISPATCH(IOrthoTrack3D);
QUOL_SMARTPTR(IOrthoTrack3D);

// Picking of the scene's graphics by window pixel and rectangle, and how selected graphics look.
QUOL_INTERFACE(ISelection3D, "AED82899-C3D9-4AC4-8620-965484B5B9B9");
struct ISelection3D : IDispatch {
  STDMETHOD(get_SelectionOption)(vexoGLSelectionOption* option) PURE;
  STDMETHOD(put_SelectionOption)(vexoGLSelectionOption option) PURE;
  STDMETHOD(get_SelectionColor)(IRgbColor** color) PURE;
  STDMETHOD(putref_SelectionColor)(IRgbColor* color) PURE;
  STDMETHOD(HitTestPoint)(LONG x, LONG y, IGraphic3D** graphic) PURE;
  STDMETHOD(HitTestRect)(LONG x, LONG y, LONG dx, LONG dy, ISet** graphics) PURE;
  STDMETHOD(ClearSelection)() PURE;
};
QUOL_DUAL_DISPATCH(ISelection3D);
QUOL_SMARTPTR(ISelection3D);

// Window pixels (y from the top) and geographic positions (x longitude, y latitude, z metres) of the scene's view.
QUOL_INTERFACE(ILocationHelper3D, "4ADE7AC3-BB8B-4182-AB0A-1D0A8B5D6D9F");
struct ILocationHelper3D : IDispatch {
  STDMETHOD(WindowToGeographic)(LONG x, LONG y, IPoint** location) PURE;
  STDMETHOD(GeographicToWindow)(IPoint* location, LONG* x, LONG* y) PURE;
  STDMETHOD(PixelsToDegrees)(LONG pixels, double* degrees) PURE;
  STDMETHOD(PixelsToMeters)(LONG pixels, double* meters) PURE;
};
QUOL_DUAL_DISPATCH(ILocationHelper3D);
QUOL_SMARTPTR(ILocationHelper3D);

// What the GL display makes of flat drawing.
enum vexoGLDisplayPointOption : LONG { vexoGLDisplayPointSphere = 0, vexoGLDisplayPointFlatCircle = 1 };
enum vexoGLDisplayTextOption : LONG {
  vexoGLDisplayTextBillboard = 0,
  vexoGLDisplayTextFlat = 1,
  vexoGLDisplayTextFlatExtruded = 2
};
enum vexoGLDisplayFillOption : LONG {
  vexoGLDisplayFillSimple = 0,
  vexoGLDisplayFillGradientLighter = 1,
  vexoGLDisplayFillGradientDarker = 2
};
enum vexoGLDisplayOutlineColorOption : LONG { vexoGLDisplayOutlineColorAuto = 0, vexoGLDisplayOutlineColorManual = 1 };

// A host display whose drawing becomes 3D graphics of its scene, bound to a host globe display.
QUOL_INTERFACE(IGLDisplay3D, "0A249204-B7A5-4D40-81AF-FEE2D69442C3");
struct IGLDisplay3D : IDispatch {
  STDMETHOD(InitializeContext)(IUnknown* globeDisplay) PURE;
  STDMETHOD(UninitializeContext)() PURE;
  STDMETHOD(get_BaseExaggeration)(double* exaggeration) PURE;
  STDMETHOD(put_BaseExaggeration)(double exaggeration) PURE;
  STDMETHOD(ClearDisplayContents)() PURE;
  STDMETHOD(GetGlobeScaleRatio)(double* scaleRatio) PURE;
  STDMETHOD(get_EnableExtrusion)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_EnableExtrusion)(VARIANT_BOOL value) PURE;
  STDMETHOD(get_EnableOutlining)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_EnableOutlining)(VARIANT_BOOL value) PURE;
  STDMETHOD(get_OutlineColorOption)(vexoGLDisplayOutlineColorOption* value) PURE;
  STDMETHOD(put_OutlineColorOption)(vexoGLDisplayOutlineColorOption value) PURE;
  STDMETHOD(get_ManualOutlineColor)(IRgbColor** value) PURE;
  STDMETHOD(putref_ManualOutlineColor)(IRgbColor* value) PURE;
  STDMETHOD(get_PointOption)(vexoGLDisplayPointOption* value) PURE;
  STDMETHOD(put_PointOption)(vexoGLDisplayPointOption value) PURE;
  STDMETHOD(get_TextOption)(vexoGLDisplayTextOption* value) PURE;
  STDMETHOD(put_TextOption)(vexoGLDisplayTextOption value) PURE;
  STDMETHOD(get_EnableCallouts)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_EnableCallouts)(VARIANT_BOOL value) PURE;
  STDMETHOD(get_CalloutLineSymbol)(ISimpleLineSymbol** value) PURE;
  STDMETHOD(putref_CalloutLineSymbol)(ISimpleLineSymbol* value) PURE;
  STDMETHOD(get_Scene)(ISceneManager3D** scene) PURE;
  STDMETHOD(get_FillOption)(vexoGLDisplayFillOption* value) PURE;
  STDMETHOD(put_FillOption)(vexoGLDisplayFillOption value) PURE;
  STDMETHOD(get_OutlineTransparency)(LONG* value) PURE;
  STDMETHOD(put_OutlineTransparency)(LONG value) PURE;
  STDMETHOD(get_DisplayTargetGraphic)(IGroupGraphic3D** value) PURE;
  STDMETHOD(putref_DisplayTargetGraphic)(IGroupGraphic3D* value) PURE;
  STDMETHOD(get_ThresholdElevation)(double* value) PURE;
  STDMETHOD(put_ThresholdElevation)(double value) PURE;
};
QUOL_DUAL_DISPATCH(IGLDisplay3D);
QUOL_SMARTPTR(IGLDisplay3D);
