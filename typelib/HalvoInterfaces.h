// The 3D scene library (halvocore): enumerations and the interfaces of its graphics, fonts, materials and
// textures. The duals' dispatch tables are in typelib/HalvoDispatch.h.
#pragma once

#include "typelib/Forward.h"

struct IFont;
struct IMarkerSymbol;
struct IPoint;
struct IEnvelope;
struct IGeometry;
struct IArray;
struct IRgbColor;
struct ISimpleLineSymbol;

struct IGraphic3D;
struct IUpdate3D;
struct IOrientation3D;
struct IMaterial3D;
struct ISimpleMaterial3D;
struct IGradientMaterial3D;
struct ITexture3D;
struct ITexture3DHelper;
struct ITextureMaterial3D;
struct ICallout3D;
struct IEllipsoid3D;
struct IPartialEllipsoid3D;
struct IBillboard3D;
struct IBillboardLabel3D;
struct ILabeledBillboard3D;
struct IFont3D;
struct IBillboardFont3D;
struct IExtrudedFont3D;
struct IExtrusion3D;
struct IGeoExtrusion3D;
struct IGroupGraphic3D;
struct ITextPoint3D;

// How much of a graphic must be rebuilt.
enum vexoGLUpdateLevel : LONG { vexoGLUpdateNone = 0, vexoGLUpdateLocation = 1, vexoGLUpdateMinor = 2, vexoGLUpdateMajor = 3 };
enum vexoGLDisplayOption : LONG { vexoGLDisplayNormal = 0, vexoGLDisplayWireframe = 1 };
enum vexoGLLineOption : LONG {
  vexoGLLineSolid = 0,
  vexoGLLineDash = 1,
  vexoGLLineDot = 2,
  vexoGLLineDashDot = 3,
  vexoGLLineDashDotDot = 4,
  vexoGLLineCustom = 5
};
enum vexoGLFillOption : LONG {
  vexoGLFillSolid = 0,
  vexoGLFillHollow = 1,
  vexoGLFillHorizontal = 2,
  vexoGLFillVertical = 3,
  vexoGLFillForwardDiagonal = 4,
  vexoGLFillBackwardDiagonal = 5,
  vexoGLFillCross = 6,
  vexoGLFillDiagonalCross = 7
};
enum vexoGLEllipsoidOption : LONG { vexoGLEllipsoidFrameOnly = 0, vexoGLEllipsoidFillOnly = 1, vexoGLEllipsoidFrameAndFill = 2 };
enum vexoGLHAlignOption : LONG { vexoGLHAlignLeft = 0, vexoGLHAlignRight = 1, vexoGLHAlignCenter = 2 };
enum vexoGLVAlignOption : LONG {
  vexoGLVAlignNormal = 0,
  vexoGLVAlignAbove = 1,
  vexoGLVAlignBelow = 2,
  vexoGLVAlignCenter = 3,
  vexoGLVAlignAboveCenter = 4,
  vexoGLVAlignWayAboveCenter = 5,
  vexoGLVAlignBelowCenter = 6,
  vexoGLVAlignWayBelowCenter = 7
};
enum vexoGLExtrusionTypeOption : LONG {
  vexoGLExtrusionTypePolyline = 0,
  vexoGLExtrusionTypePolygon = 1,
  vexoGLExtrusionTypeAutoEllipse = 2
};
// How a texture is laid on a surface.
enum vexoGLTextureOption : LONG { vexoGLTextureStretch = 0, vexoGLTextureRepeat = 1 };

