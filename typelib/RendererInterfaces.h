// Renderers: the feature renderer contract, the force-element and tactical-graphic renderers, their catalogue
// and sample elements, the echelon scale filter, and the identity interfaces of the renderer classes.
#pragma once

#include "typelib/Forward.h"

// A feature renderer that turns host features into cached graphics of a display list. Implemented by every
// tactical-graphic renderer and DefaultRenderer, ForceElement2525BRenderer, ForceElementAPP6ARenderer.
QUOL_INTERFACE(ICacheRenderer, "6FFC5EDB-84E2-475B-9FC2-BBB6FC1F70AD");
struct ICacheRenderer : IUnknown {
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(get_Description)(BSTR* description) PURE;
  STDMETHOD(CanRender)(IFeatureClass* featureClass, VARIANT_BOOL* canRender) PURE;
  STDMETHOD(CanRenderFeature)(IFeature* feature, VARIANT_BOOL* canRender) PURE;
  STDMETHOD(RenderFeature)(IDisplay* display, IFeature* feature, IDisplayList* displayList) PURE;
  STDMETHOD(GraphicByFeature)(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) PURE;
  STDMETHOD(RenderCursor)(IDisplay* display, IFeatureCursor* cursor, IDisplayList* displayList) PURE;
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL* isEnabled) PURE;
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL isEnabled) PURE;
  STDMETHOD(get_EXTCLSID)(IUID** extensionClsid) PURE;
  STDMETHOD(get_CLSID)(IUID** clsid) PURE;
  STDMETHOD(get_FieldNameSet)(IPropertySet** fieldNameSet) PURE;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) PURE;
  STDMETHOD(get_IsOK)(VARIANT_BOOL* isOk) PURE;
};
QUOL_SMARTPTR(ICacheRenderer);

// The GUID of the error information a tactical-graphic renderer leaves on the thread when it built a graphic
// without some of its parts (a range circle whose range is no number, the barbs of a wind without a speed):
// the call succeeds, and the description says what was left out and why.
inline constexpr GUID GUID_GraphicDrawnInPart = ::platform::MakeGuid("E5A659CC-9304-43E3-9BA2-43C3078711D9");

// Why a renderer last refused a feature. Implemented by every tactical-graphic renderer.
QUOL_INTERFACE(IRendererInfo, "9EBF42B7-7CE3-48E1-A79E-21B52155905D");
struct IRendererInfo : IUnknown {
  STDMETHOD(get_CanRenderStatus)(quolRendererStatusEnum* canRenderStatus) PURE;
};
QUOL_SMARTPTR(IRendererInfo);

// The programmatic identifier of a renderer. Implemented by every tactical-graphic renderer.
QUOL_INTERFACE(IProgID, "AD36E3C4-A8AE-43B9-B226-20E0F7D0B2DC");
struct IProgID : IUnknown {
  STDMETHOD(get_ProgID)(BSTR* progId) PURE;
};
QUOL_SMARTPTR(IProgID);

// The catalogue of graphic definitions a renderer draws. Implemented by every tactical-graphic renderer.
QUOL_INTERFACE(IGraphicDefSet, "CD7736AE-6CF7-4743-B014-758C275EB259");
struct IGraphicDefSet : IUnknown {
  STDMETHOD(get_GraphicDefSet)(ISet** graphicDefSet) PURE;
};
QUOL_SMARTPTR(IGraphicDefSet);

// Sample elements for catalogue definitions. Implemented by every tactical-graphic renderer.
QUOL_INTERFACE(IConstructTacticalElement, "DA13E827-1F67-4792-A6B8-2498BAF80B4A");
struct IConstructTacticalElement : IUnknown {
  STDMETHOD(ReturnSampleElement)(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                 IGraphicDef* graphicDef, IEnvelope* referenceBounds, IPoint* location,
                                 VARIANT_BOOL hasZ, ITacticalElement** element) PURE;
};
QUOL_SMARTPTR(IConstructTacticalElement);

