// Element records: force and tactical elements with their change events, graphic definitions, attribute labels
// and texts, and the object dictionary.
#pragma once

#include "typelib/Forward.h"

// A force element: symbol identifier, attribute values and location. Fires IForceElementEvents. Implemented by
// ForceElement.
QUOL_INTERFACE(IForceElement, "7B2F78C3-0274-47F2-81FE-CF48CB67E72D");
struct IForceElement : IUnknown {
  STDMETHOD(get_MessageString)(BSTR* messageString) PURE;
  STDMETHOD(put_MessageString)(BSTR messageString) PURE;
  STDMETHOD(get_PropertySet)(IPropertySet** propertySet) PURE;
  STDMETHOD(putref_PropertySet)(IPropertySet* propertySet) PURE;
  STDMETHOD(get_Shape)(IPoint** shape) PURE;
  STDMETHOD(putref_Shape)(IPoint* shape) PURE;
  STDMETHOD(get_OID)(LONG* oid) PURE;
};
QUOL_SMARTPTR(IForceElement);

// A tactical element: symbol identifier, attribute values and shape. Fires ITacticalElementEvents. Implemented
// by TacticalElement.
QUOL_INTERFACE(ITacticalElement, "0A700FD0-770D-4A45-963B-31B42AAAF790");
struct ITacticalElement : IUnknown {
  STDMETHOD(get_MessageString)(BSTR* messageString) PURE;
  STDMETHOD(put_MessageString)(BSTR messageString) PURE;
  STDMETHOD(get_PropertySet)(IPropertySet** propertySet) PURE;
  STDMETHOD(putref_PropertySet)(IPropertySet* propertySet) PURE;
  STDMETHOD(get_Shape)(IGeometry** shape) PURE;
  STDMETHOD(putref_Shape)(IGeometry* shape) PURE;
  STDMETHOD(get_OID)(LONG* oid) PURE;
};
QUOL_SMARTPTR(ITacticalElement);

// Change events of force and tactical elements: one event, dispatch identifier 1, no arguments, fired
// after every change of identifier, attribute values or shape. Dispatch-only source interfaces.
QUOL_DISPINTERFACE_ID(IForceElementEvents, "0A6EE130-5699-425B-A301-0818184C14B0");
QUOL_DISPINTERFACE_ID(ITacticalElementEvents, "ACA144EA-15C1-4BA2-B403-08F5B6DAF932");

// A catalogue entry of a tactical-graphic renderer. Implemented by GraphicDef.
QUOL_INTERFACE(IGraphicDef, "334FFF69-D2AD-4DFA-9429-D988F7586F9C");
struct IGraphicDef : IUnknown {
  STDMETHOD(get_Hierarchy)(BSTR* hierarchy) PURE;
  STDMETHOD(put_Hierarchy)(BSTR hierarchy) PURE;
  STDMETHOD(get_FunctionCode)(BSTR* functionCode) PURE;
  STDMETHOD(put_FunctionCode)(BSTR functionCode) PURE;
  STDMETHOD(get_Description)(BSTR* description) PURE;
  STDMETHOD(put_Description)(BSTR description) PURE;
  STDMETHOD(get_ConstructionNotes)(BSTR* constructionNotes) PURE;
  STDMETHOD(put_ConstructionNotes)(BSTR constructionNotes) PURE;
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(get_EXTCLSID)(IUID** extensionClsid) PURE;
  STDMETHOD(put_EXTCLSID)(IUID* extensionClsid) PURE;
  STDMETHOD(get_IsFavorite)(VARIANT_BOOL* isFavorite) PURE;
  STDMETHOD(put_IsFavorite)(VARIANT_BOOL isFavorite) PURE;
};
QUOL_SMARTPTR(IGraphicDef);