// The state every 3D graphic shares: identity, position, material, orientation, selection, opacity (0 to 255, 255 opaque), visibility, extent and threshold elevation.
QUOL_INTERFACE(IGraphic3D, "F1F7A1C3-2E3B-4B7A-9A64-3C2B8E7D5A10");
struct IGraphic3D : IDispatch {
  STDMETHOD(get_UID)(BSTR* value) PURE;
  STDMETHOD(put_UID)(BSTR value) PURE;
  STDMETHOD(get_Centroid)(IPoint** value) PURE;
  STDMETHOD(putref_Centroid)(IPoint* value) PURE;
  STDMETHOD(get_DisplayOption)(vexoGLDisplayOption* value) PURE;
  STDMETHOD(put_DisplayOption)(vexoGLDisplayOption value) PURE;
  STDMETHOD(get_Material)(IMaterial3D** value) PURE;
  STDMETHOD(putref_Material)(IMaterial3D* value) PURE;
  STDMETHOD(get_Name)(BSTR* value) PURE;
  STDMETHOD(put_Name)(BSTR value) PURE;
  STDMETHOD(get_Orientation)(IOrientation3D** value) PURE;
  STDMETHOD(putref_Orientation)(IOrientation3D* value) PURE;
  STDMETHOD(get_Selected)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_Selected)(VARIANT_BOOL value) PURE;
  STDMETHOD(get_Transparency)(LONG* value) PURE;
  STDMETHOD(put_Transparency)(LONG value) PURE;
  STDMETHOD(get_Visible)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_Visible)(VARIANT_BOOL value) PURE;
  STDMETHOD(get_Extent)(IEnvelope** value) PURE;
  STDMETHOD(get_ThresholdElevation)(double* value) PURE;
  STDMETHOD(put_ThresholdElevation)(double value) PURE;
};
QUOL_DUAL_DISPATCH(IGraphic3D);
QUOL_SMARTPTR(IGraphic3D);

// How much of a graphic changed since the scene last built it.
QUOL_INTERFACE(IUpdate3D, "5B0D8E1A-7C4F-4D52-8E3A-9F61B2C7D804");
struct IUpdate3D : IDispatch {
  STDMETHOD(get_UpdateLevel)(vexoGLUpdateLevel* value) PURE;
  STDMETHOD(put_UpdateLevel)(vexoGLUpdateLevel value) PURE;
};
QUOL_DUAL_DISPATCH(IUpdate3D);
QUOL_SMARTPTR(IUpdate3D);

// Heading, pitch and roll in degrees.
QUOL_INTERFACE(IOrientation3D, "8C2E4F60-1A7B-4E39-B5D2-6F0A3C9E1B27");
struct IOrientation3D : IDispatch {
  STDMETHOD(get_Heading)(double* value) PURE;
  STDMETHOD(put_Heading)(double value) PURE;
  STDMETHOD(get_Pitch)(double* value) PURE;
  STDMETHOD(put_Pitch)(double value) PURE;
  STDMETHOD(get_Roll)(double* value) PURE;
  STDMETHOD(put_Roll)(double value) PURE;
  STDMETHOD(QueryOrientation)(double* heading, double* pitch, double* roll) PURE;
  STDMETHOD(PutOrientation)(double heading, double pitch, double roll) PURE;
};
QUOL_DUAL_DISPATCH(IOrientation3D);
QUOL_SMARTPTR(IOrientation3D);

// What every material tells the scene: the line pattern, the fill pattern and whether it draws with a texture.
QUOL_INTERFACE(IMaterial3D, "25F539DE-94D6-401E-AF7A-4B90EE0CEFB3");
struct IMaterial3D : IDispatch {
  STDMETHOD(get_Textured)(VARIANT_BOOL* value) PURE;
  STDMETHOD(get_LineOption)(vexoGLLineOption* value) PURE;
  STDMETHOD(put_LineOption)(vexoGLLineOption value) PURE;
  STDMETHOD(get_CustomStipplePattern)(LONG* value) PURE;
  STDMETHOD(put_CustomStipplePattern)(LONG value) PURE;
  STDMETHOD(get_FillOption)(vexoGLFillOption* value) PURE;
  STDMETHOD(put_FillOption)(vexoGLFillOption value) PURE;
};
QUOL_DUAL_DISPATCH(IMaterial3D);
QUOL_SMARTPTR(IMaterial3D);

// A material of one colour.
QUOL_INTERFACE(ISimpleMaterial3D, "BAE9A779-2C93-4A8C-A61E-DBDC1C3B5C86");
struct ISimpleMaterial3D : IDispatch {
  STDMETHOD(get_Color)(IRgbColor** value) PURE;
  STDMETHOD(putref_Color)(IRgbColor* value) PURE;
};
QUOL_DUAL_DISPATCH(ISimpleMaterial3D);
QUOL_SMARTPTR(ISimpleMaterial3D);

