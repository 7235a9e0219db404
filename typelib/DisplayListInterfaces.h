// Display lists and decluttering: the lists of cached graphics, stacks and leaders with their leader styles,
// the client callbacks around drawing and the rule objects that decide grouping.
#pragma once

#include "typelib/Forward.h"

// An ordered list of cached graphics drawn together. Implemented by ForceElementDisplayList,
// TacticalGraphicDisplayList.
QUOL_INTERFACE(IDisplayList, "F51B6003-29FA-40FE-92D3-407695E7778A");
struct IDisplayList : IUnknown {
  STDMETHOD(Add)(ICachedGraphic* graphic) PURE;
  STDMETHOD(get_Count)(LONG* count) PURE;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel, IEnvelope* visibleExtent) PURE;
  STDMETHOD(Refresh)(IDisplay* display, IEnvelope* extent) PURE;
  STDMETHOD(Remove)(ICachedGraphic* graphic) PURE;
  STDMETHOD(RemoveAll)() PURE;
  STDMETHOD(Locate)(IPoint* point, double tolerance, ISet** graphics) PURE;
  STDMETHOD(get_CallBack)(ICallBack** callBack) PURE;
  STDMETHOD(putref_CallBack)(ICallBack* callBack) PURE;
  STDMETHOD(QueryBounds)(IDisplay* display, IEnvelope** bounds) PURE;
  STDMETHOD(get_Rotation)(double* rotation) PURE;
  STDMETHOD(put_Rotation)(double rotation) PURE;
};
QUOL_SMARTPTR(IDisplayList);

// Finding the graphics of a display list by feature. Implemented by ForceElementDisplayList,
// TacticalGraphicDisplayList.
QUOL_INTERFACE(IFeatureGraphicSet, "AE506086-D5D7-4548-8603-DB477BE992CC");
struct IFeatureGraphicSet : IUnknown {
  STDMETHOD(Find)(VARIANT key, IFeatureGraphic** graphic) PURE;
  STDMETHOD(Refresh)(IDisplay* display, VARIANT key) PURE;
  STDMETHOD(Remove)(VARIANT key) PURE;
  STDMETHOD(get_FindEnabled)(VARIANT_BOOL* findEnabled) PURE;
  STDMETHOD(put_FindEnabled)(VARIANT_BOOL findEnabled) PURE;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) PURE;
};
QUOL_SMARTPTR(IFeatureGraphicSet);

// The force-element display list: its graphics, stacks, leaders and callouts. Implemented by
// ForceElementDisplayList.
QUOL_INTERFACE(IForceElementDisplayList, "12604188-E0C8-41BD-8D5F-4BEB64538622");
struct IForceElementDisplayList : IUnknown {
  STDMETHOD(get_Size)(double* size) PURE;
  STDMETHOD(put_Size)(double size) PURE;
  STDMETHOD(get_Leaders)(ISet** leaders) PURE;
  STDMETHOD(get_Stacks)(ISet** stacks) PURE;
  STDMETHOD(get_Graphics)(ISet** graphics) PURE;
  STDMETHOD(get_AllForceElements)(ISet** allForceElements) PURE;
  STDMETHOD(get_ShouldDrawCallouts)(VARIANT_BOOL* shouldDrawCallouts) PURE;
  STDMETHOD(put_ShouldDrawCallouts)(VARIANT_BOOL shouldDrawCallouts) PURE;
};
QUOL_SMARTPTR(IForceElementDisplayList);

// Finding the graphics of a display list by force element. Implemented by ForceElementDisplayList.
QUOL_INTERFACE(IForceElementGraphicSet, "0A3347E7-08D1-4988-942F-A6B9E9A444F1");
struct IForceElementGraphicSet : IUnknown {
  STDMETHOD(Find)(IForceElement* forceElement, IFEGraphic** graphic) PURE;
  STDMETHOD(Refresh)(IDisplay* display, IForceElement* forceElement) PURE;
  STDMETHOD(Remove)(IForceElement* forceElement) PURE;
};
QUOL_SMARTPTR(IForceElementGraphicSet);

