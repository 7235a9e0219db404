// Force-element symbol assembly: the graphic factory, the frame, icon, echelon and mobility components,
// primitives, vector text and the symbol geometry of the system database.
#pragma once

#include "typelib/Forward.h"

// Parses symbol identifiers and makes force-element graphics from cached components. Implemented by
// FEGraphicFactory.
QUOL_INTERFACE(IFEGraphicFactory, "E17B6008-AF23-4BBF-B48D-775FD0317ABF");
struct IFEGraphicFactory : IUnknown {
  STDMETHOD(DecodeMessageString)(BSTR symbolId, quolMessageStringType* messageString) PURE;
  STDMETHOD(EncodeMessageString)(quolMessageStringType* messageString, BSTR* symbolId) PURE;
  STDMETHOD(Make)(BSTR symbolId, IFEGraphic** graphic) PURE;
  STDMETHOD(get_IsValid)(VARIANT_BOOL* isValid) PURE;
  STDMETHOD(Attach)(IFEGraphic** graphic, BSTR symbolId) PURE;
  STDMETHOD(CalculateScale)(double desiredHeight, double* scale) PURE;
};
QUOL_SMARTPTR(IFEGraphicFactory);

// The symbology standard of a graphic factory. Implemented by FEGraphicFactory.
QUOL_INTERFACE(IFactoryTooling, "248D3591-7ADA-4A84-91DB-B1D685D43219");
struct IFactoryTooling : IUnknown {
  STDMETHOD(put_SymbologyStandard)(quolSymbologyStandardEnum symbologyStandard) PURE;
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum* symbologyStandard) PURE;
};
QUOL_SMARTPTR(IFactoryTooling);

// Attribute labels of an object. Implemented by FEGraphicFactory, ForceElementLayer.
QUOL_INTERFACE(ILabellingProperties, "AD386ADE-85E5-4484-A00A-C50C1BA97376");
struct ILabellingProperties : IUnknown {
  STDMETHOD(get_AttributeLabels)(ISet** attributeLabels) PURE;
};
QUOL_SMARTPTR(ILabellingProperties);

// Enumeration and lookup of attribute labels. Implemented by FEGraphicFactory, ForceElementLayer.
QUOL_INTERFACE(IEnumAttributeLabel, "32598E9B-4183-4A84-BDD6-5E3652A6CA68");
struct IEnumAttributeLabel : IUnknown {
  STDMETHOD(NextLabel)(IAttributeLabel** label) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(get_Count)(LONG* count) PURE;
  STDMETHOD(FindLabel)(BSTR name, IAttributeLabel** label) PURE;
};
QUOL_SMARTPTR(IEnumAttributeLabel);

// Vector text built from glyph outlines. Implemented by FEGraphicFactory, TextGraphicFactory.
QUOL_INTERFACE(IGraphicTextFactory, "46C2D072-65B2-4E1B-9889-FB836130E820");
struct IGraphicTextFactory : IUnknown {
  STDMETHOD(MakeTransformed)(BSTR text, IPoint* offset, double scaleBy, IAttributeLabel** attributeLabel,
                             IGeometryBag** transformedGeometry) PURE;
  // The text's outlines are added to `transformedGeometry`.
  STDMETHOD(MakeTransformedRotated)(BSTR text, IPoint* location, double height, double angle,
                                    quolTextJustifyEnum justification, IGeometryBag* transformedGeometry) PURE;
};
QUOL_SMARTPTR(IGraphicTextFactory);

// A frame, icon, echelon or mobility component of a force-element symbol. Implemented by
// EchelonGraphicComponent, FrameGraphicComponent, IconGraphicComponent, MobilityGraphicComponent.
QUOL_INTERFACE(IGraphicComponent, "277E465F-BB59-4D97-9BB5-86BB0E1CCD43");
struct IGraphicComponent : IUnknown {
  STDMETHOD(get_SymbolID)(BSTR* symbolId) PURE;
  // Both arguments are inputs: the link table and the loaded primitives.
  STDMETHOD(LoadPrimitiveLinks)(ITable** linkTable, IObjectDictionary** primitives) PURE;
  // `transformedGeometry` is in-out: the transformed parts are added to the collection.
  STDMETHOD(Transform)(IPoint* offset, IPoint* anchorAt, double scaleBy,
                       IGeometryCollection** transformedGeometry) PURE;
  STDMETHOD(Verify)(VARIANT_BOOL complete) PURE;
};
QUOL_SMARTPTR(IGraphicComponent);

// Implemented by FrameGraphicComponent.
QUOL_INTERFACE(IFrameGraphicComponent, "B92DA395-16CF-4592-9318-93BA3D5B1DA7");
struct IFrameGraphicComponent : IUnknown {
  STDMETHOD(get_AffiliationCode)(quol2525BAffiliationsEnum* affiliationCode) PURE;
  STDMETHOD(get_UnitTypeCode)(quol2525BTypeEnum* unitTypeCode) PURE;
  STDMETHOD(get_FrameArea)(IGeometry** frameArea) PURE;
  STDMETHOD(get_LowerLeftCorner)(IPoint** lowerLeftCorner) PURE;
};
QUOL_SMARTPTR(IFrameGraphicComponent);

