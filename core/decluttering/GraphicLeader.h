// GraphicLeader: a group of force-element graphics (and graphic stacks) that belong to one location, drawn
// away from it and joined to it by a leader whose figure an exchangeable leader style builds.
//
// The leader line runs from the start point, the mean of the members' locations (recomputed after every
// addition and removal), to the elbow, where the style shows the group (put half a size up and to the right
// of the start point when the first member arrives, unless the leader was just loaded). A refresh has the
// style build the figure into the leader's geometry bag and place every member by its anchor point, with the
// figure laid out as if unturned and then turned once by the leader's angle about the start point; then the
// hull is rebuilt. Drawing replays the figure with the style's symbols and lets every member draw itself in
// the quadrant the style chose.
//
// The leader saves its two points, its members' object identifiers, its custom properties and its angle;
// after a load it remembers the identifiers (at most 100) so that the owning display list can give it its
// graphics back.
#pragma once

#include "core/decluttering/GraphicGroup.h"
#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"

struct LeaderRecord;

class GraphicLeader : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<GraphicLeader, &CLSID_GraphicLeader>,
                      public ISupportErrorInfoImpl<&IID_IGraphicLeader>,
                      public GraphicGroup,
                      public IGraphicLeader,
                      public ILeaderable,
                      public ICustomProperties,
                      public IPersistVariant,
                      public IPersistStream,
                      public IClassID,
                      public ITransform2D {
 public:
  DECLARE_REGISTRY_RESOURCEID(105)
  BEGIN_COM_MAP(GraphicLeader)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IGraphicGroup)
    COM_INTERFACE_ENTRY(IGraphicLeader)
    COM_INTERFACE_ENTRY(ICachedGraphic)
    COM_INTERFACE_ENTRY(IGraphicCallout)
    COM_INTERFACE_ENTRY(ILeaderable)
    COM_INTERFACE_ENTRY(ICustomProperties)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IExportGraphic)
    COM_INTERFACE_ENTRY(ICreateBitmap)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(ITransform2D)
    COM_INTERFACE_ENTRY(IGroupLocation)
    COM_INTERFACE_ENTRY(IGroupLocationWatch)
    COM_INTERFACE_ENTRY(IGroupMembership)
  END_COM_MAP()

  // At most this many member identifiers are remembered from a load.
  static constexpr LONG kMaxPersistedIdentifiers = 100;

  GraphicLeader() : GraphicGroup(Kind::Leader) {}
  // Makes the line, the bag, the sets, the property set, the member array and the envelope, and the hollow
  // hull symbol; fails with the error of an object that cannot be made.
  HRESULT FinalConstruct();
  void FinalRelease();

  // IGraphicGroup (membership; the hull is the group's)
  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(get_Item)(LONG index, ICachedGraphic** graphic) override;
  STDMETHOD(Add)(ICachedGraphic* graphic) override;
  STDMETHOD(Remove)(ICachedGraphic* graphic) override;
  STDMETHOD(Clear)() override;

  // IGraphicLeader (get_Count is the group's)
  STDMETHOD(Add)(ILeaderable* leaderable) override;
  STDMETHOD(Remove)(ILeaderable* leaderable, VARIANT_BOOL* empty) override;
  STDMETHOD(Item)(LONG index, ILeaderable** leaderable) override;
  STDMETHOD(get_Style)(IGraphicLeaderStyle** style) override;
  STDMETHOD(putref_Style)(IGraphicLeaderStyle* style) override;
  STDMETHOD(get_Geometry)(IGeometryBag** geometry) override;
  STDMETHOD(get_Quadrant)(quolQuadrantEnum* quadrant) override;
  STDMETHOD(put_Quadrant)(quolQuadrantEnum quadrant) override;
  STDMETHOD(IsOIDPersisted)(LONG oid, VARIANT_BOOL* persisted) override;

  // ICachedGraphic (QueryBounds is the group's)
  STDMETHOD(get_Geometry)(IGeometry** geometry) override;
  STDMETHOD(putref_Geometry)(IGeometry* geometry) override;
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;
  STDMETHOD(get_Angle)(double* angle) override;
  STDMETHOD(put_Angle)(double angle) override;
  STDMETHOD(get_IsDirty)(VARIANT_BOOL* isDirty) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel) override;
  STDMETHOD(Highlight)(IDisplay* display, IColor* color, ISymbol* symbol) override;
  STDMETHOD(HitTest)(double x, double y, double tolerance, VARIANT_BOOL* hit) override;
  STDMETHOD(Refresh)(IDisplay* display) override;
  STDMETHOD(get_IsValid)(VARIANT_BOOL* isValid) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_AttributeLabels)(ISet** attributeLabels) override;
  STDMETHOD(put_IsDirty)(VARIANT_BOOL isDirty) override;
  STDMETHOD(get_IsLocked)(VARIANT_BOOL* isLocked) override;
  STDMETHOD(put_IsLocked)(VARIANT_BOOL isLocked) override;
  STDMETHOD(QueryEnvelope)(IDisplay* display, IEnvelope* bounds) override;

  // IGraphicCallout: the leader has no anchor of its own (the line operations are the group's).
  STDMETHOD(get_AnchorPoint)(IPoint** anchorPoint) override;
  STDMETHOD(putref_AnchorPoint)(IPoint* anchorPoint) override;

  // ILeaderable: the leader as a possible member of something else draws nothing there.
  STDMETHOD(get_IsLeaderable)(VARIANT_BOOL* isLeaderable) override;
  STDMETHOD(put_IsLeaderable)(VARIANT_BOOL isLeaderable) override;
  STDMETHOD(get_IsLeadered)(VARIANT_BOOL* isLeadered) override;
  STDMETHOD(put_IsLeadered)(VARIANT_BOOL isLeadered) override;
  STDMETHOD(get_SideToCenterDistance)(double* distance) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel, quolQuadrantEnum quadrant) override;

  // ICustomProperties: the leader's own values of its style's custom properties.
  STDMETHOD(get_CustomPropertySet)(IPropertySet** customPropertySet) override;
  STDMETHOD(get_CustomPropertyName)(SHORT index, BSTR* name) override;
  STDMETHOD(get_CustomPropertyDescription)(SHORT index, BSTR* description) override;
  STDMETHOD(IsValidValue)(BSTR property, VARIANT value, VARIANT_BOOL* isValid) override;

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

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

  // ITransform2D: Move and MoveVector move the elbow alone; Scale and Rotate the whole leader.
  STDMETHOD(Move)(double dx, double dy) override;
  STDMETHOD(MoveVector)(ILine* vector) override;
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) override;
  STDMETHOD(Rotate)(IPoint* origin, double angle) override;
  STDMETHOD(Transform)(vexoTransformDirection direction, ITransformation* transformation) override;

  // IGroupLocation: the start of the leader line; the place of a leader that holds one graphic alone is the
  // middle of that graphic's frame.
  STDMETHOD(QueryLocation)(double* x, double* y) override;
  STDMETHOD(QueryPlace)(double* x, double* y) override;

  // IGroupMembership (the rest is the group's): as Clear and an Add of each in the order would leave the leader,
  // its elbow aside.
  STDMETHOD(Reorder)(const std::vector<IUnknown*>& order) override;

 private:
  // The leader line's ends.
  void StartPoint(double* x, double* y) const;
  void Elbow(double* x, double* y) const;
  void PutStartPoint(double x, double y);
  void PutElbow(double x, double y);
  CComPtr<IPoint> NewPoint(double x, double y) const;
  // The point that the line's ends are read into, made once.
  IPoint* EndPoint() const;

  // Puts the start point at the mean of the members that stand at a point; nothing when none does.
  void FindMeanLocation();
  HRESULT AddMember(ILeaderable* leaderable);
  HRESULT RemoveMember(ILeaderable* leaderable, VARIANT_BOOL* empty);
  // The position of the graphic among the stack's members; -1 when it is none of them.
  static LONG PositionInStack(IGraphicStack* stack, IUnknown* graphic);
  HRESULT RefreshFigure(IDisplay* display);
  HRESULT DrawFigure(IDisplay* display, ITrackCancel* trackCancel);
  void DrawShapes(IDisplay* display);

  // Persistence: the record of this leader, and taking a loaded record over.
  LeaderRecord Record() const;
  void TakeOver(const LeaderRecord& record);

  CComPtr<ILine> m_ipGeometry;
  mutable CComPtr<IPoint> m_ipEnd;
  CComPtr<ISet> m_ipAttributeLabels;
  VARIANT_BOOL m_bIsLocked = VARIANT_FALSE;
  double m_dSize = 0.0;
  double m_dAngle = 0.0;
  VARIANT_BOOL m_bIsDirty = VARIANT_FALSE;
  CComBSTR m_sUID;
  CComPtr<IGraphicLeaderStyle> m_ipStyle;
  CComPtr<IGeometryBag> m_ipGeometries;
  quolQuadrantEnum m_eQuadrant = quolQuadrantUR;
  VARIANT_BOOL m_bIsLeadered = VARIANT_TRUE;
  VARIANT_BOOL m_bIsLeaderable = VARIANT_TRUE;
  LONG m_aOIDs[kMaxPersistedIdentifiers] = {};
  LONG m_lOIDIndex = 0;
  VARIANT_BOOL m_bIsPostloading = VARIANT_FALSE;
  CComPtr<IPropertySet> m_ipProperties;
};
