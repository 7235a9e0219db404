// The legend of a feature renderer: groups of classes, each class a label with the symbol it stands for, and
// the renderer-side contract through which the host asks a renderer for its legend and for the symbol of one
// feature.
#pragma once

#include "host/base/HostBase.h"

struct IFeature;
struct ISymbol;

// One entry of a legend: a label, an optional description and the symbol drawn beside them.
QUOL_INTERFACE(ILegendClass, "9D3F6A21-4C8B-4E07-B5A2-E16F0C7D3B58");
struct ILegendClass : IUnknown {
  STDMETHOD(get_Label)(BSTR* label) PURE;
  STDMETHOD(put_Label)(BSTR label) PURE;
  STDMETHOD(get_Description)(BSTR* description) PURE;
  STDMETHOD(put_Description)(BSTR description) PURE;
  // The symbol object itself (null when none).
  STDMETHOD(get_Symbol)(ISymbol** symbol) PURE;
  STDMETHOD(putref_Symbol)(ISymbol* symbol) PURE;
};
QUOL_SMARTPTR(ILegendClass);

// An ordered list of legend classes under a heading.
QUOL_INTERFACE(ILegendGroup, "2B7E5C90-8A14-4F36-9D0B-6C3A1E48F725");
struct ILegendGroup : IUnknown {
  STDMETHOD(get_Heading)(BSTR* heading) PURE;
  STDMETHOD(put_Heading)(BSTR heading) PURE;
  STDMETHOD(get_Visible)(VARIANT_BOOL* visible) PURE;
  STDMETHOD(put_Visible)(VARIANT_BOOL visible) PURE;
  STDMETHOD(get_Editable)(VARIANT_BOOL* editable) PURE;
  STDMETHOD(put_Editable)(VARIANT_BOOL editable) PURE;
  STDMETHOD(get_ClassCount)(LONG* count) PURE;
  // The class itself; E_INVALIDARG for an index outside the list.
  STDMETHOD(get_Class)(LONG index, ILegendClass** legendClass) PURE;
  // Adds the class itself at the end; null is refused with E_POINTER.
  STDMETHOD(AddClass)(ILegendClass* legendClass) PURE;
  // Inserts before `index` (0 … count).
  STDMETHOD(InsertClass)(LONG index, ILegendClass* legendClass) PURE;
  STDMETHOD(RemoveClass)(LONG index) PURE;
  STDMETHOD(ClearClasses)() PURE;
};
QUOL_SMARTPTR(ILegendGroup);

// How a legend draws its entries; a renderer that answers null leaves the host's default.
QUOL_INTERFACE(ILegendItem, "F04C8E37-61B9-4A5D-8E72-3D95B0A1C6E4");
struct ILegendItem : IUnknown {
  STDMETHOD(get_ShowHeading)(VARIANT_BOOL* show) PURE;
  STDMETHOD(put_ShowHeading)(VARIANT_BOOL show) PURE;
};
QUOL_SMARTPTR(ILegendItem);

// The legend a renderer offers.
QUOL_INTERFACE(ILegendInfo, "7A1D4E62-B93C-4F05-8A6E-0C2B5D97E318");
struct ILegendInfo : IUnknown {
  STDMETHOD(get_LegendGroupCount)(LONG* count) PURE;
  STDMETHOD(get_LegendGroup)(LONG index, ILegendGroup** group) PURE;
  STDMETHOD(get_LegendItem)(ILegendItem** item) PURE;
  STDMETHOD(get_SymbolsAreGraduated)(VARIANT_BOOL* graduated) PURE;
  STDMETHOD(put_SymbolsAreGraduated)(VARIANT_BOOL graduated) PURE;
};
QUOL_SMARTPTR(ILegendInfo);

// The symbol a renderer draws a feature with, asked outside a draw (identify, export).
QUOL_INTERFACE(ILookupSymbol, "C58B3F04-2E71-4D9A-B6C3-81A0F5E2D947");
struct ILookupSymbol : IUnknown {
  // firstPass is true for the first feature of a run of lookups.
  STDMETHOD(LookupSymbol)(VARIANT_BOOL firstPass, IFeature* feature, ISymbol** symbol) PURE;
  // Ends a run of lookups; the symbol handed out last may be given back.
  STDMETHOD(ResetLookupSymbol)(ISymbol* symbol) PURE;
};
QUOL_SMARTPTR(ILookupSymbol);
