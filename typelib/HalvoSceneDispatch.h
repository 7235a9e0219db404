// Dispatch tables of the 3D scene's own interfaces (see HalvoDispatch.h for the rules); FinishTrackRect and
// GeographicToWindow, with two results each, are reached through the vtable only.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/DispatchImpl.h"
#include "typelib/HalvoSceneInterfaces.h"

// Lets late-bound callers reach five scene interfaces by name, with one table for each interface
// that ties a name and a dispatch id to a vtable method. In IDispatch a name is first turned into
// an id, then the id and the kind of call (method, get, put or put by reference) select the
// member, which is why a get and its setter share one id. Ids belong to their own table: 4 is
// AddGraphic here but ClearDisplayContents in IGLDisplay3D. Callers may keep ids, so a new member
// takes an unused number and the existing ones stay put.
QUOL_DUAL_DISPATCH_TABLE(ISceneManager3D,
    DISP_METHOD(1, L"InitializeContext", &ISceneManager3D::InitializeContext),
    DISP_METHOD(2, L"UninitializeContext", &ISceneManager3D::UninitializeContext),
    DISP_PROPGET(3, L"BaseExaggeration", &ISceneManager3D::get_BaseExaggeration),
    DISP_PROPPUT(3, L"BaseExaggeration", &ISceneManager3D::put_BaseExaggeration),
    DISP_METHOD(4, L"AddGraphic", &ISceneManager3D::AddGraphic),
    DISP_METHOD(5, L"RemoveGraphic", &ISceneManager3D::RemoveGraphic),
    DISP_METHOD(6, L"Refresh", &ISceneManager3D::Refresh),
    DISP_METHOD(7, L"ClearAllGraphics", &ISceneManager3D::ClearAllGraphics),
    DISP_PROPGET(8, L"Graphics", &ISceneManager3D::get_Graphics),
    DISP_PROPPUTREF(8, L"Graphics", &ISceneManager3D::putref_Graphics),
    DISP_METHOD(9, L"FindGraphic", &ISceneManager3D::FindGraphic),
    DISP_METHOD(10, L"UpdateGraphic", &ISceneManager3D::UpdateGraphic),
    DISP_PROPGET_BOOL(11, L"AutoRefreshGlobe", &ISceneManager3D::get_AutoRefreshGlobe),
    DISP_PROPPUT(11, L"AutoRefreshGlobe", &ISceneManager3D::put_AutoRefreshGlobe),
    DISP_METHOD(12, L"ToggleRendering", &ISceneManager3D::ToggleRendering));

// By name a caller can start and update a track rectangle but not finish it, so code that needs
// the finished rectangle must hold the interface pointer itself.
QUOL_DUAL_DISPATCH_TABLE(IOrthoTrack3D,
    DISP_METHOD(1, L"StartTrackRect", &IOrthoTrack3D::StartTrackRect),
    DISP_METHOD(2, L"UpdateTrackRect", &IOrthoTrack3D::UpdateTrackRect));

// SelectionOption is set by value, while SelectionColor is an object and has only a by-reference
// setter: a script has to assign it as an object reference, since id 2 has no plain put entry.
QUOL_DUAL_DISPATCH_TABLE(ISelection3D,
    DISP_PROPGET(1, L"SelectionOption", &ISelection3D::get_SelectionOption),
    DISP_PROPPUT(1, L"SelectionOption", &ISelection3D::put_SelectionOption),
    DISP_PROPGET(2, L"SelectionColor", &ISelection3D::get_SelectionColor),
    DISP_PROPPUTREF(2, L"SelectionColor", &ISelection3D::putref_SelectionColor),
    DISP_METHOD(3, L"HitTestPoint", &ISelection3D::HitTestPoint),
    DISP_METHOD(4, L"HitTestRect", &ISelection3D::HitTestRect),
    DISP_METHOD(5, L"ClearSelection", &ISelection3D::ClearSelection));

// The ids run 1, 3, 4. Keep the gap: closing it would move PixelsToDegrees from 3 to 2, and a
// caller bound to id 3 would then reach PixelsToMeters.
QUOL_DUAL_DISPATCH_TABLE(ILocationHelper3D,
    DISP_METHOD(1, L"WindowToGeographic", &ILocationHelper3D::WindowToGeographic),
    DISP_METHOD(3, L"PixelsToDegrees", &ILocationHelper3D::PixelsToDegrees),
    DISP_METHOD(4, L"PixelsToMeters", &ILocationHelper3D::PixelsToMeters));