// The tactical-graphic display list. Implemented by TacticalGraphicDisplayList.
QUOL_INTERFACE(ITacticalGraphicDisplayList, "FD5FD076-DFC1-4817-8B09-553849662EBE");
struct ITacticalGraphicDisplayList : IUnknown {
  STDMETHOD(get_Graphics)(ISet** graphics) PURE;
  STDMETHOD(get_Size)(double* size) PURE;
  STDMETHOD(put_Size)(double size) PURE;
};
QUOL_SMARTPTR(ITacticalGraphicDisplayList);

// Decluttering of crowded graphics in a display extent. Implemented by ForceElementDisplayList,
// ForceElementFeatureLayer, ForceElementLayer.
QUOL_INTERFACE(IDeclutter, "12F1E396-EFAC-4B19-8D87-B66C8115853F");
struct IDeclutter : IUnknown {
  STDMETHOD(Declutter)(IDisplay* display, IEnvelope* extent, IStatusBar* statusBar) PURE;
};
QUOL_SMARTPTR(IDeclutter);

// A group of cached graphics drawn with an optional hull. Implemented by GraphicLeader, GraphicStack.
QUOL_INTERFACE(IGraphicGroup, "2D64BB0D-FA8C-4D5B-B1FA-DE7598F827B9");
struct IGraphicGroup : IUnknown {
  STDMETHOD(get_Count)(LONG* count) PURE;
  STDMETHOD(get_Item)(LONG index, ICachedGraphic** graphic) PURE;
  STDMETHOD(Add)(ICachedGraphic* graphic) PURE;
  STDMETHOD(Remove)(ICachedGraphic* graphic) PURE;
  STDMETHOD(Clear)() PURE;
  STDMETHOD(get_ShouldDrawHull)(VARIANT_BOOL* shouldDrawHull) PURE;
  STDMETHOD(put_ShouldDrawHull)(VARIANT_BOOL shouldDrawHull) PURE;
  STDMETHOD(get_HullSymbol)(IFillSymbol** hullSymbol) PURE;
  STDMETHOD(putref_HullSymbol)(IFillSymbol* hullSymbol) PURE;
  STDMETHOD(DrawHull)(IDisplay* display) PURE;
  STDMETHOD(get_HullBufferDistance)(double* hullBufferDistance) PURE;
  STDMETHOD(put_HullBufferDistance)(double hullBufferDistance) PURE;
};
QUOL_SMARTPTR(IGraphicGroup);

// A graphic that can be stacked in a quadrant. Implemented by FEGraphic, GraphicStack.
QUOL_INTERFACE(IStackable, "9C5E1327-7C07-4D96-824A-B692B5422E9D");
struct IStackable : IUnknown {
  STDMETHOD(get_IsStackable)(VARIANT_BOOL* isStackable) PURE;
  STDMETHOD(put_IsStackable)(VARIANT_BOOL isStackable) PURE;
  STDMETHOD(get_IsStacked)(VARIANT_BOOL* isStacked) PURE;
  STDMETHOD(put_IsStacked)(VARIANT_BOOL isStacked) PURE;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel, LONG position, quolQuadrantEnum quadrant) PURE;
};
QUOL_SMARTPTR(IStackable);

// Graphics offset in a quadrant, with a current, next and previous graphic. Implemented by GraphicStack.
QUOL_INTERFACE(IGraphicStack, "94B73D8F-B812-40C3-8B32-08C4D3106A7B");
struct IGraphicStack : IUnknown {
  STDMETHOD(Add)(IStackable* stackable) PURE;
  STDMETHOD(get_StackCount)(LONG* stackCount) PURE;
  STDMETHOD(Remove)(IStackable* stackable, VARIANT_BOOL* removed) PURE;
  STDMETHOD(get_CurrentGraphic)(IStackable** currentGraphic) PURE;
  STDMETHOD(get_NextGraphic)(IStackable** nextGraphic) PURE;
  STDMETHOD(get_PreviousGraphic)(IStackable** previousGraphic) PURE;
  STDMETHOD(get_DrawQuadrant)(quolQuadrantEnum* drawQuadrant) PURE;
  STDMETHOD(put_DrawQuadrant)(quolQuadrantEnum drawQuadrant) PURE;
  STDMETHOD(Item)(LONG index, IStackable** stackable) PURE;
};
QUOL_SMARTPTR(IGraphicStack);