// A material of two colours, a gradient from the start colour to the end colour.
QUOL_INTERFACE(IGradientMaterial3D, "0A031D5F-1E57-41C9-B74B-A3A4E9E5CD45");
struct IGradientMaterial3D : IDispatch {
  STDMETHOD(get_StartColor)(IRgbColor** value) PURE;
  STDMETHOD(putref_StartColor)(IRgbColor* value) PURE;
  STDMETHOD(get_EndColor)(IRgbColor** value) PURE;
  STDMETHOD(putref_EndColor)(IRgbColor* value) PURE;
};
QUOL_DUAL_DISPATCH(IGradientMaterial3D);
QUOL_SMARTPTR(IGradientMaterial3D);

// A bitmap that becomes a GL texture when first drawn, with an optional transparent colour.
QUOL_INTERFACE(ITexture3D, "3E6D9B42-8F15-4C7A-A1E0-5D2B7C94F316");
struct ITexture3D : IDispatch {
  STDMETHOD(get_UID)(BSTR* value) PURE;
  STDMETHOD(put_UID)(BSTR value) PURE;
  STDMETHOD(get_BitmapHandle)(OLE_HANDLE* value) PURE;
  STDMETHOD(put_BitmapHandle)(OLE_HANDLE value) PURE;
  STDMETHOD(get_TransparencyColor)(IRgbColor** value) PURE;
  STDMETHOD(putref_TransparencyColor)(IRgbColor* value) PURE;
  STDMETHOD(get_TextureHandle)(OLE_HANDLE* value) PURE;
};
QUOL_DUAL_DISPATCH(ITexture3D);
QUOL_SMARTPTR(ITexture3D);

// Makes textures from BMP files and from marker symbols.
QUOL_INTERFACE(ITexture3DHelper, "7A4C1E95-3B62-4D08-9F7E-2C5A8B1D6E43");
struct ITexture3DHelper : IDispatch {
  STDMETHOD(CreateBMPTexture)(BSTR uid, BSTR filePath, IRgbColor* transparent, ITexture3D** texture) PURE;
  STDMETHOD(CreateMarkerTexture)(BSTR uid, IMarkerSymbol* markerSymbol, LONG pixelResolution, IRgbColor* transparent, ITexture3D** texture) PURE;
};
QUOL_DUAL_DISPATCH(ITexture3DHelper);
QUOL_SMARTPTR(ITexture3DHelper);

// A material that draws with a texture.
QUOL_INTERFACE(ITextureMaterial3D, "C5B83A17-6E2D-4F91-8D4C-0A7E3B5F9128");
struct ITextureMaterial3D : IDispatch {
  STDMETHOD(get_Texture)(ITexture3D** value) PURE;
  STDMETHOD(putref_Texture)(ITexture3D* value) PURE;
  STDMETHOD(get_TextureMode)(vexoGLTextureOption* value) PURE;
  STDMETHOD(put_TextureMode)(vexoGLTextureOption value) PURE;
};
QUOL_DUAL_DISPATCH(ITextureMaterial3D);
QUOL_SMARTPTR(ITextureMaterial3D);

// A line from a point graphic to an anchor location, and a wind vane.
QUOL_INTERFACE(ICallout3D, "03812EB1-FF4B-484F-A1EF-13589AB00044");
struct ICallout3D : IDispatch {
  STDMETHOD(get_EnableCallout)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_EnableCallout)(VARIANT_BOOL value) PURE;
  STDMETHOD(get_CalloutLineSymbol)(ISimpleLineSymbol** value) PURE;
  STDMETHOD(putref_CalloutLineSymbol)(ISimpleLineSymbol* value) PURE;
  STDMETHOD(get_CalloutAnchorLocation)(IPoint** value) PURE;
  STDMETHOD(putref_CalloutAnchorLocation)(IPoint* value) PURE;
  STDMETHOD(get_WindVaneAzimuth)(double* value) PURE;
  STDMETHOD(put_WindVaneAzimuth)(double value) PURE;
  STDMETHOD(get_WindVaneSize)(double* value) PURE;
  STDMETHOD(put_WindVaneSize)(double value) PURE;
};
QUOL_DUAL_DISPATCH(ICallout3D);
QUOL_SMARTPTR(ICallout3D);

