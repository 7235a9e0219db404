// Cached graphics and their styles: the drawable force-element and tactical graphics, their bitmaps and export,
// labels, direction and callouts, and the graphic styles with their collections.
#pragma once

#include "typelib/Forward.h"

// A graphic built once and kept ready to draw, hit-test and bound; any change only marks it dirty. Implemented
// by FEGraphic, GraphicLeader, GraphicStack, TacticalGraphic.
QUOL_INTERFACE(ICachedGraphic, "5675032E-C2A4-4818-A84C-9555A3EA42F0");
// The order of these declarations is the binary contract: IUnknown takes vtable slots 0 to 2,
// get_Geometry is slot 3 and QueryEnvelope slot 21. Moving, inserting or removing a line shifts
// the slots after it, and callers built against the old order then call the wrong method without
// any compile error. New operations therefore go into another interface with its own identifier,
// or into a derived one as ICachedGraphic2 does.
struct ICachedGraphic : IUnknown {
  STDMETHOD(get_Geometry)(IGeometry** geometry) PURE;
  // A putref hands over an object reference rather than a value. By COM rules an implementer that
  // keeps the pointer after the call must add its own reference, and the caller still releases its
  // own.
  STDMETHOD(putref_Geometry)(IGeometry* geometry) PURE;
  STDMETHOD(get_Size)(double* size) PURE;
  STDMETHOD(put_Size)(double size) PURE;
  STDMETHOD(get_Angle)(double* angle) PURE;
  STDMETHOD(put_Angle)(double angle) PURE;
  // Reads the mark only; the setter stands nine slots further down, at put_IsDirty, because the
  // slots do not follow property pairs here.
  STDMETHOD(get_IsDirty)(VARIANT_BOOL* isDirty) PURE;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel) PURE;
  STDMETHOD(Highlight)(IDisplay* display, IColor* color, ISymbol* symbol) PURE;
  // Two answers come back: the HRESULT tells whether the test could be made, and `hit` tells
  // whether the point touched the graphic. A miss is an ordinary result, so test `hit` as well as
  // the return code.
  STDMETHOD(HitTest)(double x, double y, double tolerance, VARIANT_BOOL* hit) PURE;
  // Hands back an envelope through an out pointer, which by COM convention arrives with a
  // reference the caller must release. QueryEnvelope asks for the same kind of result with the
  // opposite ownership.
  STDMETHOD(QueryBounds)(IDisplay* display, IEnvelope** bounds) PURE;
  STDMETHOD(Refresh)(IDisplay* display) PURE;
  STDMETHOD(get_IsValid)(VARIANT_BOOL* isValid) PURE;
  // A BSTR returned this way belongs to the caller, who frees it with SysFreeString or holds it in
  // a wrapper that does. The same goes for the other `BSTR*` results in this header.
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(get_AttributeLabels)(ISet** attributeLabels) PURE;
  STDMETHOD(put_IsDirty)(VARIANT_BOOL isDirty) PURE;
  STDMETHOD(get_IsLocked)(VARIANT_BOOL* isLocked) PURE;
  STDMETHOD(put_IsLocked)(VARIANT_BOOL isLocked) PURE;
  // Takes the envelope itself and not the address of a pointer, so the caller has to create the
  // object first and reads the result out of it afterwards. One envelope can thus serve many
  // graphics in a loop, where QueryBounds yields a pointer to release on each call.
  STDMETHOD(QueryEnvelope)(IDisplay* display, IEnvelope* envelope) PURE;
};
QUOL_SMARTPTR(ICachedGraphic);

// Visibility of a cached graphic. Implemented by FEGraphic, TacticalGraphic.
QUOL_INTERFACE(ICachedGraphic2, "175611DA-A512-4895-892C-18F74910103F");
// This one really derives, so slots 3 to 21 are those of ICachedGraphic and the additions are
// slots 22 and 23. A pointer to it converts to ICachedGraphic without QueryInterface. A class
// implementing both lists only this one as a base, since naming ICachedGraphic as a second base
// would make that conversion ambiguous, but it must still answer QueryInterface for both
// identifiers.
struct ICachedGraphic2 : ICachedGraphic {
  // The setter comes before the getter here, as it does for some other properties in this header.
  // Putting such pairs in the usual order would swap two slots.
  STDMETHOD(put_IsVisible)(VARIANT_BOOL isVisible) PURE;
  STDMETHOD(get_IsVisible)(VARIANT_BOOL* isVisible) PURE;
};
QUOL_SMARTPTR(ICachedGraphic2);

// Whether a graphic style draws text through GDI. Implemented by FEGraphicStyle, TacticalGraphicStyle.
QUOL_INTERFACE(ICachedGraphicStyle, "11B3CEAE-7394-4261-8B20-67B85CA22E06");
struct ICachedGraphicStyle : IUnknown {
  // VARIANT_BOOL is a 16-bit integer in which true is -1 (VARIANT_TRUE). Return that constant and
  // not a C++ `true`, which converts to 1 and fails a comparison with VARIANT_TRUE such as the one
  // RadiansPerPixelAtMiddle makes.
  STDMETHOD(get_UseGDI)(VARIANT_BOOL* useGdi) PURE;
  STDMETHOD(put_UseGDI)(VARIANT_BOOL useGdi) PURE;
};
QUOL_SMARTPTR(ICachedGraphicStyle);

