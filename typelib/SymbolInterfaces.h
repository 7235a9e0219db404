// Military symbols, group element and feature renderers of the symbol library. All are duals: their dispatch
// tables are in typelib/SymbolDispatch.h.
#pragma once

#include "typelib/Forward.h"

// A military symbol drawn from a symbol identifier. Dual interface. Implemented by QuolFillSymbol,
// QuolLineSymbol, QuolMarkerSymbol.
QUOL_INTERFACE(IQuolSymbol, "F5A25BD0-1030-458A-8F9C-CDB8EB4B9A8B");
struct IQuolSymbol : IDispatch {
  STDMETHOD(get_Style)(quolSymbologyStyleEnum* style) PURE;
  STDMETHOD(put_Style)(quolSymbologyStyleEnum style) PURE;
  STDMETHOD(get_SymbolID)(BSTR* symbolId) PURE;
  STDMETHOD(put_SymbolID)(BSTR symbolId) PURE;
  STDMETHOD(get_TextLabels)(IPropertySet** textLabels) PURE;
  STDMETHOD(put_TextLabels)(IPropertySet* textLabels) PURE;
  STDMETHOD(get_UID)(BSTR* uid) PURE;
  STDMETHOD(put_UID)(BSTR uid) PURE;
  STDMETHOD(get_TextSize)(double* textSize) PURE;
  STDMETHOD(put_TextSize)(double textSize) PURE;
  STDMETHOD(get_LastGeometry)(IGeometry** lastGeometry) PURE;
  STDMETHOD(get_UserData)(IPropertySet** userData) PURE;
  STDMETHOD(put_UserData)(IPropertySet* userData) PURE;
};
QUOL_DUAL_DISPATCH(IQuolSymbol);
QUOL_SMARTPTR(IQuolSymbol);

// Parts of a military marker symbol to show. Dual interface. Implemented by QuolMarkerSymbol.
QUOL_INTERFACE(IQuolMarkerSymbol, "74D7A69C-3610-452B-BC0C-BC2DFDC99853");
struct IQuolMarkerSymbol : IDispatch {
  STDMETHOD(get_ShowFill)(VARIANT_BOOL* showFill) PURE;
  STDMETHOD(put_ShowFill)(VARIANT_BOOL showFill) PURE;
  STDMETHOD(get_ShowFrame)(VARIANT_BOOL* showFrame) PURE;
  STDMETHOD(put_ShowFrame)(VARIANT_BOOL showFrame) PURE;
  STDMETHOD(get_ShowIcon)(VARIANT_BOOL* showIcon) PURE;
  STDMETHOD(put_ShowIcon)(VARIANT_BOOL showIcon) PURE;
  STDMETHOD(get_HeightScale)(double* heightScale) PURE;
  STDMETHOD(get_Boundary)(IPolygon** boundary) PURE;
};
QUOL_DUAL_DISPATCH(IQuolMarkerSymbol);
QUOL_SMARTPTR(IQuolMarkerSymbol);

// Size of the graphic along a military line symbol. Dual interface. Implemented by QuolLineSymbol.
QUOL_INTERFACE(IQuolLineSymbol, "98FC5FBD-5864-4220-BC2F-6A6E1EB9F76F");
struct IQuolLineSymbol : IDispatch {
  STDMETHOD(get_GraphicSize)(double* graphicSize) PURE;
  STDMETHOD(put_GraphicSize)(double graphicSize) PURE;
};
QUOL_DUAL_DISPATCH(IQuolLineSymbol);
QUOL_SMARTPTR(IQuolLineSymbol);

// Size of the graphic inside a military fill symbol. Dual interface. Implemented by QuolFillSymbol.
QUOL_INTERFACE(IQuolFillSymbol, "27EED49F-B026-46D8-9748-6BFA931EC97D");
struct IQuolFillSymbol : IDispatch {
  STDMETHOD(get_GraphicSize)(double* graphicSize) PURE;
  STDMETHOD(put_GraphicSize)(double graphicSize) PURE;
};
QUOL_DUAL_DISPATCH(IQuolFillSymbol);
QUOL_SMARTPTR(IQuolFillSymbol);