// Where a billboard's wind vane starts: GL units right of and above the billboard's centre, in its plane (the
// centre, 0 and 0, when new); kept in step with the billboard's size as the vane's size is. And the figure it
// draws, in vane sizes: a staff down from the origin (none for 0), from its foot an arrow the way the azimuth
// runs, its barbs back from the tip at 30 degrees (1.5, 0.75 and 0.25 when new, a ground unit's direction as a
// map draws it); a length below 0 or not finite is refused (E_INVALIDARG).
QUOL_INTERFACE(IWindVaneOrigin3D, "114FAD68-07F3-4946-B590-7A08B3A4ED79");
struct IWindVaneOrigin3D : IUnknown {
  STDMETHOD(QueryWindVaneOrigin)(double* right, double* up) PURE;
  STDMETHOD(PutWindVaneOrigin)(double right, double up) PURE;
  STDMETHOD(QueryWindVaneFigure)(double* staff, double* arrow, double* barb) PURE;
  STDMETHOD(PutWindVaneFigure)(double staff, double arrow, double barb) PURE;
};
QUOL_SMARTPTR(IWindVaneOrigin3D);

// Whether a billboard stands over the ordinary ones at its place whatever their sizes, as a map draws units
// over every tactical graphic (off when new, not kept in the billboard's stream).
QUOL_INTERFACE(IBillboardStandsOver3D, "DB604EC5-DE26-4056-8305-25748FE0376C");
struct IBillboardStandsOver3D : IUnknown {
  STDMETHOD(get_StandsOver)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_StandsOver)(VARIANT_BOOL value) PURE;
};
QUOL_SMARTPTR(IBillboardStandsOver3D);

// An ellipsoid at a point: which parts are drawn, the frame's line symbol and its three full extents.
QUOL_INTERFACE(IEllipsoid3D, "5EDAB3E1-6C42-4718-AF53-0DDDB38DC39F");
struct IEllipsoid3D : IDispatch {
  STDMETHOD(get_EllipsoidOption)(vexoGLEllipsoidOption* value) PURE;
  STDMETHOD(put_EllipsoidOption)(vexoGLEllipsoidOption value) PURE;
  STDMETHOD(get_GridSymbol)(ISimpleLineSymbol** value) PURE;
  STDMETHOD(putref_GridSymbol)(ISimpleLineSymbol* value) PURE;
  STDMETHOD(get_XSize)(double* value) PURE;
  STDMETHOD(put_XSize)(double value) PURE;
  STDMETHOD(get_YSize)(double* value) PURE;
  STDMETHOD(put_YSize)(double value) PURE;
  STDMETHOD(get_ZSize)(double* value) PURE;
  STDMETHOD(put_ZSize)(double value) PURE;
  STDMETHOD(QuerySize)(double* xSize, double* ySize, double* zSize) PURE;
  STDMETHOD(PutSize)(double xSize, double ySize, double zSize) PURE;
};
QUOL_DUAL_DISPATCH(IEllipsoid3D);
QUOL_SMARTPTR(IEllipsoid3D);

// The sector of an ellipsoid between two azimuths and two inclinations (degrees), with or without its caps.
QUOL_INTERFACE(IPartialEllipsoid3D, "9D17C2E8-4A5B-4F63-B08E-71C3D5A2E964");
struct IPartialEllipsoid3D : IDispatch {
  STDMETHOD(get_StartAzimuth)(double* value) PURE;
  STDMETHOD(put_StartAzimuth)(double value) PURE;
  STDMETHOD(get_EndAzimuth)(double* value) PURE;
  STDMETHOD(put_EndAzimuth)(double value) PURE;
  STDMETHOD(get_StartInclination)(double* value) PURE;
  STDMETHOD(put_StartInclination)(double value) PURE;
  STDMETHOD(get_EndInclination)(double* value) PURE;
  STDMETHOD(put_EndInclination)(double value) PURE;
  STDMETHOD(get_ShowCaps)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_ShowCaps)(VARIANT_BOOL value) PURE;
};
QUOL_DUAL_DISPATCH(IPartialEllipsoid3D);
QUOL_SMARTPTR(IPartialEllipsoid3D);