// A force-element renderer: style, frame outline and graphic factory. Implemented by ForceElement2525BRenderer,
// ForceElementAPP6ARenderer.
QUOL_INTERFACE(IForceElementRenderer, "749CD79D-5172-4FB4-8D3D-2C43EBEA594F");
struct IForceElementRenderer : IUnknown {
  STDMETHOD(get_Style)(IFEGraphicStyle** style) PURE;
  STDMETHOD(putref_Style)(IFEGraphicStyle* style) PURE;
  STDMETHOD(get_FrameOutlineSymbol)(ILineSymbol** frameOutlineSymbol) PURE;
  STDMETHOD(putref_FrameOutlineSymbol)(ILineSymbol* frameOutlineSymbol) PURE;
  STDMETHOD(put_FrameOutlineColor)(IColor* frameOutlineColor) PURE;
  STDMETHOD(put_FrameOutlineWidth)(double frameOutlineWidth) PURE;
  STDMETHOD(GraphicByForceElement)(IForceElement* forceElement, ICachedGraphic** graphic) PURE;
  STDMETHOD(get_GraphicFactory)(IFEGraphicFactory** graphicFactory) PURE;
  STDMETHOD(get_IsValid)(VARIANT_BOOL* isValid) PURE;
  STDMETHOD(PreloadGraphics)() PURE;
  STDMETHOD(SetGraphicsForReuse)() PURE;
};
QUOL_SMARTPTR(IForceElementRenderer);

// Implemented by ForceElement2525BRenderer.
QUOL_INTERFACE(IForceElement2525BRenderer, "C36624E8-1C61-4AF7-B4F4-CF7C09D5A7F7");
struct IForceElement2525BRenderer : IUnknown {
  STDMETHOD(get_Style)(IFEGraphicStyle** style) PURE;
  STDMETHOD(putref_Style)(IFEGraphicStyle* style) PURE;
  STDMETHOD(get_FrameOutlineSymbol)(ILineSymbol** frameOutlineSymbol) PURE;
  STDMETHOD(putref_FrameOutlineSymbol)(ILineSymbol* frameOutlineSymbol) PURE;
  STDMETHOD(put_FrameOutlineColor)(IColor* frameOutlineColor) PURE;
  STDMETHOD(put_FrameOutlineWidth)(double frameOutlineWidth) PURE;
  STDMETHOD(GraphicByForceElement)(IForceElement* forceElement, ICachedGraphic** graphic) PURE;
  STDMETHOD(get_GraphicFactory)(IFEGraphicFactory** graphicFactory) PURE;
  STDMETHOD(get_IsValid)(VARIANT_BOOL* isValid) PURE;
  STDMETHOD(PreloadGraphics)() PURE;
  STDMETHOD(SetGraphicsForReuse)() PURE;
};
QUOL_SMARTPTR(IForceElement2525BRenderer);

// A tactical-graphic renderer: text size, style and graphics of tactical elements. Implemented by every
// tactical-graphic renderer and DefaultRenderer.
QUOL_INTERFACE(ITacticalGraphicRenderer, "525F9F83-3EAC-4D5E-B8C2-82C688B10AF6");
struct ITacticalGraphicRenderer : IUnknown {
  STDMETHOD(get_TextSize)(double* textSize) PURE;
  STDMETHOD(put_TextSize)(double textSize) PURE;
  STDMETHOD(get_UsesAffiliationColor)(VARIANT_BOOL* usesAffiliationColor) PURE;
  STDMETHOD(put_UsesAffiliationColor)(VARIANT_BOOL usesAffiliationColor) PURE;
  STDMETHOD(get_Style)(ITacticalGraphicStyle** style) PURE;
  STDMETHOD(putref_Style)(ITacticalGraphicStyle* style) PURE;
  STDMETHOD(GraphicByTacticalElement)(IDisplay* display, ITacticalElement* element, ICachedGraphic** graphic) PURE;
  STDMETHOD(CanRenderTacticalElement)(ITacticalElement* element, VARIANT_BOOL* canRender) PURE;
};
QUOL_SMARTPTR(ITacticalGraphicRenderer);

