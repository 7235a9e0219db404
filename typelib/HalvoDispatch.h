// Dispatch tables of the 3D scene library's dual interfaces. Include this header wherever a class derives from
// IDispatchImpl of one of them. Dispatch identifiers count from 1 in slot order; a property's get and put share
// one. Query methods with several results are reached through the vtable only.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/DispatchImpl.h"
#include "platform/ole/OleFont.h"
#include "typelib/HalvoInterfaces.h"

// Each row ties a number and a script name to a member function. The compiler checks that the
// member exists but not the text or the number, so a wrong name or a repeated identifier shows up
// only in late-bound calls. The Boolean getters have a macro of their own because VARIANT_BOOL is
// a typedef of short: the member's type alone cannot tell a Boolean result from a 16-bit integer.
// Extent has only a getter row and is thus read-only to scripts.
QUOL_DUAL_DISPATCH_TABLE(IGraphic3D,
    DISP_PROPGET(1, L"UID", &IGraphic3D::get_UID),
    DISP_PROPPUT(1, L"UID", &IGraphic3D::put_UID),
    DISP_PROPGET(2, L"Centroid", &IGraphic3D::get_Centroid),
    DISP_PROPPUTREF(2, L"Centroid", &IGraphic3D::putref_Centroid),
    DISP_PROPGET(3, L"DisplayOption", &IGraphic3D::get_DisplayOption),
    DISP_PROPPUT(3, L"DisplayOption", &IGraphic3D::put_DisplayOption),
    DISP_PROPGET(4, L"Material", &IGraphic3D::get_Material),
    DISP_PROPPUTREF(4, L"Material", &IGraphic3D::putref_Material),
    DISP_PROPGET(5, L"Name", &IGraphic3D::get_Name),
    DISP_PROPPUT(5, L"Name", &IGraphic3D::put_Name),
    DISP_PROPGET(6, L"Orientation", &IGraphic3D::get_Orientation),
    DISP_PROPPUTREF(6, L"Orientation", &IGraphic3D::putref_Orientation),
    DISP_PROPGET_BOOL(7, L"Selected", &IGraphic3D::get_Selected),
    DISP_PROPPUT(7, L"Selected", &IGraphic3D::put_Selected),
    DISP_PROPGET(8, L"Transparency", &IGraphic3D::get_Transparency),
    DISP_PROPPUT(8, L"Transparency", &IGraphic3D::put_Transparency),
    DISP_PROPGET_BOOL(9, L"Visible", &IGraphic3D::get_Visible),
    DISP_PROPPUT(9, L"Visible", &IGraphic3D::put_Visible),
    DISP_PROPGET(10, L"Extent", &IGraphic3D::get_Extent),
    DISP_PROPGET(11, L"ThresholdElevation", &IGraphic3D::get_ThresholdElevation),
    DISP_PROPPUT(11, L"ThresholdElevation", &IGraphic3D::put_ThresholdElevation));

// Numbering starts again at 1 in each table, so an identifier means something only together with
// its interface: 1 is UpdateLevel here and UID in IGraphic3D. A class with several of these
// interfaces has to choose which one answers a request for plain IDispatch.
QUOL_DUAL_DISPATCH_TABLE(IUpdate3D,
    DISP_PROPGET(1, L"UpdateLevel", &IUpdate3D::get_UpdateLevel),
    DISP_PROPPUT(1, L"UpdateLevel", &IUpdate3D::put_UpdateLevel));

// The numbers jump from 3 to 5. Identifier 4 belongs to the slot between Roll and PutOrientation
// and has no row, since methods with several results are left to the vtable. Do not close the gap:
// PutOrientation would change its number under clients that have 5 compiled in.
QUOL_DUAL_DISPATCH_TABLE(IOrientation3D,
    DISP_PROPGET(1, L"Heading", &IOrientation3D::get_Heading),
    DISP_PROPPUT(1, L"Heading", &IOrientation3D::put_Heading),
    DISP_PROPGET(2, L"Pitch", &IOrientation3D::get_Pitch),
    DISP_PROPPUT(2, L"Pitch", &IOrientation3D::put_Pitch),
    DISP_PROPGET(3, L"Roll", &IOrientation3D::get_Roll),
    DISP_PROPPUT(3, L"Roll", &IOrientation3D::put_Roll),
    DISP_METHOD(5, L"PutOrientation", &IOrientation3D::PutOrientation));