// A graphic bound to a host feature. Implemented by FEGraphic, TacticalGraphic.
QUOL_INTERFACE(IFeatureGraphic, "B105EFB5-0983-46C6-9C69-4343A4E54D2F");
// Stands apart from ICachedGraphic, so a caller holding a cached graphic reaches the feature
// binding through QueryInterface and must be ready for it to fail: GraphicLeader and GraphicStack
// are cached graphics but are not listed as feature graphics.
struct IFeatureGraphic : IUnknown {
  // The identifier has no setter here; through this interface the binding is changed by handing
  // over a whole feature with putref_Feature.
  STDMETHOD(get_OID)(LONG* oid) PURE;
  STDMETHOD(get_Feature)(IFeature** feature) PURE;
  STDMETHOD(putref_Feature)(IFeature* feature) PURE;
  STDMETHOD(get_FieldNameSet)(IPropertySet** fieldNameSet) PURE;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) PURE;
  STDMETHOD(get_FollowsFeature)(VARIANT_BOOL* followsFeature) PURE;
  STDMETHOD(put_FollowsFeature)(VARIANT_BOOL followsFeature) PURE;
};
QUOL_SMARTPTR(IFeatureGraphic);

// The attribute texts of a graphic. Implemented by FEGraphic, TacticalGraphic.
QUOL_INTERFACE(ILabeledGraphic, "1972FDAB-7174-4518-B9C7-C2C55337F5F0");
struct ILabeledGraphic : IUnknown {
  STDMETHOD(get_AttributeText)(ISet** attributeText) PURE;
  // Read-only on the graphic. The matching setter is found on the style interfaces,
  // IFEGraphicStyle and ITacticalGraphicStyle, so a caller who wants to change the choice goes
  // through the style.
  STDMETHOD(get_UseFonts)(VARIANT_BOOL* useFonts) PURE;
  STDMETHOD(put_ShowText)(VARIANT_BOOL showText) PURE;
  STDMETHOD(get_ShowText)(VARIANT_BOOL* showText) PURE;
};
QUOL_SMARTPTR(ILabeledGraphic);

// Direction-of-movement indicator and location text of a graphic. Implemented by FEGraphic, TacticalGraphic.
QUOL_INTERFACE(IDirectionAware, "E0F3FA10-422E-4087-BDE1-9B07F06377CB");
// Three separate properties meet here: a direction, whether it is shown, and a text with its size.
// ShowDirection has its own slot, so an indicator can be switched off without a special direction
// value to stand for none.
struct IDirectionAware : IUnknown {
  STDMETHOD(put_Direction)(double direction) PURE;
  STDMETHOD(get_Direction)(double* direction) PURE;
  STDMETHOD(put_ShowDirection)(VARIANT_BOOL showDirection) PURE;
  STDMETHOD(get_ShowDirection)(VARIANT_BOOL* showDirection) PURE;
  // The location is a string and not a geometry; the graphic's position is the Geometry of
  // ICachedGraphic. The caller owns the returned BSTR.
  STDMETHOD(get_Location)(BSTR* location) PURE;
  STDMETHOD(put_Location)(BSTR location) PURE;
  STDMETHOD(get_TextSize)(double* textSize) PURE;
  STDMETHOD(put_TextSize)(double textSize) PURE;
};
QUOL_SMARTPTR(IDirectionAware);

// A callout line from a graphic to its anchor point. Implemented by FEGraphic, GraphicLeader, GraphicStack.
QUOL_INTERFACE(IGraphicCallout, "93A2D48A-D308-4B10-BAD5-E3445D0FAC34");
// The callout keeps its anchor, its on/off flag and its symbol as settings, while DrawLine takes
// only the display. Whatever the line needs must therefore be set before DrawLine is called.
struct IGraphicCallout : IUnknown {
  STDMETHOD(get_AnchorPoint)(IPoint** anchorPoint) PURE;
  STDMETHOD(putref_AnchorPoint)(IPoint* anchorPoint) PURE;
  STDMETHOD(get_ShouldDrawLine)(VARIANT_BOOL* shouldDrawLine) PURE;
  STDMETHOD(put_ShouldDrawLine)(VARIANT_BOOL shouldDrawLine) PURE;
  // Write-only through this interface: there is no getter, so a caller who wants to restore an
  // earlier symbol has to keep its own reference to it.
  STDMETHOD(putref_LineSymbol)(ILineSymbol* lineSymbol) PURE;
  STDMETHOD(DrawLine)(IDisplay* display) PURE;
};
QUOL_SMARTPTR(IGraphicCallout);

// Drawing a graphic into a device-independent bitmap or a picture. Implemented by FEGraphic, GraphicLeader,
// GraphicStack, TacticalGraphic.
QUOL_INTERFACE(ICreateBitmap, "E939F888-2897-4321-8F41-1560AF03B5FF");
struct ICreateBitmap : IUnknown {
  // Width comes before height here, the reverse of IExportGraphic::ExportToFile. The result is an
  // OLE_HANDLE, which is a 32-bit integer even in a 64-bit process, so it needs an explicit
  // conversion before it can be used as an HBITMAP.
  STDMETHOD(DrawToDIB)(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                       OLE_HANDLE* bitmap) PURE;
  // The same inputs as DrawToDIB, but the result is a COM object whose lifetime is reference
  // counted, so the caller releases it instead of dealing with a bare handle.
  STDMETHOD(DrawToPicture)(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                           IPictureDisp** picture) PURE;
};
QUOL_SMARTPTR(ICreateBitmap);