// Stacking settings of a display list. Implemented by ForceElementDisplayList.
QUOL_INTERFACE(IStackingProperties, "2C481399-3488-4FA7-931D-9765571BF446");
struct IStackingProperties : IUnknown {
  STDMETHOD(get_IsStackingEnabled)(VARIANT_BOOL* isStackingEnabled) PURE;
  STDMETHOD(put_IsStackingEnabled)(VARIANT_BOOL isStackingEnabled) PURE;
  STDMETHOD(get_StackRuleSet)(ISet** stackRuleSet) PURE;
  STDMETHOD(get_StackHullSymbol)(IFillSymbol** stackHullSymbol) PURE;
  STDMETHOD(putref_StackHullSymbol)(IFillSymbol* stackHullSymbol) PURE;
  STDMETHOD(get_ShouldDrawStackHull)(VARIANT_BOOL* shouldDrawStackHull) PURE;
  STDMETHOD(put_ShouldDrawStackHull)(VARIANT_BOOL shouldDrawStackHull) PURE;
  STDMETHOD(get_StackHullBuffer)(double* stackHullBuffer) PURE;
  STDMETHOD(put_StackHullBuffer)(double stackHullBuffer) PURE;
};
QUOL_SMARTPTR(IStackingProperties);

// A graphic that can be moved away from its anchor behind a leader. Implemented by FEGraphic, GraphicLeader,
// GraphicStack.
QUOL_INTERFACE(ILeaderable, "7BCF672C-7C46-4BD4-9334-A76144284FAD");
struct ILeaderable : IUnknown {
  STDMETHOD(get_IsLeaderable)(VARIANT_BOOL* isLeaderable) PURE;
  STDMETHOD(put_IsLeaderable)(VARIANT_BOOL isLeaderable) PURE;
  STDMETHOD(get_IsLeadered)(VARIANT_BOOL* isLeadered) PURE;
  STDMETHOD(put_IsLeadered)(VARIANT_BOOL isLeadered) PURE;
  STDMETHOD(get_SideToCenterDistance)(double* sideToCenterDistance) PURE;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel, quolQuadrantEnum quadrant) PURE;
};
QUOL_SMARTPTR(ILeaderable);

// A group moved away from its anchor and joined to it by a leader line. Implemented by GraphicLeader.
QUOL_INTERFACE(IGraphicLeader, "4EF7D816-B5D3-4535-A6E5-ACD71BE588DD");
struct IGraphicLeader : IUnknown {
  STDMETHOD(Add)(ILeaderable* leaderable) PURE;
  STDMETHOD(get_Count)(LONG* count) PURE;
  STDMETHOD(Remove)(ILeaderable* leaderable, VARIANT_BOOL* removed) PURE;
  STDMETHOD(Item)(LONG index, ILeaderable** leaderable) PURE;
  STDMETHOD(get_Style)(IGraphicLeaderStyle** style) PURE;
  STDMETHOD(putref_Style)(IGraphicLeaderStyle* style) PURE;
  STDMETHOD(get_Geometry)(IGeometryBag** geometry) PURE;
  STDMETHOD(get_Quadrant)(quolQuadrantEnum* quadrant) PURE;
  STDMETHOD(put_Quadrant)(quolQuadrantEnum quadrant) PURE;
  STDMETHOD(IsOIDPersisted)(LONG oid, VARIANT_BOOL* persisted) PURE;
};
QUOL_SMARTPTR(IGraphicLeader);