// Ids 1 to 3 carry the same names as in ISceneManager3D, and the two tables part from 4 on. The
// on/off properties (6, 7 and 12) use the BOOL form for their gets because VARIANT_BOOL is only a
// typedef of short, so the C++ type alone can't tell a flag from a 16-bit integer; a new flag
// needs that form too. Scene (14) has a get and no setter, so by name it is read-only.
QUOL_DUAL_DISPATCH_TABLE(IGLDisplay3D,
    DISP_METHOD(1, L"InitializeContext", &IGLDisplay3D::InitializeContext),
    DISP_METHOD(2, L"UninitializeContext", &IGLDisplay3D::UninitializeContext),
    DISP_PROPGET(3, L"BaseExaggeration", &IGLDisplay3D::get_BaseExaggeration),
    DISP_PROPPUT(3, L"BaseExaggeration", &IGLDisplay3D::put_BaseExaggeration),
    DISP_METHOD(4, L"ClearDisplayContents", &IGLDisplay3D::ClearDisplayContents),
    DISP_METHOD(5, L"GetGlobeScaleRatio", &IGLDisplay3D::GetGlobeScaleRatio),
    DISP_PROPGET_BOOL(6, L"EnableExtrusion", &IGLDisplay3D::get_EnableExtrusion),
    DISP_PROPPUT(6, L"EnableExtrusion", &IGLDisplay3D::put_EnableExtrusion),
    DISP_PROPGET_BOOL(7, L"EnableOutlining", &IGLDisplay3D::get_EnableOutlining),
    DISP_PROPPUT(7, L"EnableOutlining", &IGLDisplay3D::put_EnableOutlining),
    DISP_PROPGET(8, L"OutlineColorOption", &IGLDisplay3D::get_OutlineColorOption),
    DISP_PROPPUT(8, L"OutlineColorOption", &IGLDisplay3D::put_OutlineColorOption),
    DISP_PROPGET(9, L"ManualOutlineColor", &IGLDisplay3D::get_ManualOutlineColor),
    DISP_PROPPUTREF(9, L"ManualOutlineColor", &IGLDisplay3D::putref_ManualOutlineColor),
    DISP_PROPGET(10, L"PointOption", &IGLDisplay3D::get_PointOption),
    DISP_PROPPUT(10, L"PointOption", &IGLDisplay3D::put_PointOption),
    DISP_PROPGET(11, L"TextOption", &IGLDisplay3D::get_TextOption),
    DISP_PROPPUT(11, L"TextOption", &IGLDisplay3D::put_TextOption),
    DISP_PROPGET_BOOL(12, L"EnableCallouts", &IGLDisplay3D::get_EnableCallouts),
    DISP_PROPPUT(12, L"EnableCallouts", &IGLDisplay3D::put_EnableCallouts),
    DISP_PROPGET(13, L"CalloutLineSymbol", &IGLDisplay3D::get_CalloutLineSymbol),
    DISP_PROPPUTREF(13, L"CalloutLineSymbol", &IGLDisplay3D::putref_CalloutLineSymbol),
    DISP_PROPGET(14, L"Scene", &IGLDisplay3D::get_Scene),
    DISP_PROPGET(15, L"FillOption", &IGLDisplay3D::get_FillOption),
    DISP_PROPPUT(15, L"FillOption", &IGLDisplay3D::put_FillOption),
    DISP_PROPGET(16, L"OutlineTransparency", &IGLDisplay3D::get_OutlineTransparency),
    DISP_PROPPUT(16, L"OutlineTransparency", &IGLDisplay3D::put_OutlineTransparency),
    DISP_PROPGET(17, L"DisplayTargetGraphic", &IGLDisplay3D::get_DisplayTargetGraphic),
    DISP_PROPPUTREF(17, L"DisplayTargetGraphic", &IGLDisplay3D::putref_DisplayTargetGraphic),
    DISP_PROPGET(18, L"ThresholdElevation", &IGLDisplay3D::get_ThresholdElevation),
    DISP_PROPPUT(18, L"ThresholdElevation", &IGLDisplay3D::put_ThresholdElevation));