// Textured has a getter row only, so a script can ask whether a material is textured but cannot
// set it here; the texture itself is assigned through ITextureMaterial3D.
QUOL_DUAL_DISPATCH_TABLE(IMaterial3D,
    DISP_PROPGET_BOOL(1, L"Textured", &IMaterial3D::get_Textured),
    DISP_PROPGET(2, L"LineOption", &IMaterial3D::get_LineOption),
    DISP_PROPPUT(2, L"LineOption", &IMaterial3D::put_LineOption),
    DISP_PROPGET(3, L"CustomStipplePattern", &IMaterial3D::get_CustomStipplePattern),
    DISP_PROPPUT(3, L"CustomStipplePattern", &IMaterial3D::put_CustomStipplePattern),
    DISP_PROPGET(4, L"FillOption", &IMaterial3D::get_FillOption),
    DISP_PROPPUT(4, L"FillOption", &IMaterial3D::put_FillOption));

// Colour is an object, so its setter is a putref row: Automation marks such an assignment as by
// reference, as the `Set` statement of Visual Basic does, and keeps it apart from a plain value
// put.
QUOL_DUAL_DISPATCH_TABLE(ISimpleMaterial3D,
    DISP_PROPGET(1, L"Color", &ISimpleMaterial3D::get_Color),
    DISP_PROPPUTREF(1, L"Color", &ISimpleMaterial3D::putref_Color));

QUOL_DUAL_DISPATCH_TABLE(IGradientMaterial3D,
    DISP_PROPGET(1, L"StartColor", &IGradientMaterial3D::get_StartColor),
    DISP_PROPPUTREF(1, L"StartColor", &IGradientMaterial3D::putref_StartColor),
    DISP_PROPGET(2, L"EndColor", &IGradientMaterial3D::get_EndColor),
    DISP_PROPPUTREF(2, L"EndColor", &IGradientMaterial3D::putref_EndColor));

// UID and BitmapHandle are values and use put, while TransparencyColor is an object and uses
// putref. TextureHandle can only be read.
QUOL_DUAL_DISPATCH_TABLE(ITexture3D,
    DISP_PROPGET(1, L"UID", &ITexture3D::get_UID),
    DISP_PROPPUT(1, L"UID", &ITexture3D::put_UID),
    DISP_PROPGET(2, L"BitmapHandle", &ITexture3D::get_BitmapHandle),
    DISP_PROPPUT(2, L"BitmapHandle", &ITexture3D::put_BitmapHandle),
    DISP_PROPGET(3, L"TransparencyColor", &ITexture3D::get_TransparencyColor),
    DISP_PROPPUTREF(3, L"TransparencyColor", &ITexture3D::putref_TransparencyColor),
    DISP_PROPGET(4, L"TextureHandle", &ITexture3D::get_TextureHandle));

// Method rows only. Methods draw their identifiers from the same sequence as properties, so a
// property added later would have to continue at 3.
QUOL_DUAL_DISPATCH_TABLE(ITexture3DHelper,
    DISP_METHOD(1, L"CreateBMPTexture", &ITexture3DHelper::CreateBMPTexture),
    DISP_METHOD(2, L"CreateMarkerTexture", &ITexture3DHelper::CreateMarkerTexture));

QUOL_DUAL_DISPATCH_TABLE(ITextureMaterial3D,
    DISP_PROPGET(1, L"Texture", &ITextureMaterial3D::get_Texture),
    DISP_PROPPUTREF(1, L"Texture", &ITextureMaterial3D::putref_Texture),
    DISP_PROPGET(2, L"TextureMode", &ITextureMaterial3D::get_TextureMode),
    DISP_PROPPUT(2, L"TextureMode", &ITextureMaterial3D::put_TextureMode));