// A viewer-facing rectangle at a point, with an optional sensor ellipsoid that follows it.
QUOL_INTERFACE(IBillboard3D, "A6EEDAE8-2A70-40B5-8974-C36A4FCEC518");
struct IBillboard3D : IDispatch {
  STDMETHOD(get_XSize)(double* value) PURE;
  STDMETHOD(put_XSize)(double value) PURE;
  STDMETHOD(get_YSize)(double* value) PURE;
  STDMETHOD(put_YSize)(double value) PURE;
  STDMETHOD(QuerySize)(double* xSize, double* ySize) PURE;
  STDMETHOD(PutSize)(double xSize, double ySize) PURE;
  STDMETHOD(get_SensorEllipsoid)(IEllipsoid3D** value) PURE;
  STDMETHOD(putref_SensorEllipsoid)(IEllipsoid3D* value) PURE;
};
QUOL_DUAL_DISPATCH(IBillboard3D);
QUOL_SMARTPTR(IBillboard3D);

// One text label of a labelled billboard.
QUOL_INTERFACE(IBillboardLabel3D, "29C5C6B7-B854-498D-BD08-1705DB483BCA");
struct IBillboardLabel3D : IDispatch {
  STDMETHOD(get_Text)(BSTR* value) PURE;
  STDMETHOD(put_Text)(BSTR value) PURE;
  STDMETHOD(get_Angle)(double* value) PURE;
  STDMETHOD(put_Angle)(double value) PURE;
  STDMETHOD(get_HAOption)(vexoGLHAlignOption* value) PURE;
  STDMETHOD(put_HAOption)(vexoGLHAlignOption value) PURE;
  STDMETHOD(get_AutoArrange)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_AutoArrange)(VARIANT_BOOL value) PURE;
  STDMETHOD(get_ManualRadius)(double* value) PURE;
  STDMETHOD(put_ManualRadius)(double value) PURE;
};
QUOL_DUAL_DISPATCH(IBillboardLabel3D);
QUOL_SMARTPTR(IBillboardLabel3D);

// A billboard with text labels around it in one font and colour.
QUOL_INTERFACE(ILabeledBillboard3D, "E2A49F73-5C18-4B6D-9E07-3F8A1D6C2B55");
struct ILabeledBillboard3D : IDispatch {
  STDMETHOD(AddLabel)(IBillboardLabel3D* label) PURE;
  STDMETHOD(ClearAllLabels)() PURE;
  STDMETHOD(get_Font)(IFont3D** value) PURE;
  STDMETHOD(putref_Font)(IFont3D* value) PURE;
  STDMETHOD(get_Labels)(IArray** value) PURE;
  STDMETHOD(get_FontColor)(IRgbColor** value) PURE;
  STDMETHOD(putref_FontColor)(IRgbColor* value) PURE;
  STDMETHOD(get_EnableLabels)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_EnableLabels)(VARIANT_BOOL value) PURE;
};
QUOL_DUAL_DISPATCH(ILabeledBillboard3D);
QUOL_SMARTPTR(ILabeledBillboard3D);

// A host font and how the scene shows text in it (the kind of font object tells how).
QUOL_INTERFACE(IFont3D, "F0BD5B57-9ABC-43E8-8C6E-D1E6810D58BA");
struct IFont3D : IDispatch {
  STDMETHOD(get_Font)(IFont** value) PURE;
  STDMETHOD(putref_Font)(IFont* value) PURE;
};
QUOL_DUAL_DISPATCH(IFont3D);
QUOL_SMARTPTR(IFont3D);

// Marks a font whose text faces the viewer.
QUOL_INTERFACE(IBillboardFont3D, "5C45BF26-9127-4639-8E2A-B1041B103D02");
struct IBillboardFont3D : IDispatch {
};
QUOL_DUAL_DISPATCH(IBillboardFont3D);
QUOL_SMARTPTR(IBillboardFont3D);

// Marks a font whose flat text is raised into walls (settings through IExtrusion3D).
QUOL_INTERFACE(IExtrudedFont3D, "A6994181-3BB5-4D91-9D37-D5F9109B09CC");
struct IExtrudedFont3D : IDispatch {
};
QUOL_DUAL_DISPATCH(IExtrudedFont3D);
QUOL_SMARTPTR(IExtrudedFont3D);