// Bitmaps and pictures of a given map extent. Repeats the operations of ICreateBitmap in its own slots (it does
// not derive from it), then adds its own. Implemented by FEGraphic.
QUOL_INTERFACE(ICreateBitmap2, "0A0E9CAC-92E1-40F6-A641-FE031E901E31");
// DrawToDIB and DrawToPicture sit in slots 3 and 4, as in ICreateBitmap, yet the two types are
// unrelated to the compiler, so going from one to the other takes QueryInterface and not a cast. A
// class deriving from both needs only one body for each repeated method: with identical signatures
// it overrides both bases. Changing a signature in just one interface would break that and leave a
// pure virtual behind.
struct ICreateBitmap2 : IUnknown {
  // The operations of ICreateBitmap.
  STDMETHOD(DrawToDIB)(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                       OLE_HANDLE* bitmap) PURE;
  STDMETHOD(DrawToPicture)(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                           IPictureDisp** picture) PURE;
  // Own operations.
  STDMETHOD(DrawToDIBWithExtent)(IEnvelope* extent, LONG width, LONG height, IColor* backColor,
                                 OLE_HANDLE* bitmap) PURE;
  // The extent variants take neither a display nor an expand factor; the map area comes from the
  // envelope. Their names differ from the first two, so no overloads arise, and overloads could
  // upset the slot order.
  STDMETHOD(DrawToPictureWithExtent)(IEnvelope* extent, LONG width, LONG height, IColor* backColor,
                                     IPictureDisp** picture) PURE;
};
QUOL_SMARTPTR(ICreateBitmap2);

// Export to an image file. Implemented by FEGraphic, ForceElementFeatureLayer, ForceElementLayer,
// GraphicExporter, GraphicLeader, GraphicStack, TacticalGraphic, TacticalGraphicLayer.
QUOL_INTERFACE(IExportGraphic, "7BC78482-836C-4D76-A21B-9EF2CD36C315");
struct IExportGraphic : IUnknown {
  // Mind the argument order: image height comes before image width, and both are LONG, so swapped
  // values compile. For an image 200 wide and 100 high the call passes 100 and then 200, whereas
  // DrawToDIB takes 200 and then 100. Success is also reported twice, by the HRESULT and by
  // `succeeded`, and a caller should check both.
  STDMETHOD(ExportToFile)(IDisplay* display, BSTR fileName, IEnvelope* extent, LONG symbolHeightInPixels,
                          LONG imageHeight, LONG imageWidth, double scaleBy, double resolution,
                          VARIANT_BOOL outputWorldFile, VARIANT_BOOL* succeeded) PURE;
};
QUOL_SMARTPTR(IExportGraphic);

// A collection of exportable graphics written to one image. Implemented by GraphicExporter.
QUOL_INTERFACE(IGraphicExporter, "5A23A1B7-798E-4F11-A1F0-7BDEA3BA32B6");
// This interface only gathers the graphics; it has no operation that writes. The writing goes
// through IExportGraphic::ExportToFile, which GraphicExporter implements as well, so the order is
// Add for each graphic, then QueryInterface and ExportToFile.
struct IGraphicExporter : IUnknown {
  STDMETHOD(get_Count)(LONG* count) PURE;
  // The argument type is IExportGraphic, so whole layers that implement it can be added as well as
  // single graphics. Nothing here reads an entry back or removes a single one: RemoveAll is the
  // only way to take entries out.
  STDMETHOD(Add)(IExportGraphic* graphic) PURE;
  STDMETHOD(RemoveAll)() PURE;
};
QUOL_SMARTPTR(IGraphicExporter);

// A force-element graphic assembled from frame, icon, echelon and mobility components. Implemented by
// FEGraphic.
QUOL_INTERFACE(IFEGraphic, "CF14CBE0-F269-4831-97BB-B64C351416D4");
// Covers only what is particular to force elements. Geometry, size, drawing and hit testing of the
// same object are on ICachedGraphic, and the feature binding is on IFeatureGraphic, each reached
// with QueryInterface.
struct IFEGraphic : IUnknown {
  STDMETHOD(get_ForceElement)(IForceElement** forceElement) PURE;
  STDMETHOD(putref_ForceElement)(IForceElement* forceElement) PURE;
  STDMETHOD(get_FEGraphicFactory)(IFEGraphicFactory** feGraphicFactory) PURE;
  STDMETHOD(putref_FEGraphicFactory)(IFEGraphicFactory* feGraphicFactory) PURE;
  STDMETHOD(get_Style)(IFEGraphicStyle** style) PURE;
  STDMETHOD(putref_Style)(IFEGraphicStyle* style) PURE;
  STDMETHOD(get_MessageString)(quolMessageStringType* messageString) PURE;
  // The structure goes by pointer in both directions, since Automation passes user-defined types
  // by reference. Getter and setter therefore have the same parameter type, and only the name
  // tells whether the structure is filled or read.
  STDMETHOD(put_MessageString)(quolMessageStringType* messageString) PURE;
  STDMETHOD(get_UID)(BSTR* uid) PURE;
  STDMETHOD(get_SymbolID)(BSTR* symbolId) PURE;
  // The echelon, frame, icon and mobility components are write-only here, as is the frame outline
  // symbol. Code that needs a component later has to keep its own reference.
  STDMETHOD(putref_EchelonGraphicComponent)(IGraphicComponent* echelonGraphicComponent) PURE;
  // A result without a setter, declared among the component setters. Keep it in place, as the
  // setters after it depend on its slot.
  STDMETHOD(get_FrameArea)(IPolygon** frameArea) PURE;
  STDMETHOD(putref_FrameGraphicComponent)(IGraphicComponent* frameGraphicComponent) PURE;
  STDMETHOD(putref_IconGraphicComponent)(IGraphicComponent* iconGraphicComponent) PURE;
  STDMETHOD(putref_MobilityGraphicComponent)(IGraphicComponent* mobilityGraphicComponent) PURE;
  STDMETHOD(putref_FrameOutlineSymbol)(ILineSymbol* frameOutlineSymbol) PURE;
  STDMETHOD(put_SymbologyStandard)(quolSymbologyStandardEnum symbologyStandard) PURE;
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum* symbologyStandard) PURE;
};
QUOL_SMARTPTR(IFEGraphic);