// Switch, symbol, anchor and wind vane settings can all be read and written late-bound. Only the
// symbol and the anchor are objects, hence the two putref rows.
QUOL_DUAL_DISPATCH_TABLE(ICallout3D,
    DISP_PROPGET_BOOL(1, L"EnableCallout", &ICallout3D::get_EnableCallout),
    DISP_PROPPUT(1, L"EnableCallout", &ICallout3D::put_EnableCallout),
    DISP_PROPGET(2, L"CalloutLineSymbol", &ICallout3D::get_CalloutLineSymbol),
    DISP_PROPPUTREF(2, L"CalloutLineSymbol", &ICallout3D::putref_CalloutLineSymbol),
    DISP_PROPGET(3, L"CalloutAnchorLocation", &ICallout3D::get_CalloutAnchorLocation),
    DISP_PROPPUTREF(3, L"CalloutAnchorLocation", &ICallout3D::putref_CalloutAnchorLocation),
    DISP_PROPGET(4, L"WindVaneAzimuth", &ICallout3D::get_WindVaneAzimuth),
    DISP_PROPPUT(4, L"WindVaneAzimuth", &ICallout3D::put_WindVaneAzimuth),
    DISP_PROPGET(5, L"WindVaneSize", &ICallout3D::get_WindVaneSize),
    DISP_PROPPUT(5, L"WindVaneSize", &ICallout3D::put_WindVaneSize));

// Identifier 6 is left free between ZSize and PutSize, for the same reason as 4 in IOrientation3D.
// PutSize is 7 here but 4 in IBillboard3D, so the numbers cannot be shared between the two.
QUOL_DUAL_DISPATCH_TABLE(IEllipsoid3D,
    DISP_PROPGET(1, L"EllipsoidOption", &IEllipsoid3D::get_EllipsoidOption),
    DISP_PROPPUT(1, L"EllipsoidOption", &IEllipsoid3D::put_EllipsoidOption),
    DISP_PROPGET(2, L"GridSymbol", &IEllipsoid3D::get_GridSymbol),
    DISP_PROPPUTREF(2, L"GridSymbol", &IEllipsoid3D::putref_GridSymbol),
    DISP_PROPGET(3, L"XSize", &IEllipsoid3D::get_XSize),
    DISP_PROPPUT(3, L"XSize", &IEllipsoid3D::put_XSize),
    DISP_PROPGET(4, L"YSize", &IEllipsoid3D::get_YSize),
    DISP_PROPPUT(4, L"YSize", &IEllipsoid3D::put_YSize),
    DISP_PROPGET(5, L"ZSize", &IEllipsoid3D::get_ZSize),
    DISP_PROPPUT(5, L"ZSize", &IEllipsoid3D::put_ZSize),
    DISP_METHOD(7, L"PutSize", &IEllipsoid3D::PutSize));

// ShowCaps is the one Boolean of this table, so only its getter uses the Boolean macro; its setter
// uses the ordinary put row, as the Boolean setters of the other tables do.
QUOL_DUAL_DISPATCH_TABLE(IPartialEllipsoid3D,
    DISP_PROPGET(1, L"StartAzimuth", &IPartialEllipsoid3D::get_StartAzimuth),
    DISP_PROPPUT(1, L"StartAzimuth", &IPartialEllipsoid3D::put_StartAzimuth),
    DISP_PROPGET(2, L"EndAzimuth", &IPartialEllipsoid3D::get_EndAzimuth),
    DISP_PROPPUT(2, L"EndAzimuth", &IPartialEllipsoid3D::put_EndAzimuth),
    DISP_PROPGET(3, L"StartInclination", &IPartialEllipsoid3D::get_StartInclination),
    DISP_PROPPUT(3, L"StartInclination", &IPartialEllipsoid3D::put_StartInclination),
    DISP_PROPGET(4, L"EndInclination", &IPartialEllipsoid3D::get_EndInclination),
    DISP_PROPPUT(4, L"EndInclination", &IPartialEllipsoid3D::put_EndInclination),
    DISP_PROPGET_BOOL(5, L"ShowCaps", &IPartialEllipsoid3D::get_ShowCaps),
    DISP_PROPPUT(5, L"ShowCaps", &IPartialEllipsoid3D::put_ShowCaps));

// Here the free number is 3, between YSize and PutSize. SensorEllipsoid is an object and so is
// assigned by reference.
QUOL_DUAL_DISPATCH_TABLE(IBillboard3D,
    DISP_PROPGET(1, L"XSize", &IBillboard3D::get_XSize),
    DISP_PROPPUT(1, L"XSize", &IBillboard3D::put_XSize),
    DISP_PROPGET(2, L"YSize", &IBillboard3D::get_YSize),
    DISP_PROPPUT(2, L"YSize", &IBillboard3D::put_YSize),
    DISP_METHOD(4, L"PutSize", &IBillboard3D::PutSize),
    DISP_PROPGET(5, L"SensorEllipsoid", &IBillboard3D::get_SensorEllipsoid),
    DISP_PROPPUTREF(5, L"SensorEllipsoid", &IBillboard3D::putref_SensorEllipsoid));

