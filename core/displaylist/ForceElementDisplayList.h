// ForceElementDisplayList: the cached force-element graphics of one layer. Every graphic is in exactly one
// place: a stack (graphics piled at one place), a leader (a group moved away from its anchor behind a leader
// line) or among the singletons, drawn alone. Where a new graphic goes is decided by the stacking and
// leadering rules of the system database: stacks are tried before leaders, existing groups before
// singletons, and the first group or singleton that the rules accept takes it.
//
// All graphics are also kept by UID, and those bound to a feature by the feature's object identifier in
// decimal (the lookup by which renderers re-bind a feature's graphic instead of building it again). The list
// draws its leaders, then its stacks, then its singletons, each through the core's one-graphic draw routine
// (visible-extent test and the client's per-graphic callback). It saves its leaders (which remember their
// members' object identifiers) and its rotation; after a load, graphics whose object identifiers a saved
// leader remembers go back into it.
#pragma once

#include <vector>

#include "core/displaylist/GraphicsDrawingState.h"
#include "core/displaylist/GroupLocationIndex.h"
#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"

struct DisplayListRecord;

class ForceElementDisplayList : public CComObjectRootEx<CComSingleThreadModel>,
                                public CComCoClass<ForceElementDisplayList, &CLSID_ForceElementDisplayList>,
                                public ISupportErrorInfoImpl<&IID_IForceElementDisplayList>,
                                public IForceElementDisplayList,
                                public IDeclutter,
                                public IDisplayList,
                                public IFeatureGraphicSet,
                                public IForceElementGraphicSet,
                                public ILeaderingProperties,
                                public IStackingProperties,
                                public IPersistVariant,
                                public IPersistStream,
                                public ILeaderedGraphics,
                                public IGraphicsDrawingState,
                                public IClassID {
 public:
  DECLARE_REGISTRY_RESOURCEID(102)
  BEGIN_COM_MAP(ForceElementDisplayList)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IDeclutter)
    COM_INTERFACE_ENTRY(IDisplayList)
    COM_INTERFACE_ENTRY(IFeatureGraphicSet)
    COM_INTERFACE_ENTRY(IForceElementDisplayList)
    COM_INTERFACE_ENTRY(IForceElementGraphicSet)
    COM_INTERFACE_ENTRY(ILeaderingProperties)
    COM_INTERFACE_ENTRY(IStackingProperties)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(ILeaderedGraphics)
    COM_INTERFACE_ENTRY(IGraphicsDrawingState)
    COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  // Makes the dictionaries, rule sets, leader style and hull symbols and fills the rule sets; fails when one
  // of them cannot be made.
  HRESULT FinalConstruct();
  void FinalRelease();

  // IForceElementDisplayList
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;
  STDMETHOD(get_Leaders)(ISet** leaders) override;
  STDMETHOD(get_Stacks)(ISet** stacks) override;
  STDMETHOD(get_Graphics)(ISet** graphics) override;
  STDMETHOD(get_AllForceElements)(ISet** allForceElements) override;
  STDMETHOD(get_ShouldDrawCallouts)(VARIANT_BOOL* shouldDrawCallouts) override;
  STDMETHOD(put_ShouldDrawCallouts)(VARIANT_BOOL shouldDrawCallouts) override;

  // IDeclutter
  STDMETHOD(Declutter)(IDisplay* display, IEnvelope* extent, IStatusBar* statusBar) override;

  // IDisplayList
  STDMETHOD(Add)(ICachedGraphic* graphic) override;
  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel, IEnvelope* visibleExtent) override;
  STDMETHOD(Refresh)(IDisplay* display, IEnvelope* extent) override;
  STDMETHOD(Remove)(ICachedGraphic* graphic) override;
  STDMETHOD(RemoveAll)() override;
  STDMETHOD(Locate)(IPoint* point, double tolerance, ISet** graphics) override;
  STDMETHOD(get_CallBack)(ICallBack** callBack) override;
  STDMETHOD(putref_CallBack)(ICallBack* callBack) override;
  STDMETHOD(QueryBounds)(IDisplay* display, IEnvelope** bounds) override;
  STDMETHOD(get_Rotation)(double* rotation) override;
  STDMETHOD(put_Rotation)(double rotation) override;

  // IFeatureGraphicSet
  STDMETHOD(Find)(VARIANT key, IFeatureGraphic** graphic) override;
  STDMETHOD(Refresh)(IDisplay* display, VARIANT key) override;
  STDMETHOD(Remove)(VARIANT key) override;
  STDMETHOD(get_FindEnabled)(VARIANT_BOOL* findEnabled) override;
  STDMETHOD(put_FindEnabled)(VARIANT_BOOL findEnabled) override;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) override;

  // IForceElementGraphicSet
  STDMETHOD(Find)(IForceElement* forceElement, IFEGraphic** graphic) override;
  STDMETHOD(Refresh)(IDisplay* display, IForceElement* forceElement) override;
  STDMETHOD(Remove)(IForceElement* forceElement) override;

  // ILeaderingProperties
  STDMETHOD(get_IsLeaderingEnabled)(VARIANT_BOOL* isLeaderingEnabled) override;
  STDMETHOD(put_IsLeaderingEnabled)(VARIANT_BOOL isLeaderingEnabled) override;
  STDMETHOD(get_LeaderStyle)(IGraphicLeaderStyle** leaderStyle) override;
  STDMETHOD(putref_LeaderStyle)(IGraphicLeaderStyle* leaderStyle) override;
  STDMETHOD(get_LeaderRuleSet)(ISet** leaderRuleSet) override;
  STDMETHOD(get_LeaderHullSymbol)(IFillSymbol** leaderHullSymbol) override;
  STDMETHOD(putref_LeaderHullSymbol)(IFillSymbol* leaderHullSymbol) override;
  STDMETHOD(get_ShouldDrawLeaderHull)(VARIANT_BOOL* shouldDrawLeaderHull) override;
  STDMETHOD(put_ShouldDrawLeaderHull)(VARIANT_BOOL shouldDrawLeaderHull) override;
  STDMETHOD(get_LeaderHullBuffer)(double* leaderHullBuffer) override;
  STDMETHOD(put_LeaderHullBuffer)(double leaderHullBuffer) override;

  // IStackingProperties
  STDMETHOD(get_IsStackingEnabled)(VARIANT_BOOL* isStackingEnabled) override;
  STDMETHOD(put_IsStackingEnabled)(VARIANT_BOOL isStackingEnabled) override;
  STDMETHOD(get_StackRuleSet)(ISet** stackRuleSet) override;
  STDMETHOD(get_StackHullSymbol)(IFillSymbol** stackHullSymbol) override;
  STDMETHOD(putref_StackHullSymbol)(IFillSymbol* stackHullSymbol) override;
  STDMETHOD(get_ShouldDrawStackHull)(VARIANT_BOOL* shouldDrawStackHull) override;
  STDMETHOD(put_ShouldDrawStackHull)(VARIANT_BOOL shouldDrawStackHull) override;
  STDMETHOD(get_StackHullBuffer)(double* stackHullBuffer) override;
  STDMETHOD(put_StackHullBuffer)(double stackHullBuffer) override;

  // IPersistVariant
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // ILeaderedGraphics
  STDMETHOD(Leader)(ILeaderable* leaderable) override;
  STDMETHOD(Unleader)(ILeaderable* leaderable) override;

  // IGraphicsDrawingState
  STDMETHOD(get_GraphicsDrawingState)(ULONGLONG* state) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 private:
  // Membership (ForceElementDisplayList.cpp).
  HRESULT AddGraphic(ICachedGraphic* graphic);
  void InternalAdd(IFEGraphic* graphic);
  HRESULT RemoveGraphic(ICachedGraphic* graphic);
  void InternalSetSize(IObjectDictionary* dictionary, double size);
  double RotationRadians() const;

  // Drawing (ForceElementDisplayListDrawing.cpp).
  HRESULT DrawAll(IDisplay* display, ITrackCancel* trackCancel, IEnvelope* visibleExtent);
  void DropEmptyLeaders();

  // Grouping (ForceElementDisplayListGrouping.cpp).
  bool ShouldBeStacked(IStackable* candidate);
  bool ShouldBeLeadered(ILeaderable* candidate);
  bool EvaluateStackingRules(IStackable* candidate, IStackable* other);
  bool EvaluateLeaderingRules(ILeaderable* candidate, ILeaderable* other);
  // A new stack with the list's size, rotation and stack hull settings, holding `first` and then `second`.
  CComPtr<IGraphicStack> NewStack(IStackable* first, IStackable* second);
  // A new leader with the list's style, size, rotation and leader hull settings, filed among the leaders.
  CComPtr<IGraphicLeader> NewLeader();
  void BuildLeader(ILeaderable* existing, ILeaderable* candidate, IObjectDictionary* from, GroupLocationIndex& fromIndex);
  // The items of a collection to ask the rules about with the candidate, in the collection's order: those
  // near it when every rule that is on promises a reach, else all of them.
  std::vector<CComPtr<IUnknown>> GroupingCandidates(IObjectDictionary* collection, GroupLocationIndex& index,
                                                    IUnknown* candidate, ISet* rules, REFIID ruleInterface);
  // After the list's own change of a group's location, begun at the count of moves `since`: the group is
  // filed anew and the change's moves are settled.
  void GroupMoved(GroupLocationIndex& index, IUnknown* group, uint64_t since);
  void ForgetGroupLocations();
  // Puts the graphic into the leader, stacking it there with a member the stacking rules accept; false
  // (nothing done) for a leader without members outside the post-load phase.
  bool AddFEToLeader(IStackable* graphic, IGraphicLeader* leader);
  void LeaderModified(IGraphicLeader* leader);
  // Gives every graphic of a stack the leadered flag, as the stack enters (or leaves) a leader.
  static void MarkStackMembersLeadered(IGraphicStack* stack, VARIANT_BOOL leadered);
  // Takes a graphic out of the stacks, leaders and singletons that hold it; true when any did.
  bool TakeOut(ILeaderable* graphic);
  void LoadLeadersAndStacks();
  void DeconflictUnitsAndStacks(IEnvelope* extent);
  HRESULT DeconflictLeaders(IDisplay* display, IEnvelope* extent, IStatusBar* statusBar);

  // Persistence (ForceElementDisplayListPersistence.cpp).
  bool PostloadAdd(IFEGraphic* graphic);
  DisplayListRecord Record() const;
  void TakeOver(const DisplayListRecord& record);
  // Gives each loaded leader the list's style, size and leader hull settings and files it.
  void TakeLoadedLeaders(const std::vector<CComPtr<IGraphicLeader>>& leaders);

  CComPtr<ICallBack> m_ipCallBack;
  CComPtr<ICallBack2> m_ipCB2;
  double m_dRotation = 0.0;
  CComPtr<IObjectDictionary> m_ipSingletonGraphics;
  CComPtr<IObjectDictionary> m_ipAllGraphics;
  CComPtr<IObjectDictionary> m_ipAllGraphicsByOID;
  double m_dSize = 1.0;
  VARIANT_BOOL m_bShouldDrawCallouts = VARIANT_FALSE;
  VARIANT_BOOL m_bFindEnabled = VARIANT_FALSE;
  CComPtr<IObjectDictionary> m_ipStacks;
  VARIANT_BOOL m_bIsStackingEnabled = VARIANT_FALSE;
  CComPtr<ISet> m_ipStackingRules;
  CComPtr<IFillSymbol> m_ipStackHullSymbol;
  VARIANT_BOOL m_bShouldDrawStackHulls = VARIANT_FALSE;
  double m_dStackHullBuffer = 0.0;
  CComPtr<IObjectDictionary> m_ipLeaders;
  // The singletons, stacks and leaders filed by location for the grouping.
  GroupLocationIndex m_singletonIndex;
  GroupLocationIndex m_stackIndex;
  GroupLocationIndex m_leaderIndex;
  VARIANT_BOOL m_bIsLeaderingEnabled = VARIANT_FALSE;
  CComPtr<ISet> m_ipLeaderingRules;
  CComPtr<IGraphicLeaderStyle> m_ipLeaderStyle;
  CComPtr<IFillSymbol> m_ipLeaderHullSymbol;
  VARIANT_BOOL m_bShouldDrawLeaderHulls = VARIANT_FALSE;
  double m_dLeaderHullBuffer = 0.0;
  LONG m_iDeconAlgoIterations = 2;
  VARIANT_BOOL m_bIsPostloading = VARIANT_FALSE;
};