// Exchange of a military symbol with cached graphics, image files and bitmaps. Dual interface. Implemented by
// QuolFillSymbol, QuolLineSymbol, QuolMarkerSymbol.
QUOL_INTERFACE(IQuolSymbolImportExport, "61F44A61-C963-4193-AFE8-880CEE9CB44E");
struct IQuolSymbolImportExport : IDispatch {
  STDMETHOD(FromCachedGraphic)(IUnknown* graphic) PURE;
  STDMETHOD(ToCachedGraphic)(IGeometry* geometry, IUnknown** graphic) PURE;
  STDMETHOD(ToImageFile)(IGeometry* geometry, BSTR fileName, LONG width, LONG height) PURE;
  STDMETHOD(ToBitmapHandle)(IGeometry* geometry, LONG width, LONG height, OLE_HANDLE* bitmap) PURE;
};
QUOL_DUAL_DISPATCH(IQuolSymbolImportExport);
QUOL_SMARTPTR(IQuolSymbolImportExport);

// A group element that declutters the symbol elements it holds. Dual interface. Implemented by
// QuolGroupElement.
QUOL_INTERFACE(IQuolGroupElement, "F18A48FA-F37C-4146-9D47-9F0910D7E8B7");
struct IQuolGroupElement : IDispatch {
  STDMETHOD(get_DeclutterOption)(quolDeclutterOptionEnum* declutterOption) PURE;
  STDMETHOD(put_DeclutterOption)(quolDeclutterOptionEnum declutterOption) PURE;
  STDMETHOD(get_EnableDeclutter)(VARIANT_BOOL* enableDeclutter) PURE;
  STDMETHOD(put_EnableDeclutter)(VARIANT_BOOL enableDeclutter) PURE;
};
QUOL_DUAL_DISPATCH(IQuolGroupElement);
QUOL_SMARTPTR(IQuolGroupElement);

// Decluttering of the elements of a group element. Dual interface. Implemented by QuolGroupElement.
QUOL_INTERFACE(IQuolDeclutterElement, "CB49A129-C432-42FB-B72E-559EC8DB8930");
struct IQuolDeclutterElement : IDispatch {
  STDMETHOD(DeclutterElement)(IElement* element, IGeometry* geometry) PURE;
  STDMETHOD(LocateElementAnchor)(IElement* element, IGeometry** anchor) PURE;
  STDMETHOD(get_DeclutterLineSymbol)(ISimpleLineSymbol** declutterLineSymbol) PURE;
  STDMETHOD(put_DeclutterLineSymbol)(ISimpleLineSymbol* declutterLineSymbol) PURE;
  STDMETHOD(get_AnchorKeys)(IGeometryBag** anchorKeys) PURE;
  STDMETHOD(get_DeclutterKeys)(IGeometryBag** declutterKeys) PURE;
};
QUOL_DUAL_DISPATCH(IQuolDeclutterElement);
QUOL_SMARTPTR(IQuolDeclutterElement);

// Stacking quadrant of a group element. Dual interface. Implemented by QuolGroupElement.
QUOL_INTERFACE(IQuolStackElement, "E52FB523-7E83-4886-9587-E4DEE0514655");
struct IQuolStackElement : IDispatch {
  STDMETHOD(get_StackQuadrant)(quolQuadrantEnum* stackQuadrant) PURE;
  STDMETHOD(put_StackQuadrant)(quolQuadrantEnum stackQuadrant) PURE;
};
QUOL_DUAL_DISPATCH(IQuolStackElement);
QUOL_SMARTPTR(IQuolStackElement);

// Leader of a group element. Dual interface. Implemented by QuolGroupElement.
QUOL_INTERFACE(IQuolLeaderElement, "A61D47AB-1BDA-449D-A64C-9F8187E848C2");
struct IQuolLeaderElement : IDispatch {
  STDMETHOD(get_LeaderQuadrant)(quolQuadrantEnum* leaderQuadrant) PURE;
  STDMETHOD(put_LeaderQuadrant)(quolQuadrantEnum leaderQuadrant) PURE;
  STDMETHOD(get_LeaderVisible)(VARIANT_BOOL* leaderVisible) PURE;
  STDMETHOD(put_LeaderVisible)(VARIANT_BOOL leaderVisible) PURE;
  STDMETHOD(get_LineSymbol)(ISimpleLineSymbol** lineSymbol) PURE;
  STDMETHOD(put_LineSymbol)(ISimpleLineSymbol* lineSymbol) PURE;
  STDMETHOD(get_Anchor)(IPoint** anchor) PURE;
  STDMETHOD(put_Anchor)(IPoint* anchor) PURE;
  STDMETHOD(get_AnchorSymbol)(ISimpleMarkerSymbol** anchorSymbol) PURE;
  STDMETHOD(put_AnchorSymbol)(ISimpleMarkerSymbol* anchorSymbol) PURE;
  STDMETHOD(get_Base)(IPoint** base) PURE;
  STDMETHOD(put_Base)(IPoint* base) PURE;
};
QUOL_DUAL_DISPATCH(IQuolLeaderElement);
QUOL_SMARTPTR(IQuolLeaderElement);