// Fills, lines and text of force-element graphics, per affiliation and status. Implemented by FEGraphicStyle.
QUOL_INTERFACE(IFEGraphicStyle, "90B3AF29-7436-462C-A382-5A06A6BE48DC");
// The twenty affiliation symbols follow a fixed pattern: five groups (present frame, future frame,
// fill, no fill, line), each in the order friendly, hostile, neutral, unknown, with a getter and a
// putref apiece. With groups and affiliations counted from 0, a getter's slot is 5 + 8 * group + 2
// * affiliation. HostileNoFill is group 3, affiliation 1, which gives 5 + 24 + 2 = 31.
struct IFEGraphicStyle : IUnknown {
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(get_FriendlyPresentFrameFill)(IFillSymbol** friendlyPresentFrameFill) PURE;
  STDMETHOD(putref_FriendlyPresentFrameFill)(IFillSymbol* friendlyPresentFrameFill) PURE;
  STDMETHOD(get_HostilePresentFrameFill)(IFillSymbol** hostilePresentFrameFill) PURE;
  STDMETHOD(putref_HostilePresentFrameFill)(IFillSymbol* hostilePresentFrameFill) PURE;
  STDMETHOD(get_NeutralPresentFrameFill)(IFillSymbol** neutralPresentFrameFill) PURE;
  STDMETHOD(putref_NeutralPresentFrameFill)(IFillSymbol* neutralPresentFrameFill) PURE;
  STDMETHOD(get_UnknownPresentFrameFill)(IFillSymbol** unknownPresentFrameFill) PURE;
  STDMETHOD(putref_UnknownPresentFrameFill)(IFillSymbol* unknownPresentFrameFill) PURE;
  STDMETHOD(get_FriendlyFutureFrameFill)(IFillSymbol** friendlyFutureFrameFill) PURE;
  STDMETHOD(putref_FriendlyFutureFrameFill)(IFillSymbol* friendlyFutureFrameFill) PURE;
  STDMETHOD(get_HostileFutureFrameFill)(IFillSymbol** hostileFutureFrameFill) PURE;
  STDMETHOD(putref_HostileFutureFrameFill)(IFillSymbol* hostileFutureFrameFill) PURE;
  STDMETHOD(get_NeutralFutureFrameFill)(IFillSymbol** neutralFutureFrameFill) PURE;
  STDMETHOD(putref_NeutralFutureFrameFill)(IFillSymbol* neutralFutureFrameFill) PURE;
  STDMETHOD(get_UnknownFutureFrameFill)(IFillSymbol** unknownFutureFrameFill) PURE;
  STDMETHOD(putref_UnknownFutureFrameFill)(IFillSymbol* unknownFutureFrameFill) PURE;
  STDMETHOD(get_FriendlyFill)(IFillSymbol** friendlyFill) PURE;
  STDMETHOD(putref_FriendlyFill)(IFillSymbol* friendlyFill) PURE;
  STDMETHOD(get_HostileFill)(IFillSymbol** hostileFill) PURE;
  STDMETHOD(putref_HostileFill)(IFillSymbol* hostileFill) PURE;
  STDMETHOD(get_NeutralFill)(IFillSymbol** neutralFill) PURE;
  STDMETHOD(putref_NeutralFill)(IFillSymbol* neutralFill) PURE;
  STDMETHOD(get_UnknownFill)(IFillSymbol** unknownFill) PURE;
  STDMETHOD(putref_UnknownFill)(IFillSymbol* unknownFill) PURE;
  STDMETHOD(get_FriendlyNoFill)(IFillSymbol** friendlyNoFill) PURE;
  STDMETHOD(putref_FriendlyNoFill)(IFillSymbol* friendlyNoFill) PURE;
  STDMETHOD(get_HostileNoFill)(IFillSymbol** hostileNoFill) PURE;
  STDMETHOD(putref_HostileNoFill)(IFillSymbol* hostileNoFill) PURE;
  STDMETHOD(get_NeutralNoFill)(IFillSymbol** neutralNoFill) PURE;
  STDMETHOD(putref_NeutralNoFill)(IFillSymbol* neutralNoFill) PURE;
  STDMETHOD(get_UnknownNoFill)(IFillSymbol** unknownNoFill) PURE;
  STDMETHOD(putref_UnknownNoFill)(IFillSymbol* unknownNoFill) PURE;
  // From here the group holds line symbols, while the four groups before it hold fill symbols. A
  // fill symbol passed here is a compile error and not a silent mix-up.
  STDMETHOD(get_FriendlyLine)(ILineSymbol** friendlyLine) PURE;
  STDMETHOD(putref_FriendlyLine)(ILineSymbol* friendlyLine) PURE;
  STDMETHOD(get_HostileLine)(ILineSymbol** hostileLine) PURE;
  STDMETHOD(putref_HostileLine)(ILineSymbol* hostileLine) PURE;
  STDMETHOD(get_NeutralLine)(ILineSymbol** neutralLine) PURE;
  STDMETHOD(putref_NeutralLine)(ILineSymbol* neutralLine) PURE;
  STDMETHOD(get_UnknownLine)(ILineSymbol** unknownLine) PURE;
  STDMETHOD(putref_UnknownLine)(ILineSymbol* unknownLine) PURE;
  // The three options are enumerations passed by value, so they use put and not putref, and carry
  // no reference to release.
  STDMETHOD(get_LineColorOption)(quolStyleLineColorEnum* lineColorOption) PURE;
  STDMETHOD(put_LineColorOption)(quolStyleLineColorEnum lineColorOption) PURE;
  STDMETHOD(get_FillOption)(quolStyleFillEnum* fillOption) PURE;
  STDMETHOD(put_FillOption)(quolStyleFillEnum fillOption) PURE;
  STDMETHOD(get_FrameOption)(quolStyleFrameEnum* frameOption) PURE;
  STDMETHOD(put_FrameOption)(quolStyleFrameEnum frameOption) PURE;
  STDMETHOD(get_TextFill)(IFillSymbol** textFill) PURE;
  STDMETHOD(putref_TextFill)(IFillSymbol* textFill) PURE;
  STDMETHOD(get_TextLine)(ILineSymbol** textLine) PURE;
  STDMETHOD(putref_TextLine)(ILineSymbol* textLine) PURE;
  STDMETHOD(get_CalloutLineSymbol)(ILineSymbol** calloutLineSymbol) PURE;
  STDMETHOD(putref_CalloutLineSymbol)(ILineSymbol* calloutLineSymbol) PURE;
  STDMETHOD(get_DirectionLineSymbol)(ILineSymbol** directionLineSymbol) PURE;
  STDMETHOD(putref_DirectionLineSymbol)(ILineSymbol* directionLineSymbol) PURE;
  STDMETHOD(get_TextSymbol)(ITextSymbol** textSymbol) PURE;
  STDMETHOD(putref_TextSymbol)(ITextSymbol* textSymbol) PURE;
  // Separate from ICachedGraphicStyle::UseGDI, which the same style object offers on another
  // interface; setting one does not go through the other's slot.
  STDMETHOD(get_UseFonts)(VARIANT_BOOL* useFonts) PURE;
  STDMETHOD(put_UseFonts)(VARIANT_BOOL useFonts) PURE;
};
QUOL_SMARTPTR(IFEGraphicStyle);