// Repeats the operations of ITacticalGraphicRenderer in its own slots (it does not derive from it), then adds
// its own. Implemented by every tactical-graphic renderer.
QUOL_INTERFACE(ITacticalGraphicRenderer2, "A66E1A20-70EC-4C79-BCFF-C23A3C35E109");
struct ITacticalGraphicRenderer2 : IUnknown {
  // The operations of ITacticalGraphicRenderer.
  STDMETHOD(get_TextSize)(double* textSize) PURE;
  STDMETHOD(put_TextSize)(double textSize) PURE;
  STDMETHOD(get_UsesAffiliationColor)(VARIANT_BOOL* usesAffiliationColor) PURE;
  STDMETHOD(put_UsesAffiliationColor)(VARIANT_BOOL usesAffiliationColor) PURE;
  STDMETHOD(get_Style)(ITacticalGraphicStyle** style) PURE;
  STDMETHOD(putref_Style)(ITacticalGraphicStyle* style) PURE;
  STDMETHOD(GraphicByTacticalElement)(IDisplay* display, ITacticalElement* element, ICachedGraphic** graphic) PURE;
  STDMETHOD(CanRenderTacticalElement)(ITacticalElement* element, VARIANT_BOOL* canRender) PURE;
  // Own operations.
  STDMETHOD(get_Size)(double* size) PURE;
  STDMETHOD(put_Size)(double size) PURE;
};
QUOL_SMARTPTR(ITacticalGraphicRenderer2);

// The all-graphics renderer of one standard: which family renderer accepts an identifier. Implemented by
// TacticalGraphic2525BRenderer.
QUOL_INTERFACE(ITacticalGraphic2525BRenderer, "C38E1395-C9C8-4BE4-B408-1DB3938414E1");
struct ITacticalGraphic2525BRenderer : IUnknown {
  STDMETHOD(get_UseSwoopyArrows)(VARIANT_BOOL* useSwoopyArrows) PURE;
  STDMETHOD(put_UseSwoopyArrows)(VARIANT_BOOL useSwoopyArrows) PURE;
  STDMETHOD(CanRenderSymbolID)(BSTR symbolId, SHORT* geometryType, ITacticalGraphicRenderer** renderer,
                               IGraphicDef** graphicDef, VARIANT_BOOL* canRender) PURE;
};
QUOL_SMARTPTR(ITacticalGraphic2525BRenderer);

// Implemented by TacticalGraphicAPP6ARenderer.
QUOL_INTERFACE(ITacticalGraphicAPP6ARenderer, "C9CFF99D-4579-4FC0-9729-B85617EF5792");
struct ITacticalGraphicAPP6ARenderer : IUnknown {
  STDMETHOD(get_UseSwoopyArrows)(VARIANT_BOOL* useSwoopyArrows) PURE;
  STDMETHOD(put_UseSwoopyArrows)(VARIANT_BOOL useSwoopyArrows) PURE;
  STDMETHOD(CanRenderSymbolID)(BSTR symbolId, SHORT* geometryType, ITacticalGraphicRenderer** renderer,
                               IGraphicDef** graphicDef, VARIANT_BOOL* canRender) PURE;
};
QUOL_SMARTPTR(ITacticalGraphicAPP6ARenderer);