// Putting graphics behind a leader and taking them out again. Implemented by ForceElementDisplayList.
QUOL_INTERFACE(ILeaderedGraphics, "18CA676D-3E19-4514-B574-25A556278849");
struct ILeaderedGraphics : IUnknown {
  STDMETHOD(Leader)(ILeaderable* leaderable) PURE;
  STDMETHOD(Unleader)(ILeaderable* leaderable) PURE;
};
QUOL_SMARTPTR(ILeaderedGraphics);

// Leadering settings of a display list. Implemented by ForceElementDisplayList.
QUOL_INTERFACE(ILeaderingProperties, "EB1DE6DC-92D4-47DA-8FD5-30490637B290");
struct ILeaderingProperties : IUnknown {
  STDMETHOD(get_IsLeaderingEnabled)(VARIANT_BOOL* isLeaderingEnabled) PURE;
  STDMETHOD(put_IsLeaderingEnabled)(VARIANT_BOOL isLeaderingEnabled) PURE;
  STDMETHOD(get_LeaderStyle)(IGraphicLeaderStyle** leaderStyle) PURE;
  STDMETHOD(putref_LeaderStyle)(IGraphicLeaderStyle* leaderStyle) PURE;
  STDMETHOD(get_LeaderRuleSet)(ISet** leaderRuleSet) PURE;
  STDMETHOD(get_LeaderHullSymbol)(IFillSymbol** leaderHullSymbol) PURE;
  STDMETHOD(putref_LeaderHullSymbol)(IFillSymbol* leaderHullSymbol) PURE;
  STDMETHOD(get_ShouldDrawLeaderHull)(VARIANT_BOOL* shouldDrawLeaderHull) PURE;
  STDMETHOD(put_ShouldDrawLeaderHull)(VARIANT_BOOL shouldDrawLeaderHull) PURE;
  STDMETHOD(get_LeaderHullBuffer)(double* leaderHullBuffer) PURE;
  STDMETHOD(put_LeaderHullBuffer)(double leaderHullBuffer) PURE;
};
QUOL_SMARTPTR(ILeaderingProperties);

// The shape of a leader (bracket, dog-leg, horizontal bar) and its symbols. Implemented by BracketLeaderStyle,
// BracketLeaderStylePE, DogLegLeaderStyle, DogLegLeaderStyle2, DogLegLeaderStyle2PE, DogLegLeaderStylePE,
// HBarLeaderStyle.
QUOL_INTERFACE(IGraphicLeaderStyle, "3471B1AB-BEF7-461C-A11A-88916C74FDC5");
struct IGraphicLeaderStyle : IUnknown {
  STDMETHOD(get_LineSymbol)(ILineSymbol** lineSymbol) PURE;
  STDMETHOD(putref_LineSymbol)(ILineSymbol* lineSymbol) PURE;
  STDMETHOD(get_FillSymbol)(IFillSymbol** fillSymbol) PURE;
  STDMETHOD(putref_FillSymbol)(IFillSymbol* fillSymbol) PURE;
  STDMETHOD(get_MarkerSymbol)(IMarkerSymbol** markerSymbol) PURE;
  STDMETHOD(putref_MarkerSymbol)(IMarkerSymbol* markerSymbol) PURE;
  STDMETHOD(DrawThumbnail)(IDispatch* pictureControl) PURE;
  STDMETHOD(Construct)(IDisplay* display, IGraphicLeader* leader) PURE;
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(get_Description)(BSTR* description) PURE;
  STDMETHOD(get_CLSID)(BSTR* clsid) PURE;
  STDMETHOD(get_Picture)(BSTR* picture) PURE;
};
QUOL_SMARTPTR(IGraphicLeaderStyle);

// Named custom settings of an object, with validation of their values. Implemented by DogLegLeaderStyle,
// DogLegLeaderStyle2, DogLegLeaderStyle2PE, DogLegLeaderStylePE, GraphicLeader, HBarLeaderStyle.
QUOL_INTERFACE(ICustomProperties, "985FA100-25D8-4AD3-88F8-8D0A0B5092EA");
struct ICustomProperties : IUnknown {
  STDMETHOD(get_CustomPropertySet)(IPropertySet** customPropertySet) PURE;
  STDMETHOD(get_CustomPropertyName)(SHORT index, BSTR* name) PURE;
  STDMETHOD(get_CustomPropertyDescription)(SHORT index, BSTR* description) PURE;
  STDMETHOD(IsValidValue)(BSTR property, VARIANT value, VARIANT_BOOL* isValid) PURE;
};
QUOL_SMARTPTR(ICustomProperties);