// The force-element graphic styles of a layer and its current style. Implemented by ForceElementFeatureLayer,
// ForceElementLayer.
QUOL_INTERFACE(IFEGraphicStyleCollection, "6C7477D6-CB1E-4A02-ABA0-3174FE37DDF8");
// Styles are addressed by a LONG position, and the current one is held as such a number and not as
// a pointer. Getting the current style object thus takes two calls: get_Current, then
// FEGraphicStyle with the number it gave.
struct IFEGraphicStyleCollection : IUnknown {
  STDMETHOD(get_FEGraphicStyleCount)(LONG* feGraphicStyleCount) PURE;
  STDMETHOD(AddFEGraphicStyle)(IFEGraphicStyle* style, LONG index) PURE;
  STDMETHOD(ClearFEGraphicStyleCollection)() PURE;
  STDMETHOD(RemoveFEGraphicStyle)(LONG index) PURE;
  // The method has the same name as the class FEGraphicStyle. Inside a class deriving from this
  // interface the plain name finds the method first, so code there that means the class has to
  // write `class FEGraphicStyle` or qualify the name.
  STDMETHOD(FEGraphicStyle)(LONG index, IFEGraphicStyle** style) PURE;
  STDMETHOD(put_Current)(LONG current) PURE;
  STDMETHOD(get_Current)(LONG* current) PURE;
};
QUOL_SMARTPTR(IFEGraphicStyleCollection);

// A tactical graphic: its parsed identifier, geometries, symbols, renderer and style. Implemented by
// TacticalGraphic.
QUOL_INTERFACE(ITacticalGraphic, "AF4F31FB-1EEB-4736-A679-076532F67BC4");
// Nine operations in slots 3 to 11. ITacticalGraphic2 repeats them under its own identifier, so a
// signature changed here has to be changed there too if one method body is to go on serving both.
struct ITacticalGraphic : IUnknown {
  STDMETHOD(get_MessageString)(quolMessageStringType* messageString) PURE;
  STDMETHOD(put_MessageString)(quolMessageStringType* messageString) PURE;
  STDMETHOD(get_UID)(BSTR* uid) PURE;
  // Geometries and symbols are whole collections with no setter here; what can be set through this
  // interface is the message string, the renderer and the style.
  STDMETHOD(get_Geometries)(IGeometryBag** geometries) PURE;
  STDMETHOD(get_Symbols)(IArray** symbols) PURE;
  STDMETHOD(get_Renderer)(ITacticalGraphicRenderer** renderer) PURE;
  STDMETHOD(putref_Renderer)(ITacticalGraphicRenderer* renderer) PURE;
  STDMETHOD(get_Style)(ITacticalGraphicStyle** style) PURE;
  // Takes the first style interface. A caller who needs the direction line symbol of the style
  // read back by get_Style must query that object for ITacticalGraphicStyle2, because the two
  // types are unrelated and a cast would not do.
  STDMETHOD(putref_Style)(ITacticalGraphicStyle* style) PURE;
};
QUOL_SMARTPTR(ITacticalGraphic);

