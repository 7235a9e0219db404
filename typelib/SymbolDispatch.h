// Dispatch tables of the symbol library's dual interfaces. Include this header wherever a class derives from
// IDispatchImpl of one of them. Dispatch identifiers count from 1 in slot order; a property's get and put share
// one.
#pragma once

#include "host/carto/ElementInterfaces.h"
#include "host/data/DataInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/DispatchImpl.h"
#include "typelib/SymbolInterfaces.h"

// Thirteen entries share seven identifiers. A get and a put with the same number are told apart by
// the kind of call that Invoke receives, so Style is 1 for both reading and writing. LastGeometry
// has only a get entry, yet it still takes number 6, which leaves UserData at 7. Clients may keep
// these numbers in compiled code, so renumbering an entry would send their calls to another
// member.
QUOL_DUAL_DISPATCH_TABLE(IQuolSymbol,
    DISP_PROPGET(1, L"Style", &IQuolSymbol::get_Style),
    DISP_PROPPUT(1, L"Style", &IQuolSymbol::put_Style),
    DISP_PROPGET(2, L"SymbolID", &IQuolSymbol::get_SymbolID),
    DISP_PROPPUT(2, L"SymbolID", &IQuolSymbol::put_SymbolID),
    DISP_PROPGET(3, L"TextLabels", &IQuolSymbol::get_TextLabels),
    DISP_PROPPUT(3, L"TextLabels", &IQuolSymbol::put_TextLabels),
    DISP_PROPGET(4, L"UID", &IQuolSymbol::get_UID),
    DISP_PROPPUT(4, L"UID", &IQuolSymbol::put_UID),
    DISP_PROPGET(5, L"TextSize", &IQuolSymbol::get_TextSize),
    DISP_PROPPUT(5, L"TextSize", &IQuolSymbol::put_TextSize),
    DISP_PROPGET(6, L"LastGeometry", &IQuolSymbol::get_LastGeometry),
    DISP_PROPGET(7, L"UserData", &IQuolSymbol::get_UserData),
    DISP_PROPPUT(7, L"UserData", &IQuolSymbol::put_UserData));

// VARIANT_BOOL is a typedef of short, so a getter's C++ type alone cannot tell a flag from a
// 16-bit number. The three flags therefore use the _BOOL form for reading, while their puts use
// the plain one. HeightScale and Boundary have no put entry and are read-only through dispatch.
QUOL_DUAL_DISPATCH_TABLE(IQuolMarkerSymbol,
    DISP_PROPGET_BOOL(1, L"ShowFill", &IQuolMarkerSymbol::get_ShowFill),
    DISP_PROPPUT(1, L"ShowFill", &IQuolMarkerSymbol::put_ShowFill),
    DISP_PROPGET_BOOL(2, L"ShowFrame", &IQuolMarkerSymbol::get_ShowFrame),
    DISP_PROPPUT(2, L"ShowFrame", &IQuolMarkerSymbol::put_ShowFrame),
    DISP_PROPGET_BOOL(3, L"ShowIcon", &IQuolMarkerSymbol::get_ShowIcon),
    DISP_PROPPUT(3, L"ShowIcon", &IQuolMarkerSymbol::put_ShowIcon),
    DISP_PROPGET(4, L"HeightScale", &IQuolMarkerSymbol::get_HeightScale),
    DISP_PROPGET(5, L"Boundary", &IQuolMarkerSymbol::get_Boundary));

// Numbers are scoped to their interface: 1 is GraphicSize here but Style in IQuolSymbol. An
// identifier obtained from one interface must not be used on another.
QUOL_DUAL_DISPATCH_TABLE(IQuolLineSymbol,
    DISP_PROPGET(1, L"GraphicSize", &IQuolLineSymbol::get_GraphicSize),
    DISP_PROPPUT(1, L"GraphicSize", &IQuolLineSymbol::put_GraphicSize));

// Same name and number as in the line symbol's table, but the member pointers belong to another
// interface, so a change to one table does not reach the other.
QUOL_DUAL_DISPATCH_TABLE(IQuolFillSymbol,
    DISP_PROPGET(1, L"GraphicSize", &IQuolFillSymbol::get_GraphicSize),
    DISP_PROPPUT(1, L"GraphicSize", &IQuolFillSymbol::put_GraphicSize));