// Repeats the operations of IFrameGraphicComponent in its own slots (it does not derive from it), then adds its
// own. Implemented by FrameGraphicComponent.
QUOL_INTERFACE(IFrameGraphicComponent2, "154365A9-B8D2-465B-A5B5-AD1EED79851F");
struct IFrameGraphicComponent2 : IUnknown {
  // The operations of IFrameGraphicComponent.
  STDMETHOD(get_AffiliationCode)(quol2525BAffiliationsEnum* affiliationCode) PURE;
  STDMETHOD(get_UnitTypeCode)(quol2525BTypeEnum* unitTypeCode) PURE;
  STDMETHOD(get_FrameArea)(IGeometry** frameArea) PURE;
  STDMETHOD(get_LowerLeftCorner)(IPoint** lowerLeftCorner) PURE;
  // Own operations.
  STDMETHOD(get_Standard)(SHORT* standard) PURE;
};
QUOL_SMARTPTR(IFrameGraphicComponent2);

// Implemented by IconGraphicComponent.
QUOL_INTERFACE(IIconGraphicComponent, "FB826D0E-6FC3-4969-9901-F081C1683C42");
struct IIconGraphicComponent : IUnknown {
  STDMETHOD(get_FunctionCode)(BSTR* functionCode) PURE;
  STDMETHOD(get_Hierarchy)(BSTR* hierarchy) PURE;
};
QUOL_SMARTPTR(IIconGraphicComponent);

// Repeats the operations of IIconGraphicComponent in its own slots (it does not derive from it), then adds its
// own. Implemented by IconGraphicComponent.
QUOL_INTERFACE(IIconGraphicComponent2, "0490CE61-ADF3-4CC6-A0F8-C329D77277B9");
struct IIconGraphicComponent2 : IUnknown {
  // The operations of IIconGraphicComponent.
  STDMETHOD(get_FunctionCode)(BSTR* functionCode) PURE;
  STDMETHOD(get_Hierarchy)(BSTR* hierarchy) PURE;
  // Own operations.
  STDMETHOD(get_Standard)(SHORT* standard) PURE;
};
QUOL_SMARTPTR(IIconGraphicComponent2);

// Implemented by EchelonGraphicComponent.
QUOL_INTERFACE(IEchelonGraphicComponent, "14B26BB3-0072-40DC-9E56-3EF020912162");
struct IEchelonGraphicComponent : IUnknown {
  STDMETHOD(get_EchelonCode)(quol2525BEchelonsEnum* echelonCode) PURE;
  STDMETHOD(put_OffsetY)(double offsetY) PURE;
};
QUOL_SMARTPTR(IEchelonGraphicComponent);

// Implemented by MobilityGraphicComponent.
QUOL_INTERFACE(IMobilityGraphicComponent, "68FE5376-834B-4D7D-A7FB-0F2413CC0874");
struct IMobilityGraphicComponent : IUnknown {
  STDMETHOD(get_MobilityCode)(quol2525BMobilityEnum* mobilityCode) PURE;
};
QUOL_SMARTPTR(IMobilityGraphicComponent);

// A primitive shape or glyph of the system database. Implemented by PrimitiveCharacter, PrimitiveComponent.
QUOL_INTERFACE(IPrimitiveComponent, "8136B1F1-4323-4191-9DEB-1189CB54211B");
struct IPrimitiveComponent : IUnknown {
  STDMETHOD(get_FrameArea)(IGeometry** frameArea) PURE;
  STDMETHOD(putref_FrameArea)(IGeometry* frameArea) PURE;
  STDMETHOD(get_GeometryBag)(IGeometryBag** geometryBag) PURE;
  STDMETHOD(get_ID)(BSTR* id) PURE;
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(Verify)(VARIANT_BOOL complete) PURE;
};
QUOL_SMARTPTR(IPrimitiveComponent);

// Metrics of a glyph primitive. Implemented by PrimitiveCharacter.
QUOL_INTERFACE(IPrimitiveCharacter, "DE7D0075-CFD7-4EC5-BC75-FB08A261EB4E");
struct IPrimitiveCharacter : IUnknown {
  STDMETHOD(get_Descender)(double* descender) PURE;
  STDMETHOD(get_LowerCaseHeight)(double* lowerCaseHeight) PURE;
};
QUOL_SMARTPTR(IPrimitiveCharacter);

// An object loaded from a row of the system database. Implemented by AttributeLabel, EchelonGraphicComponent,
// FrameGraphicComponent, IconGraphicComponent, MobilityGraphicComponent, PrimitiveCharacter,
// PrimitiveComponent.
QUOL_INTERFACE(IPersistedObject, "F3D57E89-8C1F-4367-8DFE-3CB7668E63F8");
struct IPersistedObject : IUnknown {
  STDMETHOD(Load)(IRow* row, VARIANT_BOOL* loaded) PURE;
};
QUOL_SMARTPTR(IPersistedObject);

// The symbol geometry feature classes of the system database. Implemented by GeoDatabaseFeatures.
QUOL_INTERFACE(IGeoDatabaseFeatures, "491FC146-A54B-46F7-B0AE-8CC57D0033E4");
struct IGeoDatabaseFeatures : IUnknown {
  STDMETHOD(get_Workspace)(IFeatureWorkspace** workspace) PURE;
  STDMETHOD(PopulateGeometryBags)(IObjectDictionary** primitiveComponents, IEnvelope** envelope) PURE;
};
QUOL_SMARTPTR(IGeoDatabaseFeatures);