// Repeats the operations of ITacticalGraphic in its own slots (it does not derive from it), then adds its own.
// Implemented by TacticalGraphic.
QUOL_INTERFACE(ITacticalGraphic2, "CE6DD4AE-8A2F-4B34-BA4A-0DABF8FAA009");
// The repeated operations keep slots 3 to 11, and get_SymbolID follows in slot 12. Despite the
// equal layout this is no ITacticalGraphic to the compiler, so use QueryInterface between them.
struct ITacticalGraphic2 : IUnknown {
  // The operations of ITacticalGraphic.
  STDMETHOD(get_MessageString)(quolMessageStringType* messageString) PURE;
  STDMETHOD(put_MessageString)(quolMessageStringType* messageString) PURE;
  STDMETHOD(get_UID)(BSTR* uid) PURE;
  STDMETHOD(get_Geometries)(IGeometryBag** geometries) PURE;
  STDMETHOD(get_Symbols)(IArray** symbols) PURE;
  STDMETHOD(get_Renderer)(ITacticalGraphicRenderer** renderer) PURE;
  STDMETHOD(putref_Renderer)(ITacticalGraphicRenderer* renderer) PURE;
  STDMETHOD(get_Style)(ITacticalGraphicStyle** style) PURE;
  STDMETHOD(putref_Style)(ITacticalGraphicStyle* style) PURE;
  // Own operations.
  STDMETHOD(get_SymbolID)(BSTR* symbolId) PURE;
};
QUOL_SMARTPTR(ITacticalGraphic2);