// Repeats the operations of IGraphicDef in its own slots (it does not derive from it), then adds its own.
// Implemented by GraphicDef.
QUOL_INTERFACE(IGraphicDef2, "8AA4602F-AB36-42EF-8EB7-CCD2C98B8FE0");
struct IGraphicDef2 : IUnknown {
  // The operations of IGraphicDef.
  STDMETHOD(get_Hierarchy)(BSTR* hierarchy) PURE;
  STDMETHOD(put_Hierarchy)(BSTR hierarchy) PURE;
  STDMETHOD(get_FunctionCode)(BSTR* functionCode) PURE;
  STDMETHOD(put_FunctionCode)(BSTR functionCode) PURE;
  STDMETHOD(get_Description)(BSTR* description) PURE;
  STDMETHOD(put_Description)(BSTR description) PURE;
  STDMETHOD(get_ConstructionNotes)(BSTR* constructionNotes) PURE;
  STDMETHOD(put_ConstructionNotes)(BSTR constructionNotes) PURE;
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(get_EXTCLSID)(IUID** extensionClsid) PURE;
  STDMETHOD(put_EXTCLSID)(IUID* extensionClsid) PURE;
  STDMETHOD(get_IsFavorite)(VARIANT_BOOL* isFavorite) PURE;
  STDMETHOD(put_IsFavorite)(VARIANT_BOOL isFavorite) PURE;
  // Own operations.
  STDMETHOD(get_CodingScheme)(BSTR* codingScheme) PURE;
  STDMETHOD(put_CodingScheme)(BSTR codingScheme) PURE;
  STDMETHOD(get_Category)(BSTR* category) PURE;
  STDMETHOD(put_Category)(BSTR category) PURE;
};
QUOL_SMARTPTR(IGraphicDef2);

// Geometry type and point counts a graphic definition accepts. Implemented by GraphicDef.
QUOL_INTERFACE(IGeometryLimits, "2688EE5C-1382-47B4-9643-6D763BE0AEE1");
struct IGeometryLimits : IUnknown {
  STDMETHOD(put_MinPointCount)(LONG minPointCount) PURE;
  STDMETHOD(get_MinPointCount)(LONG* minPointCount) PURE;
  STDMETHOD(put_MaxPointCount)(LONG maxPointCount) PURE;
  STDMETHOD(get_MaxPointCount)(LONG* maxPointCount) PURE;
  STDMETHOD(put_GeometryType)(SHORT geometryType) PURE;
  STDMETHOD(get_GeometryType)(SHORT* geometryType) PURE;
};
QUOL_SMARTPTR(IGeometryLimits);

// Placement of one text modifier of a force-element symbol. Implemented by AttributeLabel.
QUOL_INTERFACE(IAttributeLabel, "AE0E392F-B60C-4E8C-A0A2-19ADC9A3E57F");
struct IAttributeLabel : IUnknown {
  STDMETHOD(get_IsVisible)(VARIANT_BOOL* isVisible) PURE;
  STDMETHOD(put_IsVisible)(VARIANT_BOOL isVisible) PURE;
  STDMETHOD(get_Field)(BSTR* field) PURE;
  STDMETHOD(put_Field)(BSTR field) PURE;
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(get_Location)(IPoint** location) PURE;
  STDMETHOD(putref_Location)(IPoint* location) PURE;
  STDMETHOD(get_Justify)(quolTextJustifyEnum* justify) PURE;
  STDMETHOD(put_Justify)(quolTextJustifyEnum justify) PURE;
  STDMETHOD(get_Height)(double* height) PURE;
  STDMETHOD(put_Height)(double height) PURE;
};
QUOL_SMARTPTR(IAttributeLabel);

// Repeats the operations of IAttributeLabel in its own slots (it does not derive from it), then adds its own.
// Implemented by AttributeLabel.
QUOL_INTERFACE(IAttributeLabel2, "B123558B-3BC4-49EA-8E53-B2447935CFF7");
struct IAttributeLabel2 : IUnknown {
  // The operations of IAttributeLabel.
  STDMETHOD(get_IsVisible)(VARIANT_BOOL* isVisible) PURE;
  STDMETHOD(put_IsVisible)(VARIANT_BOOL isVisible) PURE;
  STDMETHOD(get_Field)(BSTR* field) PURE;
  STDMETHOD(put_Field)(BSTR field) PURE;
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(get_Location)(IPoint** location) PURE;
  STDMETHOD(putref_Location)(IPoint* location) PURE;
  STDMETHOD(get_Justify)(quolTextJustifyEnum* justify) PURE;
  STDMETHOD(put_Justify)(quolTextJustifyEnum justify) PURE;
  STDMETHOD(get_Height)(double* height) PURE;
  STDMETHOD(put_Height)(double height) PURE;
  // Own operations.
  STDMETHOD(get_FieldCode)(BSTR* fieldCode) PURE;
  STDMETHOD(put_FieldCode)(BSTR fieldCode) PURE;
};
QUOL_SMARTPTR(IAttributeLabel2);

