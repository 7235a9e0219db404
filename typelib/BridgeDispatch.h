// Dispatch tables of the 3D bridge's dual interfaces. Include this header wherever a class derives from
// IDispatchImpl of one of them. Dispatch identifiers count from 1 in slot order; a property's get and put share
// one.
#pragma once

#include "host/carto/LayerInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "platform/atl/DispatchImpl.h"
#include "typelib/BridgeInterfaces.h"

// Connects the late-bound names of the four bridge duals to their vtable methods, each row pairing
// a dispatch identifier and a name with a member pointer. The _BOOL rows are those whose method
// returns its result through a VARIANT_BOOL pointer; VARIANT_BOOL is a typedef of short, so the
// type of the pointer alone cannot mark the result as a Boolean. Because a get and a put share an
// identifier, identifiers fall behind slots: in the first table ClearLayer is the sixth method but
// has identifier 5.
QUOL_DUAL_DISPATCH_TABLE(IFEOrvel,
    DISP_METHOD(1, L"AddForceElementLayer", &IFEOrvel::AddForceElementLayer),
    DISP_METHOD(2, L"ToggleLayerVisibility", &IFEOrvel::ToggleLayerVisibility),
    DISP_METHOD(3, L"ClearAllLayers", &IFEOrvel::ClearAllLayers),
    DISP_PROPGET(4, L"Settings", &IFEOrvel::get_Settings),
    DISP_PROPPUT(4, L"Settings", &IFEOrvel::put_Settings),
    DISP_METHOD(5, L"ClearLayer", &IFEOrvel::ClearLayer),
    DISP_METHOD(6, L"ToggleLayerVisibilityByLayer", &IFEOrvel::ToggleLayerVisibilityByLayer),
    DISP_METHOD(7, L"UpdateLayerSettings", &IFEOrvel::UpdateLayerSettings),
    DISP_METHOD(8, L"LookupLayerSettings", &IFEOrvel::LookupLayerSettings),
    DISP_METHOD_BOOL(9, L"GetLayerPresent", &IFEOrvel::GetLayerPresent),
    DISP_METHOD(10, L"GetGlobeScaleRatio", &IFEOrvel::GetGlobeScaleRatio));

// Fifteen methods share thirteen identifiers, since Settings and StatefulRenderOptions each have a
// get and a put. Members named as in IFEOrvel have their own numbers here: ClearAllLayers is 6
// instead of 3 and Settings 1 instead of 4, so an identifier looked up on one interface must not
// be used on the other.
QUOL_DUAL_DISPATCH_TABLE(ITacticalOrvel,
    DISP_PROPGET(1, L"Settings", &ITacticalOrvel::get_Settings),
    DISP_PROPPUT(1, L"Settings", &ITacticalOrvel::put_Settings),
    DISP_METHOD(2, L"NewGraphic", &ITacticalOrvel::NewGraphic),
    DISP_METHOD(3, L"NewLayer", &ITacticalOrvel::NewLayer),
    DISP_METHOD(4, L"ToggleLayerVisibility", &ITacticalOrvel::ToggleLayerVisibility),
    DISP_PROPGET(5, L"StatefulRenderOptions", &ITacticalOrvel::get_StatefulRenderOptions),
    DISP_PROPPUT(5, L"StatefulRenderOptions", &ITacticalOrvel::put_StatefulRenderOptions),
    DISP_METHOD(6, L"ClearAllLayers", &ITacticalOrvel::ClearAllLayers),
    DISP_METHOD(7, L"ClearLayer", &ITacticalOrvel::ClearLayer),
    DISP_METHOD_BOOL(8, L"GetLayerPresent", &ITacticalOrvel::GetLayerPresent),
    DISP_METHOD(9, L"ToggleRendering", &ITacticalOrvel::ToggleRendering),
    DISP_METHOD(10, L"RenderBillboardGraphic", &ITacticalOrvel::RenderBillboardGraphic),
    DISP_METHOD(11, L"UpdateLayerSettings", &ITacticalOrvel::UpdateLayerSettings),
    DISP_METHOD(12, L"LookupLayerSettings", &ITacticalOrvel::LookupLayerSettings),
    DISP_METHOD(13, L"GetGlobeScaleRatio", &ITacticalOrvel::GetGlobeScaleRatio));

// Eight methods form four properties, so the two rows of a pair differ in access kind and not in
// identifier. EnableTiming needs the _BOOL form for its get alone, because a put has no result to
// hand back.
QUOL_DUAL_DISPATCH_TABLE(IOrvelSettings,
    DISP_PROPGET_BOOL(1, L"EnableTiming", &IOrvelSettings::get_EnableTiming),
    DISP_PROPPUT(1, L"EnableTiming", &IOrvelSettings::put_EnableTiming),
    DISP_PROPGET(2, L"BaseExaggeration", &IOrvelSettings::get_BaseExaggeration),
    DISP_PROPPUT(2, L"BaseExaggeration", &IOrvelSettings::put_BaseExaggeration),
    DISP_PROPGET(3, L"MinimumLogLevel", &IOrvelSettings::get_MinimumLogLevel),
    DISP_PROPPUT(3, L"MinimumLogLevel", &IOrvelSettings::put_MinimumLogLevel),
    DISP_PROPGET(4, L"LogFilePath", &IOrvelSettings::get_LogFilePath),
    DISP_PROPPUT(4, L"LogFilePath", &IOrvelSettings::put_LogFilePath));

// The four Enable properties read through _BOOL rows, while OutlineColor, an object, and
// PointMode, a LONG, use the plain form. A new property belongs at the end with identifier 7, as
// clients may have stored the present numbers.
QUOL_DUAL_DISPATCH_TABLE(IStatefulRenderOptions,
    DISP_PROPGET(1, L"OutlineColor", &IStatefulRenderOptions::get_OutlineColor),
    DISP_PROPPUT(1, L"OutlineColor", &IStatefulRenderOptions::put_OutlineColor),
    DISP_PROPGET_BOOL(2, L"EnableGraphicExtrusion", &IStatefulRenderOptions::get_EnableGraphicExtrusion),
    DISP_PROPPUT(2, L"EnableGraphicExtrusion", &IStatefulRenderOptions::put_EnableGraphicExtrusion),
    DISP_PROPGET_BOOL(3, L"EnableFlatText", &IStatefulRenderOptions::get_EnableFlatText),
    DISP_PROPPUT(3, L"EnableFlatText", &IStatefulRenderOptions::put_EnableFlatText),
    DISP_PROPGET_BOOL(4, L"EnableFlatTextExtrusion", &IStatefulRenderOptions::get_EnableFlatTextExtrusion),
    DISP_PROPPUT(4, L"EnableFlatTextExtrusion", &IStatefulRenderOptions::put_EnableFlatTextExtrusion),
    DISP_PROPGET(5, L"PointMode", &IStatefulRenderOptions::get_PointMode),
    DISP_PROPPUT(5, L"PointMode", &IStatefulRenderOptions::put_PointMode),
    DISP_PROPGET_BOOL(6, L"EnableParametricOutlineColor", &IStatefulRenderOptions::get_EnableParametricOutlineColor),
    DISP_PROPPUT(6, L"EnableParametricOutlineColor", &IStatefulRenderOptions::put_EnableParametricOutlineColor));