// Symbols, colours and sizes of tactical graphics, per affiliation. Implemented by TacticalGraphicStyle.
QUOL_INTERFACE(ITacticalGraphicStyle, "65EF69E7-F32A-49BA-8C97-3AE1EBC06ED0");
// After name and style option come four equal blocks of twelve slots, for friendly, hostile,
// neutral and unknown. Each holds fill, line, marker, colour, line width and marker size, a getter
// and a setter apiece. The first getter of a block is in slot 7 + 12 * affiliation counted from 0,
// so get_HostileFill is in slot 19 and get_UnknownFill in slot 43.
struct ITacticalGraphicStyle : IUnknown {
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(get_StyleOption)(quolTGStyleEnum* styleOption) PURE;
  STDMETHOD(put_StyleOption)(quolTGStyleEnum styleOption) PURE;
  STDMETHOD(get_FriendlyFill)(IFillSymbol** friendlyFill) PURE;
  STDMETHOD(putref_FriendlyFill)(IFillSymbol* friendlyFill) PURE;
  STDMETHOD(get_FriendlyLine)(ILineSymbol** friendlyLine) PURE;
  STDMETHOD(putref_FriendlyLine)(ILineSymbol* friendlyLine) PURE;
  STDMETHOD(get_FriendlyMarker)(IMarkerSymbol** friendlyMarker) PURE;
  STDMETHOD(putref_FriendlyMarker)(IMarkerSymbol* friendlyMarker) PURE;
  STDMETHOD(get_FriendlyColor)(IColor** friendlyColor) PURE;
  STDMETHOD(putref_FriendlyColor)(IColor* friendlyColor) PURE;
  // Widths and marker sizes are plain doubles set with put, while the symbols and colours around
  // them are objects set with putref. Only the objects involve references.
  STDMETHOD(get_FriendlyLineWidth)(double* friendlyLineWidth) PURE;
  STDMETHOD(put_FriendlyLineWidth)(double friendlyLineWidth) PURE;
  STDMETHOD(get_FriendlyMarkerSize)(double* friendlyMarkerSize) PURE;
  STDMETHOD(put_FriendlyMarkerSize)(double friendlyMarkerSize) PURE;
  STDMETHOD(get_HostileFill)(IFillSymbol** hostileFill) PURE;
  STDMETHOD(putref_HostileFill)(IFillSymbol* hostileFill) PURE;
  STDMETHOD(get_HostileLine)(ILineSymbol** hostileLine) PURE;
  STDMETHOD(putref_HostileLine)(ILineSymbol* hostileLine) PURE;
  STDMETHOD(get_HostileMarker)(IMarkerSymbol** hostileMarker) PURE;
  STDMETHOD(putref_HostileMarker)(IMarkerSymbol* hostileMarker) PURE;
  STDMETHOD(get_HostileColor)(IColor** hostileColor) PURE;
  STDMETHOD(putref_HostileColor)(IColor* hostileColor) PURE;
  STDMETHOD(get_HostileLineWidth)(double* hostileLineWidth) PURE;
  STDMETHOD(put_HostileLineWidth)(double hostileLineWidth) PURE;
  STDMETHOD(get_HostileMarkerSize)(double* hostileMarkerSize) PURE;
  STDMETHOD(put_HostileMarkerSize)(double hostileMarkerSize) PURE;
  STDMETHOD(get_NeutralFill)(IFillSymbol** neutralFill) PURE;
  STDMETHOD(putref_NeutralFill)(IFillSymbol* neutralFill) PURE;
  STDMETHOD(get_NeutralLine)(ILineSymbol** neutralLine) PURE;
  STDMETHOD(putref_NeutralLine)(ILineSymbol* neutralLine) PURE;
  STDMETHOD(get_NeutralMarker)(IMarkerSymbol** neutralMarker) PURE;
  STDMETHOD(putref_NeutralMarker)(IMarkerSymbol* neutralMarker) PURE;
  STDMETHOD(get_NeutralColor)(IColor** neutralColor) PURE;
  STDMETHOD(putref_NeutralColor)(IColor* neutralColor) PURE;
  STDMETHOD(get_NeutralLineWidth)(double* neutralLineWidth) PURE;
  STDMETHOD(put_NeutralLineWidth)(double neutralLineWidth) PURE;
  STDMETHOD(get_NeutralMarkerSize)(double* neutralMarkerSize) PURE;
  STDMETHOD(put_NeutralMarkerSize)(double neutralMarkerSize) PURE;
  STDMETHOD(get_UnknownFill)(IFillSymbol** unknownFill) PURE;
  STDMETHOD(putref_UnknownFill)(IFillSymbol* unknownFill) PURE;
  STDMETHOD(get_UnknownLine)(ILineSymbol** unknownLine) PURE;
  STDMETHOD(putref_UnknownLine)(ILineSymbol* unknownLine) PURE;
  STDMETHOD(get_UnknownMarker)(IMarkerSymbol** unknownMarker) PURE;
  STDMETHOD(putref_UnknownMarker)(IMarkerSymbol* unknownMarker) PURE;
  STDMETHOD(get_UnknownColor)(IColor** unknownColor) PURE;
  STDMETHOD(putref_UnknownColor)(IColor* unknownColor) PURE;
  STDMETHOD(get_UnknownLineWidth)(double* unknownLineWidth) PURE;
  STDMETHOD(put_UnknownLineWidth)(double unknownLineWidth) PURE;
  STDMETHOD(get_UnknownMarkerSize)(double* unknownMarkerSize) PURE;
  STDMETHOD(put_UnknownMarkerSize)(double unknownMarkerSize) PURE;
  STDMETHOD(get_TextSymbol)(ITextSymbol** textSymbol) PURE;
  STDMETHOD(putref_TextSymbol)(ITextSymbol* textSymbol) PURE;
  STDMETHOD(get_UseFonts)(VARIANT_BOOL* useFonts) PURE;
  STDMETHOD(put_UseFonts)(VARIANT_BOOL useFonts) PURE;
};
QUOL_SMARTPTR(ITacticalGraphicStyle);