// These are methods, not properties, so nothing shares a number: four entries take 1 to 4.
QUOL_DUAL_DISPATCH_TABLE(IQuolSymbolImportExport,
    DISP_METHOD(1, L"FromCachedGraphic", &IQuolSymbolImportExport::FromCachedGraphic),
    DISP_METHOD(2, L"ToCachedGraphic", &IQuolSymbolImportExport::ToCachedGraphic),
    DISP_METHOD(3, L"ToImageFile", &IQuolSymbolImportExport::ToImageFile),
    DISP_METHOD(4, L"ToBitmapHandle", &IQuolSymbolImportExport::ToBitmapHandle));

// Only EnableDeclutter is read as a flag; DeclutterOption goes through the plain getter form.
QUOL_DUAL_DISPATCH_TABLE(IQuolGroupElement,
    DISP_PROPGET(1, L"DeclutterOption", &IQuolGroupElement::get_DeclutterOption),
    DISP_PROPPUT(1, L"DeclutterOption", &IQuolGroupElement::put_DeclutterOption),
    DISP_PROPGET_BOOL(2, L"EnableDeclutter", &IQuolGroupElement::get_EnableDeclutter),
    DISP_PROPPUT(2, L"EnableDeclutter", &IQuolGroupElement::put_EnableDeclutter));

// Methods and properties draw on one sequence: the two methods take 1 and 2, so the first property
// starts at 3. AnchorKeys and DeclutterKeys can be read but not assigned through dispatch.
QUOL_DUAL_DISPATCH_TABLE(IQuolDeclutterElement,
    DISP_METHOD(1, L"DeclutterElement", &IQuolDeclutterElement::DeclutterElement),
    DISP_METHOD(2, L"LocateElementAnchor", &IQuolDeclutterElement::LocateElementAnchor),
    DISP_PROPGET(3, L"DeclutterLineSymbol", &IQuolDeclutterElement::get_DeclutterLineSymbol),
    DISP_PROPPUT(3, L"DeclutterLineSymbol", &IQuolDeclutterElement::put_DeclutterLineSymbol),
    DISP_PROPGET(4, L"AnchorKeys", &IQuolDeclutterElement::get_AnchorKeys),
    DISP_PROPGET(5, L"DeclutterKeys", &IQuolDeclutterElement::get_DeclutterKeys));

// A single read-write property, so both entries carry 1.
QUOL_DUAL_DISPATCH_TABLE(IQuolStackElement,
    DISP_PROPGET(1, L"StackQuadrant", &IQuolStackElement::get_StackQuadrant),
    DISP_PROPPUT(1, L"StackQuadrant", &IQuolStackElement::put_StackQuadrant));

// Each of the six properties has a get and a put, giving twelve entries for numbers 1 to 6.
// LeaderVisible alone needs the _BOOL getter. All the setters, LineSymbol and AnchorSymbol
// included, are plain puts; the table lists no separate put by reference.
QUOL_DUAL_DISPATCH_TABLE(IQuolLeaderElement,
    DISP_PROPGET(1, L"LeaderQuadrant", &IQuolLeaderElement::get_LeaderQuadrant),
    DISP_PROPPUT(1, L"LeaderQuadrant", &IQuolLeaderElement::put_LeaderQuadrant),
    DISP_PROPGET_BOOL(2, L"LeaderVisible", &IQuolLeaderElement::get_LeaderVisible),
    DISP_PROPPUT(2, L"LeaderVisible", &IQuolLeaderElement::put_LeaderVisible),
    DISP_PROPGET(3, L"LineSymbol", &IQuolLeaderElement::get_LineSymbol),
    DISP_PROPPUT(3, L"LineSymbol", &IQuolLeaderElement::put_LineSymbol),
    DISP_PROPGET(4, L"Anchor", &IQuolLeaderElement::get_Anchor),
    DISP_PROPPUT(4, L"Anchor", &IQuolLeaderElement::put_Anchor),
    DISP_PROPGET(5, L"AnchorSymbol", &IQuolLeaderElement::get_AnchorSymbol),
    DISP_PROPPUT(5, L"AnchorSymbol", &IQuolLeaderElement::put_AnchorSymbol),
    DISP_PROPGET(6, L"Base", &IQuolLeaderElement::get_Base),
    DISP_PROPPUT(6, L"Base", &IQuolLeaderElement::put_Base));

