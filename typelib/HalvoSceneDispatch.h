// Dispatch tables of the 3D scene's own interfaces (see HalvoDispatch.h for the rules); FinishTrackRect and
// GeographicToWindow, with two results each, are reached through the vtable only.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/DispatchImpl.h"
#include "typelib/HalvoSceneInterfaces.h"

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

QUOL_DUAL_DISPATCH_TABLE(IOrthoTrack3D,
    DISP_METHOD(1, L"StartTrackRect", &IOrthoTrack3D::StartTrackRect),
    DISP_METHOD(2, L"UpdateTrackRect", &IOrthoTrack3D::UpdateTrackRect));

QUOL_DUAL_DISPATCH_TABLE(ISelection3D,
    DISP_PROPGET(1, L"SelectionOption", &ISelection3D::get_SelectionOption),
    DISP_PROPPUT(1, L"SelectionOption", &ISelection3D::put_SelectionOption),
    DISP_PROPGET(2, L"SelectionColor", &ISelection3D::get_SelectionColor),
    DISP_PROPPUTREF(2, L"SelectionColor", &ISelection3D::putref_SelectionColor),
    DISP_METHOD(3, L"HitTestPoint", &ISelection3D::HitTestPoint),
    DISP_METHOD(4, L"HitTestRect", &ISelection3D::HitTestRect),
    DISP_METHOD(5, L"ClearSelection", &ISelection3D::ClearSelection));

QUOL_DUAL_DISPATCH_TABLE(ILocationHelper3D,
    DISP_METHOD(1, L"WindowToGeographic", &ILocationHelper3D::WindowToGeographic),
    DISP_METHOD(3, L"PixelsToDegrees", &ILocationHelper3D::PixelsToDegrees),
    DISP_METHOD(4, L"PixelsToMeters", &ILocationHelper3D::PixelsToMeters));