// Client callback around each graphic that a display list draws. Implemented only by clients; the system calls
// it.
QUOL_INTERFACE(ICallBack, "3F8A7F45-BE79-4FE3-A627-6D13950AB6F0");
struct ICallBack : IUnknown {
  STDMETHOD(AfterDrawGraphic)(IDisplay* display, ICachedGraphic* graphic) PURE;
  // VARIANT_TRUE in `cancel` skips the graphic.
  STDMETHOD(BeforeDrawGraphic)(IDisplay* display, ICachedGraphic* graphic, VARIANT_BOOL* cancel) PURE;
};
QUOL_SMARTPTR(ICallBack);

// Client callback around a whole draw pass and on changes of display lists and layers. Its first two operations
// are not called by the system. Implemented only by clients; the system calls it.
QUOL_INTERFACE(ICallBack2, "FE960DAE-3064-43FB-A38F-356B61F826A6");
struct ICallBack2 : IUnknown {
  STDMETHOD(AfterDrawGraphic)(IDisplay* display, ICachedGraphic* graphic) PURE;
  STDMETHOD(BeforeDrawGraphic)(IDisplay* display, ICachedGraphic* graphic, VARIANT_BOOL* cancel) PURE;
  // `sender` holds the drawing layer or display list (VT_UNKNOWN). A display list returns the result from its
  // Draw.
  STDMETHOD(OnAfterDraw)(IDisplay* display, VARIANT sender) PURE;
  // VARIANT_TRUE in `cancel` stops the whole draw.
  STDMETHOD(OnBeforeDraw)(IDisplay* display, VARIANT sender, VARIANT_BOOL* cancel) PURE;
  STDMETHOD(OnGraphicAdded)(IDisplayList* displayList, ICachedGraphic* graphic) PURE;
  STDMETHOD(OnLeaderModified)(IDisplayList* displayList, IGraphicLeader* leader) PURE;
  // `invalidate` comes in true; false keeps the layer from invalidating the screen.
  STDMETHOD(OnGraphicChanged)(ICachedGraphicLayer* layer, ICachedGraphic* graphic, VARIANT_BOOL* invalidate) PURE;
  STDMETHOD(OnGraphicCreated)(ICachedGraphicLayer* layer, ICachedGraphic* graphic, VARIANT_BOOL* invalidate) PURE;
  STDMETHOD(OnGraphicDeleted)(ICachedGraphicLayer* layer, ICachedGraphic* graphic, VARIANT_BOOL* invalidate) PURE;
};
QUOL_SMARTPTR(ICallBack2);

// A client rule deciding whether a candidate graphic joins another stackable. Implemented only by rule classes
// of a deployment, named in the system database.
QUOL_INTERFACE(IStackingRule, "E7A5C15B-0C58-4E11-8AF8-A1E27F0E6C96");
struct IStackingRule : IUnknown {
  // False refuses; any other value accepts.
  STDMETHOD(Evaluate)(IDisplayList* displayList, IStackable* candidate, IStackable* other, VARIANT_BOOL* accept) PURE;
};
QUOL_SMARTPTR(IStackingRule);

// A client rule deciding whether a candidate graphic joins another leaderable. Implemented only by rule classes
// of a deployment, named in the system database.
QUOL_INTERFACE(ILeaderingRule, "15F7A1EE-C2B7-417E-96F7-E943894ADBF6");
struct ILeaderingRule : IUnknown {
  // False refuses; any other value accepts.
  STDMETHOD(Evaluate)(IDisplayList* displayList, ILeaderable* candidate, ILeaderable* other, VARIANT_BOOL* accept) PURE;
};
QUOL_SMARTPTR(ILeaderingRule);