// Shows features only within a scale range for a range of field values (echelons). Implemented by
// EchelonScaleFilter.
QUOL_INTERFACE(IScaleFilter, "10DA2A14-409F-4554-8331-70AB5C6F1806");
struct IScaleFilter : IUnknown {
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) PURE;
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL* isEnabled) PURE;
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL isEnabled) PURE;
  STDMETHOD(get_ValidValues)(VARIANT* validValues) PURE;
  STDMETHOD(get_MaximumValue)(BSTR* maximumValue) PURE;
  STDMETHOD(put_MaximumValue)(BSTR maximumValue) PURE;
  STDMETHOD(get_MinimumValue)(BSTR* minimumValue) PURE;
  STDMETHOD(put_MinimumValue)(BSTR minimumValue) PURE;
  STDMETHOD(get_MaximumScale)(double* maximumScale) PURE;
  STDMETHOD(put_MaximumScale)(double maximumScale) PURE;
  STDMETHOD(get_MinimumScale)(double* minimumScale) PURE;
  STDMETHOD(put_MinimumScale)(double minimumScale) PURE;
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(get_Description)(BSTR* description) PURE;
  STDMETHOD(IsVisible)(IFeature* feature, double scale, VARIANT_BOOL* visible) PURE;
  STDMETHOD(get_Size)(double* size) PURE;
  STDMETHOD(put_Size)(double size) PURE;
  STDMETHOD(get_SizeIsRatio)(VARIANT_BOOL* sizeIsRatio) PURE;
  STDMETHOD(put_SizeIsRatio)(VARIANT_BOOL sizeIsRatio) PURE;
};
QUOL_SMARTPTR(IScaleFilter);