// UID is 1 here but 4 in IQuolSymbol, so equal names do not imply equal numbers across interfaces.
QUOL_DUAL_DISPATCH_TABLE(IGeometryKey,
    DISP_PROPGET(1, L"UID", &IGeometryKey::get_UID),
    DISP_PROPPUT(1, L"UID", &IGeometryKey::put_UID),
    DISP_PROPGET(2, L"Geometry", &IGeometryKey::get_Geometry),
    DISP_PROPPUT(2, L"Geometry", &IGeometryKey::put_Geometry));

// Names and numbers 1 to 3 match the start of the ISimpleQuolRenderer table. The two are still
// separate lists, each bound to its own interface's methods.
QUOL_DUAL_DISPATCH_TABLE(IQuickQuolRenderer,
    DISP_PROPGET(1, L"Style", &IQuickQuolRenderer::get_Style),
    DISP_PROPPUT(1, L"Style", &IQuickQuolRenderer::put_Style),
    DISP_PROPGET(2, L"SymbolIdColumn", &IQuickQuolRenderer::get_SymbolIdColumn),
    DISP_PROPPUT(2, L"SymbolIdColumn", &IQuickQuolRenderer::put_SymbolIdColumn),
    DISP_PROPGET(3, L"Size", &IQuickQuolRenderer::get_Size),
    DISP_PROPPUT(3, L"Size", &IQuickQuolRenderer::put_Size));

// TextSize follows the three properties that IQuickQuolRenderer also has and takes the next free
// number, 4. Adding at the end in this way leaves the existing numbers unchanged.
QUOL_DUAL_DISPATCH_TABLE(ISimpleQuolRenderer,
    DISP_PROPGET(1, L"Style", &ISimpleQuolRenderer::get_Style),
    DISP_PROPPUT(1, L"Style", &ISimpleQuolRenderer::put_Style),
    DISP_PROPGET(2, L"SymbolIdColumn", &ISimpleQuolRenderer::get_SymbolIdColumn),
    DISP_PROPPUT(2, L"SymbolIdColumn", &ISimpleQuolRenderer::put_SymbolIdColumn),
    DISP_PROPGET(3, L"Size", &ISimpleQuolRenderer::get_Size),
    DISP_PROPPUT(3, L"Size", &ISimpleQuolRenderer::put_Size),
    DISP_PROPGET(4, L"TextSize", &ISimpleQuolRenderer::get_TextSize),
    DISP_PROPPUT(4, L"TextSize", &ISimpleQuolRenderer::put_TextSize));

// Only ShowLabels is a property, with both its entries on 1. The Get and Set pairs after it are
// methods, so each half has its own number: visibility is read with 2 and written with 3, and the
// column with 5 and 6. GetLabelVisibility uses the _BOOL method form for the same reason as the
// flag getters.
QUOL_DUAL_DISPATCH_TABLE(ILabeledQuolRenderer,
    DISP_PROPGET_BOOL(1, L"ShowLabels", &ILabeledQuolRenderer::get_ShowLabels),
    DISP_PROPPUT(1, L"ShowLabels", &ILabeledQuolRenderer::put_ShowLabels),
    DISP_METHOD_BOOL(2, L"GetLabelVisibility", &ILabeledQuolRenderer::GetLabelVisibility),
    DISP_METHOD(3, L"SetLabelVisibility", &ILabeledQuolRenderer::SetLabelVisibility),
    DISP_METHOD(4, L"SetLabelsVisible", &ILabeledQuolRenderer::SetLabelsVisible),
    DISP_METHOD(5, L"GetLabelColumn", &ILabeledQuolRenderer::GetLabelColumn),
    DISP_METHOD(6, L"SetLabelColumn", &ILabeledQuolRenderer::SetLabelColumn));