// On flag of a client grouping rule; the system calls only get_IsOn and put_IsOn. Implemented only by rule
// classes of a deployment, named in the system database.
QUOL_INTERFACE(IAutoGroupRule, "88CFAEF4-4D82-4F6E-A35E-5DB59AC8EC4C");
struct IAutoGroupRule : IUnknown {
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(get_Description)(BSTR* description) PURE;
  STDMETHOD(get_IsOn)(VARIANT_BOOL* isOn) PURE;
  STDMETHOD(put_IsOn)(VARIANT_BOOL isOn) PURE;
};
QUOL_SMARTPTR(IAutoGroupRule);

// Where grouping finds an item, read without a copy. Answered by the core's graphics, stacks and leaders;
// S_FALSE (coordinates untouched) where there is none.
// - QueryLocation: the point of a force-element graphic or a stack, the start of a leader's line.
// - QueryFrameMiddle: the middle of a force-element graphic's frame where it was last built (a headquarters'
//   a staff's height above and beside its point when it stands alone); none for a group.
// - QueryPlace: where the item's frame is drawn: the frame's middle of a graphic that stands alone (neither
//   stacked nor leadered) and of the graphic of a leader that holds it alone (a loaded document's leader as
//   its graphics go back into it), else the location (a group, and the graphics a group draws at its place).
QUOL_INTERFACE(IGroupLocation, "3E7A1C52-9B64-4D0F-8A25-61C7D3E49F09");
struct IGroupLocation : IUnknown {
  STDMETHOD(QueryLocation)(double* x, double* y) PURE;
  STDMETHOD(QueryFrameMiddle)(double* x, double* y) PURE;
  STDMETHOD(QueryPlace)(double* x, double* y) PURE;
};
QUOL_SMARTPTR(IGroupLocation);

// A grouping rule's promise: it refuses every pair whose locations (IGroupLocation) lie farther apart than
// its reach in map units, or of which either has none. The display list then asks it only about the groups
// near the candidate. A negative reach makes no promise.
QUOL_INTERFACE(IAutoGroupRuleReach, "C41F6B08-2D7E-4A93-B5C0-9E13F8A2D764");
struct IAutoGroupRuleReach : IUnknown {
  STDMETHOD(get_Reach)(double* reach) PURE;
};
QUOL_SMARTPTR(IAutoGroupRuleReach);

// The same promise of places (IGroupLocation::QueryPlace): a rule that compares where frames are drawn
// refuses every pair whose places lie farther apart than this reach. Preferred to the reach of locations.
QUOL_INTERFACE(IAutoGroupRulePlaceReach, "6A0D93E2-58C1-4B7F-9E24-D3B17C50A8E6");
struct IAutoGroupRulePlaceReach : IUnknown {
  STDMETHOD(get_PlaceReach)(double* reach) PURE;
};
QUOL_SMARTPTR(IAutoGroupRulePlaceReach);

// Identity interfaces: no operations of their own; each is answered by the class of the same name
// without the leading "I".
QUOL_IDENTITY_INTERFACE(IBracketLeaderStyle, "F205F178-8843-496F-B8BC-19B12776D961");
QUOL_IDENTITY_INTERFACE(IBracketLeaderStylePE, "E96669B5-9347-428D-BE3E-58EA20C955B9");
QUOL_IDENTITY_INTERFACE(IDogLegLeaderStyle, "9F01A97D-10AD-465D-9D8B-84E18B966E82");
QUOL_IDENTITY_INTERFACE(IDogLegLeaderStyle2, "D885CA9A-4ED4-4968-B3F8-15575E43BFBC");
QUOL_IDENTITY_INTERFACE(IDogLegLeaderStyle2PE, "B8CE795E-03BE-4032-88E7-AF28AF6B7ED2");
QUOL_IDENTITY_INTERFACE(IDogLegLeaderStylePE, "38BA3ADB-39E7-4D0A-BCC5-362ADD1B9436");
QUOL_IDENTITY_INTERFACE(IHBarLeaderStyle, "DBD51679-1CFB-4E21-ABCB-CFD523BA0306");