// Walls raised from a line, area or text, and their outline.
QUOL_INTERFACE(IExtrusion3D, "991A975B-4E39-48CA-A827-9E8C035555CA");
struct IExtrusion3D : IDispatch {
  STDMETHOD(get_EnableExtrusion)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_EnableExtrusion)(VARIANT_BOOL value) PURE;
  STDMETHOD(get_EnableAutoExtrusionDepth)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_EnableAutoExtrusionDepth)(VARIANT_BOOL value) PURE;
  STDMETHOD(get_ExtrusionDepth)(double* value) PURE;
  STDMETHOD(put_ExtrusionDepth)(double value) PURE;
  STDMETHOD(get_ExtrusionMaterial)(IMaterial3D** value) PURE;
  STDMETHOD(putref_ExtrusionMaterial)(IMaterial3D* value) PURE;
  STDMETHOD(get_ExtrusionTransparency)(LONG* value) PURE;
  STDMETHOD(put_ExtrusionTransparency)(LONG value) PURE;
  STDMETHOD(get_EnableOutlining)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_EnableOutlining)(VARIANT_BOOL value) PURE;
  STDMETHOD(get_OutlineLineSymbol)(ISimpleLineSymbol** value) PURE;
  STDMETHOD(putref_OutlineLineSymbol)(ISimpleLineSymbol* value) PURE;
};
QUOL_DUAL_DISPATCH(IExtrusion3D);
QUOL_SMARTPTR(IExtrusion3D);

// A line, area or automatic ellipse on the globe; its geometry is the extrusion point sequence computed from what was set.
QUOL_INTERFACE(IGeoExtrusion3D, "30044347-036A-4726-9293-BC61274D2203");
struct IGeoExtrusion3D : IDispatch {
  STDMETHOD(get_Geometry)(IGeometry** value) PURE;
  STDMETHOD(putref_Geometry)(IGeometry* value) PURE;
  STDMETHOD(get_Type)(vexoGLExtrusionTypeOption* value) PURE;
  STDMETHOD(put_Type)(vexoGLExtrusionTypeOption value) PURE;
  STDMETHOD(AddPoint)(IPoint* point) PURE;
  STDMETHOD(get_InnerGeometries)(IArray** value) PURE;
  STDMETHOD(putref_InnerGeometries)(IArray* value) PURE;
};
QUOL_DUAL_DISPATCH(IGeoExtrusion3D);
QUOL_SMARTPTR(IGeoExtrusion3D);

// Graphics held together; controlled as a group, the group passes its changes on to them.
QUOL_INTERFACE(IGroupGraphic3D, "4F8B2D61-9C3E-4A75-B1D6-8E0F5A7C3D92");
struct IGroupGraphic3D : IDispatch {
  STDMETHOD(AddGraphic)(IGraphic3D* graphic) PURE;
  STDMETHOD(RemoveGraphic)(IGraphic3D* graphic) PURE;
  STDMETHOD(Clear)() PURE;
  STDMETHOD(get_Graphics)(IArray** value) PURE;
  STDMETHOD(get_ControlAsGroup)(VARIANT_BOOL* value) PURE;
  STDMETHOD(put_ControlAsGroup)(VARIANT_BOOL value) PURE;
};
QUOL_DUAL_DISPATCH(IGroupGraphic3D);
QUOL_SMARTPTR(IGroupGraphic3D);

// A line of text at a point in a 3D font.
QUOL_INTERFACE(ITextPoint3D, "B63E0A5D-2F71-4C98-A4E3-1D9C7B6F2A08");
struct ITextPoint3D : IDispatch {
  STDMETHOD(get_Font)(IFont3D** value) PURE;
  STDMETHOD(putref_Font)(IFont3D* value) PURE;
  STDMETHOD(get_TextScale)(double* value) PURE;
  STDMETHOD(put_TextScale)(double value) PURE;
  STDMETHOD(get_HAOption)(vexoGLHAlignOption* value) PURE;
  STDMETHOD(put_HAOption)(vexoGLHAlignOption value) PURE;
  STDMETHOD(get_VAOption)(vexoGLVAlignOption* value) PURE;
  STDMETHOD(put_VAOption)(vexoGLVAlignOption value) PURE;
  STDMETHOD(get_Text)(BSTR* value) PURE;
  STDMETHOD(put_Text)(BSTR value) PURE;
};
QUOL_DUAL_DISPATCH(ITextPoint3D);
QUOL_SMARTPTR(ITextPoint3D);