// Text is 1 in this table and 5 in ITextPoint3D, though HAOption happens to be 3 in both. Look
// identifiers up for each interface instead of reusing them.
QUOL_DUAL_DISPATCH_TABLE(IBillboardLabel3D,
    DISP_PROPGET(1, L"Text", &IBillboardLabel3D::get_Text),
    DISP_PROPPUT(1, L"Text", &IBillboardLabel3D::put_Text),
    DISP_PROPGET(2, L"Angle", &IBillboardLabel3D::get_Angle),
    DISP_PROPPUT(2, L"Angle", &IBillboardLabel3D::put_Angle),
    DISP_PROPGET(3, L"HAOption", &IBillboardLabel3D::get_HAOption),
    DISP_PROPPUT(3, L"HAOption", &IBillboardLabel3D::put_HAOption),
    DISP_PROPGET_BOOL(4, L"AutoArrange", &IBillboardLabel3D::get_AutoArrange),
    DISP_PROPPUT(4, L"AutoArrange", &IBillboardLabel3D::put_AutoArrange),
    DISP_PROPGET(5, L"ManualRadius", &IBillboardLabel3D::get_ManualRadius),
    DISP_PROPPUT(5, L"ManualRadius", &IBillboardLabel3D::put_ManualRadius));

// Labels has no setter row: a script changes the set through AddLabel and ClearAllLabels, and
// there is no row for removing a single label.
QUOL_DUAL_DISPATCH_TABLE(ILabeledBillboard3D,
    DISP_METHOD(1, L"AddLabel", &ILabeledBillboard3D::AddLabel),
    DISP_METHOD(2, L"ClearAllLabels", &ILabeledBillboard3D::ClearAllLabels),
    DISP_PROPGET(3, L"Font", &ILabeledBillboard3D::get_Font),
    DISP_PROPPUTREF(3, L"Font", &ILabeledBillboard3D::putref_Font),
    DISP_PROPGET(4, L"Labels", &ILabeledBillboard3D::get_Labels),
    DISP_PROPGET(5, L"FontColor", &ILabeledBillboard3D::get_FontColor),
    DISP_PROPPUTREF(5, L"FontColor", &ILabeledBillboard3D::putref_FontColor),
    DISP_PROPGET_BOOL(6, L"EnableLabels", &ILabeledBillboard3D::get_EnableLabels),
    DISP_PROPPUT(6, L"EnableLabels", &ILabeledBillboard3D::put_EnableLabels));

QUOL_DUAL_DISPATCH_TABLE(IFont3D,
    DISP_PROPGET(1, L"Font", &IFont3D::get_Font),
    DISP_PROPPUTREF(1, L"Font", &IFont3D::putref_Font));

// IBillboardFont3D has no members of its own.
inline const ::platform::DispatchTable& DispatchTraits<IBillboardFont3D>::Table() {
  // Written out by hand, as there are no rows to give the macro; the null row pointer goes with a
  // count of 0. There is no `template <>` because DispatchTraits for this interface is already an
  // explicit specialization and only its member is defined here. The static table is built on the
  // first call and outlives every caller, so returning a reference to it is valid.
  static const ::platform::DispatchTable table{nullptr, 0};
  return table;
}

// IExtrudedFont3D has no members of its own.
inline const ::platform::DispatchTable& DispatchTraits<IExtrudedFont3D>::Table() {
  // A separate table from the one for IBillboardFont3D, although both are empty: each interface
  // has its own traits, so members can be added to one without touching the other.
  static const ::platform::DispatchTable table{nullptr, 0};
  return table;
}