// Repeats the operations of ITacticalGraphicStyle in its own slots (it does not derive from it), then adds its
// own. Implemented by TacticalGraphicStyle.
QUOL_INTERFACE(ITacticalGraphicStyle2, "1572F9B8-68C9-4038-B135-7FEEA72BC828");
// Name to UseFonts repeat slots 3 to 58 of ITacticalGraphicStyle, and the direction line symbol
// takes 59 and 60. The copied lines must stay signature for signature alike, or a class
// implementing both interfaces needs two bodies for the one that differs.
struct ITacticalGraphicStyle2 : IUnknown {
  // The operations of ITacticalGraphicStyle.
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(get_StyleOption)(quolTGStyleEnum* styleOption) PURE;
  STDMETHOD(put_StyleOption)(quolTGStyleEnum styleOption) PURE;
  STDMETHOD(get_FriendlyFill)(IFillSymbol** friendlyFill) PURE;
  STDMETHOD(putref_FriendlyFill)(IFillSymbol* friendlyFill) PURE;
  STDMETHOD(get_FriendlyLine)(ILineSymbol** friendlyLine) PURE;
  STDMETHOD(putref_FriendlyLine)(ILineSymbol* friendlyLine) PURE;
  STDMETHOD(get_FriendlyMarker)(IMarkerSymbol** friendlyMarker) PURE;
  STDMETHOD(putref_FriendlyMarker)(IMarkerSymbol* friendlyMarker) PURE;
  STDMETHOD(get_FriendlyColor)(IColor** friendlyColor) PURE;
  STDMETHOD(putref_FriendlyColor)(IColor* friendlyColor) PURE;
  STDMETHOD(get_FriendlyLineWidth)(double* friendlyLineWidth) PURE;
  STDMETHOD(put_FriendlyLineWidth)(double friendlyLineWidth) PURE;
  STDMETHOD(get_FriendlyMarkerSize)(double* friendlyMarkerSize) PURE;
  STDMETHOD(put_FriendlyMarkerSize)(double friendlyMarkerSize) PURE;
  STDMETHOD(get_HostileFill)(IFillSymbol** hostileFill) PURE;
  STDMETHOD(putref_HostileFill)(IFillSymbol* hostileFill) PURE;
  STDMETHOD(get_HostileLine)(ILineSymbol** hostileLine) PURE;
  STDMETHOD(putref_HostileLine)(ILineSymbol* hostileLine) PURE;
  STDMETHOD(get_HostileMarker)(IMarkerSymbol** hostileMarker) PURE;
  STDMETHOD(putref_HostileMarker)(IMarkerSymbol* hostileMarker) PURE;
  STDMETHOD(get_HostileColor)(IColor** hostileColor) PURE;
  STDMETHOD(putref_HostileColor)(IColor* hostileColor) PURE;
  STDMETHOD(get_HostileLineWidth)(double* hostileLineWidth) PURE;
  STDMETHOD(put_HostileLineWidth)(double hostileLineWidth) PURE;
  STDMETHOD(get_HostileMarkerSize)(double* hostileMarkerSize) PURE;
  STDMETHOD(put_HostileMarkerSize)(double hostileMarkerSize) PURE;
  STDMETHOD(get_NeutralFill)(IFillSymbol** neutralFill) PURE;
  STDMETHOD(putref_NeutralFill)(IFillSymbol* neutralFill) PURE;
  STDMETHOD(get_NeutralLine)(ILineSymbol** neutralLine) PURE;
  STDMETHOD(putref_NeutralLine)(ILineSymbol* neutralLine) PURE;
  STDMETHOD(get_NeutralMarker)(IMarkerSymbol** neutralMarker) PURE;
  STDMETHOD(putref_NeutralMarker)(IMarkerSymbol* neutralMarker) PURE;
  STDMETHOD(get_NeutralColor)(IColor** neutralColor) PURE;
  STDMETHOD(putref_NeutralColor)(IColor* neutralColor) PURE;
  STDMETHOD(get_NeutralLineWidth)(double* neutralLineWidth) PURE;
  STDMETHOD(put_NeutralLineWidth)(double neutralLineWidth) PURE;
  STDMETHOD(get_NeutralMarkerSize)(double* neutralMarkerSize) PURE;
  STDMETHOD(put_NeutralMarkerSize)(double neutralMarkerSize) PURE;
  STDMETHOD(get_UnknownFill)(IFillSymbol** unknownFill) PURE;
  STDMETHOD(putref_UnknownFill)(IFillSymbol* unknownFill) PURE;
  STDMETHOD(get_UnknownLine)(ILineSymbol** unknownLine) PURE;
  STDMETHOD(putref_UnknownLine)(ILineSymbol* unknownLine) PURE;
  STDMETHOD(get_UnknownMarker)(IMarkerSymbol** unknownMarker) PURE;
  STDMETHOD(putref_UnknownMarker)(IMarkerSymbol* unknownMarker) PURE;
  STDMETHOD(get_UnknownColor)(IColor** unknownColor) PURE;
  STDMETHOD(putref_UnknownColor)(IColor* unknownColor) PURE;
  STDMETHOD(get_UnknownLineWidth)(double* unknownLineWidth) PURE;
  STDMETHOD(put_UnknownLineWidth)(double unknownLineWidth) PURE;
  STDMETHOD(get_UnknownMarkerSize)(double* unknownMarkerSize) PURE;
  STDMETHOD(put_UnknownMarkerSize)(double unknownMarkerSize) PURE;
  STDMETHOD(get_TextSymbol)(ITextSymbol** textSymbol) PURE;
  STDMETHOD(putref_TextSymbol)(ITextSymbol* textSymbol) PURE;
  STDMETHOD(get_UseFonts)(VARIANT_BOOL* useFonts) PURE;
  STDMETHOD(put_UseFonts)(VARIANT_BOOL useFonts) PURE;
  // Own operations.
  STDMETHOD(get_DirectionLineSymbol)(ILineSymbol** directionLineSymbol) PURE;
  STDMETHOD(putref_DirectionLineSymbol)(ILineSymbol* directionLineSymbol) PURE;
};
QUOL_SMARTPTR(ITacticalGraphicStyle2);

// The tactical-graphic styles of a layer and its current style. Implemented by TacticalGraphicLayer.
QUOL_INTERFACE(ITacticalGraphicStyleCollection, "0D702109-2B0E-4EC9-BFFB-F5D4E76A765A");
// Mirrors IFEGraphicStyleCollection slot for slot, but with another style type and identifier, so
// code written for one collection cannot take the other without a separate path.
struct ITacticalGraphicStyleCollection : IUnknown {
  STDMETHOD(get_TacticalGraphicStyleCount)(LONG* tacticalGraphicStyleCount) PURE;
  STDMETHOD(AddTacticalGraphicStyle)(ITacticalGraphicStyle* style, LONG index) PURE;
  STDMETHOD(ClearTacticalGraphicStyleCollection)() PURE;
  STDMETHOD(RemoveTacticalGraphicStyle)(LONG index) PURE;
  // Shares its name with the class TacticalGraphicStyle, so within a class that derives from this
  // interface the plain name means this method and the class needs `class` or a qualifier in
  // front.
  STDMETHOD(TacticalGraphicStyle)(LONG index, ITacticalGraphicStyle** style) PURE;
  // Takes a position, not a style: to make a given style current, the caller must know the index
  // it was added at.
  STDMETHOD(put_Current)(LONG current) PURE;
  STDMETHOD(get_Current)(LONG* current) PURE;
};
QUOL_SMARTPTR(ITacticalGraphicStyleCollection);