// Identity interfaces: no operations of their own; each is answered by the class of the same name
// without the leading "I".
QUOL_IDENTITY_INTERFACE(IDefaultRenderer, "F049976A-E67A-45B3-8B33-1667D8288481");
QUOL_IDENTITY_INTERFACE(IForceElementAPP6ARenderer, "873B7ED8-D19E-4376-8B00-7685C97A65AD");
QUOL_IDENTITY_INTERFACE(IEchelonScaleFilter, "CF0F32C8-8443-4E15-BAFF-CC90C60BD578");
QUOL_IDENTITY_INTERFACE(IAreaObs2525B, "4DFB87F2-A846-4D01-BCA3-993EBE3EC43D");
QUOL_IDENTITY_INTERFACE(IAreaObs2525BG, "5C1C0CC3-7A59-4E0E-9671-46CD89B928E9");
QUOL_IDENTITY_INTERFACE(IAreas2525B, "3E42BC29-A5DC-49F1-BB38-3717133D8CF4");
QUOL_IDENTITY_INTERFACE(IArrows2525B, "1ABF9060-C25E-4DC4-A898-49C81A209131");
QUOL_IDENTITY_INTERFACE(IBoundaries2525B, "8E6C715F-009B-4A22-B5BD-DBD5F8468D73");
QUOL_IDENTITY_INTERFACE(IC2GMAreas2525B, "2B019986-03D3-49A2-9B44-3301C7B77BBC");
QUOL_IDENTITY_INTERFACE(IC2GMLines2525B, "B3B2D2A6-9339-43BD-96CB-584621EAA1C3");
QUOL_IDENTITY_INTERFACE(IC2GMPoints2525B, "6157B0EC-6A3C-46F5-8612-C86A0CC19032");
QUOL_IDENTITY_INTERFACE(ICSSAreas2525B, "57873E22-702D-4976-A0EC-DB816F81BAA0");
QUOL_IDENTITY_INTERFACE(ICSSLines2525B, "E3275AE6-6393-4AE5-AC82-D956C5E6C017");
QUOL_IDENTITY_INTERFACE(ICSSPoints2525B, "4B1D28D1-843A-4E19-93C8-C68A5F701EFB");
QUOL_IDENTITY_INTERFACE(IFLOT2525B, "7DDFFA0C-5327-47FE-861B-C4999DFC519E");
QUOL_IDENTITY_INTERFACE(IFSAreas2525B, "C09C70F6-AFB0-4501-9CB4-0D33F976FF88");
QUOL_IDENTITY_INTERFACE(IFSAreasChange1, "EE627982-B1AB-47B4-9C4F-6B95B18F2195");
QUOL_IDENTITY_INTERFACE(IFSLines2525B, "1295C0D3-2FC8-4775-9F9F-572551F167DC");
QUOL_IDENTITY_INTERFACE(IFSLinesChange1, "78F18C6B-D7A0-4966-BD6E-7F4893D23922");
QUOL_IDENTITY_INTERFACE(IFSPoints2525B, "B88F8ABA-1D5A-4C5D-BD9C-186BB698D8DF");
QUOL_IDENTITY_INTERFACE(IFSPointsChange1, "417FBDBA-F89C-4502-8803-D0076F3D114C");
QUOL_IDENTITY_INTERFACE(ILineObs2525B, "73CA045B-4D7C-4E58-8F03-B6E106952619");
QUOL_IDENTITY_INTERFACE(ILineObs2525BG, "62EFE7EB-75A3-4453-9669-19B2849E43ED");
QUOL_IDENTITY_INTERFACE(ILines2525B, "080C931A-C63D-40F3-9311-13FA0422885B");
QUOL_IDENTITY_INTERFACE(IMETOCAreasChange1, "55FCE89F-29C3-4C05-8035-DE5DAD3B41A7");
QUOL_IDENTITY_INTERFACE(IMETOCLines2525B, "3C11E799-71FD-4A41-9007-A942DD3A4B6B");
QUOL_IDENTITY_INTERFACE(IMETOCLinesChange1, "1266BA07-3F85-471D-8ECA-818726F6BAB0");
QUOL_IDENTITY_INTERFACE(IMETOCPoints2525B, "2F89DEB7-9E47-4CC9-B5B3-82904715D680");
QUOL_IDENTITY_INTERFACE(IMETOCPointsChange1, "2743AA27-47CE-4EC3-AE16-90B13E3C62A8");
QUOL_IDENTITY_INTERFACE(IMSAreas2525B, "515CF429-DE3A-47B4-8D26-DD39BA351031");
QUOL_IDENTITY_INTERFACE(IMSLines2525B, "BA6A48D8-F0CC-4A74-BCA0-E52D207189F0");
QUOL_IDENTITY_INTERFACE(IMSPoints2525B, "E65162EC-27BD-453E-92FF-9584DE1019EF");
QUOL_IDENTITY_INTERFACE(IMultipointArrows, "BEB36C41-5352-4BF2-9CD0-9BB89CC42A76");
QUOL_IDENTITY_INTERFACE(IOtherLines2525B, "520FBA2D-205C-48D9-94DB-1C05506B6E02");
QUOL_IDENTITY_INTERFACE(IOtherPoints2525B, "E58E96F0-0A3C-4B2C-981B-559024DE9C43");
QUOL_IDENTITY_INTERFACE(IPointObs2525B, "D9DA2CF6-AD47-4A99-B166-2DEDBE310BA8");
QUOL_IDENTITY_INTERFACE(IPointObs2525BG, "E5A823EE-DECA-4E80-9367-F07155CDEC37");
QUOL_IDENTITY_INTERFACE(IPoints2525B, "21227750-A002-4E8A-B33F-98465F4DCFD7");
QUOL_IDENTITY_INTERFACE(ISwoopArrows, "F81F8997-5AA0-48F9-B455-5B976FE63FC4");
QUOL_IDENTITY_INTERFACE(ITaskAreas2525B, "578AABD0-BA35-46FD-8B5E-AE04ABB5DBAA");
QUOL_IDENTITY_INTERFACE(ITaskLines2525B, "AAEA6292-A85D-44CD-8E16-B9955F8B8716");
QUOL_IDENTITY_INTERFACE(ITaskPoints2525B, "5F60DBEA-4137-4048-86E8-16CE0671D665");