// A geometry under a unique identifier. Dual interface. Implemented by GeometryKey.
QUOL_INTERFACE(IGeometryKey, "5408E444-EFB4-48CB-8FE3-F279D1D561BE");
struct IGeometryKey : IDispatch {
  STDMETHOD(get_UID)(BSTR* uid) PURE;
  STDMETHOD(put_UID)(BSTR uid) PURE;
  STDMETHOD(get_Geometry)(IGeometry** geometry) PURE;
  STDMETHOD(put_Geometry)(IGeometry* geometry) PURE;
};
QUOL_DUAL_DISPATCH(IGeometryKey);
QUOL_SMARTPTR(IGeometryKey);

// A feature renderer drawing a military symbol from a symbol-identifier column. Dual interface. Implemented by
// QuickQuolRenderer.
QUOL_INTERFACE(IQuickQuolRenderer, "CB4E82B7-7836-4AFE-9570-B77861F18BC1");
struct IQuickQuolRenderer : IDispatch {
  STDMETHOD(get_Style)(quolSymbologyStyleEnum* style) PURE;
  STDMETHOD(put_Style)(quolSymbologyStyleEnum style) PURE;
  STDMETHOD(get_SymbolIdColumn)(LONG* symbolIdColumn) PURE;
  STDMETHOD(put_SymbolIdColumn)(LONG symbolIdColumn) PURE;
  STDMETHOD(get_Size)(double* size) PURE;
  STDMETHOD(put_Size)(double size) PURE;
};
QUOL_DUAL_DISPATCH(IQuickQuolRenderer);
QUOL_SMARTPTR(IQuickQuolRenderer);

// Repeats the operations of IQuickQuolRenderer in its own slots (it does not derive from it), then adds its
// own. Dual interface. Implemented by SimpleQuolRenderer.
QUOL_INTERFACE(ISimpleQuolRenderer, "FCAECC92-B144-4243-B328-6F7E9A23F648");
struct ISimpleQuolRenderer : IDispatch {
  // The operations of IQuickQuolRenderer.
  STDMETHOD(get_Style)(quolSymbologyStyleEnum* style) PURE;
  STDMETHOD(put_Style)(quolSymbologyStyleEnum style) PURE;
  STDMETHOD(get_SymbolIdColumn)(LONG* symbolIdColumn) PURE;
  STDMETHOD(put_SymbolIdColumn)(LONG symbolIdColumn) PURE;
  STDMETHOD(get_Size)(double* size) PURE;
  STDMETHOD(put_Size)(double size) PURE;
  // Own operations.
  STDMETHOD(get_TextSize)(double* textSize) PURE;
  STDMETHOD(put_TextSize)(double textSize) PURE;
};
QUOL_DUAL_DISPATCH(ISimpleQuolRenderer);
QUOL_SMARTPTR(ISimpleQuolRenderer);

// Text labels of a military feature renderer, by label kind. Dual interface. Implemented by SimpleQuolRenderer.
QUOL_INTERFACE(ILabeledQuolRenderer, "B71F3918-EDF6-4448-B86C-92D7D9F92389");
struct ILabeledQuolRenderer : IDispatch {
  STDMETHOD(get_ShowLabels)(VARIANT_BOOL* showLabels) PURE;
  STDMETHOD(put_ShowLabels)(VARIANT_BOOL showLabels) PURE;
  STDMETHOD(GetLabelVisibility)(quolTextLabelEnum label, VARIANT_BOOL* visible) PURE;
  STDMETHOD(SetLabelVisibility)(quolTextLabelEnum label, VARIANT_BOOL visible) PURE;
  STDMETHOD(SetLabelsVisible)(VARIANT_BOOL visible) PURE;
  STDMETHOD(GetLabelColumn)(quolTextLabelEnum label, LONG* column) PURE;
  STDMETHOD(SetLabelColumn)(quolTextLabelEnum label, LONG column) PURE;
};
QUOL_DUAL_DISPATCH(ILabeledQuolRenderer);
QUOL_SMARTPTR(ILabeledQuolRenderer);