// One text of a graphic with its placement. Implemented by AttributeText.
QUOL_INTERFACE(IAttributeText, "392AA5EB-2F74-48B5-A3B3-F596F5EDC7B5");
struct IAttributeText : IUnknown {
  STDMETHOD(get_Text)(BSTR* text) PURE;
  STDMETHOD(put_Text)(BSTR text) PURE;
  STDMETHOD(get_Height)(double* height) PURE;
  STDMETHOD(put_Height)(double height) PURE;
  STDMETHOD(get_Angle)(double* angle) PURE;
  STDMETHOD(put_Angle)(double angle) PURE;
  STDMETHOD(get_Justify)(quolTextJustifyEnum* justify) PURE;
  STDMETHOD(put_Justify)(quolTextJustifyEnum justify) PURE;
  STDMETHOD(get_Location)(IPoint** location) PURE;
  STDMETHOD(putref_Location)(IPoint* location) PURE;
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(get_IsVisible)(VARIANT_BOOL* isVisible) PURE;
  STDMETHOD(put_IsVisible)(VARIANT_BOOL isVisible) PURE;
};
QUOL_SMARTPTR(IAttributeText);

// Repeats the operations of IAttributeText in its own slots (it does not derive from it), then adds its own.
// Implemented by AttributeText.
QUOL_INTERFACE(IAttributeText2, "BA9D3E17-8235-40F6-8BDA-A7B9D107E037");
struct IAttributeText2 : IUnknown {
  // The operations of IAttributeText.
  STDMETHOD(get_Text)(BSTR* text) PURE;
  STDMETHOD(put_Text)(BSTR text) PURE;
  STDMETHOD(get_Height)(double* height) PURE;
  STDMETHOD(put_Height)(double height) PURE;
  STDMETHOD(get_Angle)(double* angle) PURE;
  STDMETHOD(put_Angle)(double angle) PURE;
  STDMETHOD(get_Justify)(quolTextJustifyEnum* justify) PURE;
  STDMETHOD(put_Justify)(quolTextJustifyEnum justify) PURE;
  STDMETHOD(get_Location)(IPoint** location) PURE;
  STDMETHOD(putref_Location)(IPoint* location) PURE;
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(get_IsVisible)(VARIANT_BOOL* isVisible) PURE;
  STDMETHOD(put_IsVisible)(VARIANT_BOOL isVisible) PURE;
  // Own operations.
  STDMETHOD(get_FieldCode)(BSTR* fieldCode) PURE;
  STDMETHOD(put_FieldCode)(BSTR fieldCode) PURE;
};
QUOL_SMARTPTR(IAttributeText2);

// Objects kept under string keys; Item takes a key or an index. Dual interface. Implemented by
// CObjectDictionary.
QUOL_INTERFACE(IObjectDictionary, "A7F89C1F-6E7F-4484-A7B3-D55067580EF2");
struct IObjectDictionary : IDispatch {
  STDMETHOD(Add)(IUnknown* object, BSTR key) PURE;
  STDMETHOD(get_Count)(LONG* count) PURE;
  STDMETHOD(Item)(VARIANT keyOrIndex, VARIANT* item) PURE;
  STDMETHOD(Remove)(VARIANT keyOrIndex) PURE;
  // An IEnumVARIANT over the objects.
  STDMETHOD(get__NewEnum)(IUnknown** enumerator) PURE;
};
QUOL_DUAL_DISPATCH(IObjectDictionary);
QUOL_SMARTPTR(IObjectDictionary);