// Automatic depth and the depth value are separate properties, 2 and 3, and each can be read and
// written whatever the other holds. The material and the outline symbol are the two objects, set
// by reference.
QUOL_DUAL_DISPATCH_TABLE(IExtrusion3D,
    DISP_PROPGET_BOOL(1, L"EnableExtrusion", &IExtrusion3D::get_EnableExtrusion),
    DISP_PROPPUT(1, L"EnableExtrusion", &IExtrusion3D::put_EnableExtrusion),
    DISP_PROPGET_BOOL(2, L"EnableAutoExtrusionDepth", &IExtrusion3D::get_EnableAutoExtrusionDepth),
    DISP_PROPPUT(2, L"EnableAutoExtrusionDepth", &IExtrusion3D::put_EnableAutoExtrusionDepth),
    DISP_PROPGET(3, L"ExtrusionDepth", &IExtrusion3D::get_ExtrusionDepth),
    DISP_PROPPUT(3, L"ExtrusionDepth", &IExtrusion3D::put_ExtrusionDepth),
    DISP_PROPGET(4, L"ExtrusionMaterial", &IExtrusion3D::get_ExtrusionMaterial),
    DISP_PROPPUTREF(4, L"ExtrusionMaterial", &IExtrusion3D::putref_ExtrusionMaterial),
    DISP_PROPGET(5, L"ExtrusionTransparency", &IExtrusion3D::get_ExtrusionTransparency),
    DISP_PROPPUT(5, L"ExtrusionTransparency", &IExtrusion3D::put_ExtrusionTransparency),
    DISP_PROPGET_BOOL(6, L"EnableOutlining", &IExtrusion3D::get_EnableOutlining),
    DISP_PROPPUT(6, L"EnableOutlining", &IExtrusion3D::put_EnableOutlining),
    DISP_PROPGET(7, L"OutlineLineSymbol", &IExtrusion3D::get_OutlineLineSymbol),
    DISP_PROPPUTREF(7, L"OutlineLineSymbol", &IExtrusion3D::putref_OutlineLineSymbol));

// AddPoint takes number 3 in the middle of the properties because identifiers follow slot order
// and are not grouped by kind.
QUOL_DUAL_DISPATCH_TABLE(IGeoExtrusion3D,
    DISP_PROPGET(1, L"Geometry", &IGeoExtrusion3D::get_Geometry),
    DISP_PROPPUTREF(1, L"Geometry", &IGeoExtrusion3D::putref_Geometry),
    DISP_PROPGET(2, L"Type", &IGeoExtrusion3D::get_Type),
    DISP_PROPPUT(2, L"Type", &IGeoExtrusion3D::put_Type),
    DISP_METHOD(3, L"AddPoint", &IGeoExtrusion3D::AddPoint),
    DISP_PROPGET(4, L"InnerGeometries", &IGeoExtrusion3D::get_InnerGeometries),
    DISP_PROPPUTREF(4, L"InnerGeometries", &IGeoExtrusion3D::putref_InnerGeometries));

// Graphics is read-only here; membership changes go through AddGraphic, RemoveGraphic and Clear.
// Replacing the whole content late-bound therefore means Clear followed by one AddGraphic per
// member.
QUOL_DUAL_DISPATCH_TABLE(IGroupGraphic3D,
    DISP_METHOD(1, L"AddGraphic", &IGroupGraphic3D::AddGraphic),
    DISP_METHOD(2, L"RemoveGraphic", &IGroupGraphic3D::RemoveGraphic),
    DISP_METHOD(3, L"Clear", &IGroupGraphic3D::Clear),
    DISP_PROPGET(4, L"Graphics", &IGroupGraphic3D::get_Graphics),
    DISP_PROPGET_BOOL(5, L"ControlAsGroup", &IGroupGraphic3D::get_ControlAsGroup),
    DISP_PROPPUT(5, L"ControlAsGroup", &IGroupGraphic3D::put_ControlAsGroup));

// Font is an object set by reference; scale, the two alignment options and the text are values set
// with put. The getter and setter rows of a property must keep the same number, since a late-bound
// client looks up one identifier per name and tells reading from writing by the call's flags.
QUOL_DUAL_DISPATCH_TABLE(ITextPoint3D,
    DISP_PROPGET(1, L"Font", &ITextPoint3D::get_Font),
    DISP_PROPPUTREF(1, L"Font", &ITextPoint3D::putref_Font),
    DISP_PROPGET(2, L"TextScale", &ITextPoint3D::get_TextScale),
    DISP_PROPPUT(2, L"TextScale", &ITextPoint3D::put_TextScale),
    DISP_PROPGET(3, L"HAOption", &ITextPoint3D::get_HAOption),
    DISP_PROPPUT(3, L"HAOption", &ITextPoint3D::put_HAOption),
    DISP_PROPGET(4, L"VAOption", &ITextPoint3D::get_VAOption),
    DISP_PROPPUT(4, L"VAOption", &ITextPoint3D::put_VAOption),
    DISP_PROPGET(5, L"Text", &ITextPoint3D::get_Text),
    DISP_PROPPUT(5, L"Text", &ITextPoint3D::put_Text));
